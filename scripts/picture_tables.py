#!/usr/bin/env python3
"""Writes the journey pictures' table assets/Data/GamePicturesData.json: five journey stages of five
place pictures each, every picture uncovered in four parts by four newly won levels, so the whole
journey spans the 100 road levels. docs/economy.md explains the numbers; tools/gen_pictures.py draws
the pictures this table names.

The rows are written stage by stage but shuffled with a fixed seed: the game sorts the table by
stage, then picture number, so the order of the rows in the file does not matter (and the shuffle
keeps that promise honest). The output is the same on every run."""
import json
import random
from pathlib import Path

DATA = Path(__file__).resolve().parent.parent / "assets" / "Data"

# (region, area folder, [(picture name, introduction)]) per journey stage, in travelling order.
STAGES = [
    ("Green Valleys", "Valley", [
        ("Farm_Morning", "Mist lifts off the fields as the first tractors roll out."),
        ("River_Bend", "The old road follows the river around a slow green bend."),
        ("Windmill_Hill", "Three windmills turn above a patchwork of crops."),
        ("Orchard_Road", "Apple trees line the lane for a mile and a half."),
        ("Village_Dusk", "Lamps come on one by one in the village square."),
    ]),
    ("Sun Coast", "Coast", [
        ("Harbour_Dawn", "Fishing boats head out while the harbour still sleeps."),
        ("Lighthouse_Point", "The lighthouse has guided drivers on the cliff road for a century."),
        ("Palm_Beach", "A long white beach with a road right beside the surf."),
        ("Cliff_Drive", "Tight bends, sea spray and a view all the way to the islands."),
        ("Sunset_Pier", "The pier glows orange as the sun drops into the sea."),
    ]),
    ("Red Desert", "Desert", [
        ("Canyon_Gate", "Two red towers of rock mark the way into the canyon."),
        ("Dune_Sea", "Sand waves roll to the horizon on both sides of the highway."),
        ("Oasis_Stop", "Palm shade and cold water halfway across the desert."),
        ("Mesa_Noon", "Flat-topped mesas stand like tables under the midday sun."),
        ("Star_Camp", "Far from any town, the night sky is full of stars."),
    ]),
    ("High Peaks", "Mountain", [
        ("Alpine_Lake", "A mirror-still lake holds the snowy peaks upside down."),
        ("Pine_Pass", "The pass climbs through dark pines to the tree line."),
        ("Glacier_View", "From the lookout the glacier fills the whole valley."),
        ("Summit_Road", "Hairpin after hairpin up to the highest road of the journey."),
        ("Snow_Lodge", "Warm windows of the lodge after a long mountain day."),
    ]),
    ("Bright City", "City", [
        ("Bridge_Lights", "The great bridge lights up as evening traffic crosses."),
        ("Tower_District", "Glass towers reflect every car on the boulevard."),
        ("Market_Street", "Awnings, music and the smell of fresh bread."),
        ("Park_Fountain", "A quiet fountain in the middle of the busy city."),
        ("Night_Skyline", "The end of the journey: the skyline at night."),
    ]),
]


def rows():
    out = []
    for group_id, (region, area, pictures) in enumerate(STAGES, start=1):
        for pic_id, (name, intro) in enumerate(pictures, start=1):
            out.append({"region": region, "area_name": area, "pic_name": name, "pic_id": pic_id,
                        "group_id": group_id, "intro_text": intro})
    return out


def main():
    table = rows()
    random.Random(7).shuffle(table)
    DATA.mkdir(parents=True, exist_ok=True)
    with open(DATA / "GamePicturesData.json", "w") as f:
        json.dump({"Pictures": table}, f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("%d pictures in %d stages, %d wins to finish the journey" % (len(table), len(STAGES), 4 * len(table)))


if __name__ == "__main__":
    main()

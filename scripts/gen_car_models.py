#!/usr/bin/env python3
"""Writes one park car model per car id of the level table "Data/MergeInfo" into assets/DragCars/:
a small car of boxes (body, cabin, four wheels) in the colour of its variant, a little longer for
every level, with the DragCarInfo that tells the board its id and level. The Monster park's trucks
("Data/MonsterMergeInfo") go into assets/MonsterDragCars/: the same car raised on big wheels.

The output is the same on every run, so the committed files only change when the table or this
script does. Run it from anywhere:  python3 scripts/gen_car_models.py
"""
import colorsys
import json
from pathlib import Path

from asset_json import dumps

ASSETS = Path(__file__).resolve().parent.parent / "assets"
# (level table, model folder, truck): the normal cars and the Monster trucks.
PARKS = [(ASSETS / "Data" / "MergeInfo.json", ASSETS / "DragCars", False),
         (ASSETS / "Data" / "MonsterMergeInfo.json", ASSETS / "MonsterDragCars", True)]

BOX = 1  # MeshRenderer primitive number of a box
# Colours 2 to 4 of every level share their look; colour 1 gets a hue of its own per level.
VARIANT_COLOURS = {2: (0.78, 0.10, 0.16), 3: (0.05, 0.60, 0.60), 4: (0.93, 0.74, 0.18)}
WHEEL = "#1E1E1E"
GLASS = "#9FC6E0"


def hex_colour(rgb):
    return "#" + "".join(f"{round(max(0.0, min(1.0, c)) * 255):02X}" for c in rgb)


def base_colour(level, levels):
    hue = (level - 1) / max(1, levels)
    return colorsys.hsv_to_rgb(hue, 0.55, 0.85)


def lighter(rgb, amount=0.35):
    return tuple(c + (1.0 - c) * amount for c in rgb)


def box(name, size, center, colour):
    return {"name": name,
            "components": [{"type": "MeshRenderer",
                            "fields": {"primitive": BOX, "size": size, "center": center, "color": colour}}]}


def car_model(car_id, level, colour_index, levels, truck=False):
    rgb = VARIANT_COLOURS.get(colour_index) or base_colour(level, levels)
    grow = 1.0 + 0.02 * (level - 1)
    length, width = round(3.4 * grow, 3), round(1.7 * grow, 3)
    half_l, half_w = length / 2, width / 2
    # A truck stands on wheels twice as big, its body lifted above them.
    wheel, lift = (1.1, 0.6) if truck else (0.62, 0.0)
    wheels = []
    for i, (x, z) in enumerate([(-half_w, half_l * 0.6), (half_w, half_l * 0.6),
                                (-half_w, -half_l * 0.6), (half_w, -half_l * 0.6)], start=1):
        wheels.append(box(f"Wheel_{i}", [0.3 if not truck else 0.45, wheel, wheel],
                          [round(x, 3), round(wheel / 2, 3), round(z, 3)], WHEEL))
    return {
        "name": car_id,
        "components": [{"type": "DragCarInfo", "fields": {"CarId": car_id, "Carlv": level}}],
        "children": [
            box("Body", [width, 0.55, length], [0, round(0.55 + lift, 3), 0], hex_colour(rgb)),
            box("Cabin", [round(width * 0.86, 3), 0.45, round(length * 0.48, 3)],
                [0, round(1.05 + lift, 3), round(-0.1 * length, 3)], hex_colour(lighter(rgb))),
            box("Glass", [round(width * 0.88, 3), 0.3, round(length * 0.2, 3)],
                [0, round(1.02 + lift, 3), round(0.16 * length, 3)], GLASS),
            *wheels,
        ],
    }


def write_models(table, out, truck):
    rows = json.loads(table.read_text())["mergeInfos"]
    out.mkdir(parents=True, exist_ok=True)
    written = set()
    for row in rows:
        for colour_index in range(1, 5):
            car_id = row[f"car_color{colour_index}"]
            model = car_model(car_id, row["Lv"], colour_index, len(rows), truck)
            (out / f"{car_id}.json").write_text(dumps(model) + "\n")
            written.add(f"{car_id}.json")
    for stale in out.glob("*.json"):
        if stale.name not in written:
            stale.unlink()
    print(f"wrote {len(written)} car models to {out}")


def main():
    for table, out, truck in PARKS:
        write_models(table, out, truck)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes one park car model per car id of the level table "Data/MergeInfo" into assets/DragCars/:
the car of its level (car_bodies.py, which the driving models share) in the paint of its colour, with
the DragCarInfo that tells the board its id and level. The Monster park's trucks
("Data/MonsterMergeInfo") go into assets/MonsterDragCars/: the same bodies on big wheels.

The output is the same on every run, so the committed files only change when the table or the
scripts do. Run it from anywhere:  python3 scripts/gen_car_models.py
"""
import json
from pathlib import Path

from asset_json import dumps
from car_bodies import car_parts, paint

ASSETS = Path(__file__).resolve().parent.parent / "assets"
# (level table, model folder, truck): the normal cars and the Monster trucks.
PARKS = [(ASSETS / "Data" / "MergeInfo.json", ASSETS / "DragCars", False),
         (ASSETS / "Data" / "MonsterMergeInfo.json", ASSETS / "MonsterDragCars", True)]


def car_model(car_id, level, colour_index, truck=False):
    return {
        "name": car_id,
        "components": [{"type": "DragCarInfo", "fields": {"CarId": car_id, "Carlv": level}}],
        "children": car_parts(level, paint(level, colour_index), truck=truck),
    }


def write_models(table, out, truck):
    rows = json.loads(table.read_text())["mergeInfos"]
    out.mkdir(parents=True, exist_ok=True)
    written = set()
    for row in rows:
        for colour_index in range(1, 5):
            car_id = row[f"car_color{colour_index}"]
            model = car_model(car_id, row["Lv"], colour_index, truck)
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

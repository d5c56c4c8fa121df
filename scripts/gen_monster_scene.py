#!/usr/bin/env python3
"""Writes the Monster mode's scene assets/Scenes/MonsterPlayScene.json: a light, the ground, the
scene's start-up object, the level controller (which lays out the Monster road's own objects,
"Road/MonsterRoadRoot": the truck creators, the finish flag with its effects, the camera rig, the
start gauge and the scene event sets), the lucky-upgrade offer, the Monster board with its 18
slots in three columns, and the scene canvases of the currency bar.

The slots are those of the main scene (gen_main_scene.py) with the Monster slot components. The
output is the same on every run:  python3 scripts/gen_monster_scene.py
"""
from pathlib import Path

from gen_main_scene import (BOX, canvas, currency_bar, light_and_ground, shape, slot_group, slot_position,
                            write_scene)

ASSETS = Path(__file__).resolve().parent.parent / "assets"
OUT = ASSETS / "Scenes" / "MonsterPlayScene.json"
SLOTS = 18


def scene():
    far_z = slot_position(SLOTS)[1]
    slots = [slot_group(n, "ParkLot", "MonsterParkInfo", "MonsterParkCarDragCollider") for n in range(1, SLOTS + 1)]
    return light_and_ground(far_z, "#FFE8C8", "#7A5A3A") + [
        {"name": "MonsterPlayInit", "components": [{"type": "MonsterPlayInit"}]},
        {"name": "MonsterPlayMgr", "components": [{"type": "MonsterPlayMgr", "fields": {"ParkMgr": "ParkManager"}}]},
        {"name": "LuckyUpgrade", "components": [{"type": "MonsterLuckyUpgradeMgr"}]},
        {"name": "ParkManager",
         "components": [{"type": "MonsterParkManager",
                         "fields": {"Parks": [f"ParkLot/Slot_{n}/Park_{n}" for n in range(1, SLOTS + 1)]}}]},
        {"name": "ParkLot", "children": slots},
        # Dirt mounds beside the lot, so the Monster park does not look like the city's.
        {"name": "Mounds", "children": [
            {"name": f"Mound_{i}{'L' if side < 0 else 'R'}", "transform": {"position": [side * 11, 0.6, 6 + 12 * i]},
             "components": [shape(BOX, (4, 1.2, 6), "#6B4A2B")]}
            for i in range(3) for side in (-1, 1)]},
        canvas("ParkCanvas", -1, []),
        canvas("CurrencyCanvas", 10, [currency_bar()]),
    ]


def main():
    write_scene(OUT, scene())


if __name__ == "__main__":
    main()

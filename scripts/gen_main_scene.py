#!/usr/bin/env python3
"""Writes the normal mode's scene assets/Scenes/MainScene.json: the park camera with its pan
bounds, a light, the ground, the park's drag receiver, the board with its 33 slots (24 main slots
in the lot, 9 in the extra-parks group behind it), and the scene canvases of the delete bin and
the currency bar.

A slot is a group "Slot_<n>" holding the slot's base (ParkRoot: the markings with the lock, the
target and pre-merge hints, the merge effect and the label anchor) and the slot object "Park_<n>"
itself, whose only child is the parked car model. The slot object carries its trigger and a
kinematic body, so a dragged slot meets the others.

The output is the same on every run. Run it from anywhere:  python3 scripts/gen_main_scene.py
"""
from pathlib import Path

from asset_json import dumps
from gen_promo_panels import scene_objects as cross_promotion_objects

ASSETS = Path(__file__).resolve().parent.parent / "assets"
OUT = ASSETS / "Scenes" / "MainScene.json"

SLOTS = 33
MAIN_SLOTS = 24
COLUMNS = 3
COLUMN_X = [-4.5, 0.0, 4.5]
ROW_DEPTH = 6.0            # z between rows
EXTRA_GAP = 3.0            # further z before the extra slots' rows
TRIGGER = [3.5, 1.2, 5.0]  # a slot's trigger: neighbours at rest never touch
PLANE, BOX, QUAD = 5, 1, 6  # MeshRenderer primitive numbers


def shape(primitive, size, colour, center=(0, 0, 0)):
    return {"type": "MeshRenderer",
            "fields": {"primitive": primitive, "size": list(size), "center": list(center), "color": colour}}


def slot_position(n):
    index = n - 1
    if n <= MAIN_SLOTS:
        return COLUMN_X[index % COLUMNS], index // COLUMNS * ROW_DEPTH
    extra = n - MAIN_SLOTS - 1
    return COLUMN_X[extra % COLUMNS], (MAIN_SLOTS // COLUMNS + extra // COLUMNS) * ROW_DEPTH + EXTRA_GAP


def hint(name, colour):
    return {"name": name, "active": False, "transform": {"position": [0, 0.03, 0]},
            "components": [shape(PLANE, (3.6, 1, 5.2), colour)]}


def slot_group(n, group, info="ParkInfo", drag="ParkCarDragCollider", position=None):
    """One slot; the other modes' scenes use their boards' components, and the Pass scene its own layout."""
    x, z = (position or slot_position)(n)
    base = f"{group}/Slot_{n}"
    root = f"{base}/ParkRoot"
    return {
        "name": f"Slot_{n}",
        "transform": {"position": [x, 0, z]},
        "children": [
            # The lot is painted on the road's first stretch: the slot bases lie just above the road, its
            # marks and its kerbs (0.1 high), so the road never covers them.
            {"name": "ParkRoot", "transform": {"position": [0, 0.11, 0]},
             "components": [shape(PLANE, (3.8, 1, 5.4), "#D8D8D8"), shape(PLANE, (3.4, 1, 5.0), "#4A4F57", (0, 0.01, 0))],
             "children": [
                 {"name": "ParkLockTip", "active": False, "transform": {"position": [0, 0.4, 0]},
                  "components": [shape(BOX, (1.2, 0.8, 0.5), "#8A8F99")]},
                 hint("EnableTip", "#3BD16F"),
                 hint("DisableTip", "#E0463C"),
                 hint("MergePreTip", "#F2C230"),
                 {"name": "MergeEffect", "active": False, "transform": {"position": [0, 1, 0]},
                  "components": [{"type": "ParticleSystem",
                                  "fields": {"duration": 1.0, "loop": False, "playOnAwake": False, "startLifetime": 0.6}}]},
                 {"name": "ParkTipTrf", "transform": {"position": [0, 2.5, 0]}},
             ]},
            {"name": f"Park_{n}",
             "components": [
                 {"type": info,
                  "fields": {"ParkId": f"Park_{n}", "ParkRoot": root, "ParkLockTip": f"{root}/ParkLockTip",
                             "EnableTip": f"{root}/EnableTip", "DisableTip": f"{root}/DisableTip",
                             "ParkTipTrf": f"{root}/ParkTipTrf", "MergePreTip": f"{root}/MergePreTip",
                             "MergeEffect": f"{root}/MergeEffect"}},
                 {"type": drag, "fields": {"ParkInfo": f"{base}/Park_{n}"}},
                 {"type": "BoxCollider", "fields": {"isTrigger": True, "center": [0, TRIGGER[1] / 2, 0], "size": TRIGGER}},
                 {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
             ]},
        ],
    }


def rect(anchor_min, anchor_max, pivot, size, position):
    return {"kind": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "sizeDelta": size, "anchoredPosition": position}


def image(colour, raycast=True):
    return {"type": "Image", "fields": {"color": colour, "raycastTarget": raycast}}


def text(value, size=48, colour="#FFFFFF"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": colour, "raycastTarget": False,
                                       "alignment": 4}}


def delete_bin():
    centre = rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [220, 160], [0, 0])
    return {
        "name": "DeleteCar", "layer": 5,
        "transform": rect([0.5, 0], [0.5, 0], [0.5, 0], [360, 200], [0, 40]),
        "components": [image("#00000000"),
                       {"type": "UIDeleteCar",
                        "fields": {"ReleasedBG": "ParkCanvas/DeleteCar/ReleasedBG",
                                   "SelectedBG": "ParkCanvas/DeleteCar/SelectedBG",
                                   "CoinTrf": "ParkCanvas/DeleteCar/CoinIcon",
                                   "DeleteTip": "ParkCanvas/DeleteCar/DeleteTip"}}],
        "children": [
            {"name": "ReleasedBG", "layer": 5, "transform": centre, "components": [image("#6B7280", False)]},
            {"name": "SelectedBG", "layer": 5, "active": False, "transform": centre, "components": [image("#DC2626", False)]},
            {"name": "CoinIcon", "layer": 5, "active": False,
             "transform": rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [80, 80], [0, 120]),
             "components": [image("#F5C542", False)]},
            {"name": "DeleteTip", "layer": 5, "active": False,
             "transform": rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [300, 70], [0, 140]),
             "components": [text("+100")]},
        ],
    }


def currency_bar():
    def part(name, x, colour, label, icon):
        # A rounded box in the currency's colour, its icon at the left and the count beside it.
        box = image(colour)
        box["fields"]["sprite"] = "UISprites/Common/Round"
        picture = image("#FFFFFF", False)
        picture["fields"]["sprite"] = "UISprites/Common/" + icon
        return {"name": name, "layer": 5, "transform": rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [300, 90], [x, 0]),
                "components": [box],
                "children": [{"name": label + "Icon", "layer": 5,
                              "transform": rect([0, 0.5], [0, 0.5], [0.5, 0.5], [70, 70], [45, 0]),
                              "components": [picture]},
                             {"name": label, "layer": 5,
                              "transform": rect([0, 0], [1, 1], [0.5, 0.5], [-80, 0], [40, 0]),
                              "components": [text("0", 44)]}]}
    bar = "CurrencyCanvas/UICurrencyInfo/Root"
    energy = part("UIEnergyInfo", 330, "#2563EB", "EnergyText", "Energy")
    energy["children"].append(
        {"name": "EnergyRecover", "layer": 5, "active": False,
         "transform": rect([0.5, 0], [0.5, 0], [0.5, 1], [200, 50], [0, 0]),
         "components": [image("#1E3A8A", False)],
         "children": [{"name": "EnergyRecoverTimeTip", "layer": 5,
                       "transform": rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                       "components": [text("00:00", 32)]}]})
    return {
        "name": "UICurrencyInfo", "layer": 5,
        "transform": rect([0, 1], [1, 1], [0.5, 1], [0, 120], [0, -20]),
        "components": [{"type": "UICurrencyInfo",
                        "fields": {"Root": bar, "UIGemInfo": f"{bar}/UIGemInfo", "GemText": f"{bar}/UIGemInfo/GemText",
                                   "UICoinInfo": f"{bar}/UICoinInfo", "CoinText": f"{bar}/UICoinInfo/CoinText",
                                   "UIEnergyInfo": f"{bar}/UIEnergyInfo",
                                   "EnergyText": f"{bar}/UIEnergyInfo/EnergyText",
                                   "EnergyRecover": f"{bar}/UIEnergyInfo/EnergyRecover",
                                   "EnergyRecoverTimeTip": f"{bar}/UIEnergyInfo/EnergyRecover/EnergyRecoverTimeTip"}}],
        "children": [
            {"name": "Root", "layer": 5, "active": False,
             "transform": rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
             "children": [part("UIGemInfo", -330, "#7C3AED", "GemText", "Gem"),
                          part("UICoinInfo", 0, "#D97706", "CoinText", "Coin"),
                          energy]},
        ],
    }


def canvas(name, sorting, children):
    return {"name": name, "layer": 5, "transform": {"kind": "RectTransform"},
            "components": [{"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": sorting}},
                           {"type": "GraphicRaycaster"}],
            "children": children}


def light_and_ground(far_z, light, ground):
    return [
        {"name": "Directional Light", "transform": {"rotation": [50, -30, 0]},
         "components": [{"type": "Light", "fields": {"type": 1, "color": light, "intensity": 1.0}}]},
        {"name": "Ground", "transform": {"position": [0, -0.01, far_z / 2]},
         "components": [shape(PLANE, (60, 1, far_z + 80), ground)]},
    ]


def scene():
    far_z = slot_position(SLOTS)[1]
    main = [slot_group(n, "ParkLot") for n in range(1, MAIN_SLOTS + 1)]
    extra = [slot_group(n, "ExtraParks") for n in range(MAIN_SLOTS + 1, SLOTS + 1)]
    return light_and_ground(far_z, "#FFF4E0", "#3F6B3A") + [
        # The level controller: it lays out the road's own objects when it wakes (the camera rig
        # with the park's pan, and the park's drag receiver among them).
        {"name": "PlayManager", "components": [{"type": "PlayManager", "fields": {"ParkMgr": "ParkManager"}}]},
        {"name": "ParkManager",
         "components": [{"type": "ParkManager",
                         "fields": {"Parks": [f"ParkLot/Slot_{n}/Park_{n}" for n in range(1, MAIN_SLOTS + 1)],
                                    "ExtraParks": [f"ExtraParks/Slot_{n}/Park_{n}"
                                                   for n in range(MAIN_SLOTS + 1, SLOTS + 1)]}}]},
        {"name": "ParkLot", "children": main},
        {"name": "ExtraParks", "children": extra},
        # The delete bin is part of the home screen, which lies over the park.
        canvas("ParkCanvas", -1, []),
        canvas("CurrencyCanvas", 10, [currency_bar()]),
        # The promotion object and media cache the home screen's promotion slot shows.
        *cross_promotion_objects(),
    ]


def write_scene(out, objects):
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(dumps(objects) + "\n")
    print(f"wrote {out}")


def main():
    write_scene(OUT, scene())


if __name__ == "__main__":
    main()

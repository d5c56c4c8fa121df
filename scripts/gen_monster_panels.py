#!/usr/bin/env python3
"""Writes the Monster park's panel templates (assets/UIPrefab/MonsterPlayUI/). The pop-ups that are
twins of normal-mode pop-ups are made from the normal templates under assets/UIPrefab/, so the two
keep one look; only what the Monster panels show differently is changed here. Run it again after
changing a normal template or a layout here:  python3 scripts/gen_monster_panels.py
"""
import copy
import json
import os

from gen_home_panels import button, label, marker, node, text

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
NORMAL = os.path.join(ASSETS, "UIPrefab")
OUT = os.path.join(ASSETS, "UIPrefab", "MonsterPlayUI")


def load(tag):
    with open(os.path.join(NORMAL, tag + ".json")) as f:
        return json.load(f)


def write(tag, tree):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, tag + ".json"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def find(tree, name):
    if tree.get("name") == name:
        return tree
    for child in tree.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def remove(tree, name):
    kids = tree.get("children", [])
    tree["children"] = [c for c in kids if c.get("name") != name]
    for child in tree["children"]:
        remove(child, name)


def analysis(tree):
    for comp in tree.get("components", []):
        if comp["type"] == "UIAnalysis":
            return comp["fields"]["Component"]
    raise ValueError("template without UIAnalysis: " + tree["name"])


def twin(normal_tag, monster_tag, edit=None):
    tree = copy.deepcopy(load(normal_tag))
    tree["name"] = monster_tag
    if edit:
        edit(tree)
    write(monster_tag, tree)


def set_text(tree, name, value):
    for comp in find(tree, name).get("components", []):
        if comp["type"] == "Text":
            comp["fields"]["text"] = value


def new_truck(tree):
    # No light rays or claim hand; the truck's name, its fuel bonus in place of the coin bonus, and
    # a close hint that rises after the pop-in.
    root = find(tree, "Root")
    set_text(tree, "Title", "New Truck!")
    set_text(find(tree, "FuelInfoTextRow"), "Caption", "Fuel")
    for name in ("Guang", "ClaimHandTip"):
        remove(tree, name)
    names = analysis(tree)
    names[:] = [n for n in names if not n.endswith("/Guang") and not n.endswith("/ClaimHandTip")]
    root["children"].append(label("CarIdText", "", (800, 80), (0, 420), 44))
    # The hint rises into its place under the close button, so it sits in a holder there.
    tip = node("CloseTip", (600, 70), (0, 0), [text("Tap Claim to go on", 34, "#FFE9A0")])
    root["children"].append(node("CloseTipPlace", (600, 70), (0, -540), children=[tip]))
    names += ["Root/CarIdText", "Root/CloseTipPlace/CloseTip"]


def main():
    twin("UILackCoins", "UIMonsterLackCoins")
    twin("UILackOfMoney", "UIMonsterLackOfMoney")
    twin("UILuckyUpgrade", "UIMonsterLuckyUpgrade")
    twin("UIUnlockPark", "UIMonsterUnlockPark")
    twin("UIUnlockParkTip", "UIMonsterUnlockParkTip")
    twin("UISkipDeveloping", "UIMonsterSkipDeveloping")
    twin("UINewCarUnlock", "UIMonsterNewCarUnlock", new_truck)
    print("wrote the Monster panel templates to", os.path.normpath(OUT))


if __name__ == "__main__":
    main()

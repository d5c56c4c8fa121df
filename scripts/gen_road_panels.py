#!/usr/bin/env python3
"""Writes the templates of the road's older screens (assets/UIPrefab/ and assets/Widgets/): the
level list and its row, the record-run and claim result panels, the finish top bar, the no-star
tip and the camera-view choice. Each panel is a full-screen root with the named children its class
binds; run it again after changing a layout here."""
from gen_home_panels import blocker, button, image, label, marker, node, panel, text, write


def star_group(name, sprite, pos=(0, 0), size=70, gap=90, active=True):
    stars = [node("Star_%d" % (i + 1), (size, size), (gap * (i - 1), 0),
                  [image("#FFFFFF", ray=False, sprite=sprite)]) for i in range(3)]
    return node(name, (gap * 3, size), pos, children=stars, active=active)


def level_row():
    # One level of the list; the row takes its own taps.
    row = "ChallengeLvItem"
    kids = [
        node("BgLock", (900, 160), (0, 0), [image("#4B5563", ray=False)]),
        node("BgUnlock", (900, 160), (0, 0), [image("#2563EB", ray=False, sprite="UISprites/Common/Button_Blue")]),
        label("LvText", "Lv 1", (260, 80), (-300, 0), 48),
        node("LockImg", (80, 80), (330, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Lock")],
             active=False),
        label("PlayText", "PLAY", (260, 80), (250, 0), 48),
        star_group("StarsBgContent", "UISprites/Common/Star_Empty", (150, 0)),
        star_group("StarsContent", "UISprites/Common/Star", (150, 0)),
        marker("GiftIcon", (90, 90), (-120, 0), "#E11D48"),
        marker("HandTip", (90, 90), (380, -60)),
    ]
    fields = {n: n for n in ["BgLock", "BgUnlock", "LockImg", "PlayText", "GiftIcon", "HandTip",
                             "StarsBgContent", "StarsContent", "LvText"]}
    tree = {"name": row, "layer": 5,
            "transform": {"kind": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                          "sizeDelta": [900, 160]},
            "components": [image("#00000000"), {"type": "UIButtonAnimation"},
                           {"type": "ChallengeLvItem", "fields": fields}],
            "children": kids}
    write("UIPrefab", row, tree)


def level_list():
    # The scrolling list the old main screen carries: a masked view over a content that hangs from
    # its top and grows with its rows.
    content = {"name": "Content", "layer": 5,
               "transform": {"kind": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                             "sizeDelta": [0, 0]},
               "components": [{"type": "ChallengeLvContent", "fields": {"LvItemPrefab": "UIPrefab/ChallengeLvItem"}}]}
    tree = node("ChallengeLvList", (960, 1100), (0, 0), [
        image("#00000040"), {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": "Content", "horizontal": False, "vertical": True}}],
        [content])
    write("Widgets", "ChallengeLvList", tree)


if __name__ == "__main__":
    level_row()
    level_list()

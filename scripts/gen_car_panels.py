#!/usr/bin/env python3
"""Writes the templates of the car market and the car model grid, one layout for each with the
components of each mode: the normal "UICarMarket", "UICollection" and "UIInformation"
(assets/UIPrefab/) and the Monster "UIMonsterCarMarket" and "UIMonsterCollection"
(assets/UIPrefab/MonsterPlayUI/). Run it again after changing a layout:  python3 scripts/gen_car_panels.py
"""
import os

from gen_home_panels import button, image, label, marker, node, panel, text, write

ROW_H = 220
ROWS_SHOWN = 6


def row(row_type):
    p = "Root/CarMarketScroll/Content/Row/"
    fields = {
        "BuyContent": p + "BuyContent", "CarIcon": p + "CarIcon", "CarLvText": p + "CarLvText",
        "BuyCarBtn": p + "BuyContent/BuyCarBtn", "FreeBtn": p + "BuyContent/FreeBtn",
        "VideoBtn": p + "BuyContent/VideoBtn", "VideoChanceText": p + "BuyContent/VideoBtn/VideoChanceText",
        "PriceText": p + "BuyContent/BuyCarBtn/PriceText", "CoinBtn": p + "BuyContent/CoinBtn",
        "CoinPriceText": p + "BuyContent/CoinBtn/CoinPriceText", "UnlockTip": p + "UnlockTip",
        "CommingSoonTip": p + "CommingSoonTip", "BuyCarFreeTip": p + "BuyContent/FreeBtn/BuyCarFreeTip",
        "DevelopingTip": p + "BuyContent/DevelopingTip",
        "DevelopingTime": p + "BuyContent/DevelopingTip/DevelopingTime",
        "SkipDeveloping": p + "BuyContent/SkipDeveloping", "ReadyBtn": p + "BuyContent/ReadyBtn",
    }
    buy = node("BuyContent", (560, 200), (230, 0), children=[
        button("BuyCarBtn", "", (300, 120), (0, 0), "#2FA84F", children=[
            marker("GemIcon", (60, 60), (-100, 0), "#4FC3F7", active=True),
            label("PriceText", "0", (180, 80), (30, 0))]),
        button("FreeBtn", "Free", (300, 120), (0, 0), "#F59E0B", active=False, children=[
            marker("BuyCarFreeTip", (60, 60), (130, 50), "#E11D48")]),
        button("VideoBtn", "Video", (300, 120), (0, 0), "#7C3AED", active=False, comps=[{"type": "RewardAdBtnMgr"}],
               children=[label("VideoChanceText", "5", (80, 60), (120, -40), 32)]),
        button("CoinBtn", "", (300, 120), (0, 0), "#D97706", active=False, children=[
            label("CoinPriceText", "0", (220, 80), (0, 0))]),
        node("DevelopingTip", (300, 60), (0, 80), [image("#00000080", ray=False)], [
            label("DevelopingTime", "", (300, 60), font=32)], active=False),
        button("SkipDeveloping", "Skip", (300, 120), (0, 0), "#3C8DDE", active=False),
        button("ReadyBtn", "Ready", (300, 120), (0, 0), "#2FA84F", active=False),
    ])
    tree = node("Row", (960, ROW_H - 20), (0, 0), [image("#FFFFFF20", ray=False), {"type": row_type, "fields": fields}], [
        node("CarIcon", (320, 160), (-300, 10), [image("#FFFFFF", ray=False)]),
        label("CarLvText", "Lv 1", (200, 60), (-300, -80), 36),
        buy,
        label("UnlockTip", "", (560, 160), (230, 0), 40),
        node("CommingSoonTip", (560, 160), (230, 0), [text("Coming Soon", 44, "#FFE9A0")], active=False),
    ], active=False)
    # Rows are placed from the top of the list.
    tree["transform"].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1]})
    return tree


def market(tag, folder, list_type, row_type):
    content_h = ROW_H * ROWS_SHOWN
    content = {"name": "Content", "layer": 5,
               "transform": {"kind": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                             "sizeDelta": [960, content_h], "anchoredPosition": [0, 0]},
               "components": [{"type": list_type, "fields": {"BuyCarItem": "Root/CarMarketScroll/Content/Row"}}],
               "children": [row(row_type)]}
    scroll = node("CarMarketScroll", (980, content_h), (0, -60), [
        image("#00000040"), {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": "Root/CarMarketScroll/Content", "horizontal": False,
                                          "movementType": 1}}], [content])
    root = node("Root", (1040, 1640), (0, 0), [image("#2B2F4A")], [
        label("Title", "Car Market", (800, 100), (0, 740), 64),
        node("PlayerGem", (300, 90), (-320, 640), [image("#00000080")], [
            marker("GemIcon", (60, 60), (-110, 0), "#4FC3F7", active=True), label("GemText", "0", (200, 80), (30, 0))]),
        node("PlayerCoin", (300, 90), (20, 640), [image("#00000080")], [
            marker("CoinIcon", (60, 60), (-110, 0), "#F5C542", active=True), label("CoinText", "0", (200, 80), (30, 0))]),
        button("Close", "X", (120, 120), (440, 740), "#DC2626"),
        marker("CloseHandTip", (100, 100), (440, 620)),
        scroll,
    ])
    names = ["Root", "Root/Close", "Root/PlayerGem", "Root/PlayerGem/GemText", "Root/PlayerCoin",
             "Root/PlayerCoin/CoinText", "Root/CarMarketScroll", "Root/CarMarketScroll/Content", "Root/CloseHandTip"]
    write(folder, tag, panel(tag, [root], names, "#000000B0"))


CELL = (200, 200)
GAP = (30, 30)


def collection(tag, folder, grid_type, cell_type, columns, rows, currency):
    p = "Root/UnitsScroll/UnitsContent/Unit/"
    cell_fields = {"SelectedTip": p + "SelectedTip", "HasCarBG": p + "HasCarBG", "NoCarBG": p + "NoCarBG",
                   "CarIcon": p + "CarIcon", "EquippedTip": p + "EquippedTip", "LockedTip": p + "LockedTip"}
    cell = node("Unit", CELL, (0, 0), [image("#FFFFFF10"), {"type": cell_type, "fields": cell_fields}], [
        marker("HasCarBG", CELL, color="#3C8DDE", active=True),
        marker("NoCarBG", CELL, color="#4B5563", active=True),
        node("CarIcon", (190, 95), (0, 10), [image("#FFFFFF", ray=False)]),
        marker("EquippedTip", (60, 60), (-65, -65), "#2FA84F"),
        marker("LockedTip", (60, 60), (65, -65), "#6B7280"),
        node("SelectedTip", CELL, (0, 0), [image("#FFD54A60", ray=False)], active=False),
    ], active=False)
    cell["transform"].update({"anchorMin": [0, 1], "anchorMax": [0, 1]})
    width = columns * (CELL[0] + GAP[0]) + 80
    content = {"name": "UnitsContent", "layer": 5,
               "transform": {"kind": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                             "sizeDelta": [width, 700], "anchoredPosition": [0, 0]},
               "components": [{"type": grid_type, "fields": {
                   "Content": "Root/UnitsScroll/UnitsContent", "XCount": columns, "YCount": rows,
                   "PrefabSize": list(CELL), "PrefabSpace": list(GAP), "Prefab": "Root/UnitsScroll/UnitsContent/Unit"}}],
               "children": [cell]}
    # The grid places its cells from its top left corner, which rests on the view's top left corner
    # (each showing puts the content back at its resting place).
    content["transform"].update({"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                 "anchoredPosition": [0, 0]})
    scroll = node("UnitsScroll", (width, 700), (0, -420), [
        image("#00000040"), {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": "Root/UnitsScroll/UnitsContent", "horizontal": False,
                                          "movementType": 1}}], [content])
    # The view's pivot is its top left corner too, where the content's local (0, 0, 0) is.
    scroll["transform"].update({"pivot": [0, 1], "anchoredPosition": [-width / 2, -420 + 350]})
    detail = [
        node("SelectedCarIconEnableShow", (560, 280), (-200, 480), [image("#FFFFFF", ray=False)]),
        node("SelectedCarIconDisableShow", (560, 280), (-200, 480), [image("#1F2937", ray=False)], active=False),
        label("CarIdText", "", (900, 70), (0, 290), 44),
        label("FuelTitle", "Fuel", (200, 60), (190, 560), 32),
        label("FuelInfoText", "", (200, 60), (380, 560), 36),
        label("BloodTitle", "Durability", (200, 60), (190, 480), 32),
        label("BloodInfoText", "", (200, 60), (380, 480), 36),
        label("OfflineTitle", "Offline", (200, 60), (190, 400), 32),
        label("OfflineInfoText", "", (200, 60), (380, 400), 36),
        label("UnlockTip", "", (900, 60), (0, 200), 34),
        button("EquipBtn", "Equip", (320, 110), (0, 140), "#2FA84F", active=False),
        button("UnlockByCoin", "Unlock", (320, 110), (0, 140), "#F59E0B", active=False),
        button("UnlockByVideo", "Video", (320, 110), (0, 140), "#7C3AED", active=False,
               comps=[{"type": "RewardAdBtnMgr"}]),
    ]
    root = node("Root", (1040, 1700), (0, 0), [image("#2B2F4A")], [
        label("Title", "Collection", (700, 100), (0, 780), 60),
        button("Close", "X", (120, 120), (440, 780), "#DC2626"),
        button("Infomation", "?", (120, 120), (-440, 780), "#3C8DDE"),
        node(currency, (300, 90), (300, 680), [image("#00000080")], [
            marker("Icon", (60, 60), (-110, 0), "#FFFFFF", active=True,
                   sprite="UISprites/Common/" + ("Coin" if currency == "PlayerCoin" else "Gem")),
            label(currency.replace("Player", "") + "Text", "0", (200, 80), (30, 0))]),
        *detail, scroll,
    ])
    names = ["Root", "Root/Close", "Root/Infomation", "Root/UnitsScroll", "Root/UnitsScroll/UnitsContent",
             "Root/CarIdText", "Root/FuelInfoText", "Root/BloodInfoText", "Root/OfflineInfoText", "Root/" + currency,
             "Root/SelectedCarIconEnableShow", "Root/SelectedCarIconDisableShow", "Root/EquipBtn",
             "Root/UnlockByVideo", "Root/UnlockTip", "Root/UnlockByCoin"]
    write(folder, tag, panel(tag, [root], names, "#000000B0"))


def information():
    root = node("Root", (860, 900), (0, 0), [image("#2B2F4A")], [
        label("Title", "Car Bonuses", (700, 100), (0, 360), 56),
        label("Fuel", "Fuel: more time on the road", (760, 80), (0, 180), 38),
        label("Blood", "Durability: hits a car takes", (760, 80), (0, 60), 38),
        label("Offline", "Reward: extra coins per level", (760, 80), (0, -60), 38),
        button("Close", "OK", (300, 120), (0, -330), "#2FA84F"),
    ])
    write("UIPrefab", "UIInformation", panel("UIInformation", [root], ["Root", "Root/Close"], "#000000A0"))


def main():
    market("UICarMarket", "UIPrefab", "CarMarketContent", "BuyCarItem")
    market("UIMonsterCarMarket", os.path.join("UIPrefab", "MonsterPlayUI"), "MonsterCarMarketContent",
           "MonsterBuyCarItem")
    # 68 models in four columns (a level a row); 15 trucks in three columns.
    collection("UICollection", "UIPrefab", "CarUnlockScrollContent", "CarUnlockUnit", 4, 17, "PlayerGem")
    collection("UIMonsterCollection", os.path.join("UIPrefab", "MonsterPlayUI"), "MonsterCarUnlockScrollContent",
               "MonsterCarUnlockUnit", 3, 5, "PlayerCoin")
    information()
    print("wrote the car market and model grid templates")


if __name__ == "__main__":
    main()

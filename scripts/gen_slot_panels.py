#!/usr/bin/env python3
"""Writes the templates of the star slot machine (UIPrefab/UIRandomRoll with its three reels), its
car and coin prize pop-ups (UIPrefab/UIRolledCar, UIPrefab/UIRolledCoin) and the six random chests
(UIPrefab/UISixRandomChest). A reel is a window of one cell over a strip of four cells 200 units
apart, car and coin alternating, which the reel's RollItem spins. Run it again after changing a
layout here."""
from gen_home_panels import button, image, label, marker, node, panel, reward_button, write

DARK = "#1E2A44"
FRAME = "#2B3A55"
CELL = "#F4EBD8"
CAR = "UISprites/random_roll/Car"
COIN = "UISprites/Common/Coin"
STAR = "UISprites/Common/Star"
STAR_OFF = "UISprites/Common/Star_Empty"
# The reel's ease: a quick start, a long slow-down and a small bounce past the cell at the end.
ROLL_CURVE = [[0, 0, 0, 2.2], [0.75, 0.985, 0.2, 0.2], [0.9, 1.004, 0, 0], [1, 1, 0, 0]]


def sprite(path, color="#FFFFFF"):
    return image(color, ray=False, sprite=path, preserveAspect=True)


def close(pos=(420, 640)):
    return button("Close", "X", (110, 110), pos, "#A03030")


def reel(n, x):
    base = "Root/Machine/RollItem_%d" % n
    cells = []
    for k in range(4):
        art = CAR if k % 2 == 0 else COIN
        cells.append(node("Cell_%d" % k, (220, 190), (0, 200 * k), [image(CELL, ray=False)],
                          [node("Symbol", (170, 150) if k % 2 == 0 else (130, 130), (0, 0), [sprite(art)])]))
    strip = node("Strip", (220, 200), (0, 0), [{"type": "CanvasGroup"}], cells)
    return node("RollItem_%d" % n, (220, 200), (x, 0), [
        image("#00000000", ray=False), {"type": "RectMask2D"},
        {"type": "RollItem", "fields": {"Content": base + "/Strip", "ContentGroup": base + "/Strip",
                                        "curve": ROLL_CURVE}}], [strip])


def stars(name, art):
    return node(name, (420, 120), (0, 0), children=[node("Star_%d" % i, (110, 110), (-130 + 130 * i, 0),
                                                         [sprite(art)]) for i in range(3)])


def video_roll():
    # The chances left sit on the button, so they hide with it.
    roll = reward_button("RollByVideo", "Roll by video", "Root/RollByVideo", (460, 130), (0, -360))
    roll["children"][0]["transform"]["anchoredPosition"] = [0, 14]
    roll["children"].append(label("VideoChance", "5/5", (200, 40), (0, -38), 30))
    return roll


def ui_random_roll():
    machine = node("Machine", (780, 300), (0, 330), [image(FRAME, ray=False)],
                   [reel(1, -250), reel(2, 0), reel(3, 250),
                    node("WinLine", (780, 6), (0, 0), [image("#FFD54A80", ray=False)])])
    root = node("Root", stretch=True, children=[
        node("Board", (960, 1300), (0, 60), [image("#34466A", ray=False)]),
        label("Title", "Star Slots", (700, 110), (0, 620), 76),
        label("Rules", "3 cars: a new car   3 coins: 2,000 coins", (900, 60), (0, 530), 34),
        machine,
        node("Stars", (420, 120), (0, 90), children=[stars("StarOff", STAR_OFF), stars("StarOn", STAR)]),
        node("StarInfo", (800, 70), (0, -10), children=[label("Text", "Win 3 stars on the road to roll", (800, 70),
                                                              font=36)]),
        button("RollByStarBtn", "Roll  3 stars", (460, 150), (0, -170), "#E0A030"),
        marker("FreeRollHandTip", (90, 90), (200, -250), "#FFFFFF"),
        video_roll(),
        node("RollTimeTip", (700, 130), (0, -360), [image("#00000060", ray=False)], [
            label("Title", "Video rolls are back in", (660, 50), (0, 30), 32),
            label("TimeText", "10:00:00", (400, 60), (0, -25), 42)], active=False),
        close(),
    ])
    write("UIPrefab", "UIRandomRoll", panel("UIRandomRoll", [root], [
        "Root", "Root/Close", "Root/Machine/RollItem_1", "Root/Machine/RollItem_2", "Root/Machine/RollItem_3",
        "Root/RollByStarBtn", "Root/Stars/StarOff", "Root/Stars/StarOn", "Root/RollByVideo",
        "Root/RollByVideo/VideoChance",
        "Root/StarInfo", "Root/FreeRollHandTip", "Root/RollTimeTip", "Root/RollTimeTip/TimeText"], "#000000B0"))


def prize_popup(tag, title, art, extra, analysis):
    root = node("Root", (800, 900), (0, 0), [image(FRAME, ray=False)], [
        label("Title", title, (700, 100), (0, 360), 64),
        node("PrizeBG", (420, 320), (0, 110), [image(CELL, ray=False)], [art]),
        button("ClaimBtn", "Claim", (380, 130), (0, -200), "#2FA84F"),
        close((350, 400))] + extra)
    write("UIPrefab", tag, panel(tag, [root], ["Root", "Root/Close", "Root/ClaimBtn"] + analysis, "#000000B0"))


def ui_rolled():
    prize_popup("UIRolledCar", "New car!", node("CarIcon", (360, 260), (0, 0), [sprite(CAR)]), [],
                ["Root/PrizeBG/CarIcon"])
    prize_popup("UIRolledCoin", "Coins!", node("CoinIcon", (200, 200), (0, 30), [sprite(COIN)],
                                               [label("CoinText", "\u00d72000", (360, 70), (0, -140), 52)]),
                [reward_button("ClaimByVideo", "\u00d73 by video", "Root/ClaimByVideo", (380, 130), (0, -350),
                               "#E0A030")],
                ["Root/PrizeBG/CoinIcon/CoinText", "Root/ClaimByVideo"])


def chest(n):
    x, y = -300 + 300 * ((n - 1) % 3), 40 - 330 * ((n - 1) // 3)
    base = "Root/Chests/Chest_%d" % n
    fields = {"ChestItemId": n, "ChestBox": base + "/ChestBox", "GemReward": base + "/GemReward",
              "GemCountText": base + "/GemReward/CountText", "CoinReward": base + "/CoinReward",
              "CoinCountText": base + "/CoinReward/CountText", "CarReward": base + "/CarReward",
              "CarIconImg": base + "/CarReward/CarIcon"}
    kids = [
        node("ChestBox", (240, 240), (0, 0), [image("#B08040", sprite="UISprites/Common/Button_Yellow")],
             [label("Label", "?", (200, 160), (0, 0), 90)]),
        node("GemReward", (240, 240), (0, 0), [image(CELL, ray=False)], [
            node("Icon", (110, 110), (0, 30), [sprite(COIN)]), label("CountText", "", (220, 60), (0, -70), 40)],
            active=False),
        node("CoinReward", (240, 240), (0, 0), [image("#FFE9A0", ray=False)], [
            node("Icon", (140, 140), (0, 30), [sprite(COIN)]), label("CountText", "", (220, 60), (0, -80), 40)],
            active=False),
        node("CarReward", (240, 240), (0, 0), [image("#FFE9A0", ray=False)], [
            node("CarIcon", (220, 160), (0, 0), [sprite(CAR)])], active=False),
    ]
    if n == 1:
        fields["HandTip"] = base + "/HandTip"
        kids.append(marker("HandTip", (80, 80), (80, -90), "#FFFFFF"))
    return node("Chest_%d" % n, (240, 240), (x, y), [{"type": "RandomChestItem", "fields": fields}], kids)


def grand_prize(n, x):
    car = node("CarGrandPrize_%d" % n, (300, 220), (x, 0), [image(CELL, ray=False)], [
        node("ShadowIcon", (260, 130), (0, 10), [sprite("UISprites/random_chest/carshadow/LV1")]),
        node("CarIcon", (260, 180), (0, 10), [sprite(CAR)], active=False),
        label("Label", "Grand prize", (280, 40), (0, -85), 30)])
    coin = node("CoinGrandPrize_%d" % n, (300, 220), (x, 0), [image("#FFE9A0", ray=False)], [
        node("Icon", (120, 120), (0, 25), [sprite(COIN)]), label("CoinCount", "", (280, 50), (0, -55), 38),
        label("Label", "Grand prize", (280, 40), (0, -90), 30)], active=False)
    return [car, coin]


def key_row(name, colour):
    return node(name, (360, 90), (0, 0), children=[marker("Key_%d" % i, (80, 80), (-110 + 110 * i, 0), colour,
                                                          active=True) for i in range(3)])


def ui_six_random_chest():
    keys = node("Keys", (600, 120), (0, -640), [image("#00000050", ray=False)], [
        key_row("GrayKeyContent", "#667085"), key_row("LightKeyContent", "#F2C230"),
        reward_button("AddKeyBtn", "3 keys by video", "Root/Keys/AddKeyBtn", (460, 120), (0, 0))])
    root = node("Root", stretch=True, children=[
        node("Board", (980, 1500), (0, -20), [image("#34466A", ray=False)]),
        label("Title", "Lucky Chests", (700, 110), (0, 650), 76),
        node("GrandPrizes", (700, 240), (0, 410), children=grand_prize(1, -170) + grand_prize(2, 170)),
        label("Tip", "One key opens one chest", (800, 60), (0, 250), 36),
        node("Chests", (960, 700), (0, 0), children=[chest(n) for n in range(1, 7)]),
        keys, close((420, 690)),
    ])
    write("UIPrefab", "UISixRandomChest", panel("UISixRandomChest", [root], [
        "Root", "Root/Close", "Root/GrandPrizes/CarGrandPrize_1", "Root/GrandPrizes/CarGrandPrize_2",
        "Root/GrandPrizes/CoinGrandPrize_1", "Root/GrandPrizes/CoinGrandPrize_2", "Root/Keys/GrayKeyContent",
        "Root/Keys/LightKeyContent", "Root/Keys/AddKeyBtn"], "#000000B0"))


def main():
    ui_random_roll()
    ui_rolled()
    ui_six_random_chest()


if __name__ == "__main__":
    main()

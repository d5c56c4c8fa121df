#!/usr/bin/env python3
"""Writes the templates of the home screen, the tutorial panels, the cool-down panel, the
camera-angle panel, the play screen and the level result panels (assets/NewUIPrefab/ and
assets/UIPrefab/). Each panel is a full-screen root with the named children its class binds;
run it again after changing a layout here."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def rect(size=(0, 0), pos=(0, 0), stretch=False):
    t = {"kind": "RectTransform"}
    if stretch:
        t.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    else:
        t.update({"sizeDelta": list(size), "anchoredPosition": list(pos)})
    return t


def node(name, size=(0, 0), pos=(0, 0), comps=None, children=None, active=True, stretch=False):
    n = {"name": name, "layer": 5, "transform": rect(size, pos, stretch)}
    if not active:
        n["active"] = False
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(color="#FFFFFF", ray=True, **fields):
    f = {"color": color, "raycastTarget": ray}
    f.update(fields)
    return {"type": "Image", "fields": f}


def fit_fields(size):
    """Labels shrink to fit their box (down to half their size), so every language's words fit."""
    return {"bestFit": True, "bestFitMinSize": max(12, size // 2)}


def text(value="", size=48, color="#FFFFFF"):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": 4, "raycastTarget": False,
                                       "color": color, **fit_fields(size)}}


# The white raised button face (tools/gen_sprites.py), tinted by the button's colour, and the
# white pill of the bars and the top bar's boxes.
BUTTON = "UISprites/Common/Button"
PILL = "UISprites/Common/Bar"


def button(name, label, size=(300, 120), pos=(0, 0), color="#3C8DDE", children=None, active=True, comps=None):
    kids = [node("Label", size, (0, 0), [text(label, 44)])] + (children or [])
    return node(name, size, pos, [image(color, sprite=BUTTON)] + (comps or []), kids, active)


def reward_button(name, value, path, size=(360, 140), pos=(0, 0), color="#2FA84F", kind="RewardAdBtnMgr"):
    """A rewarded-ad button with its loading look: three dots under the label for the dots kind, an
    alpha pulse of the whole button for the pulse kind. path is the button's place in its template,
    which the references need."""
    if kind == "RewardAdsBtnBaseAlphaAni":
        comps = [{"type": "CanvasGroup"}, {"type": "AlphaLoopAni", "fields": {"AlphaGroup": path}},
                 {"type": kind, "fields": {"AlphaAnimation": path}}]
        return button(name, value, size, pos, color, comps=comps)
    dots = [node("Dot_%d" % n, (18, 18), (-30 + 30 * n, 0), [image("#FFFFFF", ray=False)], active=False)
            for n in range(3)]
    loading = node("Loading", (120, 30), (0, -size[1] / 2 + 22), [
        {"type": "DotAnimation", "fields": {"Dots": [path + "/Loading/Dot_%d" % n for n in range(3)]}}], dots)
    comps = [{"type": kind, "fields": {"DotAnimation": path + "/Loading"}}]
    return button(name, value, size, pos, color, children=[loading], comps=comps)


def translated(btn):
    """The button's label follows the chosen language, looked up by its English words."""
    lbl = btn["children"][0]
    lbl["components"].append({"type": "LanguageSetting",
                              "fields": {"EnglishStr": lbl["components"][0]["fields"]["text"]}})
    return btn


def label(name, value, size=(400, 80), pos=(0, 0), font=44):
    return node(name, size, pos, [text(value, font)])


MARKER_ICONS = {"CoinIcon": "Coin", "GemIcon": "Gem", "GemBG": "Gem", "EnergyIcon": "Energy", "Piggy": "Piggy",
                "KeyIcon": "Key", "StarIcon": "Star", "LockIcon": "Lock", "GiftIcon": "Gift"}


def marker(name, size=(120, 120), pos=(0, 0), color="#FFD54A", active=False, children=None, sprite=None):
    if sprite is None and name.endswith(("HandTip", "Hand", "ClickTip")):  # every hand tip is the tutorial's hand
        sprite, color = "UISprites/Common/Hand", "#FFFFFF"
    if sprite is None and name in MARKER_ICONS:  # a marker named after an icon shows that icon
        sprite, color = "UISprites/Common/" + MARKER_ICONS[name], "#FFFFFF"
    fields = {"sprite": sprite} if sprite else {}
    return node(name, size, pos, [image(color, ray=False, **fields)], children, active)


def icon(name, picture, size=(100, 100), pos=(0, 0), active=False, tint="#FFFFFF"):
    """A marker drawn as one of the game's icons (tools/gen_sprites.py)."""
    return marker(name, size, pos, tint, active, sprite="UISprites/Common/" + picture)


def blocker(name, active=False):
    return node(name, stretch=True, comps=[image("#00000000")], active=active)


def panel(tag, children, analysis, background=None):
    comps = [image(background, ray=True)] if background else []
    comps.append({"type": "UIAnalysis", "fields": {"Component": analysis}})
    return node(tag, stretch=True, comps=comps, children=children)


ROUND = "UISprites/Common/Round"
PANEL = "UISprites/Common/Panel_White"


def dressed(tree):
    """Gives every plain-coloured box of a template a picture in its colour: a button the raised
    face, a panel the framed one, any other box the rounded one. Pictures (white images that get
    their sprite while the game runs), filled bars, masks, full-screen backdrops, hit areas and
    small dots stay as they are."""
    comps = tree.get("components", [])
    t = tree.get("transform", {})
    w, h = t.get("sizeDelta", [0, 0])
    kinds = {c.get("type") for c in comps}
    for c in comps:
        f = c.get("fields", {})
        colour = str(f.get("color", "#FFFFFF")).upper()
        if c.get("type") != "Image" or "sprite" in f or f.get("type") == 1 or "anchorMin" in t:
            continue
        if colour in ("#FFFFFF", "#FFFFFFFF") or colour.endswith("00") and len(colour) == 9:
            continue
        if kinds & {"RectMask2D", "Mask"} or min(w, h) < 40:
            continue
        if "Button" in kinds or tree["name"].endswith("Btn"):
            f["sprite"] = BUTTON
        else:
            f["sprite"] = PANEL if min(w, h) >= 400 else ROUND
    for child in tree.get("children", []):
        dressed(child)
    return tree


def write(folder, tag, tree):
    dressed(tree)
    os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    with open(os.path.join(ROOT, folder, tag + ".json"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")


def mode_buttons():
    # The mode switch into the Pass mode: locked (grey with a lock) until the first level is won.
    pas = "GameMode/PassModeBtn/"
    btn = node("PassModeBtn", (160, 120), (0, 0), [image("#0EA5A4", sprite=BUTTON), {"type": "UIButtonAnimation"}, {
        "type": "PassModeBtn", "fields": {"OnObj": pas + "OnObj", "OffObj": pas + "OffObj", "LockObj": pas + "LockObj",
                                          "ButtonAni": pas[:-1], "TextBG": pas + "TextBG"}}], [
        marker("OnObj", (160, 120), color="#F59E0B", sprite=BUTTON),
        marker("OffObj", (160, 120), color="#0EA5A4", sprite=BUTTON),
        node("TextBG", (160, 120), (0, 0), children=[label("Label", "Pass", (160, 60), (0, 0), 40)]),
        node("LockObj", (160, 120), (0, 0), [image("#6B7280", ray=False, sprite=BUTTON)],
             [node("Lock", (60, 60), (0, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Lock")])],
             active=False)])
    # Under the key chests, closing the right-hand column of menu buttons, clear of the parked cars.
    return node("GameMode", (160, 120), (RIGHT_X, 75), children=[btn])


def tip_layer():
    # The pop-up pools of the home screen: coin, gem and energy "+" pop-ups and floating texts.
    pools = ["GetedCoinTipMgr", "GetedGemTipMgr", "GetedEnergyTipMgr", "TextTipMgr"]
    return node("TipLayer", stretch=True, children=[node(p, stretch=True, comps=[{"type": p}]) for p in pools])


def chest_row(name, item_type, row_field, y):
    # Three chest slots in slot order: an empty look and, over it, the chest button with its price.
    bgs, items = [], []
    for i in range(3):
        x = -170 + 170 * i
        item = "%s/Chest_%d" % (name, i + 1)
        bgs.append(node("ChestBG_%d" % (i + 1), (140, 140), (x, 0), [image("#00000050", ray=False)]))
        items.append(node("Chest_%d" % (i + 1), (140, 140), (x, 0), [
            image("#FFFFFF", sprite="UISprites/Common/Chest"), {"type": "Button"},
            {"type": item_type, "fields": {"ChestIndex": i, "ChestId": i + 1, "OpenChest": item,
                                           "EnergyText": item + "/EnergyText", row_field: name}}], [
            label("EnergyText", "15", (140, 50), (0, -40), 34)], active=False))
    fields = {"ChestBGs": ["%s/ChestBG_%d" % (name, i + 1) for i in range(3)],
              "ChestItems": ["%s/Chest_%d" % (name, i + 1) for i in range(3)], "TapChestTip": name + "/TapChestTip"}
    return node(name, (520, 160), (0, y), [{"type": name, "fields": fields}],
                bgs + items + [icon("TapChestTip", "Hand", (60, 60), (-170, -115))])


def event_button(pos):
    # The Monster event's button (assets/Widgets/SpecialEventBtn, written by gen_monster_play.py),
    # its references taken from the widget's root to the screen's.
    with open(os.path.join(ROOT, "Widgets", "SpecialEventBtn.json")) as f:
        tree = json.load(f)
    tree["transform"]["anchoredPosition"] = list(pos)
    for comp in tree["components"]:
        comp["fields"] = {k: "SpecialEventBtn/" + v for k, v in comp["fields"].items()}
    return tree


# Where the home screen's bottom-row buttons stand (centre, size); the tutorial points at them.
ADD_CAR = ((0, -570), (360, 200))
AUTO_MERGE = ((-400, -570), (220, 160))
LEVEL = ((360, -570), (300, 160))
# The side columns keep clear of the top bar (coins, energy, settings, level progress) above y 710.
LEFT_X, RIGHT_X = -448, 448
HUD_PANEL = "#1F2937"  # opaque, so the parked cars' level badges stay under it


def ui_start():
    from gen_promo_panels import host as cross_promotion_host  # it builds on this file's helpers
    add_car = node("AddCarBtn", ADD_CAR[1], ADD_CAR[0], [image("#2FA84F", sprite=BUTTON), {"type": "AddCarBtnInfo", "fields": {
        "AddCarLvText": "AddCarBtn/AddCarLvText", "AddCarPriceText": "AddCarBtn/AddCarPriceText",
        "CarLvTipText": "AddCarBtn/CarLvTipText", "EnableImg": "AddCarBtn/EnableImg",
        "DisableImg": "AddCarBtn/DisableImg", "AddCarHandTip": "AddCarBtn/AddCarHandTip",
        "CoolDownObj": "AddCarBtn/CoolDown", "CoolDownTimeText": "AddCarBtn/CoolDown/CoolDownTimeText"}}], [
        marker("EnableImg", (360, 200), color="#2FA84F00", active=True),
        marker("DisableImg", (360, 200), color="#55555580", sprite=BUTTON),
        label("AddCarLvText", "Lv 1", (300, 60), (0, 50)),
        label("AddCarPriceText", "0", (300, 60), (0, -20)),
        label("CarLvTipText", "", (360, 60), (0, 140), 36),
        icon("AddCarHandTip", "Hand", (100, 100), (120, -100)),
        node("CoolDown", (360, 200), (0, 0), [image("#202020E0")], [label("CoolDownTimeText", "", (300, 80))],
             active=False),
    ])
    # The car offers: their button with its countdown, and the offer add-car button that takes the
    # add-car button's place while bought offer cars wait to be parked.
    car_offer = node("CarOfferBtn", (160, 120), (LEFT_X, -70), [{"type": "CarOfferBtn", "fields": {
        "Root": "CarOfferBtn/Root", "TimeTipText": "CarOfferBtn/Root/TimeTipText"}}], [
        node("Root", (160, 120), (0, 0), [image("#FFFFFF", sprite="UISprites/Common/Button_Red")], [
            label("Label", "Offer", (160, 50), (0, 22), 34), label("TimeTipText", "", (170, 40), (0, -28), 19)],
             active=False)])
    offer_car = node("AddOfferCarBtn", ADD_CAR[1], ADD_CAR[0], [image("#E0552F", sprite=BUTTON), {"type": "AddOfferCarBtn", "fields": {
        "EnableBG": "AddOfferCarBtn/EnableBG", "DisableBG": "AddOfferCarBtn/DisableBG",
        "CountTip": "AddOfferCarBtn/CountTip", "CarCountText": "AddOfferCarBtn/CountTip/CarCountText"}}], [
        marker("EnableBG", (360, 200), color="#E0552F00", active=True),
        marker("DisableBG", (360, 200), color="#55555590", sprite=BUTTON),
        label("Label", "Park Lv 10", (300, 70), (0, 10)),
        node("CountTip", (90, 90), (150, 80), [image("#D03030", ray=False, sprite="UISprites/Common/Circle")], [label("CarCountText", "0", (90, 80))]),
        icon("AddCarHandTip", "Hand", (100, 100), (120, -100)),
    ], active=False)
    add_car_swap = node("AddCarBtnContent", comps=[{"type": "AddCarBtnContent", "fields": {
        "AddNormalCarBtn": "AddCarBtn", "AddOfferCarBtn": "AddOfferCarBtn",
        "AddCarHandTip": "AddOfferCarBtn/AddCarHandTip"}}])
    level_btn = node("LevelBtn", LEVEL[1], LEVEL[0], [image("#E0552F", sprite=BUTTON), {"type": "LevelBtnInfo", "fields": {
        "LevelText": "LevelBtn/LevelText", "HandTip": "LevelBtn/HandTip", "HardTip": "LevelBtn/HardTip",
        "EasyTip": "LevelBtn/EasyTip"}}], [
        label("LevelText", "Level 1  GO", (300, 100), font=40),
        icon("HandTip", "Hand", (100, 100), (150, -80)),
        # The Easy / Hard tag stands on the button's top edge, clear of the add-car button.
        marker("HardTip", (160, 56), (0, 108), "#FFFFFF", sprite="UISprites/Common/Tag_Hard"),
        marker("EasyTip", (160, 56), (0, 108), "#FFFFFF", sprite="UISprites/Common/Tag_Easy"),
    ])
    # The level progress sits between the settings button and the right edge, its level labels
    # inside its own ends.
    progress = node("GameProgress", (660, 76), (20, 795), [image(HUD_PANEL, ray=False, sprite=PILL), {"type": "GameProgress",
        "fields": {"GameProgressImg": "GameProgress/GameProgressImg", "CurLvText": "GameProgress/CurLvText",
                   "NextLvText": "GameProgress/NextLvText"}}], [
        node("GameProgressImg", (400, 36), (0, 0), [image("#FFD54A", ray=False, type=1, fillMethod=0, sprite=PILL + "_Fill")]),
        label("CurLvText", "Lv 1", (120, 60), (-265, 0), 34),
        label("NextLvText", "Lv 2", (120, 60), (265, 0), 34),
    ])
    coin = node("PlayerCoin", (340, 84), (-290, 895), [image(HUD_PANEL, sprite=PILL), {"type": "PlayerCoin", "fields": {
        "CoinText": "PlayerCoin/CoinText", "CoinBG": "PlayerCoin/CoinBG"}}], [
        icon("CoinBG", "Coin", (72, 72), (-126, 0), active=True), label("CoinText", "0", (230, 80), (40, 0))])
    energy = node("PlayerEnergy", (340, 84), (290, 895), [image(HUD_PANEL, sprite=PILL), {"type": "PlayerEnergy", "fields": {
        "EnergyText": "PlayerEnergy/EnergyText", "TimeTip": "PlayerEnergy/TimeTip",
        "TimeText": "PlayerEnergy/TimeTip/TimeText"}}], [
        icon("EnergyIcon", "Energy", (72, 72), (-126, 0), active=True),
        label("EnergyText", "0", (230, 80), (40, 0)),
        node("TimeTip", (220, 50), (0, -70), children=[label("TimeText", "", (220, 50), font=30)], active=False)])
    # The bin sits at the bottom centre, where a dragged car is dropped to be sold.
    delete_car = {"name": "DeleteCar", "layer": 5,
                  "transform": {"kind": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                "pivot": [0.5, 0], "sizeDelta": [360, 130], "anchoredPosition": [0, 150]},
                  "components": [image("#00000000"), {"type": "UIDeleteCar", "fields": {
                      "ReleasedBG": "DeleteCar/ReleasedBG", "SelectedBG": "DeleteCar/SelectedBG",
                      "CoinTrf": "DeleteCar/CoinIcon", "DeleteTip": "DeleteCar/DeleteTip"}}],
                  # It sits between the bottom row and the banner's strip (150 units high).
                  "children": [node("ReleasedBG", (240, 110), (0, 0), [image("#6B7280", ray=False, sprite=BUTTON)]),
                               marker("SelectedBG", (240, 110), color="#DC2626", sprite=BUTTON),
                               icon("BinIcon", "Bin", (90, 90), (0, 4), active=True),
                               icon("CoinIcon", "Coin", (80, 80), (0, 120)),
                               node("DeleteTip", (300, 70), (0, 140), [text("+100")], active=False)]}
    children = [
        node("MergeInfoTip", stretch=True, comps=[{"type": "UIMergeInfoTip"}]),
        node("ParkingCarCoinTip", stretch=True, comps=[{"type": "ParkingCarCoinTip"}]),
        blocker("DragCarMask"),
        progress, coin, energy,
        # The settings button shows the gear icon in place of a word.
        button("Setting", "", (100, 100), (LEFT_X, 800), children=[icon("Icon", "Settings", (60, 60), active=True)]),
        translated(button("RankBtn", "Rank", (160, 120), (LEFT_X, 635))),
        translated(button("CarsBtn", "Cars", (160, 120), (RIGHT_X, 495))),
        translated(button("ShopBtn", "Shop", (160, 120), (RIGHT_X, 635))),
        button("LimitedNoAdsBtn", "Sale", (160, 120), (LEFT_X, 495)),
        mode_buttons(),
        node("PiggyBankBtn", (160, 120), (RIGHT_X, 355), [image("#E890B0", sprite=BUTTON), {"type": "PiggyBankBtn", "fields": {
            "BankRateText": "PiggyBankBtn/BankRateText"}}],
             [label("Label", "Piggy", (160, 60), (0, 20), 36), label("BankRateText", "0%", (160, 50), (0, -30), 30)]),
        key_widget("RandomChest", (RIGHT_X, 215), "RandomChest", True),
        chest_row("TrelmChests", "TrelmChestItem", "TrelmChests", 640),
        event_button((-440, 320)),
        node("NoAdsBtn", (10, 10), (0, 0), active=False),
        translated(button("AutoMergeBtn", "Merge", AUTO_MERGE[1], AUTO_MERGE[0], children=[
            marker("EnableImg", (220, 160), color="#00000000", active=True),
            marker("DisableImg", (220, 160), color="#55555590", sprite=BUTTON)],
            comps=[{"type": "AutoMergeBtnInfo", "fields": {"EnableImg": "AutoMergeBtn/EnableImg",
                                                           "DisableImg": "AutoMergeBtn/DisableImg"}}])),
        car_offer,
        level_btn, add_car, offer_car, add_car_swap, delete_car,
        # The promotion slot stands under the Monster event's button, not over it.
        cross_promotion_host("", (-440, 100)),
        blocker("AutoMergeMask"),
        tip_layer(),
    ]
    analysis = ["Setting", "AddCarBtn", "GameProgress", "AutoMergeBtn", "LevelBtn", "PlayerCoin", "PlayerEnergy",
                "MergeInfoTip", "AutoMergeMask", "DragCarMask", "NoAdsBtn", "ParkingCarCoinTip", "RankBtn",
                "CarsBtn", "RandomChest", "LimitedNoAdsBtn", "PiggyBankBtn", "ShopBtn", "DeleteCar", "TrelmChests",
                "GameMode"]
    # The screen lies over the park board: only its own buttons take taps.
    write("NewUIPrefab", "UIStart", panel("UIStart", children, analysis))


# Step 12 waits for a tap on its own card; step 14 for the start gauge's first tap, which the whole
# road takes, so its guide points below the gauge in the middle of the screen.
CONTINUE_CARD = ((0, -150), (760, 260))
START_TAP = ((60, -250), (560, 200))
# Step n (1 to 14): the object it waits for and its words (rows of the language table).
GUIDE_STEPS = {n: (ADD_CAR, "Tap to buy a car" if n == 1 else "Buy more cars") for n in range(1, 11)}
GUIDE_STEPS.update({11: (AUTO_MERGE, "Tap Merge to join cars of one level"),
                    12: (CONTINUE_CARD, "A better car! Tap to go on"),
                    13: (LEVEL, "Tap the level to drive your cars"),
                    14: (START_TAP, "Tap when the needle is on green")})
HAND_SIZE = 140
# The hand picture's fingertip lies at (0.31, 0.06) of its width and height from its top left.
HAND_TIP = (0.31, 0.06)


def guide(n):
    """Step n's guide: a ring around what the step waits for, a hand whose fingertip rests on it and
    the step's words in a box above it, kept on screen. Its child "Guide" holds the hand and the
    words, which rise into place from step 11 on. Step 12's guide is itself the card to tap."""
    (x, y), (w, h) = GUIDE_STEPS[n][0]
    words = GUIDE_STEPS[n][1]
    tip_w, tip_h = (w, h) if n == 12 else (820, 150)
    tip_x = 0 if n == 12 else max(-540 + tip_w / 2 + 20, min(540 - tip_w / 2 - 20, x)) - x
    tip_y = 0 if n == 12 else h / 2 + tip_h / 2 + 150
    # The fingertip rests on the lower right of the object, clear of its words.
    hand_at = (w * 0.3 + HAND_SIZE * (0.5 - HAND_TIP[0]), -h * 0.25 - HAND_SIZE * (0.5 - HAND_TIP[1]))
    face = [] if n == 12 else [image("#FFFFFF", ray=False, sprite="UISprites/Common/Panel_Dark")]
    words_box = node("Tip", (tip_w, tip_h), (tip_x, tip_y), face, [
        node("Text", (tip_w - 60, tip_h - 40), (0, 20 if n == 12 else 0), [
            text(words, 44), {"type": "LanguageSetting", "fields": {"EnglishStr": words}}])])
    hand_img = node("Hand", (HAND_SIZE, HAND_SIZE), hand_at,
                    [image("#FFFFFF", ray=False, sprite="UISprites/Common/Hand")])
    content = node("Guide", (w, h), (0, 0), children=[words_box, hand_img])
    if n == 12:
        look = image("#FFFFFF", ray=True, sprite="UISprites/Common/Panel_Dark")
    else:
        look = image("#FFFFFF", ray=False, sprite="UISprites/Common/Frame")
    return node("Guide_%d" % n, (w + 40, h + 40), (x, y), [look], [content], active=False)


def ui_game_guide():
    root = node("Root", stretch=True, children=[guide(n) for n in range(1, 15)])
    write("NewUIPrefab", "UIGameGuide",
          panel("UIGameGuide", [root], ["Root"] + ["Root/Guide_%d" % n for n in range(1, 15)]))


def ui_cool_down():
    root = node("Root", (800, 700), (0, 0), [image("#2B3A55")], [
        label("Title", "Cool Down", (700, 100), (0, 260), 60),
        label("CoolDownTime", "00:00", (400, 100), (0, 80), 72),
        reward_button("RewardBtn", "Skip", "Root/RewardBtn", (360, 140), (0, -150)),
        button("Close", "X", (100, 100), (340, 290), "#A03030"),
    ])
    write("NewUIPrefab", "UICoolDown", panel("UICoolDown", [root], ["Root", "Root/Close", "Root/CoolDownTime",
                                                                    "Root/RewardBtn"], "#000000A0"))


def ui_play_view():
    # The MREC ad over this panel takes the top 250 of a phone's 360 points of width (750 canvas
    # units of 1920); the two camera buttons and their tips stand below it.
    y = -220
    root = node("Root", stretch=True, children=[
        button("Angle_1_Btn", "View 1", (400, 360), (-240, y)),
        button("Angle_2_Btn", "View 2", (400, 360), (240, y)),
        marker("Angle_2_Off", (400, 360), (240, y), "#555555", sprite=BUTTON),
        icon("Angle_1_Tip", "Hand", (120, 120), (-240, y - 250)),
        # The second view opens at level 2.
        marker("Angle_2_UnlockTip", (300, 80), (240, y - 230), "#FFFFFF", sprite="UISprites/Common/Panel_Dark",
               children=[icon("Lock", "Lock", (60, 60), (-70, 0), active=True),
                         label("Text", "Lv 2", (160, 70), (30, 0), 40)]),
    ])
    write("NewUIPrefab", "UIPlayView", panel("UIPlayView", [root], [
        "Root", "Root/Angle_1_Btn", "Root/Angle_2_Btn", "Root/Angle_2_Off", "Root/Angle_1_Tip",
        "Root/Angle_2_UnlockTip"]))


def ui_game_play():
    # The level progress runs along the bottom, above the banner's strip: at the top it lay under
    # the start gauge of the forward camera view.
    root = node("Root", stretch=True, children=[
        node("GameProgress", (800, 80), (0, -735), [image("#00000080", ray=False, sprite=PILL)], [
            node("GameProgressImg", (600, 40), (0, 0), [image("#FFD54A", ray=False, type=1, fillMethod=0,
                                                              sprite=PILL + "_Fill")],
                 [marker("ProgressTip", (40, 60), (0, 0), active=True)]),
            label("CurLvText", "Lv 1", (160, 60), (-380, 0), 36),
            label("NextLvText", "Lv 2", (160, 60), (380, 0), 36),
        ]),
        key_widget("RandomChest", (420, 660), "Root/RandomChest", False),
        button("HomeBtn", "Home", (160, 120), (-440, 660)),
        node("TapBoostTip", (300, 80), (0, -600), [image("#FFFFFF40", ray=False)], active=False),
        blocker("PlayMask"),
    ])
    write("NewUIPrefab", "UIGamePlay", panel("UIGamePlay", [root], [
        "Root", "Root/GameProgress", "Root/GameProgress/GameProgressImg", "Root/GameProgress/CurLvText",
        "Root/GameProgress/NextLvText", "Root/GameProgress/GameProgressImg/ProgressTip", "Root/RandomChest",
        "Root/HomeBtn", "Root/PlayMask", "Root/TapBoostTip"]))


def key_widget(name, pos, path, ray):
    """The road keys held, as three pips lit one per key (RandomChestBtn); path is its place in the
    template; ray: whether it takes presses away from what lies behind it."""
    rows = []
    for row, colour in (("GrayKeyContent", "#667085"), ("LightKeyContent", "#F2C230")):
        rows.append(node(row, (150, 50), (0, -20), children=[
            marker("Key_%d" % i, (40, 40), (-48 + 48 * i, 0), colour, active=True) for i in range(3)]))
    return node(name, (160, 120), pos, [image("#00000060", ray=ray), {"type": "RandomChestBtn", "fields": {
        "Root": path, "GrayKeyContent": path + "/GrayKeyContent", "LightKeyContent": path + "/LightKeyContent"}}],
        [label("Label", "Keys", (150, 44), (0, 30), 30)] + rows)


def picture_widget():
    parts, masks, imgs = [], [], []
    for n in range(4):
        x, y = (-100 + 200 * (n % 2), 100 - 200 * (n // 2))
        # A piece not won yet: a dark tile over its quarter.
        masks.append(marker("Mask_%d" % n, (200, 200), (x, y), "#FFFFFF", active=True,
                            sprite="UISprites/Common/Panel_Dark"))
        # A part shows its own quarter of the picture: the whole picture behind a quarter-sized window.
        parts.append(node("Part_%d" % n, (200, 200), (x, y), [image("#FFFFFF", ray=False), {"type": "RectMask2D"}],
                          [node("PartImg", (400, 400), (-x, -y), [image("#FFFFFF", ray=False)])], active=False))
    base = "Root/PlayerPictureUnlockUIs/"
    return node("PlayerPictureUnlockUIs", (400, 400), (0, 420), [{"type": "PlayerPictureUIs", "fields": {
        "UnlockRateText": base + "UnlockRateText", "PictureImg": base + "PictureImg",
        "PictureMasks": [base + "Mask_%d" % n for n in range(4)],
        "PictureParts": [base + "Part_%d" % n for n in range(4)],
        "PicturePartsPicImg": [base + "Part_%d/PartImg" % n for n in range(4)],
        "PictureAniSpTrf": base + "PictureAniSp"}}],
        [node("PictureImg", (400, 400), (0, 0), [image("#FFFFFF", ray=False)])] + masks + parts +
        [label("UnlockRateText", "0%", (300, 80), (0, -250)), node("PictureAniSp", (10, 10), (0, -400))])


def result_panel(tag, title, won):
    """The result panels keep everything above the lower 750 units, where the MREC ad stands while they
    are shown; the reward and Home buttons share one row for that."""
    kids = [
        label("Title", title, (800, 120), (0, 760), 80),
        picture_widget(),
        node("CoinReward", (400, 120), (0, 40), [image("#00000080", ray=False, sprite=PILL)],
             [icon("CoinIcon", "Coin", (84, 84), (-150, 0), active=True),
              label("CoinText", "x1000", (300, 100), (40, 0), 60)]),
        reward_button("RewardBtn", "x3", "Root/RewardBtn", (360, 140), (-200, -110), kind="RewardAdsBtnBaseAlphaAni"),
        button("Close", "Home", (300, 120), (200, -110), "#3C8DDE"),
        icon("Piggy_Off", "Piggy", (120, 120), (360, 40), tint="#808080"),
        icon("Piggy_On", "Piggy", (120, 120), (360, 40)),
    ]
    analysis = ["Root", "Root/Close", "Root/PlayerPictureUnlockUIs", "Root/RewardBtn", "Root/CoinReward",
                "Root/CoinReward/CoinText", "UIMask", "Root/Piggy_Off", "Root/Piggy_On"]
    if won:
        kids.append(node("FinishEffect", (10, 10), (0, 700), [{"type": "ParticleSystem",
                                                               "fields": {"playOnAwake": False}}]))
        kids.append(icon("HandTip", "Hand", (100, 100), (350, -170)))
        analysis += ["Root/FinishEffect", "Root/HandTip"]
    root = node("Root", stretch=True, children=kids)
    write("NewUIPrefab", tag, panel(tag, [root, blocker("UIMask")], analysis, "#000000C0"))


def ui_guide():
    root = node("Root", stretch=True, children=[
        node("GuideTip_1", (700, 200), (0, 300), [image("#FFFFFF30")], [label("Text", "Merge the cars", (700, 200))],
             active=False),
        label("GuideTip_2", "", (10, 10), (0, 0)),
        node("GuideTip_3", (500, 160), (0, 0), [image("#FFFFFF30", ray=False)], active=False),
        node("GuideTip_4", (700, 200), (0, 300), [image("#FFFFFF30")], [label("Text", "Well done", (700, 200))],
             active=False),
        icon("GuideHand", "Hand", (120, 120)), icon("GuideArrow", "Arrow", (120, 60)),
        node("GuideTip", (600, 120), (0, 0), [image("#00000080", ray=False)], [label("Text", "Drag", (600, 120))],
             active=False),
    ])
    write("UIPrefab", "UIGuide", panel("UIGuide", [root], [
        "Root", "Root/GuideTip_1", "Root/GuideTip_2", "Root/GuideTip_3", "Root/GuideTip_4", "Root/GuideHand",
        "Root/GuideArrow", "Root/GuideTip"]))


def ui_ads_show_tip():
    root = node("Root", (760, 300), (0, 0), [image("#2B3A55")], [
        label("Text", "An ad is coming up", (700, 120), (0, 40), 52),
        label("Hint", "Thanks for playing!", (700, 80), (0, -70), 36),
    ])
    write("UIPrefab", "UIAdsShowTip", panel("UIAdsShowTip", [root], ["Root"], "#000000A0"))


if __name__ == "__main__":
    ui_start()
    ui_game_guide()
    ui_cool_down()
    ui_play_view()
    ui_game_play()
    result_panel("UIGameFinish", "Level Complete", True)
    result_panel("UIGameFailed", "Out of Fuel", False)
    ui_guide()
    ui_ads_show_tip()

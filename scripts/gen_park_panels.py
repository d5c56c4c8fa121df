#!/usr/bin/env python3
"""Writes the templates of the park's own panels: the auto-merge shop "UIBuyAutoMerge" and its older
variant "UIAddAutoMergeTime" and the normal mode's main screen "UIPlay" with its tab bar
(assets/UIPrefab/), and the star collection "UICarCollection"
(assets/NewUIPrefab/). Run it again after changing a layout:  python3 scripts/gen_park_panels.py
"""
from gen_home_panels import blocker, button, icon, image, label, marker, node, panel, reward_button, write
from gen_home_panels import text as text_of


def buy_auto_merge():
    content = node("BtnContent", (900, 420), (0, -260), children=[
        button("FreeBtn", "Free", (380, 150), (-210, 0), "#2FA84F", children=[
            label("FreeTimeText", "+15 mn", (360, 60), (0, -45), 36),
            icon("HandTip", "Hand", (90, 90), (150, -60))]),
        node("FreeTimeTip", (380, 150), (-210, 0), [image("#4B5563", ray=False)], [
            label("FreeTip", "Free in", (360, 50), (0, 35), 32),
            label("FreeRefleshTime", "00:00:00", (360, 60), (0, -25), 40)], active=False),
        button("GemBtn", "15", (380, 150), (-210, 0), "#3C8DDE", active=False, children=[
            marker("GemIcon", (50, 50), (-120, 0), "#4FC3F7", active=True),
            label("GemTimeText", "+15 mn", (360, 50), (0, -50), 32)]),
        reward_button("VideoBtn", "Video", "Root/BtnContent/VideoBtn", (380, 150), (210, 0), "#7C3AED"),
    ])
    video_time = label("VideoTimeText", "+5 mn", (360, 60), (210, -340), 36)
    root = node("Root", (1000, 1100), (0, 0), [image("#2B2F4A")], [
        marker("FCBG", (1000, 1100), color="#1E3A5F", active=True),
        marker("MonsterBG", (1000, 1100), color="#4A2B1E"),
        label("Title", "Auto Merge", (800, 100), (0, 470), 60),
        button("Close", "X", (120, 120), (420, 470), "#DC2626"),
        marker("RoundTrf", (360, 360), (0, 130), "#FFD54A40", active=True),
        label("TimeTipText", "00:00", (500, 120), (0, 130), 80),
        label("Tip", "Cars merge by themselves while the time runs", (900, 60), (0, -80), 32),
        content, video_time,
    ])
    names = ["Root", "Root/Close", "Root/RoundTrf", "Root/TimeTipText", "Root/BtnContent",
             "Root/BtnContent/VideoBtn", "Root/BtnContent/FreeBtn", "Root/BtnContent/FreeBtn/HandTip",
             "Root/BtnContent/FreeTimeTip", "Root/VideoTimeText", "Root/BtnContent/FreeBtn/FreeTimeText",
             "Root/BtnContent/FreeTimeTip/FreeRefleshTime", "Root/BtnContent/GemBtn", "Root/FCBG", "Root/MonsterBG"]
    write("UIPrefab", "UIBuyAutoMerge", panel("UIBuyAutoMerge", [root], names, "#000000B0"))


def add_auto_merge_time():
    content = node("BtnContent", (900, 300), (0, -250), children=[
        button("FreeTimeMerge", "Free", (380, 150), (-210, 0), "#2FA84F"),
        node("FreeTimeTip", (380, 150), (-210, 0), [image("#4B5563")], [
            label("TimeTipText", "00:00:00", (360, 60), (0, 0), 40)], active=False),
        reward_button("AddTimeByVideo", "Video", "Root/BtnContent/AddTimeByVideo", (380, 150), (210, 0), "#7C3AED"),
        label("MergeTimeByVideo", "+5 Minutes", (380, 60), (210, -110), 34),
    ], active=False)
    root = node("Root", (1000, 1000), (0, 0), [image("#2B2F4A")], [
        label("Title", "Auto Merge", (800, 100), (0, 420), 60),
        button("Close", "X", (120, 120), (420, 420), "#DC2626", active=False),
        marker("RoundTrf", (320, 320), (0, 100), "#FFD54A40", active=True),
        content,
        label("UnlockTipText", "", (900, 100), (0, -250), 44),
    ])
    names = ["Root", "Root/BtnContent/FreeTimeTip", "Root/BtnContent/FreeTimeTip/TimeTipText",
             "Root/BtnContent/FreeTimeMerge", "Root/BtnContent/AddTimeByVideo", "Root/Close", "Root/BtnContent",
             "Root/RoundTrf", "Root/UnlockTipText", "Root/BtnContent/MergeTimeByVideo"]
    write("UIPrefab", "UIAddAutoMergeTime", panel("UIAddAutoMergeTime", [root], names, "#000000B0"))


def car_collection():
    # The panel stands above the lower 750 units, where the MREC ad is shown under it; its rows are
    # placed from the panel's old middle and O moves them onto the shorter panel's.
    O = 112
    stars_x = [-405 + 90 * i for i in range(10)]
    lit = node("LightStars", (900, 90), (0, 175 - O), children=[
        marker("Star_%d" % i, (80, 80), (x, 0), "#FFD54A") for i, x in enumerate(stars_x)])
    grey = node("GrayStars", (900, 90), (0, 175 - O), children=[
        marker("Star_%d" % i, (80, 80), (x, 0), "#4B5563", active=True) for i, x in enumerate(stars_x)])
    skins = []
    colours = ["#E5E7EB", "#EF4444", "#3B82F6", "#FACC15"]
    for k in range(4):
        path = "Root/SkinsInfo/Skin_%d" % (k + 1)
        skins.append(node("Skin_%d" % (k + 1), (170, 170), (-285 + 190 * k, 0), [
            image(colours[k]), {"type": "UIButtonAnimation"},
            {"type": "CollectionCarSkin", "fields": {
                "BtnAni": path, "EquippedObj": path + "/EquippedObj", "LockObj": path + "/LockObj",
                "SkinTipObj": path + "/SkinTipObj"}}], [
            node("LockObj", (170, 170), (0, 0), [image("#000000A0", ray=False)], [
                label("Lock", "Lock", (170, 60), (0, 0), 34)]),
            marker("EquippedObj", (70, 70), (55, -55), "#2FA84F"),
            marker("SkinTipObj", (50, 50), (60, 60), "#E11D48"),
        ]))
    skins_info = node("SkinsInfo", (800, 180), (0, -90 - O), [{"type": "CollectionCarSkinInfo", "fields": {
        "Skins": ["Root/SkinsInfo/Skin_%d" % (k + 1) for k in range(4)]}}], skins)
    att = node("CarAttInfo", (900, 200), (0, 60 - O), [{"type": "CarAttInfo", "fields": {
        "DurabilityText": "Root/CarAttInfo/DurabilityText", "OnlineRewardText": "Root/CarAttInfo/OnlineRewardText",
        "OfflineRewardText": "Root/CarAttInfo/OfflineRewardText"}}], [
        label("DurabilityTitle", "Durability", (280, 50), (-300, 30), 30),
        label("DurabilityText", "0", (280, 60), (-300, -25), 40),
        label("OnlineTitle", "Income", (280, 50), (0, 30), 30),
        label("OnlineRewardText", "+0%", (280, 60), (0, -25), 40),
        label("OfflineTitle", "Offline", (280, 50), (300, 30), 30),
        label("OfflineRewardText", "+0%", (280, 60), (300, -25), 40),
    ])
    upgrade = node("UpgradeInfo", (900, 220), (0, -350 - O), children=[
        node("KeyInfo", (260, 80), (-250, 0), [image("#00000060", ray=False)], [
            marker("KeyIcon", (50, 50), (-90, 0), "#F5C542", active=True),
            label("KeyText", "0/3", (180, 70), (30, 0), 40)]),
        button("UpgradeBtn", "Upgrade", (380, 140), (170, 0), "#2FA84F", children=[
            marker("UpgradeHandTip", (90, 90), (150, -60))]),
        button("DisableUpgradeBtn", "Upgrade", (380, 140), (170, 0), "#6B7280", active=False),
    ])
    root = node("Root", (1040, 1170), (0, 375), [image("#2B2F4A")], [
        label("Title", "Collection", (700, 100), (0, 625 - O), 60),
        button("Close", "X", (120, 120), (440, 625 - O), "#DC2626"),
        node("CarIcon", (600, 300), (0, 420 - O), [image("#FFFFFF", ray=False)]),
        label("CarNameText", "", (800, 70), (0, 255 - O), 44),
        button("PreBtn", "<", (120, 160), (-440, 420 - O), "#3C8DDE"),
        button("NextBtn", ">", (120, 160), (440, 420 - O), "#3C8DDE"),
        grey, lit, att, skins_info,
        label("UpgradeTip", "3 keys buy a star; stars 3, 6 and 10 bring a new colour", (940, 60), (0, -220 - O), 30),
        upgrade,
        node("UpgradeMax", (600, 120), (0, -350 - O), [image("#F59E0B", ray=False)], [
            label("MaxText", "Max Stars", (600, 100), (0, 0), 48)], active=False),
        node("StarEffect", (100, 100), (0, 175 - O), [{"type": "ParticleSystem", "fields": {"playOnAwake": False}}],
             active=False),
    ])
    names = ["Root", "Root/CarIcon", "Root/SkinsInfo", "Root/CarAttInfo", "Root/UpgradeTip",
             "Root/UpgradeInfo/UpgradeBtn", "Root/Close", "Root/UpgradeInfo/KeyInfo", "Root/LightStars",
             "Root/GrayStars", "Root/PreBtn", "Root/NextBtn", "Root/UpgradeInfo", "Root/UpgradeMax",
             "Root/CarNameText", "Root/UpgradeInfo/DisableUpgradeBtn", "Root/UpgradeInfo/KeyInfo/KeyText",
             "Root/StarEffect", "Root/UpgradeInfo/UpgradeBtn/UpgradeHandTip"]
    write("NewUIPrefab", "UICarCollection", panel("UICarCollection", [root], names, "#000000B0"))


TABS = [("Collection", 0, "Cars"), ("MergeCar", 1, "Merge"), ("TrelmRoad", 2, "Road"), ("Rank", 3, "Rank"),
        ("Shop", 4, "Shop")]
TAB_ICONS = {"Collection": "UISprites/Common/Car", "MergeCar": "UISprites/Common/Merge",
             "TrelmRoad": "UISprites/Common/Flag", "Rank": "UISprites/Common/Trophy", "Shop": "UISprites/Common/Shop"}
TAB_TYPES = {"Collection": 0, "MergeCar": 1, "TrelmRoad": 2, "Rank": 3, "Shop": 4}


def game_tap(path):
    """The tab bar: five tabs along the bottom, each a picture over its name, a marker under the
    selected one and the separators between tabs (separator i stands left of tab i; the first, at
    the screen's edge, is drawn clear so the edge shows no sliver of another tab)."""
    width = 216
    items, lines = [], []
    for i, (kind, index, title) in enumerate(TABS):
        x = -432 + width * i
        item = "%s/Root/Tap_%s" % (path, kind)
        items.append(node("Tap_" + kind, (width, 170), (x, 0), [
            image("#00000001"),
            {"type": "GameTapItem", "fields": {"TapIndex": index, "TapType": TAB_TYPES[kind],
                                               "TapIconTrf": item + "/Icon", "TapTextObj": item + "/Title"}}], [
            node("Icon", (110, 90), (0, 10), [image("#FFFFFF", ray=False, sprite=TAB_ICONS[kind],
                                                    preserveAspect=True)]),
            label("Title", title, (width, 50), (0, -60), 32)]))
        lines.append(marker("Line_%d" % i, (4, 120), (x - width / 2, 0), "#FFFFFF00" if i == 0 else "#FFFFFF40",
                            active=True))
    root = node("Root", (1080, 170), (0, 0), [image("#1F2937", ray=False)], [
        node("SelectedTip", (width, 170), (-216, 0), [image("#3C8DDE", ray=False)]),
        node("TapLineContent", (1080, 170), (0, 0), children=lines),
        *items])
    bar = node("UIGameTap", (1080, 170), (0, -875), [{"type": "UIGameTap", "fields": {
        "Root": path + "/Root", "TapItems": ["%s/Root/Tap_%s" % (path, k) for k, _, _ in TABS],
        "SelectedTipTrf": path + "/Root/SelectedTip", "TapLineContent": path + "/Root/TapLineContent"}}], [root])
    return bar


def ui_play():
    r = "Root/"
    coin = node("PlayerCoin", (300, 90), (-330, 880), [image("#00000080"), {"type": "PlayerCoin", "fields": {
        "CoinText": r + "PlayerCoin/CoinText", "CoinBG": r + "PlayerCoin/CoinBG"}}], [
        icon("CoinBG", "Coin", (70, 70), (-110, 0), active=True), label("CoinText", "0", (200, 80), (30, 0))])
    gem = node("PlayerGem", (260, 90), (0, 880), [image("#00000080")], [
        marker("GemIcon", (60, 60), (-90, 0), "#4FC3F7", active=True), label("PlayerGemText", "0", (180, 80), (30, 0))])
    add_car = node("AddCarBtn", (340, 180), (0, 0), [image("#2FA84F"), {"type": "AddCarBtnInfo", "fields": {
        "AddCarLvText": r + "AddCarBtnContent/AddCarBtn/AddCarLvText",
        "AddCarPriceText": r + "AddCarBtnContent/AddCarBtn/AddCarPriceText",
        "CarLvTipText": r + "AddCarBtnContent/AddCarBtn/CarLvTipText",
        "EnableImg": r + "AddCarBtnContent/AddCarBtn/EnableImg", "DisableImg": r + "AddCarBtnContent/AddCarBtn/DisableImg",
        "AddCarHandTip": r + "AddCarBtnContent/AddCarBtn/AddCarHandTip",
        "CoolDownObj": r + "AddCarBtnContent/AddCarBtn/CoolDown",
        "CoolDownTimeText": r + "AddCarBtnContent/AddCarBtn/CoolDown/CoolDownTimeText"}}], [
        marker("EnableImg", (340, 180), color="#2FA84F00", active=True),
        marker("DisableImg", (340, 180), color="#55555580"),
        label("AddCarLvText", "Lv 1", (300, 60), (0, 45)),
        label("AddCarPriceText", "0", (300, 60), (0, -20)),
        label("CarLvTipText", "", (600, 60), (0, 130), 34),
        icon("AddCarHandTip", "Hand", (100, 100), (120, -100)),
        node("CoolDown", (340, 180), (0, 0), [image("#202020E0")], [label("CoolDownTimeText", "", (300, 80))],
             active=False)])
    auto_merge = node("AutoMergeBtn", (200, 150), (-390, -640), [
        image("#7C3AED"), {"type": "AutoMergeBtn", "fields": {"MergeLeftTimeBar": r + "AutoMergeBtn/Bar",
                                                              "HandTip": r + "AutoMergeBtn/HandTip"}}], [
        label("Label", "Auto", (200, 60), (0, 20), 40),
        node("Bar", (160, 20), (0, -45), [image("#FFD54A", ray=False, type=1, fillMethod=0)], active=False),
        icon("HandTip", "Hand", (90, 90), (70, -60))])
    delete_car = node("DeleteCar", (200, 150), (390, -640), [image("#00000000"), {"type": "UIDeleteCar", "fields": {
        "ReleasedBG": r + "DeleteCar/ReleasedBG", "SelectedBG": r + "DeleteCar/SelectedBG",
        "CoinTrf": r + "DeleteCar/CoinIcon", "DeleteTip": r + "DeleteCar/DeleteTip"}}], [
        node("ReleasedBG", (180, 140), (0, 0), [image("#6B7280", ray=False)]),
        marker("SelectedBG", (180, 140), color="#DC2626"),
        icon("CoinIcon", "Coin", (70, 70), (0, 110)),
        node("DeleteTip", (300, 70), (0, 130), [text_of("+100")], active=False)])
    list_content = {"name": "Content", "layer": 5,
                    "transform": {"kind": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                  "sizeDelta": [0, 0]},
                    "components": [{"type": "ChallengeLvContent", "fields": {"LvItemPrefab": "UIPrefab/ChallengeLvItem"}}]}
    levels = {"name": "LevelsContent", "layer": 5, "active": False,
              "transform": {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "sizeDelta": [0, -460], "anchoredPosition": [0, 30]},
              "components": [image("#000000C0")],
              "children": [node("LvScroll", stretch=True, comps=[
                  {"type": "RectMask2D"},
                  {"type": "ScrollRect", "fields": {"content": r + "LevelsContent/LvScroll/Content", "horizontal": False,
                                                    "vertical": True}}], children=[list_content])]}
    before_run = node("OnGameStart", stretch=True, children=[
        node("PlayBtnHolder", (1080, 300), (0, -420), children=[
            button("PlayBtn", "", (380, 160), (0, 0), "#E0552F", children=[
                label("PlayLevelText", "Level 1", (360, 100), (0, 0), 52)])]),
        button("ChallengePlayBtn", "Levels", (200, 120), (390, -420), "#3C8DDE"),
    ])
    in_run = node("OnGamePlay", stretch=True, active=False, children=[
        node("BoosSlider", (600, 50), (0, -700), [image("#00000080", ray=False), {"type": "FillAmountBaseRect"}], [
            marker("BarNormal", (600, 50), color="#2FA84F", active=True), marker("BarBoost", (600, 50), color="#F59E0B")]),
        button("HomeBtn", "Home", (180, 110), (-420, 740), "#6B7280"),
    ])
    side = [
        button("BuyCarBtn", "Market", (190, 120), (-430, 620), "#2FA84F", active=False, children=[
            marker("BuyCarByFreeTip", (40, 40), (80, 45), "#E11D48"), marker("BuyCarClickTip", (60, 60), (90, -55))]),
        button("DailyDealBtn", "Deal", (190, 110), (-430, 480), "#F59E0B", active=False),
        button("LimitedOfferBtn", "Sale", (190, 110), (-430, 350), "#E890B0", active=False),
        button("CarOfferBtn", "Offer", (190, 110), (-430, 220), "#B08040", active=False),
        node("SpecialEventContent", (190, 120), (430, 480), [image("#4A2B1E")], [label("Label", "Event", (190, 60), font=36)],
             active=False),
        button("RollBtn", "Roll", (190, 110), (430, 220), active=False),
        marker("RollTip", (50, 50), (500, 260), "#E11D48"),
        button("GemBonusBtn", "Bonus", (190, 110), (430, 90), active=False),
        marker("GemBonusTip", (50, 50), (500, 130), "#E11D48"),
        button("NoadsBtn", "No Ads", (190, 110), (-430, 90), active=False),
        node("EventBtnsContent", (190, 120), (430, 350), active=False),
        node("SceneUnlockView", (190, 110), (430, -200), [image("#4B5563")], [label("Label", "Farm", (190, 60), font=34)],
             active=False),
        node("ExchangeScene", (190, 110), (430, -200), [image("#2FA84F")], [label("Label", "Theme", (190, 60), font=34)],
             active=False),
    ]
    top = [
        node("TopBG", (1080, 130), (0, 880), [image("#00000060", ray=False)]),
        coin, gem,
        button("SetBtn", "Set", (120, 100), (460, 880), "#3C8DDE"),
        button("Mission", "Tasks", (190, 110), (430, 620), "#7C3AED", children=[
            marker("MissionTip", (50, 50), (75, 45), "#E11D48")]),
    ]
    run = [
        node("DistanceInfo", (600, 140), (0, 700), children=[
            label("CurDisText", "0 M", (600, 80), (0, 20), 56), label("DistanceRecord", "0 M", (600, 50), (0, -45), 34)]),
        label("QTETapTip", "Tap to start!", (700, 100), (0, -200), 56),
        marker("LevelTarget", (120, 120), (0, 300)),
        node("TapBoostTip", (300, 80), (0, -560), [image("#FFFFFF40", ray=False)], active=False),
        node("PerfectTip", (500, 100), (0, 200), [text_of("Perfect!", 60, "#FFD54A")], active=False),
        node("CarsState", (300, 80), (0, 560), active=False),
        button("PrivacyTip", "Privacy", (220, 70), (0, -780), "#00000060", active=False),
    ]
    merge = [
        node("MergeInfoTip", stretch=True, comps=[{"type": "UIMergeInfoTip"}]),
        node("AddCarBtnContent", (340, 180), (0, -640), children=[add_car], active=False),
        auto_merge, delete_car,
        button("FuelUpgrade", "Fuel", (200, 150), (-390, -460), "#D97706", active=False),
        node("AdArea", (1080, 150), (0, -885), active=False),
        node("GameMode", (10, 10), (0, 0)), node("ChallengePlayOff", (10, 10), (0, 0)),
        node("AddPurchaseCarBtn", (10, 10), (0, 0)),
    ]
    root = node("Root", stretch=True, children=[
        *merge, before_run, in_run, *run, *side, *top, levels, game_tap(r + "UIGameTap"),
        blocker("AutoMergeMask"),
        node("CoinAnimation", (10, 10), (0, 880), [{"type": "CoinAnimation"}]),
    ])
    names = ["Root"] + ["Root/" + n for n in [
        "OnGameStart/PlayBtnHolder/PlayBtn", "OnGameStart/PlayBtnHolder/PlayBtn/PlayLevelText", "DistanceInfo/CurDisText",
        "DistanceInfo/DistanceRecord", "DistanceInfo", "OnGameStart", "OnGamePlay", "QTETapTip", "LevelTarget",
        "OnGamePlay/BoosSlider", "OnGamePlay/BoosSlider/BarNormal", "OnGamePlay/BoosSlider/BarBoost", "TapBoostTip",
        "PerfectTip", "CarsState", "UIGameTap", "PlayerCoin", "PlayerGem", "PlayerGem/PlayerGemText", "TopBG", "SetBtn",
        "Mission", "Mission/MissionTip", "BuyCarBtn", "BuyCarBtn/BuyCarByFreeTip", "BuyCarBtn/BuyCarClickTip",
        "DailyDealBtn", "LimitedOfferBtn", "CarOfferBtn", "SpecialEventContent", "RollBtn", "RollTip", "GemBonusBtn",
        "GemBonusTip", "NoadsBtn", "AddCarBtnContent", "AutoMergeBtn", "AutoMergeMask", "DeleteCar", "FuelUpgrade",
        "EventBtnsContent", "SceneUnlockView", "ExchangeScene", "OnGameStart/ChallengePlayBtn", "LevelsContent",
        "LevelsContent/LvScroll", "OnGamePlay/HomeBtn", "CoinAnimation", "MergeInfoTip", "PrivacyTip", "GameMode",
        "ChallengePlayOff", "AddPurchaseCarBtn", "AdArea"]]
    # The screen lies over the park board: only its own buttons take taps.
    write("UIPrefab", "UIPlay", panel("UIPlay", [root], names))


def main():
    ui_play()
    buy_auto_merge()
    car_collection()
    add_auto_merge_time()
    print("wrote the park panel templates")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the templates of the Monster event and the Monster run (assets/UIPrefab/MonsterPlayUI/ and
assets/Widgets/): the event's entry pop-up with its pages and the Monster chest row, the event
button of the normal main screen, the Monster home screen, its camera-view choice and the result
panel. Each panel is a full-screen root with the named children its class binds; run it again
after changing a layout here:  python3 scripts/gen_monster_play.py
"""
import json
import os

from gen_home_panels import ROOT, blocker, button, chest_row, image, label, marker, node, panel, text, tip_layer, write
from gen_road_panels import camera_choice, record_run_panel

FOLDER = "UIPrefab/MonsterPlayUI"
PAGES = 3


def paths(tree, base=""):
    here = base + tree["name"]
    yield here
    for child in tree.get("children", []):
        yield from paths(child, here + "/")


def mount(tree, prefix, with_root=True):
    """Rewrites the references inside tree, written from its parent (with_root, as chest_row writes
    them) or from tree itself, so they hold when tree sits at prefix inside a template."""
    inner = set(paths(tree)) if with_root else {p.split("/", 1)[1] for p in paths(tree) if "/" in p}
    def fix(v):
        if isinstance(v, str) and v in inner:
            return prefix + "/" + v
        if isinstance(v, list):
            return [fix(x) for x in v]
        return v
    def walk(n):
        for comp in n.get("components", []):
            if "fields" in comp:
                comp["fields"] = {k: fix(v) for k, v in comp["fields"].items()}
        for child in n.get("children", []):
            walk(child)
    walk(tree)
    return tree


def bar(name, size, pos, colour="#FFD54A"):
    # A horizontal fill bar over its dark track.
    return node(name + "Track", size, pos, [image("#00000080", ray=False)], [
        node(name, size, (0, 0), [image(colour, ray=False, type=1, fillMethod=0, fillAmount=0)])])


def page(n, title, body, colour):
    return node("Page_%d" % n, (860, 640), (860 * (n - 1), 0), [image(colour, ray=False)], [
        label("Title", title, (800, 100), (0, 260), 60),
        label("Body", body, (780, 300), (0, 0), 40)])


def special_event():
    pages = [page(1, "Monster Trucks!", "Merge monster trucks and drive them to the finish line.", "#7C2D12"),
             page(2, "Win chests", "Every won level leaves an energy chest full of gems.", "#1E3A8A"),
             page(3, "Hurry up", "The event lasts a few days, then rests before it comes back.", "#14532D")]
    content = {"name": "Content", "layer": 5,
               "transform": {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                             "sizeDelta": [860 * PAGES, 0], "anchoredPosition": [0, 0]},
               "children": [dict(p, transform=dict(p["transform"], anchorMin=[0, 0.5], anchorMax=[0, 0.5],
                                                    anchoredPosition=[430 + 860 * i, 0]))
                            for i, p in enumerate(pages)]}
    scroll = node("PageScroll", (860, 640), (0, 260), [
        image("#00000040"), {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": "Root/PageScroll/Content", "horizontal": True,
                                          "vertical": False}}], [content])
    dots = node("DotsTip", (60 * PAGES, 40), (0, -90), children=[
        node("Dot_%d" % (i + 1), (40, 40), (60 * (i - (PAGES - 1) / 2), 0), children=[
            marker("Release", (30, 30), color="#FFFFFF80", active=True),
            marker("Selected", (40, 40), color="#FFD54A")]) for i in range(PAGES)])
    time_tip = node("MonsterEventTimeTip", (760, 140), (0, -200), children=[
        label("Caption", "Ends in", (760, 50), (0, 40), 34),
        label("MonsterEventTimeTipText", "00d.  00h  00m  00s", (760, 60), (0, -10), 44),
        bar("MonsterEventTimeBarImg", (600, 24), (0, -55), "#F97316")], active=False)
    level_tip = node("MonsterEventLevelTip", (760, 140), (0, -200), children=[
        label("Caption", "Opens when your best car reaches", (760, 50), (0, 40), 34),
        label("MonsterEventLevelText", "Level  0 / 0", (760, 60), (0, -10), 44),
        bar("MonsterEventLevelBarImg", (600, 24), (0, -55), "#22C55E")], active=False)
    chests = mount(chest_row("MonsterChests", "MonsterChestItem", "MonsterChests", -20), "Root/MonsterChest")
    chest = node("MonsterChest", (760, 220), (0, -410), [image("#00000060", ray=False)], [
        label("Caption", "Monster chests", (760, 50), (0, 85), 34), chests])
    root_kids = [
        node("ComingSoonRoot", (760, 120), (-40, 700), children=[label("Text", "Monster Truck Event", (760, 120),
                                                                       font=60)]),
        node("MonsterEventRoot", (860, 80), (0, 620), children=[label("Text", "Limited time!", (860, 80), font=40)]),
        scroll, dots, time_tip, level_tip, chest,
        button("StartSoonBtn", "Coming soon", (460, 140), (0, -640), "#6B7280", active=False),
        button("MonsterPlayBtn", "PLAY", (460, 140), (0, -640), "#2FA84F", active=False),
        marker("TapToPlayTip", (90, 90), (200, -700)),
        button("Close", "X", (110, 110), (420, 700), "#DC2626"),
    ]
    root = node("Root", (980, 1640), (0, -80), [image("#2B3A55", ray=True, sprite="UISprites/Common/Panel_Dark")],
                root_kids)
    names = ["Root", "Root/Close", "Root/ComingSoonRoot", "Root/MonsterEventRoot", "Root/MonsterChest",
             "Root/StartSoonBtn", "Root/MonsterPlayBtn", "Root/TapToPlayTip", "Root/MonsterEventTimeTip",
             "Root/MonsterEventTimeTip/MonsterEventTimeTipText", "Root/PageScroll", "Root/DotsTip",
             "Root/MonsterEventTimeTip/MonsterEventTimeBarImgTrack/MonsterEventTimeBarImg",
             "Root/MonsterEventLevelTip", "Root/MonsterEventLevelTip/MonsterEventLevelText",
             "Root/MonsterEventLevelTip/MonsterEventLevelBarImgTrack/MonsterEventLevelBarImg"]
    write(FOLDER, "UISpecialEvent", panel("UISpecialEvent", [root], names, "#000000C0"))


def event_button():
    # The event's button for the normal main screen: a truck badge with the time left or the level
    # still to reach, and a red dot while a Monster chest waits. Paths are from the widget's root.
    btn = node("Root", (200, 200), (0, 0), [image("#B45309", sprite="UISprites/Common/Button_Yellow")], [
        label("Label", "Monster", (200, 60), (0, 30), 36),
        label("TimeTip", "0d. 0h", (200, 50), (0, -40), 32),
        label("LevelTip", "Level 0", (200, 50), (0, -40), 32),
        marker("DotTip", (40, 40), (80, 80), "#DC2626")])
    tree = node("SpecialEventBtn", (200, 200), (0, 0), [
        {"type": "SpecialEventBtn", "fields": {"Root": "Root", "DotTip": "Root/DotTip", "TimeTip": "Root/TimeTip",
                                               "LevelTip": "Root/LevelTip"}}], [btn])
    write("Widgets", "SpecialEventBtn", tree)


def anchored(tree, anchor, pivot=None):
    t = tree["transform"]
    t["anchorMin"] = list(anchor)
    t["anchorMax"] = list(anchor)
    t["pivot"] = list(pivot or anchor)
    return tree


def tab_bar():
    # Five tabs: an icon that rises when selected, a label shown only then, a marker under the
    # selected tab and separators between tabs.
    tabs = [("Collection", 0, "Car"), ("Merge", 1, "Merge"), ("Road", 2, "Flag"), ("Rank", 3, "Trophy"),
            ("Shop", 4, "Shop")]
    items = []
    for i, (name, kind, picture) in enumerate(tabs):
        x = -432 + 216 * i
        items.append(node("Tap_%s" % name, (216, 150), (x, 0), [
            image("#00000000"), {"type": "GameTapItem", "fields": {
                "TapIndex": i, "TapType": kind, "TapIconTrf": "UIGameTap/Root/Bar/Tap_%s/Icon" % name,
                "TapTextObj": "UIGameTap/Root/Bar/Tap_%s/Text" % name}}], [
            node("Icon", (90, 90), (0, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/" + picture,
                                                 preserveAspect=True)]),
            node("Text", (216, 40), (0, -52), [text(name, 30)], active=False)]))
    lines = [node("Line_%d" % i, (4, 110), (-540 + 216 * i, 0), [image("#FFFFFF40", ray=False)]) for i in range(6)]
    bar = node("Bar", (1080, 150), (0, 0), [image("#1F2937", ray=True)], [
        node("SelectedTip", (200, 12), (-216, -66), [image("#FFD54A", ray=False)]),
        node("TapLines", (1080, 150), (0, 0), children=lines)] + items)
    root = node("Root", (1080, 150), (0, 0), children=[bar])
    tree = node("UIGameTap", (1080, 150), (0, 75), [{"type": "UIGameTap", "fields": {
        "Root": "UIGameTap/Root", "TapItems": ["UIGameTap/Root/Bar/Tap_%s" % t[0] for t in tabs],
        "SelectedTipTrf": "UIGameTap/Root/Bar/SelectedTip", "TapLineContent": "UIGameTap/Root/Bar/TapLines"}}], [root])
    return anchored(tree, (0.5, 0), (0.5, 0.5))


def fuel_bar():
    # The shared fuel gauge: a bar that slides inside its masked frame, in its normal or boost look.
    fill = node("Fill", (600, 40), (0, 0), children=[
        node("BarNormal", (600, 40), (0, 0), [image("#22C55E", ray=False)]),
        node("BarBoost", (600, 40), (0, 0), [image("#F97316", ray=False)], active=False)])
    return node("BoosSlider", (600, 40), (0, 0), [image("#00000080", ray=False), {"type": "RectMask2D"},
                                                  {"type": "FillAmountBaseRect", "fields": {"Rect": "BoosSlider/Fill"}}],
                [fill])


def widget(path):
    with open(os.path.join(ROOT, path + ".json")) as f:
        return json.load(f)


def add_car_button(kind, pos=(-330, -520), name="AddCarUpgrade"):
    # The add-car button: the car and level it buys, its price and the progress to the next level.
    n = name
    return node(n, (300, 180), pos, [
        image("#2FA84F"), {"type": kind, "fields": {
            "EnableBG": n + "/EnableBG", "DisableBG": n + "/DisableBG",
            "UpgradeBar": n + "/Bar/UpgradeBar", "LvText": n + "/LvText",
            "CostText": n + "/CostText", "UpgradePText": n + "/UpgradePText",
            "CarIcon": n + "/CarIcon"}}], [
        marker("EnableBG", (300, 180), color="#2FA84F00", active=True),
        marker("DisableBG", (300, 180), color="#55555590"),
        node("CarIcon", (90, 70), (-90, 30), [image("#FFFFFF", ray=False)]),
        label("LvText", "Lv 1", (160, 50), (50, 45), 36),
        label("CostText", "0", (260, 50), (0, -20), 38),
        node("Bar", (240, 16), (0, -70), [image("#00000080", ray=False)], [
            node("UpgradeBar", (240, 16), (0, 0), [image("#FFD54A", ray=False, type=1, fillMethod=0, fillAmount=0)])]),
        label("UpgradePText", "0%", (120, 30), (90, -45), 24)])


def auto_merge_button(pos=(-400, -330)):
    return button("AutoMergeBtn", "Auto", (200, 140), pos, children=[
        marker("EnableBG", (200, 140), color="#00000000", active=True),
        marker("DisableBG", (200, 140), color="#55555590")],
        comps=[{"type": "AutoMergeStartBtn", "fields": {"EnableBG": "AutoMergeBtn/EnableBG",
                                                        "DisableBG": "AutoMergeBtn/DisableBG"}}])


def delete_bin(pos=(330, -330)):
    return node("DeleteCar", (240, 160), pos, [image("#00000000"), {"type": "UIDeleteCar", "fields": {
        "ReleasedBG": "DeleteCar/ReleasedBG", "SelectedBG": "DeleteCar/SelectedBG",
        "CoinTrf": "DeleteCar/CoinIcon", "DeleteTip": "DeleteCar/DeleteTip"}}], [
        node("ReleasedBG", (200, 140), (0, 0), [image("#6B7280", ray=False)], [label("Text", "Sell", (200, 60), font=36)]),
        marker("SelectedBG", (200, 140), color="#DC2626"),
        marker("CoinIcon", (80, 80), (0, 110), "#F5C542"),
        node("DeleteTip", (300, 70), (0, 130), [text("+100")], active=False)])


def unlock_widget(kind, name="UnlockWidget", pos=(0, -180)):
    # The slot-unlock widget; its class moves it over the slot in line.
    n = name
    return node(n, (360, 120), pos, [{"type": kind, "fields": {
        "Root": n + "/Root", "UnlockBtn": n + "/Root/UnlockBtn", "SkipBtn": n + "/Root/SkipBtn",
        "UnlockTimeText": n + "/Root/UnlockBtn/UnlockTimeText",
        "LeftTimeText": n + "/Root/SkipBtn/LeftTimeText",
        "UnlockParkHandTip": n + "/Root/HandTip"}}], [
        node("Root", (360, 120), (0, 0), children=[
            button("UnlockBtn", "", (200, 100), (-80, 0), "#3C8DDE", children=[
                label("UnlockTimeText", "05:00", (200, 60), (0, 0), 34)]),
            button("SkipBtn", "", (200, 100), (80, 0), "#7C3AED", active=False, children=[
                label("LeftTimeText", "", (200, 60), (0, 0), 34)]),
            marker("HandTip", (80, 80), (0, -70))], active=False)])


def currency_bar():
    # The coin and gem counters of the top bar.
    return [
        node("PlayerCoin", (300, 90), (-180, 860), [image("#00000080", ray=False), {"type": "PlayerCoin", "fields": {
            "CoinText": "PlayerCoin/CoinText", "CoinBG": "PlayerCoin/CoinBG"}}], [
            node("CoinBG", (70, 70), (-110, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Coin")]),
            label("CoinText", "0", (200, 80), (40, 0))]),
        node("PlayerGem", (240, 90), (120, 860), [image("#00000080")], [
            node("GemIcon", (60, 60), (-80, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Gem")]),
            label("PlayerGemText", "0", (160, 80), (30, 0))]),
    ]


def monster_play():
    add_car = add_car_button("MonsterAddCarBtn")
    auto_merge = auto_merge_button()
    delete_car = delete_bin()
    unlock = unlock_widget("MonsterParkUnlockListener")
    # The group is what moves with the banner (0, or 168.75 lower without one); the button rests in it.
    play_group = node("PlayBtnContent", stretch=True, children=[
        button("PlayBtn", "", (420, 170), (0, -420), "#E0552F", children=[
            label("PlayLevelText", "Level 1", (400, 80), (0, 30), 44),
            label("Go", "PLAY", (400, 70), (0, -35), 52),
            marker("TapToPlayHand", (100, 100), (170, -80))])])
    target = node("TargetLabel", (400, 70), (0, 560), [{"type": "MonsterLvDistanceTarget", "fields": {
        "Root": "TargetLabel/Root", "DistanceText": "TargetLabel/Root/DistanceText"}}], [
        node("Root", (400, 70), (0, 0), [image("#00000060", ray=False)], [label("DistanceText", "0M", (400, 70), font=44)])])
    start = node("OnGameStart", stretch=True, children=[
        node("LevelLabel", (500, 90), (0, 660), [text("Level 1", 60), {"type": "MonsterLvShow", "fields": {
            "LvText": "LevelLabel"}}]),
        target,
        node("DistanceInfo", (500, 60), (0, 490), children=[label("Caption", "Finish line", (260, 60), (-110, 0), 34),
                                                            label("DistanceRecord", "0 M", (240, 60), (130, 0), 40)]),
        play_group, add_car, auto_merge, delete_car, unlock,
        button("BuyCarBtn", "Market", (220, 160), (340, -560), "#D97706", children=[
            marker("BuyCarByFreeTip", (40, 40), (90, 60), "#DC2626"),
            marker("BuyCarClickTip", (80, 80), (60, -70))], active=False),
        node("FuelUpgrade", (200, 120), (400, -330), [image("#555555")], active=False),
        node("EventBtnsContent", (200, 400), (-440, 300)),
        node("DailyDealBtn", (160, 120), (-440, 520), [image("#F59E0B")], [label("Text", "Deal", (160, 60), font=32)],
             active=False),
        node("LimitedOfferBtn", (160, 120), (440, 520), [image("#EC4899")], [label("Text", "Offer", (160, 60), font=32)],
             active=False),
        button("GemBonusBtn", "Bonus", (160, 120), (440, 360), "#0EA5E9", active=False, children=[
            marker("GemBonusTip", (40, 40), (60, 45), "#DC2626")]),
        node("CrossAdContent", (240, 240), (-420, 100), active=False),
        node("LevelTarget", (300, 60), (0, 420), active=False),
        # The start hint of the pre-run, gone with the home content once the drive starts.
        node("QTETapTip", (700, 100), (0, -250), [text("Tap to start!", 60, "#FFD54A")], active=False),
    ])
    start["children"] = [mount(k, "Root/OnGameStart") for k in start["children"]]
    cars = widget("Widgets/CarsState")
    cars["transform"]["anchoredPosition"] = [-360, 440]
    mount(cars, "Root/OnGamePlay/CarsState", with_root=False)
    slider = mount(fuel_bar(), "Root/OnGamePlay/FuelBar")
    play = node("OnGamePlay", stretch=True, children=[
        node("FuelBar", (640, 80), (0, 650), [image("#00000040", ray=False)], [slider]),
        label("CurDisText", "0 M", (500, 100), (0, 760), 72),
        cars,
        button("HomeBtn", "Stop", (180, 110), (-420, 650), "#DC2626"),
        node("PerfectTip", (500, 100), (0, 200), [text("PERFECT!", 72, "#FFD54A")], active=False),
        node("TapBoostTip", (400, 100), (0, -500), [image("#FFFFFF40", ray=False), {"type": "TapBoostTip", "fields": {
            "HandTip": "Root/OnGamePlay/TapBoostTip/HandTip"}}], [
            label("Text", "Hold to boost!", (400, 100), font=44), marker("HandTip", (100, 100), (0, -100))],
            active=False),
    ], active=False)
    top = [
        anchored(node("TopBG", (0, 220), (0, 0), [image("#00000070", ray=False)]), (0.5, 1), (0.5, 1)),
        button("SetBtn", "Set", (120, 110), (-460, 860)),
        *currency_bar(),
        button("BackToMain", "Park", (170, 110), (420, 860), "#0F766E"),
        node("SceneUnlockView", (200, 70), (420, 760), [image("#30D050", ray=False)],
             [label("Text", "Farm", (200, 70), font=30)], active=False),
        node("ExchangeScene", (200, 70), (420, 760), [image("#3C8DDE")], [label("Text", "Theme", (200, 70), font=30)],
             active=False),
    ]
    kids = [node("MergeInfoTip", stretch=True, comps=[{"type": "UIMergeInfoTip"}])] + top + [
        start, play,
        tab_bar(),
        blocker("AutoMergeMask"),
        node("CoinAnimation", (10, 10), (-180, 860)),
    ]
    kids = [mount(k, "Root") for k in kids]
    root = node("Root", stretch=True, children=kids + [tip_layer()])
    names = ["Root", "Root/OnGameStart/PlayBtnContent/PlayBtn", "Root/OnGamePlay/CurDisText",
             "Root/OnGameStart/DistanceInfo/DistanceRecord", "Root/PlayerCoin", "Root/OnGamePlay/CarsState",
             "Root/OnGamePlay/FuelBar/BoosSlider", "Root/OnGameStart/QTETapTip", "Root/OnGameStart", "Root/OnGamePlay",
             "Root/OnGameStart/DeleteCar", "Root/OnGameStart/FuelUpgrade", "Root/OnGameStart/AddCarUpgrade",
             "Root/OnGameStart/AutoMergeBtn", "Root/AutoMergeMask", "Root/SceneUnlockView", "Root/ExchangeScene",
             "Root/OnGameStart/EventBtnsContent", "Root/CoinAnimation", "Root/OnGameStart/BuyCarBtn/BuyCarByFreeTip",
             "Root/OnGameStart/BuyCarBtn/BuyCarClickTip", "Root/UIGameTap", "Root/SetBtn",
             "Root/OnGamePlay/FuelBar/BoosSlider/Fill/BarNormal", "Root/OnGamePlay/FuelBar/BoosSlider/Fill/BarBoost",
             "Root/OnGamePlay/TapBoostTip", "Root/OnGameStart/LevelTarget",
             "Root/OnGameStart/GemBonusBtn/GemBonusTip", "Root/TopBG", "Root/OnGameStart/DailyDealBtn",
             "Root/OnGameStart/LimitedOfferBtn", "Root/OnGamePlay/PerfectTip", "Root/MergeInfoTip",
             "Root/OnGameStart/BuyCarBtn", "Root/OnGamePlay/HomeBtn", "Root/OnGameStart/GemBonusBtn",
             "Root/BackToMain", "Root/PlayerGem", "Root/PlayerGem/PlayerGemText", "Root/OnGameStart/CrossAdContent",
             "Root/OnGameStart/PlayBtnContent/PlayBtn/PlayLevelText",
             "Root/OnGameStart/PlayBtnContent/PlayBtn/TapToPlayHand"]
    # The screen lies over the Monster park: only its own buttons take taps.
    write(FOLDER, "UIMonsterPlay", panel("UIMonsterPlay", [root], names))


def select_view():
    root = camera_choice(["HandTip"])
    write(FOLDER, "UIMonsterSelectView", panel("UIMonsterSelectView", [root], [
        "Root", "Root/PlanBBtn", "Root/PlanABtn", "Root/PlanAOff", "Root/HandTip", "Root/PlanCBtn",
        "Root/PlanCOff", "Root/HomeBtn"], "#000000A0"))


def monster_finished():
    # The result carries the Monster chest row under its chest arrows, so a chest just won can be
    # opened at once; opening one hides the arrows.
    row = mount(chest_row("MonsterChests", "MonsterChestItem", "MonsterChests", -490), "Root")
    record_run_panel("UIMonsterFinished", "MonsterStarsRate", older=False, folder=FOLDER, extra=[row],
                     texts=("Level complete!", "Out of fuel"))
    # The arrows stand just over the row, between it and the reward block.
    path = os.path.join(ROOT, FOLDER, "UIMonsterFinished.json")
    with open(path) as f:
        tree = json.load(f)
    guides = find(tree, "ChestGuideContent")
    guides["transform"]["anchoredPosition"] = [0, -385]
    for arrow in guides["children"]:
        arrow["transform"]["sizeDelta"] = [50, 40]
    find(tree, "TapToContinue")["transform"]["anchoredPosition"] = [0, -710]
    write(FOLDER, "UIMonsterFinished", tree)


def find(tree, name):
    if tree.get("name") == name:
        return tree
    for child in tree.get("children", []):
        hit = find(child, name)
        if hit:
            return hit
    return None


def main():
    special_event()
    event_button()
    monster_play()
    select_view()
    monster_finished()
    print("wrote the Monster event and run templates")


if __name__ == "__main__":
    main()

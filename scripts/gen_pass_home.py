#!/usr/bin/env python3
"""Writes the Pass scene's home screen (assets/UIPrefab/PassModeUI/UIPassModeStart.json): the top bar
with the coins, gems, settings and missions, the market, slot machine and offer buttons on the
sides, the merge tab's add-car button, delete bin, automatic merge and slot-unlock widget, the
road tab's Play button and mode switch, the challenge list (the widget Widgets/PMChallengeLvList, so
run scripts/gen_pass_panels.py first) and the tab bar. The screen lies over
the Pass board: only its own buttons take taps. Run it again after changing the layout here:
python3 scripts/gen_pass_home.py
"""
from gen_home_panels import blocker, button, image, label, marker, node, panel, tip_layer, write
from gen_monster_play import (add_car_button, auto_merge_button, currency_bar, delete_bin, mount, paths,
                              tab_bar, unlock_widget, widget)

FOLDER = "UIPrefab/PassModeUI"

# The children the screen switches, looked up by name.
NAMED = ["Root", "PlayBtn", "PlayerCoin", "DeleteCar", "AutoMergeBtn", "AutoMergeMask", "SceneUnlockView",
         "ExchangeScene", "EventBtnsContent", "CoinAnimation", "RollBtn", "RollTip", "BuyCarByFreeTip",
         "BuyCarClickTip", "UIGameTap", "MissionTip", "Mission", "SetBtn", "LevelTarget", "GemBonusTip",
         "GemBonusBtn", "MergeInfoTip", "BuyCarBtn", "CarOfferBtn", "AddCarBtnContent", "ChallengePlayBtn",
         "ChallengePlayOff", "TapToPlayHand", "LevelsContent", "LvScroll", "PlayerGem", "PlayerGemText", "GameMode",
         "ParkUnlockListener", "CrossAdContent", "DailyDealBtn", "LimitedOfferBtn", "TopBG"]


def mode_switch():
    # The two modes side by side; the Pass one is lit here and the park one leads back.
    def mode(kind, name, title, x, colour):
        return node(name, (260, 110), (x, 0), [image(colour), {"type": kind, "fields": {
            "OnObj": "GameMode/%s/On" % name, "OffObj": "GameMode/%s/Off" % name}}], [
            marker("On", (200, 10), (0, -42), "#FFD54A", active=True),
            marker("Off", (200, 10), (0, -42), "#00000080"),
            label("Label", title, (260, 110), font=40)])
    return node("GameMode", (560, 110), (0, -350), children=[
        mode("TrelmModeBtn", "TrelmMode", "Park", -140, "#0F766E"),
        mode("PassModeBtn", "PassMode", "Pass", 140, "#7C3AED")])


def add_car_group():
    # The add-car swap: the Pass add-car button, or the offer car's button while offer cars wait.
    offer = node("AddOfferCarBtn", (300, 180), (0, 0), [image("#E0552F"), {"type": "AddOfferCarBtn", "fields": {
        "EnableBG": "AddOfferCarBtn/EnableBG", "DisableBG": "AddOfferCarBtn/DisableBG",
        "CountTip": "AddOfferCarBtn/CountTip", "CarCountText": "AddOfferCarBtn/CountTip/CarCountText"}}], [
        marker("EnableBG", (300, 180), color="#E0552F00", active=True),
        marker("DisableBG", (300, 180), color="#55555590"),
        label("Label", "Offer car", (280, 60), (0, 10), 38),
        node("CountTip", (80, 80), (130, 70), [image("#D03030", ray=False)], [label("CarCountText", "0", (80, 70))]),
        marker("AddCarHandTip", (90, 90), (110, -90))], active=False)
    kids = [mount(add_car_button("PMAddCarBtn", (0, 0), "AddCarBtn"), "AddCarBtnContent"),
            mount(offer, "AddCarBtnContent")]
    return node("AddCarBtnContent", (300, 180), (0, -530), [{"type": "AddCarBtnContent", "fields": {
        "AddNormalCarBtn": "AddCarBtnContent/AddCarBtn", "AddOfferCarBtn": "AddCarBtnContent/AddOfferCarBtn",
        "AddCarHandTip": "AddCarBtnContent/AddOfferCarBtn/AddCarHandTip"}}], kids)


def challenge_list():
    # The challenge levels' list widget (Widgets/PMChallengeLvList, written by gen_pass_panels.py) as
    # the slot's scroll view "LvScroll", stretched over the slot; its rows come with its content.
    scroll = widget("Widgets/PMChallengeLvList")
    scroll["name"] = "LvScroll"
    scroll["transform"] = {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    scroll = mount(scroll, "LevelsContent/LvScroll", with_root=False)
    # The slot starts under the side buttons of the top row (its bottom follows the banner).
    return {"name": "LevelsContent", "layer": 5, "active": False,
            "transform": {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                          "sizeDelta": [0, -600], "anchoredPosition": [0, -40]},
            "components": [image("#000000C0")],
            "children": [scroll]}


def car_offer_button(pos):
    return node("CarOfferBtn", (180, 120), pos, [{"type": "CarOfferBtn", "fields": {
        "Root": "CarOfferBtn/Root", "TimeTipText": "CarOfferBtn/Root/TimeTipText"}}], [
        node("Root", (180, 120), (0, 0), [image("#B08040")], [
            label("Label", "Offer", (180, 50), (0, 22), 34), label("TimeTipText", "", (180, 40), (0, -28), 22)],
            active=False)])


def top_band():
    # The dark band behind the top bar, across the whole width.
    band = node("TopBG", (0, 220), (0, 0), [image("#000000A0", ray=False)])
    band["transform"].update({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]})
    return band


def pass_home():
    top = [
        top_band(),
        button("SetBtn", "Set", (120, 110), (-460, 860)),
        *currency_bar(),
        button("Mission", "Tasks", (170, 110), (420, 860), "#7C3AED", children=[
            marker("MissionTip", (40, 40), (70, 45), "#DC2626")]),
        node("SceneUnlockView", (200, 70), (420, 740), [image("#30D050", ray=False)],
             [label("Text", "Farm", (200, 70), font=30)], active=False),
        node("ExchangeScene", (200, 70), (420, 740), [image("#3C8DDE")], [label("Text", "Theme", (200, 70), font=30)],
             active=False),
    ]
    left = [
        button("BuyCarBtn", "Market", (200, 120), (-430, 700), "#D97706", children=[
            marker("BuyCarByFreeTip", (40, 40), (85, 45), "#DC2626"),
            marker("BuyCarClickTip", (70, 70), (70, -60))]),
        button("RollBtn", "Roll", (200, 120), (-430, 560), "#3C8DDE", active=False, children=[
            marker("RollTip", (40, 40), (85, 45), "#DC2626")]),
        button("DailyDealBtn", "Deal", (200, 120), (-430, 420), "#F59E0B", active=False),
        button("LimitedOfferBtn", "Sale", (200, 120), (-430, 280), "#EC4899", active=False),
        node("CrossAdContent", (240, 240), (-420, 60), active=False),
    ]
    right = [
        car_offer_button((430, 600)),
        button("GemBonusBtn", "Bonus", (180, 120), (430, 460), "#0EA5E9", active=False, children=[
            marker("GemBonusTip", (40, 40), (75, 45), "#DC2626")]),
        node("EventBtnsContent", (200, 300), (430, 250), active=False),
    ]
    merge = [
        add_car_group(),
        auto_merge_button((-380, -530)),
        delete_bin((380, -530)),
        unlock_widget("ParkUnlockListener", "ParkUnlockListener", (0, -180)),
    ]
    road = [
        button("PlayBtn", "PLAY", (420, 170), (0, -530), "#E0552F", children=[
            marker("TapToPlayHand", (100, 100), (260, -30))], active=False),
        mode_switch(),
        button("ChallengePlayBtn", "Levels", (200, 120), (420, -350), "#3C8DDE", active=False),
        marker("ChallengePlayOff", (200, 120), (420, -350), "#55555590"),
        node("LevelTarget", (300, 60), (0, 420), active=False),
    ]
    kids = [node("MergeInfoTip", stretch=True, comps=[{"type": "UIMergeInfoTip"}])] + top + left + right + merge + road
    kids += [challenge_list(), tab_bar(), blocker("AutoMergeMask"), node("CoinAnimation", (10, 10), (-180, 860))]
    kids = [mount(k, "Root") for k in kids]
    root = node("Root", stretch=True, children=kids + [tip_layer()])
    tree = panel("UIPassModeStart", [root], [])
    found = {}
    for p in paths(root):
        found.setdefault(p.split("/")[-1], p)
    missing = [n for n in NAMED if n not in found]
    assert not missing, missing
    tree["components"][-1]["fields"]["Component"] = [found[n] for n in NAMED]
    write(FOLDER, "UIPassModeStart", tree)


def main():
    pass_home()
    print("wrote the Pass home screen")


if __name__ == "__main__":
    main()

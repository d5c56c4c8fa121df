#!/usr/bin/env python3
"""Writes the weekly ranking panel and its list row (assets/UIPrefab/UIRank.json and
RankItem.json): three medals for the first three ranks, four avatars, the Level/Score tab switch,
the nickname field, the loading view and the player's own row. Run it again after changing a
layout here."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_home_panels import image, label, node, panel, text, write  # noqa: E402

RANK = "UISprites/Rank/"
MEDALS = 3
AVATARS = 4


def left_label(name, value, size, pos, font=40, color="#FFFFFF"):
    t = text(value, font, color)
    t["fields"]["alignment"] = 3
    return node(name, size, pos, [t])


def medals(pos, size=96):
    kids = [node("Medal_%d" % k, (size, size), (0, 0), [image("#FFFFFF", ray=False, sprite=RANK + "Medal_%d" % k)],
                 [label("Number", str(k), (size, size), (0, -12), 36)]) for k in range(1, MEDALS + 1)]
    return node("MedalContent", (size, size), pos, children=kids)


def avatars(pos, size=96):
    kids = [node("Avatar_%d" % k, (size, size), (0, 0), [image("#FFFFFF", ray=False, sprite=RANK + "Avatar_%d" % k)],
                 active=(k == 1)) for k in range(1, AVATARS + 1)]
    return node("PlayerPhotos", (size, size), pos, children=kids)


def row_children(height):
    return [
        medals((-370, 0)),
        label("RankText", "#4", (150, height), (-370, 0), 44),
        avatars((-250, 0)),
        left_label("Nickname", "Player", (420, 60), (10, 20), 40),
        left_label("CountryText", "", (420, 44), (10, -30), 30, "#C9D6EA"),
        label("RankDataText", "Lv 1", (220, height), (320, 0), 44),
    ]


def rank_item():
    item = node("RankItem", (880, 130), (0, 0), [image("#34497A", ray=False), {
        "type": "UIAnalysis", "fields": {"Component": [
            "MedalContent", "PlayerPhotos", "Nickname", "RankText", "CountryText", "RankDataText"]}}],
        row_children(130))
    item["transform"].update({"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1]})
    write("UIPrefab", "RankItem", item)


def tab_look(name, selected_left, active):
    on, off = "#F2B705", "#4A5A78"
    return node(name, (720, 110), (0, 0), [image("#00000000", ray=False)], [
        node("Level", (356, 104), (-181, 0), [image(on if selected_left else off, ray=False)],
             [label("Label", "Level", (356, 104), (0, 0), 46)]),
        node("Score", (356, 104), (181, 0), [image(off if selected_left else on, ray=False)],
             [label("Label", "Score", (356, 104), (0, 0), 46)]),
    ], active=active)


def ui_rank():
    list_size, list_pos = (900, 1000), (0, -30)
    scroll = node("RankScroll", list_size, (0, 0), [
        image("#00000001"), {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": "Root/ScrollContent/RankScroll/Content", "horizontal": False,
                                          "movementType": 1}},
        {"type": "UIScrollViewY", "fields": {"ItemSpace": 10, "ItemHegiht": 130, "LoadCount": 1,
                                             "ClassName": "RankItem"}}],
        [node("Content", (0, 0), (0, 0))])
    scroll["children"][0]["transform"].update({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]})
    loading = node("Loading", list_size, list_pos, [
        {"type": "RankLoading", "fields": {"LoadingText": "Root/Loading/LoadingText",
                                           "LoadFailedTip": "Root/Loading/LoadFailedTip"}}], [
        label("LoadingText", "Loading(10s)...", (800, 100), (0, 60), 54),
        label("LoadFailedTip", "Could not load the ranking", (800, 80), (0, -60), 40),
    ])
    loading["children"][1]["active"] = False
    # While the ranking loads, its tip stands where the rank and medal will be (both hidden then),
    # not over the row's level or distance, which says "Loading" itself.
    own_kids = row_children(150) + [label("LoadingTip", "Loading...", (150, 60), (-370, 0), 36)]
    own = node("PlayerSelfInfo", (900, 150), (0, -650), [image("#2E6B4F", ray=False), {
        "type": "PlayerRankInfo", "fields": {
            "MedalContent": "Root/PlayerSelfInfo/MedalContent", "PlayerPhotos": "Root/PlayerSelfInfo/PlayerPhotos",
            "Nickname": "Root/PlayerSelfInfo/Nickname", "RankText": "Root/PlayerSelfInfo/RankText",
            "CountryText": "Root/PlayerSelfInfo/CountryText", "RankDataText": "Root/PlayerSelfInfo/RankDataText",
            "LoadingTip": "Root/PlayerSelfInfo/LoadingTip"}}], own_kids)
    nick_text = left_label("Text", "", (620, 90), (0, 0), 40)
    nick_hint = left_label("Placeholder", "Tap to enter your nickname", (620, 90), (0, 0), 36, "#9AA8BF")
    nickname = node("NickNameInput", (700, 100), (0, 530), [
        image("#1B2636"),
        {"type": "InputField", "fields": {"characterLimit": 16, "textComponent": "Root/NickNameInput/Text",
                                          "placeholder": "Root/NickNameInput/Placeholder"}}],
        [nick_text, nick_hint])
    root = node("Root", stretch=True, children=[
        node("Board", (980, 1640), (0, 20), [image("#FFFFFF", sprite="UISprites/Common/Panel_Dark")]),
        label("Title", "Weekly Ranking", (700, 100), (0, 770), 64),
        node("Close", (110, 110), (420, 770), [image("#D9463B")], [label("Label", "X", (110, 110), (0, 0), 56)]),
        node("RankTapBtn", (720, 110), (0, 650), [image("#1B2636")],
             [tab_look("LevelTap", True, True), tab_look("ScoreTap", False, False)]),
        nickname,
        node("ScrollContent", list_size, list_pos, children=[scroll], active=False),
        loading,
        label("NoNetwork", "No network", (800, 100), list_pos, 48),
        node("RankMask", list_size, list_pos, [image("#00000040")], active=False),
        own,
    ])
    root["children"][7]["active"] = False
    analysis = ["Root", "Root/Loading", "Root/NoNetwork", "Root/ScrollContent", "Root/ScrollContent/RankScroll",
                "Root/RankMask", "Root/Close", "Root/RankTapBtn", "Root/RankTapBtn/LevelTap",
                "Root/RankTapBtn/ScoreTap", "Root/NickNameInput", "Root/PlayerSelfInfo"]
    write("UIPrefab", "UIRank", panel("UIRank", [root], analysis, "#000000C0"))


if __name__ == "__main__":
    rank_item()
    ui_rank()

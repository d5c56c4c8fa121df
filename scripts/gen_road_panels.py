#!/usr/bin/env python3
"""Writes the templates of the road's older screens (assets/UIPrefab/ and assets/Widgets/): the
level list and its row, the record-run and claim result panels, the finish top bar, the no-star
tip and the camera-view choice. Each panel is a full-screen root with the named children its class
binds; run it again after changing a layout here."""
from gen_home_panels import BUTTON, blocker, button, image, label, marker, node, panel, text, write


def star_group(name, sprite, pos=(0, 0), size=70, gap=90, active=True):
    stars = [node("Star_%d" % (i + 1), (size, size), (gap * (i - 1), 0),
                  [image("#FFFFFF", ray=False, sprite=sprite)]) for i in range(3)]
    return node(name, (gap * 3, size), pos, children=stars, active=active)


def level_row(row="ChallengeLvItem", folder="UIPrefab"):
    # One level of the list; the row takes its own taps.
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
                           {"type": row, "fields": fields}],
            "children": kids}
    write(folder, row, tree)


def level_list(content_kind="ChallengeLvContent", row_path="UIPrefab/ChallengeLvItem", name="ChallengeLvList"):
    # The scrolling list the old main screen carries: a masked view over a content that hangs from
    # its top and grows with its rows.
    content = {"name": "Content", "layer": 5,
               "transform": {"kind": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                             "sizeDelta": [0, 0]},
               "components": [{"type": content_kind, "fields": {"LvItemPrefab": row_path}}]}
    tree = node(name, (960, 1100), (0, 0), [
        image("#00000040"), {"type": "RectMask2D"},
        {"type": "ScrollRect", "fields": {"content": "Content", "horizontal": False, "vertical": True}}],
        [content])
    write("Widgets", name, tree)


def bar_image(name, size, pos=(0, 0)):
    # A horizontal fill bar over its dark track.
    return node(name + "Track", size, pos, [image("#00000080", ray=False)], [
        node(name, size, (0, 0), [image("#FFD54A", ray=False, type=1, fillMethod=0, fillAmount=0)])])


def star_bar(kind, path, y):
    # The three-star bar: fill, grey and lit stars at the marks (0 %, 50 %, 100 %), mark labels.
    xs = [-300, 0, 300]
    grey = node("StarsGrayContent", (700, 100), (0, 50), children=[
        node("Gray_%d" % (i + 1), (90, 90), (x, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Star_Empty")])
        for i, x in enumerate(xs)])
    lit = node("StarsLightContent", (700, 100), (0, 50), children=[
        node("Light_%d" % (i + 1), (90, 90), (x, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Star")],
             active=False) for i, x in enumerate(xs)])
    marks = [label("Mark_%d" % (i + 1), "0M", (200, 60), (x, -70), 36) for i, x in enumerate(xs)]
    fields = {"StarsRateImg": path + "/FillTrack/Fill", "StarsGrayContent": path + "/StarsGrayContent",
              "StarsLightContent": path + "/StarsLightContent",
              "StarsTargetText": [path + "/Mark_%d" % (i + 1) for i in range(3)]}
    return node("StarsRate", (700, 260), (0, y), [{"type": kind, "fields": fields}],
                [bar_image("Fill", (600, 30), (0, -10)), grey, lit] + marks)


def record_run_panel(tag, bar_kind, older, folder="UIPrefab", extra=None, texts=("New record!", "Short of the record")):
    root = "Root/"
    reward_kids = [
        label("NormalReward", "+0", (400, 90), (0, 90), 60),
        button("ClaimByVideo", "", (440, 140), (0, -60), "#2FA84F", comps=[{"type": "RewardAdBtnMgr"}],
               children=[label("VideoReward", "+0", (300, 80), (40, 0), 48),
                         marker("VideoIcon", (70, 50), (-150, 0), "#FFFFFF", active=True)]),
    ]
    kids = [
        label("LevelText", "Level 1", (700, 110), (0, 620), 72),
        node("SuccessContent", (800, 140), (0, 480), children=[label("Text", texts[0], (800, 140), font=80)],
             active=False),
        node("FailContent", (800, 140), (0, 480), children=[label("Text", texts[1], (800, 140), font=64)],
             active=False),
        star_bar(bar_kind, root + "StarsRate", 230),
        node("GameRewardInfo", (700, 360), (0, -180), [image("#00000060", ray=False)], reward_kids, active=False),
        marker("HandTip", (100, 100), (200, -300)),
    ]
    analysis = ["Root", "Root/TapToContinue", "Root/LevelText", "Root/GameRewardInfo",
                "Root/GameRewardInfo/ClaimByVideo", "Root/GameRewardInfo/NormalReward",
                "Root/GameRewardInfo/ClaimByVideo/VideoReward", "Root/SuccessContent", "Root/FailContent",
                "Root/StarsRate", "Root/HandTip"]
    if older:
        kids += [
            label("CurDistanceText", "0", (400, 90), (0, 370), 60),
            node("CompletedReward", (700, 70), (0, 20), children=[
                label("Label", "Finish", (300, 70), (-180, 0), 40),
                label("CompletedRewardText", "0", (300, 70), (180, 0), 40)]),
            node("StarAward", (700, 70), (0, -40), children=[
                label("Label", "Stars", (300, 70), (-180, 0), 40),
                label("StarAwardText", "0", (300, 70), (180, 0), 40)]),
            node("TotalReward", (700, 70), (0, -100), children=[
                label("Label", "Total", (300, 70), (-180, 0), 40),
                label("TotalRewardText", "0", (300, 70), (180, 0), 40)]),
            node("CoinAnimation", (10, 10), (0, 880)),
            node("LoadingImg", (120, 120), (0, -760), [image("#FFFFFF80", ray=False, sprite="UISprites/Common/Circle")]),
            node("PlayerCoin", (320, 90), (-300, 880), [image("#00000080", ray=False), {"type": "PlayerCoin", "fields": {
                "CoinText": root + "PlayerCoin/CoinText", "CoinBG": root + "PlayerCoin/CoinBG", "UpdateSelf": False}}], [
                node("CoinBG", (80, 80), (-120, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Coin")]),
                label("CoinText", "0", (220, 80), (40, 0))]),
        ]
        analysis += ["Root/CurDistanceText", "Root/CompletedReward", "Root/CompletedReward/CompletedRewardText",
                     "Root/StarAward", "Root/StarAward/StarAwardText", "Root/TotalReward",
                     "Root/TotalReward/TotalRewardText", "Root/CoinAnimation", "Root/LoadingImg"]
    else:
        # One arrow over each chest slot of the home screen's chest row, in slot order.
        arrows = [marker("Guide_%d" % (i + 1), (80, 80), (-170 + 170 * i, 0), "#FFD54A") for i in range(3)]
        kids.append(node("ChestGuideContent", (520, 100), (0, 520), children=arrows))
        analysis.append("Root/ChestGuideContent")
    kids += extra or []
    kids.append(node("TapToContinue", (700, 110), (0, -560), [image("#00000000")],
                     [label("Label", "Tap to continue", (700, 110), font=48)]))
    write(folder, tag, panel(tag, [node("Root", stretch=True, children=kids)], analysis, "#000000C0"))


def claim_rewards():
    # The coins a claim panel pays and its three ways to take them, with their places for binding.
    kids = [
        node("RewardInfo", (500, 120), (0, 20), [image("#00000060", ray=False)], [
            node("CoinIcon", (80, 80), (-150, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Coin")]),
            label("CoinRewardText", "0", (300, 100), (40, 0), 60)]),
        button("ClaimByAd", "", (440, 130), (0, -170), "#2FA84F", comps=[{"type": "RewardAdsBtnBaseAlphaAni"}],
               children=[label("VideoRewardText", "+0", (300, 80), (40, 0), 46),
                         marker("VideoIcon", (70, 50), (-150, 0), "#FFFFFF", active=True)]),
        button("ClaimByGem", "", (440, 130), (0, -330), "#7C3AED", children=[
            label("GemRewardText", "+0", (300, 80), (40, 0), 46),
            node("GemIcon", (60, 60), (-150, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Gem")]),
            label("GemCost", "15", (80, 50), (-150, -45), 28)]),
        button("Claim", "Claim", (320, 110), (0, -490), "#3C8DDE", active=False),
        node("CoinAnimation", (10, 10), (0, 880)),
    ]
    analysis = ["Root/RewardInfo", "Root/RewardInfo/CoinRewardText", "Root/ClaimByAd", "Root/ClaimByGem",
                "Root/Claim", "UIMask", "Root/CoinAnimation", "Root/ClaimByAd/VideoRewardText",
                "Root/ClaimByGem/GemRewardText"]
    return kids, analysis


def claim_panel(tag, bar, mark_prefix, level, folder="UIPrefab", title="Level Completed!", heading="Distance",
                root=((900, 1500), (0, 0))):
    mark = "%s%d"
    xs = [-300, 0, 300]
    star_info = node("StarInfo", (800, 300), (0, 250), children=[
        bar_image(bar, (600, 30), (0, -20)),
        node("StarsBG", (700, 100), (0, 60), children=[
            node("Gray_%d" % (i + 1), (90, 90), (x, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Star_Empty")])
            for i, x in enumerate(xs)]),
        node("Stars", (700, 100), (0, 60), children=[
            node("Star_%d" % (i + 1), (90, 90), (x, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Star")],
                 active=False) for i, x in enumerate(xs)]),
    ] + [label(mark % (mark_prefix, i + 1), "", (220, 60), (x, -80), 36) for i, x in enumerate(xs)])
    rewards, reward_paths = claim_rewards()
    kids = [star_info] + rewards
    analysis = ["Root", "Root/StarInfo", "Root/StarInfo/" + bar + "Track/" + bar, "Root/StarInfo/StarsBG",
                "Root/StarInfo/Stars"] + reward_paths + \
               ["Root/StarInfo/" + mark % (mark_prefix, i + 1) for i in range(3)]
    if level:
        kids += [label("Title", title, (800, 120), (0, 620), 72),
                 label("LvText", "Level 1", (500, 80), (0, 500), 48)]
        analysis += ["Root/Title", "Root/LvText"]
    else:
        kids.append(label("Title", heading, (800, 120), (0, 620), 72))
    root = node("Root", root[0], root[1], [image("#2B3A55", ray=True, sprite="UISprites/Common/Panel_Dark")], kids)
    write(folder, tag, panel(tag, [root, blocker("UIMask")], analysis, "#000000C0"))


def finish_top():
    # A bar at the top and a strip at the bottom; the middle lets taps through to the result below.
    top = {"name": "Root", "layer": 5,
           "transform": {"kind": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                         "sizeDelta": [0, 200], "anchoredPosition": [0, 0]},
           "components": [image("#00000060", ray=False)],
           "children": [
               button("SetBtn", "Set", (120, 120), (-440, -100)),
               node("PlayerCoin", (320, 90), (-160, -100), [image("#00000080", ray=False), {"type": "PlayerCoin", "fields": {
                   "CoinText": "Root/PlayerCoin/CoinText", "CoinBG": "Root/PlayerCoin/CoinBG", "UpdateSelf": False}}], [
                   node("CoinBG", (80, 80), (-120, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Coin")]),
                   label("CoinText", "0", (220, 80), (40, 0))]),
               node("PlayerDiamond", (280, 90), (180, -100), [image("#00000080")], [
                   node("GemIcon", (70, 70), (-100, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Gem")]),
                   label("DiamondText", "0", (180, 80), (40, 0))]),
               node("SceneUnlockView", (200, 90), (420, -100), [image("#30D050", ray=False)],
                    [label("Text", "Farm", (200, 90), font=36)], active=False),
               node("FinishEffect", (10, 10), (0, -300), [{"type": "ParticleSystem", "fields": {"playOnAwake": False}}]),
           ]}
    strip = {"name": "BottomBG", "layer": 5,
             "transform": {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0.5],
                           "sizeDelta": [0, 20], "anchoredPosition": [0, 60]},
             "components": [image("#FFFFFF30", ray=False)]}
    analysis = ["Root", "Root/SetBtn", "Root/PlayerCoin", "Root/PlayerDiamond", "Root/SceneUnlockView",
                "Root/PlayerCoin/CoinText", "Root/PlayerDiamond/DiamondText", "BottomBG", "Root/FinishEffect"]
    write("UIPrefab", "UIFinishTop", panel("UIFinishTop", [top, strip], analysis))


def fail_tip():
    root = node("Root", (800, 600), (0, 100), [image("#2B3A55", sprite="UISprites/Common/Panel_Dark")], [
        label("Title", "No star this time", (700, 110), (0, 200), 60),
        node("TrelmFailContent", (700, 200), (0, 0), children=[
            label("Text", "Beat the record to win stars", (700, 200), font=44)], active=False),
        node("PMFailContent", (700, 200), (0, 0), children=[
            label("Text", "Reach the line to win stars", (700, 200), font=44)], active=False),
    ])
    close_bg = node("CloseBG", (500, 160), (0, -400), [image("#00000060", ray=False)])
    close = button("CloseBtn", "OK", (300, 120), (0, -400), "#3C8DDE", active=False)
    write("UIPrefab", "UIFailTip", panel("UIFailTip", [root, close_bg, close], [
        "CloseBtn", "Root", "CloseBG", "Root/PMFailContent", "Root/TrelmFailContent"], "#000000C0"))


def camera_choice(hand_tips, locked_view_label=False, all_shown=True):
    """The camera-choice panel's root, one layout for every mode: the three views, the locked
    look of the back and ahead views, the hand tips the mode points with and the way home."""
    locked_a = [label("Text", "Level 10", (400, 100), (0, 0), 44),
                node("Lock", (90, 90), (0, 110), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Lock")])]
    tips = {"HandTip": (-240, -260), "PlanBHandTip": (-240, -260), "PlanCHandTip": (0, -700)}
    ahead = {} if all_shown else {"active": False}
    return node("Root", stretch=True, children=[
        label("Title", "Choose your view", (800, 120), (0, 600), 64),
        button("PlanBBtn", "Forward", (400, 400), (-240, 0)),
        button("PlanABtn", "Back", (400, 400), (240, 0)),
        marker("PlanAOff", (400, 400), (240, 0), "#555555", sprite=BUTTON,
               **({"children": locked_a} if locked_view_label else {})),
        button("PlanCBtn", "Ahead", (400, 400), (0, -460), **ahead),
        marker("PlanCOff", (400, 400), (0, -460), "#555555", sprite=BUTTON),
    ] + [marker(name, (120, 120), tips[name]) for name in hand_tips] + [
        button("HomeBtn", "Home", (200, 120), (-400, 780), **ahead),
    ])


def select_view():
    root = camera_choice(["PlanBHandTip", "PlanCHandTip"], locked_view_label=True, all_shown=False)
    write("UIPrefab", "UISelectView", panel("UISelectView", [root], [
        "Root", "Root/PlanBBtn", "Root/PlanABtn", "Root/PlanCBtn", "Root/HomeBtn", "Root/PlanAOff", "Root/PlanCOff",
        "Root/PlanBHandTip", "Root/PlanCHandTip"], "#000000A0"))


def coin_label():
    # A parked car's "+coins" label: its content rises into place inside the label. The picture and
    # text sit a little below the label's point, on the car's body, clear of the car's level badge.
    tree = {"name": "PCarCoinTip", "layer": 5, "transform": {"kind": "RectTransform", "sizeDelta": [200, 70]},
            "components": [{"type": "PCarCoinTip", "fields": {"RootTrf": "Root", "CoinText": "Root/CoinText"}}],
            "children": [node("Root", (200, 70), (0, 0), children=[
                node("CoinIcon", (56, 56), (-60, -70), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Coin")]),
                node("CoinText", (140, 70), (30, -70), [text("+0", 40, "#FFE066")])])]}
    write("Tips", "PCarCoinTip", tree)


def cars_state():
    # Three status rows (icon, fuel bar sliding in its frame, four durability segments), as the
    # old main screen and the Monster play screen carry them.
    rows = []
    for i in range(3):
        r = "Row_%d" % (i + 1)
        segs = [node("Blood_%d" % (n + 1), (50, 24), (-75 + 50 * n, -30),
                     [image("#E04040", ray=False, type=1, fillMethod=0)]) for n in range(4)]
        rows.append(node(r, (320, 110), (0, -120 * i), [image("#00000060", ray=False), {"type": "CarStateInfo", "fields": {
            "BloodImgs": ["%s/Blood_%d" % (r, n + 1) for n in range(4)], "OilProgress": r + "/OilFrame/Oil",
            "CarIcon": r + "/CarIcon"}}], [
            node("CarIcon", (90, 90), (-110, 0), [image("#FFFFFF", ray=False)]),
            node("OilFrame", (200, 24), (25, 20), [image("#00000080", ray=False), {"type": "RectMask2D"}], [
                node("Oil", (200, 24), (0, 0), [image("#FFD54A", ray=False), {"type": "FillAmountBaseRect",
                                                                              "fields": {"Rect": r + "/OilFrame/Oil"}}])]),
        ] + segs))
    tree = node("CarsState", (320, 360), (0, 0), [{"type": "CarsState", "fields": {
        "StateInfos": ["Row_%d" % (i + 1) for i in range(3)]}}], rows)
    write("Widgets", "CarsState", tree)


def old_auto_merge_button():
    tree = node("AutoMergeBtn", (220, 160), (0, 0), [image("#3C8DDE"), {"type": "AutoMergeBtn", "fields": {
        "MergeLeftTimeBar": "TimeBar", "HandTip": "HandTip"}}], [
        label("Label", "Merge", (220, 80), (0, 20), 44),
        node("TimeBar", (180, 24), (0, -50), [image("#FFD54A", ray=False, type=1, fillMethod=0)], active=False),
        marker("HandTip", (90, 90), (90, -80)),
    ])
    write("Widgets", "AutoMergeBtn", tree)


if __name__ == "__main__":
    coin_label()
    cars_state()
    old_auto_merge_button()
    level_row()
    level_list()
    record_run_panel("UITrelmFinished", "MonsterStarsRate", False)
    record_run_panel("UIFinished", "StarsRate", True)
    claim_panel("UIDistanceRecord", "DistanceImgBar", "Distance_", False)
    claim_panel("UIChallengePlayFinish", "PImgBar", "P_", True)
    finish_top()
    fail_tip()
    select_view()

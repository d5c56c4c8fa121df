#!/usr/bin/env python3
"""Writes the templates of the store's panels (assets/NewUIPrefab/ and assets/UIPrefab/): the shop,
the gem and energy shops, the purchase result, the piggy bank, the no-ads offers, the premium and
four-bundle offers and the gem pop-ups. Every purchase button carries a PurchaseButton with the
store product it buys; its label shows the store's price. Run it again after changing a layout."""
from gen_home_panels import button, image, label, marker, node, panel, text, write

DARK = "#1E2A44"
PANEL = "#2B3A55"
ROW = "#34466A"
BUY = "#2FA84F"


def top_rect(size, pos):
    # Anchored at the parent's top edge with the pivot on its own top edge, as a scroll content is.
    return {"kind": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def buy(name, product, base, size=(260, 110), pos=(0, 0), sound=""):
    """A purchase button; base is the button's path from the template root."""
    fields = {"ProductId": product, "PriceText": base + "/Label"}
    if sound:
        fields["ClickSound"] = sound
    return button(name, "Buy", size, pos, BUY, comps=[{"type": "PurchaseButton", "fields": fields}])


def close(name="Close", pos=(440, 820)):
    return button(name, "X", (110, 110), pos, "#A03030")


def row(name, index, children, comps=None, height=170):
    n = {"name": name, "layer": 5, "transform": top_rect((1000, height), (0, -10 - index * 180)),
         "components": [image(ROW, ray=False)] + (comps or []), "children": children}
    return n


# ---- the shop


def coin_row(i, coins, product, base):
    name = "CoinRow_%d" % (i + 1)
    path = base + "/" + name
    item = {"type": "PurchaseItem", "fields": {
        "PurchaseItemId": "PurchaseItem_%d" % (i + 1), "DoubleObj": path + "/DoubleObj", "OriObj": path + "/OriObj",
        "DoubleTip": path + "/DoubleTip"}}
    return row(name, i, [
        marker("CoinIcon", (110, 110), (-420, 0), "#F5C542", active=True),
        label("OriObj", "{:,} Coins".format(coins), (460, 90), (-120, 0)),
        label("DoubleObj", "{:,} Coins".format(coins * 2), (460, 90), (-120, 0)),
        node("DoubleTip", (150, 60), (-120, 60), [image("#E0552F", ray=False)], [label("Text", "x2", (150, 60), font=36)]),
        buy("Buy", product, path + "/Buy", pos=(330, 0)),
    ], [item])


def bundle_item(name, bundle, product, x, base, what):
    path = base + "/" + name
    return node(name, (480, 120), (x, -20), [image(PANEL, ray=False)], [
        label("Title", what, (460, 44), (0, 30), 32),
        buy("Buy", product, path + "/Buy", (200, 60), (0, -25)),
    ])


def bundle_row(index, first, second, stay, base_day, base):
    name = "BundleRow_%d" % (index - 4)
    path = base + "/" + name
    return row(name, index, [
        label("TimeText", "", (400, 36), (0, 66), 28),
        bundle_item("Bundle_1", first[0], first[1], -250, path, first[2]),
        bundle_item("Bundle_2", second[0], second[1], 250, path, second[2]),
    ], [{"type": "LimitedShopBundle", "fields": {
        "TimeTexts": [path + "/TimeText"], "Bundle_1_Obj": path + "/Bundle_1", "Bundle_2_Obj": path + "/Bundle_2",
        "Bundle_1_Id": first[0], "Bundle_2_Id": second[0], "BaseDay": base_day, "BundleStayTime": stay}}])


def plain_row(name, index, what, product, base, picture):
    path = base + "/" + name
    return row(name, index, [
        marker("Icon", (110, 110), (-420, 0), "#FFFFFF", active=True, sprite="UISprites/Common/" + picture),
        label("Title", what, (520, 90), (-100, 0)),
        buy("Buy", product, path + "/Buy", pos=(330, 0)),
    ])


def ui_shop():
    base = "Root/ShopScroll/Content"
    rows = [coin_row(i, c, p, base) for i, (c, p) in enumerate(
        [(14000, "coins_1.99_v3"), (72000, "coins_4.99_v3"), (140000, "coins_9.99_v3"), (300000, "coins_19.99_v3")])]
    noads = base + "/NoAdsRow"
    rows.append(row("NoAdsRow", 4, [
        node("NormalNoads", (1000, 170), (0, 0), children=[
            label("Title", "Remove Ads", (520, 90), (-100, 0)),
            buy("Buy", "noads_6.99", noads + "/NormalNoads/Buy", pos=(330, 0))]),
        node("LimitedNoads", (1000, 170), (0, 0), [image("#6A3CA0", ray=False)], [
            label("Title", "No Ads Sale", (520, 70), (-100, 25)),
            label("LimitedNoAdsTime", "", (400, 50), (-100, -45), 34),
            buy("Buy", "noads_3.49", noads + "/LimitedNoads/Buy", pos=(330, 0))], active=False),
    ], [{"type": "ShopNoAds", "fields": {
        "Root": noads, "LimitedNoAdsTime": noads + "/LimitedNoads/LimitedNoAdsTime",
        "NormalNoads": noads + "/NormalNoads", "LimitedNoads": noads + "/LimitedNoads"}}]))
    rows.append(bundle_row(5, ("Bundle_1_1", "bundle_1.99_v3", "Starter bundle"),
                           ("Bundle_2_1", "bundle_4.99_v3", "Value bundle"), [7, 0, 0, 0], True, base))
    rows.append(bundle_row(6, ("Bundle_1_2", "bundle_6.99_v3", "Premium bundle"),
                           ("Bundle_2_2", "bundle_8.99_v3", "Deluxe bundle"), [2, 0, 0, 0], False, base))
    for i, (days, product) in enumerate([(2, "inf_energy_1.99"), (14, "inf_energy_4.99"), (30, "inf_energy_9.99"),
                                         (90, "inf_energy_19.99")]):
        rows.append(plain_row("EnergyRow_%d" % (i + 1), 7 + i, "Unlimited Energy, %d days" % days, product, base,
                              "Energy"))
    for i, (tickets, product) in enumerate([(7, "skip_1.99_v3"), (36, "skip_4.99_v3")]):
        rows.append(plain_row("SkipRow_%d" % (i + 1), 11 + i, "%d Skip-Ad Tickets" % tickets, product, base,
                              "Video"))
    content = {"name": "Content", "layer": 5, "transform": top_rect((1000, 10 + 13 * 180), (0, 0)),
               "children": rows}
    scroll = {"name": "ShopScroll", "layer": 5, "transform": top_rect((1000, 1480), (0, -360)),
              "components": [image("#00000040"), {"type": "RectMask2D"},
                             {"type": "ScrollRect", "fields": {"content": "Root/ShopScroll/Content",
                                                               "horizontal": False, "vertical": True}}],
              "children": [content]}
    tickets = node("SkipAdsTip", (160, 70), (380, 680), [image("#B0B0B0", ray=False), {
        "type": "SkipAdsTip", "fields": {"Root": "Root/SkipAdsTip", "SkipAdsCountText": "Root/SkipAdsTip/Count"}}],
        [label("Count", "0", (160, 70), font=36)])
    root = node("Root", stretch=True, children=[
        label("Title", "Shop", (500, 110), (0, 820), 70),
        node("Coins", (330, 90), (-330, 680), [image("#00000080", ray=False)], [
            marker("CoinIcon", (70, 70), (-120, 0), "#F5C542", active=True),
            label("CoinText", "0", (230, 80), (40, 0))]),
        tickets, close(), scroll])
    write("NewUIPrefab", "UIShop", panel("UIShop", [root], [
        "Root", "Root/Close", "Root/ShopScroll", "Root/Coins/CoinText"], DARK))


# ---- the gem and energy shops


def ui_gem_shop():
    base = "Root/GemContent"
    gems = [(80, "gems_0.99"), (500, "gems_4.99"), (1200, "gems_9.99"), (2500, "gems_19.99"), (6500, "gems_49.99"),
            (14000, "gems_99.99")]
    items = []
    for i, (count, product) in enumerate(gems):
        name = "GemItem_%d" % (i + 1)
        path = base + "/" + name
        x, y = (-250 + 500 * (i % 2), 330 - 230 * (i // 2))
        items.append(node(name, (480, 210), (x, y), [image(ROW, ray=False), {"type": "GemItem", "fields": {
            "PurchaseGemId": "PurchaseGem_%d" % (i + 1), "DoubleTip": path + "/DoubleTip",
            "DoubleCoin": path + "/DoubleCoin", "DoubleCoinBG": path + "/DoubleCoinBG", "CoinText": path + "/CoinText"}}],
            [marker("GemIcon", (80, 80), (-170, 40), "#4FC3F7", active=True),
             label("CoinText", "{:,}".format(count), (300, 70), (40, 40)),
             marker("DoubleTip", (120, 50), (150, 80), "#E0552F"),
             label("DoubleCoin", "{:,}".format(count * 2), (300, 70), (40, 40)),
             marker("DoubleCoinBG", (300, 70), (40, 40), "#00000040"),
             buy("Buy", product, path + "/Buy", (240, 80), (0, -55))]))
    video = node("VideoRow", (980, 170), (0, -400), [image(ROW, ray=False)], [
        node("VideoGem", (600, 80), (-150, 30), children=[label("Text", "3 gems for a video", (600, 80), font=40)]),
        node("VideoGemOff", (600, 80), (-150, 30), children=[label("Text", "No videos left today", (600, 80), font=40)],
             active=False),
        label("VideoChanceText", "5", (120, 60), (-150, -40), 36),
        label("VideoChanceRefleshTime", "", (300, 50), (100, -40), 30),
        button("VideoBtn", "Watch", (240, 110), (350, 0), "#E0A030", comps=[{"type": "RewardAdBtnMgr"}])])
    noads = node("NoAds", (980, 130), (0, -580), [image("#6A3CA0", ray=False)], [
        label("Title", "Remove Ads", (520, 90), (-150, 0)),
        buy("Buy", "noads_6.99", "Root/GemContent/NoAds/Buy", (240, 100), (340, 0))])
    content = node("GemContent", (1000, 900), (0, 0), children=items + [video, noads])
    root = node("Root", stretch=True, children=[
        label("Title", "Gems", (400, 110), (0, 820), 70),
        node("PlayerGem", (330, 90), (-330, 700), [image("#00000080", ray=False)], [
            node("GemBG", (70, 70), (-120, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Gem")]),
            label("GemText", "0", (230, 80), (40, 0))]),
        node("GemAni", (10, 10), (0, 0)),
        # The tip slides up into place at local (0, 0): its spot holds the layout position.
        node("PurchaseTipSpot", (900, 60), (0, 560), children=[
            label("PurchaseTextTip", "First purchase of a row pays double", (900, 60), (0, 0), 34)]),
        content, close()])
    write("UIPrefab", "UIGemShop", panel("UIGemShop", [root], [
        "Root", "Root/PlayerGem", "Root/PlayerGem/GemText", "Root/PurchaseTipSpot/PurchaseTextTip", "Root/GemContent", "Root/Close",
        "Root/GemAni", "Root/PlayerGem/GemBG", "Root/GemContent/VideoRow/VideoGem",
        "Root/GemContent/VideoRow/VideoGemOff", "Root/GemContent/NoAds", "Root/GemContent/VideoRow/VideoBtn",
        "Root/GemContent/VideoRow/VideoChanceText", "Root/GemContent/VideoRow/VideoChanceRefleshTime"], DARK))


def ui_energy_shop():
    base = "Root/EnergyContent"
    items = []
    for i, (count, product) in enumerate([(30, "energy_0.99"), (100, "energy_2.99"), (180, "energy_4.99")]):
        name = "EnergyItem_%d" % (i + 1)
        path = base + "/" + name
        items.append(node(name, (980, 200), (0, 220 - 220 * i), [image(ROW, ray=False), {
            "type": "EnergyPurchaseItem", "fields": {
                "PurchaseGemId": "PurchaseEnergy_%d" % (i + 1), "DoubleTip": path + "/DoubleTip",
                "DoubleCoin": path + "/DoubleCoin", "DoubleCoinBG": path + "/DoubleCoinBG",
                "CoinText": path + "/CoinText"}}],
            [marker("EnergyIcon", (90, 90), (-420, 0), "#7CD65A", active=True),
             label("CoinText", "%d Energy" % count, (400, 80), (-120, 0)),
             label("DoubleCoin", "%d Energy" % (count * 2), (400, 80), (-120, 0)),
             marker("DoubleCoinBG", (400, 80), (-120, 0), "#00000040"),
             node("DoubleTip", (150, 60), (-120, 65), [image("#E0552F", ray=False)], [label("Text", "x2", (150, 60), font=36)]),
             buy("Buy", product, path + "/Buy", pos=(330, 0))]))
    root = node("Root", stretch=True, children=[
        label("Title", "Energy", (400, 110), (0, 820), 70),
        # Each count in a dark pill behind its icon, like the gem shop's.
        *[node(name + "BG", (330, 90), (x, 700), [image("#00000080", ray=False)], [
            node(name + "Icon", (70, 70), (-120, 0), [image("#FFFFFF", ray=False, sprite="UISprites/Common/" + icon)])])
          for name, icon, x in (("Coin", "Coin", -330), ("Gem", "Gem", 0), ("Energy", "Energy", 330))],
        label("CoinText", "0", (230, 70), (-290, 700)), label("GemText", "0", (230, 70), (40, 700)),
        label("EnergyText", "0/0", (230, 70), (370, 700)),
        node("EnergyRecover", (700, 70), (0, 600), children=[label("RecoverTimeTip", "", (700, 70), font=36)]),
        # The tip slides up into place at local (0, 0): its spot holds the layout position.
        node("PurchaseTipSpot", (900, 60), (0, 500), children=[
            label("PurchaseTextTip", "First purchase of a row pays double", (900, 60), (0, 0), 34)]),
        node("EnergyContent", (1000, 700), (0, -50), children=items), close()])
    write("UIPrefab", "UIEnergyShop", panel("UIEnergyShop", [root], [
        "Root", "Root/Close", "Root/PurchaseTipSpot/PurchaseTextTip", "Root/GemText", "Root/EnergyText", "Root/EnergyContent",
        "Root/EnergyRecover", "Root/EnergyRecover/RecoverTimeTip", "Root/CoinText"], DARK))


# ---- pop-ups


def result_row(name, y, what, count=True):
    kids = [label("Title", what, (500, 80), (-120, 0))]
    if count:
        kids.append(label("Count", "x0", (300, 80), (260, 0)))
    return node(name, (900, 120), (0, y), children=[node("Content", (900, 120), (0, 0), [image(ROW, ray=False)], kids)],
                active=False)


def ui_purchase_success():
    root = node("Root", (900, 1000), (0, 0), [image(PANEL)], [
        label("YouGotTip", "You got", (700, 100), (0, 400), 64),
        result_row("NoadsTip", 220, "No more ads", count=False),
        result_row("CoinsTip", 80, "Coins"),
        result_row("SkipAdTicket", -60, "Skip-ad tickets"),
        result_row("EnergyTip", -200, "Unlimited energy"),
        button("OkBtn", "OK", (320, 130), (0, -390), BUY)])
    write("NewUIPrefab", "UIPurchaseSuccess", panel("UIPurchaseSuccess", [root], [
        "Root", "Root/OkBtn", "Root/YouGotTip", "Root/CoinsTip", "Root/EnergyTip", "Root/NoadsTip",
        "Root/SkipAdTicket"], "#000000C0"))


def ui_piggy_bank():
    buttons = [buy("PurchaseBtn_%s" % p, "piggy_v2_%s" % p, "Root/PurchaseBtnsContent/PurchaseBtn_%s" % p,
                   (360, 130), (0, 0)) for p in ["0.99", "1.99", "2.99", "3.99"]]
    root = node("Root", (900, 1100), (0, 0), [image(PANEL)], [
        label("Title", "Piggy Bank", (700, 100), (0, 460), 64),
        marker("Piggy", (260, 220), (0, 250), "#E890B0", active=True),
        label("EnergyText", "x0", (400, 90), (0, 80), 56),
        node("Progress", (700, 60), (0, -20), [image("#00000080", ray=False)], [
            node("ProgressImg", (700, 60), (0, 0), [image("#7CD65A", ray=False, type=1, fillMethod=0)]),
            label("ProgressRate", "0%", (300, 60), (0, 0), 36)]),
        label("TipText", "", (820, 160), (0, -170), 38),
        node("PurchaseBtnsContent", (360, 130), (0, -360), children=buttons),
        close("Close", (390, 490))])
    write("NewUIPrefab", "UIPiggyBank", panel("UIPiggyBank", [root], [
        "Root", "Root/Close", "Root/TipText", "Root/Progress/ProgressImg", "Root/Progress/ProgressRate",
        "Root/EnergyText", "Root/PurchaseBtnsContent"], "#000000C0"))


def ui_limited_noads():
    root = node("Root", (900, 900), (0, 0), [image("#6A3CA0")], [
        label("Title", "No Ads Sale", (700, 100), (0, 330), 64),
        label("Text", "Play without interruptions", (800, 80), (0, 180), 40),
        label("TimeText", "", (600, 80), (0, 60), 44),
        buy("Buy", "noads_3.49", "Root/Buy", (360, 130), (0, -200)),
        close("Close", (390, 390))])
    write("UIPrefab", "UILimitedNoads", panel("UILimitedNoads", [root], ["Root", "Root/TimeText", "Root/Close"],
                                               "#000000A0"))


def noads_popup(tag, failed):
    btns = [buy("Purchase_6.99", "noads_6.99", "Root/BtnContent/Purchase_6.99", (360, 130), (0, 0))]
    if failed:
        btns.append(buy("Purchase_3.49", "noads_3.49", "Root/BtnContent/Purchase_3.49", (360, 130), (0, -150)))
    root = node("Root", (900, 800), (0, 0), [image(PANEL)], [
        label("Title", "Remove Ads" if not failed else "Try again?", (700, 100), (0, 280), 60),
        label("Text", "No interstitials, no banner", (800, 80), (0, 150), 40),
        node("BtnContent", (400, 300), (0, -120), children=btns),
        close("Close", (390, 340))])
    analysis = ["Root", "Root/Close", "Root/BtnContent", "Root/BtnContent/Purchase_6.99"]
    if failed:
        analysis.append("Root/BtnContent/Purchase_3.49")
    write("UIPrefab", tag, panel(tag, [root], analysis, "#000000A0"))


def ui_limited_offer():
    def item(name, product, y):
        return node(name, (800, 200), (0, y), [image(ROW, ray=False)], [
            label("Title", "Premium bundle" if name.endswith("1_2") else "Deluxe bundle", (440, 80), (-150, 40)),
            label(name + "_Time", "", (440, 60), (-150, -40), 34),
            buy("Buy", product, "Root/" + name + "/Buy", (260, 100), (250, 0))])
    root = node("Root", (900, 1000), (0, 0), [image(PANEL)], [
        label("Title", "Limited Offer", (700, 100), (0, 400), 64),
        item("Bundle_1_2", "bundle_6.99_v3", 170), item("Bundle_2_2", "bundle_8.99_v3", -60),
        button("MoreBtn", "More", (300, 110), (0, -350)), close("Close", (390, 440))])
    write("NewUIPrefab", "UILimitedOffer", panel("UILimitedOffer", [root], [
        "Root", "Root/Close", "Root/MoreBtn", "Root/Bundle_1_2", "Root/Bundle_2_2", "Root/Bundle_1_2/Bundle_1_2_Time",
        "Root/Bundle_2_2/Bundle_2_2_Time"], "#000000A0"))


def ui_limited_time_offer():
    offers = [("4.49", "2 tickets, 7 days"), ("5.49", "13 tickets, 14 days"), ("6.99", "23 tickets, 30 days"),
              ("9.99", "60 tickets, 30 days")]
    items = []
    for i, (price, what) in enumerate(offers):
        name = "OfferItem_" + price
        x, y = (-220 + 440 * (i % 2), 120 - 300 * (i // 2))
        items.append(node(name, (420, 280), (x, y), [image(ROW, ray=False)], [
            label("Title", "No ads", (400, 70), (0, 90), 44), label("What", what, (400, 60), (0, 25), 32),
            buy("Buy", "bundle4_" + price, "Root/" + name + "/Buy", (240, 90), (0, -80))]))
    root = node("Root", (960, 1200), (0, 0), [image("#6A3CA0")], items + [
        label("Title", "Limited Offer", (700, 100), (0, 500), 64),
        node("TimeTip", (700, 60), (0, 380), [image("#00000080", ray=False)], [
            node("TimeTipImg", (700, 60), (0, 0), [image("#E0A030", ray=False, type=1, fillMethod=0)]),
            label("TimeTipText", "", (500, 60), (0, 0), 36)]),
        close("CloseBtn", (420, 540))])
    write("NewUIPrefab", "UILimitedTimeOffer", panel("UILimitedTimeOffer", [root], [
        "Root", "Root/TimeTip", "Root/TimeTip/TimeTipImg", "Root/TimeTip/TimeTipText", "Root/CloseBtn"] +
        ["Root/OfferItem_" + p for p, _ in offers], "#000000A0"))


def ui_get_more_gems():
    root = node("Root", (800, 800), (0, 0), [image(PANEL)], [
        label("Title", "More Gems", (600, 100), (0, 300), 60),
        marker("GemIcon", (160, 160), (0, 130), "#4FC3F7", active=True),
        node("DoubleTip", (400, 70), (0, -20), [image("#E0552F", ray=False)], [label("Text", "80 gems: x2", (400, 70), font=38)]),
        label("PriceTip", "40 gems", (400, 70), (0, -20), 38),
        buy("MoreOfferBtn", "moregems_1.99", "Root/MoreOfferBtn", (320, 120), (0, -200), "Open"),
        node("GemAnimation", (10, 10), (0, 0)),
        close("Close", (340, 340))])
    write("UIPrefab", "UIGetMoreGems", panel("UIGetMoreGems", [root], [
        "Root", "Root/Close", "Root/DoubleTip", "Root/PriceTip", "Root/MoreOfferBtn", "Root/GemAnimation"], "#000000A0"))


def ui_gem_reward_tip():
    root = node("Root", (800, 700), (0, 0), [image(PANEL)], [
        label("Title", "Gems", (500, 100), (0, 250), 60),
        marker("GemIcon", (160, 160), (0, 90), "#4FC3F7", active=True),
        label("GemText", "\u00d70", (400, 90), (0, -40), 56),
        button("ClaimBtn", "Claim", (300, 120), (-170, -220), BUY),
        button("ClaimByVideo", "x2 Video", (300, 120), (170, -220), "#E0A030", comps=[{"type": "RewardAdBtnMgr"}]),
        close("Close", (340, 290))])
    write("UIPrefab", "UIGemRewardTip", panel("UIGemRewardTip", [root], [
        "Root", "Root/Close", "Root/ClaimBtn", "Root/ClaimByVideo", "Root/GemText"], "#000000A0"))


if __name__ == "__main__":
    ui_shop()
    ui_gem_shop()
    ui_energy_shop()
    ui_purchase_success()
    ui_piggy_bank()
    ui_limited_noads()
    noads_popup("UINoadsFailed", True)
    noads_popup("UINoads", False)
    ui_limited_offer()
    ui_limited_time_offer()
    ui_get_more_gems()
    ui_gem_reward_tip()

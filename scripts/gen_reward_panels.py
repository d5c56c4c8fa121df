#!/usr/bin/env python3
"""Writes the templates of the reward ladders and offers (assets/UIPrefab/): the gem bonus road, the
daily calendar with its extra gifts, the daily deal and the car offers with their four pages. The
step and day templates sit switched off inside their scroll content, which clones one per row of
its table. Run it again after changing a layout here."""
from gen_home_panels import button, image, label, marker, node, panel, write
from gen_store_panels import buy, close

PANEL = "#2B3A55"
ITEM = "#34466A"
SPRITES = "UISprites/Common/"
ITEM_SIZE = (280, 300)
ITEM_SPACE = (50, 60)


def sprite(name, picture, size, pos=(0, 0), active=True, rotation=0, ray=False):
    n = node(name, size, pos, [image("#FFFFFF", ray=ray, sprite=SPRITES + picture)], active=active)
    if rotation:
        n["transform"]["rotation"] = [0, 0, rotation]
    return n


def arrows():
    # Each arrow leads in from the step before: from the left on rows running right, from the
    # right on rows running left, and down from the row above.
    half_x = ITEM_SIZE[0] / 2 + ITEM_SPACE[0] / 2
    half_y = ITEM_SIZE[1] / 2 + ITEM_SPACE[1] / 2
    return [sprite("RightArrow", "Arrow", (56, 56), (-half_x, 0), False),
            sprite("LeftArrow", "Arrow", (56, 56), (half_x, 0), False, 180),
            sprite("UpDownArrow", "Arrow", (56, 56), (0, half_y), False, -90)]


def top_anchored(n, width, height, y=0):
    n["transform"] = {"kind": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                      "sizeDelta": [width, height], "anchoredPosition": [0, y]}
    return n


def scroll_view(name, base, content_type, prefab, count_width, height, y):
    """A vertical scroll view whose content lays its items out from the switched-off prefab."""
    content_path = base + "/" + name + "/Content"
    content = top_anchored(node("Content", children=[prefab], comps=[{"type": content_type, "fields": {
        "ItemSize": list(ITEM_SIZE), "ItemSpace": list(ITEM_SPACE), "ItemPrefab": content_path + "/ItemPrefab"}}]),
        count_width, 10)
    view = node(name, (1000, height), (0, y), [image("#00000040"), {"type": "RectMask2D"}, {
        "type": "ScrollRect", "fields": {"content": content_path, "horizontal": False, "vertical": True}}], [content])
    return view


# ---- the gem bonus road


def gem_bonus_item(base):
    p = base + "/ItemPrefab"
    star_base = p + "/BuyByStarContent"
    cash = p + "/BuyByCashContent"
    fields = {
        "GemCount": p + "/GemCount", "BuyByStarContent": star_base, "StarInfo": star_base + "/StarInfo",
        "StarInfoText": star_base + "/StarInfo/StarInfoText", "ClaimByFree": star_base + "/ClaimByFree",
        "BuyByCashContent": cash, "PurchaseBtn": cash + "/PurchaseBtn", "PurchaseOffObj": cash + "/PurchaseBtn/PurchaseOffObj",
        "PurchaseOnObj": cash + "/PurchaseBtn/PurchaseOnObj", "LastOneObj": cash + "/LastOneObj",
        "PurchasePrice": cash + "/PurchaseBtn/PurchasePrice", "Geted": p + "/Geted", "RightArrow": p + "/RightArrow",
        "LeftArrow": p + "/LeftArrow", "UpDownArrow": p + "/UpDownArrow", "ClickHandTip": p + "/ClickHandTip"}
    stars = node("BuyByStarContent", (280, 130), (0, -80), children=[
        node("StarInfo", (240, 60), (0, 20), children=[
            sprite("StarIcon", "Star", (56, 56), (-70, 0)), label("StarInfoText", "0/3", (160, 60), (30, 0), 36)]),
        button("ClaimByFree", "Claim", (220, 90), (0, -30), "#2FA84F", active=False)], active=False)
    purchase = node("PurchaseBtn", (230, 90), (0, -30), [
        image("#FFFFFF", sprite=SPRITES + "Button_Green"),
        {"type": "PurchaseButton", "fields": {"ProductId": "", "ClickSound": "click"}},
        {"type": "UIButtonAnimation"}], [
        marker("PurchaseOnObj", (230, 90), color="#FFFFFF00"),
        marker("PurchaseOffObj", (230, 90), color="#40404090"),
        label("PurchasePrice", "USD 0.99", (220, 80), font=34)])
    cashbox = node("BuyByCashContent", (280, 130), (0, -80), children=[
        label("LastOneObj", "Special", (260, 44), (0, 40), 30), purchase], active=False)
    item = node("ItemPrefab", ITEM_SIZE, (0, 0), [image("#FFFFFF", ray=False, sprite=SPRITES + "Panel_Dark"),
                                                  {"type": "GemBonusItem", "fields": fields}],
                [sprite("GemIcon", "Gem", (110, 110), (0, 70)), label("GemCount", "\u00d70", (260, 60), (0, -5), 44),
                 stars, cashbox, sprite("Geted", "Check", (120, 120), (70, 90), False)] + arrows() +
                [marker("ClickHandTip", (50, 50), (118, -128))], active=False)
    return item


def ui_bonus_road():
    base = "Root/BonusScroll/Content"
    width = ITEM_SIZE[0] * 3 + ITEM_SPACE[0] * 2
    scroll = top_anchored(scroll_view("BonusScroll", "Root", "GemBonusContent", gem_bonus_item(base), width, 1340, 0),
                          1000, 1340, -480)
    root = node("Root", stretch=True, children=[
        label("Title", "Bonus Road", (700, 110), (0, 820), 70),
        label("TimeTipText", "", (700, 70), (0, 720), 40),
        node("TimeBar", (700, 40), (0, 650), [image("#00000080", ray=False)], [
            node("TimeBarImg", (700, 40), (0, 0), [image("#FFD54A", ray=False, type=1, fillMethod=0)])]),
        close(), scroll])
    write("UIPrefab", "UIBonusRoad", panel("UIBonusRoad", [root], [
        "Root", "Root/Close", "Root/BonusScroll", "Root/TimeTipText", "Root/TimeBar/TimeBarImg"], "#000000C0"))


# ---- the daily calendar and its extra gifts


def daily_item(base):
    p = base + "/ItemPrefab"
    car = p + "/CarIconRewardContent"
    fields = {
        "GemRewardContent": p + "/GemRewardContent", "GemCount": p + "/GemRewardContent/GemCount",
        "CarIconRewardContent": car, "CarShodowImg": car + "/CarShodowImg", "CarIconImg": car + "/CarIconImg",
        "CarLock": car + "/CarLock", "CarLockText": car + "/CarLock/CarLockText", "DayLock": p + "/DayLock",
        "DayText": p + "/DayText", "ClaimBtn": p + "/ClaimBtn", "Geted": p + "/Geted", "RightArrow": p + "/RightArrow",
        "LeftArrow": p + "/LeftArrow", "UpDownArrow": p + "/UpDownArrow", "DailyClickHandTip": p + "/DailyClickHandTip"}
    gems = node("GemRewardContent", (280, 160), (0, 20), children=[
        sprite("GemIcon", "Gem", (110, 110), (0, 25)), label("GemCount", "\u00d70", (260, 56), (0, -55), 42)])
    car_box = node("CarIconRewardContent", (280, 160), (0, 20), children=[
        node("CarShodowImg", (200, 134), (0, 10), [image("#20202080", ray=False, sprite=SPRITES + "Car")]),
        node("CarIconImg", (200, 134), (0, 10), [image("#FFD54A", ray=False, sprite=SPRITES + "Car")],
             active=False),
        node("CarLock", (260, 60), (0, -60), children=[
            sprite("LockIcon", "Lock", (50, 50), (-100, 0)), label("CarLockText", "", (220, 56), (20, 0), 30)],
             active=False)], active=False)
    item = node("ItemPrefab", ITEM_SIZE, (0, 0), [image("#FFFFFF", ray=False, sprite=SPRITES + "Panel_Dark"),
                                                  {"type": "DailyRewardItem", "fields": fields}], [
        label("DayText", "Day 1", (260, 56), (0, 115), 38), gems, car_box,
        button("ClaimBtn", "Claim", (220, 80), (0, -105), "#2FA84F", active=False),
        node("DayLock", ITEM_SIZE, (0, 0), [image("#000000A0", ray=False)],
             [sprite("LockIcon", "Lock", (90, 90), (0, 0))], active=False),
        sprite("Geted", "Check", (90, 90), (0, -105), False)] + arrows() +
        [marker("DailyClickHandTip", (50, 50), (118, -128))], active=False)
    return item


def extra_gifts(base):
    days = (3, 7, 14)
    bar_path = base + "/ExtraRewards"
    gifts = []
    for day in days:
        p = bar_path + "/Gift_%d" % day
        x = -420 + 840 * day / 14
        gifts.append(node("Gift_%d" % day, (120, 120), (x, 50), [
            image("#FFFFFF", sprite=SPRITES + "Gift"), {"type": "UIButtonAnimation"},
            {"type": "DailyExtraGift", "fields": {"RewardDay": day, "DayText": p + "/DayText", "Geted": p + "/Geted",
                                                  "ClaimTip": p + "/ClaimTip", "ButtonAni": p}}], [
            node("ClaimTip", (170, 170), (0, 0), [image("#FFE27A60", ray=False, sprite=SPRITES + "Star")],
                 active=False),
            label("DayText", "%d D." % day, (140, 44), (0, -78), 30),
            sprite("Geted", "Check", (70, 70), (40, 40), False)]))
    return node("ExtraRewards", (900, 220), (0, 560), [{"type": "DailyExtraRewards", "fields": {
        "DailyExtraRewardsBarImg": bar_path + "/Bar/Fill", "DailyExtraRewardsProgress": bar_path + "/Progress"}}], [
        node("Bar", (840, 30), (0, -70), [image("#00000080", ray=False)], [
            node("Fill", (840, 30), (0, 0), [image("#FFD54A", ray=False, type=1, fillMethod=0)])]),
        label("Progress", "0 / 14D.", (400, 50), (0, -110), 34)] + gifts)


def ui_daily_reward():
    base = "Root/DailyRewardsScroll/Content"
    width = ITEM_SIZE[0] * 3 + ITEM_SPACE[0] * 2
    scroll = top_anchored(scroll_view("DailyRewardsScroll", "Root", "DailyRewardsContent", daily_item(base), width,
                                      1180, 0), 1000, 1180, -600)
    root = node("Root", stretch=True, children=[
        label("Title", "Daily Rewards", (700, 110), (0, 820), 70), close(), extra_gifts("Root"), scroll])
    write("UIPrefab", "UIDailyReward", panel("UIDailyReward", [root], [
        "Root", "Root/Close", "Root/DailyRewardsScroll"], "#000000C0"))


# ---- the daily deal


def ui_daily_deal():
    root = node("Root", (820, 900), (0, 0), [image("#FFFFFF", sprite=SPRITES + "Panel_Dark")], [
        label("Title", "Daily Deal", (700, 110), (0, 350), 66),
        sprite("GemIcon", "Gem", (220, 220), (0, 150)),
        label("Amount", "150 Gems", (600, 90), (0, -10), 56),
        label("TimeTipText", "02:00:00", (500, 70), (0, -110), 40),
        buy("BuyBtn", "dailydeal_1.99", "Root/BuyBtn", (320, 120), (0, -260), "click"),
        close("Close", (360, 400))])
    write("UIPrefab", "UIDailyDeal", panel("UIDailyDeal", [root], ["Root", "Root/Close", "Root/TimeTipText"],
                                           "#000000A0"))


# ---- the car offers


OFFERS = [(1, "Flash Offer", 1, "caroffer_1_0.99"), (2, "Quick Offer", 2, "caroffer_2_1.99"),
          (3, "Half-Day Offer", 3, "caroffer_3_2.99"), (4, "Day Offer", 5, "caroffer_4_4.99")]


def offer_page(k, title, cars, product, base):
    p = base + "/Offer_%d" % k
    page = node("Offer_%d" % k, (1000, 1000), (540 + 1080 * (k - 1), 0), [
        image("#FFFFFF", ray=False, sprite=SPRITES + "Panel_Dark"),
        {"type": "CarPurchaseOffer_%d" % k, "fields": {"TimeTipText": p + "/TimeBar/TimeTipText",
                                                         "TimeTipImg": p + "/TimeBar/Fill"}}], [
        label("Title", title, (800, 100), (0, 400), 64),
        sprite("CarPicture", "Car", (480, 320), (0, 170)),
        label("CarsText", "\u00d7%d  Lv 10 %s" % (cars, "Car" if cars == 1 else "Cars"), (800, 80), (0, -40), 52),
        node("TimeBar", (700, 50), (0, -150), [image("#00000080", ray=False)], [
            node("Fill", (700, 50), (0, 0), [image("#FFD54A", ray=False, type=1, fillMethod=0)]),
            label("TimeTipText", "", (700, 50), (0, 0), 36)]),
        buy("BuyBtn", product, p + "/BuyBtn", (360, 130), (0, -320), "click")])
    page["transform"]["anchorMin"] = [0, 0.5]
    page["transform"]["anchorMax"] = [0, 0.5]
    return page


def ui_cars_offer():
    base = "Root/OfferScroll/ScrollContent"
    pages = [offer_page(k, t, c, pid, base) for k, t, c, pid in OFFERS]
    content = {"name": "ScrollContent", "layer": 5, "children": pages, "transform": {
        "kind": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
        "sizeDelta": [1080 * 4, 1000], "anchoredPosition": [0, 0]}}
    scroll = node("OfferScroll", (1080, 1000), (0, 0), [image("#00000000"), {"type": "RectMask2D"}, {
        "type": "ScrollRect", "fields": {"content": base, "horizontal": True, "vertical": False}}], [content])
    dots = []
    for i in range(4):
        dots.append(node("Dot_%d" % (i + 1), (40, 40), (-90 + 60 * i, 0), children=[
            marker("Release", (30, 30), color="#FFFFFF60", active=True),
            marker("Selected", (40, 40), color="#FFD54A")]))
    root = node("Root", stretch=True, children=[
        scroll, node("DotsTip", (300, 50), (0, -560), children=dots), close("Close", (440, 590))])
    write("UIPrefab", "UICarsOffer", panel("UICarsOffer", [root], [
        "Root", "Root/DotsTip", "Root/OfferScroll", base, "Root/Close"] +
        [base + "/Offer_%d" % k for k in range(1, 5)], "#000000C0"))


if __name__ == "__main__":
    ui_bonus_road()
    ui_daily_reward()
    ui_daily_deal()
    ui_cars_offer()

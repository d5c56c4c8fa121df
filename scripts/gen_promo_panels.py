#!/usr/bin/env python3
"""The cross-promotion's templates: the promotion object of a scene (its slot group with the
picture, video and icon slots, and the media cache) and the host that panels carry where a
promotion may show ("CrossAdContent"). gen_main_scene.py and gen_home_panels.py place them."""

SIZE = 200  # the slot's side on the home screen, in canvas units
VIDEO_TEXTURE = "Runtime/CrossPromotion/Video"


def rect(size=(0, 0), pos=(0, 0), stretch=False):
    t = {"kind": "RectTransform"}
    if stretch:
        t.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    else:
        t.update({"sizeDelta": list(size), "anchoredPosition": list(pos)})
    return t


def node(name, comps=None, children=None, active=True, size=None, pos=(0, 0)):
    n = {"name": name, "layer": 5, "transform": rect(size or (0, 0), pos, stretch=size is None)}
    if not active:
        n["active"] = False
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def image(color="#FFFFFF", ray=False, **fields):
    f = {"color": color, "raycastTarget": ray}
    f.update(fields)
    return {"type": "Image", "fields": f}


def text(value, size=40):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": 4, "raycastTarget": False,
                                       "color": "#FFFFFF"}}


def picture_slot(name, base):
    path = base + "/" + name
    return node(name, [{"type": "PictureAds", "fields": {
        "AdsCarrierImg": path + "/Picture", "ClickBtn": path + "/Picture", "Loading": path + "/Loading"}}], [
        node("Loading", [image("#1F2937C0")], [node("Dots", [text("...", 56)])]),
        node("Picture", [image("#FFFFFF", ray=True), {"type": "Button"}], active=False),
    ], active=False)


def cross_promotion(base=""):
    """The promotion object, at the scene's root (base "") or under the object at base."""
    root = (base + "/" if base else "") + "CrossPromotion"
    group = root + "/Root"
    video = group + "/Video"
    return node("CrossPromotion", [{"type": "CrossPromotionMgr", "fields": {"Root": group, "AdsGroup": group}}], [
        node("Root", [{"type": "CrossPromotionAdsGroup", "fields": {
            "VideoAds": video, "GamePictureAds": group + "/GamePicture", "GameIconAds": group + "/GameIcon"}}], [
            picture_slot("GamePicture", group),
            node("Video", [image("#000000"), {"type": "VideoAds", "fields": {
                "GameVideo": video + "/Player", "SliderImg": video + "/Progress/Fill", "ClickBtn": video + "/Player"}}], [
                node("Player", [image("#FFFFFF", ray=True, sprite=VIDEO_TEXTURE, preserveAspect=True), {"type": "Button"},
                                {"type": "VideoPlayer", "fields": {"playOnAwake": False,
                                                                   "targetTexture": VIDEO_TEXTURE}},
                                {"type": "GameVideo"}]),
                node("Progress", [image("#00000080")], [
                    node("Fill", [image("#FFD54A", type=1, fillMethod=0, fillAmount=0)], size=(SIZE, 10))],
                     size=(SIZE, 10), pos=(0, -SIZE / 2 + 5)),
            ], active=False),
            picture_slot("GameIcon", group),
        ], active=False),
    ], size=(SIZE, SIZE))


def ads_resources():
    return {"name": "AdsResources", "components": [{"type": "AdsResourcesMgr"}]}


def scene_objects():
    """What a scene with promotion slots carries at its root."""
    return [ads_resources(), {"name": "PromotionCanvas", "layer": 5, "transform": {"kind": "RectTransform"},
                              "components": [{"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 0}}],
                              "children": [cross_promotion("PromotionCanvas")]}]


def host(base, pos, active=True):
    """A panel's "CrossAdContent": the promotion's host with its placeholder until a showing starts."""
    path = base + "/CrossAdContent" if base else "CrossAdContent"
    return node("CrossAdContent", [{"type": "OnAdContentEnable", "fields": {"AdMask": path + "/AdMask"}}], [
        node("AdMask", [image("#374151C0")], [node("Label", [text("AD", 44)])]),
    ], active=active, size=(SIZE, SIZE), pos=pos)

#!/usr/bin/env python3
"""The cross-promotion's templates: the promotion object of a scene (its slot group with the
picture, video and icon slots, and the media cache) and the host that panels carry where a
promotion may show ("CrossAdContent"). gen_main_scene.py and gen_home_panels.py place them."""
from gen_home_panels import image, node, text

SIZE = 200  # the slot's side on the home screen, in canvas units
VIDEO_TEXTURE = "Runtime/CrossPromotion/Video"


def picture_slot(name, base):
    path = base + "/" + name
    return node(name, stretch=True, active=False, comps=[{"type": "PictureAds", "fields": {
        "AdsCarrierImg": path + "/Picture", "ClickBtn": path + "/Picture", "Loading": path + "/Loading"}}],
        children=[
            node("Loading", stretch=True, comps=[image("#1F2937C0", ray=False)],
                 children=[node("Dots", stretch=True, comps=[text("...", 56)])]),
            node("Picture", stretch=True, comps=[image("#FFFFFF"), {"type": "Button"}], active=False),
        ])


def cross_promotion(base=""):
    """The promotion object, at the scene's root (base "") or under the object at base."""
    root = (base + "/" if base else "") + "CrossPromotion"
    group = root + "/Root"
    video = group + "/Video"
    player = node("Player", stretch=True, comps=[
        image("#FFFFFF", sprite=VIDEO_TEXTURE, preserveAspect=True), {"type": "Button"},
        {"type": "VideoPlayer", "fields": {"playOnAwake": False, "targetTexture": VIDEO_TEXTURE}},
        {"type": "GameVideo"}])
    progress = node("Progress", (SIZE, 10), (0, -SIZE / 2 + 5), [image("#00000080", ray=False)], [
        node("Fill", (SIZE, 10), comps=[image("#FFD54A", ray=False, type=1, fillMethod=0, fillAmount=0)])])
    video_slot = node("Video", stretch=True, active=False, comps=[image("#000000", ray=False), {
        "type": "VideoAds", "fields": {"GameVideo": video + "/Player", "SliderImg": video + "/Progress/Fill",
                                       "ClickBtn": video + "/Player"}}], children=[player, progress])
    slots = node("Root", stretch=True, active=False, comps=[{"type": "CrossPromotionAdsGroup", "fields": {
        "VideoAds": video, "GamePictureAds": group + "/GamePicture", "GameIconAds": group + "/GameIcon"}}],
        children=[picture_slot("GamePicture", group), video_slot, picture_slot("GameIcon", group)])
    return node("CrossPromotion", (SIZE, SIZE), comps=[
        {"type": "CrossPromotionMgr", "fields": {"Root": group, "AdsGroup": group}}], children=[slots])


def scene_objects():
    """What a scene with promotion slots carries at its root: the media cache, and the promotion
    object on a canvas of its own until a host takes it."""
    canvas = {"name": "PromotionCanvas", "layer": 5, "transform": {"kind": "RectTransform"},
              "components": [{"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 0}}],
              "children": [cross_promotion("PromotionCanvas")]}
    return [{"name": "AdsResources", "components": [{"type": "AdsResourcesMgr"}]}, canvas]


def host(base, pos, active=True):
    """A panel's "CrossAdContent": the promotion's host with its placeholder until a showing starts."""
    path = base + "/CrossAdContent" if base else "CrossAdContent"
    mask = node("AdMask", stretch=True, comps=[image("#374151C0", ray=False)],
                children=[node("Label", stretch=True, comps=[text("AD", 44)])])
    return node("CrossAdContent", (SIZE, SIZE), pos, [
        {"type": "OnAdContentEnable", "fields": {"AdMask": path + "/AdMask"}}], [mask], active)

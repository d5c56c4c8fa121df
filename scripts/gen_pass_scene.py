#!/usr/bin/env python3
"""Writes the Pass mode's scene and models under assets/: the scene "PassCarPlay" (the normal
park's 33 slots beside the Pass road, their car creators, the drive-out path, the traffic manager
with its two stream lists, the idle scenery spawners, the road with its ten recycled 60-unit
segments, the fuel pickups, the camera rig with its fog, the finish flag and the boost touch
area), the road model of every car id of "Data/MergeInfo" (PMPlayerCars/), the traffic cars and
the road pieces (PMRoad/), and the driving screen and pre-run panel (UIPrefab/PassModeUI/).

The road runs along -x from the origin; the player's car drives in the lane at z 30 with the cars
going its way, boosts 6 to its left (to z 24) and meets the oncoming lane at z 22. The park lies on
the near side (z below 17), its rows going away from the road; a car drives out along +z and turns
left onto the road. The output is the same on every run:  python3 scripts/gen_pass_scene.py
"""
from pathlib import Path

from car_bodies import car_parts, footprint
from gen_home_panels import button, image, label, marker, node, panel, text
from gen_home_panels import write as write_panel
from gen_main_scene import slot_group as main_slot_group
from gen_road_panels import camera_choice
from road_assets import CITY, FARM, TREES, box, car_colours, comp, event_area, mesh, obj, particles, wheels, write

ASSETS = Path(__file__).resolve().parent.parent / "assets"

PLAYER_LAYER, TRAFFIC_LAYER, IGNORE_RAYCAST = 13, 14, 2
FREEZE_TIP = 16 | 64
PLANE = 5

SLOTS, MAIN_SLOTS = 33, 24
COLUMN_X = [-4.5, 0.0, 4.5]
FRONT_ROW_Z = 12.0
ROW_DEPTH = 6.0
EXTRA_GAP = 3.0

PLAYER_LANE, ONCOMING_LANE = 30.0, 22.0
ROAD_Z, ROAD_WIDTH = 26.0, 18.0
SEGMENT_LENGTH = 60.0
TURN_LENGTH = 8.0
PICKUP_SWAY = 3.0

# Traffic: (name, colour, size w, h, l, mass); the same-direction cars drive 0.3 a step, the
# oncoming ones 0.35, the player 0.45 (boosting up to about 0.91).
TRAFFIC = [("Sedan", "#C9C9C9", (1.8, 1.2, 3.8), 150), ("Taxi", "#F6C026", (1.8, 1.3, 3.9), 150),
           ("Van", "#EFEFEF", (2.0, 1.8, 4.4), 220), ("Truck", "#B85450", (2.3, 2.2, 5.6), 320)]
STREAMS = {"Positive": ("PMPositiveAICarMove", 0.3), "Relative": ("PMRelativeAICarMove", 0.35),
           "Scene": ("PMSceneAiCarMove", 0.3)}


def slot_position(n):
    index = n - 1
    if n <= MAIN_SLOTS:
        return COLUMN_X[index % 3], FRONT_ROW_Z - index // 3 * ROW_DEPTH
    extra = n - MAIN_SLOTS - 1
    return COLUMN_X[extra % 3], FRONT_ROW_Z - (MAIN_SLOTS // 3 + extra // 3) * ROW_DEPTH - EXTRA_GAP


def shape(primitive, size, colour, center=(0, 0, 0)):
    return {"type": "MeshRenderer",
            "fields": {"primitive": primitive, "size": list(size), "center": list(center), "color": colour}}


def slot_group(n, group):
    return main_slot_group(n, group, "PMParkInfo", "PMParkCarDragCollider", slot_position)


# ---- models

def player_car(car_id, lv, colour):
    """The car of its level as it stands in the park (car_bodies.py), with the Pass run's mover and
    its two triggers."""
    w, h, l = footprint(lv)
    L = PLAYER_LAYER
    body = car_parts(lv, colour, L)
    flame = obj("Flame", (0, 0.6, -l / 2 - 0.3), active=False, layer=L,
                components=[mesh((0.5, 0.3, 0.6), "#FF7A1A"),
                            comp("ParticleSystem", duration=0.5, loop=True, startLifetime=0.3)])
    smokes = obj("Smokes", (0, h + 0.4, l * 0.3), layer=L,
                 components=[comp("CarSmoke", LightSmoke="Smokes/Light", MidSmoke="Smokes/Mid",
                                  ThickSmoke="Smokes/Thick")],
                 children=[particles("Light", lifetime=0.8, layer=L), particles("Mid", lifetime=1.4, layer=L),
                           particles("Thick", lifetime=2.2, layer=L)])
    # Ahead of the car: what it is about to hit (nothing fills it). Along it, reaching across the
    # oncoming lane: the cars it passes, scored as they leave.
    will = obj("WillCollide", (0, 0.8, l / 2 + 2), layer=L, active=False,
               components=[comp("BoxCollider", isTrigger=True, size=[w, 1.4, 4]), comp("AiCarWillCollideTrigger")])
    # Its back edge lies where the passed car's distance is measured from, 2 behind its centre.
    near = obj("NearlyCollide", (0, 0, 0), layer=L,
               components=[comp("BoxCollider", isTrigger=True, size=[19, 1.6, 4], center=[0, 0.8, 0]),
                           comp("NearlyCollideTrigger", MoveInfo="")])
    return obj(car_id, layer=L,
               components=[comp("Rigidbody", mass=100 + 4 * lv, drag=0.5, angularDrag=1.0),
                           comp("BoxCollider", size=[w, h, l], center=[0, 0.05 + h / 2, 0]),
                           comp("PassCarMove", AiCarCollideEvent="WillCollide", BoostEffect="Flame",
                                CarSmokeEffect="Smokes")],
               children=body + [flame, smokes, will, near])


def traffic_car(stream, name, colour, size, mass):
    mover, speed = STREAMS[stream]
    w, h, l = size
    L = TRAFFIC_LAYER
    return obj(f"{stream}_{name}", layer=L,
               components=[comp("Rigidbody", mass=mass, drag=0.5, angularDrag=1.0, constraints=FREEZE_TIP),
                           comp("BoxCollider", size=[w, h, l], center=[0, 0.05 + h / 2, 0]),
                           comp(mover, MoveSpeed=speed, Rig="")],
               children=[box("Body", (0, 0.35 + h * 0.3, 0), (w, h * 0.6, l), colour, L),
                         box("Top", (0, 0.35 + h * 0.75, -l * 0.05), (w * 0.9, h * 0.4, l * 0.55), colour, L)]
               + wheels(w, l, L, False))


def road_segment():
    half = SEGMENT_LENGTH / 2
    near_edge, far_edge = ROAD_Z - ROAD_WIDTH / 2, ROAD_Z + ROAD_WIDTH / 2

    def dressing(label_, road, line, verge, active):
        marks = [box(f"Mark_{i}", (-half + 5 + 10 * i, 0.03, (PLAYER_LANE + ONCOMING_LANE) / 2 + 1), (5, 0.01, 0.3), line)
                 for i in range(6)]
        return obj(label_, active=active, children=[
            box("Road", (0, 0.01, ROAD_Z), (SEGMENT_LENGTH, 0.02, ROAD_WIDTH), road),
            box("VergeNear", (0, 0.05, near_edge - 2), (SEGMENT_LENGTH, 0.1, 4), verge),
            box("VergeFar", (0, 0.05, far_edge + 2), (SEGMENT_LENGTH, 0.1, 4), verge),
        ] + marks)

    trees = [obj(f"Tree_{i}", (x, 0, far_edge + 3)) for i, x in enumerate((-20, 0, 20), start=1)]
    # Buildings beyond the far verge, and on the near side clear of the park: the segments by the
    # park are centred at x = +-30 and the park's columns lie within |x| < 7, so a near-side building
    # (up to 14 wide) stands at least 13 from a segment's centre and 17 from its ends.
    left = [obj(f"BuildingL_{i}", (x, 0, far_edge + 12)) for i, x in enumerate((-18, 0, 18), start=1)]
    right = [obj(f"BuildingR_{i}", (x, 0, near_edge - 12)) for i, x in enumerate((-13, 13), start=1)]
    return obj("PMRoadSegment", layer=IGNORE_RAYCAST, components=[
        comp("BoxCollider", size=[SEGMENT_LENGTH, 1, ROAD_WIDTH + 8], center=[0, -0.5, ROAD_Z]),
        comp("PMRoad", CityRoadUnit="CityRoadUnit", FarmRoadUnit="FarmRoadUnit", RoadTree="Trees",
             LeftBuildingsContent=[f"Left/BuildingL_{i}" for i in range(1, 4)],
             RightBuildingsContent=[f"Right/BuildingR_{i}" for i in range(1, 3)]),
    ], children=[
        box("Ground", (0, -0.03, ROAD_Z), (SEGMENT_LENGTH, 0.02, 160), "#4E7A3F"),
        dressing("CityRoadUnit", "#3A3A3A", "#F5F5F5", "#8A8A8A", True),
        dressing("FarmRoadUnit", "#6B5236", "#E0C28A", "#7CB342", False),
        obj("Trees", children=trees, components=[comp("RoadTree", TreeContents=[f"Trees/Tree_{i}" for i in range(1, 4)])]),
        obj("Left", children=left),
        obj("Right", children=right),
    ])


def oil_buff():
    return obj("OilBuff", components=[comp("BoxCollider", isTrigger=True, size=[2.2, 2.0, 2.2], center=[0, 1.0, 0]),
                                      comp("PMOilBuff", MoveBound=PICKUP_SWAY)],
               children=[box("Can", (0, 0.8, 0), (1.0, 1.2, 0.6), "#D32F2F"),
                         box("Cap", (0, 1.5, 0), (0.4, 0.25, 0.4), "#FFD54A")])


# ---- the scene

def scene():
    main = [slot_group(n, "ParkLot") for n in range(1, MAIN_SLOTS + 1)]
    extra = [slot_group(n, "ExtraParks") for n in range(MAIN_SLOTS + 1, SLOTS + 1)]
    creators = [obj(f"Creator_{n}", (slot_position(n)[0], 0, slot_position(n)[1]),
                    components=[comp("PMCarCreator", ConnectParkId=f"Park_{n}")]) for n in range(1, SLOTS + 1)]
    far_z = slot_position(SLOTS)[1]
    traffic = {s: [f"PMTraffic/{s}_{t[0]}" for t in TRAFFIC] for s in STREAMS}
    camera = obj("CameraRig", (0, 25, -12),
                 components=[comp("PMCamera", DragInfo="CameraRig", CameraAngleTrf="CameraRig/Angle",
                                  CameraPositionTrf="CameraRig/Angle/Position", FogTrf="Fog"),
                             comp("CameraDrag", UpBoundary=-12.0, DownBoundary=far_z - 10)],
                 children=[obj("Angle", rotation=(55, 0, 0), children=[
                     obj("Position", children=[obj("Main Camera", tag="MainCamera", components=[
                         comp("Camera", fieldOfView=50, nearClipPlane=0.3, farClipPlane=600,
                              backgroundColor="#9CC8E8")])])])])
    flag = obj("EndFlag", (0, 0.15, PLAYER_LANE), active=False, children=[
        box("PoleL", (0, 3, -ROAD_WIDTH / 2), (0.3, 6, 0.3), "#EEEEEE"),
        box("PoleR", (0, 3, ROAD_WIDTH / 2 - 4), (0.3, 6, 0.3), "#EEEEEE"),
        box("Banner", (0, 5.5, -2), (0.1, 1.2, 14), "#111111"),
        obj("Effects", children=[particles("ConfettiL", (0, 6, -6), loop=False, duration=2, lifetime=2),
                                 particles("ConfettiR", (0, 6, 6), loop=False, duration=2, lifetime=2)]),
    ])
    events = {"name": "PMEvents", "layer": 5, "transform": {"kind": "RectTransform"},
              "components": [comp("Canvas", renderMode=0, sortingOrder=-10), comp("GraphicRaycaster")],
              "children": [event_area("PMBoostListener", "PMBoostListener")]}
    events["children"][0]["layer"] = 5
    park_drag = obj("ParkDragEvent", children=[
        obj("ParkCarDrag", (0, -1, far_z / 2), components=[
            comp("BoxCollider", isTrigger=True, size=[400, 0.2, 400]),
            comp("ParkCarDrag", CameraDrag="CameraRig")])])
    spawners = [obj("SceneCars_Way", (45, 0, PLAYER_LANE), (0, -90, 0),
                    components=[comp("PMSceneCarsMgr", CarsPrefab=traffic["Scene"])]),
                obj("SceneCars_Back", (-45, 0, ONCOMING_LANE), (0, 90, 0),
                    components=[comp("PMSceneCarsMgr", CarsPrefab=traffic["Scene"])])]
    return [
        {"name": "Directional Light", "transform": {"rotation": [50, -30, 0]},
         "components": [{"type": "Light", "fields": {"type": 1, "color": "#FFF4E0", "intensity": 1.0}}]},
        # The ground under the park; the road's segments carry their own.
        {"name": "Ground", "layer": IGNORE_RAYCAST, "transform": {"position": [0, -0.01, (far_z + 17) / 2]},
         "components": [shape(PLANE, (60, 1, 17 - far_z + 20), "#3F6B3A"),
                        {"type": "BoxCollider", "fields": {"size": [60, 1, 17 - far_z + 20], "center": [0, -0.5, 0]}}]},
        {"name": "PMPlayMgr", "components": [comp("PMPlayMgr", ParkMgr="PMParkManager", CreatorMgr="PMCarCreators",
                                                  SceneCarsMgr=[s["name"] for s in spawners], EndFlag="EndFlag",
                                                  Effects=["EndFlag/Effects/ConfettiL", "EndFlag/Effects/ConfettiR"])]},
        {"name": "PassModeCarMgr", "components": [comp("PassModeCarMgr", PreMoveControl="PreMove", GameCamera="CameraRig")]},
        obj("PreMove", components=[comp("PassCarPreMove", TargetZPosition=PLAYER_LANE,
                                        ChangeDirectionDistance=TURN_LENGTH)]),
        {"name": "PMParkManager",
         "components": [{"type": "PMParkManager",
                         "fields": {"Parks": [f"ParkLot/Slot_{n}/Park_{n}" for n in range(1, MAIN_SLOTS + 1)],
                                    "ExtraParks": [f"ExtraParks/Slot_{n}/Park_{n}" for n in range(MAIN_SLOTS + 1, SLOTS + 1)]}}]},
        {"name": "ParkLot", "children": main},
        {"name": "ExtraParks", "children": extra},
        obj("PMCarCreators", components=[comp("PMCarCreatorManager", Creators=[f"PMCarCreators/Creator_{n}" for n in
                                                                               range(1, SLOTS + 1)],
                                              CarCreator="PMCarCreators/Creator_1")], children=creators),
        obj("PMAICarMgr", components=[comp("PMAICarMgr", PositiveAICarsPrefab=traffic["Positive"],
                                           RelativeAICarsPrefab=traffic["Relative"], PositiveZposition=PLAYER_LANE,
                                           RelativeZPosition=ONCOMING_LANE)]),
        obj("PMRoadMgr", components=[comp("PMRoadMgr", RoadPrefab="PMRoad/PMRoadSegment",
                                          StartPositionTrf="PMRoadMgr/RoadStart", RoadLength=SEGMENT_LENGTH)],
            children=[obj("RoadStart", (SEGMENT_LENGTH / 2, 0, 0), (0, -90, 0))]),
        obj("Buildings", components=[comp("BuildingMgr", Groups=[
            {"GroupId": "01001", "Buildings": [f"Road/Buildings/{b[0]}" for b in CITY]},
            {"GroupId": "01002", "Buildings": [f"Road/Buildings/{b[0]}" for b in FARM]}],
            Trees=[f"Road/Trees/{t[0]}" for t in TREES])]),
        obj("PMBuffMgr", (0, 0, (PLAYER_LANE + ONCOMING_LANE) / 2 + 1), (0, -90, 0),
            components=[comp("PMBuffMgr", OilBuffPrefab="PMRoad/OilBuff")]),
        obj("PMSceneEvents", components=[comp("GameEventMgr", EventObjs=["ParkDragEvent", "PMEvents/PMBoostListener"])]),
        # The normal lucky-upgrade offer, which a merge on the board asks for.
        obj("LuckyUpgrade", components=[comp("LuckyUpgradeMgr")]),
        camera,
        obj("Fog", (-165, 15, 30), active=False, components=[mesh((1, 60, 240), "#DCE6EE", material="Fog")]),
        flag, park_drag, events,
    ] + spawners


# ---- panels

def play_screen():
    root = "Root/"
    bar_frame = node("OilFrame", (600, 44), (0, 0), [image("#00000080", ray=False), {"type": "RectMask2D"}], [
        node("OilSlider", (600, 44), (0, 0), [image("#FFD54A", ray=False),
                                              {"type": "FillAmountBaseRect", "fields": {"Rect": root + "OilBar/OilFrame/OilSlider"}}])])
    oil_bar = node("OilBar", (700, 100), (0, 760), children=[
        marker("BarNormal", (700, 100), (0, 0), "#1F2937", active=True),
        marker("BarSpeedUp", (700, 100), (0, 0), "#F97316"),
        bar_frame,
        label("LeftTimeText", "00:25", (200, 60), (0, -70), 40)])
    rate_root = root + "PlayRate/RateRoot"
    play_rate = node("PlayRate", (700, 300), (0, 300), [{"type": "PlayRate", "fields": {
        "RateRoot": rate_root, "RateTrfs": [rate_root + "/Pass", rate_root + "/NearMiss"],
        "ComboText": rate_root + "/ComboText", "ScoreText": rate_root + "/ScoreText",
        "OilTip": rate_root + "/OilTip", "OilRateText": rate_root + "/OilTip/OilRateText"}}], [
        node("RateRoot", (700, 300), (0, 0), children=[
            node("Pass", (500, 110), (0, 60), [text("Pass!", 80, "#A7F3D0")], active=False),
            node("NearMiss", (500, 110), (0, 60), [text("Near miss!", 80, "#FDE047")], active=False),
            node("ScoreText", (500, 70), (0, -30), [text("Score +0", 52)], active=False),
            node("ComboText", (500, 70), (0, -100), [text("Combo x2", 52, "#F9A8D4")], active=False),
            node("OilTip", (300, 60), (250, 60), [image("#00000060", ray=False)],
                 [label("OilRateText", "+0%", (300, 60), (0, 0), 40)], active=False)])])
    hand = node("HandTip", (140, 140), (80, -380), [image("#FFFFFF", ray=False, sprite="UISprites/Common/Hand")])
    kids = [
        node("NormalPlay", (1000, 200), (0, 620), children=[
            node("DistanceInfo", (1000, 200), (0, 0), children=[
                label("CurDisText", "0m", (500, 110), (-220, 0), 84),
                label("DistanceRecord", "0m", (400, 80), (280, 0), 52)])]),
        node("ChallengePlay", (1000, 200), (0, 620), active=False, children=[
            label("LevelText", "level 1", (500, 90), (0, 0), 64)]),
        oil_bar,
        node("BloodBar", (500, 36), (0, 540), [image("#00000080", ray=False)], [
            node("BloodRateImg", (500, 36), (0, 0), [image("#E04040", ray=False, type=1, fillMethod=0, fillAmount=1)])]),
        play_rate,
        node("TapBoostTip", (800, 120), (0, -500), [image("#00000060", ray=False)],
             [label("Text", "Hold to boost", (800, 120), (0, 0), 60)], active=False),
        node("SlowDownTip", (900, 1000), (0, -200), [image("#00000080", ray=False),
                                                     {"type": "SlowDownGuide", "fields": {"HandTip": root + "SlowDownTip/HandTip"}}],
             [label("Text", "Oncoming car! Let go to slow down", (860, 140), (0, 200), 52), hand], active=False),
        node("TimeOverTip", (800, 160), (0, 0), [image("#B91C1C", ray=False)],
             [label("Text", "Out of fuel!", (800, 160), (0, 0), 72)], active=False),
        node("GetTimeTip", (600, 120), (0, 150), [image("#15803D", ray=False)],
             [label("Text", "+25s fuel", (600, 120), (0, 0), 64)], active=False),
        button("HomeBtn", "Home", (200, 120), (-400, 840)),
        node("PlayMask", (260, 160), (-400, 840), [image("#00000001")]),
    ]
    names = ["Root", "NormalPlay", "DistanceInfo", "CurDisText", "DistanceRecord", "OilSlider", "BarNormal",
             "BarSpeedUp", "HomeBtn", "PlayMask", "PlayRate", "ChallengePlay", "LeftTimeText", "LevelText",
             "TapBoostTip", "SlowDownTip", "BloodRateImg", "TimeOverTip", "GetTimeTip"]
    paths = {"Root": "Root", "NormalPlay": root + "NormalPlay", "DistanceInfo": root + "NormalPlay/DistanceInfo",
             "CurDisText": root + "NormalPlay/DistanceInfo/CurDisText",
             "DistanceRecord": root + "NormalPlay/DistanceInfo/DistanceRecord",
             "OilSlider": root + "OilBar/OilFrame/OilSlider", "BarNormal": root + "OilBar/BarNormal",
             "BarSpeedUp": root + "OilBar/BarSpeedUp", "LeftTimeText": root + "OilBar/LeftTimeText",
             "LevelText": root + "ChallengePlay/LevelText", "BloodRateImg": root + "BloodBar/BloodRateImg"}
    analysis = [paths.get(n, root + n) for n in names]
    write_panel("UIPrefab/PassModeUI", "UIPassModePlay",
                panel("UIPassModePlay", [node("Root", stretch=True, children=kids)], analysis))


def select_view():
    root = camera_choice(["PlanBHandTip", "PlanCHandTip"])
    write_panel("UIPrefab/PassModeUI", "UIPMSelectView", panel("UIPMSelectView", [root], [
        "Root", "Root/PlanABtn", "Root/PlanAOff", "Root/PlanBBtn", "Root/PlanBHandTip", "Root/PlanCBtn",
        "Root/PlanCOff", "Root/PlanCHandTip", "Root/HomeBtn"], "#000000A0"))


def main():
    count = 0
    for car_id, lv, colour in car_colours():
        write(f"PMPlayerCars/{car_id}.json", player_car(car_id, lv, colour))
        count += 1
    for stream in STREAMS:
        for name, colour, size, mass in TRAFFIC:
            write(f"PMTraffic/{stream}_{name}.json", traffic_car(stream, name, colour, size, mass))
    write("PMRoad/PMRoadSegment.json", road_segment())
    write("PMRoad/OilBuff.json", oil_buff())
    write("Scenes/PassCarPlay.json", scene())
    play_screen()
    select_view()
    print(f"wrote PassCarPlay, {count} Pass car models, {len(TRAFFIC) * len(STREAMS)} traffic cars, 2 panels")


if __name__ == "__main__":
    main()

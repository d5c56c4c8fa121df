#!/usr/bin/env python3
"""Writes the road's templates under assets/: the driving model of every car id of
"Data/MergeInfo" (PlayerCars/), the traffic cars, road segments, buildings, trees and pickups
(Road/), and the road's root object with the camera rig, start gauge, fuel gauge, car creators,
road sign and finish flag (Road/RoadRoot). Run it again after changing the numbers below;
docs/road.md explains them.

    scripts/road_assets.py
"""
import json
from pathlib import Path

from asset_json import dumps
from car_bodies import car_parts, footprint, paint
from gen_main_scene import ROW_DEPTH, SLOTS, slot_position

ASSETS = Path(__file__).resolve().parent.parent / "assets"

CAR_LAYER = 10
FREEZE_TIP = 16 | 64  # no rolling over: rotation about x and z is frozen, turning (y) is free
BOX, SPHERE, CYLINDER = 1, 2, 3

# Player cars: every car drives 0.1 a physics step (5 units a second) and boosts to twice that.
PLAYER_SPEED = 0.1
PLAYER_BOOST = 0.2
# Heavier and pushier with the level, so a high car shoves traffic aside a little harder.
PLAYER_MASS = (60, 4)       # base, per level
PLAYER_FORCE = (60, 5)      # ColliderForce: base, per level
PLAYER_DRAG = 2.0           # knocks die out quickly; driving itself is not slowed by drag

# Traffic: (name, colour, mass, speed, ColliderForce, StopMoveOnCollider, size w, h, l).
# A hit costs a player car ColliderForce / 6 of durability (level 1 has 100).
TRAFFIC = [
    ("Sedan", "#C9C9C9", 150, 0.08, 120, True, (1.8, 1.2, 3.8)),
    ("Taxi", "#F6C026", 150, 0.09, 130, True, (1.8, 1.3, 3.9)),
    ("Van", "#EFEFEF", 220, 0.075, 150, False, (2.0, 1.8, 4.4)),
    ("Truck", "#B85450", 320, 0.065, 180, False, (2.3, 2.2, 5.6)),
]
TRAFFIC_DRAG = 1.0

SEGMENT_LENGTH = 35
ROAD_WIDTH = 12
STREET_WIDTH = 8
STREET_END = 31           # end colliders stand this far out on both sides
SPAWN_X = 29              # spawners stand this far out
LANE_Z = 2                # each direction has its own lane across the street

CREATOR_LANES = (-2.6, 0.0, 2.6)
CREATOR_FRONT_Z = 10.0
CREATOR_ROW_GAP = 5.0
PARK_SLOTS = 33
MONSTER_SLOTS = 18

# Buildings: (name, colour, roof colour, w, h, d); at most 11 deep so they stay clear of the street.
CITY = [("City_1", "#9FA8B3", "#5B6470", 10, 14, 10), ("City_2", "#C4A484", "#7A5C3E", 12, 9, 9),
        ("City_3", "#7D9BB5", "#3F5870", 8, 22, 8), ("City_4", "#D9C6A5", "#8C7355", 14, 7, 11)]
FARM = [("Farm_1", "#B5523B", "#6E2E21", 9, 6, 8), ("Farm_2", "#E0D3AF", "#8B4B2F", 12, 5, 10),
        ("Farm_3", "#C9B27C", "#7D6A3E", 6, 8, 6), ("Farm_4", "#8F6B4A", "#4F3A28", 14, 4, 9)]
TREES = [("Tree_1", "#2E7D32", 2.4, 3.2), ("Tree_2", "#558B2F", 3.0, 3.8), ("Tree_3", "#1B5E20", 2.0, 4.5)]

# Pickups: (name, type, colour); types 0, 1 fuel, 2, 3 boost.
BUFFS = [("OilBuff_1", 0, "#D32F2F"), ("OilBuff_2", 1, "#F57C00"), ("BoostBuff_1", 2, "#1E88E5"),
         ("BoostBuff_2", 3, "#8E24AA")]
BUFF_DRIFT = 4.0


def obj(name, position=(0, 0, 0), rotation=(0, 0, 0), components=(), children=(), layer=0, active=True,
        tag=None, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    t = {"position": list(position), "rotation": list(rotation)}
    if scale:
        t["scale"] = list(scale)
    o["transform"] = t
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, enabled=True, **fields):
    c = {"type": kind}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def mesh(size, colour, primitive=BOX, center=(0, 0, 0), material=None):
    fields = {"primitive": primitive, "size": list(size), "center": list(center), "color": colour}
    if material:
        fields["material"] = material
    return comp("MeshRenderer", **fields)


def box(name, position, size, colour, layer=0, rotation=(0, 0, 0)):
    return obj(name, position, rotation, [mesh(size, colour)], layer=layer)


def particles(name, position=(0, 0, 0), loop=True, duration=1.0, lifetime=1.0, active=False, layer=0):
    return obj(name, position, components=[comp("ParticleSystem", duration=duration, loop=loop,
                                                startLifetime=lifetime, playOnAwake=True)],
               active=active, layer=layer)


def wheels(w, l, layer, turning, tyre=0.7):
    """Four wheels; a wheel object turns about x and holds its tyre lying on its side."""
    out = []
    for side, x in (("L", -w / 2), ("R", w / 2)):
        for end, z in (("F", l * 0.32), ("B", -l * 0.32)):
            fields = {"MoveController": ""} if turning else None
            comps = [comp("WheelRotate", **fields)] if turning else []
            round_ = obj("Tyre", rotation=(0, 0, 90),
                         components=[mesh((tyre, 0.3 * tyre / 0.7, tyre), "#202020", CYLINDER)], layer=layer)
            out.append(obj(f"Wheel_{end}{side}", (x, tyre / 2, z), components=comps, children=[round_],
                           layer=layer))
    return out


def write(path, data):
    path = ASSETS / path
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dumps(data) + "\n")


# ---- cars

def player_car(car_id, lv, colour, truck=False):
    """A driving model: the car of its level as it stands in the park (car_bodies.py) with its
    collider, mover and effects; a Monster truck is the same car on big wheels."""
    w, h, l = footprint(lv, truck)
    body = car_parts(lv, colour, CAR_LAYER, truck, wheel_components=[comp("WheelRotate", MoveController="")])
    flame = obj("Flame", (0, 0.6, -l / 2 - 0.3), active=False, layer=CAR_LAYER,
                components=[mesh((0.5, 0.3, 0.6), "#FF7A1A"),
                            comp("ParticleSystem", duration=0.5, loop=True, startLifetime=0.3)])
    smokes = obj("Smokes", (0, h + 0.4, l * 0.3), layer=CAR_LAYER,
                 components=[comp("CarSmoke", LightSmoke="Smokes/Light", MidSmoke="Smokes/Mid",
                                  ThickSmoke="Smokes/Thick")],
                 children=[particles("Light", lifetime=0.8, layer=CAR_LAYER),
                           particles("Mid", lifetime=1.4, layer=CAR_LAYER),
                           particles("Thick", lifetime=2.2, layer=CAR_LAYER)])
    return obj(car_id, layer=CAR_LAYER,
               components=[
                   comp("Rigidbody", mass=PLAYER_MASS[0] + PLAYER_MASS[1] * lv, drag=PLAYER_DRAG, angularDrag=2.0,
                        constraints=FREEZE_TIP),
                   comp("BoxCollider", size=[w, h, l], center=[0, 0.05 + h / 2, 0]),
                   comp("PlayerCarMove", Rig="", MoveSpeed=PLAYER_SPEED, BoostSpeed=PLAYER_BOOST,
                        EnableFixForward=True, EnableFixXPosition=True,
                        ColliderForce=PLAYER_FORCE[0] + PLAYER_FORCE[1] * lv, BoostEffect="Flame",
                        CarSmokeEffect="Smokes"),
                   comp("CarInfo", Move="", ControlType=10),
               ],
               children=body + [flame, smokes])


def traffic_car(name, colour, mass, speed, force, stops, size):
    w, h, l = size
    return obj(name, layer=CAR_LAYER,
               components=[
                   comp("Rigidbody", mass=mass, drag=TRAFFIC_DRAG, angularDrag=2.0, constraints=FREEZE_TIP),
                   comp("BoxCollider", size=[w, h, l], center=[0, 0.05 + h / 2, 0]),
                   comp("AiCarMove", Rig="", MoveSpeed=speed, EnableFixForward=True, EnableFixXPosition=True,
                        ColliderForce=force, StopMoveOnCollider=stops),
                   comp("CarInfo", Move="", ControlType=20),
               ],
               children=[box("Body", (0, 0.35 + h * 0.3, 0), (w, h * 0.6, l), colour, CAR_LAYER),
                         box("Top", (0, 0.35 + h * 0.75, -l * 0.05), (w * 0.9, h * 0.4, l * 0.55), colour,
                             CAR_LAYER)] + wheels(w, l, CAR_LAYER, False))


# ---- scenery

def building(name, colour, roof, w, h, d):
    return obj(name, components=[mesh((w, h, d), colour, center=(0, h / 2, 0)), comp("SizeInfo")],
               children=[box("Roof", (0, h + 0.25, 0), (w + 0.4, 0.5, d + 0.4), roof)])


def tree(name, colour, crown, trunk):
    return obj(name, children=[
        obj("Trunk", components=[mesh((0.4, trunk, 0.4), "#6D4C41", CYLINDER, center=(0, trunk / 2, 0))]),
        obj("Crown", components=[mesh((crown, crown, crown), colour, SPHERE, center=(0, trunk + crown * 0.35, 0))]),
    ])


def buff(name, kind, colour):
    shape = [box("Can", (0, 0.8, 0), (1.0, 1.2, 0.6), colour)] if kind < 2 else [
        box("Arrow", (0, 0.8, 0.2), (1.2, 0.3, 0.6), colour, rotation=(0, 45, 0)),
        box("Arrow2", (0, 0.8, -0.5), (1.2, 0.3, 0.6), colour, rotation=(0, 45, 0))]
    return obj(name, components=[comp("BoxCollider", isTrigger=True, size=[2.2, 2.0, 2.2], center=[0, 1.0, 0]),
                                 comp("GameBuff", Buff=kind, MoveBound=BUFF_DRIFT)],
               children=shape)


GRASS = "#3F6B3A"       # the main scene's ground, so the road's land joins the park's
BARE_ROAD = ("#454545", "#E8E8E8")
WATER = "#3F8FC8"
GROUND_WIDTH = 160


def bare_stretch(pond):
    """What a segment shows whatever its look: the grass on both sides and the road itself with its
    centre line, so a segment shown bare (no street, no traffic) is still a road through the fields.
    It lies a little below the looks, which cover it where they are shown."""
    half = SEGMENT_LENGTH / 2
    # The centre line's dashes are shapes of the road's own object: a segment has many of them.
    lines = [mesh((0.25, 0.01, 3.5), BARE_ROAD[1], center=(0, 0.015, -half + 3.5 + 7 * i)) for i in range(5)]
    parts = [box("Grass", (0, -0.06, 0), (GROUND_WIDTH, 0.02, SEGMENT_LENGTH + 0.05), GRASS),
             obj("BareRoad", (0, -0.02, 0), components=[mesh((ROAD_WIDTH, 0.02, SEGMENT_LENGTH), BARE_ROAD[0])] + lines)]
    if pond:
        # A pond beyond the street's end and the buildings, never in a car's way.
        parts.append(obj("Pond", (-42, -0.04, -10), components=[mesh((14, 0.02, 9), WATER),
                                                                mesh((15.5, 0.02, 10.5), "#8D7B55", center=(0, -0.005, 0))]))
    return obj("Ground", children=parts)


def segment(name, city_colours, farm_colours, pond=False):
    traffic = [f"Road/Traffic/{t[0]}" for t in TRAFFIC]
    half = SEGMENT_LENGTH / 2

    def spawner(label, x, z, heading):
        return obj(label, (x, 0.02, z), (0, heading, 0), active=False,
                   components=[comp("AiCarsCreator", CarsPrefab=traffic, CreateCarsCount=-1)])

    def end(label, x):
        return obj(label, (x, 0, 0), active=False,
                   components=[comp("BoxCollider", isTrigger=True, size=[2, 4, STREET_WIDTH], center=[0, 2, 0]),
                               comp("EndCollider")])

    def dressing(label, colours, active):
        road, street, side, mark = colours
        return obj(label, active=active, children=[
            box("Road", (0, 0.01, 0), (ROAD_WIDTH, 0.02, SEGMENT_LENGTH), road),
            box("Street", (0, 0.015, 0), (2 * STREET_END, 0.02, STREET_WIDTH), street),
            box("MarkA", (0, 0.03, -half / 2), (0.25, 0.01, 5), mark),
            box("MarkB", (0, 0.03, half / 2), (0.25, 0.01, 5), mark),
            box("SideL", (-(ROAD_WIDTH / 2 + 2), 0.05, -half / 2 - 2), (4, 0.1, half - 4), side),
            box("SideR", (ROAD_WIDTH / 2 + 2, 0.05, -half / 2 - 2), (4, 0.1, half - 4), side),
            box("SideL2", (-(ROAD_WIDTH / 2 + 2), 0.05, half / 2 + 2), (4, 0.1, half - 4), side),
            box("SideR2", (ROAD_WIDTH / 2 + 2, 0.05, half / 2 + 2), (4, 0.1, half - 4), side),
        ])

    slots = [obj(f"Tree_{i}", (x, 0, z)) for i, (x, z) in
             enumerate([(-7.5, -12), (7.5, -12), (-7.5, 12), (7.5, 12)], start=1)]
    children = [
        bare_stretch(pond),
        dressing("CityRoadUnits", city_colours, True),
        dressing("FarmRoadUnits", farm_colours, False),
        # Cars driving right are born on the left end and leave at the right end; the other way
        # round for cars driving left.
        spawner("AiCreatorRight", -SPAWN_X, -LANE_Z, 90),
        spawner("AiCreatorLeft", SPAWN_X, LANE_Z, -90),
        end("RightEndCollider", STREET_END),
        end("LeftEndCollider", -STREET_END),
        obj("BuildingsNear", (0, 0, -half + 1)),
        obj("BuildingsFar", (0, 0, STREET_WIDTH / 2 + 1.5)),
        obj("Trees", children=slots, components=[comp("RoadTree", TreeContents=[f"Trees/Tree_{i}" for i in
                                                                              range(1, 5)])]),
    ]
    # On the ignore-raycast layer, like the start apron: the first segments lie over the park, whose
    # pan and slots take the presses.
    return obj(name, layer=2, components=[
        comp("BoxCollider", size=[2 * STREET_END + 8, 1, SEGMENT_LENGTH], center=[0, -0.5, 0]),
        comp("Road", AiCreatorLeft=["AiCreatorLeft"], AiCreatorRight=["AiCreatorRight"], RoadTree="Trees",
             LeftEndCollider="LeftEndCollider", RightEndCollider="RightEndCollider",
             BuildingsStartPosition=["BuildingsNear", "BuildingsFar"], FarmRoadUnits="FarmRoadUnits",
             CityRoadUnits="CityRoadUnits"),
    ], children=children)


# ---- the road's root

def start_gauge():
    zones = []
    for i in range(9):
        zones.append(obj(f"Zone_{i}", rotation=(0, -(10 * i + 5), 0),
                         components=[mesh((0.5, 0.05, 1.4), "#D9402F", center=(0, 0, 3.2))]))
    needle = obj("ZhiZhen", children=[box("Pointer", (0, 0.1, 2.0), (0.15, 0.1, 4.0), "#FFFFFF")])
    return obj("StartQTE", (0, 4, 16), (-50, 0, 0), active=False,
               components=[comp("StartQTE", ZhiZhen="StartQTE/ZhiZhen", QTEArea="StartQTE/Zones", MinAngle=-90,
                                MaxAngle=0, MoveStep=2.5)],
               children=[obj("Zones", components=[comp("QTEArea", Renders=[f"StartQTE/Zones/Zone_{i}"
                                                                            for i in range(9)])],
                             children=zones), needle])


def event_area(name, listener):
    comps = [comp("Image", color=[1, 1, 1, 0], raycastTarget=True)]
    if listener:
        comps.append(comp(listener))
    return {"name": name, "active": False,
            "transform": {"kind": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                          "anchoredPosition": [0, 0]},
            "components": comps if listener else []}


def key_shape(prefix=""):
    gold = "#F2C230"
    return [box(prefix + "Ring", (0, 0.6, 0), (0.9, 0.9, 0.25), gold), box(prefix + "Shaft", (0, -0.3, 0),
                                                                          (0.25, 1.2, 0.25), gold),
            box(prefix + "Bit", (0.3, -0.75, 0), (0.4, 0.25, 0.25), gold)]


def key_effect():
    # The picked-up key rises in front of the camera, so it follows the drive while it spins.
    return [obj("RKey", (0, -1.5, 7)),
            obj("FlyKeyHolder", active=False, children=[obj("FlyKey", components=[comp("FlyKey")],
                                                            children=key_shape())])]


def road_key():
    # One key a level, laid by GameKeyMgr along the road (z 120 to 300 from the start).
    camera = "CameraRig/Main Camera/"
    return obj("RoadKey", components=[comp("GameKeyMgr", KeyTrf="RoadKey/Key", FlyKeyTrf=camera + "FlyKeyHolder",
                                           RKeyTrf=camera + "RKey")],
               children=[obj("Key", (0, 1.4, 200), components=[
                   comp("BoxCollider", isTrigger=True, size=[3, 3, 1.5]), comp("GameKey")], children=key_shape())])


def road_root(monster=False):
    """The road's own objects of a mode's scene: the normal one with a creator per park slot, or the
    Monster one with a truck creator per Monster slot and its own start-tap set "MonsterQTEEvent"."""
    slots = MONSTER_SLOTS if monster else PARK_SLOTS
    creator = "MonsterCarCreator" if monster else "PlayerCarCreator"
    creators = []
    for n in range(1, slots + 1):
        row, lane = divmod(n - 1, 3)
        creators.append(obj(f"Park_{n}", (CREATOR_LANES[lane], 0.02, CREATOR_FRONT_Z - CREATOR_ROW_GAP * row),
                            components=[comp(creator, ConnectParkId=f"Park_{n}")]))
    start = ("MonsterQTEEvent", "MonsterQTEListener") if monster else ("QTEEvent", "QTEListener")
    events = {"name": "RoadEvents",
              "transform": {"kind": "RectTransform"},
              "components": [comp("Canvas", sortingOrder=-10)],
              "children": [event_area(*start), event_area("BoostEvent", "BoostListener")]}
    # The park's drag receiver is the scene event set "ParkDragEvent": shown over the park, hidden while a
    # level is driven, so the pan lets go of the rig then. Its wide trigger lies under the board, below the
    # slots' triggers, so a press beside the slots still reaches it and it never meets a slot.
    far_z = slot_position(SLOTS)[1]
    park_drag = obj("ParkDragEvent", children=[
        obj("ParkCarDrag", (0, -1, far_z / 2), components=[
            comp("BoxCollider", isTrigger=True, size=[400, 0.2, far_z + 400]),
            comp("ParkCarDrag", CameraDrag="CameraRig")])])
    # One camera for the park and the road: the rig frames the park at (0, 25, -12), and its pan runs
    # from there to the far rows of the extra slots.
    camera = obj("CameraRig", (0, 25, -12), (55, 0, 0),
                 components=[comp("CameraFollow", CameraTrf="CameraRig/Main Camera", FogTrf="Fog",
                                  DragInfo="CameraRig"),
                             comp("CameraDrag", UpBoundary=far_z - 4 * ROW_DEPTH, DownBoundary=-12.0)],
                 children=[obj("Main Camera", tag="MainCamera",
                               components=[comp("Camera", fieldOfView=50, nearClipPlane=0.3, farClipPlane=600,
                                                backgroundColor="#9CC8E8")],
                               children=[] if monster else key_effect())])
    fog = obj("Fog", (0, 10, 53), components=[mesh((200, 40, 1), "#DCE6EE", material="Fog")])
    flag = obj("EndFlag", active=False, children=[
        box("PoleL", (-7, 3, 0), (0.3, 6, 0.3), "#EEEEEE"),
        box("PoleR", (7, 3, 0), (0.3, 6, 0.3), "#EEEEEE"),
        box("Banner", (0, 5.5, 0), (14, 1.2, 0.1), "#111111"),
        box("Line", (0, 0.03, 0), (ROAD_WIDTH, 0.02, 1), "#F5F5F5"),
        obj("Effects", children=[particles("ConfettiL", (-6, 6, 0), loop=False, duration=2, lifetime=2),
                                 particles("ConfettiR", (6, 6, 0), loop=False, duration=2, lifetime=2),
                                 particles("Fireworks", (0, 8, 4), loop=False, duration=2.5, lifetime=1.5)]),
    ])
    sign = obj("RoadSign", (9, 0, 14), (0, -20, 0),
               components=[comp("GameTarget3D", Root="RoadSign/Board", BGText="RoadSign/Board/Level",
                                TargetText="RoadSign/Board/Distance")],
               children=[obj("Board", children=[
                   box("Post", (0, 1.5, 0), (0.3, 3, 0.3), "#5D4037"),
                   box("Panel", (0, 3.6, 0), (4, 2, 0.2), "#2E7D32"),
                   obj("Level", (0, 4.1, -0.15), components=[comp("TextMesh", text="Level 1", color="#FFFFFF",
                                                                   fontSize=48, characterSize=0.1, anchor=4,
                                                                   alignment=1)]),
                   obj("Distance", (0, 3.3, -0.15), components=[comp("TextMesh", text="0M", color="#FFEB3B",
                                                                      fontSize=40, characterSize=0.1, anchor=4,
                                                                      alignment=1)]),
               ])])
    # On the ignore-raycast layer: it lies over the park, whose pan and slots take the presses.
    apron = obj("StartGround", (0, 0.02, -25), layer=2, components=[
        comp("BoxCollider", size=[2 * STREET_END + 8, 1, 75], center=[0, -0.5, 0]),
        mesh((ROAD_WIDTH, 0.02, 75), "#4A4A4A", center=(0, 0.01, 0))])
    return obj("RoadRoot", components=[
        comp("GameEventMgr", EventObjs=["ParkDragEvent", f"RoadEvents/{start[0]}", "RoadEvents/BoostEvent"]),
        comp("PlayEventHelper", StartQTE="StartQTE", CameraDrag="CameraRig"),
    ], children=[
        obj("Road", components=[comp("RoadManager", RoadPrefab=["Road/Segments/RoadSegment_1",
                                                                "Road/Segments/RoadSegment_2"])]),
        obj("Buildings", components=[comp("BuildingMgr", Groups=[
            {"GroupId": "01001", "Buildings": [f"Road/Buildings/{b[0]}" for b in CITY]},
            {"GroupId": "01002", "Buildings": [f"Road/Buildings/{b[0]}" for b in FARM]}],
            Trees=[f"Road/Trees/{t[0]}" for t in TREES])]),
        obj("Buffs", components=[comp("BuffsMgr", BuffsPrefab=[f"Road/Buffs/{b[0]}" for b in BUFFS])]),
        obj("BrokenCars", components=[comp("BrokenCarsMgr")]),
        obj("FuelGauge", components=[comp("CarBoostMgr")]),
        obj("PlayerCarCreators", components=[comp(creator + "Manager",
                                                  CarCreators=[f"PlayerCarCreators/Park_{n}"
                                                               for n in range(1, slots + 1)])],
            children=creators),
        camera, fog, start_gauge(), events, park_drag, flag, sign, apron, *([] if monster else [road_key()]),
    ])


def car_colours():
    """(car id, level, paint) of every car of "Data/MergeInfo", for each mode's road models."""
    infos = json.loads((ASSETS / "Data" / "MergeInfo.json").read_text())["mergeInfos"]
    for row in infos:
        for c in range(1, 5):
            yield row[f"car_color{c}"], row["Lv"], paint(row["Lv"], c)


def main():
    count = 0
    for car_id, lv, colour in car_colours():
        write(f"PlayerCars/{car_id}.json", player_car(car_id, lv, colour))
        count += 1
    for t in TRAFFIC:
        write(f"Road/Traffic/{t[0]}.json", traffic_car(*t))
    for b in CITY + FARM:
        write(f"Road/Buildings/{b[0]}.json", building(*b))
    for t in TREES:
        write(f"Road/Trees/{t[0]}.json", tree(*t))
    for b in BUFFS:
        write(f"Road/Buffs/{b[0]}.json", buff(*b))
    city = ("#3A3A3A", "#505050", "#BDBDBD", "#F5F5F5")
    farm = ("#7B5E3B", "#8D6E47", "#7CB342", "#E0C28A")
    write("Road/Segments/RoadSegment_1.json", segment("RoadSegment_1", city, farm))
    write("Road/Segments/RoadSegment_2.json", segment("RoadSegment_2", ("#333333", "#4A4A4A", "#B0B0B0",
                                                                        "#FFEB3B"), farm, pond=True))
    write("Road/RoadRoot.json", road_root())
    write("Road/MonsterRoadRoot.json", road_root(monster=True))
    trucks = json.loads((ASSETS / "Data" / "MonsterMergeInfo.json").read_text())["mergeInfos"]
    for row in trucks:
        lv = row["Lv"]
        for c in range(1, 5):
            car_id = row[f"car_color{c}"]
            write(f"MonsterPlayerCars/{car_id}.json", player_car(car_id, lv, paint(lv, c), truck=True))
    print(f"{count} car models, {len(TRAFFIC)} traffic cars, 2 segments, {len(CITY) + len(FARM)} buildings")


if __name__ == "__main__":
    main()

"""The look of every car of the game, shared by the park models (gen_car_models.py) and the driving
models of each mode (road_assets.py, gen_pass_scene.py), so a car parked in the lot and the same car
on the road are one shape in one paint.

Each of the 17 levels has a body of its own, from a small hatchback to the supercar, built of a few
simple shapes: the lower body, the cabin with its windows, bumpers, lights, wheels and what sets the
body apart (a pickup's bed, a truck's cargo box, a spoiler). The four colours of a level share the
body and differ in paint. A Monster truck is the body of its level on big wheels, lifted above them.

A car keeps within the footprint its level has always had (FOOTPRINT): slots and lanes are laid out
for it, and the driving models' colliders are that size.
"""

BOX, SPHERE, CYLINDER = 1, 2, 3

# Paint of colour 1, one per level; colours 2 to 4 are the same three paints at every level.
LEVEL_PAINTS = ["#E8505B", "#F39C32", "#F5CD3D", "#8CC63F", "#2FB7A0", "#3C8DDE", "#6C5CE7", "#B35CC8",
                "#E86FA6", "#7F8C8D", "#FF6B1A", "#2E3A59", "#1F1F1F", "#6B8E23", "#00A6D6", "#C0392B",
                "#FFD21F"]
VARIANT_PAINTS = {2: "#B0182B", 3: "#178F8F", 4: "#D4A017"}  # Ruby, Teal, Gold

# No part is white or nearly so, even in full light: white on screen is for the texts over the park.
GLASS = "#7FA7C9"
DARK_GLASS = "#2B3A4A"
TRIM = "#2B2B2B"
TYRE = "#1E1E1E"
HUB = "#9AA0A8"
HEADLIGHT = "#FFE680"
TAILLIGHT = "#D0202A"
CARGO = "#9FB3C8"

# Driving on big wheels: the Monster trucks.
TRUCK_TYRE, TRUCK_LIFT, TRUCK_WIDTH, TRUCK_LENGTH = 1.4, 1.0, 1.2, 1.05


def paint(level, colour_index):
    """The paint of a car: colour 1 is its level's own, colours 2 to 4 the shared ones."""
    return VARIANT_PAINTS.get(colour_index) or LEVEL_PAINTS[(level - 1) % len(LEVEL_PAINTS)]


def footprint(level, truck=False):
    """(width, height, length) of a level's car: the driving model's collider and the body's bounds."""
    w, h, l = 1.7 + 0.01 * level, 1.1 + 0.02 * level, 3.4 + 0.04 * level
    if truck:
        w, l = w * TRUCK_WIDTH, l * TRUCK_LENGTH
    return w, h, l


# Body by level. Lengths and z offsets are shares of the car's length, widths shares of its width,
# heights in units: hood = height of the lower body, cab = (length, z of its centre, height, width),
# glass = which windows show ("all", "front": a van's or truck's cab), axles = z of the front and
# rear wheels, tyre = wheel diameter, extras = what sets the body apart.
BODIES = {
    1: dict(kind="hatchback", hood=0.45, cab=(0.52, -0.12, 0.50, 0.88), axles=(0.32, -0.32), tyre=0.58),
    2: dict(kind="city car", hood=0.42, cab=(0.62, -0.04, 0.58, 0.90), axles=(0.30, -0.30), tyre=0.54),
    3: dict(kind="sedan", hood=0.42, cab=(0.44, -0.04, 0.44, 0.86), axles=(0.33, -0.31), tyre=0.60,
            extras=["boot_lip"]),
    4: dict(kind="coupe", hood=0.40, cab=(0.36, -0.10, 0.38, 0.82), axles=(0.33, -0.31), tyre=0.62),
    5: dict(kind="estate", hood=0.44, cab=(0.64, -0.14, 0.46, 0.88), axles=(0.33, -0.33), tyre=0.60,
            extras=["roof_rails"]),
    6: dict(kind="SUV", hood=0.58, cab=(0.58, -0.12, 0.52, 0.90), axles=(0.32, -0.32), tyre=0.76,
            extras=["roof_box"]),
    7: dict(kind="pickup", hood=0.55, cab=(0.30, 0.08, 0.55, 0.92), axles=(0.34, -0.30), tyre=0.74,
            extras=["bed"]),
    8: dict(kind="van", hood=0.50, cab=(0.80, -0.08, 0.90, 0.98), glass="front", axles=(0.34, -0.32),
            tyre=0.62),
    9: dict(kind="minibus", hood=0.48, cab=(0.90, -0.03, 0.86, 0.98), axles=(0.36, -0.34), tyre=0.62,
            extras=["bus_stripe"]),
    10: dict(kind="truck", hood=0.55, cab=(0.26, 0.34, 0.78, 0.96), glass="front", axles=(0.36, -0.30),
             tyre=0.72, extras=["cargo_box"]),
    11: dict(kind="muscle car", hood=0.46, cab=(0.36, -0.16, 0.36, 0.84), axles=(0.32, -0.32), tyre=0.66,
             extras=["stripes", "scoop"]),
    12: dict(kind="hot hatch", hood=0.44, cab=(0.50, -0.14, 0.46, 0.88), axles=(0.33, -0.33), tyre=0.64,
             extras=["roof_spoiler"]),
    13: dict(kind="limousine", hood=0.42, cab=(0.60, -0.04, 0.40, 0.86), dark=True, axles=(0.36, -0.36),
             tyre=0.60, extras=["boot_lip"]),
    14: dict(kind="off-roader", hood=0.62, cab=(0.56, -0.14, 0.56, 0.92), axles=(0.32, -0.30), tyre=0.84,
             extras=["spare_wheel", "light_bar"]),
    15: dict(kind="roadster", hood=0.40, cab=None, axles=(0.33, -0.31), tyre=0.62,
             extras=["open_top"]),
    16: dict(kind="sports car", hood=0.36, cab=(0.36, -0.06, 0.32, 0.80), axles=(0.33, -0.32), tyre=0.64,
             extras=["rear_wing"]),
    17: dict(kind="supercar", hood=0.32, cab=(0.32, -0.02, 0.30, 0.78), dark=True, axles=(0.33, -0.33),
             tyre=0.66, extras=["big_wing", "side_intakes"]),
}


def body_kind(level):
    return BODIES[min(max(level, 1), len(BODIES))]["kind"]


def _r(v):
    return round(v, 3)


def _shape(size, center, colour, primitive=BOX):
    return {"type": "MeshRenderer", "fields": {"primitive": primitive, "size": [_r(s) for s in size],
                                               "center": [_r(c) for c in center], "color": colour}}


def _part(name, shapes, layer, position=(0, 0, 0), rotation=(0, 0, 0), components=(), children=()):
    o = {"name": name}
    if layer:
        o["layer"] = layer
    o["transform"] = {"position": [_r(p) for p in position], "rotation": list(rotation)}
    o["components"] = list(shapes) + list(components)
    if children:
        o["children"] = list(children)
    return o


def car_parts(level, colour, layer=0, truck=False, wheel_components=None):
    """The visible parts of a car, as template objects under the car's root: "Body" (the paint, the
    windows, bumpers and lights; its first shape the lower body), a few leaning parts of some bodies,
    and four wheels "Wheel_<end><side>",
    each holding its "Tyre" turned on its side. `wheel_components` are put on each wheel object (the
    driving models' turning wheels)."""
    spec = BODIES[min(max(level, 1), len(BODIES))]
    w, _, l = footprint(level, truck)
    tyre = TRUCK_TYRE if truck else spec["tyre"]
    lift = TRUCK_LIFT if truck else 0.0
    half_l = l / 2
    # A truck's body sits on its big wheels' axles, the wheels standing out beside it.
    bottom = lift if truck else spec["tyre"] * 0.42
    hood = spec["hood"]
    top = bottom + hood
    body = [_shape((w, hood, l), (0, bottom + hood / 2, 0), colour)]
    glass_colour = DARK_GLASS if spec.get("dark") else GLASS
    glass, trim = [], []
    cab = spec.get("cab")
    if cab:
        cl, cz, ch, cw = cab
        length, z = l * cl, l * cz
        body.append(_shape((w * cw, ch, length), (0, top + ch / 2, z), colour))
        band = ch * 0.55
        if spec.get("glass") == "front":
            # A van's or truck's cab: the windscreen and the side windows of the front seats.
            glass.append(_shape((w * cw + 0.04, band, l * 0.16), (0, top + ch * 0.62, z + length / 2 - l * 0.07),
                                glass_colour))
        else:
            glass.append(_shape((w * cw + 0.04, band, length + 0.04), (0, top + ch * 0.58, z), glass_colour))
    # Bumpers across both ends, lights on the faces above them.
    bumper_y = bottom + 0.1
    trim.append(_shape((w + 0.04, 0.2, 0.16), (0, bumper_y, half_l + 0.02), TRIM))
    trim.append(_shape((w + 0.04, 0.2, 0.16), (0, bumper_y, -half_l - 0.02), TRIM))
    light_y = bottom + hood * 0.62
    for side in (-1, 1):
        trim.append(_shape((0.34, 0.14, 0.06), (side * w * 0.32, light_y, half_l + 0.02), HEADLIGHT))
        trim.append(_shape((0.3, 0.12, 0.06), (side * w * 0.34, light_y, -half_l - 0.02), TAILLIGHT))
    extras = list(spec.get("extras", []))
    body_extra, glass_extra, trim_extra = _extras(extras, spec, w, l, top, colour, glass_colour)
    body += body_extra
    glass += glass_extra
    trim += trim_extra
    # One object carries every fixed shape, the paint first: a car on the road is one of dozens,
    # and each object costs a little every frame.
    parts = [_part("Body", body + glass + trim, layer)]
    if "spare_wheel" in extras:
        # The off-roader's spare wheel hangs on its back door.
        parts.append(_part("SpareWheel", [_shape((0.62, 0.2, 0.62), (0, 0, 0), TYRE, CYLINDER),
                                          _shape((0.34, 0.22, 0.34), (0, 0, 0), HUB, CYLINDER)], layer,
                           position=(0, top + 0.1, -half_l - 0.12), rotation=(90, 0, 0)))
    if "open_top" in extras:
        # The roadster's windscreen leans back over the dashboard.
        parts.append(_part("Windscreen", [_shape((w * 0.84, 0.4, 0.05), (0, 0.2, 0), GLASS)], layer,
                           position=(0, top, l * 0.08), rotation=(-35, 0, 0)))
    front, rear = spec["axles"]
    tyre_width = 0.3 * tyre / 0.7 if truck else 0.26
    for end, z in (("F", l * front), ("B", l * rear)):
        out = w / 2 + (tyre_width * 0.3 if truck else -tyre_width * 0.35)
        for side, x in (("L", -out), ("R", out)):
            round_ = _part("Tyre", [_shape((tyre, tyre_width, tyre), (0, 0, 0), TYRE, CYLINDER),
                                    _shape((tyre * 0.5, tyre_width + 0.02, tyre * 0.5), (0, 0, 0), HUB, CYLINDER)],
                           layer, rotation=(0, 0, 90))
            parts.append(_part(f"Wheel_{end}{side}", [], layer, position=(x, tyre / 2, z),
                               components=wheel_components or (), children=[round_]))
    return parts


def _darker(colour, amount=0.35):
    rgb = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(c * (1 - amount)):02X}" for c in rgb)


def _extras(extras, spec, w, l, top, colour, glass_colour):
    body, glass, trim = [], [], []
    half_l = l / 2
    cab = spec.get("cab")
    cab_top = top + (cab[2] if cab else 0)
    cab_z = l * cab[1] if cab else 0
    cab_len = l * cab[0] if cab else 0
    for extra in extras:
        if extra == "boot_lip":
            body.append(_shape((w * 0.9, 0.06, 0.2), (0, top + 0.03, -half_l + 0.12), colour))
        elif extra == "roof_rails":
            for side in (-1, 1):
                trim.append(_shape((0.06, 0.08, cab_len * 0.9), (side * w * 0.36, cab_top + 0.04, cab_z), TRIM))
        elif extra == "roof_box":
            trim.append(_shape((w * 0.6, 0.22, cab_len * 0.6), (0, cab_top + 0.11, cab_z), TRIM))
        elif extra == "bed":
            # Seen from above, the open bed is its dark floor between the body's sides.
            bed_len = half_l + (cab_z - cab_len / 2) - 0.1
            trim.append(_shape((w * 0.84, 0.02, bed_len), (0, top + 0.01, -half_l + 0.06 + bed_len / 2), TRIM))
        elif extra == "bus_stripe":
            body.append(_shape((w + 0.02, 0.1, l * 0.9), (0, top + 0.02, cab_z), _darker(colour)))
        elif extra == "cargo_box":
            box_len = half_l + (cab_z - cab_len / 2) - 0.12
            body.append(_shape((w * 0.98, 1.05, box_len), (0, top + 0.525, -half_l + 0.02 + box_len / 2), CARGO))
        elif extra == "stripes":
            # Racing stripes down the bonnet, from the windscreen to the nose.
            length = half_l - (cab_z + cab_len / 2)
            for side in (-1, 1):
                body.append(_shape((0.14, 0.02, length), (side * 0.16, top + 0.01, half_l - length / 2), TRIM))
        elif extra == "scoop":
            trim.append(_shape((w * 0.3, 0.1, l * 0.16), (0, top + 0.05, half_l * 0.45), TRIM))
        elif extra == "roof_spoiler":
            trim.append(_shape((w * 0.86, 0.06, 0.3), (0, cab_top + 0.02, cab_z - cab_len / 2 - 0.08), TRIM))
        elif extra == "spare_wheel":
            pass  # a rotated part of its own
        elif extra == "light_bar":
            trim.append(_shape((w * 0.7, 0.1, 0.12), (0, cab_top + 0.05, cab_z + cab_len / 2 - 0.1), HEADLIGHT))
        elif extra == "open_top":
            # Seats behind the windscreen, a roll hoop behind them.
            trim.append(_shape((w * 0.7, 0.22, l * 0.22), (0, top + 0.11, -l * 0.06), TRIM))
            body.append(_shape((w * 0.7, 0.28, 0.1), (0, top + 0.14, -l * 0.2), colour))
        elif extra == "rear_wing":
            trim.append(_shape((w * 0.92, 0.06, 0.3), (0, top + 0.22, -half_l + 0.2), TRIM))
            for side in (-1, 1):
                trim.append(_shape((0.06, 0.2, 0.12), (side * w * 0.3, top + 0.1, -half_l + 0.2), TRIM))
        elif extra == "big_wing":
            body.append(_shape((w * 0.98, 0.06, 0.36), (0, top + 0.34, -half_l + 0.22), colour))
            for side in (-1, 1):
                trim.append(_shape((0.06, 0.32, 0.14), (side * w * 0.32, top + 0.16, -half_l + 0.22), TRIM))
        elif extra == "side_intakes":
            for side in (-1, 1):
                trim.append(_shape((0.04, spec["hood"] * 0.5, l * 0.18), (side * (w / 2 + 0.01), top - spec["hood"] * 0.45,
                                                                         -l * 0.12), TRIM))
    return body, glass, trim

#!/usr/bin/env python3
"""Draws the journey pictures named by assets/Data/GamePicturesData.json (one 256 x 256 landscape per
picture under assets/NewSprites/GamePictures/<area>/<name>.png) and the car silhouettes of the six
random chests (assets/UISprites/random_chest/carshadow/LV<level>.png, one per car level of
Data/MergeInfo), and the slot machine's car symbol (assets/UISprites/random_roll/Car.png).

Every landscape is sky, sun or moon, far hills, ground and the road the player drives on, with the
features of its area (barns and windmills, sea and lighthouses, dunes and mesas, peaks and pines,
towers and bridges); the picture number, the name and the time of day vary the colours and the
layout, so the 25 pictures tell apart at a glance. Standard library only, the same output on every
run.  Run it from anywhere:  python3 tools/gen_pictures.py [assets-folder]
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_sprites import hex_color, write_png  # noqa: E402

SIZE = 256


def lerp(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def rgb(text):
    return hex_color(text)[:3]


# Time of day by a word in the picture's name: sky top, sky horizon, light on the land.
TIMES = {
    "dawn": ("#3A5BA0", "#F7B58A", 0.85), "morning": ("#5DA9E9", "#D8F0FF", 1.0),
    "noon": ("#2D8FE0", "#BFE6FF", 1.05), "dusk": ("#2E2A5C", "#F08A5D", 0.7),
    "sunset": ("#3B2C6B", "#FF8C42", 0.75), "night": ("#0B1030", "#2A3570", 0.45),
    "star": ("#070B24", "#1E2A5A", 0.4), "lights": ("#141A3C", "#6A4C93", 0.55),
}

AREAS = {
    "Valley": {"hills": ("#5E9C4A", "#3E7D34"), "ground": "#6DB54F", "feature": "farm"},
    "Coast": {"hills": ("#7FA7A0", "#5C8C83"), "ground": "#E9D8A6", "feature": "sea"},
    "Desert": {"hills": ("#C9743C", "#A85A2A"), "ground": "#E3A857", "feature": "desert"},
    "Mountain": {"hills": ("#7C8A9E", "#56657A"), "ground": "#4F7F52", "feature": "peaks"},
    "City": {"hills": ("#56607A", "#3E465C"), "ground": "#7A7F87", "feature": "city"},
}


class Canvas:
    def __init__(self):
        self.px = [[(0.0, 0.0, 0.0)] * SIZE for _ in range(SIZE)]

    def paint(self, x0, y0, x1, y1, inside, colour):
        """colour: a tuple or a function of (x, y)."""
        for y in range(max(0, int(y0)), min(SIZE, int(math.ceil(y1)))):
            row = self.px[y]
            for x in range(max(0, int(x0)), min(SIZE, int(math.ceil(x1)))):
                if inside(x + 0.5, y + 0.5):
                    row[x] = colour(x, y) if callable(colour) else colour

    def shade(self, light):
        for row in self.px:
            for i, c in enumerate(row):
                row[i] = tuple(min(1.0, v * light) for v in c)

    def save(self, path):
        data = bytearray()
        for row in self.px:
            for r, g, b in row:
                data += bytes((round(r * 255), round(g * 255), round(b * 255), 255))
        write_png(path, SIZE, SIZE, data)


def ridge(rng, base, amp, waves):
    phases = [(rng.uniform(0.01, 0.05), rng.uniform(0, 6.28), rng.uniform(0.3, 1.0)) for _ in range(waves)]
    return lambda x: base - amp * sum(a * math.sin(f * x + p) for f, p, a in phases) / waves


def landscape(area, name, number, path):
    rng = random.Random(area + name)
    time = next((TIMES[w] for w in TIMES if w in name.lower()), TIMES["morning"])
    sky_top, sky_low, light = rgb(time[0]), rgb(time[1]), time[2]
    look = AREAS[area]
    horizon = 150 + rng.randint(-10, 10)
    c = Canvas()
    c.paint(0, 0, SIZE, SIZE, lambda x, y: True, lambda x, y: lerp(sky_top, sky_low, y / horizon))
    night = light < 0.6
    if night:
        for _ in range(60):
            sx, sy = rng.uniform(0, SIZE), rng.uniform(0, horizon - 20)
            c.paint(sx, sy, sx + 2, sy + 2, lambda x, y: True, (1.0, 1.0, 0.9))
    sun_x, sun_y = 40 + (number * 47) % 176, 40 + (number * 13) % 50
    sun = (0.95, 0.95, 1.0) if night else (1.0, 0.9, 0.45)
    c.paint(sun_x - 18, sun_y - 18, sun_x + 18, sun_y + 18, lambda x, y: math.hypot(x - sun_x, y - sun_y) < 16, sun)
    far, near = rgb(look["hills"][0]), rgb(look["hills"][1])
    back = ridge(rng, horizon - 25, 45 if area == "Mountain" else 25, 3)
    c.paint(0, 0, SIZE, horizon + 1, lambda x, y: y > back(x), lerp(far, sky_low, 0.35))
    if area == "Mountain":
        for k in range(3):
            px, top = 40 + k * 85 + rng.randint(-15, 15), 30 + rng.randint(0, 30)
            base = horizon + 2
            half = (base - top) * 0.8
            c.paint(px - half, top, px + half, base, lambda x, y, px=px, top=top, half=half, base=base:
                    abs(x - px) < (y - top) / (base - top) * half, near)
            c.paint(px - half, top, px + half, top + 25, lambda x, y, px=px, top=top, half=half, base=base:
                    abs(x - px) < (y - top) / (base - top) * half, (0.96, 0.97, 1.0))
    front = ridge(rng, horizon - 6, 12, 2)
    c.paint(0, 0, SIZE, horizon + 1, lambda x, y: y > front(x), near)
    ground = rgb(look["ground"])
    c.paint(0, horizon, SIZE, SIZE, lambda x, y: True, lambda x, y: lerp(ground, lerp(ground, (0, 0, 0), 0.3),
                                                                          (y - horizon) / (SIZE - horizon)))
    features(c, look["feature"], rng, horizon, number, night)
    # The road: from a point on the horizon to the bottom edge, with its centre line.
    vx = 90 + (number * 29) % 80
    road, line = (0.27, 0.27, 0.29), (0.97, 0.9, 0.5)

    def half_width(y):
        return 3 + (y - horizon) * 0.55

    def centre(y):
        return vx + (SIZE / 2 - vx) * (y - horizon) / (SIZE - horizon)

    c.paint(0, horizon, SIZE, SIZE, lambda x, y: abs(x - centre(y)) < half_width(y), road)
    c.paint(0, horizon + 4, SIZE, SIZE, lambda x, y: abs(x - centre(y)) < 0.6 + (y - horizon) * 0.02 and
            int(y) % 14 < 7, line)
    c.shade(light)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    c.save(path)


def features(c, kind, rng, horizon, number, night):
    window = (1.0, 0.85, 0.4) if night else (0.75, 0.85, 0.95)
    if kind == "farm":
        for k in range(2 + number % 2):
            bx, by = rng.randint(10, 200), horizon + rng.randint(8, 40)
            c.paint(bx, by, bx + 34, by + 22, lambda x, y: True, (0.72, 0.16, 0.14))
            c.paint(bx - 3, by - 12, bx + 37, by, lambda x, y, bx=bx, by=by: abs(x - bx - 17) < (y - by + 12) * 1.7,
                    (0.45, 0.1, 0.1))
        mx, my = rng.randint(20, 230), horizon - 20
        c.paint(mx - 4, my, mx + 4, horizon + 10, lambda x, y: True, (0.92, 0.92, 0.9))
        for a in range(4):
            ang = a * math.pi / 2 + number

            def blade(x, y, ang=ang):
                dx, dy = x - mx, y - my
                along = dx * math.cos(ang) + dy * math.sin(ang)
                across = -dx * math.sin(ang) + dy * math.cos(ang)
                return 0 < along < 22 and abs(across) < 3
            c.paint(mx - 24, my - 24, mx + 24, my + 24, blade, (0.95, 0.95, 0.95))
    elif kind == "sea":
        sea = (0.12, 0.45, 0.7)
        side = number % 2
        c.paint(0, horizon - 2, SIZE, SIZE, lambda x, y: (x < 100 - (y - horizon) * 0.6) if side else
                (x > 156 + (y - horizon) * 0.6), lambda x, y: lerp(sea, (0.3, 0.7, 0.9), (y - horizon) / 100))
        lx = 30 if not side else 215
        c.paint(lx - 6, horizon - 45, lx + 6, horizon, lambda x, y: True,
                lambda x, y: (0.95, 0.95, 0.95) if int(y) // 8 % 2 else (0.85, 0.15, 0.15))
        c.paint(lx - 8, horizon - 53, lx + 8, horizon - 45, lambda x, y: True, (1.0, 0.9, 0.4))
    elif kind == "desert":
        for k in range(2):
            mx, w, h = rng.randint(20, 230), rng.randint(30, 60), rng.randint(25, 45)
            c.paint(mx - w, horizon - h, mx + w, horizon + 1, lambda x, y, mx=mx, w=w, h=h:
                    abs(x - mx) < w - (horizon - y) * 0.3, (0.7, 0.33, 0.18))
        for k in range(3):
            cx, cy = rng.randint(10, 240), horizon + rng.randint(10, 60)
            c.paint(cx - 2, cy - 16, cx + 2, cy, lambda x, y: True, (0.2, 0.5, 0.25))
            c.paint(cx - 7, cy - 12, cx + 7, cy - 9, lambda x, y: True, (0.2, 0.5, 0.25))
    elif kind == "peaks":
        for k in range(7):
            tx, ty = rng.randint(5, 250), horizon + rng.randint(5, 70)
            c.paint(tx - 9, ty - 26, tx + 9, ty, lambda x, y, tx=tx, ty=ty: abs(x - tx) < (y - ty + 26) * 0.35,
                    (0.1, 0.3, 0.18))
    elif kind == "city":
        x = 0
        while x < SIZE:
            w, h = rng.randint(16, 34), rng.randint(40, 110)
            top = horizon - h
            tone = rng.uniform(0.25, 0.45)
            c.paint(x, top, x + w - 2, horizon + 1, lambda px, py: True, (tone, tone + 0.05, tone + 0.12))
            for wy in range(top + 5, horizon - 4, 9):
                for wx in range(x + 3, x + w - 6, 7):
                    if rng.random() < 0.6:
                        c.paint(wx, wy, wx + 3, wy + 4, lambda px, py: True, window)
            x += w
        if number % 2:
            c.paint(0, horizon - 30, SIZE, horizon - 24, lambda px, py: True, (0.8, 0.3, 0.2))
            for k in range(0, SIZE, 40):
                c.paint(k + 18, horizon - 50, k + 22, horizon, lambda px, py: True, (0.8, 0.3, 0.2))


def silhouette(level, path, colour=(30, 34, 44, 235)):
    """A side view of a car, dark by default; higher levels are longer and lower, so the chests'
    grand prizes hint at how rare the car is."""
    w, h = 300, 150
    length = 200 + level * 4
    body_h = max(36, 60 - level)
    left = (w - length) / 2
    ground = 118
    data = bytearray()
    for y in range(h):
        for x in range(w):
            cx, cy = x + 0.5, y + 0.5
            inside = False
            if left < cx < left + length and ground - body_h < cy < ground - 12:
                inside = True
            cab_l, cab_r = left + length * 0.28, left + length * 0.72
            slope = length * 0.12
            top = ground - body_h - 30 + level
            if top < cy <= ground - body_h and cab_l + (ground - body_h - cy) * slope / 30 < cx < \
                    cab_r - (ground - body_h - cy) * slope / 30:
                inside = True
            for wx in (left + length * 0.2, left + length * 0.8):
                if math.hypot(cx - wx, cy - (ground - 10)) < 20:
                    inside = True
            data += bytes(colour if inside else (0, 0, 0, 0))
    write_png(path, w, h, data)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), "..", "assets"))
    with open(os.path.join(root, "Data", "GamePicturesData.json")) as f:
        pictures = json.load(f)["Pictures"]
    for p in pictures:
        landscape(p["area_name"], p["pic_name"], p["group_id"] * 7 + p["pic_id"],
                  os.path.join(root, "NewSprites", "GamePictures", p["area_name"], p["pic_name"] + ".png"))
    with open(os.path.join(root, "Data", "MergeInfo.json")) as f:
        levels = [row["Lv"] for row in json.load(f)["mergeInfos"]]
    shadows = os.path.join(root, "UISprites", "random_chest", "carshadow")
    os.makedirs(shadows, exist_ok=True)
    for lv in levels:
        silhouette(lv, os.path.join(shadows, "LV%d.png" % lv))
    # The slot machine's car symbol.
    roll = os.path.join(root, "UISprites", "random_roll")
    os.makedirs(roll, exist_ok=True)
    silhouette(3, os.path.join(roll, "Car.png"), (226, 68, 58, 255))
    print("%d pictures, %d silhouettes, the reel's car" % (len(pictures), len(levels)))


if __name__ == "__main__":
    main()

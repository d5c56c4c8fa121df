#!/usr/bin/env python3
"""Draws the game's UI pictures: buttons, panels, a progress bar, a round timer face, the coin, gem,
star, lock, gift, tick, arrow, energy, piggy-bank and chest icons, the tutorial's hand and ring, a
plain car, and the placeholder flag, as RGBA PNG files under assets/UISprites/ (and the icons some
panels name as UI/Icons/), plus UISprites/SpriteBorders.json with the edges the stretchable ones keep
unstretched.

Only the Python standard library is used (the PNG is written with zlib and struct), and the output
is the same on every run, so the committed files only change when this script does.
Run it from anywhere:  python3 tools/gen_sprites.py [assets-folder]
"""

import json
import math
import os
import struct
import sys
import zlib


# ---- PNG ---------------------------------------------------------------------------------------

def write_png(path, width, height, rgba):
    """rgba: bytes of width * height * 4, rows top first."""
    raw = bytearray()
    stride = width * 4
    for y in range(height):
        raw.append(0)  # no filter
        raw += rgba[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + \
        chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


# ---- drawing -----------------------------------------------------------------------------------

def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


class Picture:
    """Straight-alpha float pixels; shapes are signed distances in pixels (negative inside)."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = [(0.0, 0.0, 0.0, 0.0)] * (width * height)

    def fill(self, distance, color):
        """color: an RGBA tuple or a function of (x, y) giving one."""
        for y in range(self.height):
            for x in range(self.width):
                d = distance(x + 0.5, y + 0.5)
                cover = max(0.0, min(1.0, 0.5 - d))
                if cover <= 0.0:
                    continue
                c = color(x + 0.5, y + 0.5) if callable(color) else color
                a = c[3] * cover
                i = y * self.width + x
                r, g, b, da = self.px[i]
                out = a + da * (1.0 - a)
                if out <= 0.0:
                    continue
                self.px[i] = ((c[0] * a + r * da * (1 - a)) / out, (c[1] * a + g * da * (1 - a)) / out,
                              (c[2] * a + b * da * (1 - a)) / out, out)

    def save(self, path):
        data = bytearray()
        for r, g, b, a in self.px:
            data += bytes((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))
        write_png(path, self.width, self.height, data)


def round_box(cx, cy, hw, hh, r):
    def d(x, y):
        qx = abs(x - cx) - (hw - r)
        qy = abs(y - cy) - (hh - r)
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def polygon(points):
    def d(x, y):
        best = 1e9
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (by - ay):
                inside = not inside
        return -best if inside else best
    return d


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def star_points(cx, cy, outer, inner, spikes=5):
    pts = []
    for i in range(spikes * 2):
        ang = -math.pi / 2 + i * math.pi / spikes
        r = outer if i % 2 == 0 else inner
        pts.append((cx + math.cos(ang) * r, cy + math.sin(ang) * r))
    return pts


def vertical(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, (y - y0) / max(y1 - y0, 1e-6))


# ---- the pictures ------------------------------------------------------------------------------

BUTTONS = {
    "Green": ("#6BE07A", "#2FAE47", "#1D7A31"),
    "Blue": ("#6CC4FF", "#2D86E0", "#1C5A9E"),
    "Yellow": ("#FFE066", "#F5B400", "#B07E00"),
    "Red": ("#FF7A6B", "#E0402F", "#9E2519"),
    "Gray": ("#D5DBE2", "#9AA5B1", "#66707B"),
}


def button(light, main, dark):
    """A raised rounded button: a dark lip under a gradient face with a soft shine."""
    p = Picture(128, 128)
    p.fill(round_box(64, 64, 62, 62, 36), hex_color(dark))
    p.fill(round_box(64, 58, 60, 56, 34), vertical(hex_color(light), hex_color(main), 4, 112))
    p.fill(round_box(64, 30, 48, 18, 18), (1.0, 1.0, 1.0, 0.22))
    return p


def panel(face, rim):
    p = Picture(128, 128)
    p.fill(round_box(64, 64, 63, 63, 32), hex_color(rim))
    p.fill(round_box(64, 64, 58, 58, 28), hex_color(face))
    return p


def bar():
    p = Picture(64, 64)
    p.fill(round_box(32, 32, 31, 31, 28), (1.0, 1.0, 1.0, 1.0))
    return p


def timer_face():
    p = Picture(128, 128)
    p.fill(circle(64, 64, 62), (1.0, 1.0, 1.0, 1.0))
    return p


def coin():
    p = Picture(128, 128)
    p.fill(circle(64, 66, 60), hex_color("#B86E12"))
    p.fill(circle(64, 62, 58), hex_color("#E89A1E"))
    p.fill(circle(64, 62, 48), vertical(hex_color("#FFE27A"), hex_color("#F5B52E"), 14, 110))
    p.fill(ring(64, 62, 48, 3), hex_color("#C27C14"))
    p.fill(polygon(star_points(64, 64, 28, 12)), hex_color("#D98A12"))
    p.fill(circle(44, 40, 9), (1.0, 1.0, 1.0, 0.5))
    return p


def gem():
    p = Picture(128, 128)
    outline = [(34, 22), (94, 22), (122, 52), (64, 120), (6, 52)]
    p.fill(polygon(outline), hex_color("#1C8FC2"))
    p.fill(polygon([(38, 28), (90, 28), (114, 52), (64, 110), (14, 52)]), hex_color("#3FC3F2"))
    p.fill(polygon([(38, 28), (90, 28), (106, 50), (22, 50)]), hex_color("#9BE7FF"))
    p.fill(polygon([(22, 54), (106, 54), (64, 106)]), hex_color("#2AA9DD"))
    p.fill(polygon([(44, 32), (60, 32), (50, 46), (34, 46)]), (1.0, 1.0, 1.0, 0.6))
    return p


def star(face_light, face, rim):
    p = Picture(128, 128)
    p.fill(polygon(star_points(64, 68, 62, 28)), hex_color(rim))
    p.fill(polygon(star_points(64, 66, 52, 23)), vertical(hex_color(face_light), hex_color(face), 14, 110))
    p.fill(circle(50, 42, 7), (1.0, 1.0, 1.0, 0.45))
    return p


def lock():
    p = Picture(128, 128)
    shackle = intersect(ring(64, 50, 28, 12), lambda x, y: y - 56)
    legs = lambda x, y: min(round_box(36, 62, 6, 10, 2)(x, y), round_box(92, 62, 6, 10, 2)(x, y))
    p.fill(lambda x, y: min(shackle(x, y), legs(x, y)), hex_color("#9AA5B1"))
    p.fill(round_box(64, 88, 46, 34, 12), hex_color("#B07E00"))
    p.fill(round_box(64, 86, 44, 32, 11), vertical(hex_color("#FFD95A"), hex_color("#F5A800"), 54, 118))
    keyhole = lambda x, y: min(circle(64, 80, 9)(x, y), round_box(64, 94, 4, 12, 2)(x, y))
    p.fill(keyhole, hex_color("#6B4A00"))
    return p


def null_flag():
    """The flag shown for a country without a picture of its own."""
    p = Picture(128, 96)
    p.fill(round_box(64, 48, 62, 46, 10), hex_color("#8D99A6"))
    p.fill(round_box(64, 48, 58, 42, 8), hex_color("#E6EAEE"))
    p.fill(intersect(round_box(64, 48, 58, 42, 8), lambda x, y: abs((x - 64) * 0.6 + (y - 48)) - 9),
           hex_color("#C9D1D9"))
    p.fill(ring(64, 48, 16, 5), hex_color("#8D99A6"))
    return p


def medal(light, face, rim, ribbon):
    """A ranking medal on its ribbon; the rank number is drawn over it by the row."""
    p = Picture(128, 128)
    p.fill(polygon([(30, 0), (58, 0), (74, 56), (46, 56)]), hex_color(ribbon))
    p.fill(polygon([(70, 0), (98, 0), (82, 56), (54, 56)]), hex_color(ribbon, 0.85))
    p.fill(circle(64, 80, 44), hex_color(rim))
    p.fill(circle(64, 78, 38), vertical(hex_color(light), hex_color(face), 40, 116))
    p.fill(ring(64, 78, 30, 3), hex_color(rim, 0.6))
    p.fill(circle(48, 62, 8), (1.0, 1.0, 1.0, 0.5))
    return p


def avatar(background, skin, hair, shirt):
    """A round player picture: head and shoulders on a coloured disc."""
    p = Picture(128, 128)
    p.fill(circle(64, 64, 62), hex_color(background))
    disc = circle(64, 64, 60)
    p.fill(intersect(disc, circle(64, 132, 46)), hex_color(shirt))
    p.fill(intersect(disc, round_box(64, 82, 10, 12, 4)), hex_color(skin))
    p.fill(circle(64, 54, 26), hex_color(skin))
    p.fill(intersect(circle(64, 50, 28), lambda x, y: y - 44), hex_color(hair))
    p.fill(circle(55, 56, 3), hex_color("#2B2B2B"))
    p.fill(circle(73, 56, 3), hex_color("#2B2B2B"))
    return p


def gift():
    """A wrapped box with a bow: the extra gifts and the reward days."""
    p = Picture(128, 128)
    p.fill(round_box(64, 84, 50, 38, 8), hex_color("#A8322A"))
    p.fill(round_box(64, 82, 48, 36, 7), vertical(hex_color("#F2675A"), hex_color("#D9463B"), 46, 118))
    p.fill(round_box(64, 50, 56, 14, 6), hex_color("#E8574A"))
    p.fill(round_box(64, 76, 9, 44, 2), hex_color("#FFD54A"))
    p.fill(round_box(64, 50, 56, 5, 2), hex_color("#FFD54A"))
    p.fill(polygon([(64, 36), (34, 14), (28, 34)]), hex_color("#FFC21A"))
    p.fill(polygon([(64, 36), (94, 14), (100, 34)]), hex_color("#FFC21A"))
    p.fill(circle(64, 36, 8), hex_color("#F5A800"))
    return p


def check():
    """The taken mark: a white tick on a green disc."""
    p = Picture(128, 128)
    p.fill(circle(64, 64, 60), hex_color("#1D7A31"))
    p.fill(circle(64, 62, 56), hex_color("#2FAE47"))
    p.fill(polygon([(30, 64), (44, 50), (58, 66), (88, 34), (102, 48), (58, 92)]), (1.0, 1.0, 1.0, 1.0))
    return p


def arrow():
    """A fat arrow pointing right; the ladders turn it for the other directions."""
    p = Picture(96, 96)
    p.fill(polygon([(8, 34), (52, 34), (52, 12), (90, 48), (52, 84), (52, 62), (8, 62)]), hex_color("#C97A00"))
    p.fill(polygon([(12, 38), (56, 38), (56, 22), (84, 48), (56, 74), (56, 58), (12, 58)]), hex_color("#FFD54A"))
    return p


def car():
    """A car seen from the side, for prizes whose car has no picture of its own."""
    p = Picture(192, 128)
    body = lambda x, y: min(round_box(96, 78, 86, 22, 12)(x, y),
                            polygon([(46, 60), (70, 30), (128, 30), (152, 60)])(x, y))
    p.fill(body, hex_color("#1C5A9E"))
    p.fill(lambda x, y: min(round_box(96, 76, 82, 19, 10)(x, y),
                            polygon([(52, 60), (74, 34), (124, 34), (146, 60)])(x, y)),
           vertical(hex_color("#6CC4FF"), hex_color("#2D86E0"), 30, 96))
    p.fill(polygon([(62, 58), (78, 38), (96, 38), (96, 58)]), hex_color("#DDF3FF"))
    p.fill(polygon([(102, 58), (102, 38), (120, 38), (136, 58)]), hex_color("#DDF3FF"))
    for cx in (52, 140):
        p.fill(circle(cx, 100, 20), hex_color("#2B2B2B"))
        p.fill(circle(cx, 100, 9), hex_color("#B9C3CC"))
    return p


def energy():
    """The energy icon: a lightning bolt on a green disc."""
    p = Picture(128, 128)
    p.fill(circle(64, 66, 60), hex_color("#1D7A31"))
    p.fill(circle(64, 62, 58), vertical(hex_color("#6BE07A"), hex_color("#2FAE47"), 6, 120))
    bolt = [(74, 12), (34, 70), (60, 70), (50, 116), (94, 52), (67, 52), (80, 12)]
    p.fill(lambda x, y: polygon(bolt)(x, y) - 3, hex_color("#B07E00"))
    p.fill(polygon(bolt), vertical(hex_color("#FFF3A0"), hex_color("#FFC21A"), 12, 116))
    return p


def piggy():
    """The piggy bank: a pink pig seen from the side with a coin slot on its back."""
    p = Picture(128, 128)
    dark, face = hex_color("#B8557A"), vertical(hex_color("#FFC2D6"), hex_color("#F08AB0"), 24, 112)
    body = lambda x, y: min(round_box(62, 70, 48, 36, 34)(x, y), round_box(108, 70, 12, 14, 6)(x, y),
                            polygon([(34, 44), (42, 20), (56, 40)])(x, y))
    for leg in (34, 80):
        p.fill(round_box(leg, 106, 9, 14, 4), dark)
    p.fill(lambda x, y: body(x, y) - 3, dark)
    p.fill(body, face)
    p.fill(round_box(62, 38, 16, 3, 2), hex_color("#7A2E4A"))
    p.fill(circle(92, 60, 5), hex_color("#3B1A28"))
    p.fill(circle(112, 70, 3), hex_color("#B8557A"))
    p.fill(circle(46, 56, 8), (1.0, 1.0, 1.0, 0.35))
    return p


def chest():
    """A treasure chest: a wooden box with a rounded lid, gold bands and a lock plate."""
    p = Picture(128, 128)
    p.fill(round_box(64, 76, 56, 40, 8), hex_color("#5A3310"))
    p.fill(round_box(64, 86, 52, 28, 5), vertical(hex_color("#C27A36"), hex_color("#8A4B1C"), 58, 114))
    p.fill(round_box(64, 46, 52, 20, 16), vertical(hex_color("#D98B45"), hex_color("#A8602A"), 26, 66))
    p.fill(round_box(64, 62, 56, 5, 2), hex_color("#FFC21A"))
    for x in (26, 102):
        p.fill(round_box(x, 76, 6, 40, 2), hex_color("#FFC21A"))
    p.fill(round_box(64, 70, 12, 14, 3), hex_color("#B07E00"))
    p.fill(round_box(64, 69, 9, 11, 2), hex_color("#FFE066"))
    p.fill(circle(64, 68, 3), hex_color("#5A3310"))
    return p


def frame():
    """The tutorial's highlight: a bright rounded ring with a dark edge, stretched around a button."""
    p = Picture(96, 96)
    p.fill(subtract(round_box(48, 48, 47, 47, 26), round_box(48, 48, 33, 33, 16)), hex_color("#7A4A00", 0.8))
    p.fill(subtract(round_box(48, 48, 44, 44, 24), round_box(48, 48, 36, 36, 18)), hex_color("#FFE066"))
    return p


def hand():
    """The tutorial's pointing hand: a glove whose fingertip is the picture's top-left quarter point."""
    p = Picture(128, 128)
    outline = hex_color("#5A3A1A")
    glove = vertical(hex_color("#FFFFFF"), hex_color("#E6E9EE"), 10, 124)
    shapes = [round_box(40, 44, 13, 36, 13), round_box(70, 92, 38, 32, 18), round_box(62, 70, 10, 14, 9),
              round_box(82, 72, 10, 14, 9), round_box(100, 78, 9, 13, 8), polygon([(34, 96), (18, 78), (28, 70), (44, 84)])]
    for shape in shapes:
        p.fill(lambda x, y, s=shape: s(x, y) - 4, outline)
    for shape in shapes:
        p.fill(shape, glove)
    p.fill(round_box(40, 20, 7, 6, 5), hex_color("#F2D4C0"))
    p.fill(round_box(70, 118, 30, 6, 4), hex_color("#3C8DDE"))
    return p


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), "..", "assets"))
    common = os.path.join(root, "UISprites", "Common")
    borders = {}

    def save(picture, name, border=None, folder=common, prefix="UISprites/Common/"):
        picture.save(os.path.join(folder, name + ".png"))
        if border:
            borders[prefix + name] = border

    for colour, shades in BUTTONS.items():
        save(button(*shades), "Button_" + colour, [40, 46, 40, 40])
    save(panel("#FFF8EC", "#E0D3BC"), "Panel", [40, 40, 40, 40])
    save(panel("#2B3A4F", "#1B2636"), "Panel_Dark", [40, 40, 40, 40])
    save(bar(), "Bar", [30, 30, 30, 30])
    save(timer_face(), "Circle")
    save(coin(), "Coin")
    save(gem(), "Gem")
    save(star("#FFE27A", "#FFB400", "#C97A00"), "Star")
    save(star("#D5DBE2", "#AAB4BF", "#7A8591"), "Star_Empty")
    save(lock(), "Lock")
    save(gift(), "Gift")
    save(check(), "Check")
    save(arrow(), "Arrow")
    save(car(), "Car")
    save(frame(), "Frame", [40, 40, 40, 40])
    save(hand(), "Hand")
    save(energy(), "Energy")
    save(piggy(), "Piggy")
    save(chest(), "Chest")
    # The icon names some panels use (UI/Icons/...) are the same pictures.
    icons = os.path.join(root, "UI", "Icons")
    os.makedirs(icons, exist_ok=True)
    for name, picture in (("coin", coin()), ("gem", gem()), ("hand", hand()), ("energy", energy())):
        save(picture, name, folder=icons, prefix="UI/Icons/")
    save(null_flag(), "Null", folder=os.path.join(root, "UISprites", "country"), prefix="UISprites/country/")

    rank = os.path.join(root, "UISprites", "Rank")
    os.makedirs(rank, exist_ok=True)
    for name, shades in (("Medal_1", ("#FFF09A", "#F2B705", "#B07E00", "#D9463B")),
                         ("Medal_2", ("#F4F7FA", "#B9C3CC", "#7D8894", "#3C79D6")),
                         ("Medal_3", ("#F5C79A", "#C7793A", "#8A4B1C", "#2FA84F"))):
        save(medal(*shades), name, folder=rank, prefix="UISprites/Rank/")
    for i, colours in enumerate((("#7FC8F8", "#F1C27D", "#4A3222", "#E4572E"),
                                 ("#F9A03F", "#8D5524", "#1B1B1B", "#3C79D6"),
                                 ("#9BE37A", "#FFDBAC", "#C58C2C", "#7B4FB8"),
                                 ("#F28DB2", "#E0AC69", "#6B3E26", "#2FA84F")), start=1):
        save(avatar(*colours), "Avatar_%d" % i, folder=rank, prefix="UISprites/Rank/")

    # Left, bottom, right, top, in pixels of the picture.
    lines = ["  %s: %s" % (json.dumps(k), json.dumps(borders[k])) for k in sorted(borders)]
    with open(os.path.join(root, "UISprites", "SpriteBorders.json"), "w") as f:
        f.write("{\n" + ",\n".join(lines) + "\n}\n")


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""Draws the game's UI pictures as RGBA PNG files under assets/UISprites/ (and the icons some panels
name as UI/Icons/), plus UISprites/SpriteBorders.json with the edges the stretchable ones keep
unstretched.

Two kinds of picture, one look:
- the shapes (buttons, panel frames, bars, the timer face, the tutorial ring, the Easy / Hard tags,
  the launch screen's logo and background, medals, avatars, the plain flag) are drawn with cairo:
  rounded, with a gradient face, an outline, a lip and a soft drop shadow, in the game's colours;
- the icons (coin, gem, energy, key, star, piggy bank, chest, gift, hand, lock, trophy, settings,
  ranking, shop, car, video, tick, arrow, bin ...) are the colour emoji of the Noto Color Emoji font,
  drawn large and scaled down, so every icon of the game has the same style.

The white pictures (Button, Bar, Circle, Tag) are tinted by the image that shows them. The output is
the same on every run (the PNG is written here without time or text chunks), so the committed files
only change when this script does. Debian packages: python3-cairo, python3-pil,
fonts-noto-color-emoji, fonts-dejavu-core.  Run it from anywhere:
  /usr/bin/python3 tools/gen_sprites.py [assets-folder]
"""

import json
import math
import os
import struct
import sys
import zlib

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_SIZE = 109  # the one size the bitmap font holds
TITLE_FONT = "DejaVu Sans"


# ---- PNG (also used by the other picture scripts) ----------------------------------------------

def write_png(path, width, height, rgba):
    """rgba: bytes of width * height * 4 (straight alpha), rows top first. Only IHDR, IDAT and
    IEND are written, so the file depends on the pixels alone."""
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


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


# ---- cairo pictures ----------------------------------------------------------------------------

def _libraries():
    try:
        import cairo  # noqa: F401
        from PIL import Image  # noqa: F401
    except ImportError as e:
        sys.exit("gen_sprites: %s (Debian packages python3-cairo and python3-pil; run with /usr/bin/python3)" % e)


class Canvas:
    """A cairo surface of the picture's size; save() writes straight-alpha RGBA."""

    def __init__(self, width, height):
        import cairo
        self.cairo = cairo
        self.width, self.height = width, height
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        self.cr = cairo.Context(self.surface)
        self.cr.set_antialias(cairo.ANTIALIAS_BEST)

    def image(self):
        from PIL import Image
        self.surface.flush()
        return Image.frombuffer("RGBA", (self.width, self.height), bytes(self.surface.get_data()), "raw",
                                "BGRa", self.surface.get_stride(), 1).copy()


def save_image(image, path):
    write_png(path, image.width, image.height, image.convert("RGBA").tobytes())


def rounded(cr, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    cr.new_sub_path()
    cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    cr.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    cr.close_path()


def vertical(cairo, y0, y1, *stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for i, colour in enumerate(stops):
        g.add_color_stop_rgba(i / max(len(stops) - 1, 1), *(hex_color(colour) if isinstance(colour, str) else colour))
    return g


def soft_shadow(cv, x, y, w, h, r, strength=0.28, spread=6):
    """A drop shadow as rings of fading black round a rounded box."""
    cr = cv.cr
    for i in range(spread, 0, -1):
        rounded(cr, x - i * 0.5, y - i * 0.5 + 1, w + i, h + i, r + i * 0.5)
        cr.set_source_rgba(0, 0, 0, strength / spread)
        cr.fill()


def raised_box(cv, light, main, dark, outline, x=4, y=3, w=120, h=114, r=32, lip=8, shine=0.35):
    """A raised rounded box: shadow, a dark lip under a gradient face, an outline and a shine."""
    cr, cairo = cv.cr, cv.cairo
    soft_shadow(cv, x, y + 2, w, h + 2, r)
    rounded(cr, x, y, w, h, r)
    cr.set_source_rgba(*hex_color(dark))
    cr.fill()
    rounded(cr, x, y, w, h - lip, r)
    cr.set_source(vertical(cairo, y, y + h - lip, light, main))
    cr.fill()
    # The shine: a pale band over the top half of the face.
    rounded(cr, x + 8, y + 5, w - 16, (h - lip) * 0.42, r - 8)
    cr.set_source(vertical(cairo, y + 5, y + 5 + (h - lip) * 0.42, (1, 1, 1, shine), (1, 1, 1, 0.04)))
    cr.fill()
    rounded(cr, x + 1, y + 1, w - 2, h - 2, r - 1)
    cr.set_source_rgba(*hex_color(outline))
    cr.set_line_width(2.5)
    cr.stroke()


# The game's colour scheme: light, main, lip and outline of each button colour.
BUTTONS = {
    "Green": ("#7BEA88", "#2FAE47", "#1D7A31", "#145C24"),
    "Blue": ("#7CCCFF", "#2D86E0", "#1C5A9E", "#123F72"),
    "Yellow": ("#FFE783", "#F5B400", "#B07E00", "#7F5A00"),
    "Red": ("#FF8A7C", "#E0402F", "#9E2519", "#731A11"),
    "Gray": ("#E2E7EC", "#9AA5B1", "#66707B", "#4A525B"),
    # Tinted by its image: every plain-coloured button of the templates gets this face.
    "White": ("#FFFFFF", "#E2E2E2", "#8C8C8C", "#6A6A6A"),
}


def button(light, main, dark, outline):
    cv = Canvas(128, 128)
    raised_box(cv, light, main, dark, outline)
    return cv.image()


def panel(face, face_low, rim, edge):
    """A panel frame: a rim round a face, a thin inner line and a shadow below."""
    cv = Canvas(128, 128)
    cr, cairo = cv.cr, cv.cairo
    soft_shadow(cv, 3, 3, 122, 121, 30, 0.3)
    rounded(cr, 3, 3, 122, 120, 30)
    cr.set_source(vertical(cairo, 3, 123, rim, edge))
    cr.fill()
    rounded(cr, 10, 10, 108, 106, 24)
    cr.set_source(vertical(cairo, 10, 116, face, face_low))
    cr.fill()
    rounded(cr, 10.5, 10.5, 107, 105, 24)
    cr.set_source_rgba(1, 1, 1, 0.25)
    cr.set_line_width(1.5)
    cr.stroke()
    rounded(cr, 3.5, 3.5, 121, 119, 30)
    cr.set_source_rgba(*hex_color(edge))
    cr.set_line_width(2)
    cr.stroke()
    return cv.image()


def rimmed_box(radius, low, rim, shine):
    """A tintable 64 x 64 rounded box: a face a little darker at the bottom, a darker rim and, for
    the pill, a shine along its top."""
    cv = Canvas(64, 64)
    cr, cairo = cv.cr, cv.cairo
    rounded(cr, 1, 1, 62, 62, radius)
    cr.set_source(vertical(cairo, 1, 63, "#FFFFFF", low))
    cr.fill()
    rounded(cr, 2, 2, 60, 60, radius - 1)
    cr.set_source_rgba(rim, rim, rim, 1)
    cr.set_line_width(2)
    cr.stroke()
    if shine:
        rounded(cr, 8, 5, 48, 18, 9)
        cr.set_source_rgba(1, 1, 1, 0.5)
        cr.fill()
    return cv.image()


def round_box():
    """The plain boxes and cards of the panels."""
    return rimmed_box(18, "#EBEBEB", 0.72, False)


def bar():
    """The pill of bars and of the top bar's boxes."""
    return rimmed_box(28, "#E4E4E4", 0.62, True)


def bar_fill():
    """The tintable face of a filled bar: stretched whole and cut at its fill, so it has no round
    ends, only a shine along its top and a shade along its bottom."""
    cv = Canvas(16, 64)
    cr, cairo = cv.cr, cv.cairo
    cr.rectangle(0, 0, 16, 64)
    cr.set_source(vertical(cairo, 0, 64, "#FFFFFF", "#F4F4F4", "#D0D0D0", "#A8A8A8"))
    cr.fill()
    cr.rectangle(0, 8, 16, 12)
    cr.set_source_rgba(1, 1, 1, 0.6)
    cr.fill()
    return cv.image()


def timer_face():
    cv = Canvas(128, 128)
    cr = cv.cr
    cr.arc(64, 64, 62, 0, 2 * math.pi)
    cr.set_source_rgba(1, 1, 1, 1)
    cr.fill()
    return cv.image()


def frame():
    """The tutorial's highlight: a glowing gold ring, stretched around what the step points at."""
    cv = Canvas(96, 96)
    cr = cv.cr
    for i in range(8, 0, -1):  # the glow outside
        rounded(cr, 8 - i, 8 - i, 80 + 2 * i, 80 + 2 * i, 24 + i)
        cr.set_source_rgba(1.0, 0.86, 0.3, 0.05)
        cr.set_line_width(2)
        cr.stroke()
    cr.set_fill_rule(cv.cairo.FILL_RULE_EVEN_ODD)
    rounded(cr, 6, 6, 84, 84, 26)
    rounded(cr, 16, 16, 64, 64, 17)
    cr.set_source_rgba(*hex_color("#7A4A00", 0.85))
    cr.fill()
    rounded(cr, 8, 8, 80, 80, 24)
    rounded(cr, 14, 14, 68, 68, 19)
    cr.set_source(vertical(cv.cairo, 8, 88, "#FFF3A6", "#FFC21A"))
    cr.fill()
    return cv.image()


def title_text(cv, text, x, y, size, fill, outline, outline_width):
    """Words centred on (x, y): an outline, then a gradient face with a shine."""
    cr, cairo = cv.cr, cv.cairo
    cr.select_font_face(TITLE_FONT, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    cr.set_font_size(size)
    ext = cr.text_extents(text)
    ox, oy = x - ext.width / 2 - ext.x_bearing, y - ext.height / 2 - ext.y_bearing
    cr.new_path()
    cr.move_to(ox, oy + outline_width * 0.6)
    cr.text_path(text)
    cr.set_source_rgba(0, 0, 0, 0.3)
    cr.set_line_join(cairo.LINE_JOIN_ROUND)
    cr.set_line_width(outline_width * 2)
    cr.stroke()
    cr.move_to(ox, oy)
    cr.text_path(text)
    cr.set_source_rgba(*hex_color(outline))
    cr.set_line_width(outline_width * 2)
    cr.stroke_preserve()
    cr.set_source(vertical(cairo, y - ext.height / 2, y + ext.height / 2, *fill))
    cr.fill()


def tag(word, light, main, dark, outline):
    """The level button's Easy / Hard tag: a ribbon with its word (drawn at twice its size)."""
    cv = Canvas(320, 112)
    raised_box(cv, light, main, dark, outline, x=6, y=4, w=308, h=100, r=40, lip=8, shine=0.3)
    title_text(cv, word, 160, 50, 56, ("#FFFFFF", "#F2F2F2"), outline, 5)
    return cv.image()


def logo():
    """The launch screen's title: the game's name in fat letters on a ribbon, under a car."""
    cv = Canvas(800, 400)
    cr, cairo = cv.cr, cv.cairo
    raised_box(cv, "#FFE783", "#F5B400", "#B07E00", "#7F5A00", x=40, y=170, w=720, h=200, r=60, lip=14, shine=0.4)
    title_text(cv, "Carlot", 400, 262, 150, ("#FFFFFF", "#FFF1C2"), "#8A3B12", 10)
    car = emoji("\U0001F697", 230)
    shadow = Canvas(800, 400)
    shadow.cr.save()
    shadow.cr.scale(1, 0.25)
    shadow.cr.arc(400, 172 * 4, 120, 0, 2 * math.pi)
    shadow.cr.restore()
    shadow.cr.set_source_rgba(0, 0, 0, 0.25)
    shadow.cr.fill()
    out = shadow.image()
    from PIL import Image
    out = Image.alpha_composite(out, cv.image())
    out.alpha_composite(car, (400 - car.width // 2, 185 - car.height))
    return out


def background(width=540, height=960):
    """The launch screen's backdrop: a sky over green hills and a road running into the distance."""
    cv = Canvas(width, height)
    cr, cairo = cv.cr, cv.cairo
    cr.rectangle(0, 0, width, height)
    cr.set_source(vertical(cairo, 0, height * 0.62, "#3FA9F5", "#8FD3FF", "#DDF3FF"))
    cr.fill()
    cr.arc(width * 0.78, height * 0.16, 46, 0, 2 * math.pi)
    cr.set_source_rgba(1, 0.95, 0.7, 0.9)
    cr.fill()
    for cx, cy, s in ((110, 150, 1.0), (380, 250, 0.8), (220, 330, 0.6)):  # clouds
        for dx, dy, r in ((0, 0, 34), (36, -12, 40), (76, 0, 32), (38, 12, 30)):
            cr.arc(cx + dx * s, cy + dy * s, r * s, 0, 2 * math.pi)
            cr.set_source_rgba(1, 1, 1, 0.92)
            cr.fill()
    horizon = height * 0.58
    for shade, lift, phase in (("#7CCB6A", 70, 0.0), ("#5DB35A", 40, 1.7)):
        cr.move_to(0, height)
        for x in range(0, width + 1, 6):
            cr.line_to(x, horizon - lift * (0.6 + 0.4 * math.sin(x / 90.0 + phase)))
        cr.line_to(width, height)
        cr.close_path()
        cr.set_source_rgba(*hex_color(shade))
        cr.fill()
    cr.rectangle(0, horizon, width, height - horizon)
    cr.set_source(vertical(cairo, horizon, height, "#57B04F", "#3E8E3C"))
    cr.fill()
    # The road: a grey wedge from the horizon to the bottom edge, with its dashed middle line.
    cr.move_to(width * 0.47, horizon)
    cr.line_to(width * 0.53, horizon)
    cr.line_to(width * 0.95, height)
    cr.line_to(width * 0.05, height)
    cr.close_path()
    cr.set_source(vertical(cairo, horizon, height, "#8A949E", "#4B535C"))
    cr.fill()
    for edge in ((0.47, 0.05), (0.53, 0.95)):
        cr.move_to(width * edge[0], horizon)
        cr.line_to(width * edge[1], height)
        cr.set_source_rgba(1, 1, 1, 0.9)
        cr.set_line_width(4)
        cr.stroke()
    t = 0.0
    while t < 1.0:
        t1 = t + 0.05 + t * 0.06
        y0, y1 = horizon + (height - horizon) * t * t, horizon + (height - horizon) * min(t1, 1.0) ** 2
        w0, w1 = 1 + 8 * t, 1 + 8 * min(t1, 1.0)
        cr.move_to(width / 2 - w0, y0)
        cr.line_to(width / 2 + w0, y0)
        cr.line_to(width / 2 + w1, y1)
        cr.line_to(width / 2 - w1, y1)
        cr.close_path()
        cr.set_source_rgba(1.0, 0.85, 0.2, 1)
        cr.fill()
        t = t1 + 0.04 + t * 0.05
    return cv.image()


def medal(light, face, rim, ribbon):
    """A ranking medal on its ribbon; the rank number is drawn over it by the row."""
    cv = Canvas(128, 128)
    cr, cairo = cv.cr, cv.cairo
    for pts, alpha in (([(30, 0), (58, 0), (74, 56), (46, 56)], 1.0), ([(70, 0), (98, 0), (82, 56), (54, 56)], 0.85)):
        cr.move_to(*pts[0])
        for p in pts[1:]:
            cr.line_to(*p)
        cr.close_path()
        cr.set_source_rgba(*hex_color(ribbon, alpha))
        cr.fill()
    cr.arc(64, 82, 44, 0, 2 * math.pi)
    cr.set_source_rgba(0, 0, 0, 0.2)
    cr.fill()
    cr.arc(64, 80, 44, 0, 2 * math.pi)
    cr.set_source_rgba(*hex_color(rim))
    cr.fill()
    cr.arc(64, 78, 37, 0, 2 * math.pi)
    cr.set_source(vertical(cairo, 40, 116, light, face))
    cr.fill()
    cr.arc(64, 78, 30, 0, 2 * math.pi)
    cr.set_source_rgba(*hex_color(rim, 0.6))
    cr.set_line_width(3)
    cr.stroke()
    cr.arc(50, 62, 7, 0, 2 * math.pi)
    cr.set_source_rgba(1, 1, 1, 0.5)
    cr.fill()
    return cv.image()


def avatar(back, skin, hair, shirt):
    """A round player picture: head and shoulders on a coloured disc."""
    cv = Canvas(128, 128)
    cr, cairo = cv.cr, cv.cairo
    cr.arc(64, 64, 62, 0, 2 * math.pi)
    cr.set_source_rgba(*hex_color(back))
    cr.fill()
    cr.save()
    cr.arc(64, 64, 58, 0, 2 * math.pi)
    cr.clip()
    cr.arc(64, 64, 58, 0, 2 * math.pi)
    cr.set_source(vertical(cairo, 6, 122, (1, 1, 1, 0.25), (0, 0, 0, 0.1)))
    cr.fill()
    cr.arc(64, 134, 46, 0, 2 * math.pi)
    cr.set_source_rgba(*hex_color(shirt))
    cr.fill()
    rounded(cr, 54, 68, 20, 26, 4)
    cr.set_source_rgba(*hex_color(skin))
    cr.fill()
    cr.restore()
    cr.arc(64, 54, 26, 0, 2 * math.pi)
    cr.set_source_rgba(*hex_color(skin))
    cr.fill()
    cr.arc(64, 50, 28, math.pi * 1.0, math.pi * 2.0)
    cr.set_source_rgba(*hex_color(hair))
    cr.fill()
    for x in (55, 73):
        cr.arc(x, 57, 3.2, 0, 2 * math.pi)
        cr.set_source_rgba(*hex_color("#2B2B2B"))
        cr.fill()
    cr.arc(64, 63, 8, 0.2 * math.pi, 0.8 * math.pi)
    cr.set_source_rgba(*hex_color("#8A3B2A"))
    cr.set_line_width(2.5)
    cr.stroke()
    return cv.image()


def null_flag():
    """The flag shown for a country without a picture of its own."""
    cv = Canvas(128, 96)
    cr = cv.cr
    rounded(cr, 2, 2, 124, 92, 10)
    cr.set_source_rgba(*hex_color("#8D99A6"))
    cr.fill()
    rounded(cr, 6, 6, 116, 84, 8)
    cr.set_source(vertical(cv.cairo, 6, 90, "#F2F4F6", "#D9DEE3"))
    cr.fill()
    cr.arc(64, 48, 16, 0, 2 * math.pi)
    cr.set_source_rgba(*hex_color("#8D99A6"))
    cr.set_line_width(5)
    cr.stroke()
    return cv.image()


# ---- emoji icons -------------------------------------------------------------------------------

_emoji_font = None


def emoji(text, size):
    """The emoji drawn at the font's own size, cropped to what it covers and scaled so its longer
    side is size pixels."""
    global _emoji_font
    from PIL import Image, ImageDraw, ImageFont
    if _emoji_font is None:
        if not os.path.exists(EMOJI_FONT):
            sys.exit("gen_sprites: no %s (Debian package fonts-noto-color-emoji)" % EMOJI_FONT)
        _emoji_font = ImageFont.truetype(EMOJI_FONT, EMOJI_SIZE)
    big = Image.new("RGBA", (200, 200), (0, 0, 0, 0))
    ImageDraw.Draw(big).text((20, 20), text, font=_emoji_font, embedded_color=True)
    box = big.getbbox()
    if box is None:
        sys.exit("gen_sprites: the emoji font has no picture for U+%04X" % ord(text[0]))
    big = big.crop(box)
    scale = size / max(big.width, big.height)
    return big.resize((max(1, round(big.width * scale)), max(1, round(big.height * scale))), Image.LANCZOS)


def icon(text, width=128, height=128, margin=4, drop=True):
    """An emoji centred on a transparent picture, with a faint shadow under it."""
    from PIL import Image, ImageFilter
    pic = emoji(text, min(width, height) - 2 * margin)
    out = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    at = ((width - pic.width) // 2, (height - pic.height) // 2)
    if drop:
        shade = Image.new("RGBA", pic.size, (0, 0, 0, 0))
        shade.putalpha(pic.getchannel("A").point(lambda a: a * 0.3))
        layer = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        layer.alpha_composite(shade, (at[0], min(at[1] + 3, height - pic.height)))
        out = Image.alpha_composite(out, layer.filter(ImageFilter.GaussianBlur(2)))
    out.alpha_composite(pic, at)
    return out


def greyed(image):
    """An icon's grey twin (the empty star): its lightness kept, its colour gone, a little faded."""
    from PIL import Image
    grey = image.convert("LA").convert("RGBA")
    r, g, b, a = grey.split()
    lift = lambda v: int(110 + v * 0.45)  # noqa: E731
    return Image.merge("RGBA", (r.point(lift), g.point(lift), b.point(lambda v: int(120 + v * 0.45)), a))


def hand():
    """The tutorial's pointing hand, its fingertip at (0.31, 0.06) of the picture from its top left
    (where the tutorial's guides place it)."""
    from PIL import Image
    pic = emoji("\U0001F446", 116)
    # The fingertip: the middle of the topmost opaque row.
    alpha = pic.getchannel("A")
    top = next(y for y in range(pic.height) if any(alpha.getpixel((x, y)) > 128 for x in range(pic.width)))
    xs = [x for x in range(pic.width) if alpha.getpixel((x, top + 2)) > 128]
    tip_x = (xs[0] + xs[-1]) / 2
    out = Image.new("RGBA", (128, 128), (0, 0, 0, 0))
    out.alpha_composite(pic, (max(0, round(0.31 * 128 - tip_x)), max(0, round(0.06 * 128 - top))))
    return out


def chest_icon():
    """A treasure chest in the emoji's style (the font has none): wood, gold bands, a lock plate."""
    cv = Canvas(128, 128)
    cr, cairo = cv.cr, cv.cairo
    cr.save()
    cr.scale(1, 0.2)
    cr.arc(64, 118 * 5, 54, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(0, 0, 0, 0.2)
    cr.fill()
    rounded(cr, 10, 52, 108, 64, 8)
    cr.set_source(vertical(cairo, 52, 116, "#C8803C", "#8A4B1C"))
    cr.fill()
    cr.move_to(10, 60)
    cr.curve_to(10, 14, 118, 14, 118, 60)
    cr.close_path()
    cr.set_source(vertical(cairo, 22, 60, "#E39A52", "#A8602A"))
    cr.fill()
    for x in (22, 98):  # the gold bands
        rounded(cr, x, 26 if x else 26, 10, 90, 3)
        cr.set_source(vertical(cairo, 26, 116, "#FFE066", "#E0A000"))
        cr.fill()
    rounded(cr, 8, 54, 112, 10, 3)
    cr.set_source(vertical(cairo, 54, 64, "#FFE066", "#E0A000"))
    cr.fill()
    rounded(cr, 50, 56, 28, 30, 5)
    cr.set_source(vertical(cairo, 56, 86, "#FFF1A0", "#F2B705"))
    cr.fill_preserve()
    cr.set_source_rgba(*hex_color("#8A5A00"))
    cr.set_line_width(2)
    cr.stroke()
    cr.arc(64, 68, 4, 0, 2 * math.pi)
    cr.rectangle(62, 68, 4, 10)
    cr.set_source_rgba(*hex_color("#5A3310"))
    cr.fill()
    rounded(cr, 10, 21, 108, 95, 8)
    cr.set_source_rgba(*hex_color("#5A3310", 0.5))
    cr.set_line_width(2)
    cr.stroke()
    return cv.image()


# The emoji of each icon: the pictures under UISprites/Common/ and, lower case, under UI/Icons/.
EMOJI = {
    "Coin": "\U0001FA99", "Gem": "\U0001F48E", "Energy": "\u26A1", "Key": "\U0001F511", "Star": "\u2B50",
    "Piggy": "\U0001F437", "Gift": "\U0001F381", "Lock": "\U0001F512", "Trophy": "\U0001F3C6",
    "Settings": "\u2699", "Ranking": "\U0001F4CA", "Shop": "\U0001F6D2", "Video": "\U0001F3AC",
    "Check": "\u2705", "Arrow": "\u27A1", "Bin": "\U0001F5D1", "Clock": "\u23F0", "Fuel": "\u26FD",
    "Rocket": "\U0001F680", "Crown": "\U0001F451", "Flag": "\U0001F3C1", "NoAds": "\U0001F6AB",
    "Merge": "\U0001F504", "Play": "\u25B6",
}
ICON_NAMES = ("coin", "gem", "hand", "energy", "key", "star", "piggy", "chest", "gift", "lock", "trophy",
              "settings", "ranking", "shop", "car", "video", "check", "arrow")


def main():
    _libraries()
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
    common = os.path.join(root, "UISprites", "Common")
    borders = {}
    made = {}

    def save(image, name, border=None, folder=common, prefix="UISprites/Common/"):
        save_image(image, os.path.join(folder, name + ".png"))
        made[prefix + name] = image
        if border:
            borders[prefix + name] = border

    for colour, shades in BUTTONS.items():
        save(button(*shades), "Button" if colour == "White" else "Button_" + colour, [40, 46, 40, 40])
    save(panel("#FFFBF2", "#FFF1DC", "#F0B864", "#B8752A"), "Panel", [40, 40, 40, 40])
    save(panel("#34465F", "#27374C", "#4F6A8F", "#141D2A"), "Panel_Dark", [40, 40, 40, 40])
    save(panel("#FFFFFF", "#F0F0F0", "#C8C8C8", "#8A8A8A"), "Panel_White", [40, 40, 40, 40])
    save(bar(), "Bar", [30, 30, 30, 30])
    save(round_box(), "Round", [24, 24, 24, 24])
    save(bar_fill(), "Bar_Fill")
    save(timer_face(), "Circle")
    save(frame(), "Frame", [40, 40, 40, 40])
    save(tag("EASY", "#7BEA88", "#2FAE47", "#1D7A31", "#145C24"), "Tag_Easy")
    save(tag("HARD", "#FF8A7C", "#E0402F", "#9E2519", "#731A11"), "Tag_Hard")

    for name, char in EMOJI.items():
        save(icon(char), name)
    save(greyed(made["UISprites/Common/Star"]), "Star_Empty")
    save(hand(), "Hand")
    save(chest_icon(), "Chest")
    save(icon("\U0001F697", 192, 128, margin=2), "Car")

    # The icon names some panels use (UI/Icons/...) are the same pictures.
    icons = os.path.join(root, "UI", "Icons")
    for name in ICON_NAMES:
        save(made["UISprites/Common/" + name.capitalize()], name, folder=icons, prefix="UI/Icons/")
    save(null_flag(), "Null", folder=os.path.join(root, "UISprites", "country"), prefix="UISprites/country/")

    loading = os.path.join(root, "UISprites", "Loading")
    save(logo(), "Logo", folder=loading, prefix="UISprites/Loading/")
    save(background(), "Background", folder=loading, prefix="UISprites/Loading/")

    rank = os.path.join(root, "UISprites", "Rank")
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

#!/usr/bin/env python3
"""Draws the web page's GIF images into resources/web (or the folder given).

Only the Python standard library is used and every pixel is drawn here, so the
same script gives the same bytes on every machine; the GIFs are committed too.

Tree images are 16x18, the page's line height, so that the connector lines of
consecutive lines join; their background is transparent.
"""
import os
import sys

TREE_W, TREE_H = 16, 18
MID_X, MID_Y = 7, 9  # where the tree lines cross; the boxes are centred there


class Canvas:
    def __init__(self, width, height, palette, fill=0):
        self.width, self.height = width, height
        self.palette = list(palette)
        self.pixels = [[fill] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def hline(self, x0, x1, y, colour):
        for x in range(x0, x1 + 1):
            self.set(x, y, colour)

    def vline(self, x, y0, y1, colour):
        for y in range(y0, y1 + 1):
            self.set(x, y, colour)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.hline(x0, x1, y0, colour)
        self.hline(x0, x1, y1, colour)
        self.vline(x0, y0, y1, colour)
        self.vline(x1, y0, y1, colour)

    def pattern(self, x0, y0, rows, colours):
        """Draws rows of characters; each character maps to a palette index, '.' is skipped."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in colours:
                    self.set(x0 + dx, y0 + dy, colours[ch])


# GIF89a writing

def lzw_encode(indices, min_code_size):
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def emit(code, size):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += size
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def fresh_table():
        return {}, end + 1, min_code_size + 1

    table, next_code, code_size = fresh_table()
    emit(clear, code_size)
    prefix = None
    for k in indices:
        if prefix is None:
            prefix = k
            continue
        key = (prefix, k)
        if key in table:
            prefix = table[key]
            continue
        emit(prefix, code_size)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            # The decoder adds its entries one code later, so it widens its codes
            # only once the code after the table's new top has been added.
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            emit(clear, code_size)
            table, next_code, code_size = fresh_table()
        prefix = k
    if prefix is not None:
        emit(prefix, code_size)
    emit(end, code_size)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def gif_bytes(canvas, transparent=None):
    colours = len(canvas.palette)
    table_bits = 1
    while (1 << table_bits) < colours:
        table_bits += 1
    palette = canvas.palette + [(0, 0, 0)] * ((1 << table_bits) - colours)
    data = bytearray(b"GIF89a")
    data += canvas.width.to_bytes(2, "little") + canvas.height.to_bytes(2, "little")
    data += bytes([0x80 | ((table_bits - 1) << 4) | (table_bits - 1), 0, 0])
    for r, g, b in palette:
        data += bytes([r, g, b])
    if transparent is not None:
        data += bytes([0x21, 0xF9, 4, 0x01, 0, 0, transparent, 0])
    data += b"\x2c" + bytes(4) + canvas.width.to_bytes(2, "little") + canvas.height.to_bytes(2, "little") + b"\x00"
    min_code_size = max(2, table_bits)
    data.append(min_code_size)
    flat = [index for row in canvas.pixels for index in row]
    encoded = lzw_encode(flat, min_code_size)
    for start in range(0, len(encoded), 255):
        block = encoded[start:start + 255]
        data.append(len(block))
        data += block
    data += b"\x00\x3b"
    return bytes(data)


# The tree images

CLEAR = (255, 255, 255)
LINE = (160, 160, 160)
BOX = (128, 128, 128)
BOX_FILL = (255, 255, 255)
SIGN = (0, 0, 0)
TREE_PALETTE = [CLEAR, LINE, BOX, BOX_FILL, SIGN]
T_CLEAR, T_LINE, T_BOX, T_FILL, T_SIGN = range(5)


def tree_image(up, down, right, box=None):
    c = Canvas(TREE_W, TREE_H, TREE_PALETTE)
    if up:
        c.vline(MID_X, 0, MID_Y, T_LINE)
    if down:
        c.vline(MID_X, MID_Y, TREE_H - 1, T_LINE)
    if right:
        c.hline(MID_X, TREE_W - 1, MID_Y, T_LINE)
    if box:
        c.rect(MID_X - 4, MID_Y - 4, MID_X + 4, MID_Y + 4, T_FILL)
        c.frame(MID_X - 4, MID_Y - 4, MID_X + 4, MID_Y + 4, T_BOX)
        c.hline(MID_X - 2, MID_X + 2, MID_Y, T_SIGN)
        if box == "plus":
            c.vline(MID_X, MID_Y - 2, MID_Y + 2, T_SIGN)
    return c


def folder_image():
    palette = [CLEAR, (176, 128, 24), (248, 214, 110), (252, 236, 170), (230, 184, 72)]
    c = Canvas(TREE_W, TREE_H, palette)
    c.pattern(0, 3, [
        ".ooooo..........",
        "ohhhhho.........",
        "ohhhhhhooooooo..",
        "ohhhhhhhhhhhhho.",
        "offfffffffffffo.",
        "offfffffffffffo.",
        "offfffffffffffo.",
        "offfffffffffffo.",
        "offfffffffffffo.",
        "offfffffffffddo.",
        "odddddddddddddo.",
        ".oooooooooooooo.",
    ], {"o": 1, "f": 2, "h": 3, "d": 4})
    return c


def warn_image():
    palette = [CLEAR, (120, 90, 0), (255, 214, 40), (0, 0, 0)]
    c = Canvas(16, 16, palette)
    c.pattern(0, 0, [
        ".......oo.......",
        "......oyyo......",
        "......oyyo......",
        ".....oyyyyo.....",
        ".....oykkyo.....",
        "....oyykkyyo....",
        "....oyykkyyo....",
        "...oyyykkyyyo...",
        "...oyyykkyyyo...",
        "..oyyyykkyyyyo..",
        "..oyyyyyyyyyyo..",
        ".oyyyyykkyyyyyo.",
        ".oyyyyykkyyyyyo.",
        "oyyyyyyyyyyyyyyo",
        "oooooooooooooooo",
        "................",
    ], {"o": 1, "y": 2, "k": 3})
    return c


def error_image():
    palette = [CLEAR, (150, 0, 0), (220, 30, 30), (255, 255, 255)]
    c = Canvas(16, 16, palette)
    c.pattern(0, 0, [
        ".....oooooo.....",
        "...oorrrrrroo...",
        "..orrrrrrrrrro..",
        ".orrrrrrrrrrrro.",
        ".orrwwrrrrwwrro.",
        "orrrwwwrrwwwrrro",
        "orrrrwwwwwwrrrro",
        "orrrrrwwwwrrrrro",
        "orrrrrwwwwrrrrro",
        "orrrrwwwwwwrrrro",
        "orrrwwwrrwwwrrro",
        ".orrwwrrrrwwrro.",
        ".orrrrrrrrrrrro.",
        "..orrrrrrrrrro..",
        "...oorrrrrroo...",
        ".....oooooo.....",
    ], {"o": 1, "r": 2, "w": 3})
    return c


# The buttons: a small pixel font, cap height 8, x-height 6, descender 2

GLYPHS = {
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#....", "#####", ".....", "....."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#....", "#...#", ".###.", ".....", "....."],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", "..#..", ".#.#.", "#...#", ".....", "....."],
    "p": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "##..#", "#.##.", "#....", "#...."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", "#..##", ".##.#", ".....", "....."],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#", "#...#", ".....", "....."],
    "d": ["....#", "....#", ".##.#", "#..##", "#...#", "#...#", "#..##", ".##.#", ".....", "....."],
    "l": ["#", "#", "#", "#", "#", "#", "#", "#", ".", "."],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", "#...#", ".###.", ".....", "....."],
    "s": ["....", "....", ".###", "#...", ".##.", "...#", "...#", "###.", "....", "...."],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", "#...#", ".###.", ".....", "....."],
    " ": ["...", "...", "...", "...", "...", "...", "...", "...", "...", "..."],
}


def text_width(text):
    return sum(len(GLYPHS[ch][0]) for ch in text) + len(text) - 1


def button_image(label, plus):
    width, height = 82, 21
    top, bottom = (253, 253, 253), (214, 216, 220)
    shades = 8
    palette = [CLEAR, (122, 130, 142), (32, 32, 32), (255, 255, 255), (96, 96, 96)]
    first_shade = len(palette)
    for i in range(shades):
        t = i / (shades - 1)
        palette.append(tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    B_CLEAR, B_EDGE, B_TEXT, B_BOX_FILL, B_BOX = range(5)
    c = Canvas(width, height, palette)
    for y in range(1, height - 1):
        shade = first_shade + (y - 1) * shades // (height - 2)
        c.hline(1, width - 2, y, shade)
    c.hline(2, width - 3, 0, B_EDGE)
    c.hline(2, width - 3, height - 1, B_EDGE)
    c.vline(0, 2, height - 3, B_EDGE)
    c.vline(width - 1, 2, height - 3, B_EDGE)
    for x, y in ((1, 1), (width - 2, 1), (1, height - 2), (width - 2, height - 2)):
        c.set(x, y, B_EDGE)
    box = 9
    gap = 6
    group = box + gap + text_width(label)
    x0 = (width - group) // 2
    y_box = (height - box) // 2
    c.rect(x0, y_box, x0 + box - 1, y_box + box - 1, B_BOX_FILL)
    c.frame(x0, y_box, x0 + box - 1, y_box + box - 1, B_BOX)
    mid_x, mid_y = x0 + box // 2, y_box + box // 2
    c.hline(mid_x - 2, mid_x + 2, mid_y, B_TEXT)
    if plus:
        c.vline(mid_x, mid_y - 2, mid_y + 2, B_TEXT)
    x = x0 + box + gap
    baseline_top = y_box + box - 8  # the caps end on the box's bottom line
    for ch in label:
        c.pattern(x, baseline_top, GLYPHS[ch], {"#": B_TEXT})
        x += len(GLYPHS[ch][0]) + 1
    return c


def images():
    return {
        "c.gif": (tree_image(True, True, False), 0),
        "s.gif": (tree_image(False, False, False), 0),
        "b.gif": (tree_image(True, True, True), 0),
        "e.gif": (tree_image(True, False, True), 0),
        "bm.gif": (tree_image(True, True, True, "minus"), 0),
        "em.gif": (tree_image(True, False, True, "minus"), 0),
        "bp.gif": (tree_image(True, True, True, "plus"), 0),
        "ep.gif": (tree_image(True, False, True, "plus"), 0),
        "fm.gif": (folder_image(), 0),
        "warn.gif": (warn_image(), 0),
        "error.gif": (error_image(), 0),
        "expand.gif": (button_image("Expand all", True), 0),
        "collapse.gif": (button_image("Collapse all", False), 0),
    }


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "web")
    os.makedirs(target, exist_ok=True)
    for name, (canvas, transparent) in images().items():
        with open(os.path.join(target, name), "wb") as f:
            f.write(gif_bytes(canvas, transparent))


if __name__ == "__main__":
    main()

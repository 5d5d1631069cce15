#!/usr/bin/env python3
"""Draws the program's pictures (tool bar tools and the product picture) and writes them as
XPM headers in src/kr_gui/pictures/. Run it again after changing a drawing."""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "src", "kr_gui", "pictures")


class Canvas:
    def __init__(self, size, height=None):
        self.size = size
        self.height = height or size
        self.px = [[None] * size for _ in range(self.height)]

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.height:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(self.height):
            for x in range(self.size):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r, width, colour):
        for y in range(self.height):
            for x in range(self.size):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r - width <= d <= r:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        length = math.hypot(x1 - x0, y1 - y0)
        for y in range(self.height):
            for x in range(self.size):
                px, py = x + 0.5, y + 0.5
                t = max(0.0, min(1.0, ((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / (length * length)))
                if math.hypot(px - (x0 + t * (x1 - x0)), py - (y0 + t * (y1 - y0))) <= width / 2:
                    self.put(x, y, colour)

    def polygon(self, points, colour):
        for y in range(self.height):
            for x in range(self.size):
                px, py = x + 0.5, y + 0.5
                inside = False
                for i in range(len(points)):
                    (ax, ay), (bx, by) = points[i], points[i - 1]
                    if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
                        inside = not inside
                if inside:
                    self.put(x, y, colour)

    def arrow(self, x0, y0, x1, y1, width, head, colour):
        angle = math.atan2(y1 - y0, x1 - x0)
        bx, by = x1 - head * math.cos(angle), y1 - head * math.sin(angle)
        self.line(x0, y0, bx, by, width, colour)
        side = head * 0.6
        self.polygon([(x1, y1),
                      (bx + side * math.sin(angle), by - side * math.cos(angle)),
                      (bx - side * math.sin(angle), by + side * math.cos(angle))], colour)


def write(name, canvas, comment):
    colours = sorted({c for row in canvas.px for c in row if c})
    keys = "#@$%&*=+-:;oOxX0123456789abcdefghijklmnpqrstuvwyz"
    table = {c: keys[i] for i, c in enumerate(colours)}
    lines = ['"%d %d %d 1",' % (canvas.size, canvas.height, len(colours) + 1), '". c None",']
    lines += ['"%s c %s",' % (table[c], c) for c in colours]
    for row in canvas.px:
        lines.append('"' + "".join(table[c] if c else "." for c in row) + '",')
    lines[-1] = lines[-1].rstrip(",")
    with open(os.path.join(OUT, name + ".xpm.h"), "w") as out:
        out.write("// %s Made by scripts/make_pictures.py.\n" % comment)
        out.write("#pragma once\n")
        out.write("static const char* const %s_xpm[] = {\n" % name)
        out.write("\n".join(lines) + "};\n")


def tool_new():
    c = Canvas(16)
    c.polygon([(2.5, 1.5), (10.5, 1.5), (13.5, 4.5), (13.5, 14.5), (2.5, 14.5)], "#FFFFFF")
    c.frame(2, 1, 13, 14, "#404040")
    c.rect(11, 1, 13, 3, None)
    c.line(10.5, 1.5, 13.5, 4.5, 1, "#404040")
    c.line(10.5, 1.5, 10.5, 4.5, 1, "#404040")
    c.line(10.5, 4.5, 13.5, 4.5, 1, "#404040")
    c.disc(8, 9.5, 2.5, "#3070C0")
    return c


def tool_open():
    c = Canvas(16)
    c.rect(1, 3, 6, 5, "#C89B2C")
    c.rect(1, 5, 13, 13, "#E8C060")
    c.frame(1, 5, 13, 13, "#805A10")
    c.polygon([(3.5, 8.5), (15.5, 8.5), (13.5, 13.5), (1.5, 13.5)], "#F4D98A")
    c.line(3.5, 8.5, 15.5, 8.5, 1, "#805A10")
    return c


def tool_save():
    c = Canvas(16)
    c.rect(1, 1, 14, 14, "#3A5FA0")
    c.rect(4, 1, 11, 6, "#FFFFFF")
    c.rect(9, 2, 10, 5, "#3A5FA0")
    c.rect(3, 9, 12, 14, "#D8D8D8")
    c.frame(1, 1, 14, 14, "#1C2F50")
    return c


def tool_select():
    c = Canvas(16)
    c.polygon([(3, 1), (3, 13.5), (6, 10.5), (8.5, 15), (10.5, 14), (8.2, 9.6), (12.5, 9.6)], "#FFFFFF")
    c.line(3, 1, 3, 13.5, 1, "#000000")
    c.line(3, 13.5, 6, 10.5, 1, "#000000")
    c.line(6, 10.5, 8.5, 15, 1, "#000000")
    c.line(8.5, 15, 10.5, 14, 1, "#000000")
    c.line(10.5, 14, 8.2, 9.6, 1, "#000000")
    c.line(8.2, 9.6, 12.5, 9.6, 1, "#000000")
    c.line(12.5, 9.6, 3, 1, 1, "#000000")
    return c


def product():
    # A small net on a blue tile: two places with tokens, a transition and the arcs between.
    c = Canvas(128)
    c.disc(64, 64, 62, "#1F4E8C")
    c.ring(64, 64, 62, 3, "#0E2A52")
    white, token, bar = "#FFFFFF", "#F2B632", "#F2F2F2"
    c.arrow(42, 44, 56, 58, 4, 10, white)
    c.arrow(72, 70, 86, 84, 4, 10, white)
    c.disc(32, 34, 16, white)
    c.disc(32, 34, 12, "#1F4E8C")
    c.disc(27, 30, 3.5, token)
    c.disc(37, 38, 3.5, token)
    c.polygon([(52, 72), (72, 52), (78, 58), (58, 78)], bar)
    c.disc(96, 94, 16, white)
    c.disc(96, 94, 12, "#1F4E8C")
    c.disc(96, 94, 4, token)
    c.arrow(108, 76, 100, 38, 3, 9, "#9CC3F0")
    c.arrow(86, 26, 52, 24, 3, 9, "#9CC3F0")
    c.ring(96, 34, 8, 3, "#9CC3F0")
    return c


def magnifier(sign):
    # A lens over a 20 x 18 plot button with a plus (zoom in) or minus (zoom out).
    c = Canvas(20, 18)
    c.line(12.5, 12.5, 18, 17, 4, "#606060")
    c.line(12.5, 12.5, 18, 17, 2, "#A0A0A0")
    c.disc(8, 8, 7, "#000000")
    c.disc(8, 8, 5.6, "#FFFFFF")
    c.disc(6, 6, 1.5, "#E0E0E0")
    c.rect(4, 7, 11, 8, "#103060")
    c.rect(5, 7, 10, 8, "#2060C0")
    if sign == "+":
        c.rect(7, 4, 8, 11, "#103060")
        c.rect(7, 5, 8, 10, "#2060C0")
    return c


def resize(outward):
    # Four arrows at the corners of a frame, pointing out (enlarge) or in (shrink), 20 x 20.
    c = Canvas(20)
    c.rect(1, 1, 18, 18, "#FFFFFF")
    c.frame(1, 1, 18, 18, "#000000")
    c.rect(8, 8, 11, 11, "#A0A0A0")
    c.frame(8, 8, 11, 11, "#606060")
    c.rect(2, 17, 17, 17, "#E0E0E0")
    c.rect(17, 2, 17, 17, "#E0E0E0")
    for cx, cy in ((2.5, 2.5), (17.5, 2.5), (2.5, 17.5), (17.5, 17.5)):
        inner = (10 + (cx - 10) * 0.3, 10 + (cy - 10) * 0.3)
        start, end = (inner, (cx, cy)) if outward else ((cx, cy), inner)
        c.arrow(start[0], start[1], end[0], end[1], 1.6, 4, "#C02020")
        c.put(int(start[0]), int(start[1]), "#801010")
    return c


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write("bitmap_new", tool_new(), "Tool picture: a new document.")
    write("bitmap_open", tool_open(), "Tool picture: an open folder.")
    write("bitmap_save", tool_save(), "Tool picture: a disk.")
    write("bitmap_select", tool_select(), "Tool picture: the selection arrow.")
    write("korvel", product(), "The product picture, 128 x 128: a small net.")
    write("plot_zin", magnifier("+"), "Plot picture: zoom in.")
    write("plot_zot", magnifier("-"), "Plot picture: zoom out.")
    write("plot_enl", resize(True), "Plot picture: enlarge.")
    write("plot_shr", resize(False), "Plot picture: shrink.")

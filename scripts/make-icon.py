#!/usr/bin/env python3
"""Draws the programs' icons, a screen showing a landscape with an emblem before
it: a die for kivoconf, a turning arrow for kivoshow. Writes one as a 16-colour
.ico with a 32 x 32 and a 16 x 16 image.

Usage: make-icon.py kivoconf|kivoshow OUTPUT.ico
       (the build uses the committed config/kivoconf.ico and runner/kivoshow.ico)
"""
import math
import struct
import sys

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, GREEN, NAVY, TEAL, SILVER, GRAY, RED, LIME, YELLOW, BLUE, AQUA, WHITE = (
    0, 2, 4, 6, 7, 8, 9, 10, 11, 12, 14, 15)
CLEAR = None  # transparent


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[CLEAR] * size for _ in range(size)]

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def fill(self, left, top, right, bottom, colour):
        """Fills the rectangle with corners (left, top) and (right, bottom), both included."""
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        self.fill(left, top, right, top, colour)
        self.fill(left, bottom, right, bottom, colour)
        self.fill(left, top, left, bottom, colour)
        self.fill(right, top, right, bottom, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(cy - radius, cy + radius + 1):
            for x in range(cx - radius, cx + radius + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius + radius // 2:
                    self.put(x, y, colour)


def landscape(c, left, top, right, bottom, sun, sun_radius):
    """Sky, sun and two hills inside the screen rectangle; a sun of radius 0 is 2 x 2."""
    c.fill(left, top, right, bottom, AQUA)
    if sun_radius == 0:
        c.fill(sun[0], sun[1], sun[0] + 1, sun[1] + 1, YELLOW)
    else:
        c.disc(sun[0], sun[1], sun_radius, YELLOW)
    width = right - left + 1
    height = bottom - top + 1
    for x in range(left, right + 1):
        u = (x - left) / max(width - 1, 1)
        far = top + round(height * (0.45 + 0.5 * (u - 0.75) ** 2))
        near = top + round(height * (0.7 + 0.6 * (u - 0.25) ** 2))
        c.fill(x, min(far, bottom), x, bottom, GREEN)
        c.fill(x, min(near, bottom), x, bottom, LIME)


def die(c, left, top, side, pips):
    c.fill(left, top, left + side - 1, top + side - 1, WHITE)
    c.frame(left, top, left + side - 1, top + side - 1, BLACK)
    for (px, py) in pips:
        c.put(left + px, top + py, RED if len(pips) == 1 else BLACK)


def turning_arrow(c, cx, cy, radius, ring, colour):
    """A white badge of the given radius, outlined, with an arrow that runs
    clockwise round most of a circle of radius ring and ends at the top in a
    head pointing right: the next picture."""
    badge = radius * radius + radius // 2
    for y in range(cy - radius, cy + radius + 1):
        for x in range(cx - radius, cx + radius + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= badge:
                edge = any((x + dx - cx) ** 2 + (y + dy - cy) ** 2 > badge
                           for dx in (-1, 0, 1) for dy in (-1, 0, 1))
                c.put(x, y, BLACK if edge else WHITE)
    width = 0.8 if ring > 2 else 0.6  # thicker where there is room
    for y in range(cy - ring - 1, cy + ring + 2):
        for x in range(cx - ring - 1, cx + ring + 2):
            # Clockwise from 12 o'clock; the arc leaves the upper right open.
            angle = math.degrees(math.atan2(x - cx, cy - y)) % 360
            if abs(math.hypot(x - cx, y - cy) - ring) <= width and not 5 < angle < 75:
                c.put(x, y, colour)
    head = max(ring // 2, 1)
    for column in range(head + 1):
        c.fill(cx + column, cy - ring - head + column, cx + column, cy - ring + head - column,
               colour)


def screen32():
    c = Canvas(32)
    c.fill(1, 2, 28, 23, SILVER)            # the screen's case
    c.frame(1, 2, 28, 23, BLACK)
    c.fill(2, 22, 27, 22, GRAY)              # its lower edge in shade
    c.fill(28, 3, 28, 23, BLACK)
    landscape(c, 4, 5, 25, 19, (20, 9), 2)
    c.frame(3, 4, 26, 20, GRAY)
    c.fill(11, 24, 17, 26, GRAY)             # the stand
    c.fill(7, 27, 21, 28, SILVER)
    c.frame(7, 27, 21, 28, BLACK)
    c.fill(11, 24, 11, 26, BLACK)
    c.fill(17, 24, 17, 26, BLACK)
    return c


def screen16():
    c = Canvas(16)
    c.fill(0, 1, 13, 11, SILVER)
    c.frame(0, 1, 13, 11, BLACK)
    landscape(c, 2, 3, 11, 9, (8, 4), 0)
    c.fill(5, 12, 7, 12, GRAY)
    c.fill(2, 13, 10, 13, BLACK)
    return c


def kivoconf_icons():
    big, small = screen32(), screen16()
    die(big, 20, 19, 11, [(2, 2), (3, 2), (2, 3), (3, 3), (5, 5), (5, 4), (4, 5), (4, 4),
                          (7, 7), (8, 7), (7, 8), (8, 8)])
    die(small, 9, 9, 7, [(2, 2), (4, 4)])
    return [big, small]


def kivoshow_icons():
    big, small = screen32(), screen16()
    turning_arrow(big, 24, 24, 7, 4, BLUE)
    turning_arrow(small, 12, 12, 4, 2, BLUE)
    return [big, small]


ICONS = {'kivoconf': kivoconf_icons, 'kivoshow': kivoshow_icons}


def ico_image(c):
    """One icon image: a BITMAPINFOHEADER, the palette, 4-bit colour rows and
    the 1-bit transparency mask, both bottom-up with rows padded to 4 bytes."""
    size = c.size
    colour_row = ((size * 4 + 31) // 32) * 4
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0,
                         (colour_row + mask_row) * size, 0, 0, 16, 0)
    palette = b''.join(struct.pack('BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    colours = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):
        row = [BLACK if p is CLEAR else p for p in c.pixels[y]]
        packed = bytearray((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
        colours += packed + bytes(colour_row - len(packed))
        bits = bytearray(mask_row)
        for x, p in enumerate(c.pixels[y]):
            if p is CLEAR:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + palette + bytes(colours) + bytes(mask)


def ico_file(canvases):
    images = [ico_image(c) for c in canvases]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, image in zip(canvases, images):
        out += struct.pack('<BBBBHHII', c.size, c.size, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    return out + b''.join(images)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ICONS:
        sys.exit(__doc__)
    with open(sys.argv[2], 'wb') as f:
        f.write(ico_file(ICONS[sys.argv[1]]()))


if __name__ == '__main__':
    main()

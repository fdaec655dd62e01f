"""A small anti-aliased RGBA canvas written to PNG, for the generated art (faces, icons,
panels)."""
import math
import struct
import zlib


def write_png(path, w, h, px):
    raw = b"".join(b"\x00" + bytes(px[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(t, d):
        c = struct.pack(">I", len(d)) + t + d
        return c + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Canvas:
    def __init__(self, w, h=None):
        self.w, self.h = w, h or w
        self.px = bytearray(self.w * self.h * 4)

    def save(self, path):
        write_png(path, self.w, self.h, self.px)

    def put(self, x, y, c, a):
        if 0 <= x < self.w and 0 <= y < self.h and a > 0:
            a *= (c[3] / 255.0) if len(c) > 3 else 1
            i = (y * self.w + x) * 4
            old = self.px[i + 3] / 255
            na = a + old * (1 - a)
            for k in range(3):
                self.px[i + k] = int((c[k] * a + self.px[i + k] * old * (1 - a)) / na) if na > 0 else 0
            self.px[i + 3] = int(na * 255)

    def shape(self, inside, c, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(x1) + 2), min(self.h, int(y1) + 2)
        for y in range(y0, y1):
            for x in range(x0, x1):
                n = 0
                for i in range(3):
                    for j in range(3):
                        n += inside(x + (i + 0.5) / 3, y + (j + 0.5) / 3)
                if n:
                    self.put(x, y, c, n / 9)

    def ellipse(self, cx, cy, rx, ry, c):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, c, (cx - rx, cy - ry, cx + rx, cy + ry))

    def circle(self, cx, cy, r, c):
        self.ellipse(cx, cy, r, r, c)

    def ring(self, cx, cy, r, w, c, a0=-180, a1=180):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            a = math.degrees(math.atan2(y - cy, x - cx))
            return abs(d - r) <= w / 2 and a0 <= a <= a1
        self.shape(inside, c, (cx - r - w, cy - r - w, cx + r + w, cy + r + w))

    def line(self, x0, y0, x1, y1, w, c):
        def inside(x, y):
            dx, dy = x1 - x0, y1 - y0
            t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
            return math.hypot(x - x0 - t * dx, y - y0 - t * dy) <= w / 2
        self.shape(inside, c, (min(x0, x1) - w, min(y0, y1) - w, max(x0, x1) + w, max(y0, y1) + w))

    def rrect(self, x0, y0, x1, y1, r, c):
        def inside(x, y):
            qx = max(x0 + r - x, 0, x - (x1 - r))
            qy = max(y0 + r - y, 0, y - (y1 - r))
            return x0 <= x <= x1 and y0 <= y <= y1 and qx * qx + qy * qy <= r * r
        self.shape(inside, c, (x0, y0, x1, y1))

    def polygon(self, pts, c):
        def inside(x, y):
            n, odd = len(pts), False
            for i in range(n):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    odd = not odd
            return odd
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.shape(inside, c, (min(xs), min(ys), max(xs), max(ys)))

"""Shared pieces of the interface layout scripts: the palette and type scale
(content/README.md, "Interface art"), object builders and the scene files' writer."""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes")
FONT = "fonts/DejaVuSans-Bold"
# Palette.
INK, JUNGLE, LEAF, GOLD, ORANGE = "#1C1E24FF", "#1F3B2CFF", "#3FAE5AFF", "#FFC628FF", "#FF8A1FFF"
PURPLE, PURPLE_D, SKY, RED, WHITE = "#8E4CE0FF", "#6A32AEFF", "#2F81F7FF", "#E5484DFF", "#FFFFFFFF"
BEE, BEE_D, GREY, SHADE, SHADOW = "#FFB81CFF", "#C98A0CFF", "#8A8F98FF", "#00000080", "#00000099"
# Type scale (reference 1080 x 2340).
DISPLAY, TITLE, BUTTON, COUNTER, CAPTION = 150, 96, 60, 64, 38


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


FULL = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def image(color, sprite=None, raycast=False):
    i = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        # Generated icons and shapes by their own keys; drawn art by its file name.
        i["sprite"] = sprite if sprite.startswith(("icon:", "Generated/")) else "Textures/UI/" + sprite
    return i


def text(s, size, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": s, "font": FONT, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}


def obj(name, comps, children=None, active=True):
    o = {"name": name, "components": comps}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def shadowed(name, r, s, size, color=WHITE, align="MiddleCenter", depth=6):
    """A text with a dark copy under it: readable on sky, grass and sand alike."""
    sr = dict(r)
    sr["anchoredPosition"] = [r["anchoredPosition"][0] + depth * 0.5, r["anchoredPosition"][1] - depth]
    return [obj(name + "Shadow", [sr, text(s, size, SHADOW, align)]), obj(name, [r, text(s, size, color, align)])]


def icon(name, sprite, r, color=WHITE):
    return obj(name, [r, image(color, sprite)])


# ---------------------------------------------------------------- writing
def fmt(o, ind):
    """The scene files' layout: one component a line, children indented."""
    pad = " " * ind
    head = pad + "{ " + json.dumps("name") + ": " + json.dumps(o["name"]) + ","
    lines = [head]
    if "active" in o:
        lines.append(pad + '  "active": false,')
    comps = ",\n".join(pad + "    " + json.dumps(c) for c in o["components"])
    tail = " }" if "children" not in o else ","
    lines.append(pad + '  "components": [\n' + comps + "\n" + pad + "  ]" + tail)
    if "children" in o:
        kids = ",\n".join(fmt(c, ind + 4) for c in o["children"])
        lines.append(pad + '  "children": [\n' + kids + "\n" + pad + "  ] }")
    return "\n".join(lines)


def span(textv, name, start=0):
    """Start and end of the object literal named `name` (first at or after `start`)."""
    m = re.compile(r'\{\s*"name":\s*"' + re.escape(name) + r'"').search(textv, start)
    if not m:
        raise SystemExit("no object " + name)
    i, depth, instr = m.start(), 0, False
    for j in range(i, len(textv)):
        ch = textv[j]
        if instr:
            if ch == "\\":
                continue
            if ch == '"' and textv[j - 1] != "\\":
                instr = False
            continue
        if ch == '"':
            instr = True
        elif ch in "{[":
            depth += 1
        elif ch in "}]":
            depth -= 1
            if depth == 0:
                return i, j + 1
    raise SystemExit("unbalanced " + name)


def replace(textv, name, new, within=None):
    base = span(textv, within)[0] if within else 0
    a, b = span(textv, name, base)
    line_start = textv.rfind("\n", 0, a) + 1
    ind = a - line_start
    return textv[:a] + fmt(new, ind).lstrip() + textv[b:]

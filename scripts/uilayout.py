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


def skin_head(item):
    """The picture of a skin's head: Textures/UI/<Kind>Head for a kind's first skin,
    <Kind><n>Head for its n-th ("Gorilla2" -> "Gorilla2Head")."""
    kind = item.rstrip("0123456789")
    n = item[len(kind):]
    return kind + ("" if n in ("", "1") else n) + "Head"


# ---------------------------------------------------------------- popup pieces
# The look of every popup: a dimmed view, a rounded dark panel under a banner, sliced buttons.
DIM = "#0B1420C0"
PANEL_C = "#1D3327FF"
PANEL_EDGE = "#0E1F16FF"
CLEAR = "#FFFFFF00"


def sliced(color, sprite, border, scale=1.0, raycast=False):
    i = image(color, sprite, raycast)
    i.update({"imageType": "Sliced", "sliceBorder": border, "sliceScale": scale})
    return i


def panel(name, size, pos=(0, 0)):
    """A rounded panel with a dark rim."""
    return obj(name, [rect(pos=pos, size=(size[0] + 16, size[1] + 16)), sliced(PANEL_EDGE, "Panel", 70)],
               [obj("Face", [rect((0, 0), (1, 1), size=(-16, -16)), sliced(PANEL_C, "Panel", 70)])])


def outlined(s, size, color=WHITE, align="MiddleCenter", edge="#00000099", width=4):
    t = text(s, size, color, align)
    t.update({"effect": "Outline", "effectColor": edge, "effectDistance": [width, width]})
    return t


def label(name, s, size, r, color=WHITE, edge="#00000099"):
    return obj(name, [r, outlined(s, size, color, edge=edge)])


def ribbon(name, s, pos, width=820, color=ORANGE, edge="#8A3A00FF"):
    """The title banner across a panel's top edge."""
    return obj(name, [rect(pos=pos, size=(width, 170)), sliced(color, "Button", 60)],
               [label("Label", s, 84, rect((0, 0), (1, 1), pos=(0, 6), size=(-40, 0)), WHITE, edge)])


def face(color, caption, size=64, ad=False, icon_sprite=None):
    """What a button shows: its rounded face, an optional icon and its caption."""
    kids = []
    off = 0
    if ad:
        kids.append(obj("AdBadge", [rect((0, 0.5), pos=(78, 4), size=(84, 84)), image("#00000055", "Circle")],
                        [obj("Play", [rect(pos=(4, 0), size=(50, 50)), image(WHITE, "icon:play")])]))
        off = 50
    if icon_sprite:
        kids.append(obj("Icon", [rect((0, 0.5), pos=(86, 4), size=(96, 96)), image(WHITE, icon_sprite)]))
        off = 50
    # The caption stays centred on the button; an icon sits in the left margin.
    kids.append(obj("Label", [rect((0, 0), (1, 1), pos=(0, 6), size=(-4 * off - 20, 0)), outlined(caption, size, edge="#00000070")]))
    return [FULL, sliced(color, "Button", 60)], kids


def button(name, caption, pos, size=(640, 176), color=LEAF, ad=False, icon_sprite=None, font=64):
    comps, kids = face(color, caption, font, ad, icon_sprite)
    comps = [rect(pos=pos, size=size), comps[1], {"type": "Button"}]
    comps[1]["raycastTarget"] = True
    return obj(name, comps, kids)


def stated(name, path, caption, pos, size, color, pressed, ad=False, money=False):
    """A button with a look per state (ButtonStated) under `path`."""
    def state(state_name, col):
        comps, kids = face(col, caption, 64, ad)
        if money:
            # Caption "+N" and a coin: the multiplier bar finds "MoneyTF" and "MoneyIcon".
            kids = kids[:-1] + [obj("MoneyTF", [rect((0, 0), (1, 1), pos=(10, 6), size=(-200, 0)), outlined("+0", 66, edge="#00000070")]),
                                obj("MoneyIcon", [rect((1, 0.5), pos=(-80, 4), size=(90, 90)), image(WHITE, "Coin")])]
        return obj(state_name, comps, kids)
    comps = [rect(pos=pos, size=size), image(CLEAR, raycast=True), {"type": "Button"},
             {"type": "ButtonStated", "normalState": path + "/Normal", "pressedState": path + "/Pressed", "disabledState": path + "/Disabled"}]
    return obj(name, comps, [state("Normal", color), state("Pressed", pressed), state("Disabled", GREY)])


def text_button(name, caption, pos, size=(420, 100)):
    """A quiet way out: light text on a faint pill."""
    return obj(name, [rect(pos=pos, size=size), sliced("#FFFFFF1C", "Pill", 60, raycast=True), {"type": "Button"}],
               [obj("Label", [FULL, outlined(caption, 44, "#DDE6E0FF", edge="#00000060", width=2)])])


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


def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def rewrite(file, builders):
    path = os.path.join(ROOT, file)
    t = open(path).read()
    doc = json.loads(t)
    for name, build in builders:
        old = next(o for o in (find(r, name) for r in doc["roots"]) if o)
        new = build(old)
        if old.get("active", True) is False:
            new["active"] = False
        t = replace(t, name, new)
    json.loads(t)
    open(path, "w").write(t)

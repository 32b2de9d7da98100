#!/usr/bin/env python3
"""Writes the appearance templates built from primitives: one hat per TypeHat member, the
weapon models the role data names, the pets with their animator, and the materials they use.

Run after changing a design: python3 tools/appearance_gen/make_templates.py
The output under content/ is committed; with --check the script writes nothing and fails when a
committed file differs from what it would write (a test runs that).
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

# name -> (colour, metallic, emission colour or None)
PALETTE = {
    "white": ("#F4F1EA", 0.0, None),
    "cream": ("#F3E6C8", 0.0, None),
    "red": ("#D9302C", 0.0, None),
    "dark_red": ("#8E1B1B", 0.0, None),
    "orange": ("#F08A24", 0.0, None),
    "yellow": ("#F5D033", 0.0, None),
    "gold": ("#E8B923", 0.8, None),
    "green": ("#3FA34D", 0.0, None),
    "leaf": ("#6BBF3A", 0.0, None),
    "cyan": ("#38C6D9", 0.0, None),
    "blue": ("#2E5BD8", 0.0, None),
    "navy": ("#1D2A5A", 0.0, None),
    "purple": ("#8A45C9", 0.0, None),
    "pink": ("#F27BB5", 0.0, None),
    "brown": ("#7A4B2A", 0.0, None),
    "wood": ("#A8743F", 0.0, None),
    "black": ("#202024", 0.0, None),
    "grey": ("#8C8F96", 0.3, None),
    "steel": ("#C9CED6", 0.9, None),
    "dark_steel": ("#5A5F68", 0.8, None),
    "skin": ("#F2C29B", 0.0, None),
    "laser_cyan": ("#7FF6FF", 0.0, "#40E8FF"),
    "laser_red": ("#FF6A6A", 0.0, "#FF2A2A"),
    "laser_green": ("#9CFF7A", 0.0, "#50FF3A"),
    "cloud": ("#EAF4FF", 0.2, "#9FC8FF"),
    "visor": ("#9FD8F0", 0.6, None),
}


def material(name):
    return "materials/appearance/" + name + ".json"


CHECK = "--check" in sys.argv
STALE = []


def write_json(relative, value):
    path = os.path.join(ROOT, relative)
    text = json.dumps(value, indent=2) + "\n"
    if CHECK:
        try:
            with open(path, encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            STALE.append(relative)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def part(pid, parent, primitive, colour, position, scale, rotation=None, shadows=False):
    o = {
        "id": pid,
        "name": pid,
        "parent": parent,
        "position": list(position),
        "scale": list(scale),
        "components": [
            {"type": "MeshFilter", "fields": {"primitive": primitive}},
            {
                "type": "MeshRenderer",
                "fields": {"materials": [material(colour)], "castShadows": shadows},
            },
        ],
    }
    if rotation is not None:
        o["rotation"] = list(rotation)
    return o


class Model:
    """A root object and its primitive parts."""

    def __init__(self, name, components=None, root_extra=None):
        self.root = {"id": "root", "name": name, "components": components or []}
        if root_extra:
            self.root.update(root_extra)
        self.objects = [self.root]
        self.count = 0

    def add(self, primitive, colour, position, scale, rotation=None, parent="root", pid=None,
            shadows=False):
        self.count += 1
        pid = pid or "p%d" % self.count
        self.objects.append(part(pid, parent, primitive, colour, position, scale, rotation,
                                 shadows))
        return pid

    def empty(self, pid, parent="root", position=(0, 0, 0), active=True, components=None,
              rotation=None):
        o = {"id": pid, "name": pid, "parent": parent, "position": list(position),
             "components": components or []}
        if not active:
            o["active"] = False
        if rotation is not None:
            o["rotation"] = list(rotation)
        self.objects.append(o)
        return pid

    def json(self):
        return {"objects": self.objects}


# --- Hats: the anchor sits on the crown of the head; +z is forward, metres. ---

def hat_egg(m):
    m.add("Sphere", "cream", (0, 0.12, 0), (0.34, 0.44, 0.34))
    m.add("Box", "white", (0.06, 0.16, 0.16), (0.12, 0.03, 0.03), (0, 0, 30))
    m.add("Box", "white", (-0.05, 0.2, 0.15), (0.1, 0.03, 0.03), (0, 0, -35))


def hat_kung_fu(m):
    m.add("Cylinder", "red", (0, -0.1, 0), (0.62, 0.08, 0.58))
    m.add("Box", "red", (0.06, -0.18, -0.32), (0.06, 0.3, 0.03), (20, 0, 15))
    m.add("Box", "red", (-0.06, -0.2, -0.32), (0.06, 0.32, 0.03), (25, 0, -15))


def hat_destap(m):
    m.add("Cone", "dark_red", (0, 0.08, 0), (0.34, 0.18, 0.34), (180, 0, 0))
    m.add("Cylinder", "wood", (0, 0.42, 0), (0.07, 0.55, 0.07))


def hat_corona(m):
    m.add("Cylinder", "gold", (0, 0.04, 0), (0.44, 0.14, 0.44))
    for i in range(6):
        import math
        a = math.radians(60 * i)
        m.add("Cone", "gold", (0.19 * math.cos(a), 0.19, 0.19 * math.sin(a)), (0.1, 0.18, 0.1))
    m.add("Sphere", "red", (0, 0.05, 0.22), (0.07, 0.07, 0.04))


def hat_flower(m):
    import math
    m.add("Cylinder", "green", (0, 0.12, 0), (0.04, 0.26, 0.04))
    m.add("Sphere", "yellow", (0, 0.3, 0), (0.12, 0.12, 0.06))
    for i in range(6):
        a = math.radians(60 * i)
        m.add("Sphere", "pink", (0.12 * math.cos(a), 0.3 + 0.12 * math.sin(a), 0),
              (0.12, 0.12, 0.04))


def hat_box(m):
    m.add("Box", "wood", (0, 0.12, 0), (0.5, 0.42, 0.5), (0, 12, 0))
    m.add("Box", "brown", (0, 0.34, 0), (0.06, 0.01, 0.52), (0, 12, 0))


def hat_pulpo(m):
    import math
    m.add("Sphere", "purple", (0, 0.12, 0), (0.48, 0.36, 0.48))
    m.add("Sphere", "white", (0.1, 0.18, 0.2), (0.09, 0.09, 0.06))
    m.add("Sphere", "white", (-0.1, 0.18, 0.2), (0.09, 0.09, 0.06))
    for i in range(6):
        a = math.radians(60 * i + 30)
        m.add("Capsule", "purple", (0.24 * math.cos(a), -0.08, 0.24 * math.sin(a)),
              (0.08, 0.16, 0.08), (0, 0, 25 if math.cos(a) > 0 else -25))


def hat_horn(m):
    m.add("Cone", "gold", (0, 0.2, 0.14), (0.12, 0.5, 0.12), (25, 0, 0))
    m.add("Cylinder", "pink", (0, 0.0, 0.1), (0.16, 0.04, 0.16), (25, 0, 0))


def hat_audifon(m):
    m.add("Box", "black", (0, 0.06, 0), (0.62, 0.05, 0.09))
    m.add("Cylinder", "black", (0.31, -0.22, 0), (0.2, 0.08, 0.2), (0, 0, 90))
    m.add("Cylinder", "black", (-0.31, -0.22, 0), (0.2, 0.08, 0.2), (0, 0, 90))
    m.add("Cylinder", "cyan", (0.36, -0.22, 0), (0.12, 0.02, 0.12), (0, 0, 90))
    m.add("Cylinder", "cyan", (-0.36, -0.22, 0), (0.12, 0.02, 0.12), (0, 0, 90))


def hat_baby(m):
    m.add("Capsule", "lime_baby", (0, 0.2, 0), (0.22, 0.17, 0.2))
    m.add("Box", "visor", (0, 0.24, 0.09), (0.16, 0.07, 0.05))
    m.add("Box", "lime_baby", (0, 0.06, -0.02), (0.06, 0.08, 0.06))


def hat_baloon(m):
    m.add("Cylinder", "white", (0, 0.35, 0), (0.012, 0.7, 0.012))
    m.add("Sphere", "red", (0, 0.85, 0), (0.42, 0.5, 0.42))
    m.add("Cone", "red", (0, 0.6, 0), (0.08, 0.06, 0.08), (180, 0, 0))


def hat_basic(m):
    m.add("Sphere", "blue", (0, 0.0, 0), (0.56, 0.34, 0.56))
    m.add("Box", "blue", (0, -0.02, 0.34), (0.42, 0.03, 0.28))
    m.add("Sphere", "white", (0, 0.17, 0), (0.06, 0.04, 0.06))


def hat_gorrito(m):
    m.add("Sphere", "green", (0, 0.02, 0), (0.58, 0.44, 0.58))
    m.add("Cylinder", "white", (0, -0.1, 0), (0.6, 0.1, 0.6))
    m.add("Sphere", "white", (0, 0.26, 0), (0.16, 0.16, 0.16))


def hat_devil_horns(m):
    m.add("Cone", "red", (0.17, 0.08, 0.08), (0.1, 0.26, 0.1), (0, 0, -30))
    m.add("Cone", "red", (-0.17, 0.08, 0.08), (0.1, 0.26, 0.1), (0, 0, 30))


def hat_kung_fu_hat(m):
    m.add("Cone", "cream", (0, 0.1, 0), (1.0, 0.3, 1.0))
    m.add("Cylinder", "brown", (0, -0.02, 0), (1.0, 0.02, 1.0))


def hat_leaves(m):
    import math
    for i in range(8):
        a = math.radians(45 * i)
        m.add("Sphere", "leaf" if i % 2 else "green",
              (0.27 * math.cos(a), 0.0, 0.27 * math.sin(a)), (0.12, 0.26, 0.05),
              (0, -45 * i + 90, 15))


def hat_party(m):
    m.add("Cone", "pink", (0, 0.26, 0), (0.3, 0.56, 0.3))
    m.add("Cylinder", "yellow", (0, 0.14, 0), (0.24, 0.04, 0.24))
    m.add("Cylinder", "cyan", (0, 0.32, 0), (0.14, 0.04, 0.14))
    m.add("Sphere", "yellow", (0, 0.56, 0), (0.1, 0.1, 0.1))


def hat_toilet(m):
    m.add("Cylinder", "white", (0, 0.12, 0), (0.42, 0.3, 0.42))
    m.add("Cylinder", "wood", (0, 0.28, 0), (0.16, 0.02, 0.16))
    m.add("Box", "white", (0, -0.05, 0.22), (0.22, 0.3, 0.01), (-10, 0, 0))


def hat_firefighter(m):
    m.add("Sphere", "red", (0, 0.04, 0), (0.6, 0.42, 0.6))
    m.add("Cylinder", "red", (0, -0.05, -0.08), (0.8, 0.03, 0.84))
    m.add("Box", "gold", (0, 0.1, 0.3), (0.16, 0.2, 0.03), (-15, 0, 0))


def hat_police(m):
    m.add("Cylinder", "navy", (0, 0.06, 0), (0.56, 0.2, 0.56))
    m.add("Cylinder", "navy", (0, 0.18, 0.02), (0.66, 0.05, 0.66))
    m.add("Box", "black", (0, -0.03, 0.3), (0.4, 0.03, 0.18), (12, 0, 0))
    m.add("Sphere", "gold", (0, 0.1, 0.28), (0.08, 0.09, 0.03))


def hat_loki(m):
    m.add("Sphere", "gold", (0, 0.0, 0), (0.56, 0.36, 0.56))
    m.add("Cone", "gold", (0.2, 0.26, -0.1), (0.1, 0.6, 0.1), (-35, 0, -12))
    m.add("Cone", "gold", (-0.2, 0.26, -0.1), (0.1, 0.6, 0.1), (-35, 0, 12))
    m.add("Box", "green", (0, -0.06, 0.27), (0.28, 0.06, 0.03))


def hat_thor(m):
    m.add("Sphere", "steel", (0, 0.0, 0), (0.56, 0.38, 0.56))
    m.add("Box", "white", (0.32, 0.1, -0.02), (0.04, 0.22, 0.32), (0, 0, -25))
    m.add("Box", "white", (-0.32, 0.1, -0.02), (0.04, 0.22, 0.32), (0, 0, 25))
    m.add("Sphere", "gold", (0, 0.16, 0), (0.08, 0.08, 0.08))


def hat_fnf(m):
    m.add("Sphere", "white", (0, 0.0, 0), (0.56, 0.34, 0.56))
    m.add("Box", "cyan", (0, -0.02, -0.34), (0.42, 0.03, 0.26))
    m.add("Box", "red", (0, 0.08, 0.26), (0.18, 0.12, 0.02), (-20, 0, 0))


def hat_santa(m):
    m.add("Cylinder", "white", (0, -0.04, 0), (0.6, 0.1, 0.6))
    m.add("Cone", "red", (0, 0.2, -0.04), (0.52, 0.42, 0.52), (-15, 0, 0))
    m.add("Cone", "red", (0, 0.44, -0.16), (0.22, 0.22, 0.22), (-60, 0, 0))
    m.add("Sphere", "white", (0, 0.5, -0.3), (0.13, 0.13, 0.13))


HATS = [
    ("EGG", hat_egg), ("KUNG_FU", hat_kung_fu), ("DESTAP", hat_destap),
    ("CORONA", hat_corona), ("FLOWER", hat_flower), ("BOX_HAT", hat_box),
    ("PULPO", hat_pulpo), ("HORN", hat_horn), ("AUDIFON", hat_audifon),
    ("Amoung_Us_Baby_2", hat_baby), ("Baloon_Hat", hat_baloon), ("Basic_Hat", hat_basic),
    ("Gorrito_Hat", hat_gorrito), ("Horn", hat_devil_horns), ("Kung_Fu_Hat", hat_kung_fu_hat),
    ("Leaves_Hat", hat_leaves), ("Party_Hat", hat_party), ("Toilete_Paper_Hat", hat_toilet),
    ("Firefighter", hat_firefighter), ("Police", hat_police), ("Loki", hat_loki),
    ("Hat_Thor", hat_thor), ("FNF", hat_fnf), ("Santa", hat_santa),
]

PALETTE["lime_baby"] = ("#7BE04A", 0.0, None)


def hat_template(name, build):
    m = Model("Hat_" + name)
    build(m)
    return m.json()


# --- Weapon models: the grip at the origin, the business end along +z, metres. ---

def fx_child(m, preset, position):
    m.empty("fx", position=position, active=False, components=[
        {"type": "ParticleSystem", "fields": {"preset": preset, "playOnAwake": True,
                                              "scale": 1.0}},
        {"type": "AutoDestructor", "fields": {"timeDestroy": 1.2, "isPutToPool": True}},
    ])


def knife(m, blade, handle, length=0.42, curved=False, shark=False):
    m.add("Box", handle, (0, 0, 0.02), (0.06, 0.07, 0.18))
    m.add("Box", "dark_steel", (0, 0, 0.12), (0.1, 0.09, 0.02))
    if curved:
        m.add("Box", blade, (0, 0.04, 0.2), (0.02, 0.06, 0.18), (-30, 0, 0))
        m.add("Cone", blade, (0, 0.12, 0.3), (0.04, 0.14, 0.04), (-70, 0, 0))
        m.add("Cylinder", "steel", (0, 0, -0.1), (0.09, 0.02, 0.09), (0, 0, 90))
    else:
        m.add("Box", blade, (0, 0, 0.13 + length / 2), (0.02, 0.08, length))
        m.add("Cone", blade, (0, 0, 0.15 + length), (0.06, 0.1, 0.02), (90, 0, 0))
    if shark:
        for i in range(4):
            m.add("Cone", "white", (0, 0.05, 0.2 + 0.07 * i), (0.03, 0.05, 0.03))
        m.add("Cone", "blue", (0, -0.06, 0.3), (0.05, 0.14, 0.02), (180, 0, 0))
    fx_child(m, "Sparks", (0, 0, 0.15 + length))


def katana(m, blade, handle, length=1.0, guard="gold", wide=False):
    m.add("Cylinder", handle, (0, 0, 0.0), (0.05, 0.32, 0.05), (90, 0, 0))
    m.add("Cylinder", guard, (0, 0, 0.17), (0.16, 0.02, 0.16), (90, 0, 0))
    width = 0.16 if wide else 0.07
    m.add("Box", blade, (0, 0, 0.18 + length / 2), (0.02, width, length))
    m.add("Cone", blade, (0, 0, 0.2 + length), (width, 0.14, 0.02), (90, 0, 0))
    fx_child(m, "Sparks", (0, 0, 0.18 + length))


def cloud_sword(m):
    katana(m, "cloud", "navy", 1.0, "cyan", wide=True)
    for i in range(3):
        m.add("Sphere", "cloud", (0.05 * (i - 1), 0.08, 0.4 + 0.3 * i), (0.18, 0.14, 0.2))


def hammer(m, head, handle, big=False, thor=False):
    length = 0.7 if big else 0.5
    m.add("Cylinder", handle, (0, 0, length / 2 - 0.1), (0.05, length, 0.05), (90, 0, 0))
    if thor:
        m.add("Box", head, (0, 0, length), (0.32, 0.22, 0.2))
        m.add("Box", "gold", (0, 0, length), (0.34, 0.05, 0.22))
        m.add("Cylinder", "brown", (0, 0, -0.15), (0.03, 0.12, 0.03), (90, 0, 0))
    elif big:
        m.add("Box", head, (0, 0, length), (0.5, 0.24, 0.24))
        m.add("Cone", "dark_steel", (0.32, 0, length), (0.12, 0.16, 0.12), (0, 0, -90))
        m.add("Cone", "dark_steel", (-0.32, 0, length), (0.12, 0.16, 0.12), (0, 0, 90))
    else:
        m.add("Box", head, (0, 0, length), (0.34, 0.14, 0.14))
    fx_child(m, "Dust", (0, 0, length))


def gun(m, body, accent, barrel=0.28, laser=None, alien=False):
    m.add("Box", body, (0, -0.02, 0.0), (0.06, 0.16, 0.08), (15, 0, 0))
    m.add("Box", body, (0, 0.08, 0.1), (0.07, 0.08, 0.3))
    m.add("Cylinder", accent, (0, 0.09, 0.1 + barrel / 2 + 0.05), (0.04, barrel, 0.04),
          (90, 0, 0))
    if laser:
        m.add("Sphere", laser, (0, 0.09, 0.32 + barrel / 2), (0.07, 0.07, 0.07))
        m.add("Box", laser, (0, 0.13, 0.08), (0.03, 0.02, 0.2))
    if alien:
        m.add("Sphere", "laser_green", (0, 0.1, 0.05), (0.14, 0.14, 0.2))
        m.add("Cone", "purple", (0, 0.09, 0.36), (0.1, 0.12, 0.1), (90, 0, 0))
    fx_child(m, "Sparks", (0, 0.09, 0.3 + barrel))


def bazooka(m, tube, accent, length=0.9, halo=False):
    m.add("Box", accent, (0, -0.06, 0.0), (0.05, 0.14, 0.06))
    m.add("Cylinder", tube, (0, 0.08, 0.15), (0.16, length, 0.16), (90, 0, 0))
    m.add("Cylinder", accent, (0, 0.08, 0.15 + length / 2), (0.2, 0.06, 0.2), (90, 0, 0))
    m.add("Cone", "red", (0, 0.08, 0.26 + length / 2), (0.12, 0.18, 0.12), (90, 0, 0))
    m.add("Box", "black", (0, 0.2, 0.1), (0.04, 0.08, 0.12))
    if halo:
        m.add("Cylinder", "laser_cyan", (0, 0.08, 0.15), (0.18, 0.05, 0.18), (90, 0, 0))
        m.add("Box", "laser_cyan", (0.1, 0.08, 0.2), (0.02, 0.06, 0.4))
    fx_child(m, "Explosion", (0, 0.08, 0.3 + length / 2))


def glove(m):
    m.add("Box", "pink", (0, 0, 0.08), (0.22, 0.07, 0.2))
    for i in range(4):
        m.add("Capsule", "pink", (-0.08 + 0.055 * i, 0, 0.25), (0.045, 0.08, 0.045), (90, 0, 0))
    m.add("Capsule", "pink", (0.14, 0, 0.1), (0.045, 0.07, 0.045), (90, 40, 0))
    m.add("Cylinder", "white", (0, 0, -0.04), (0.24, 0.05, 0.12), (90, 0, 0))
    fx_child(m, "Sparks", (0, 0, 0.3))


def jaw(m):
    m.add("Box", "dark_red", (0, 0, 0.1), (0.3, 0.04, 0.2))
    for i in range(5):
        m.add("Cone", "white", (-0.12 + 0.06 * i, 0.04, 0.18), (0.04, 0.06, 0.04))
    fx_child(m, "BloodSplash", (0, 0, 0.2))


def flower_club(m):
    m.add("Cylinder", "green", (0, 0, 0.2), (0.04, 0.5, 0.04), (90, 0, 0))
    m.add("Sphere", "black", (0, 0, 0.48), (0.1, 0.1, 0.1))
    import math
    for i in range(5):
        a = math.radians(72 * i)
        m.add("Sphere", "red", (0.1 * math.cos(a), 0.1 * math.sin(a), 0.48), (0.14, 0.14, 0.05))
    fx_child(m, "Sparks", (0, 0, 0.5))


def claw(m):
    m.add("Capsule", "pink", (0, 0, 0.25), (0.08, 0.3, 0.08), (90, 0, 0))
    for x in (-0.05, 0.0, 0.05):
        m.add("Cone", "purple", (x, 0, 0.58), (0.04, 0.14, 0.04), (90, 0, 0))
    fx_child(m, "Sparks", (0, 0, 0.6))


def carrot(m):
    m.add("Cone", "orange", (0, 0, 0.3), (0.16, 0.6, 0.16), (90, 0, 0))
    m.add("Cone", "leaf", (0.03, 0, -0.05), (0.06, 0.2, 0.06), (-90, 0, 20))
    m.add("Cone", "green", (-0.03, 0, -0.05), (0.06, 0.2, 0.06), (-90, 0, -20))
    fx_child(m, "Dust", (0, 0, 0.55))


WEAPONS = {
    # knives
    "default_knife": lambda m: knife(m, "steel", "black"),
    "knife1": lambda m: knife(m, "steel", "brown", 0.36),
    "knife2": lambda m: knife(m, "dark_steel", "red", 0.5),
    "karambit9": lambda m: knife(m, "gold", "black", curved=True),
    "knife_shark": lambda m: knife(m, "cyan", "navy", 0.48, shark=True),
    # katanas
    "default_katana": lambda m: katana(m, "steel", "black"),
    "katana": lambda m: katana(m, "steel", "red", 1.1),
    "kiemdai1": lambda m: katana(m, "dark_steel", "brown", 1.25, "dark_steel", wide=True),
    "cloud_sword": cloud_sword,
    "kiemlaze": lambda m: katana(m, "laser_red", "grey", 1.1, "black"),
    # hammers
    "default_hammer": lambda m: hammer(m, "grey", "wood"),
    "hammer": lambda m: hammer(m, "dark_steel", "red"),
    "warhammer": lambda m: hammer(m, "steel", "brown", big=True),
    "mjolnir": lambda m: hammer(m, "steel", "brown", thor=True),
    # guns
    "default_gun": lambda m: gun(m, "black", "dark_steel"),
    "glock": lambda m: gun(m, "dark_steel", "black", 0.2),
    "pistola": lambda m: gun(m, "wood", "steel", 0.34),
    "gun_laze": lambda m: gun(m, "white", "blue", 0.3, laser="laser_cyan"),
    "alien_gun": lambda m: gun(m, "purple", "laser_green", 0.22, alien=True),
    # bazookas
    "default_bazooka": lambda m: bazooka(m, "green", "black"),
    "bazoka1": lambda m: bazooka(m, "dark_steel", "orange", 1.0),
    "launcher": lambda m: bazooka(m, "navy", "yellow", 0.8),
    "halo_rocket": lambda m: bazooka(m, "white", "navy", 1.0, halo=True),
    # the role bodies' own strikes
    "badboy": glove,
    "icon_bite": jaw,
    "poppy": flower_club,
    "mommy": claw,
    "bunny": carrot,
}
THOR = {"mjolnir", "warhammer"}
# Models whose attack sound is another type's: the bunny's own type has no attack clip.
SOUND_TYPE = {"bunny": "carrot"}


def weapon_template(name, build, rare):
    m = Model("Weapon_" + name)
    build(m)
    kind = "ThorWeapon" if name in THOR else "WeaponUser"
    m.root["components"].append({"type": kind, "fields": {
        "fx": {"object": "fx"}, "weaponType": SOUND_TYPE.get(name, name), "spriteName": name, "TypeRare": rare}})
    return m.json()


# --- Pets: a small rig (Body, Head, legs) posed by the pet animator. ---

def pet_rig(m, body, head, legs, ears=None, extra=None, scale=1.0):
    s = scale
    m.empty("model", position=(0, 0, 0), components=[
        {"type": "Animator", "fields": {"controller": "animators/pet.json", "cullingMode": 1}}])
    m.add("Sphere", body[0], (0, 0.3 * s, 0), (0.34 * s, 0.3 * s, 0.44 * s), parent="model",
          pid="Body", shadows=True)
    m.add("Sphere", head[0], (0, 0.56 * s, 0.2 * s), (0.3 * s, 0.28 * s, 0.28 * s),
          parent="model", pid="Head", shadows=True)
    m.add("Sphere", "black", (0.07 * s, 0.6 * s, 0.33 * s), (0.05 * s, 0.06 * s, 0.03 * s),
          parent="model")
    m.add("Sphere", "black", (-0.07 * s, 0.6 * s, 0.33 * s), (0.05 * s, 0.06 * s, 0.03 * s),
          parent="model")
    for pid, x, z in (("ArmL", -0.1, 0.14), ("ArmR", 0.1, 0.14), ("LegL", -0.1, -0.14),
                      ("LegR", 0.1, -0.14)):
        m.add("Box", legs, (x * s, 0.1 * s, z * s), (0.08 * s, 0.2 * s, 0.08 * s),
              parent="model", pid=pid)
    if ears:
        ears(m, s)
    if extra:
        extra(m, s)


def dog_ears(m, s):
    m.add("Box", "brown", (0.13 * s, 0.6 * s, 0.16 * s), (0.06 * s, 0.18 * s, 0.1 * s),
          (0, 0, 20), parent="model")
    m.add("Box", "brown", (-0.13 * s, 0.6 * s, 0.16 * s), (0.06 * s, 0.18 * s, 0.1 * s),
          (0, 0, -20), parent="model")
    m.add("Sphere", "black", (0, 0.53 * s, 0.35 * s), (0.07 * s, 0.05 * s, 0.05 * s),
          parent="model")
    m.add("Capsule", "wood", (0, 0.4 * s, -0.24 * s), (0.05 * s, 0.1 * s, 0.05 * s),
          (-40, 0, 0), parent="model")


def cat_ears(m, s):
    m.add("Cone", "orange", (0.09 * s, 0.72 * s, 0.18 * s), (0.08 * s, 0.12 * s, 0.06 * s),
          parent="model")
    m.add("Cone", "orange", (-0.09 * s, 0.72 * s, 0.18 * s), (0.08 * s, 0.12 * s, 0.06 * s),
          parent="model")
    m.add("Capsule", "orange", (0, 0.45 * s, -0.28 * s), (0.04 * s, 0.16 * s, 0.04 * s),
          (-20, 0, 0), parent="model")


def crewmate_bits(m, s):
    m.add("Box", "visor", (0, 0.58 * s, 0.3 * s), (0.2 * s, 0.1 * s, 0.06 * s), parent="model")
    m.add("Box", "green", (0, 0.36 * s, -0.22 * s), (0.18 * s, 0.22 * s, 0.08 * s),
          parent="model")


def chick_bits(m, s):
    m.add("Cone", "orange", (0, 0.54 * s, 0.38 * s), (0.08 * s, 0.1 * s, 0.08 * s), (90, 0, 0),
          parent="model")
    m.add("Sphere", "yellow", (0, 0.76 * s, 0.16 * s), (0.06 * s, 0.1 * s, 0.06 * s),
          parent="model")


def ghost_bits(m, s):
    m.add("Cone", "white", (0, 0.2 * s, 0), (0.42 * s, 0.2 * s, 0.48 * s), (180, 0, 0),
          parent="model")
    m.add("Sphere", "laser_cyan", (0, 0.86 * s, 0.1 * s), (0.12 * s, 0.03 * s, 0.12 * s),
          parent="model")


def robot_bits(m, s):
    m.add("Cylinder", "dark_steel", (0, 0.78 * s, 0.2 * s), (0.02 * s, 0.16 * s, 0.02 * s),
          parent="model")
    m.add("Sphere", "laser_red", (0, 0.88 * s, 0.2 * s), (0.06 * s, 0.06 * s, 0.06 * s),
          parent="model")
    m.add("Box", "laser_cyan", (0, 0.58 * s, 0.34 * s), (0.2 * s, 0.05 * s, 0.02 * s),
          parent="model")


PETS = [
    ("PET_1", lambda m: pet_rig(m, ("wood",), ("wood",), "brown", dog_ears)),
    ("PET_2", lambda m: pet_rig(m, ("orange",), ("orange",), "white", cat_ears, scale=0.9)),
    ("PET_3", lambda m: pet_rig(m, ("lime_baby",), ("lime_baby",), "lime_baby", None,
                                crewmate_bits)),
    ("PET_4", lambda m: pet_rig(m, ("yellow",), ("yellow",), "orange", None, chick_bits,
                                scale=0.8)),
    ("PET_5", lambda m: pet_rig(m, ("white",), ("white",), "white", None, ghost_bits)),
    ("PET_6", lambda m: pet_rig(m, ("grey",), ("steel",), "dark_steel", None, robot_bits)),
]


def pet_template(name, build):
    m = Model("Pet_" + name)
    build(m)
    m.root["components"] = [
        {"type": "NavMeshAgent", "fields": {"updatePosition": False, "updateRotation": False}},
        {"type": "PetController", "fields": {"animator": {"object": "model"},
                                             "navMeshAgent": {"object": "root"}}},
    ]
    return m.json()


PET_ANIMATOR = {
    "type": "AnimatorControllerAsset",
    "fields": {"controller": {
        "name": "Pet",
        "parameters": [{"name": "Run", "type": "bool"}, {"name": "Action", "type": "trigger"}],
        "layers": [{
            "name": "Base", "defaultState": "Idle",
            "states": [
                {"name": "Idle", "length": 1.6, "pose": "idle"},
                {"name": "Run", "length": 0.45, "pose": "run"},
                {"name": "Action", "length": 1.0, "loop": False, "pose": "victory"},
            ],
            "transitions": [
                {"from": "any", "to": "Action", "duration": 0.05,
                 "conditions": [{"parameter": "Action"}]},
                {"from": "Idle", "to": "Run", "duration": 0.1,
                 "conditions": [{"parameter": "Run"}]},
                {"from": "Run", "to": "Idle", "duration": 0.1,
                 "conditions": [{"parameter": "Run", "mode": "ifNot"}]},
                {"from": "Action", "to": "Idle", "exitTime": 1.0, "duration": 0.1},
            ],
        }],
    }},
}


def role_weapons():
    """weapon name -> rarity, read from the role data."""
    found = {}
    folder = os.path.join(ROOT, "data", "roles")
    for f in sorted(os.listdir(folder)):
        with open(os.path.join(folder, f), encoding="utf-8") as h:
            data = json.load(h)
        for w in data["fields"]["weapons"]:
            found[w["weaponType"]] = w["TypeRare"]
    return found


def main():
    for name, (colour, metallic, emission) in sorted(PALETTE.items()):
        fields = {"color": colour}
        if metallic:
            fields["metallic"] = metallic
        if emission:
            fields["emission"] = True
            fields["emissionColor"] = emission
        write_json("materials/appearance/%s.json" % name,
                   {"type": "MaterialAsset", "fields": fields})
    for name, build in HATS:
        write_json("templates/hats/%s.json" % name, hat_template(name, build))
    rarity = role_weapons()
    missing = [w for w in rarity if w != "trap" and w not in WEAPONS]
    if missing:
        sys.exit("no design for weapon models: " + ", ".join(missing))
    for name, build in sorted(WEAPONS.items()):
        write_json("templates/weapons/%s.json" % name,
                   weapon_template(name, build, rarity.get(name, "Normal")))
    for name, build in PETS:
        write_json("templates/pets/%s.json" % name, pet_template(name, build))
    write_json("animators/pet.json", PET_ANIMATOR)
    if STALE:
        sys.exit("stale (run tools/appearance_gen/make_templates.py): " + ", ".join(STALE))
    print("%d hats, %d weapon models, %d pets" % (len(HATS), len(WEAPONS), len(PETS)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the boss fights' content built from primitives: the dragon and the cyclops (templates,
animator controllers, body textures, materials, the role data of their strikes), the player who
survives several hits, and the fights' particle effects.

Run after changing a design: python3 tools/appearance_gen/make_boss_templates.py
The output under content/ is committed; with --check the script writes nothing and fails when a
committed file differs from what it would write (a test runs that).
"""
import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
CHECK = "--check" in sys.argv
STALE = []

# name -> (colour, metallic, emission colour or None)
PALETTE = {
    "dragon_body": ("#B3261E", 0.1, None),
    "dragon_belly": ("#E9C46A", 0.0, None),
    "dragon_wing": ("#5E1414", 0.0, None),
    "dragon_horn": ("#F1E3C8", 0.0, None),
    "dragon_eye": ("#FFE14D", 0.0, "#FFC400"),
    "dragon_claw": ("#2A2220", 0.2, None),
    "cyclops_skin": ("#7FA35B", 0.0, None),
    "cyclops_cloth": ("#6B4426", 0.0, None),
    "cyclops_eye": ("#FFFFFF", 0.0, "#3A3A3A"),
    "cyclops_pupil": ("#16181D", 0.0, None),
    "cyclops_brow": ("#3C4A2A", 0.0, None),
    "club": ("#8A5A2B", 0.0, None),
    "club_spike": ("#C9CED6", 0.8, None),
    "health_red": ("#E03131", 0.0, None),
}

# Four dragon hides and five cyclops skins: (base, pattern) colours.
DRAGON_HIDES = [("#B3261E", "#6E120D"), ("#2F8F46", "#145A26"), ("#6A3FB5", "#35206B"),
                ("#2B3A55", "#111A2B")]
CYCLOPS_SKINS = [("#7FA35B", "#56753A"), ("#6F8FAF", "#4A6785"), ("#C89B6D", "#9A7048"),
                 ("#9C6FB0", "#6E4A80"), ("#8C8F4A", "#63662E")]


def write_text(relative, text, binary=False):
    path = os.path.join(ROOT, relative)
    if CHECK:
        try:
            with open(path, "rb") as f:
                same = f.read() == (text if binary else text.encode("utf-8"))
        except OSError:
            same = False
        if not same:
            STALE.append(relative)
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text if binary else text.encode("utf-8"))


def write_json(relative, value):
    write_text(relative, json.dumps(value, indent=2) + "\n")


def material(name):
    return "materials/bosses/" + name + ".json"


def png(width, height, pixel):
    """An RGB PNG; pixel(x, y) gives (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def dragon_hide(base, dark):
    """Overlapping scales: rows of arcs, each darker towards its lower edge."""
    b, d = rgb(base), rgb(dark)

    def pixel(x, y):
        row = y // 8
        cx = (x + (4 if row % 2 else 0)) % 8 - 4
        cy = y % 8
        r = math.hypot(cx, cy - 0.5) / 6.0
        edge = 1.0 if r > 0.85 else r * 0.6
        return mix(b, d, min(1.0, edge))

    return png(64, 64, pixel)


def cyclops_skin(base, dark):
    """Skin with blotches and a band of belt at the waist."""
    b, d = rgb(base), rgb(dark)
    belt = rgb("#4A2E18")

    def pixel(x, y):
        if 40 <= y < 46:
            return belt
        blot = (math.sin(x * 0.55) * math.cos(y * 0.45) + math.sin((x + y) * 0.21)) * 0.5
        return mix(b, d, max(0.0, blot) * 0.8)

    return png(64, 64, pixel)


def part(pid, parent, primitive, colour, position, scale, rotation=None, name=None):
    o = {
        "id": pid,
        "name": name or pid,
        "parent": parent,
        "position": [round(v, 3) for v in position],
        "scale": [round(v, 3) for v in scale],
        "components": [
            {"type": "MeshFilter", "fields": {"primitive": primitive}},
            {"type": "MeshRenderer",
             "fields": {"materials": [material(colour)], "castShadows": True}},
        ],
    }
    if rotation is not None:
        o["rotation"] = list(rotation)
    return o


def empty(pid, parent, position=(0, 0, 0), rotation=None, components=None, active=True,
          name=None, scale=None):
    o = {"id": pid, "name": name or pid, "parent": parent,
         "position": [round(v, 3) for v in position], "components": components or []}
    if rotation is not None:
        o["rotation"] = list(rotation)
    if scale is not None:
        o["scale"] = list(scale)
    if not active:
        o["active"] = False
    return o


def particles(preset, play_on_awake=False, loop=False, scale=1.0, duration=None, rate=None):
    fields = {"preset": preset, "playOnAwake": play_on_awake, "loop": loop, "scale": scale}
    if duration is not None:
        fields["duration"] = duration
    if rate is not None:
        fields["rateOverTime"] = rate
    return {"type": "ParticleSystem", "fields": fields}


def ref(pid, component=None):
    r = {"object": pid}
    if component:
        r["component"] = component
    return r


# --- Health bars: a bar over the screen, part of its owner so it comes and goes with it ---

def health_bar(prefix, parent, anchor, position, size, colour, label, icon=None):
    """A canvas under `parent` holding a filled bar; returns the objects and the bar's id. With
    `icon` (a sprite name) the canvas's first child is a round badge showing it, left of the bar:
    the player's bar shows its skin there."""
    canvas = prefix + "Canvas"
    bar = prefix + "Bar"
    fill = prefix + "Fill"
    badge = []
    if icon is not None:
        side = size[1] + 56
        at = [position[0] - size[0] / 2 - side / 2 - 12, position[1]]
        badge = [
            {"id": prefix + "SkinIcon", "name": prefix + "SkinIcon", "parent": canvas,
             "components": [
                 {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor,
                                                      "pivot": [0.5, 0.5], "anchoredPosition": at,
                                                      "sizeDelta": [side, side]}},
                 {"type": "Image", "fields": {"sprite": {"atlas": "ui/icons.json", "name": icon},
                                              "preserveAspect": True,
                                              "raycastTarget": False}}]},
            {"id": prefix + "SkinRing", "name": prefix + "SkinRing",
             "parent": prefix + "SkinIcon", "components": [
                 {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                      "pivot": [0.5, 0.5], "sizeDelta": [12, 12]}},
                 {"type": "Image", "fields": {"sprite": {"atlas": "ui/icons.json", "name": "ring"},
                                              "color": "#1B2340", "raycastTarget": False}}]},
        ]
    return [
        {"id": canvas, "name": canvas, "parent": parent, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "sizeDelta": [0, 0]}},
            {"type": "Canvas", "fields": {"sortOrder": 40, "scaleMode": "FitReference",
                                          "referenceResolution": [1920, 1080],
                                          "matchWidthOrHeight": 0.5}}]},
    ] + badge + [
        {"id": bar, "name": bar, "parent": canvas, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor,
                                                 "pivot": [0.5, 0.5],
                                                 "anchoredPosition": position,
                                                 "sizeDelta": size}},
            {"type": "Image", "fields": {"color": "#1B2340CC", "raycastTarget": False}},
            {"type": "CooldownSprite", "fields": {"cooldownBar": ref(fill, "Image"),
                                                  "background": ref(bar, "Image")}}]},
        {"id": fill, "name": fill, "parent": bar, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "pivot": [0.5, 0.5], "sizeDelta": [-8, -8]}},
            {"type": "Image", "fields": {"color": colour, "raycastTarget": False,
                                         "type": "Filled", "fillMethod": "Horizontal",
                                         "fillOrigin": "Left", "fillAmount": 1.0}}]},
        {"id": prefix + "Label", "name": prefix + "Label", "parent": bar, "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "pivot": [0.5, 0.5], "sizeDelta": [0, 0]}},
            {"type": "Text", "fields": {"text": label, "fontSize": 30, "color": "#FFFFFF",
                                        "alignment": "MiddleCenter", "fontStyle": "Bold",
                                        "horizontalOverflow": "Overflow",
                                        "raycastTarget": False}}]},
    ], bar


# --- The dragon: about four times a Huggy, wings on the arm bones (their x axis points back,
# so the arms' forward swing flaps the wings up and down) ---

def dragon():
    fields = {
        "aliveAnimator": ref("model"), "aliveCharacter": ref("alive"),
        "characterController": ref("root"), "scaleObject": ref("scale"),
        "audioSource": ref("root"), "fovMeshFilter": ref("fov"),
        "maxHealth": 8, "healthBar": ref("dragonHealthBar", "CooldownSprite"),
        "attackPosition": ref("mouth"), "FlameThrower": ref("flameThrower", "ParticleSystem"),
        "wingSound": ref("wings", "AudioSource"),
        "FXBlood": ref("blood", "ParticleSystem"), "DieFX": ref("dieFx", "ParticleSystem"),
        "NormalAttack": "templates/effects/dragon_fire_ball.json",
        "HitFX": "templates/effects/dragon_fire_hit.json",
        "bodyRenderers": [ref(p, "MeshRenderer") for p in
                          ("body", "neck", "skull", "snout", "tail1", "tail2", "tail3")],
    }
    objects = [
        {"id": "root", "name": "DragonBoss", "layer": 9, "components": [
            {"type": "DragonBoss", "fields": fields},
            {"type": "CharacterController", "fields": {"radius": 2.4, "height": 6.0,
                                                       "center": [0, 3.0, 0],
                                                       "stepOffset": 0.4, "slopeLimit": 45}},
            {"type": "AudioSource", "fields": {"playOnAwake": False, "spatial": True,
                                               "minDistance": 6, "maxDistance": 80}}]},
        empty("wings", "root", (0, 3.4, 0), name="WingSound", components=[
            {"type": "AudioSource", "fields": {"playOnAwake": False, "spatial": True,
                                               "minDistance": 6, "maxDistance": 80}}]),
        empty("scale", "root", name="ScaleRoot"),
        empty("alive", "scale", name="Alive"),
        empty("model", "alive", name="Model", components=[
            {"type": "Animator", "fields": {"controller": "animators/dragon.json",
                                            "cullingMode": 0}},
            {"type": "DragonAttackTrigger", "fields": {"dragonBoss": ref("root")}}]),
        empty("bodyBone", "model", (0, 0, 0), name="Body"),
        part("body", "bodyBone", "Sphere", "dragon_body", (0, 3.4, 0), (3.2, 2.8, 5.2)),
        part("belly", "bodyBone", "Sphere", "dragon_belly", (0, 3.0, 0.4), (2.7, 2.1, 4.2)),
        part("neck", "bodyBone", "Capsule", "dragon_body", (0, 5.0, 2.6), (1.3, 2.4, 1.3),
             (50, 0, 0)),
        empty("head", "bodyBone", (0, 6.3, 3.9), name="Head"),
        part("skull", "head", "Box", "dragon_body", (0, 0, 0), (1.7, 1.3, 2.0)),
        part("snout", "head", "Box", "dragon_body", (0, -0.25, 1.45), (1.2, 0.75, 1.5)),
        part("jaw", "head", "Box", "dragon_claw", (0, -0.75, 1.2), (1.0, 0.25, 1.6)),
        part("eyeL", "head", "Sphere", "dragon_eye", (-0.62, 0.3, 0.65), (0.38, 0.38, 0.38)),
        part("eyeR", "head", "Sphere", "dragon_eye", (0.62, 0.3, 0.65), (0.38, 0.38, 0.38)),
        part("hornL", "head", "Cone", "dragon_horn", (-0.55, 0.95, -0.55), (0.32, 1.1, 0.32),
             (-35, 0, 0)),
        part("hornR", "head", "Cone", "dragon_horn", (0.55, 0.95, -0.55), (0.32, 1.1, 0.32),
             (-35, 0, 0)),
        part("tail1", "bodyBone", "Capsule", "dragon_body", (0, 2.9, -3.7), (1.2, 2.2, 1.2),
             (-70, 0, 0)),
        part("tail2", "bodyBone", "Capsule", "dragon_body", (0, 2.1, -5.7), (0.85, 1.9, 0.85),
             (-80, 0, 0)),
        part("tail3", "bodyBone", "Capsule", "dragon_body", (0, 1.7, -7.4), (0.55, 1.6, 0.55),
             (-85, 0, 0)),
        part("tailTip", "bodyBone", "Cone", "dragon_horn", (0, 1.6, -8.7), (0.7, 0.9, 0.25),
             (-90, 0, 0)),
    ]
    for i, z in enumerate((1.6, 0.4, -0.8, -2.0)):
        objects.append(part("spike%d" % i, "bodyBone", "Cone", "dragon_horn",
                            (0, 4.75 - 0.1 * abs(z), z), (0.4, 0.8, 0.4), (-20, 0, 0)))
    for side, sign in (("L", -1), ("R", 1)):
        bone = "arm" + side
        objects.append(empty(bone, "model", (sign * 1.4, 4.4, 0.6), (0, 90, 0),
                             name="Arm" + side))
        # Along the bone's z axis the wing spreads out to its side; along x it reaches back.
        objects.append(part("wingArm" + side, bone, "Capsule", "dragon_body",
                            (0, 0.2, sign * 2.8), (0.45, 2.9, 0.45), (90, 0, 0)))
        objects.append(part("wing" + side, bone, "Box", "dragon_wing",
                            (1.3, 0, sign * 3.2), (2.8, 0.12, 5.6)))
        objects.append(part("wingTip" + side, bone, "Box", "dragon_wing",
                            (0.8, 0, sign * 6.4), (1.6, 0.1, 1.6), (0, 25 * sign, 0)))
        objects.append(part("claw" + side, bone, "Cone", "dragon_horn",
                            (-0.3, 0.2, sign * 5.9), (0.3, 0.7, 0.3), (0, 0, -90 * sign)))
        leg = "leg" + side
        objects.append(empty(leg, "model", (sign * 1.2, 2.2, 0.9), name="Leg" + side))
        objects.append(part("thigh" + side, leg, "Capsule", "dragon_body", (0, -0.5, 0),
                            (1.0, 1.7, 1.0)))
        objects.append(part("foot" + side, leg, "Box", "dragon_claw", (0, -1.95, 0.45),
                            (0.9, 0.4, 1.5)))
    objects += [
        empty("moving", "alive", name="MovingPart"),
        empty("fov", "scale", (0, 0.05, 0), name="ViewMesh", active=False),
        empty("mouth", "head", (0, -0.3, 2.3), name="AttackPosition"),
        empty("flameThrower", "head", (0, -0.3, 2.3), (25, 0, 0), name="FlameThrower",
              components=[particles("Flames", loop=True, scale=3.5, rate=120)]),
        empty("blood", "scale", (0, 3.5, 0), name="Blood",
              components=[particles("BloodSplash", scale=3.0)]),
        empty("dieFx", "scale", (0, 3.0, 0), name="DieFx",
              components=[particles("Explosion", scale=5.0)]),
    ]
    bar_objects, _ = health_bar("dragonHealth", "root", [0.5, 1], [0, -290], [720, 40],
                                "#E03131", "DRAGON")
    return {"objects": objects + bar_objects}


# --- The cyclops: a one-eyed giant about twice a Huggy, a spiked club in its right hand ---

def cyclops():
    fields = {
        "aliveAnimator": ref("model"), "aliveCharacter": ref("alive"),
        "characterController": ref("root"), "scaleObject": ref("scale"),
        "audioSource": ref("root"), "fovMeshFilter": ref("fov"), "maxHealth": 10,
        "bloodSplashFX": ref("blood"), "dieFX": ref("dieFx", "ParticleSystem"),
        "attackTrailFx": ref("trail"),
        "normalAttackData": "data/bosses/cyclops_normal.json",
        "specialAttackData": "data/bosses/cyclops_special.json",
        "randomTextures": ["textures/bosses/cyclops_%d.png" % i for i in range(5)],
        "bodyRenderers": [ref(p, "MeshRenderer") for p in
                          ("torso", "skull", "upperArmL", "upperArmR", "thighL", "thighR")],
    }
    objects = [
        {"id": "root", "name": "Cyclops", "layer": 9, "components": [
            {"type": "Cyclops", "fields": fields},
            {"type": "CharacterController", "fields": {"radius": 1.5, "height": 7.0,
                                                       "center": [0, 3.5, 0],
                                                       "stepOffset": 0.4, "slopeLimit": 45}},
            {"type": "AudioSource", "fields": {"playOnAwake": False, "spatial": True,
                                               "minDistance": 4, "maxDistance": 60}},
            # The fallen giant: its own ragdoll, sized to this rig, before any role's pose.
            {"type": "OwnDiePoser", "fields": {"diePoser": "templates/poses/ragdoll_cyclops.json"}}]},
        empty("scale", "root", name="ScaleRoot"),
        empty("alive", "scale", name="Alive"),
        empty("model", "alive", name="Model", components=[
            {"type": "Animator", "fields": {"controller": "animators/cyclops.json",
                                            "cullingMode": 0}},
            {"type": "CyclopsAnimTrigger", "fields": {
                "animator": ref("model", "Animator"), "cyclops": ref("root", "Cyclops"),
                "hitFx": "templates/effects/cyclops_hit.json",
                "specialAttackFx": ref("specialFx", "ParticleSystem"),
                "attackTrailFx": ref("trail")}}]),
        empty("bodyBone", "model", name="Body"),
        part("torso", "bodyBone", "Capsule", "cyclops_skin", (0, 4.0, 0), (2.6, 2.4, 1.9)),
        part("loin", "bodyBone", "Cylinder", "cyclops_cloth", (0, 2.9, 0), (2.5, 0.7, 1.95)),
        empty("head", "bodyBone", (0, 6.1, 0.1), name="Head"),
        part("skull", "head", "Sphere", "cyclops_skin", (0, 0, 0), (1.8, 1.8, 1.7)),
        part("eye", "head", "Sphere", "cyclops_eye", (0, 0.15, 0.72), (0.9, 0.9, 0.4)),
        part("pupil", "head", "Sphere", "cyclops_pupil", (0, 0.15, 0.9), (0.4, 0.4, 0.12)),
        part("brow", "head", "Box", "cyclops_brow", (0, 0.72, 0.7), (1.2, 0.22, 0.3),
             (-10, 0, 0)),
        part("mouth", "head", "Box", "cyclops_pupil", (0, -0.5, 0.78), (0.7, 0.12, 0.1)),
        part("horn", "head", "Cone", "dragon_horn", (0, 1.05, 0), (0.3, 0.6, 0.3)),
    ]
    for side, sign in (("L", -1), ("R", 1)):
        arm = "arm" + side
        objects.append(empty(arm, "model", (sign * 1.75, 5.0, 0), name="Arm" + side))
        objects.append(part("upperArm" + side, arm, "Capsule", "cyclops_skin", (0, -1.3, 0),
                            (0.75, 1.5, 0.75)))
        objects.append(part("fist" + side, arm, "Sphere", "cyclops_skin", (0, -2.7, 0.1),
                            (0.85, 0.85, 0.85)))
        leg = "leg" + side
        objects.append(empty(leg, "model", (sign * 0.8, 2.5, 0), name="Leg" + side))
        objects.append(part("thigh" + side, leg, "Capsule", "cyclops_skin", (0, -1.2, 0),
                            (0.9, 1.3, 0.9)))
        objects.append(part("foot" + side, leg, "Box", "cyclops_cloth", (0, -2.4, 0.3),
                            (0.9, 0.3, 1.3)))
    objects += [
        part("club", "armR", "Cylinder", "club", (0, -2.9, 1.3), (0.45, 1.6, 0.45), (80, 0, 0)),
        part("clubHead", "armR", "Sphere", "club", (0, -3.1, 2.7), (1.0, 1.0, 1.2)),
        part("clubSpikeA", "armR", "Cone", "club_spike", (0, -2.5, 2.8), (0.25, 0.5, 0.25)),
        part("clubSpikeB", "armR", "Cone", "club_spike", (0.5, -3.1, 2.8), (0.25, 0.5, 0.25),
             (0, 0, -90)),
        part("clubSpikeC", "armR", "Cone", "club_spike", (-0.5, -3.1, 2.8), (0.25, 0.5, 0.25),
             (0, 0, 90)),
        empty("trail", "armR", (0, -3.1, 2.7), name="AttackTrail", active=False,
              components=[particles("Sparks", play_on_awake=True, loop=True, scale=2.5,
                                    rate=80)]),
        empty("moving", "alive", name="MovingPart"),
        empty("fov", "scale", (0, 0.05, 0), name="ViewMesh", active=False),
        empty("blood", "scale", (0, 4.0, 0), name="Blood", active=False,
              components=[particles("BloodSplash", play_on_awake=True, scale=2.5)]),
        empty("dieFx", "scale", (0, 3.0, 0), name="DieFx",
              components=[particles("Explosion", scale=4.0)]),
        empty("specialFx", "scale", (0, 0.2, 0), name="SpecialAttackFx",
              components=[particles("Dust", scale=6.0)]),
    ]
    return {"objects": objects}


# --- The player of the boss fights: the standard rig with health and a bar on screen ---

def player_with_health():
    path = os.path.join(ROOT, "templates/characters/standard.json")
    with open(path, encoding="utf-8") as f:
        standard = json.load(f)
    objects = standard["objects"]
    root = objects[0]
    character = root["components"][0]
    character["type"] = "PlayerWithHealth"
    character["fields"]["maxHealth"] = 5
    character["fields"]["heathBar"] = ref("playerHealthBar", "CooldownSprite")
    character["fields"]["bloodSplashFX"] = ref("playerBlood")
    character["fields"]["dataTexture"] = "data/icons.json"
    root["name"] = "PlayerWithHealth"
    objects.append(empty("playerBlood", "scale", (0, 1.2, 0), name="BloodSplash", active=False,
                         components=[particles("BloodSplash", play_on_awake=True)]))
    bar_objects, _ = health_bar("playerHealth", "root", [0, 1], [330, -76], [340, 40],
                                "#3FA34D", "HEALTH", icon="skin_color_red")
    return {"objects": objects + bar_objects}


# --- Effects ---

def effect(name, components, scale=1.0, children=None):
    return {"objects": [{"id": "fx", "name": name, "scale": [scale, scale, scale],
                         "components": components}] + (children or [])}


def animator(name, parameters, states, transitions):
    return {"type": "AnimatorControllerAsset", "fields": {"controller": {
        "name": name, "parameters": parameters,
        "layers": [{"name": "Base", "defaultState": "Idle", "states": states,
                    "transitions": transitions}]}}}


def dragon_animator():
    return animator(
        "Dragon",
        [{"name": "Fly", "type": "bool"}, {"name": "Attack1", "type": "trigger"},
         {"name": "Attack2", "type": "trigger"}, {"name": "Run", "type": "bool"},
         {"name": "Attack", "type": "trigger"},
         {"name": "AtkSpeed", "type": "float", "default": 1}],
        [{"name": "Idle", "length": 2.4, "pose": "idle"},
         {"name": "Fly", "length": 0.45, "pose": "run"},
         {"name": "Attack1", "length": 0.9, "loop": False, "pose": "attack",
          "events": [{"time": 0.45, "function": "Attack"}]},
         {"name": "Attack2", "length": 1.6, "loop": False, "pose": "taunt",
          "events": [{"time": 0.3, "function": "Attack2"}]},
         {"name": "Die", "length": 1.2, "loop": False, "pose": "die"}],
        [{"from": "any", "to": "Fly", "duration": 0.15,
          "conditions": [{"parameter": "Fly"}]},
         {"from": "Fly", "to": "Idle", "duration": 0.2,
          "conditions": [{"parameter": "Fly", "mode": "ifNot"}]},
         {"from": "Idle", "to": "Attack1", "duration": 0.05,
          "conditions": [{"parameter": "Attack1"}]},
         {"from": "Idle", "to": "Attack2", "duration": 0.05,
          "conditions": [{"parameter": "Attack2"}]},
         {"from": "Attack1", "to": "Idle", "exitTime": 1.0, "duration": 0.1},
         {"from": "Attack2", "to": "Idle", "exitTime": 1.0, "duration": 0.1}])


def cyclops_animator():
    strikes = []
    transitions = [
        {"from": "Idle", "to": "Run", "duration": 0.1, "conditions": [{"parameter": "Run"}]},
        {"from": "Run", "to": "Idle", "duration": 0.1,
         "conditions": [{"parameter": "Run", "mode": "ifNot"}]},
    ]
    # The strikes 4, 5 and 6 stamp the ground (6 with a stomp), 7 is the special one.
    frames = {4: "OnAttackFrame0", 5: "OnAttackFrame0", 6: "OnAttackFrame1",
              7: "OnAttackFrame2"}
    for value, frame in frames.items():
        name = "Attack%d" % value
        strikes.append({"name": name, "length": 1.1 if value == 7 else 0.8, "loop": False,
                        "pose": "attack", "speedParameter": "AtkSpeed",
                        "events": [{"normalizedTime": 0.5, "function": frame}],
                        "behaviours": [{"type": "OnStateExitCallback"}]})
        transitions.append({"from": "any", "to": name, "duration": 0.05,
                            "conditions": [{"parameter": "Attack"},
                                           {"parameter": "AttackValue", "mode": "equals",
                                            "threshold": value}]})
        transitions.append({"from": name, "to": "Idle", "exitTime": 1.0, "duration": 0.1})
    return animator(
        "Cyclops",
        [{"name": "Attack", "type": "trigger"}, {"name": "AttackValue", "type": "int"},
         {"name": "Run", "type": "bool"}, {"name": "AtkSpeed", "type": "float", "default": 1}],
        [{"name": "Idle", "length": 2.0, "pose": "idle"},
         {"name": "Run", "length": 1.1, "pose": "run"}] + strikes +
        [{"name": "Die", "length": 1.2, "loop": False, "pose": "die"}],
        transitions)


def cone(role, fov, reach, speed, colour, turn=240):
    return {"type": "ConeFOVData", "fields": {
        "role": role, "skill": [], "weapons": [], "color": colour, "speed": speed,
        "turningSpeed": turn, "hearingRadius": 30, "attackRangeScale": 0.8, "fov": fov,
        "viewDistance": reach, "rayCount": 50}}


def main():
    for name, (colour, metallic, emission) in PALETTE.items():
        fields = {"color": colour, "metallic": metallic}
        if emission:
            fields["emission"] = True
            fields["emissionColor"] = emission
        write_json(material(name), {"type": "MaterialAsset", "fields": fields})
    for i, (base, dark) in enumerate(DRAGON_HIDES):
        write_text("textures/bosses/dragon_%d.png" % i, dragon_hide(base, dark), binary=True)
    for i, (base, dark) in enumerate(CYCLOPS_SKINS):
        write_text("textures/bosses/cyclops_%d.png" % i, cyclops_skin(base, dark), binary=True)
    write_json("templates/characters/dragon.json", dragon())
    write_json("templates/characters/cyclops.json", cyclops())
    write_json("templates/characters/player_with_health.json", player_with_health())
    write_json("animators/dragon.json", dragon_animator())
    write_json("animators/cyclops.json", cyclops_animator())
    write_json("data/bosses/dragon.json", cone("Hunter", 80, 16, 0, "#FF5A1F"))
    write_json("data/bosses/cyclops_normal.json", cone("Captain", 110, 7.5, 7.5, "#FFB020", 90))
    write_json("data/bosses/cyclops_special.json", cone("Captain", 220, 10, 7.5, "#FF3B30", 90))
    auto_pool = {"type": "AutoDestructor", "fields": {"timeDestroy": 1.5, "isPutToPool": True}}
    write_json("templates/effects/dragon_fire_ball.json", effect("DragonFireBall", [
        particles("Flames", play_on_awake=True, loop=True, scale=2.5, rate=90),
        {"type": "AutoDestructor", "fields": {"timeDestroy": 3.0, "isPutToPool": True}}],
        children=[part("ball", "fx", "Sphere", "dragon_eye", (0, 0, 0), (1.2, 1.2, 1.2))]))
    write_json("templates/effects/dragon_fire_hit.json", effect("DragonFireHit", [
        particles("Explosion", play_on_awake=True, scale=3.0), auto_pool]))
    write_json("templates/effects/dragon_ground_flames.json", effect("GroundFlames", [
        particles("Flames", loop=False, scale=12.0, duration=2.5, rate=400)]))
    write_json("templates/effects/cyclops_hit.json", effect("CyclopsHit", [
        particles("Dust", play_on_awake=True, scale=4.0), auto_pool]))
    if CHECK and STALE:
        print("stale boss content (run tools/appearance_gen/make_boss_templates.py):")
        for s in STALE:
            print("  " + s)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

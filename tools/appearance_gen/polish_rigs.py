#!/usr/bin/env python3
"""Rounds the character rigs and gives them faces and hands: limbs drawn as capsules, the visor
as a rounded lens with two eyes on it (white, with dark pupils that an EyeLook on the head turns
toward what the character looks at), and a white glove at the end of each arm. The arms stay in
every view: in first person the camera's own view model stands in for them, so the eye point
shows nothing extra there (the body keeps its arms and weapon when it is seen from outside).
Only drawn parts change: the objects other code names (body, head, arms, the hand
anchor, the eye camera) keep their ids, poses and components, so skins, hats and weapons sit as
before. Running it again changes nothing.

Run after changing a rig: python3 tools/appearance_gen/polish_rigs.py
With --check it writes nothing and fails when a committed rig differs from what it would write.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
RIGS = ["standard", "bonus", "bunny", "huggy", "mommy"]


def drawn(pid, name, parent, primitive, material, position, scale, shadows=True):
    fields = {"materials": [material]}
    if not shadows:
        fields["castShadows"] = False
    return {
        "id": pid,
        "name": name,
        "parent": parent,
        "position": position,
        "scale": scale,
        "components": [
            {"type": "MeshFilter", "fields": {"primitive": primitive}},
            {"type": "MeshRenderer", "fields": fields},
        ],
    }


def set_primitive(obj, primitive):
    for c in obj.get("components", []):
        if c["type"] == "MeshFilter":
            c["fields"]["primitive"] = primitive


def polish(doc):
    objects = doc["objects"]
    by_id = {o["id"]: o for o in objects}
    for limb in ("armL", "armR", "legL", "legR"):
        if limb in by_id:
            set_primitive(by_id[limb], "Capsule")
    if "visor" in by_id:
        visor = by_id["visor"]
        set_primitive(visor, "Sphere")
        visor["position"] = [0, 0.05, 0.36]
        visor["scale"] = [0.85, 0.45, 0.4]
    added = []
    if "head" in by_id and "eyeL" not in by_id:
        for side, x in (("L", -0.17), ("R", 0.17)):
            added.append(drawn("eye" + side, "Eye" + side, "head", "Sphere",
                               "materials/appearance/white.json", [x, 0.08, 0.5],
                               [0.2, 0.26, 0.12], shadows=False))
            added.append(drawn("pupil" + side, "Pupil" + side, "eye" + side, "Sphere",
                               "materials/appearance/black.json", [0, 0.02, 0.42],
                               [0.55, 0.55, 0.5], shadows=False))
    for arm, side in (("armL", "L"), ("armR", "R")):
        glove = "glove" + side
        if arm in by_id and glove not in by_id:
            sx, sy, _ = by_id[arm]["scale"]
            # A ball about 1.4 arm-widths across, whatever the arm's own scale.
            width = sx * 1.4
            added.append(drawn(glove, "Glove" + side, arm, "Sphere",
                               "materials/appearance/white.json", [0, -0.5, 0],
                               [width / sx, width / sy, width / sx]))
    # New parts go after their parents, at the end, so existing ids keep their order.
    objects.extend(added)
    if "head" in by_id and "pupilL" in {o["id"] for o in objects}:
        head = by_id["head"]
        ids = {o["id"] for o in objects}
        parts = [{"object": p, "component": "MeshRenderer"}
                 for p in ("visor", "eyeL", "pupilL", "eyeR", "pupilR", "gloveL", "gloveR")
                 if p in ids]
        look = next((c for c in head["components"] if c["type"] == "EyeLook"), None)
        if look is None:
            look = {"type": "EyeLook", "fields": {}}
            head["components"].append(look)
        look["fields"] = {"pupils": [{"object": "pupilL"}, {"object": "pupilR"}]}
        if "body" in ids:
            # An invisible bot's body has no materials: its face and gloves go with it.
            look["fields"]["body"] = {"object": "body", "component": "MeshRenderer"}
            look["fields"]["drawnWithBody"] = parts
    for o in objects:
        for c in o.get("components", []):
            if c["type"] == "PerspectiveCamera":
                c["fields"]["firstPersonRenderers"] = []
    return doc


def main():
    check = "--check" in sys.argv
    stale = []
    for rig in RIGS:
        path = os.path.join(ROOT, "templates", "characters", rig + ".json")
        with open(path, encoding="utf-8") as f:
            before = f.read()
        text = json.dumps(polish(json.loads(before)), indent=2) + "\n"
        if text != before:
            if check:
                stale.append(path)
            else:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
    if stale:
        print("stale rigs (run tools/appearance_gen/polish_rigs.py):", *stale, sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the death-pose templates: a ragdoll per body kind (limbs of rigid bodies tied by
character joints, sized and coloured from the character templates' rigs), the BadBoy's slap
pose, the bonus-level pose with its slap effect, the Bunny squash, the three lightning poses,
the cyclops boss's ragdoll, the blood materials, the death-pose fields of the role data, and
the two vent NPCs' templates (a vent with its lid, hiding spot and the teaser or ambusher).

Run after changing a character rig or a pose: python3 tools/appearance_gen/make_poses.py
The output under content/ is committed; with --check the script writes nothing and fails when a
committed file differs from what it would write (a test runs that).
"""
import json
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
CHECK = "--check" in sys.argv
STALE = []

LIMBS = ("body", "head", "armL", "armR", "legL", "legR")
BROKEN_PIECES_LAYER = 10
# kg per limb: the torso carries the weight, so a blow turns the body over rather than the arms.
MASS = {"body": 4.0, "head": 1.5, "armL": 0.8, "armR": 0.8, "legL": 1.0, "legR": 1.0}
# (force m/s, torque rad/s, upwards modifier m) of the limbs a kill strikes.
HITS = {"body": (7.0, 2.0, 1.0), "head": (5.0, 1.0, 1.0)}
BLOOD_MATERIAL = "materials/effects/blood_pool.json"
CHARRED_MATERIAL = "materials/effects/charred.json"
BOLT_MATERIAL = "materials/effects/lightning_bolt.json"


def text_of(value):
    return json.dumps(value, indent=2) + "\n"


def write_text(relative, text):
    path = os.path.join(ROOT, relative)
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


def write_json(relative, value):
    write_text(relative, text_of(value))


def ref(obj, component=None):
    r = {"object": obj}
    if component:
        r["component"] = component
    return r


def read_rig(name):
    """The limbs of a character template and what hangs under its head, by id."""
    with open(os.path.join(ROOT, "templates/characters/%s.json" % name), encoding="utf-8") as f:
        objects = {o["id"]: o for o in json.load(f)["objects"]}
    limbs = {}
    for lid in LIMBS:
        o = objects[lid]
        mesh = next(c for c in o["components"] if c["type"] == "MeshFilter")
        renderer = next(c for c in o["components"] if c["type"] == "MeshRenderer")
        limbs[lid] = {
            "position": o.get("position", [0, 0, 0]),
            "scale": o.get("scale", [1, 1, 1]),
            "primitive": mesh["fields"]["primitive"],
            "materials": renderer["fields"]["materials"],
        }
    head_children = []
    pending = ["head"]
    while pending:
        parent = pending.pop(0)
        for o in objects.values():
            if o.get("parent") == parent and o["id"] not in ("tongue",):
                head_children.append(o)
                pending.append(o["id"])
    return limbs, head_children


def limb_object(lid, limb, materials=None, joint=None):
    comps = [
        {"type": "MeshFilter", "fields": {"primitive": limb["primitive"]}},
        {"type": "MeshRenderer", "fields": {"materials": materials or limb["materials"],
                                             "castShadows": True}},
        {"type": "Rigidbody", "fields": {"mass": MASS[lid]}},
        {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
    ]
    if joint:
        comps.append(joint)
    return {
        "id": lid,
        "name": lid,
        "parent": "root",
        "layer": BROKEN_PIECES_LAYER,
        "position": limb["position"],
        "scale": limb["scale"],
        "components": comps,
    }


def joint_to_body(lid, limbs):
    """A character joint at the limb's end nearest the torso (top of arms and legs, foot of the
    head), in both bodies' local (unit primitive) spaces."""
    limb, body = limbs[lid], limbs["body"]
    end = -0.5 if lid == "head" else 0.5
    world = [limb["position"][0], limb["position"][1] + end * limb["scale"][1],
             limb["position"][2]]
    connected = [round((world[i] - body["position"][i]) / body["scale"][i], 4) for i in range(3)]
    return {
        "type": "CharacterJoint",
        "fields": {
            "connectedBody": ref("body", "Rigidbody"),
            "anchor": [0, end, 0],
            "autoConfigureConnectedAnchor": False,
            "connectedAnchor": connected,
            "axis": [0, 1, 0],
            "swingAxis": [1, 0, 0],
            "twistLimits": [-30, 30],
            "swingLimit": 70 if lid.startswith("arm") else 45,
        },
    }


def blood_objects():
    return [
        {"id": "blood", "name": "BloodPool", "parent": "root", "position": [0, 0.4, 0],
         "scale": [0, 0, 0], "components": []},
        {"id": "bloodMesh", "name": "BloodDecal", "parent": "blood", "position": [0, 0.02, 0],
         "scale": [0.8, 0.01, 0.8],
         "components": [
             {"type": "MeshFilter", "fields": {"primitive": "Cylinder"}},
             {"type": "MeshRenderer", "fields": {"materials": [BLOOD_MATERIAL],
                                                 "castShadows": False}}]},
        {"id": "splash", "name": "BloodSplash", "parent": "root", "position": [0, 1.0, 0],
         "components": [
             {"type": "ParticleSystem", "fields": {"preset": "BloodSplash", "loop": False,
                                                   "playOnAwake": False}}]},
    ]


def copied_head_children(children):
    return [json.loads(json.dumps(o)) for o in children]


def ragdoll(name, rig, kind="RagdollDiePoser", extra_fields=None, extra_objects=None,
            extra_components=None, materials=None, appearance=True, blood=True):
    limbs, head_children = read_rig(rig)
    if kind.startswith("DiePosers.") or kind == "RagdollDieSexy":
        hits = {"hitColliders": [
            {"collider": ref(lid, "BoxCollider"), "hitForce": HITS[lid][0] * 1.2,
             "hitBend": [0, 0.6, 0]} for lid in HITS]}
    else:
        hits = {"hitInfos": [
            {"collider": ref(lid, "BoxCollider"), "force": f, "torque": t, "upwardsModifier": u}
            for lid, (f, t, u) in HITS.items()]}
    pose_fields = {"isHatUseGravity": appearance}
    if appearance:
        pose_fields["skinChanger"] = ref("root", "SkinChanger")
    if blood:
        pose_fields["bloodController"] = ref("root", "BloodController")
    pose_fields.update(hits)
    pose_fields.update(extra_fields or {})
    comps = [{"type": kind, "fields": pose_fields}]
    if appearance:
        dolls = [ref(o["id"]) for o in head_children if o["id"].startswith("doll")]
        comps.append({"type": "SkinChanger", "fields": {
            "skinnedBodyMeshRenderer": ref("body", "MeshRenderer"),
            "skinnedHandMeshRenderer": ref("armR", "MeshRenderer"),
            "bodyPartMeshRenderers": [ref("head", "MeshRenderer"), ref("armL", "MeshRenderer")],
            "hatParentPosition": ref("hatAnchor"),
            "listObjSkinSquidDolls": dolls,
        }})
    if blood:
        comps.append({"type": "BloodController", "fields": {
            "blood": ref("blood"),
            "bloodSplashFX": ref("splash", "ParticleSystem"),
            "delayBloodPourTime": 0.5,
        }})
    comps.extend(extra_components or [])
    objects = [{"id": "root", "name": name, "active": False, "components": comps}]
    for lid in LIMBS:
        objects.append(limb_object(lid, limbs[lid], materials,
                                   None if lid == "body" else joint_to_body(lid, limbs)))
    objects.extend(copied_head_children(head_children))
    if blood:
        objects.extend(blood_objects())
    objects.extend(extra_objects or [])
    return {"objects": objects}


def squash():
    return {"objects": [
        {"id": "root", "name": "BunnySquash", "active": False, "components": [
            {"type": "BunnyDiePose", "fields": {
                "modelParent": ref("flat"), "bloodFX": ref("splash", "ParticleSystem")}}]},
        {"id": "flat", "name": "ModelParent", "parent": "root", "components": []},
        {"id": "pool", "name": "BloodDecal", "parent": "root", "position": [0, 0.02, 0],
         "scale": [1.8, 0.01, 1.8], "components": [
             {"type": "MeshFilter", "fields": {"primitive": "Cylinder"}},
             {"type": "MeshRenderer", "fields": {"materials": [BLOOD_MATERIAL],
                                                 "castShadows": False}}]},
        {"id": "splash", "name": "BloodSplash", "parent": "root", "components": [
            {"type": "ParticleSystem", "fields": {"preset": "BloodSplash", "loop": False,
                                                  "playOnAwake": False}}]},
    ]}


def lightning_extras():
    """The bolt from the sky and its sparks; the bolt goes out after a moment."""
    return [
        {"id": "bolt", "name": "LightningBolt", "parent": "root", "position": [0, 15, 0],
         "scale": [0.25, 30, 0.25], "components": [
             {"type": "MeshFilter", "fields": {"primitive": "Box"}},
             {"type": "MeshRenderer", "fields": {"materials": [BOLT_MATERIAL],
                                                 "castShadows": False}},
             {"type": "AutoDestructor", "fields": {"timeDestroy": 0.35,
                                                   "typeDestroy": "Disable"}}]},
        {"id": "sparks", "name": "Sparks", "parent": "root", "position": [0, 0.5, 0],
         "components": [
             {"type": "ParticleSystem", "fields": {"preset": "Sparks", "loop": False,
                                                   "playOnAwake": True}}]},
    ]


def slap_fx():
    return {"objects": [
        {"id": "root", "name": "SlapFx", "components": [
            {"type": "ParticleSystem", "fields": {"preset": "Confetti", "loop": False,
                                                  "playOnAwake": True}},
            {"type": "AutoDestructor", "fields": {"timeDestroy": 1.0, "isPutToPool": True}}]},
    ]}


def cyclops_rig():
    """The one-eyed giant's limbs; the boss wears its own skin, so the pose keeps its colours."""
    skin = ["materials/appearance/green.json"]
    dark = ["materials/characters/limb_dark.json"]
    return {
        "body": {"position": [0, 1.6, 0], "scale": [1.4, 1.9, 1.0], "primitive": "Capsule",
                 "materials": skin},
        "head": {"position": [0, 3.05, 0], "scale": [1.1, 1.0, 1.0], "primitive": "Sphere",
                 "materials": skin},
        "armL": {"position": [-0.95, 1.9, 0], "scale": [0.35, 1.6, 0.35], "primitive": "Box",
                 "materials": skin},
        "armR": {"position": [0.95, 1.9, 0], "scale": [0.35, 1.6, 0.35], "primitive": "Box",
                 "materials": skin},
        "legL": {"position": [-0.38, 0.55, 0], "scale": [0.4, 1.1, 0.4], "primitive": "Box",
                 "materials": dark},
        "legR": {"position": [0.38, 0.55, 0], "scale": [0.4, 1.1, 0.4], "primitive": "Box",
                 "materials": dark},
    }


def cyclops():
    limbs = cyclops_rig()
    objects = [{"id": "root", "name": "CyclopsDeathPose", "active": False, "components": [
        {"type": "RagdollDiePoser", "fields": {
            "bloodController": ref("root", "BloodController"),
            "hitInfos": [{"collider": ref("body", "BoxCollider"), "force": 5.0, "torque": 1.0,
                          "upwardsModifier": 1.0}]}},
        {"type": "BloodController", "fields": {
            "blood": ref("blood"), "bloodSplashFX": ref("splash", "ParticleSystem"),
            "delayBloodPourTime": 0.8}}]}]
    for lid in LIMBS:
        objects.append(limb_object(lid, limbs[lid], None,
                                   None if lid == "body" else joint_to_body(lid, limbs)))
    objects += [
        {"id": "eye", "name": "Eye", "parent": "head", "position": [0, 0.08, 0.42],
         "scale": [0.45, 0.45, 0.25], "components": [
             {"type": "MeshFilter", "fields": {"primitive": "Sphere"}},
             {"type": "MeshRenderer", "fields": {"materials": ["materials/appearance/white.json"]}}]},
        {"id": "pupil", "name": "Pupil", "parent": "eye", "position": [0, 0, 0.42],
         "scale": [0.45, 0.45, 0.3], "components": [
             {"type": "MeshFilter", "fields": {"primitive": "Sphere"}},
             {"type": "MeshRenderer", "fields": {"materials": ["materials/appearance/black.json"]}}]},
    ]
    objects.extend(blood_objects())
    for o in objects:
        if o["id"] == "blood":
            o["position"] = [0, 0.6, 0]
    return {"objects": objects}


MATERIALS = {
    "materials/effects/blood_pool.json": {"type": "MaterialAsset", "fields": {
        "color": "#B3141E", "metallic": 0.1}},
    "materials/effects/charred.json": {"type": "MaterialAsset", "fields": {
        "color": "#26221F"}},
    "materials/effects/lightning_bolt.json": {"type": "MaterialAsset", "fields": {
        "shader": "Unlit", "color": "#FFF6B0", "emission": True,
        "emissionColor": "#FFE45C"}},
}

POSES = "templates/poses/"
# Role data field -> pose template, for every role.
ROLE_POSES = {
    "diePoser": POSES + "ragdoll_standard.json",
    "diePoserHuggy": POSES + "ragdoll_huggy.json",
    "dieBonusSexy": POSES + "ragdoll_bonus.json",
    "dieMommy": POSES + "ragdoll_mommy.json",
    "dieBunny": POSES + "ragdoll_bunny.json",
}
# The BadBoy slaps its victims over.
OWN_POSE = {"badboy": POSES + "slap_standard.json"}


def patch_roles():
    folder = os.path.join(ROOT, "data/roles")
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".json"):
            continue
        relative = "data/roles/" + file
        with open(os.path.join(folder, file), encoding="utf-8") as f:
            text = f.read()
        for field, pose in ROLE_POSES.items():
            if field == "diePoser":
                pose = OWN_POSE.get(file[:-5], pose)
            text = re.sub(r'"%s": (null|"[^"]*")' % field, '"%s": "%s"' % (field, pose), text)
        write_text(relative, text)


def mesh(pid, parent, primitive, material_name, position, scale, active=True):
    o = {"id": pid, "name": pid, "parent": parent, "position": position, "scale": scale,
         "components": [
             {"type": "MeshFilter", "fields": {"primitive": primitive}},
             {"type": "MeshRenderer", "fields": {
                 "materials": ["materials/appearance/%s.json" % material_name],
                 "castShadows": False}}]}
    if not active:
        o["active"] = False
    return o


def vent_parts():
    """A dark grate with slats flush on the floor and a hatch lid at its back edge that stands up
    (y scale 1) when open and lies flat out of sight (y scale 0) when shut."""
    parts = [mesh("grate", "root", "Box", "black", [0, 0.015, 0], [1.6, 0.03, 1.6])]
    for i, x in enumerate((-0.5, 0.0, 0.5)):
        parts.append(mesh("slat%d" % i, "root", "Box", "dark_steel", [x, 0.035, 0],
                          [0.12, 0.03, 1.5]))
    parts.append({"id": "lid", "name": "Lid", "parent": "root", "position": [0, 0, -0.8],
                  "scale": [1, 0, 1], "components": []})
    parts.append(mesh("lidPanel", "lid", "Box", "steel", [0, 0.6, 0], [1.6, 1.2, 0.06]))
    parts.append({"id": "hide", "name": "HidingSpot", "parent": "root",
                  "position": [0, -2.4, 0], "components": []})
    return parts


def vent_lit():
    return {"type": "VentLit", "fields": {"lit": ref("lid"), "openTime": 0.5,
                                          "audioSource": ref("root", "AudioSource")}}


def vent_source():
    return {"type": "AudioSource", "fields": {"playOnAwake": False, "spatial": True,
                                              "minDistance": 2, "maxDistance": 30}}


def collectibles(*kinds):
    return ["data/collectibles/%s.json" % k for k in kinds]


def vent_teaser():
    return {"objects": [
        {"id": "root", "name": "VentTeaser", "components": [
            vent_lit(),
            vent_source(),
            {"type": "Teaser", "fields": {
                "timeStayOnGround": 2.5, "chanceToShowUp": 0.5, "timeSleep": 3.0,
                "coinAmount": 5, "coinFX": ref("coinFx"),
                "ventLit": ref("root", "VentLit"), "hidingSpot": ref("hide"),
                "collectibleParameters": collectibles("gold", "gold", "gold", "speed")}}]},
        *vent_parts(),
        {"id": "coinFx", "name": "CoinFx", "parent": "root", "position": [0, 1.5, 0],
         "active": False, "components": [
             {"type": "ParticleSystem", "fields": {"preset": "Confetti", "loop": False,
                                                   "playOnAwake": True}}]},
    ]}


def vent_ambusher():
    return {"objects": [
        {"id": "root", "name": "VentAmbusher", "components": [
            vent_lit(),
            vent_source(),
            {"type": "Ambusher", "fields": {
                "checkRadius": 10.0, "checkMinTime": 1.0, "checkPosition": ref("peek"),
                "ambushRadius": 4.0, "ambushMaxTime": 5.0, "hidingSpot": ref("hide"),
                "attackDelayTime": 0.3, "attackTime": 2.0, "characterScaleRatio": 1.0,
                "ventLit": ref("root", "VentLit"),
                "collectibleParameters": collectibles("gold", "gold", "shield")}}]},
        *vent_parts(),
        {"id": "peek", "name": "LookOut", "parent": "root", "position": [0, -0.9, 0],
         "components": []},
    ]}


def main():
    for path, value in MATERIALS.items():
        write_json(path, value)
    write_json(POSES + "ragdoll_standard.json", ragdoll("DeathPose", "standard"))
    write_json(POSES + "ragdoll_huggy.json", ragdoll("DeathPoseHuggy", "huggy"))
    write_json(POSES + "ragdoll_mommy.json", ragdoll("DeathPoseMommy", "mommy"))
    write_json(POSES + "ragdoll_bunny.json", ragdoll("DeathPoseBunny", "bunny"))
    write_json(POSES + "slap_standard.json", ragdoll(
        "SlapPose", "standard", kind="SlapDiePoser",
        extra_fields={"audioSource": ref("root", "AudioSource")},
        extra_components=[{"type": "AudioSource", "fields": {"playOnAwake": False,
                                                             "spatial": True}}]))
    write_json("templates/effects/slap_fx.json", slap_fx())
    write_json(POSES + "ragdoll_bonus.json", ragdoll(
        "DeathPoseBonus", "bonus", kind="RagdollDieSexy",
        extra_fields={"objFxSlap": "templates/effects/slap_fx.json", "transFx": ref("head"),
                      "audio": ref("root", "AudioSource")},
        extra_components=[{"type": "AudioSource", "fields": {"playOnAwake": False,
                                                            "spatial": True}}]))
    write_json(POSES + "squash.json", squash())
    for rig in ("standard", "huggy", "mommy"):
        write_json(POSES + "lightning_%s.json" % rig, ragdoll(
            "LightningPose", rig, kind="LightingDiePoser", materials=[CHARRED_MATERIAL],
            appearance=False, blood=False, extra_fields={"objFx": ref("sparks")},
            extra_objects=lightning_extras()))
    write_json(POSES + "ragdoll_cyclops.json", cyclops())
    write_json("templates/props/vent_teaser.json", vent_teaser())
    write_json("templates/props/vent_ambusher.json", vent_ambusher())
    patch_roles()
    if STALE:
        sys.exit("stale (run tools/appearance_gen/make_poses.py): " + ", ".join(STALE))
    print("death poses written")


if __name__ == "__main__":
    main()

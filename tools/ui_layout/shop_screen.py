#!/usr/bin/env python3
"""Writes the character shop screen (content/ui/shop.json) and its preview stage
(content/templates/shop/preview_stage.json).

The screen is landscape at the 1920x1080 reference: the preview stage shows on the left, the
right panel holds the four top tabs, one paged grid per kind (eight entries a page, as many pages
as the catalogue content/data/shop.json needs) and the page dots. The preview model is the
standard character's model subtree with its appearance component, so it follows the rig.

Run from the repository root after changing the catalogue's lengths or the character rig:
    python3 tools/ui_layout/shop_screen.py
"""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")
ATLAS = "ui/icons.json"

PANEL_W = 1230          # the right panel, anchored right, full height
COLS, ROWS = 4, 2
PAGE_W, PAGE_H = 1170, 680
ITEM_W, ITEM_H = 272, 326
MAX_DOTS = 6
SKIPPED = {"tongue"}  # the Imposter's tongue lash needs an owner

KINDS = [  # (key, title, tab component, entry component, list field, icon of the tab)
    ("hat", "HATS", "TabHat", "ItemHat", "listItemHats", "hat_party_hat"),
    ("skin", "SKINS", "TabContentSkin", "ItemSkin", "listItems", "skin_color_red"),
    ("pet", "PETS", "TabContentPet", "ItemPet", "listItems", "pet_1"),
    ("skill", "SKILLS", "TabContentSkill", "ItemSkill", "listItems", "skill_katana"),
]
LISTS = ["listDataShopHats", "listDataShopSkins", "listDataShopPets", "listDataShopSkills"]

objects = []


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=None):
    fields = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def image(color, sprite=None, raycast=True, preserve=False):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = {"atlas": ATLAS, "name": sprite}
    if not raycast:
        fields["raycastTarget"] = False
    if preserve:
        fields["preserveAspect"] = True
    return {"type": "Image", "fields": fields}


def text(value, size, color="#FFFFFF", bold=True, align="MiddleCenter"):
    fields = {"text": value, "fontSize": size, "alignment": align, "color": color,
              "raycastTarget": False, "horizontalOverflow": "Overflow"}
    if bold:
        fields["fontStyle"] = "Bold"
    return {"type": "Text", "fields": fields}


def ref(obj, component=None):
    r = {"object": obj}
    if component:
        r["component"] = component
    return r


def add(oid, name, parent, components, active=True):
    o = {"id": oid, "name": name}
    if parent:
        o["parent"] = parent
    if not active:
        o["active"] = False
    o["components"] = components
    objects.append(o)
    return oid


def centered(x, y, w, h):
    return rect((0.5, 0.5), (0.5, 0.5), (x, y), (w, h))


def action_button(oid, parent, color, icon, label, label_id=None, active=False):
    add(oid, oid, parent, [centered(0, -118, 232, 68), image(color), {"type": "Button", "fields": {}}],
        active)
    if icon:
        add(oid + "Icon", "Icon", oid, [centered(-62, 0, 50, 50), image("#FFFFFF", icon, False)])
        add(label_id or oid + "Label", "Label", oid, [centered(28, 0, 150, 60), text(label, 40)])
    else:
        add(label_id or oid + "Label", "Label", oid, [centered(0, 0, 232, 60), text(label, 38)])


def entry(kind, component, page, index, col, row):
    oid = "%s%d" % (kind, index)
    x = -PAGE_W / 2 + (PAGE_W - COLS * ITEM_W) / (COLS + 1) * (col + 1) + ITEM_W * (col + 0.5)
    y = PAGE_H / 2 - (PAGE_H - ROWS * ITEM_H) / (ROWS + 1) * (row + 1) - ITEM_H * (row + 0.5)
    fields = {
        "icon": ref(oid + "Icon", "Image"),
        "listBtnBehavior": [ref(oid + b, "Button") for b in ("Spin", "Buy", "Video", "TakeOff", "Wear")],
        "btnView": ref(oid, "Button"),
        "txtVideo": ref(oid + "VideoCount", "Text"),
        "txtCoin": ref(oid + "Price", "Text"),
        "shopCharacter": ref("shop", "ShopCharacter"),
    }
    add(oid, "Entry%d" % index, page, [centered(x, y, ITEM_W, ITEM_H), image("#2B3A67"),
                                       {"type": "Button", "fields": {}},
                                       {"type": component, "fields": fields}])
    add(oid + "Back", "IconBack", oid, [centered(0, 78, 150, 150), image("#1E2A4A", "circle", False)])
    add(oid + "Icon", "Icon", oid, [centered(0, 78, 140, 140), image("#FFFFFF", None, False, True)])
    action_button(oid + "Spin", oid, "#7B4FD6", "star", "SPIN")
    action_button(oid + "Buy", oid, "#3BB273", "coin", "0", oid + "Price")
    action_button(oid + "Video", oid, "#E0A030", "video", "0/0", oid + "VideoCount")
    action_button(oid + "TakeOff", oid, "#C0392B", None, "TAKE OFF")
    action_button(oid + "Wear", oid, "#3478DC", None, "WEAR")
    return oid


def build_screen(counts):
    add("shop", "ShopCharacter", None, [rect((0, 0), (1, 1)), image("#00000000"), None], active=False)
    # The preview shows through the left part; the panel covers the right.
    add("shopBack", "Back", "shop", [rect((0, 1), (0, 1), (110, -110), (150, 150)), image("#2B3A67"),
                                     {"type": "Button", "fields": {}}])
    add("shopBackIcon", "Icon", "shopBack", [centered(0, 0, 100, 100), image("#FFFFFF", "arrow_left", False)])
    add("shopHint", "Hint", "shop", [rect((0, 0), (0, 0), (345, 70), (600, 60)),
                                     text("TAP AN ITEM TO TRY IT ON", 34, "#FFFFFFCC")])
    add("shopPanel", "Panel", "shop", [rect((1, 0), (1, 1), (0, 0), (PANEL_W, 0), (1, 0.5)), image("#16213E")])
    add("shopTitle", "Title", "shopPanel", [rect((0, 1), (0, 1), (40, -95), (500, 110), (0, 0.5)),
                                           text("SHOP", 80, align="MiddleLeft")])
    tabs_top, contents, dots = [], [], []
    for k, (key, title, tab_type, item_type, list_field, tab_icon) in enumerate(KINDS):
        top = "tab" + title.capitalize()
        add(top, title, "shopPanel", [rect((0, 1), (0, 1), (40 + 140 + 290 * k, -240), (270, 110)),
                                      image("#E0A030", "tab_off"), {"type": "Button", "fields": {}},
                                      {"type": "TabTopShopCharacter", "fields": {
                                          "type": key.upper(), "btnTab": ref(top, "Button"),
                                          "listSprStateTabs": ["tab_on", "tab_off"],
                                          "imgButton": ref(top, "Image")}}])
        add(top + "Icon", "Icon", top, [centered(-80, 0, 80, 80), image("#FFFFFF", tab_icon, False, True)])
        add(top + "Label", "Label", top, [centered(38, 0, 170, 60), text(title, 42)])
        tabs_top.append(ref(top, "TabTopShopCharacter"))

        content = "content" + title.capitalize()
        pages = max(1, math.ceil(counts[k] / (COLS * ROWS)))
        view = content + "View"
        add(content, title + "Content", "shopPanel",
            [rect((0.5, 0), (0.5, 0), (0, 95 + PAGE_H / 2), (PAGE_W, PAGE_H)), None], active=(k == 0))
        add(view, "Viewport", content, [rect((0, 0), (1, 1)), {"type": "RectMask", "fields": {}},
                                        image("#00000001"),
                                        {"type": "ScrollRect", "fields": {"content": ref(view + "Pages", "RectTransform"),
                                                                          "horizontal": True, "vertical": False}},
                                        {"type": "PageSnap", "fields": {}}])
        add(view + "Pages", "Pages", view, [rect((0, 0.5), (0, 0.5), (0, 0), (PAGE_W * pages, PAGE_H), (0, 0.5))])
        page_ids, items = [], []
        for p in range(pages):
            page = "%sPage%d" % (key, p)
            add(page, "Page%d" % p, view + "Pages",
                [rect((0, 0.5), (0, 0.5), (PAGE_W * p + PAGE_W / 2, 0), (PAGE_W, PAGE_H))])
            page_ids.append(ref(page))
            for i in range(COLS * ROWS):
                index = p * COLS * ROWS + i
                items.append(ref(entry(key, item_type, page, index, i % COLS, i // COLS), item_type))
        tab_fields = {"listPageItems": page_ids, "rectTransParent": ref(view + "Pages", "RectTransform"),
                      "scrollViewController": ref(view, "PageSnap"), "shopCharacter": ref("shop", "ShopCharacter"),
                      list_field: items}
        objects[[o["id"] for o in objects].index(content)]["components"][1] = {"type": tab_type, "fields": tab_fields}
        contents.append(ref(content, tab_type))

    for d in range(MAX_DOTS):
        dot = "shopDot%d" % d
        add(dot, "Dot%d" % d, "shopPanel", [rect((0.5, 0), (0.5, 0), ((d - (MAX_DOTS - 1) / 2) * 56, 52), (36, 36)),
                                            image("#FFFFFF", "ring", False),
                                            {"type": "ElementTabBottom", "fields": {
                                                "imgIcon": ref(dot, "Image"), "listSprTab": ["circle", "ring"]}}])
        dots.append(ref(dot, "ElementTabBottom"))
    add("shopNoGold", "NotEnoughCoins", "shop", [centered(0, 0, ITEM_W, ITEM_H), image("#101018E6"),
                                                 {"type": "Button", "fields": {}}], active=False)
    add("shopNoGoldIcon", "Icon", "shopNoGold", [centered(0, 60, 120, 120), image("#FFFFFF", "coin", False)])
    add("shopNoGoldText", "Text", "shopNoGold", [centered(0, -60, ITEM_W, 120),
                                                 text("NOT ENOUGH\nCOINS", 40, "#FFD23F")])
    objects[0]["components"][2] = {"type": "ShopCharacter", "fields": {
        "listContents": contents, "listTabsTop": tabs_top, "dataShopSkin": "data/shop.json",
        "listObjTabBottom": dots, "objNotEnoughtGold": ref("shopNoGold"),
        "btnNotEnoughtGold": ref("shopNoGold", "Button"), "btnClose": ref("shopBack", "Button"),
        "previewStage": "templates/shop/preview_stage.json", "petsFolder": "templates/pets/"}}


def build_stage():
    """The standard character's model subtree, dressed by its own SkinChanger, before an
    orthographic camera far from every level."""
    with open(os.path.join(CONTENT, "templates", "characters", "standard.json")) as f:
        character = json.load(f)["objects"]
    by_id = {o["id"]: o for o in character}
    children = {}
    for o in character:
        children.setdefault(o.get("parent"), []).append(o["id"])
    keep = []
    stack = ["model"]
    while stack:
        oid = stack.pop(0)
        if oid in SKIPPED:
            continue
        keep.append(oid)
        stack.extend(children.get(oid, []))
    kept = set(keep)

    def inside(value):
        if isinstance(value, dict) and "object" in value:
            return value["object"] in kept
        if isinstance(value, list):
            return all(inside(v) for v in value)
        return True

    look = next(c for c in by_id["root"]["components"] if c["type"] == "SkinChanger")
    look_fields = {k: v for k, v in look.get("fields", {}).items() if inside(v)}
    # The preview is mirrored to face the camera, left of the panel, a little turned.
    stage = [
        {"id": "stage", "name": "ShopPreviewStage", "components": []},
        {"id": "stageCamera", "name": "Camera", "parent": "stage", "position": [0, 2.75, -8],
         "rotation": [12, 0, 0],
         "components": [{"type": "Camera", "fields": {
             "orthographic": True, "orthographicSize": 2.3, "nearClipPlane": 0.3, "farClipPlane": 30,
             "clearFlags": "SolidColor", "backgroundColor": [0.23, 0.33, 0.62, 1.0], "depth": 5}}]},
        {"id": "stageFloor", "name": "Floor", "parent": "stage", "position": [-2.6, -0.05, 0],
         "scale": [2.4, 0.1, 2.4],
         "components": [{"type": "MeshFilter", "fields": {"primitive": "Cylinder"}},
                        {"type": "MeshRenderer", "fields": {"materials": ["materials/level/platform.json"]}}]},
        {"id": "stagePreview", "name": "Preview", "parent": "stage", "position": [-2.7, 0, 0],
         "rotation": [0, 200, 0], "components": [{"type": "SkinChanger", "fields": look_fields}]},
        {"id": "stagePets", "name": "Pets", "parent": "stage", "position": [-1.75, 0, -0.7],
         "rotation": [0, 215, 0], "components": []},
    ]
    for oid in keep:
        o = json.loads(json.dumps(by_id[oid]))
        if oid == "model":
            o["parent"] = "stagePreview"
        for c in o.get("components", []):
            if c["type"] == "SkillAnimTrigger":
                c["fields"] = {k: v for k, v in c.get("fields", {}).items() if inside(v)}
                c["fields"]["skinCharacter"] = {"object": "stagePreview"}
            if c["type"] == "EyeLook":  # the preview looks at whoever shops
                c["fields"]["lookAt"] = {"object": "stageCamera"}
        stage.append(o)

    def retarget(value):
        if isinstance(value, dict):
            if value.get("object") == "root":
                value["object"] = "stagePreview"
            for v in value.values():
                retarget(v)
        elif isinstance(value, list):
            for v in value:
                retarget(v)
    retarget(stage)
    return stage


def write(path, objs):
    # One object a line: the screen has over a thousand of them.
    with open(path, "w") as f:
        f.write('{\n  "objects": [\n')
        f.write(",\n".join("    " + json.dumps(o, separators=(", ", ": ")) for o in objs))
        f.write("\n  ]\n}\n")


def main():
    with open(os.path.join(CONTENT, "data", "shop.json")) as f:
        catalogue = json.load(f)["fields"]
    counts = [len(catalogue.get(name, [])) for name in LISTS]
    build_screen(counts)
    write(os.path.join(CONTENT, "ui", "shop.json"), objects)
    os.makedirs(os.path.join(CONTENT, "templates", "shop"), exist_ok=True)
    write(os.path.join(CONTENT, "templates", "shop", "preview_stage.json"), build_stage())
    print("shop: %d objects for %s records" % (len(objects), counts))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the reward screens: the lucky wheel (content/ui/lucky_wheel.json), the chest room
(content/ui/chest_key.json), the reward popup (content/ui/reward_popup.json), the in-match
size board (content/ui/leaderboard_ingame.json), and adds the end-of-match place row to the
win screen (content/ui/win.json, objects "winPlace*", kept in place on a rerun).

Landscape at the 1920x1080 reference, in the look of the other screens (dark backdrop, flat
coloured buttons with an icon and a bold label). The wheel has one slot per record of
content/data/lucky_wheel.json (eight, 45 degrees apart, slot i drawn i steps clockwise from the
pointer at the top) and one track item per spin-count record.

Run from the repository root after changing the wheel catalogue's lengths:
    python3 tools/ui_layout/reward_screens.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import type_scale as T  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")
ATLAS = "ui/icons.json"
WHEEL_ATLAS = "ui/wheel.json"

BACKDROP = "#0B0E1AF0"
PANEL = "#16213E"
CARD = "#2B3A67"
GREEN = "#2E9E5B"
ORANGE = "#E0A030"
BLUE = "#3478DC"
GOLD = "#FFD23F"
GREY = "#5A6275"

CHESTS = 9          # three keys, and three more after each of two videos
WHEEL_SIZE = 820
TRACK_WIDTH = 700   # LuckyWheel.WidthBar
ITEM_TRACK_WIDTH = 630  # ItemFreeReward.WidthBar
BOARD_ROWS = 3


class Screen:
    def __init__(self):
        self.objects = []

    def add(self, oid, parent, components, active=True, name=None):
        o = {"id": oid, "name": name or oid}
        if parent:
            o["parent"] = parent
        if not active:
            o["active"] = False
        o["components"] = [c for c in components if c is not None]
        self.objects.append(o)
        return oid

    def component(self, oid, comp):
        next(o for o in self.objects if o["id"] == oid)["components"].append(comp)

    def write(self, name):
        path = os.path.join(CONTENT, "ui", name)
        with open(path, "w") as f:
            f.write('{\n  "objects": [\n')
            f.write(",\n".join("    " + json.dumps(o, separators=(", ", ": ")) for o in self.objects))
            f.write("\n  ]\n}\n")
        print("%s: %d objects" % (name, len(self.objects)))


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=None):
    fields = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        fields["pivot"] = list(pivot)
    return {"type": "RectTransform", "fields": fields}


def centered(x, y, w, h):
    return rect((0.5, 0.5), (0.5, 0.5), (x, y), (w, h))


def stretch():
    return rect((0, 0), (1, 1))


def image(color, sprite=None, raycast=True, preserve=False, atlas=ATLAS, fill=False):
    fields = {"color": color}
    if sprite:
        fields["sprite"] = {"atlas": atlas, "name": sprite}
    if not raycast:
        fields["raycastTarget"] = False
    if preserve:
        fields["preserveAspect"] = True
    if fill:
        fields.update({"type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.0})
    return {"type": "Image", "fields": fields}


def text(value, size, color="#FFFFFF", bold=True, align="MiddleCenter"):
    if size not in T.STEPS:
        raise ValueError(f"text size {size} is not on the type scale {T.STEPS}")
    fields = {"text": value, "fontSize": size, "alignment": align, "color": color,
              "raycastTarget": False, "horizontalOverflow": "Overflow"}
    if bold:
        fields["fontStyle"] = "Bold"
    return {"type": "Text", "fields": fields}


def button():
    return {"type": "Button", "fields": {}}


def ref(obj, component=None):
    r = {"object": obj}
    if component:
        r["component"] = component
    return r


def action_button(s, oid, parent, x, y, w, h, color, icon, label, size=T.HEADING, active=True):
    s.add(oid, parent, [centered(x, y, w, h), image(color), button()], active)
    if icon:
        s.add(oid + "Icon", oid, [centered(-w / 2 + 70, 0, 80, 80), image("#FFFFFF", icon, False, True)])
        s.add(oid + "Label", oid, [centered(40, 0, w - 150, h), text(label, size)])
    else:
        s.add(oid + "Label", oid, [centered(0, 0, w, h), text(label, size)])
    return oid


def back_button(s, oid, parent):
    s.add(oid, parent, [rect((0, 1), (0, 1), (110, -110), (150, 150)), image(CARD), button()])
    s.add(oid + "Icon", oid, [centered(0, 0, 100, 100), image("#FFFFFF", "arrow_left", False)])


def lucky_wheel(wheel):
    s = Screen()
    root = "luckyWheel"
    s.add(root, None, [stretch(), image(BACKDROP)], active=False, name="LuckyWheel")
    s.add("wheelTitle", root, [rect((0.5, 1), (0.5, 1), (0, -100), (1200, 130)),
                               text("LUCKY WHEEL", T.TITLE, GOLD)])
    back_button(s, "wheelBack", root)

    wx, wy = -400, -40
    s.add("wheelDisc", root, [centered(wx, wy, WHEEL_SIZE, WHEEL_SIZE),
                              image("#FFFFFF", "wheel", False, True, WHEEL_ATLAS)])
    slots = []
    for i, record in enumerate(wheel["ListDataRewrds"]):
        slot = "wheelSlot%d" % i
        # The slot turns with the wheel; its icon and amount sit along its middle, outward.
        s.add(slot, "wheelDisc", [centered(0, 0, 10, 10)], name="Slot%d" % i)
        s.objects[-1]["rotation"] = [0, 0, -45 * i]
        s.add(slot + "Icon", slot, [centered(0, 270, 128, 128), image("#FFFFFF", "coin", False, True)])
        s.add(slot + "Amount", slot, [centered(0, 160, 200, 64), text("0", T.BODY)])
        s.component(slot, {"type": "RewardLuckyWheel", "fields": {
            "iconReward": ref(slot + "Icon", "Image"), "txtNumberCoin": ref(slot + "Amount", "Text"),
            "transIcon": ref(slot + "Icon", "RectTransform"),
            "tranNumberCoin": ref(slot + "Amount", "RectTransform")}})
        slots.append(ref(slot, "RewardLuckyWheel"))
    s.add("wheelPointer", root, [centered(wx, wy + WHEEL_SIZE / 2 - 10, 130, 130),
                                 image("#FFFFFF", "wheel_pointer", False, True)])

    px = 470
    s.add("wheelFree", root, [centered(px, 230, 560, 150), image(GREEN), button()])
    s.add("wheelFreeLabel", "wheelFree", [centered(0, 0, 540, 150), text("FREE SPIN", T.HEADING)])
    s.add("wheelClock", "wheelFree", [centered(0, 0, 540, 150)], active=False)
    s.add("wheelClockCaption", "wheelClock", [centered(0, 30, 540, 60), text("NEXT FREE SPIN", T.CAPTION, "#FFFFFFCC")])
    s.add("wheelClockText", "wheelClock", [centered(0, -28, 540, 70), text("07H 00M", T.HEADING)])
    action_button(s, "wheelVideo", root, px, 50, 560, 150, ORANGE, "video", "SPIN")
    s.add("wheelDaily", root, [centered(px, -60, 560, 50), text("3/3 VIDEO SPINS TODAY", T.CAPTION, "#FFFFFFCC")])

    # The spin-count track: the bar fills to spins / 20; items sit at their spin counts.
    ty = -300
    s.add("wheelTrackTitle", root, [centered(px, ty + 150, 700, 60), text("SPIN REWARDS", T.BODY, GOLD)])
    s.add("wheelTrack", root, [centered(px, ty, TRACK_WIDTH, 30), image("#1A1F33")])
    s.add("wheelTrackFill", "wheelTrack", [stretch(), image(ORANGE, None, False, fill=True)])
    s.add("wheelTrackItems", "wheelTrack", [rect((0, 0.5), (0, 0.5), (0, 0), (ITEM_TRACK_WIDTH, 30), (0, 0.5))])
    items = []
    for i, record in enumerate(wheel["ListDataReceiveFrees"]):
        item = "wheelTrackItem%d" % i
        s.add(item, "wheelTrackItems", [rect((0, 0.5), (0, 0.5), (0, 10), (84, 84)),
                                        image(ORANGE, "ring", False)], name="TrackItem%d" % i)
        s.add(item + "Icon", item, [centered(0, 0, 60, 60), image("#FFFFFF", "gift", False, True)])
        s.add(item + "Count", item, [centered(0, -78, 120, 44), text(str(record["NumberWin"]), T.CAPTION)])
        s.component(item, {"type": "ItemFreeReward", "fields": {
            "icon": ref(item + "Icon", "Image"), "txtNumberSpin": ref(item + "Count", "Text"),
            "imgBg": ref(item, "Image"), "listSprBg": ["circle", "ring"], "WidthBar": ITEM_TRACK_WIDTH}})
        items.append(ref(item, "ItemFreeReward"))
    s.add("wheelTrackMarker", "wheelTrack", [rect((0, 0.5), (0, 0.5), (0, 55), (120, 60))])
    s.add("wheelTrackCount", "wheelTrackMarker", [centered(0, 8, 120, 50), text("0", T.BODY)])
    s.add("wheelTrackArrow", "wheelTrackMarker", [centered(0, -30, 34, 34), image("#FFFFFF", "arrow_down", False)])

    s.component(root, {"type": "LuckyWheel", "fields": {
        "wheel": ref("wheelDisc", "RectTransform"), "btnFreeSpin": ref("wheelFree", "Button"),
        "btnVideoSpin": ref("wheelVideo", "Button"), "btnBack": ref("wheelBack", "Button"),
        "listItemRewards": slots, "listItemFreeSpin": items,
        "txtNumberDaily": ref("wheelDaily", "Text"),
        "rectPointNumberWatchVideoSpin": ref("wheelTrackMarker", "RectTransform"),
        "txtNumberWatchVideo": ref("wheelTrackCount", "Text"),
        "imgBarProcessWatchVideo": ref("wheelTrackFill", "Image"),
        "objClockFreeSpin": ref("wheelClock"), "txtClockFreeSpin": ref("wheelClockText", "Text"),
        "WidthBar": TRACK_WIDTH}})
    s.write("lucky_wheel.json")


def chest_room():
    s = Screen()
    root = "chestKey"
    s.add(root, None, [stretch(), image(BACKDROP)], active=False, name="PopupChestKey")
    s.add("chestTitle", root, [rect((0.5, 1), (0.5, 1), (0, -100), (1400, 130)),
                               text("OPEN THE CHESTS", T.TITLE, GOLD)])
    s.add("chestClose", root, [rect((0, 1), (0, 1), (110, -110), (150, 150)), image("#C0392B"), button()])
    s.add("chestCloseIcon", "chestClose", [centered(0, 0, 90, 90), image("#FFFFFF", "close", False)])

    s.add("chestPrize", root, [centered(-520, 250, 420, 230), image(CARD)])
    s.add("chestPrizeCaption", "chestPrize", [centered(0, 80, 400, 50), text("THIS MAY BE INSIDE", T.CAPTION, "#FFFFFFCC")])
    s.add("chestPrizeDisc", "chestPrize", [centered(0, -25, 150, 150), image("#1A1F33", "circle", False)])
    s.add("chestPrizeIcon", "chestPrize", [centered(0, -25, 128, 128), image("#FFFFFF", "gift", False, True)])

    s.add("chestKeysPanel", root, [centered(520, 250, 420, 230), image(CARD)])
    s.add("chestKeysCaption", "chestKeysPanel", [centered(0, 80, 400, 50), text("KEYS", T.BODY, "#FFFFFFCC")])
    keys = []
    for k in range(3):
        s.add("chestKeyEmpty%d" % k, "chestKeysPanel", [centered(-120 + 120 * k, -25, 100, 100),
                                                         image("#FFFFFF40", "key", False, True)])
        key = "chestKey%d" % k
        s.add(key, "chestKeysPanel", [centered(-120 + 120 * k, -25, 100, 100), image("#FFFFFF", "key", False, True)])
        keys.append(ref(key, "Image"))

    chests = []
    spacing = 196
    for c in range(CHESTS):
        oid = "chest%d" % c
        x = (c - (CHESTS - 1) / 2) * spacing
        s.add(oid, root, [centered(x, -70, 176, 176)], name="Chest%d" % c)
        s.add(oid + "Opened", oid, [centered(0, 0, 176, 176), image("#FFFFFF", "chest_open", False, True)])
        s.add(oid + "Button", oid, [centered(0, 0, 176, 176), image("#FFFFFF", "chest", True, True), button()])
        s.add(oid + "Coin", oid, [centered(0, 40, 80, 80), image("#FFFFFF", "coin", False, True)], active=False)
        s.add(oid + "Icon", oid, [centered(0, 40, 128, 128), image("#FFFFFF", "gift", False, True)], active=False)
        s.add(oid + "Amount", oid, [centered(0, -70, 200, 56), text("+0", T.BODY, GOLD)], active=False)
        s.component(oid, {"type": "ItemChest", "fields": {
            "btnChest": ref(oid + "Button", "Button"), "imgIconReward": ref(oid + "Icon", "Image"),
            "objRewardCoin": ref(oid + "Coin"), "txtAmountCoin": ref(oid + "Amount", "Text"),
            "popupChestKey": ref(root, "PopupChestKey")}})
        chests.append(ref(oid, "ItemChest"))
    s.add("chestHint", root, [centered(0, -220, 1200, 60), text("EACH CHEST TAKES ONE KEY", T.BODY, "#FFFFFFCC")])
    action_button(s, "chestVideo", root, 0, -370, 560, 150, ORANGE, "video", "+3 KEYS", active=False)
    action_button(s, "chestDone", root, 0, -370, 560, 150, GREEN, "check", "DONE", active=False)

    s.component(root, {"type": "PopupChestKey", "fields": {
        "listObjKeys": keys, "listChest": chests, "imgIconReward": ref("chestPrizeIcon", "Image"),
        "btnVideo": ref("chestVideo", "Button"), "btnClose": ref("chestClose", "Button"),
        "btnDone": ref("chestDone", "Button")}})
    s.write("chest_key.json")


def reward_popup():
    s = Screen()
    root = "rewardPopup"
    s.add(root, None, [stretch(), image(BACKDROP)], active=False, name="PopupRewardEndGame")
    s.add("rewardPanel", root, [centered(0, 0, 900, 760), image(PANEL)])
    s.add("rewardTitle", "rewardPanel", [centered(0, 300, 860, 120), text("NEW REWARD!", T.TITLE, GOLD)])
    s.add("rewardParts", "rewardPanel", [centered(0, 60, 400, 360)])
    s.add("rewardGlow", "rewardParts", [centered(0, 0, 320, 320), image(CARD, "circle", False)])
    s.add("rewardIcon", "rewardParts", [centered(0, 0, 128, 128), image("#FFFFFF", "gift", False, True)])
    s.add("rewardCoins", "rewardPanel", [centered(0, -140, 600, 80), text("+0", T.HEADING, GOLD)], active=False)
    action_button(s, "rewardVideo", "rewardPanel", 0, -240, 480, 140, GREEN, "video", "GET IT", active=False)
    s.add("rewardClose", "rewardPanel", [centered(0, -340, 360, 70), image("#00000001"), button()], active=False)
    s.add("rewardCloseLabel", "rewardClose", [centered(0, 0, 360, 70), text("NO, THANKS", T.BODY, "#FFFFFFAA")])
    action_button(s, "rewardClaim", "rewardPanel", 0, -260, 480, 140, BLUE, "check", "CLAIM", active=False)
    s.component(root, {"type": "PopupRewardEndGame", "fields": {
        "imgIcon": ref("rewardIcon", "Image"), "btnVideo": ref("rewardVideo", "Button"),
        "btnClose": ref("rewardClose", "Button"), "btnClaim": ref("rewardClaim", "Button"),
        "txtCoinReplace": ref("rewardCoins", "Text"), "objParentRewards": ref("rewardParts")}})
    s.write("reward_popup.json")


def board_row(s, oid, parent, y, color):
    s.add(oid, parent, [rect((0, 1), (1, 1), (0, y), (-20, 50), (0.5, 1)), image(color)])
    s.add(oid + "Rank", oid, [rect((0, 0.5), (0, 0.5), (46, 0), (80, 50)), text("#1", T.CAPTION, GOLD)])
    s.add(oid + "Name", oid, [rect((0, 0.5), (0, 0.5), (92, 0), (250, 50), (0, 0.5)),
                              text("", T.CAPTION, align="MiddleLeft")])
    s.add(oid + "Scale", oid, [rect((1, 0.5), (1, 0.5), (-50, 0), (90, 50)), text("x1", T.CAPTION)])
    s.component(oid, {"type": "ElementLeaderboard", "fields": {
        "txtRank": ref(oid + "Rank", "Text"), "txtScale": ref(oid + "Scale", "Text"),
        "txtName": ref(oid + "Name", "Text")}})
    return ref(oid, "ElementLeaderboard")


def leaderboard_ingame():
    s = Screen()
    root = "leaderboardIngame"
    s.add(root, None, [stretch()], name="UiLeaderBoardIngame")
    panel = "leaderboardPanel"
    height = 56 + 56 * BOARD_ROWS + 6  # the player's own row hangs below, on its own ground
    s.add(panel, root, [rect((0, 1), (0, 1), (30, -170), (450, height), (0, 1)), image("#0B0E1A99", None, False)],
          active=False)
    s.add("leaderboardTitle", panel, [rect((0, 1), (1, 1), (0, -4), (0, 50), (0.5, 1)), text("BIGGEST", T.CAPTION, "#FFFFFFCC")])
    rows = [board_row(s, "leaderboardRow%d" % r, panel, -56 - 56 * r, "#2B3A6799") for r in range(BOARD_ROWS)]
    mine = board_row(s, "leaderboardMine", panel, -62 - 56 * BOARD_ROWS, "#2E9E5BCC")
    s.component(root, {"type": "UiLeaderBoardIngame", "fields": {
        "panel": ref(panel), "ListElementLeaderboards": rows, "myElementLeaderboard": mine}})
    s.write("leaderboard_ingame.json")


def win_place_row():
    """The player's place by size and its coin prize, under the track progress on the left."""
    path = os.path.join(CONTENT, "ui", "win.json")
    with open(path) as f:
        win = json.load(f)
    objects = [o for o in win["objects"] if not o["id"].startswith("winPlace")]
    root = objects[0]["id"]
    s = Screen()
    row = "winPlace"
    s.add(row, root, [centered(-620, -230, 560, 96), image(CARD, None, False)], active=False)
    s.add(row + "Rank", row, [rect((0, 0.5), (0, 0.5), (70, 0), (110, 90)), text("#1", T.HEADING, GOLD)])
    s.add(row + "Name", row, [rect((0, 0.5), (0, 0.5), (140, 0), (220, 90), (0, 0.5)),
                              text("Player", T.BODY, align="MiddleLeft")])
    s.add(row + "Coin", row, [rect((1, 0.5), (1, 0.5), (-175, 0), (56, 56)), image("#FFFFFF", "coin", False)])
    s.add(row + "Gold", row, [rect((1, 0.5), (1, 0.5), (-80, 0), (130, 90)), text("+0", T.BODY, GOLD)])
    s.component(row, {"type": "ElementLeaderboardEndgame", "fields": {
        "txtRank": ref(row + "Rank", "Text"), "txtName": ref(row + "Name", "Text"),
        "txtGold": ref(row + "Gold", "Text")}})
    for comp in objects[0]["components"]:
        if comp["type"] == "UiWin":
            comp["fields"]["placeRow"] = ref(row, "ElementLeaderboardEndgame")
    win["objects"] = objects + s.objects
    with open(path, "w") as f:
        f.write(json.dumps(win, indent=2) + "\n")
    print("win.json: the place row")


def main():
    with open(os.path.join(CONTENT, "data", "lucky_wheel.json")) as f:
        wheel = json.load(f)["fields"]
    if len(wheel["ListDataRewrds"]) != 8:
        print("the wheel needs 8 slots, the catalogue has %d" % len(wheel["ListDataRewrds"]))
        return 1
    lucky_wheel(wheel)
    chest_room()
    reward_popup()
    leaderboard_ingame()
    win_place_row()
    return 0


if __name__ == "__main__":
    sys.exit(main())

/*
 * Paints the pointer and the two chests as stacks of flat fills in unit square coordinates, each
 * later fill covering the earlier ones. Both chests share one body but paint it at different
 * moments, which decides what it hides. Appending only stores names with their functions; painting
 * happens when an entry's draw is called.
 */
#include "tools/icon_gen/reward_icons.h"

namespace icon_gen {
namespace {

constexpr Rgba kRed{232, 65, 66, 255};
constexpr Rgba kRedDark{178, 34, 52, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kWood{150, 88, 42, 255};
constexpr Rgba kWoodDark{104, 58, 26, 255};
constexpr Rgba kGold{245, 184, 0, 255};
constexpr Rgba kGoldDark{214, 140, 0, 255};
constexpr Rgba kGoldLight{255, 222, 89, 255};
constexpr Rgba kShadow{40, 28, 18, 255};

// Points down onto the wheel's top slot.
void WheelPointer(IconPainter& p) {
    // The larger white triangle stays visible round the red one as its border.
    p.Fill(Polygon({{0.16f, 0.10f}, {0.84f, 0.10f}, {0.5f, 0.92f}}), kWhite);
    p.Fill(Polygon({{0.24f, 0.16f}, {0.76f, 0.16f}, {0.5f, 0.80f}}), kRed);
    // Shades the right half only, from the centre line to the same tip at (0.5, 0.80).
    p.Fill(Polygon({{0.5f, 0.16f}, {0.76f, 0.16f}, {0.5f, 0.80f}}), kRedDark);
    p.Fill(Circle({0.5f, 0.28f}, 0.07f), kWhite);
}

void ChestBody(IconPainter& p) {
    p.Fill(RoundRect({0.10f, 0.46f}, {0.90f, 0.88f}, 0.04f), kWoodDark);
    p.Fill(RoundRect({0.14f, 0.50f}, {0.86f, 0.84f}, 0.03f), kWood);
    p.Fill(RoundRect({0.10f, 0.46f}, {0.90f, 0.54f}, 0.02f), kGoldDark);
    // These straps share their x ranges with the ones on the closed lid, so move both together.
    p.Fill(RoundRect({0.20f, 0.46f}, {0.28f, 0.88f}, 0.02f), kGold);
    p.Fill(RoundRect({0.72f, 0.46f}, {0.80f, 0.88f}, 0.02f), kGold);
}

void Chest(IconPainter& p) {
    ChestBody(p);
    // The lid reaches down to 0.48 while the body starts at 0.46, so no gap shows between them.
    p.Fill(RoundRect({0.10f, 0.20f}, {0.90f, 0.48f}, 0.10f), kWoodDark);
    p.Fill(RoundRect({0.14f, 0.24f}, {0.86f, 0.46f}, 0.08f), kWood);
    p.Fill(RoundRect({0.20f, 0.20f}, {0.28f, 0.48f}, 0.02f), kGold);
    p.Fill(RoundRect({0.72f, 0.20f}, {0.80f, 0.48f}, 0.02f), kGold);
    // The lock spans the seam and therefore comes after both lid and body.
    p.Fill(RoundRect({0.42f, 0.40f}, {0.58f, 0.60f}, 0.03f), kGoldDark);
    p.Fill(Circle({0.5f, 0.49f}, 0.035f), kShadow);
}

void ChestOpen(IconPainter& p) {
    // The lid tipped back, the gold inside showing.
    p.Fill(Polygon({{0.12f, 0.44f}, {0.88f, 0.44f}, {0.80f, 0.10f}, {0.20f, 0.10f}}), kWoodDark);
    p.Fill(Polygon({{0.17f, 0.41f}, {0.83f, 0.41f}, {0.76f, 0.14f}, {0.24f, 0.14f}}), kShadow);
    p.Fill(Circle({0.36f, 0.46f}, 0.10f), kGoldLight);
    p.Fill(Circle({0.56f, 0.44f}, 0.11f), kGold);
    p.Fill(Circle({0.68f, 0.48f}, 0.08f), kGoldLight);
    // Painted last so that the front hides the lower part of the coins: the first reaches down to
    // 0.56, but the body begins at 0.46.
    ChestBody(p);
}

}  // namespace

void AppendRewardIcons(std::vector<NamedIcon>& out) {
    out.push_back({"wheel_pointer", WheelPointer});
    out.push_back({"chest", Chest});
    out.push_back({"chest_open", ChestOpen});
}

}  // namespace icon_gen

/*
 * Paints the wheel from the outside in and returns it as an atlas with a single cell. Angles are
 * bearings, in degrees clockwise from the top: Bearing gets one from a point, OnCircle goes the
 * other way, and Slot compares them. Keeping to that convention is what lines up slots, border
 * lines and studs.
 */
#include "tools/icon_gen/wheel.h"

#include "tools/icon_gen/raster.h"

#include <cmath>
#include <numbers>

namespace icon_gen {
namespace {

constexpr Rgba kSlotColours[] = {
    {232, 65, 66, 255},   // red
    {52, 120, 220, 255},  // blue
    {46, 158, 91, 255},   // green
    {142, 91, 224, 255},  // purple
};
constexpr Rgba kRim{214, 140, 0, 255};
constexpr Rgba kRimLight{255, 222, 89, 255};
constexpr Rgba kLine{255, 244, 214, 255};
constexpr Rgba kHub{40, 44, 56, 255};

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr float kSlotRadius = 0.44f;

// Degrees clockwise from the top of `p` about the centre (the image's y grows down).
float Bearing(Vec2 p) {
    const float degrees =
        std::atan2(p.x - kCentre.x, -(p.y - kCentre.y)) * 180.0f / std::numbers::pi_v<float>;
    // atan2 gives -180..180, so a point straight left of the centre comes out as -90 and becomes
    // 270.
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

Shape Slot(int i) {
    const float half = 180.0f / kWheelSlots;
    const float centre = 360.0f / kWheelSlots * float(i);
    return [=](Vec2 p) {
        const float dx = p.x - kCentre.x;
        const float dy = p.y - kCentre.y;
        if (dx * dx + dy * dy > kSlotRadius * kSlotRadius) {
            return false;
        }
        // The signed turn from the slot's centre, wrapped to -180..180. For slot 0 and bearing
        // 350: 890 mod 360 is 170, less 180 is -10, so the point is inside. Adding 540 keeps
        // fmod's argument positive for each slot.
        float off = std::fmod(Bearing(p) - centre + 540.0f, 360.0f) - 180.0f;
        return std::fabs(off) <= half;
    };
}

Vec2 OnCircle(float bearingDegrees, float radius) {
    const float a = bearingDegrees * std::numbers::pi_v<float> / 180.0f;
    return {kCentre.x + radius * std::sin(a), kCentre.y - radius * std::cos(a)};
}

void DrawWheel(IconPainter& p) {
    p.Fill(Circle(kCentre, 0.495f), kRim);
    p.Fill(Ring(kCentre, 0.455f, 0.47f), kRimLight);
    for (int i = 0; i < kWheelSlots; ++i) {
        // With eight slots the last is purple and the first red, so no neighbours share a colour.
        p.Fill(Slot(i), kSlotColours[i % 4]);
    }
    // Lines and studs on the slot borders.
    const float step = 360.0f / kWheelSlots;
    for (int i = 0; i < kWheelSlots; ++i) {
        // Half a step past each slot's centre: 22.5 for slot 0, 337.5 for slot 7.
        const float border = step * (float(i) + 0.5f);
        p.Fill(Segment(OnCircle(border, 0.08f), OnCircle(border, kSlotRadius), 0.005f), kLine);
        p.Fill(Circle(OnCircle(border, 0.4725f), 0.014f), kLine);
    }
    // The hub comes after the lines because they start at 0.08, inside its 0.085 radius, and it
    // covers their inner ends.
    p.Fill(Circle(kCentre, 0.085f), kRim);
    p.Fill(Circle(kCentre, 0.06f), kHub);
    p.Fill(Circle(kCentre, 0.025f), kRimLight);
}

}  // namespace

IconAtlas DrawWheelAtlas(int size) {
    IconAtlas atlas;
    atlas.width = size;
    atlas.height = size;
    // Zero alpha everywhere leaves the corners outside the rim transparent.
    atlas.rgba.assign(size_t(size) * size_t(size) * 4, 0);
    IconPainter painter(atlas.rgba, size, 0, 0, size);
    DrawWheel(painter);
    atlas.cells.push_back(IconCell{"wheel", 0, 0, size});
    return atlas;
}

}  // namespace icon_gen

/*
 * Builds a panel from coloured triangles: an optional shadow first, then the body over it.
 * BuildOutline makes matching inner and outer loops of points, and AddFeatheredShape fills the
 * inner one and fades out towards the outer one. Shadow and body take this same path and differ
 * only in position, feather width and colours. The two loops must have equal point counts and
 * order, since points are paired by index.
 */
#include "engine/ui/rounded_panel.h"

#include "engine/ui/mesh_writer.h"

#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int kCornerSegments = 6;
// Each quarter circle has both its end points, so 4 * (6 + 1) = 28; the straight sides are the
// joins between one corner's last point and the next corner's first.
constexpr int kOutline = 4 * (kCornerSegments + 1);
constexpr float kShadowMinSide = 48.0f;  // canvas units
constexpr float kShadowMinAlpha = 0.8f;
constexpr float kShadowSpread = 14.0f;  // canvas units of the soft edge
constexpr float kShadowDrop = 5.0f;     // canvas units below the panel
constexpr float kShadowAlpha = 0.3f;

using Outline = std::array<glm::vec2, kOutline>;

// The outline of the rounded rect grown by `grow` (negative shrinks), counter-clockwise from
// the bottom-right corner.
void BuildOutline(const UiRect& rect, float radius, float grow, Outline& out) {
    // lo and hi are the centres of the corner arcs, not the rect's corners. Growing changes only
    // the arc radius around them, so the edge moves by the same distance on all sides.
    const glm::vec2 lo = rect.min + radius;
    const glm::vec2 hi = rect.max() - radius;
    const glm::vec2 centres[4] = {{hi.x, lo.y}, hi, {lo.x, hi.y}, lo};
    const float r = std::max(radius + grow, 0.0f);
    int k = 0;
    for (int c = 0; c < 4; ++c) {
        // Corner c starts at (c - 1) * 90 degrees, which must match the order of centres: the
        // bottom-right arc runs from -90 to 0, the top-right from 0 to 90.
        const float start = (float(c) - 1.0f) * 0.5f * std::numbers::pi_v<float>;
        for (int s = 0; s <= kCornerSegments; ++s) {
            const float a = start + float(s) / kCornerSegments * 0.5f * std::numbers::pi_v<float>;
            out[size_t(k++)] = centres[c] + glm::vec2(std::cos(a), std::sin(a)) * r;
        }
    }
}

// A filled rounded shape with a ring outside it fading to transparent.
void AddFeatheredShape(UiMeshWriter& w, const Outline& inner, const Outline& outer,
                       const glm::vec2& centre, float bottom, float height, const glm::vec4& top,
                       const glm::vec4& low, float ringAlpha) {
    const auto shade = [&](const glm::vec2& p) {
        // Outer points can lie above or below the body, hence the clamp; a zero height takes the
        // middle shade instead of dividing by zero.
        const float t = height > 0.0f ? std::clamp((p.y - bottom) / height, 0.0f, 1.0f) : 0.5f;
        return low + (top - low) * t;
    };
    const uint32_t middle = w.AddVertex(centre, {0.5f, 0.5f}, shade(centre));
    uint32_t first = 0;
    for (int i = 0; i < kOutline; ++i) {
        const uint32_t v = w.AddVertex(inner[size_t(i)], {0.5f, 0.5f}, shade(inner[size_t(i)]));
        glm::vec4 fade = shade(outer[size_t(i)]);
        fade.w *= ringAlpha;
        w.AddVertex(outer[size_t(i)], {0.5f, 0.5f}, fade);
        if (i == 0) {
            first = v;
        }
    }
    for (int i = 0; i < kOutline; ++i) {
        // Vertices were added in inner, outer pairs, so inner point i is at first + 2 * i and its
        // outer partner one after. The modulo joins the last pair to the first.
        const uint32_t a = first + uint32_t(i) * 2;
        const uint32_t b = first + uint32_t((i + 1) % kOutline) * 2;
        w.AddTriangle(middle, a, b);
        w.AddTriangle(a, a + 1, b + 1);
        w.AddTriangle(a, b + 1, b);
    }
}

}  // namespace

// The shorter side decides, so a 400 by 40 bar casts none however opaque it is; both limits are
// inclusive.
bool PanelCastsShadow(const UiRect& rect, const glm::vec4& color) {
    return std::min(rect.size.x, rect.size.y) >= kShadowMinSide && color.w >= kShadowMinAlpha;
}

void AddRoundedPanel(UiMeshWriter& w, const UiRect& rect, const glm::vec4& color,
                     const RoundedPanelStyle& style) {
    const float radius = std::min(style.radius, 0.5f * std::min(rect.size.x, rect.size.y));
    // Written as a negation so that a NaN radius also takes the plain quad, along with rects of
    // zero or negative size.
    if (!(radius > 0.0f)) {
        w.AddQuad(rect.min, rect.max(), {0, 0}, {1, 1}, color);
        return;
    }
    Outline inner;
    Outline outer;
    if (style.shadow && PanelCastsShadow(rect, color)) {
        UiRect drop = rect;
        drop.min.y -= kShadowDrop;
        BuildOutline(drop, radius, 0.0f, inner);
        BuildOutline(drop, radius, kShadowSpread, outer);
        // Scaled by the panel's own alpha, so a panel at 0.9 gets a shadow of 0.27.
        const glm::vec4 shadow(0.02f, 0.03f, 0.08f, kShadowAlpha * color.w);
        AddFeatheredShape(w, inner, outer, drop.min + drop.size * 0.5f, drop.min.y, drop.size.y,
                          shadow, shadow, 0.0f);
    }
    // About one screen pixel of feather, whatever the canvas scale.
    const float feather = 1.2f / std::max(w.canvasScale(), 1e-3f);
    // Half the feather falls inside the rect and half outside, so the visible edge stays centred
    // on the true one.
    BuildOutline(rect, radius, -feather * 0.5f, inner);
    BuildOutline(rect, radius, feather * 0.5f, outer);
    const glm::vec4 top(glm::min(glm::vec3(color) * 1.1f + 0.03f, glm::vec3(1.0f)), color.w);
    const glm::vec4 low(glm::vec3(color) * 0.86f, color.w);
    AddFeatheredShape(w, inner, outer, rect.min + rect.size * 0.5f, rect.min.y, rect.size.y, top,
                      low, 0.0f);
}

}  // namespace engine

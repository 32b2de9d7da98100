/*
 * Writes an image's geometry into the UI mesh: a rounded panel when it has no texture, one
 * textured quad when it has, or a partial shape when its type is Filled. Populate picks the case
 * and hands filled images to PopulateFilled, which draws straight fills itself and passes radial
 * ones to PopulateRadial. Positions are in the rect's own space with y up, while v grows
 * downwards, so uvs are flipped vertically on the way.
 */
#include "engine/ui/image.h"

#include "engine/ui/mesh_writer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rounded_panel.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// A field that Populate starts to read must be added here too, or changing it will not trigger a
// rebuild. The base adds the colour, the tint and the SetDirty counter.
void Image::HashDrawState(UiStateHash& hash) const {
    Graphic::HashDrawState(hash);
    hash.Add(sprite.texture);
    hash.Add(sprite.uvMin);
    hash.Add(sprite.uvMax);
    hash.Add(sprite.size);
    hash.Add(type);
    hash.Add(preserveAspect);
    hash.Add(fillMethod);
    hash.Add(fillOrigin);
    hash.Add(fillAmount);
    hash.Add(fillClockwise);
    hash.Add(cornerRadius);
    hash.Add(dropShadow);
}

namespace {

// The uv of a point of `rect` for a texture region with top-left uvMin.
glm::vec2 UvAt(const UiRect& rect, const glm::vec2& p, const glm::vec2& uvMin,
               const glm::vec2& uvMax) {
    // The lower bound on the size avoids dividing by zero for an empty rect. The bottom edge (t.y
    // = 0) gets uvMax.y and the top edge uvMin.y.
    const glm::vec2 t = (p - rect.min) / glm::max(rect.size, glm::vec2(1e-6f));
    return {uvMin.x + (uvMax.x - uvMin.x) * t.x, uvMax.y + (uvMin.y - uvMax.y) * t.y};
}

}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (rt != nullptr && sprite.size.x > 0.0f && sprite.size.y > 0.0f) {
        rt->sizeDelta = sprite.size;
    }
}

void Image::Populate(UiMeshWriter& writer, const UiRect& rect) {
    writer.SetTexture(UiTextureKind::Texture, sprite.texture);
    // Tested before the texture, so a filled image without one is drawn as a plain partial shape
    // and not as a panel.
    if (type == ImageType::Filled) {
        PopulateFilled(writer, rect);
        return;
    }
    if (sprite.texture == 0) {
        const UiStyle& style = writer.style();
        // A negative cornerRadius means the style's radius; 0 is a real value and gives square
        // corners.
        const float radius = cornerRadius >= 0.0f ? cornerRadius : style.panelCornerRadius;
        AddRoundedPanel(writer, rect, drawColor(),
                        RoundedPanelStyle{radius, dropShadow && style.panelShadows});
        return;
    }
    UiRect area = rect;
    if (preserveAspect && sprite.size.x > 0.0f && sprite.size.y > 0.0f && rect.size.y > 0.0f) {
        // Shrinks the side that is too long: a square sprite in a 200 x 100 rect is drawn 100 x
        // 100.
        const float aspect = sprite.size.x / sprite.size.y;
        if (rect.size.x / rect.size.y > aspect) {
            area.size.x = rect.size.y * aspect;
        } else {
            area.size.y = rect.size.x / aspect;
        }
        // The pivot of the rect stays where it is.
        const glm::vec2 pivotPoint = -rect.min / glm::max(rect.size, glm::vec2(1e-6f));
        // The pivot is the origin of this space, so -min / size is its fraction of the rect. In
        // the 200 x 100 case with min.x = -100 the fraction is 0.5, and the area starts at -100 +
        // 100 * 0.5 = -50.
        area.min = rect.min + (rect.size - area.size) * pivotPoint;
    }
    writer.AddQuad(area.min, area.max(), sprite.uvMin, sprite.uvMax, drawColor());
}

void Image::PopulateFilled(UiMeshWriter& writer, const UiRect& rect) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Written as a negated test so that a NaN amount, which passes through clamp, also draws
    // nothing.
    if (!(amount > 0.0f)) {
        return;
    }
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(writer, rect, amount);
        return;
    }
    UiRect part = rect;
    if (fillMethod == FillMethod::Horizontal) {
        part.size.x = rect.size.x * amount;
        if (fillOrigin == FillOrigin::Right) {
            part.min.x = rect.max().x - part.size.x;
        }
    } else {
        part.size.y = rect.size.y * amount;
        if (fillOrigin == FillOrigin::Top) {
            part.min.y = rect.max().y - part.size.y;
        }
    }
    // The uvs are cut along with the quad, so the picture is revealed and not squeezed. A vertical
    // fill of 0.25 from the bottom, with uvs from 0 to 1, shows v from 0.75 to 1.
    const glm::vec2 uvLowLeft = UvAt(rect, part.min, sprite.uvMin, sprite.uvMax);
    const glm::vec2 uvHighRight = UvAt(rect, part.max(), sprite.uvMin, sprite.uvMax);
    writer.AddQuad(part.min, part.max(), {uvLowLeft.x, uvHighRight.y}, {uvHighRight.x, uvLowLeft.y},
                   drawColor());
}

// Draws a fan of triangles around the centre, with a border vertex at each rect corner the sweep
// passes. An amount of 0.5 sweeps 180 degrees, passes the corners at 45 and 135, and gives three
// triangles; a full turn gives five.
void Image::PopulateRadial(UiMeshWriter& writer, const UiRect& rect, float amount) {
    constexpr float kPi = std::numbers::pi_v<float>;
    float start = -kPi * 0.5f;  // Bottom
    if (fillOrigin == FillOrigin::Right) {
        start = 0.0f;
    } else if (fillOrigin == FillOrigin::Top) {
        start = kPi * 0.5f;
    } else if (fillOrigin == FillOrigin::Left) {
        start = kPi;
    }
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2.0f * kPi;
    const glm::vec2 center = rect.center();
    const glm::vec2 half = rect.size * 0.5f;
    const glm::vec4 color = drawColor();
    // A direction in the rect's own square [-1, 1]^2, pushed out to the border.
    const auto border = [&](float angle) {
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        // Scaling the larger component to 1 puts 45 degrees exactly on a corner, whatever the
        // rect's proportions. That component is at least about 0.7, so the division is sound.
        const glm::vec2 onSquare = d / std::max(std::abs(d.x), std::abs(d.y));
        return center + onSquare * half;
    };
    const auto vertex = [&](const glm::vec2& p) {
        return writer.AddVertex(p, UvAt(rect, p, sprite.uvMin, sprite.uvMax), color);
    };
    const uint32_t hub = vertex(center);
    uint32_t previous = vertex(border(start));
    // Every edge starts at the middle of a side, so the corners lie 45, 135, ... degrees on.
    for (int corner = 0; corner < 4; ++corner) {
        const float at = kPi * 0.25f + float(corner) * kPi * 0.5f;
        // A corner exactly at the end of the sweep is left to the closing vertex below, which
        // avoids an empty triangle.
        if (at >= sweep) {
            break;
        }
        const uint32_t next = vertex(border(start + direction * at));
        writer.AddTriangle(hub, previous, next);
        previous = next;
    }
    const uint32_t last = vertex(border(start + direction * sweep));
    writer.AddTriangle(hub, previous, last);
}

}  // namespace engine

/*
 * Builds shapes as closures that say whether a point is inside, and turns them into pixels only
 * when Fill samples them. Combined and rotated shapes wrap other closures, capturing them by copy,
 * so a shape stays valid after its arguments are gone. Fill blends into what the cell already
 * holds, so the order of calls is the order of layers. It does no clipping, so the painter's cell
 * has to lie within the image.
 */
#include "tools/icon_gen/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace icon_gen {

namespace {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

Shape Circle(Vec2 c, float r) {
    return [=](Vec2 p) { return Length({p.x - c.x, p.y - c.y}) <= r; };
}

Shape Ring(Vec2 c, float inner, float outer) {
    return [=](Vec2 p) {
        const float d = Length({p.x - c.x, p.y - c.y});
        return d >= inner && d <= outer;
    };
}

Shape Segment(Vec2 a, Vec2 b, float halfWidth) {
    return [=](Vec2 p) {
        const Vec2 ab{b.x - a.x, b.y - a.y};
        const Vec2 ap{p.x - a.x, p.y - a.y};
        const float len2 = ab.x * ab.x + ab.y * ab.y;
        // Projects the point onto the line; clamping to 0..1 is what rounds the ends. A segment of
        // zero length takes t = 0 and becomes a circle about `a`.
        const float t =
            len2 > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
        return Length({ap.x - ab.x * t, ap.y - ab.y * t}) <= halfWidth;
    };
}

Shape RoundRect(Vec2 min, Vec2 max, float r) {
    return [=](Vec2 p) {
        if (p.x < min.x || p.y < min.y || p.x > max.x || p.y > max.y) {
            return false;
        }
        // The nearest point of the rectangle shrunk by r, so only the corners are cut. From 0.10
        // to 0.90 with r = 0.04, cx stays within 0.14..0.86. r may be at most half the shorter
        // side, or the clamp limits would cross.
        const float cx = std::clamp(p.x, min.x + r, max.x - r);
        const float cy = std::clamp(p.y, min.y + r, max.y - r);
        return Length({p.x - cx, p.y - cy}) <= r;
    };
}

Shape Polygon(std::vector<Vec2> corners) {
    return [corners = std::move(corners)](Vec2 p) {
        bool inside = false;
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Vec2 a = corners[i];
            const Vec2 b = corners[j];
            // Counts the edges crossed on the way towards +x. The first test also drops horizontal
            // edges, which keeps the division from meeting zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                inside = !inside;
            }
        }
        return inside;
    };
}

Shape Union(Shape a, Shape b) {
    return [=](Vec2 p) { return a(p) || b(p); };
}

Shape Difference(Shape a, Shape b) {
    return [=](Vec2 p) { return a(p) && !b(p); };
}

Shape Intersection(Shape a, Shape b) {
    return [=](Vec2 p) { return a(p) && b(p); };
}

Shape Rotated(Shape shape, Vec2 c, float degrees) {
    // Negated because the sample point is turned back into the unturned shape.
    const float radians = -degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    return [=](Vec2 p) {
        const Vec2 d{p.x - c.x, p.y - c.y};
        return shape({c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs});
    };
}

void IconPainter::Fill(const Shape& shape, Rgba color) {
    constexpr int kSamples = 4;
    const float step = 1.0f / float(size_ * kSamples);
    for (int py = 0; py < size_; ++py) {
        for (int px = 0; px < size_; ++px) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Vec2 p{(float(px * kSamples + sx) + 0.5f) * step,
                                 (float(py * kSamples + sy) + 0.5f) * step};
                    inside += shape(p) ? 1 : 0;
                }
            }
            if (inside == 0) {
                continue;
            }
            // Integer "over" blending keeps the output identical on every machine.
            const int a = color.a * inside / (kSamples * kSamples);
            uint8_t* d = &rgba_[(size_t(y_ + py) * size_t(stride_) + size_t(x_ + px)) * 4];
            const int da = d[3];
            // Half an opaque colour over an empty pixel: 8 of 16 samples give a = 127 and outA =
            // 127, and the colour divides back to its full value instead of darkening.
            const int outA = a + da * (255 - a) / 255;
            // A faint colour with few samples inside can round to zero alpha, which must not reach
            // the division below.
            if (outA == 0) {
                continue;
            }
            const uint8_t src[3] = {color.r, color.g, color.b};
            for (int c = 0; c < 3; ++c) {
                const int blended = (src[c] * a + d[c] * da * (255 - a) / 255) / outA;
                d[c] = uint8_t(std::clamp(blended, 0, 255));
            }
            d[3] = uint8_t(outA);
        }
    }
}

}  // namespace icon_gen

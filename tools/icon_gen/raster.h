// IconPainter: paints flat shapes into one square cell of an RGBA8 image, anti-aliased by 4 x 4
// samples per pixel. Shapes are given in the cell's unit square (0..1, origin top-left, y down)
// as inside tests, so icons are written once for any cell size. Painting is "over" with
// straight alpha; the same calls always give the same pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace icon_gen {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

struct Rgba {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

// An inside test at a point of the unit square.
using Shape = std::function<bool(Vec2)>;

Shape Circle(Vec2 center, float radius);
Shape Ring(Vec2 center, float inner, float outer);
// A segment with round ends, `halfWidth` either side of it.
Shape Segment(Vec2 a, Vec2 b, float halfWidth);
Shape RoundRect(Vec2 min, Vec2 max, float radius);
// A simple polygon (even-odd rule), corners in order.
Shape Polygon(std::vector<Vec2> corners);
Shape Union(Shape a, Shape b);
Shape Difference(Shape a, Shape b);
Shape Intersection(Shape a, Shape b);
// `shape` turned by `degrees` (clockwise on screen) about `center`.
Shape Rotated(Shape shape, Vec2 center, float degrees);

class IconPainter {
public:
    // The cell at (`x`, `y`) pixels, `size` pixels square, of an image `stride` pixels wide.
    IconPainter(std::span<uint8_t> rgba, int stride, int x, int y, int size)
        : rgba_(rgba), stride_(stride), x_(x), y_(y), size_(size) {}

    void Fill(const Shape& shape, Rgba color);

private:
    std::span<uint8_t> rgba_;
    int stride_;
    int x_;
    int y_;
    int size_;
};

}  // namespace icon_gen

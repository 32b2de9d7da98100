/*
 * Paints a fixed list of square RGBA images by evaluating a colour function at each pixel centre.
 * DrawLevelTextures hands Draw a name and a lambda; Draw calls the lambda with u and v between 0
 * and 1 and converts the returned colour to bytes. The lambdas blend palette colours using hashed
 * noise and, for built surfaces, the Bricks and Planks patterns. There is no shared mutable state:
 * the randomness comes from hashing coordinates with constant seeds, so changing a seed or a cell
 * count redraws that surface.
 */
#include "tools/texture_gen/textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace texture_gen {
namespace {

constexpr int kSize = 128;

struct Rgb {
    float r, g, b;
};

Rgb Hex(uint32_t c) {
    return {float((c >> 16) & 255) / 255.0f, float((c >> 8) & 255) / 255.0f,
            float(c & 255) / 255.0f};
}
// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate. Draw's clamp
// is the final guard on the channels.
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Scale(Rgb a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}

// Mixes the coordinates and seed with unsigned arithmetic, which wraps on overflow by definition;
// signed arithmetic here would be undefined. The same three inputs give the same bits, which keeps
// the images repeatable.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float Rand(int x, int y, uint32_t seed) {
    // Keeps 24 bits because a float holds integers of that size exactly. Both ends, 0 and 1, can
    // be returned.
    return float(Hash(x, y, seed) & 0xFFFFFF) / float(0xFFFFFF);
}

// Value noise on a lattice of `cellsX` by `cellsY` over the image, wrapping at its edges.
float Noise(float u, float v, int cellsX, int cellsY, uint32_t seed) {
    const float x = u * float(cellsX);
    const float y = v * float(cellsY);
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const float fx = x - float(x0);
    const float fy = y - float(y0);
    const auto at = [&](int i, int j) {
        // Wraps lattice indices so opposite edges read the same values: with 4 cells, u = 0.996
        // lies between columns 3 and 4, and 4 becomes 0. The added cell count keeps negative
        // indices in range. Cell counts must be positive.
        return Rand(((i % cellsX) + cellsX) % cellsX, ((j % cellsY) + cellsY) % cellsY, seed);
    };
    // Smoothstep weights have zero slope at the lattice points, which hides the creases that plain
    // linear blending would show.
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}
float Noise(float u, float v, int cells, uint32_t seed) {
    return Noise(u, v, cells, cells, seed);
}
// A few octaves, 0..1; stretched where the lattice has fewer cells along one axis.
float Fractal(float u, float v, int cellsX, int cellsY, uint32_t seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int o = 0; o < 4; ++o) {
        // Each octave doubles the cell counts, so they stay whole numbers and the sum still wraps.
        // It also takes the next seed, so one call uses four consecutive seeds.
        sum += Noise(u, v, cellsX << o, cellsY << o, seed + uint32_t(o)) * weight;
        total += weight;
        weight *= 0.5f;
    }
    // The weights 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375; dividing by that restores the 0..1
    // range.
    return sum / total;
}
float Fractal(float u, float v, int cells, uint32_t seed) {
    return Fractal(u, v, cells, cells, seed);
}

using Shader = std::function<Rgb(float u, float v)>;

Image Draw(const char* name, const Shader& shade) {
    Image image{name, kSize, std::vector<uint8_t>(size_t(kSize) * kSize * 4)};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres, so u and v run from 0.5/128 to 127.5/128 and never reach 0
            // or 1. Shaders can therefore truncate scaled coordinates without an index past the
            // last cell.
            const Rgb c = shade((float(x) + 0.5f) / kSize, (float(y) + 0.5f) / kSize);
            uint8_t* p = &image.rgba[(size_t(y) * kSize + size_t(x)) * 4];
            // Adding 0.5 before truncation rounds to the nearest byte: 0.5 becomes 128, and 1.0
            // becomes 255.
            p[0] = uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[3] = 255;
        }
    }
    return image;
}

// Distance to the nearest mortar line of a running-bond wall: rows of `rows` courses with
// `perRow` bricks, every other course shifted by half a brick. Returns (edge distance in
// brick-height units, brick id).
std::pair<float, int> Bricks(float u, float v, int rows, int perRow) {
    const float row = v * float(rows);
    const int r = int(std::floor(row));
    // The half-brick shift alternates by course, so rows has to be even for the pattern to carry
    // on across the top and bottom edges.
    const float shift = (r % 2 == 0) ? 0.0f : 0.5f;
    const float col = u * float(perRow) + shift;
    const int c = int(std::floor(col));
    const float fy = row - float(r);
    const float fx = col - float(c);
    const float aspect = float(rows) / float(perRow);
    const float edge = std::min({fy, 1.0f - fy, fx / aspect, (1.0f - fx) / aspect});
    // The column is wrapped so that a brick cut by the left and right edges has one id, and so one
    // tone. With perRow 2, a shifted course has column 2 at the right edge, which becomes 0,
    // matching the left. Ids stay distinct while perRow is at most 31.
    return {edge, r * 31 + ((c % perRow) + perRow) % perRow};
}

// Planks along u: `count` boards, each with its own tone and a grain that runs along it.
Rgb Planks(float u, float v, int count, Rgb light, Rgb dark, uint32_t seed) {
    const float board = v * float(count);
    const int b = int(std::floor(board));
    const float f = board - float(b);
    const float tone = Rand(b, 0, seed);
    // Few cells along u and many along v stretch the noise into fibres that follow the board.
    const float grain = Fractal(u, v, 2, 32, seed + 7u);
    const float streak =
        0.5f + 0.5f * std::sin((v * float(count) * 9.0f + grain * 6.0f) * 3.14159f);
    // The weights add up to 1, so the blend stays between 0.35 and 1 and no board falls fully to
    // the dark colour.
    Rgb c = Mix(dark, light, 0.35f + 0.4f * tone + 0.25f * streak * grain);
    const float seam = std::min(f, 1.0f - f);
    // Darkens towards the board's edge: the factor is 0.55 at the seam itself and nears 0.95 at a
    // distance of 0.05.
    if (seam < 0.05f) {
        c = Scale(c, 0.55f + 8.0f * seam);
    }
    // A butt joint somewhere along each board.
    const float joint = std::fmod(u + Rand(b, 1, seed), 1.0f);
    if (joint < 0.012f) {
        c = Scale(c, 0.6f);
    }
    return c;
}

}  // namespace

// Each name becomes the stem of the PNG that the tool's main writes, so renaming an entry changes
// the output path.
std::vector<Image> DrawLevelTextures() {
    std::vector<Image> out;
    out.push_back(Draw("grass", [](float u, float v) {
        const float n = Fractal(u, v, 4, 11u);
        // Scaling by kSize gives one random value per pixel. About 7% of pixels turn lighter here
        // and 5% darker below; the thresholds cannot both match.
        const float blades = Rand(int(u * kSize), int(v * kSize), 12u);
        Rgb c = Mix(Hex(0x4E9A3A), Hex(0x86C84E), n);
        c = Mix(c, Hex(0xA6DB62), blades > 0.93f ? 0.6f : 0.0f);
        return Mix(c, Hex(0x3D7F2E), blades < 0.05f ? 0.5f : 0.0f);
    }));
    out.push_back(Draw("dirt", [](float u, float v) {
        const float n = Fractal(u, v, 4, 21u);
        // 64 cells over 128 pixels make each pebble a block of 2 by 2 pixels, with about one block
        // in twenty chosen.
        const float pebble = Rand(int(u * 64), int(v * 64), 22u);
        Rgb c = Mix(Hex(0x9A7048), Hex(0xC79A66), n);
        return pebble > 0.95f ? Mix(c, Hex(0xE2C9A0), 0.6f) : c;
    }));
    out.push_back(Draw("hedge", [](float u, float v) {
        const float n = Fractal(u, v, 8, 31u);
        const float leaf = Noise(u, v, 32, 32u);
        return Mix(Hex(0x2F6B2A), Hex(0x5FA544), 0.6f * n + 0.4f * leaf);
    }));
    out.push_back(Draw("planks", [](float u, float v) {
        return Planks(u, v, 4, Hex(0xD9A86A), Hex(0x8C5A32), 41u);
    }));
    out.push_back(Draw("barn", [](float u, float v) {
        // Swapping u and v turns the boards upright.
        return Planks(v, u, 5, Hex(0xD3553F), Hex(0x8A2A22), 43u);
    }));
    out.push_back(Draw("straw", [](float u, float v) {
        const float n = Fractal(u, v, 5, 16, 51u);
        // 60 half-cycles are 30 whole waves over the image, so the stripes meet at the edges; the
        // noise term bends them without breaking the wrap.
        const float s = 0.5f + 0.5f * std::sin((v * 60.0f + n * 8.0f) * 3.14159f);
        return Mix(Hex(0xC9A445), Hex(0xF1D77E), 0.5f * s + 0.5f * n);
    }));
    out.push_back(Draw("bark", [](float u, float v) {
        const float n = Fractal(u, v, 8, 2, 61u);
        // The absolute value makes the pattern repeat every half-cycle, giving 10 ridges across u,
        // while the noise makes them waver.
        const float ridge = std::fabs(std::sin((u * 10.0f + n * 3.0f) * 3.14159f));
        return Mix(Hex(0x4E3321), Hex(0x8A623F), 0.3f + 0.7f * ridge * n);
    }));
    out.push_back(Draw("sand", [](float u, float v) {
        const float n = Fractal(u, v, 4, 71u);
        const float ripple = 0.5f + 0.5f * std::sin((v * 8.0f + n * 2.5f) * 2.0f * 3.14159f);
        const float grain = Rand(int(u * kSize), int(v * kSize), 72u);
        return Mix(Hex(0xE0C08A), Hex(0xF5DDAE), 0.45f * ripple + 0.35f * n + 0.2f * grain);
    }));
    out.push_back(Draw("sandstone", [](float u, float v) {
        const auto [edge, id] = Bricks(u, v, 4, 2);
        const float tone = Rand(id, 0, 81u);
        const float n = Fractal(u, v, 8, 82u);
        Rgb c = Mix(Hex(0xC98F55), Hex(0xEBC28A), 0.5f * tone + 0.5f * n);
        // Mortar fades only halfway to the brick colour at 0.06, then jumps to the full colour,
        // which leaves a visible brick outline.
        return edge < 0.06f ? Mix(Hex(0xA8764A), c, edge / 0.06f * 0.5f) : c;
    }));
    out.push_back(Draw("adobe", [](float u, float v) {
        const float n = Fractal(u, v, 4, 91u);
        const float speck = Rand(int(u * 96), int(v * 96), 92u);
        const Rgb c = Mix(Hex(0xD7825A), Hex(0xF0A878), n);
        return speck > 0.96f ? Scale(c, 0.85f) : c;
    }));
    out.push_back(Draw("snow", [](float u, float v) {
        const float n = Fractal(u, v, 4, 101u);
        const float sparkle = Rand(int(u * kSize), int(v * kSize), 102u);
        const Rgb c = Mix(Hex(0xD5E4F2), Hex(0xFAFDFF), n);
        return sparkle > 0.985f ? Hex(0xFFFFFF) : c;
    }));
    out.push_back(Draw("ice", [](float u, float v) {
        const float n = Fractal(u, v, 4, 111u);
        // Cracks: thin lines where a coarse noise crosses its middle.
        const float crack = std::fabs(Fractal(u, v, 4, 112u) - 0.5f);
        Rgb c = Mix(Hex(0x9FD3EE), Hex(0xD9F1FB), n);
        return crack < 0.012f ? Mix(c, Hex(0xFFFFFF), 0.8f) : c;
    }));
    out.push_back(Draw("ice_brick", [](float u, float v) {
        const auto [edge, id] = Bricks(u, v, 4, 2);
        const float tone = Rand(id, 0, 121u);
        const float n = Fractal(u, v, 8, 122u);
        const Rgb c = Mix(Hex(0x86C3E6), Hex(0xC8E9F7), 0.5f * tone + 0.5f * n);
        // Here the blend reaches the full brick colour at 0.05, so the pale joint has a soft edge.
        return edge < 0.05f ? Mix(Hex(0xF2FAFF), c, edge / 0.05f) : c;
    }));
    out.push_back(Draw("tiles", [](float u, float v) {
        // Two-tone checker of square tiles with grout.
        const int tx = int(u * 4.0f);
        const int ty = int(v * 4.0f);
        const float fx = u * 4.0f - float(tx);
        const float fy = v * 4.0f - float(ty);
        const float grout = std::min({fx, 1.0f - fx, fy, 1.0f - fy});
        const float n = Fractal(u, v, 8, 131u);
        // An even number of tiles per side keeps the checker alternating across the image edges.
        Rgb c = (tx + ty) % 2 == 0 ? Hex(0xF1ECE2) : Hex(0xC9D6E3);
        c = Scale(c, 0.93f + 0.07f * n);
        return grout < 0.03f ? Hex(0x9EA7B1) : c;
    }));
    out.push_back(Draw("brick", [](float u, float v) {
        const auto [edge, id] = Bricks(u, v, 8, 4);
        const float tone = Rand(id, 0, 141u);
        const float n = Fractal(u, v, 8, 142u);
        const Rgb c = Mix(Hex(0xA9483A), Hex(0xD6735A), 0.6f * tone + 0.4f * n);
        return edge < 0.08f ? Hex(0xD8CFC4) : c;
    }));
    out.push_back(Draw("concrete", [](float u, float v) {
        const float n = Fractal(u, v, 4, 151u);
        const float speck = Rand(int(u * kSize), int(v * kSize), 152u);
        const Rgb c = Mix(Hex(0xA3ABB5), Hex(0xC7CED6), n);
        return speck > 0.97f ? Scale(c, 0.85f) : c;
    }));
    out.push_back(Draw("crate", [](float u, float v) {
        // A framed crate face: a border and a diagonal brace over planks.
        Rgb c = Planks(u, v, 4, Hex(0xE0AE6C), Hex(0x9A6435), 161u);
        const float border = std::min({u, 1.0f - u, v, 1.0f - v});
        // Perpendicular distance from the diagonal u = v; dividing by the square root of 2 makes
        // it comparable with border.
        const float brace = std::fabs(u - v) / 1.41421f;
        if (border < 0.1f || brace < 0.06f) {
            // Only the innermost strip of the frame, from 0.09 to 0.1, is darkened, which sets the
            // border off from the planks.
            c = Scale(Mix(c, Hex(0x7A4A26), 0.5f), border < 0.1f && border > 0.09f ? 0.7f : 1.0f);
        }
        return c;
    }));
    out.push_back(Draw("stone", [](float u, float v) {
        const float n = Fractal(u, v, 4, 171u);
        const float m = Fractal(u, v, 16, 172u);
        return Mix(Hex(0x8E949C), Hex(0xC4C8CE), 0.7f * n + 0.3f * m);
    }));
    return out;
}

}  // namespace texture_gen

#pragma once
// A small floating-point RGBA canvas with anti-aliased shapes drawn from signed distances,
// gradients, blur and glow. Every picture of the game is painted on one of these.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace quelbrin::assets {

struct Color {
    float r = 0, g = 0, b = 0, a = 0;  // straight (not premultiplied) alpha, 0..1
};

// 0xRRGGBB with an alpha.
constexpr Color Hex(uint32_t rgb, float a = 1.0f) {
    return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
inline Color Lighten(Color c, float t) { return Mix(c, Color{1, 1, 1, c.a}, t); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float SmoothStep(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
inline float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Rotate(Vec2 v, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Signed distances (negative inside), in pixels.
float SdCircle(Vec2 p, Vec2 c, float r);
float SdBox(Vec2 p, float x0, float y0, float x1, float y1, float radius = 0);
float SdSegment(Vec2 p, Vec2 a, Vec2 b);  // distance to the segment (always >= 0)
float SdPolygon(Vec2 p, const std::vector<Vec2>& poly);
float SdEllipse(Vec2 p, Vec2 c, float rx, float ry);  // a close approximation
std::vector<Vec2> StarPolygon(Vec2 c, int points, float outer, float inner, float angle = 0);
std::vector<Vec2> RegularPolygon(Vec2 c, int sides, float radius, float angle = 0);

enum class Blend { Over, Add, Erase };

class Canvas {
public:
    Canvas() = default;
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

    int W() const { return w_; }
    int H() const { return h_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    // Premultiplied pixel storage.
    struct Px {
        float r = 0, g = 0, b = 0, a = 0;
    };
    Px& At(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Px& At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    Color Get(int x, int y) const;

    void Clear(Color c = {});
    // Puts colour c over the pixel with the given coverage (0..1).
    void Plot(int x, int y, Color c, float coverage, Blend mode = Blend::Over);

    // Fills the shape whose signed distance is sdf(p) inside the box (x0, y0)-(x1, y1), shading each
    // pixel with shade(p). `soft` widens the anti-aliased edge (1 = one pixel).
    template <class Sdf, class Shade>
    void Fill(float x0, float y0, float x1, float y1, Sdf sdf, Shade shade, float soft = 1.0f,
              Blend mode = Blend::Over) {
        int ix0 = std::max(0, static_cast<int>(std::floor(x0 - soft - 1)));
        int iy0 = std::max(0, static_cast<int>(std::floor(y0 - soft - 1)));
        int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1 + soft + 1)));
        int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1 + soft + 1)));
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1; ++x) {
                Vec2 p{x + 0.5f, y + 0.5f};
                float d = sdf(p);
                float cov = Clamp01(0.5f - d / soft);
                if (cov <= 0) continue;
                Plot(x, y, shade(p), cov, mode);
            }
    }
    template <class Sdf>
    void FillColor(float x0, float y0, float x1, float y1, Sdf sdf, Color c, float soft = 1.0f,
                   Blend mode = Blend::Over) {
        Fill(x0, y0, x1, y1, sdf, [c](Vec2) { return c; }, soft, mode);
    }

    // Convenience shapes.
    void Circle(Vec2 c, float r, Color col, Blend mode = Blend::Over);
    void Ring(Vec2 c, float r, float thickness, Color col, Blend mode = Blend::Over);
    void Line(Vec2 a, Vec2 b, float width, Color col, Blend mode = Blend::Over);
    void Rect(float x0, float y0, float x1, float y1, Color col, float radius = 0, Blend mode = Blend::Over);
    void RectOutline(float x0, float y0, float x1, float y1, float thickness, Color col, float radius = 0);
    void Polygon(const std::vector<Vec2>& poly, Color col, Blend mode = Blend::Over);
    // A round light: colour c with alpha falling from `alpha` at the centre to 0 at radius r.
    void Glow(Vec2 c, float r, Color col, float alpha, Blend mode = Blend::Add, float power = 2.0f);
    // Vertical gradient over a box clipped to the canvas.
    void VerticalGradient(float x0, float y0, float x1, float y1, Color top, Color bottom);

    // Composites another canvas with its top-left corner at (dx, dy).
    void Draw(const Canvas& src, int dx, int dy, float opacity = 1.0f, Blend mode = Blend::Over);
    // Draws a tinted copy of src's alpha (a silhouette) — used for shadows and outlines.
    void DrawTinted(const Canvas& src, int dx, int dy, Color tint, Blend mode = Blend::Over);
    Canvas Blurred(float radius) const;
    // Grows the alpha of the canvas by `radius` pixels (for outlines).
    Canvas Dilated(float radius) const;
    // Box-averaged copy scaled down by an integer factor (supersampled drawing).
    Canvas Downsampled(int factor) const;
    Canvas Crop(int x, int y, int w, int h) const;
    Canvas MirroredX() const;
    // Multiplies every pixel's alpha (and premultiplied colour) by `mask`'s alpha at the same place.
    void MaskBy(const Canvas& mask);
    void MultiplyAlpha(float k);

    // 8-bit RGBA rows, straight alpha. With `noOpaqueBlack`, fully opaque pure black pixels become
    // near-black, so a black colour key leaves them visible.
    std::vector<uint8_t> ToRgba8(bool noOpaqueBlack) const;
    // 8-bit RGB rows over a solid backdrop.
    std::vector<uint8_t> ToRgb8() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<Px> px_;
};

}  // namespace quelbrin::assets

/*
 * Implements the signed-distance helpers and the Canvas operations declared in the header. Shape
 * methods build a bounding box and a distance lambda and pass them to FillColor, whose Fill turns
 * distance into edge coverage and calls Plot per pixel. Pixels are stored premultiplied, so Clear
 * and Plot multiply colour by alpha on the way in while Get and ToRgba8 divide it back out.
 * Blurred, Dilated, Downsampled, Crop and MirroredX return new canvases, whereas MaskBy and
 * MultiplyAlpha change this one in place.
 */
#include "tools/assets/canvas.h"

namespace quelbrin::assets {

float SdCircle(Vec2 p, Vec2 c, float r) { return Length(p - c) - r; }

// Rounded box: the half-extents shrink by radius and radius is subtracted again at the end. For
// the box 0..10 with radius 0, p=(13,5) gives d=(3,-5), outside=(3,0) and a result of 3; the
// centre (5,5) gives -5.
float SdBox(Vec2 p, float x0, float y0, float x1, float y1, float radius) {
    Vec2 c{(x0 + x1) / 2, (y0 + y1) / 2};
    Vec2 half{(x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius};
    Vec2 d{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
    Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return Length(outside) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

float SdSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    // h is where p projects onto the segment, clamped to its ends; a zero-length segment measures
    // the distance to a.
    float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
    return Length(pa - ba * h);
}

// Needs at least one vertex, since v[0] is read and j starts at n-1. The unsigned part is the
// smallest distance to any edge, kept squared until the final sqrt.
float SdPolygon(Vec2 p, const std::vector<Vec2>& v) {
    size_t n = v.size();
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        float len2 = Dot(e, e);
        Vec2 b = w - e * (len2 > 0 ? Clamp01(Dot(w, e) / len2) : 0.0f);
        d = std::min(d, Dot(b, b));
        // The sign flips for each edge that straddles p's row with p on the matching side of it,
        // an even-odd crossing count that leaves the result negative inside.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float SdEllipse(Vec2 p, Vec2 c, float rx, float ry) {
    // q maps the ellipse onto the unit circle, so k is 1 on the edge. With rx=4, ry=2 and p at
    // c+(8,0): q=(2,0), k=2, g=(0.5,0), giving 1*2/0.5 = 4, the true distance.
    Vec2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    float k = Length(q);
    // At the centre the gradient vanishes, so the depth is taken as the smaller radius.
    if (k == 0) return -std::min(rx, ry);
    // First-order correction by the gradient length keeps the edge one pixel wide.
    Vec2 g{q.x / rx, q.y / ry};
    float gl = Length(g);
    return (k - 1.0f) * k / std::max(gl, 1e-6f);
}

// Returns 2*points vertices alternating outer and inner radius, pi/points apart; angle 0 puts the
// first outer tip at smaller y directly above c.
std::vector<Vec2> StarPolygon(Vec2 c, int points, float outer, float inner, float angle) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outer : inner;
        float a = angle + static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        v.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return v;
}

std::vector<Vec2> RegularPolygon(Vec2 c, int sides, float radius, float angle) {
    std::vector<Vec2> v;
    for (int i = 0; i < sides; ++i) {
        float a = angle + static_cast<float>(i) * 2.0f * 3.14159265f / static_cast<float>(sides);
        v.push_back({c.x + radius * std::sin(a), c.y - radius * std::cos(a)});
    }
    return v;
}

// Divides out the premultiplied alpha; a fully transparent pixel returns the all-zero default
// Color.
Color Canvas::Get(int x, int y) const {
    const Px& p = At(x, y);
    if (p.a <= 0) return {};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Canvas::Clear(Color c) {
    Px v{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    std::fill(px_.begin(), px_.end(), v);
}

void Canvas::Plot(int x, int y, Color c, float coverage, Blend mode) {
    if (!Inside(x, y)) return;
    Px& d = At(x, y);
    float a = Clamp01(c.a * coverage);
    switch (mode) {
    // Source-over on premultiplied storage: c times a is the premultiplied source and the old
    // pixel keeps 1-a of itself. Opaque white at coverage 0.5 over transparent gives r=g=b=a=0.5.
    case Blend::Over:
        d.r = c.r * a + d.r * (1 - a);
        d.g = c.g * a + d.g * (1 - a);
        d.b = c.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
        break;
    case Blend::Add:
        // Light: adds colour and as much opacity as it brings.
        d.r = std::min(1.0f, d.r + c.r * a);
        d.g = std::min(1.0f, d.g + c.g * a);
        d.b = std::min(1.0f, d.b + c.b * a);
        // Alpha is raised to at least the largest channel so the premultiplied colour never
        // exceeds its alpha.
        d.a = std::max(d.a, std::max({d.r, d.g, d.b}));
        d.a = std::min(1.0f, d.a);
        break;
    case Blend::Erase:
        // Erase ignores the colour of c; every channel, alpha included, keeps 1-a of itself.
        d.r *= 1 - a;
        d.g *= 1 - a;
        d.b *= 1 - a;
        d.a *= 1 - a;
        break;
    }
}

void Canvas::Circle(Vec2 c, float r, Color col, Blend mode) {
    FillColor(c.x - r, c.y - r, c.x + r, c.y + r, [=](Vec2 p) { return SdCircle(p, c, r); }, col, 1.0f, mode);
}

void Canvas::Ring(Vec2 c, float r, float t, Color col, Blend mode) {
    // A band of width t centred on radius r: the absolute distance to the circle minus t/2.
    FillColor(c.x - r - t, c.y - r - t, c.x + r + t, c.y + r + t,
              [=](Vec2 p) { return std::fabs(SdCircle(p, c, r)) - t / 2; }, col, 1.0f, mode);
}

void Canvas::Line(Vec2 a, Vec2 b, float width, Color col, Blend mode) {
    float r = width / 2;
    FillColor(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
              [=](Vec2 p) { return SdSegment(p, a, b) - r; }, col, 1.0f, mode);
}

void Canvas::Rect(float x0, float y0, float x1, float y1, Color col, float radius, Blend mode) {
    FillColor(x0, y0, x1, y1, [=](Vec2 p) { return SdBox(p, x0, y0, x1, y1, radius); }, col, 1.0f, mode);
}

// max(d, -d-t) is negative only inside the box and less than t from its edge, leaving a hollow
// frame; this shape always blends Over.
void Canvas::RectOutline(float x0, float y0, float x1, float y1, float t, Color col, float radius) {
    FillColor(x0, y0, x1, y1,
              [=](Vec2 p) {
                  float d = SdBox(p, x0, y0, x1, y1, radius);
                  return std::max(d, -d - t);
              },
              col);
}

void Canvas::Polygon(const std::vector<Vec2>& poly, Color col, Blend mode) {
    // An empty list leaves the box inverted at ±1e9, so Fill visits no pixel and SdPolygon never
    // sees zero vertices.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 v : poly) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    FillColor(x0, y0, x1, y1, [&](Vec2 p) { return SdPolygon(p, poly); }, col, 1.0f, mode);
}

void Canvas::Glow(Vec2 c, float r, Color col, float alpha, Blend mode, float power) {
    int x0 = std::max(0, static_cast<int>(c.x - r - 1)), x1 = std::min(w_ - 1, static_cast<int>(c.x + r + 1));
    int y0 = std::max(0, static_cast<int>(c.y - r - 1)), y1 = std::min(h_ - 1, static_cast<int>(c.y + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // d is the pixel centre's distance scaled by r; coverage is (1-d)^power times alpha,
            // so with r=10, power 2 and alpha 1 a pixel 5 away gets 0.25.
            float d = Length(Vec2{x + 0.5f, y + 0.5f} - c) / r;
            if (d >= 1) continue;
            float k = std::pow(1 - d, power) * alpha;
            Plot(x, y, col, k, mode);
        }
}

void Canvas::VerticalGradient(float x0, float y0, float x1, float y1, Color top, Color bottom) {
    int ix0 = std::max(0, static_cast<int>(x0)), ix1 = std::min(w_, static_cast<int>(x1));
    int iy0 = std::max(0, static_cast<int>(y0)), iy1 = std::min(h_, static_cast<int>(y1));
    for (int y = iy0; y < iy1; ++y) {
        // t runs over pixel centres: with y0=0 and y1=10, row 0 gets 0.05 and row 9 gets 0.95; the
        // floor of 1 keeps a thin box from dividing by near zero.
        float t = (y + 0.5f - y0) / std::max(1.0f, y1 - y0);
        Color c = Mix(top, bottom, t);
        for (int x = ix0; x < ix1; ++x) Plot(x, y, c, 1.0f);
    }
}

void Canvas::Draw(const Canvas& src, int dx, int dy, float opacity, Blend mode) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            const Px& s = src.At(x, y);
            if (s.a <= 0) continue;
            int tx = x + dx, ty = y + dy;
            if (!Inside(tx, ty)) continue;
            Px& d = At(tx, ty);
            // Source pixels are already premultiplied, so colour is scaled only by opacity while
            // the destination keeps 1-a; the last branch is Erase.
            float a = s.a * opacity;
            if (mode == Blend::Over) {
                d.r = s.r * opacity + d.r * (1 - a);
                d.g = s.g * opacity + d.g * (1 - a);
                d.b = s.b * opacity + d.b * (1 - a);
                d.a = a + d.a * (1 - a);
            } else if (mode == Blend::Add) {
                d.r = std::min(1.0f, d.r + s.r * opacity);
                d.g = std::min(1.0f, d.g + s.g * opacity);
                d.b = std::min(1.0f, d.b + s.b * opacity);
                d.a = std::min(1.0f, std::max({d.a, d.r, d.g, d.b}));
            } else {
                d.r *= 1 - a;
                d.g *= 1 - a;
                d.b *= 1 - a;
                d.a *= 1 - a;
            }
        }
}

void Canvas::DrawTinted(const Canvas& src, int dx, int dy, Color tint, Blend mode) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            float a = src.At(x, y).a;
            // Only src's alpha is used, as the coverage of tint; Plot drops whatever falls outside
            // this canvas.
            if (a > 0) Plot(x + dx, y + dy, tint, a, mode);
        }
}

namespace {
// One pass of a box blur along rows (horizontal) or columns.
void BoxPass(std::vector<Canvas::Px>& data, int w, int h, int r, bool horizontal) {
    if (r <= 0) return;
    // Results go into line first so the window keeps reading unblurred values, and are copied back
    // once the whole line is done.
    std::vector<Canvas::Px> line(static_cast<size_t>(horizontal ? w : h));
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    // With r=2 each output is the mean of 5 samples, so a lone opaque pixel spreads into 5 pixels
    // of alpha 0.2.
    float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        // idx gives the flat index of position i on line l, or all ones past either end, where get
        // yields a zero pixel so the border acts as transparent.
        auto idx = [&](int i) {
            i = std::clamp(i, -1, n);
            if (i < 0 || i >= n) return static_cast<size_t>(-1);
            return horizontal ? static_cast<size_t>(l) * w + i : static_cast<size_t>(i) * w + l;
        };
        Canvas::Px acc{};
        auto get = [&](int i) {
            size_t k = idx(i);
            return k == static_cast<size_t>(-1) ? Canvas::Px{} : data[k];
        };
        // acc is primed with positions -r..r; after writing i, the sample at i+r+1 enters and the
        // one at i-r leaves.
        for (int i = -r; i <= r; ++i) {
            Canvas::Px p = get(i);
            acc.r += p.r, acc.g += p.g, acc.b += p.b, acc.a += p.a;
        }
        for (int i = 0; i < n; ++i) {
            line[static_cast<size_t>(i)] = {acc.r * inv, acc.g * inv, acc.b * inv, acc.a * inv};
            Canvas::Px in = get(i + r + 1), out = get(i - r);
            acc.r += in.r - out.r, acc.g += in.g - out.g, acc.b += in.b - out.b, acc.a += in.a - out.a;
        }
        for (int i = 0; i < n; ++i) data[idx(i)] = line[static_cast<size_t>(i)];
    }
}
}  // namespace

Canvas Canvas::Blurred(float radius) const {
    Canvas out = *this;
    // Three box passes approximate a Gaussian of the given radius.
    int r = std::max(1, static_cast<int>(std::lround(radius / 1.7f)));
    for (int k = 0; k < 3; ++k) {
        BoxPass(out.px_, w_, h_, r, true);
        BoxPass(out.px_, w_, h_, r, false);
    }
    return out;
}

Canvas Canvas::Dilated(float radius) const {
    Canvas out(w_, h_);
    int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float best = 0;
            for (int j = -r; j <= r; ++j)
                for (int i = -r; i <= r; ++i) {
                    if (!Inside(x + i, y + j)) continue;
                    float d = std::sqrt(static_cast<float>(i * i + j * j));
                    float k = Clamp01(radius + 0.5f - d);
                    best = std::max(best, At(x + i, y + j).a * k);
                }
            out.At(x, y) = {best, best, best, best};
        }
    return out;
}

Canvas Canvas::Downsampled(int f) const {
    // Integer division drops leftover edge pixels: 100 wide with f=3 becomes 33 and the last
    // column is never read.
    Canvas out(w_ / f, h_ / f);
    float inv = 1.0f / static_cast<float>(f * f);
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) {
            Px acc{};
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const Px& p = At(x * f + i, y * f + j);
                    acc.r += p.r, acc.g += p.g, acc.b += p.b, acc.a += p.a;
                }
            out.At(x, y) = {acc.r * inv, acc.g * inv, acc.b * inv, acc.a * inv};
        }
    return out;
}

Canvas Canvas::Crop(int x0, int y0, int w, int h) const {
    // Parts of the requested box outside this canvas stay transparent.
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Inside(x0 + x, y0 + y)) out.At(x, y) = At(x0 + x, y0 + y);
    return out;
}

Canvas Canvas::MirroredX() const {
    Canvas out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.At(x, y) = At(w_ - 1 - x, y);
    return out;
}

void Canvas::MaskBy(const Canvas& mask) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // Outside the mask's bounds the factor is 0, which clears those pixels.
            float k = mask.Inside(x, y) ? mask.At(x, y).a : 0.0f;
            Px& p = At(x, y);
            p.r *= k, p.g *= k, p.b *= k, p.a *= k;
        }
}

void Canvas::MultiplyAlpha(float k) {
    for (Px& p : px_) p.r *= k, p.g *= k, p.b *= k, p.a *= k;
}

namespace {
// Clamps to 0..1 and rounds to the nearest step, so 0.5 becomes lround(127.5) = 128.
uint8_t To8(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

std::vector<uint8_t> Canvas::ToRgba8(bool noOpaqueBlack) const {
    std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Px& p = px_[i];
        uint8_t a = To8(p.a);
        uint8_t r = 0, g = 0, b = 0;
        if (a > 0) {
            r = To8(p.r / p.a), g = To8(p.g / p.a), b = To8(p.b / p.a);
        }
        // The test uses the rounded alpha, so anything from about 254.5/255 counts as opaque, and
        // such pure black becomes (3,3,3).
        if (noOpaqueBlack && a == 255 && r == 0 && g == 0 && b == 0) r = g = b = 3;
        out[i * 4] = r, out[i * 4 + 1] = g, out[i * 4 + 2] = b, out[i * 4 + 3] = a;
    }
    return out;
}

std::vector<uint8_t> Canvas::ToRgb8() const {
    std::vector<uint8_t> out(static_cast<size_t>(w_) * h_ * 3);
    for (size_t i = 0; i < px_.size(); ++i) {
        // Premultiplied channels are written unchanged, which equals compositing the picture over
        // black.
        out[i * 3] = To8(px_[i].r), out[i * 3 + 1] = To8(px_[i].g), out[i * 3 + 2] = To8(px_[i].b);
    }
    return out;
}

}  // namespace quelbrin::assets

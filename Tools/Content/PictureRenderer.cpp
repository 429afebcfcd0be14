/*
 * Rasterises a recipe's shapes into an image on the CPU. Render fills a Canvas with the
 * background, then takes the shapes in order: it copies one, applies its changes, builds a glyph
 * mask if it is text, and has a ShapePainter blend it over what is already there. The painter maps
 * pixel centres back into the shape's untransformed coordinates, where a distance function or the
 * mask gives the coverage. Colours stay premultiplied floats on the canvas until ToImage converts
 * them. The shared font is used under a mutex.
 */
#include "Tools/Content/PictureRenderer.h"

#include "Engine/UI/Font.h"
#include "Engine/UI/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>
#include <vector>

namespace Lumora::Content {
namespace {

using R = ContentRecipe;

struct Vec {
    double x = 0;
    double y = 0;
};

Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
Vec operator*(Vec a, double k) {
    return {a.x * k, a.y * k};
}
double Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}
double Len(Vec a) {
    return std::sqrt(Dot(a, a));
}
Vec Abs(Vec a) {
    return {std::fabs(a.x), std::fabs(a.y)};
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Clockwise on screen, because y points down.
Vec Rotate(Vec p, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

struct Box {
    double minX, minY, maxX, maxY;
    Vec Centre() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
};

// Signed distances: negative inside.
double BoxDistance(Vec p, Vec centre, Vec half) {
    // The absolute value folds the four quadrants into one, so q tells how far p lies beyond the
    // half size on each axis. With half (2, 1), an offset of (5, 5) gives q = (3, 4) and distance
    // 5, while the centre gives q = (-2, -1) and distance -1.
    const Vec q = Abs(p - centre) - half;
    const Vec outside{std::max(q.x, 0.0), std::max(q.y, 0.0)};
    return Len(outside) + std::min(std::max(q.x, q.y), 0.0);
}

// Shrinks the box by the radius and grows the result back, which rounds the corners. The radius is
// capped so that the shrunk box keeps no negative size: half (4, 2) with radius 10 uses 2 and
// becomes a capsule.
double RoundBoxDistance(Vec p, Vec centre, Vec half, double radius) {
    radius = std::min({radius, half.x, half.y});
    return BoxDistance(p, centre, half - Vec{radius, radius}) - radius;
}

double EllipseDistance(Vec p, Vec centre, double rx, double ry) {
    const Vec d = p - centre;
    if (rx == ry) return Len(d) - rx;
    // A flat ellipse would divide by zero below, so it is reduced to its centre point.
    if (rx <= 0 || ry <= 0) return Len(d);
    // First-order estimate (value over gradient); exact enough for one pixel of antialiasing.
    const double k0 = Len({d.x / rx, d.y / ry});
    const double k1 = Len({d.x / (rx * rx), d.y / (ry * ry)});
    // At the centre both values are 0 and the quotient is undefined; the nearest edge there is the
    // shorter radius away.
    if (k1 == 0) return -std::min(rx, ry);
    return k0 * (k0 - 1.0) / k1;
}

double SegmentDistance(Vec p, Vec a, Vec b) {
    const Vec pa = p - a, ba = b - a;
    const double len2 = Dot(ba, ba);
    // The clamp makes points beyond an end measure to that end. A segment of zero length is
    // treated as a point.
    const double h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0, 1.0) : 0.0;
    return Len(pa - ba * h);
}

// Takes the smallest squared distance to an edge and flips the sign at each edge that a ray from p
// crosses. At least one point is required, because v[0] is read first. Where a polygon overlaps
// itself twice, the even-odd rule counts the overlap as outside.
double PolygonDistance(Vec p, const std::vector<Vec>& v) {
    double d = Dot(p - v[0], p - v[0]);
    double sign = 1;
    // j trails i by one, so the first pass handles the closing edge from the last point to the
    // first.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec e = v[j] - v[i];
        const Vec w = p - v[i];
        const double len2 = Dot(e, e);
        const double h = len2 > 0 ? std::clamp(Dot(w, e) / len2, 0.0, 1.0) : 0.0;
        const Vec b = w - e * h;
        d = std::min(d, Dot(b, b));
        // Even-odd crossing along +x.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // An edge counts from its smaller y up to but excluding its larger y. A ray through a
        // vertex shared by a rising pair of edges therefore flips once, and horizontal edges do
        // not count.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

std::vector<Vec> StarPoints(const R::Shape& s) {
    std::vector<Vec> v;
    // Tips and inner corners alternate: 5 tips give 10 points, 36 degrees apart.
    const int n = s.Tips * 2;
    for (int i = 0; i < n; ++i) {
        // The first tip points up.
        const double a = -std::numbers::pi / 2 + std::numbers::pi * i / s.Tips;
        const double r = i % 2 == 0 ? s.Rx : s.InnerRadius;
        v.push_back({s.Cx + r * std::cos(a), s.Cy + r * std::sin(a)});
    }
    return v;
}

// Five strokes across, drawn with the prongs or the gap to the right, then turned to Direction.
// Each arm is C(t) = b t (cos(start + t), sin(start + t)) for t from 0 to radius / b, b = gap * arms / 2pi. Along
// the ray through p an arm passes every 2pi of t. Far from the centre the nearest pass gives the distance; near it
// the passes seed a few Newton steps towards the closest point of the curve. Both ends are round caps.
double SpiralDistance(Vec p, const R::Shape& s) {
    constexpr double kTurn = 2 * std::numbers::pi;
    const Vec rel = p - Vec{s.Cx, s.Cy};
    const double rho = Len(rel);
    // One arm moves out by Gap * Arms per turn, so neighbouring strokes stay Gap apart. With Gap
    // 10 and 2 arms, each arm gains 20 per turn and the other runs midway between. Gap must not be
    // zero, because b is a divisor below.
    const double b = s.Gap * s.Arms / kTurn;
    const double end = s.Rx / b;
    const double phi = std::atan2(rel.y, rel.x);
    double best = 1e300;
    for (int arm = 0; arm < s.Arms; ++arm) {
        const double start = Radians(s.Angle) + kTurn * arm / s.Arms;
        auto at = [&](double t) { return Rotate({b * t, 0}, start + t); };
        // fmod keeps the sign of its input, so a turn is added and the remainder taken again to
        // land between 0 and a full turn.
        const double t0 = std::fmod(std::fmod(phi - start, kTurn) + kTurn, kTurn);
        // The turn whose radius b * t comes closest to rho; the loop also tries the turns on both
        // sides.
        const double m = std::round((rho / b - t0) / kTurn);
        for (double k = m - 1; k <= m + 1; ++k) {
            double t = t0 + kTurn * k;
            if (rho > 4 * b) {
                // Far out the arm crosses the ray almost square: the radial gap tilted by the pitch is close enough.
                if (t >= 0 && t <= end) best = std::min(best, std::fabs(rho - b * t) / std::hypot(1.0, b / rho));
                continue;
            }
            t = std::clamp(t, 0.0, end);
            for (int step = 0; step < 4; ++step) {
                // u points along the radius and v is its derivative, a quarter turn on. c runs
                // from p to the curve point, and d1 and d2 are the curve's first and second
                // derivatives by t.
                const Vec u = Rotate({1, 0}, start + t), v{-u.y, u.x};
                const Vec c = u * (b * t) - rel;
                const Vec d1 = u * b + v * (b * t), d2 = v * (2 * b) - u * (b * t);
                // These are half the first and second derivatives of the squared distance; the
                // halves cancel in the quotient.
                const double slope = Dot(c, d1), curve = Dot(d1, d1) + Dot(c, d2);
                // Without upward curvature the step could head for a farthest point, so the
                // present t is kept.
                if (curve <= 0) break;
                t = std::clamp(t - slope / curve, 0.0, end);
            }
            best = std::min(best, Len(rel - at(t)));
        }
        // Adds both ends of the arm, the centre at distance rho and the outer tip. The far branch
        // skips passes beyond the ends and would otherwise miss them.
        best = std::min({best, rho, Len(rel - at(end))});
    }
    return best - s.LineWidth / 2;
}

// Turns the point back by Direction instead of turning the figure, so both figures are described
// once, opening to the right. They are 5 strokes high and wide.
double OptotypeDistance(Vec p, const R::Shape& s) {
    const double u = s.Stroke;
    const Vec q = Rotate(p - Vec{s.Cx, s.Cy}, -Radians(s.Direction));
    if (s.Optotype == R::OptotypeKind::TumblingE) {
        // The spine covers x from -2.5u to -1.5u over the full height. The minimum then unites it
        // with three bars one stroke thick, which leaves gaps of one stroke between them.
        double d = BoxDistance(q, {-2 * u, 0}, {0.5 * u, 2.5 * u});
        for (double row : {-2.0, 0.0, 2.0}) d = std::min(d, BoxDistance(q, {0, row * u}, {2.5 * u, 0.5 * u}));
        return d;
    }
    // A band one stroke wide around radius 2u, so it runs from 1.5u to 2.5u.
    const double ring = std::fabs(Len(q) - 2 * u) - 0.5 * u;
    // The cut starts at the centre, so it opens the right side alone, and reaches 3u, past the
    // outer edge, so no sliver stays. Taking the maximum with the negated distance subtracts it.
    const double gap = BoxDistance(q, {1.5 * u, 0}, {1.5 * u, 0.5 * u});
    return std::max(ring, -gap);
}

// A text's coverage in its own pixel grid, placed at whole pixels so untransformed text keeps FreeType's exact glyphs.
struct TextMask {
    // A width of 0 means there is nothing to draw, and Paint leaves early on it.
    int width = 0;
    int height = 0;
    double originX = 0;
    double originY = 0;
    std::vector<float> alpha;

    float At(int x, int y) const {
        // Zero outside the grid lets Sample read one pixel beyond the border and fade out there.
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    // Blends the four nearest mask pixels. The half pixel is taken off because values sit at pixel
    // centres: a point at originX + 0.5 gives u = 0 and returns column 0 unmixed.
    double Sample(Vec p) const {
        const double u = p.x - originX - 0.5, v = p.y - originY - 0.5;
        const double fx = std::floor(u), fy = std::floor(v);
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const double tx = u - fx, ty = v - fy;
        const double top = At(x0, y0) * (1 - tx) + At(x0 + 1, y0) * tx;
        const double bottom = At(x0, y0 + 1) * (1 - tx) + At(x0 + 1, y0 + 1) * tx;
        return top * (1 - ty) + bottom * ty;
    }
};

// The default font is one FreeType face with a glyph cache, which pictures rendered side by side must not share
// unguarded.
std::mutex g_fontMutex;

// Splits the text into lines and checks the glyphs, then places them, then merges them into one
// mask just large enough. Blank text succeeds and leaves the mask empty. The lock lasts for the
// whole call because measuring and rasterising both go through the shared font.
bool BuildTextMask(const R::Shape& s, TextMask& mask, std::string* error) {
    std::lock_guard<std::mutex> lock(g_fontMutex);
    Engine::Font& font = Engine::Font::Default();
    if (!font.IsLoaded()) {
        if (error) *error = "the CJK font could not be read, so text cannot be drawn";
        return false;
    }
    const int px = std::max(1, static_cast<int>(std::lround(s.Size)));
    // One line exists from the start, so lines.back() is valid before the first line break.
    std::vector<std::u32string> lines(1);
    for (char32_t cp : Engine::Utf8::Decode(s.Text)) {
        if (cp == U'\n') {
            lines.emplace_back();
            continue;
        }
        // Spaces and tabs may lack a glyph without failing the text.
        if (cp != U' ' && cp != U'\t' && !font.HasGlyph(cp)) {
            char code[16];
            std::snprintf(code, sizeof(code), "U+%04X", static_cast<unsigned>(cp));
            if (error) *error = std::string("the font has no glyph for ") + code + " in text '" + s.Text + "'";
            return false;
        }
        lines.back().push_back(cp);
    }
    const double lineHeight = font.LineHeight(px);
    const double ascent = font.Ascent(px), descent = font.Descent(px);
    // Y is the vertical middle of the whole block of lines.
    const double top = s.Y - lineHeight * static_cast<double>(lines.size()) / 2;

    struct Placed {
        Engine::GlyphBitmap glyph;
        int x, y;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < lines.size(); ++i) {
        double width = 0;
        for (char32_t cp : lines[i]) width += font.Advance(cp, px);
        double pen = s.X;
        if (s.TextAlign == R::Align::Center) pen -= width / 2;
        if (s.TextAlign == R::Align::Right) pen -= width;
        // Centres ascent plus descent within the line. With line height 20, ascent 12 and descent
        // 4, the baseline lies 2 + 12 = 14 below the line's top.
        const double baseline =
            top + lineHeight * static_cast<double>(i) + (lineHeight - (ascent + descent)) / 2 + ascent;
        const int by = static_cast<int>(std::lround(baseline));
        for (char32_t cp : lines[i]) {
            Engine::GlyphBitmap g = font.Rasterize(cp, px);
            // The pen keeps its fraction and just the drawn position is rounded, so rounding
            // errors do not add up along the line.
            const int gx = static_cast<int>(std::lround(pen)) + g.BearingX;
            const int gy = by - g.BearingY;
            pen += g.Advance;
            // Glyphs without pixels move the pen but are not kept. The glyph is moved away here,
            // so its bearings and advance have to be read before.
            if (g.Width > 0 && g.Height > 0) placed.push_back({std::move(g), gx, gy});
        }
    }
    // The bounds below start from the first placed glyph, so there must be one.
    if (placed.empty()) return true;
    int minX = placed[0].x, minY = placed[0].y, maxX = minX, maxY = minY;
    for (const Placed& p : placed) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x + p.glyph.Width);
        maxY = std::max(maxY, p.y + p.glyph.Height);
    }
    mask.width = maxX - minX;
    mask.height = maxY - minY;
    mask.originX = minX;
    mask.originY = minY;
    mask.alpha.assign(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height), 0.0f);
    for (const Placed& p : placed) {
        for (int y = 0; y < p.glyph.Height; ++y) {
            for (int x = 0; x < p.glyph.Width; ++x) {
                float& a = mask.alpha[static_cast<size_t>(p.y - minY + y) * static_cast<size_t>(mask.width) +
                                      static_cast<size_t>(p.x - minX + x)];
                // The larger value wins where glyph rectangles overlap, so one glyph's empty
                // pixels do not erase another's strokes.
                a = std::max(a, p.glyph.Alpha[static_cast<size_t>(y * p.glyph.Width + x)] / 255.0f);
            }
        }
    }
    return true;
}

// Premultiplied float RGBA, rows top first.
struct Canvas {
    int width;
    int height;
    std::vector<float> px;

    Canvas(int w, int h, Engine::Color32 background)
        : width(w), height(h), px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        const float a = background.a / 255.0f;
        const float c[4] = {background.r / 255.0f * a, background.g / 255.0f * a, background.b / 255.0f * a, a};
        for (size_t i = 0; i < px.size(); ++i) px[i] = c[i % 4];
    }

    // Source-over blending. The colour comes in with straight alpha and is premultiplied here;
    // half coverage of opaque white over opaque black gives 0.5 with alpha 1. The position is not
    // checked, so callers must clip it to the canvas.
    void Blend(int x, int y, const float colour[4], double coverage) {
        const float a = static_cast<float>(coverage) * colour[3];
        if (a <= 0) return;
        float* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        for (int i = 0; i < 3; ++i) p[i] = colour[i] * a + p[i] * (1 - a);
        p[3] = a + p[3] * (1 - a);
    }

    // Divides the colours by alpha, because RasterImage holds straight alpha: 0.25 at alpha 0.5
    // becomes 0.5 and is stored as 128. The cap at 1 absorbs float error.
    RasterImage ToImage() const {
        RasterImage out(width, height);
        auto& rgba = out.Rgba();
        auto byte = [](float v) {
            return static_cast<uint8_t>(std::clamp(std::floor(v * 255.0f + 0.5f), 0.0f, 255.0f));
        };
        for (size_t i = 0; i < px.size(); i += 4) {
            const float a = px[i + 3];
            // Alpha that would round to 0 is skipped, which also avoids dividing by zero.
            if (a * 255.0f < 0.5f) continue;  // stays transparent black
            for (int c = 0; c < 3; ++c)
                rgba[i + static_cast<size_t>(c)] = byte(std::min(px[i + static_cast<size_t>(c)] / a, 1.0f));
            rgba[i + 3] = byte(a);
        }
        return out;
    }
};

void ToFloat(Engine::Color32 c, float out[4]) {
    out[0] = c.r / 255.0f;
    out[1] = c.g / 255.0f;
    out[2] = c.b / 255.0f;
    out[3] = c.a / 255.0f;
}

// The shape's extent before scale, rotation and offset. It limits the painted area, supplies the
// default pivot and centres the box shapes. Text takes it from the mask, which must be built
// first. Ring and Star are measured from Rx but bounded by Ry too, so a smaller Ry would cut them
// off.
Box LocalBounds(const R::Shape& s, const TextMask& text) {
    switch (s.Kind) {
        case R::ShapeKind::Rect:
        case R::ShapeKind::RoundRect:
        case R::ShapeKind::Grating:
            return {s.X, s.Y, s.X + s.Width, s.Y + s.Height};
        case R::ShapeKind::Circle:
        case R::ShapeKind::Ellipse:
        case R::ShapeKind::Ring:
        case R::ShapeKind::Star:
            return {s.Cx - s.Rx, s.Cy - s.Ry, s.Cx + s.Rx, s.Cy + s.Ry};
        case R::ShapeKind::Spiral: {
            const double r = s.Rx + s.LineWidth / 2;
            return {s.Cx - r, s.Cy - r, s.Cx + r, s.Cy + r};
        }
        case R::ShapeKind::Line: {
            const double h = s.LineWidth / 2;
            return {std::min(s.From.X, s.To.X) - h, std::min(s.From.Y, s.To.Y) - h, std::max(s.From.X, s.To.X) + h,
                    std::max(s.From.Y, s.To.Y) + h};
        }
        case R::ShapeKind::Polygon:
        case R::ShapeKind::Triangle: {
            Box b{s.Points[0].X, s.Points[0].Y, s.Points[0].X, s.Points[0].Y};
            for (const auto& p : s.Points) {
                b.minX = std::min(b.minX, p.X);
                b.minY = std::min(b.minY, p.Y);
                b.maxX = std::max(b.maxX, p.X);
                b.maxY = std::max(b.maxY, p.Y);
            }
            return b;
        }
        case R::ShapeKind::Text:
            return {text.originX, text.originY, text.originX + text.width, text.originY + text.height};
        case R::ShapeKind::Optotype: {
            // The 5-stroke square turned any way stays inside this.
            const double r = 2.5 * s.Stroke * std::numbers::sqrt2;
            return {s.Cx - r, s.Cy - r, s.Cx + r, s.Cy + r};
        }
    }
    return {0, 0, 0, 0};
}

// Prepares what stays the same for a shape's pixels, then paints it. It keeps references to the
// shape and the mask, so both must outlive it.
class ShapePainter {
public:
    ShapePainter(const R::Shape& shape, const TextMask& text) : _s(shape), _text(text) {
        if (_s.Kind == R::ShapeKind::Polygon || _s.Kind == R::ShapeKind::Triangle) {
            for (const auto& p : _s.Points) _points.push_back({p.X, p.Y});
        }
        if (_s.Kind == R::ShapeKind::Star) _points = StarPoints(_s);
        _bounds = LocalBounds(_s, _text);
        const Vec centre = _bounds.Centre();
        _pivot = _s.Pivot ? Vec{_s.Pivot->X, _s.Pivot->Y} : centre;
        _angle = Radians(_s.Rotate);
        // Turns shape units into pixels for the edge ramp. With uneven scales the smaller one
        // counts: at (2, 0.5) the ramp is 2 units wide, which is 1 pixel along y and 4 along x.
        _pixelsPerUnit = std::min(std::fabs(_s.Scale.X), std::fabs(_s.Scale.Y));
        ToFloat(_s.Color, _fill);
        if (_s.Border) ToFloat(_s.Border->Color, _edge);
        _gratingDir = Rotate({1, 0}, Radians(_s.Angle));
    }

    void Paint(Canvas& canvas) const {
        // A scale this close to zero leaves nothing to see, and Inverse would divide by it.
        if (_pixelsPerUnit <= 1e-9 || _s.Opacity <= 0) return;
        if (_s.Kind == R::ShapeKind::Text && _text.width == 0) return;
        // Where the shape can touch, in picture pixels: its bounds grown by the outline and the antialiasing ramp.
        const double grow = (_s.Border ? _s.Border->Width / 2 : 0) + 2 / _pixelsPerUnit;
        const Box b{_bounds.minX - grow, _bounds.minY - grow, _bounds.maxX + grow, _bounds.maxY + grow};
        Box screen{1e300, 1e300, -1e300, -1e300};
        // Rotation can make a different corner the outermost one, so the four are transformed and
        // their extremes taken.
        for (Vec corner : {Vec{b.minX, b.minY}, Vec{b.maxX, b.minY}, Vec{b.minX, b.maxY}, Vec{b.maxX, b.maxY}}) {
            const Vec q = Forward(corner);
            screen = {std::min(screen.minX, q.x), std::min(screen.minY, q.y), std::max(screen.maxX, q.x),
                      std::max(screen.maxY, q.y)};
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(screen.minX)));
        const int y0 = std::max(0, static_cast<int>(std::floor(screen.minY)));
        // The right and bottom limits are exclusive. Clipping to the canvas here is what keeps
        // Blend's index in range.
        const int x1 = std::min(canvas.width, static_cast<int>(std::ceil(screen.maxX)) + 1);
        const int y1 = std::min(canvas.height, static_cast<int>(std::ceil(screen.maxY)) + 1);
        float colour[4];
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Vec p = Inverse({x + 0.5, y + 0.5});
                double fill = 0, edge = 0;
                if (_s.Kind == R::ShapeKind::Text) {
                    fill = _text.Sample(p);
                } else {
                    const double d = Distance(p);
                    fill = Ramp(d);
                    // The outline straddles the edge: with width 4 it covers distances from -2 to
                    // 2.
                    if (_s.Border) edge = Ramp(std::fabs(d) - _s.Border->Width / 2);
                }
                if (fill > 0) {
                    ColourAt(p, colour);
                    canvas.Blend(x, y, colour, fill * _s.Opacity);
                }
                // Blended after the fill, so the inner half of the outline lies over it.
                if (edge > 0) canvas.Blend(x, y, _edge, edge * _s.Opacity);
            }
        }
    }

private:
    // Scales about the pivot, rotates, then moves by the offset. Inverse undoes these steps in
    // reverse order, so the two must change together.
    Vec Forward(Vec p) const {
        const Vec d = p - _pivot;
        return _pivot + Vec{_s.Offset.X, _s.Offset.Y} + Rotate({d.x * _s.Scale.X, d.y * _s.Scale.Y}, _angle);
    }
    Vec Inverse(Vec q) const {
        const Vec d = Rotate(q - _pivot - Vec{_s.Offset.X, _s.Offset.Y}, -_angle);
        return _pivot + Vec{d.x / _s.Scale.X, d.y / _s.Scale.Y};
    }
    // Coverage of a pixel whose centre lies `d` shape units outside the edge.
    double Ramp(double d) const { return std::clamp(0.5 - d * _pixelsPerUnit, 0.0, 1.0); }

    // Negative inside, in unscaled shape units. The large value at the end stands for no coverage;
    // text reaches it because Paint samples its mask instead.
    double Distance(Vec p) const {
        switch (_s.Kind) {
            case R::ShapeKind::Rect:
                return BoxDistance(p, _bounds.Centre(), {_s.Width / 2, _s.Height / 2});
            case R::ShapeKind::RoundRect:
                return RoundBoxDistance(p, _bounds.Centre(), {_s.Width / 2, _s.Height / 2}, _s.Radius);
            case R::ShapeKind::Grating:
                if (_s.Round) return EllipseDistance(p, _bounds.Centre(), _s.Width / 2, _s.Height / 2);
                return BoxDistance(p, _bounds.Centre(), {_s.Width / 2, _s.Height / 2});
            case R::ShapeKind::Circle:
            case R::ShapeKind::Ellipse:
                return EllipseDistance(p, {_s.Cx, _s.Cy}, _s.Rx, _s.Ry);
            case R::ShapeKind::Ring:
                // Rx is the outer edge: with Rx 10 and RingWidth 4 the middle radius is 8 and the
                // band runs from 6 to 10.
                return std::fabs(Len(p - Vec{_s.Cx, _s.Cy}) - (_s.Rx - _s.RingWidth / 2)) - _s.RingWidth / 2;
            case R::ShapeKind::Line: {
                const Vec a{_s.From.X, _s.From.Y}, b{_s.To.X, _s.To.Y};
                if (_s.Cap == R::LineCap::Round) return SegmentDistance(p, a, b) - _s.LineWidth / 2;
                const Vec along = b - a;
                const double len = Len(along);
                // Without a length there is no direction for a flat-ended line, so nothing is
                // drawn; a round cap gives a dot instead.
                if (len == 0) return 1e9;
                const Vec dir = along * (1 / len);
                const Vec rel = p - (a + along * 0.5);
                // Expresses p along and across the line, which turns the line into an upright box
                // that ends flat at both points.
                const Vec local{Dot(rel, dir), Dot(rel, {-dir.y, dir.x})};
                return BoxDistance(local, {0, 0}, {len / 2, _s.LineWidth / 2});
            }
            case R::ShapeKind::Polygon:
            case R::ShapeKind::Triangle:
            case R::ShapeKind::Star:
                return PolygonDistance(p, _points);
            case R::ShapeKind::Optotype:
                return OptotypeDistance(p, _s);
            case R::ShapeKind::Spiral:
                return SpiralDistance(p, _s);
            case R::ShapeKind::Text:
                break;
        }
        return 1e9;
    }

    void ColourAt(Vec p, float out[4]) const {
        if (_s.Kind != R::ShapeKind::Grating) {
            std::copy(_fill, _fill + 4, out);
            return;
        }
        // Cycles are counted from the top left corner along the grating's direction, so Period
        // must not be zero.
        const double cycles = Dot(p - Vec{_s.X, _s.Y}, _gratingDir) / _s.Period + _s.Phase;
        double k;  // weight of the first colour
        if (_s.Wave == R::GratingWave::Square) {
            // Subtracting the floor also works left of the origin: -0.25 becomes 0.75 and takes
            // the second colour.
            k = cycles - std::floor(cycles) < 0.5 ? 1.0 : 0.0;
        } else {
            k = 0.5 + 0.5 * std::cos(2 * std::numbers::pi * cycles);
        }
        float a[4], b[4];
        ToFloat(_s.Colors[0], a);
        ToFloat(_s.Colors[1], b);
        // Alpha is mixed like the colours and stays straight, as Blend expects.
        for (int i = 0; i < 4; ++i) out[i] = static_cast<float>(a[i] * k + b[i] * (1 - k));
    }

    const R::Shape& _s;
    const TextMask& _text;
    std::vector<Vec> _points;
    Box _bounds{};
    Vec _pivot;
    double _angle = 0;
    double _pixelsPerUnit = 1;
    float _fill[4] = {};
    float _edge[4] = {};
    Vec _gratingDir;
};

}  // namespace

std::optional<RasterImage> PictureRenderer::Render(const ContentRecipe::Picture& picture, std::string* error,
                                                   const Changes* changes) {
    // Checked before the canvas allocates its floats from these sizes.
    if (picture.Width <= 0 || picture.Height <= 0 || picture.Width > ContentRecipe::kMaxSide ||
        picture.Height > ContentRecipe::kMaxSide) {
        if (error) *error = "the picture size is out of range";
        return std::nullopt;
    }
    Canvas canvas(picture.Width, picture.Height, picture.Background);
    for (const R::Shape& original : picture.Shapes) {
        // Works on a copy, so the recipe stays unchanged and can be rendered again with other
        // changes.
        R::Shape shape = original;
        if (changes && !shape.Id.empty()) {
            auto it = changes->find(shape.Id);
            if (it != changes->end()) {
                const R::ShapeChange& c = it->second;
                // A given value replaces the recipe's own rather than adding to it; fields left
                // out keep theirs.
                if (c.Rotate) shape.Rotate = *c.Rotate;
                if (c.Scale) shape.Scale = *c.Scale;
                if (c.Offset) shape.Offset = *c.Offset;
                if (c.Opacity) shape.Opacity = *c.Opacity;
            }
        }
        TextMask text;
        // One text that fails abandons the whole picture, and error has then been set by
        // BuildTextMask.
        if (shape.Kind == R::ShapeKind::Text && !BuildTextMask(shape, text, error)) return std::nullopt;
        ShapePainter(shape, text).Paint(canvas);
    }
    return canvas.ToImage();
}

}  // namespace Lumora::Content

/*
 * Turns recipe JSON into scene names, includes and assets, checking each value as it is read so
 * that later code meets numbers in known ranges. Parse, ParseParts and Load all lead to ParseFile,
 * which hands each asset to the parser of its type and from there to shapes, frames or sound
 * parts. The small readers at the top check one value each and carry `where`, a growing text that
 * places a problem in the file. The first problem throws RecipeError through all levels, and
 * ParseFile turns it into an empty result with one message, so no half-read recipe gets out.
 */
#include "Tools/Content/ContentRecipe.h"

#include "Engine/Core/Hex.h"
#include "Tools/Content/CommonHanZi.h"
#include "Tools/Content/TextTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Lumora::Content {
namespace {

using Json = nlohmann::json;
using R = ContentRecipe;

// Thrown inside the parser only; Parse turns it into the error text.
struct RecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being [[noreturn]] lets value-returning functions such as Choice end in a call to this without a
// return of their own. An empty `where` stands for the top level of the file and adds no prefix.
[[noreturn]] void Fail(const std::string& where, const std::string& why) {
    throw RecipeError(where.empty() ? why : where + ": " + why);
}

// Follows the same rule as Fail for an empty `where`, so a nested place reads like "asset 'sun':
// draw[2]" and never starts with a stray colon.
std::string Join(const std::string& where, const std::string& part) {
    return where.empty() ? part : where + ": " + part;
}

// Has to run before AllowKeys on the same value: asking a JSON iterator for its key on anything
// but an object throws the library's own exception, which the RecipeError handler in ParseFile
// does not catch.
void RequireObject(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
}

// Every key of `j` must be in `allowed` (or be "comment"), so a misspelt key is an error rather than a default.
void AllowKeys(const Json& j, std::initializer_list<const char*> allowed, const std::string& where) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "comment") continue;
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) Fail(where, "unknown key '" + it.key() + "'");
    }
}

// The reference returned points into `j`, so it is good only as long as that JSON value lives. A
// key whose value is null counts as present and is left for the type check that follows.
const Json& Need(const Json& j, const char* key, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) Fail(where, std::string("missing '") + key + "'");
    return *it;
}

// Takes whole and fractional JSON numbers alike, and both bounds are inclusive. A boolean or a
// quoted number is refused, not converted.
double Number(const Json& v, const char* key, const std::string& where, double lo, double hi) {
    if (!v.is_number()) Fail(where, std::string("'") + key + "' must be a number");
    double d = v.get<double>();
    // The finite test is needed beside the range test, because comparisons with NaN are false and
    // would let it through.
    if (!std::isfinite(d) || d < lo || d > hi) {
        // A stream prints bounds in short form, 0.1 and not 0.100000 as std::to_string would.
        std::ostringstream os;
        os << "'" << key << "' must be between " << lo << " and " << hi;
        Fail(where, os.str());
    }
    return d;
}

double NeedNumber(const Json& j, const char* key, const std::string& where, double lo, double hi) {
    return Number(Need(j, key, where), key, where, lo, hi);
}

// Only a missing key gives the default; a null or a wrong type is an error. The default itself is
// not held against the range, so callers must pass one that fits.
double OptNumber(const Json& j, const char* key, const std::string& where, double lo, double hi, double def) {
    auto it = j.find(key);
    return it == j.end() ? def : Number(*it, key, where, lo, hi);
}

// Stricter than Number about type: 5 is accepted while 5.0 is refused, because the JSON parser
// stores the latter as floating point.
int NeedInt(const Json& j, const char* key, const std::string& where, int lo, int hi) {
    const Json& v = Need(j, key, where);
    if (!v.is_number_integer()) Fail(where, std::string("'") + key + "' must be a whole number");
    // Reading into the wider type first means a number too big for int fails the range test
    // instead of being cut down by the cast below. The bounds are ints, so after the test the cast
    // loses nothing.
    long long n = v.get<long long>();
    if (n < lo || n > hi) {
        Fail(where, std::string("'") + key + "' must be between " + std::to_string(lo) + " and " + std::to_string(hi));
    }
    return static_cast<int>(n);
}

std::string String(const Json& v, const char* key, const std::string& where) {
    if (!v.is_string()) Fail(where, std::string("'") + key + "' must be a string");
    return v.get<std::string>();
}

std::string NeedString(const Json& j, const char* key, const std::string& where) {
    return String(Need(j, key, where), key, where);
}

std::string OptString(const Json& j, const char* key, const std::string& where, const std::string& def) {
    auto it = j.find(key);
    return it == j.end() ? def : String(*it, key, where);
}

bool OptBool(const Json& j, const char* key, const std::string& where, bool def) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_boolean()) Fail(where, std::string("'") + key + "' must be true or false");
    return it->get<bool>();
}

// A value that is not a string takes the same path as a badly formed colour, so both give the one
// message that shows the accepted forms.
Engine::Color32 Colour(const Json& v, const char* key, const std::string& where) {
    auto c = v.is_string() ? R::ParseColor(v.get<std::string>()) : std::nullopt;
    if (!c) Fail(where, std::string("'") + key + "' must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return *c;
}

Engine::Color32 OptColour(const Json& j, const char* key, const std::string& where, Engine::Color32 def) {
    auto it = j.find(key);
    return it == j.end() ? def : Colour(*it, key, where);
}

template <class E>
E Choice(const std::string& text, const char* key, const std::string& where,
         std::initializer_list<std::pair<const char*, E>> options) {
    // The names passed over are collected while searching, so when nothing matches the message
    // lists each accepted word in table order. Matching is exact, including case.
    std::string names;
    for (const auto& [name, value] : options) {
        if (text == name) return value;
        names += names.empty() ? "" : ", ";
        names += name;
    }
    Fail(where, std::string("'") + key + "' must be one of " + names + " (got '" + text + "')");
}

constexpr double kCoord = 100000;  // generous: shapes may hang off the picture

R::Point ParsePoint(const Json& v, const char* key, const std::string& where, double lo = -kCoord, double hi = kCoord) {
    // The size must be checked before v[0] and v[1] are read, since indexing a constant JSON array
    // past its end is undefined. One pair of bounds serves both coordinates.
    if (!v.is_array() || v.size() != 2) Fail(where, std::string("'") + key + "' must be [x, y]");
    return {Number(v[0], key, where, lo, hi), Number(v[1], key, where, lo, hi)};
}

// A uniform scale (number) or [sx, sy].
R::Point ParseScale(const Json& v, const std::string& where) {
    // A plain 2 becomes {2, 2}, so the rest of the code deals with one form only. Negative factors
    // are allowed in both forms.
    if (v.is_number()) {
        double s = Number(v, "scale", where, -1000, 1000);
        return {s, s};
    }
    return ParsePoint(v, "scale", where, -1000, 1000);
}

// Reads the changes a GIF frame makes to one shape. Keys left out leave their fields as
// constructed, so a frame states just what differs.
R::ShapeChange ParseChange(const Json& j, const std::string& where) {
    RequireObject(j, where);
    AllowKeys(j, {"rotate", "scale", "offset", "opacity"}, where);
    R::ShapeChange c;
    // The contains test has to come first here and in the like lines below: on a constant JSON
    // object, operator[] with a missing key is undefined behaviour and does not give null.
    if (j.contains("rotate")) c.Rotate = Number(j["rotate"], "rotate", where, -36000, 36000);
    if (j.contains("scale")) c.Scale = ParseScale(j["scale"], where);
    if (j.contains("offset")) c.Offset = ParsePoint(j["offset"], "offset", where);
    if (j.contains("opacity")) c.Opacity = Number(j["opacity"], "opacity", where, 0, 1);
    return c;
}

// Gives the direction in degrees, with right as 0 and down as 90. A number is taken as it is for
// either kind, while the words depend on the kind, so "downRight" gives 45 for a Landolt C and an
// error for a tumbling E.
double DirectionOf(const Json& v, R::OptotypeKind kind, const std::string& where) {
    if (v.is_number()) return Number(v, "direction", where, -360, 360);
    std::string d = String(v, "direction", where);
    if (kind == R::OptotypeKind::TumblingE) {
        return Choice<double>(d, "direction", where, {{"right", 0}, {"down", 90}, {"left", 180}, {"up", 270}});
    }
    return Choice<double>(d, "direction", where,
                          {{"right", 0},
                           {"downRight", 45},
                           {"down", 90},
                           {"downLeft", 135},
                           {"left", 180},
                           {"upLeft", 225},
                           {"up", 270},
                           {"upRight", 315}});
}

// Reads the kind first, because it decides which other keys are allowed and becomes part of each
// later message. The keys shared by all kinds follow, and the switch then reads those of the one
// kind. Fields belonging to other kinds keep their defaults, so users of a Shape must look at Kind
// before reading them.
R::Shape ParseShape(const Json& j, const std::string& where) {
    RequireObject(j, where);
    const std::string kindName = NeedString(j, "shape", where);
    R::Shape s;
    s.Kind = Choice<R::ShapeKind>(kindName, "shape", where,
                                  {{"rect", R::ShapeKind::Rect},
                                   {"roundRect", R::ShapeKind::RoundRect},
                                   {"circle", R::ShapeKind::Circle},
                                   {"ellipse", R::ShapeKind::Ellipse},
                                   {"ring", R::ShapeKind::Ring},
                                   {"line", R::ShapeKind::Line},
                                   {"polygon", R::ShapeKind::Polygon},
                                   {"triangle", R::ShapeKind::Triangle},
                                   {"star", R::ShapeKind::Star},
                                   {"text", R::ShapeKind::Text},
                                   {"grating", R::ShapeKind::Grating},
                                   {"optotype", R::ShapeKind::Optotype},
                                   {"spiral", R::ShapeKind::Spiral}});
    // From here on messages name the kind as well as the position, for instance "draw[0]
    // (circle)".
    const std::string at = where + " (" + kindName + ")";

    // The keys every shape takes, then its own.
    auto allow = [&](std::initializer_list<const char*> own) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            // Static, so the set is built once and not again for each shape and key. A key added
            // here is accepted by all kinds, so it also has to be read in the common part below.
            static const std::set<std::string> common = {"shape", "id",     "color", "outline", "rotate",
                                                         "scale", "offset", "pivot", "opacity", "comment"};
            if (common.count(k)) continue;
            bool ok = false;
            for (const char* o : own) ok = ok || k == o;
            if (!ok) Fail(at, "unknown key '" + k + "'");
        }
    };

    s.Id = OptString(j, "id", at, "");
    // The colour already in the fresh Shape is passed as the default, which keeps that default in
    // one place, the type itself.
    s.Color = OptColour(j, "color", at, s.Color);
    if (j.contains("outline")) {
        const Json& o = j["outline"];
        const std::string ow = at + ": outline";
        RequireObject(o, ow);
        AllowKeys(o, {"color", "width"}, ow);
        // An outline needs both a colour and a width; neither has a default. Leaving out the whole
        // object is how a shape goes without one.
        s.Border = R::Outline{Colour(Need(o, "color", ow), "color", ow), NeedNumber(o, "width", ow, 0.1, 1000)};
    }
    s.Rotate = OptNumber(j, "rotate", at, -36000, 36000, 0);
    // Scale, offset and pivot are assigned only when given, so a missing key leaves the value the
    // Shape was constructed with.
    if (j.contains("scale")) s.Scale = ParseScale(j["scale"], at);
    if (j.contains("offset")) s.Offset = ParsePoint(j["offset"], "offset", at);
    if (j.contains("pivot")) s.Pivot = ParsePoint(j["pivot"], "pivot", at);
    s.Opacity = OptNumber(j, "opacity", at, 0, 1, 1);

    // These three helpers read groups of keys that several kinds share. They do not widen the list
    // of allowed keys, so each case must name the same keys in its own call to allow.
    auto box = [&] {
        s.X = NeedNumber(j, "x", at, -kCoord, kCoord);
        s.Y = NeedNumber(j, "y", at, -kCoord, kCoord);
        // Zero is a valid width or height here, so code that draws must cope with an empty box.
        s.Width = NeedNumber(j, "width", at, 0, kCoord);
        s.Height = NeedNumber(j, "height", at, 0, kCoord);
    };
    auto centre = [&] {
        s.Cx = NeedNumber(j, "cx", at, -kCoord, kCoord);
        s.Cy = NeedNumber(j, "cy", at, -kCoord, kCoord);
    };
    auto points = [&](size_t minCount, size_t maxCount) {
        const Json& p = Need(j, "points", at);
        if (!p.is_array() || p.size() < minCount || p.size() > maxCount) {
            // Equal limits, as for a triangle with 3 and 3, give "must hold 3" in place of "3 to
            // 3".
            Fail(at, minCount == maxCount ? "'points' must hold " + std::to_string(minCount) + " [x, y] pairs"
                                          : "'points' must hold " + std::to_string(minCount) + " to " +
                                                std::to_string(maxCount) + " [x, y] pairs");
        }
        for (const Json& v : p) s.Points.push_back(ParsePoint(v, "points", at));
    };

    // Each case calls allow before it reads its own values, so a misspelt key is reported as
    // unknown and not as the missing one it was meant to be. A new kind needs a case here and a
    // name in the table above.
    switch (s.Kind) {
        case R::ShapeKind::Rect:
            allow({"x", "y", "width", "height"});
            box();
            break;
        case R::ShapeKind::RoundRect:
            allow({"x", "y", "width", "height", "radius"});
            box();
            s.Radius = NeedNumber(j, "radius", at, 0, kCoord);
            break;
        case R::ShapeKind::Circle:
            allow({"cx", "cy", "r"});
            centre();
            // A circle is stored as an ellipse with equal radii. Ring, star and spiral use the
            // same two fields for their one radius.
            s.Rx = s.Ry = NeedNumber(j, "r", at, 0, kCoord);
            break;
        case R::ShapeKind::Ellipse:
            allow({"cx", "cy", "rx", "ry"});
            centre();
            s.Rx = NeedNumber(j, "rx", at, 0, kCoord);
            s.Ry = NeedNumber(j, "ry", at, 0, kCoord);
            break;
        case R::ShapeKind::Ring:
            allow({"cx", "cy", "r", "width"});
            centre();
            s.Rx = s.Ry = NeedNumber(j, "r", at, 0, kCoord);
            s.RingWidth = NeedNumber(j, "width", at, 0, kCoord);
            // A width equal to the radius is still allowed. This comparison needs both values, so
            // it has to follow the two reads above.
            if (s.RingWidth > s.Rx) Fail(at, "'width' must not exceed 'r'");
            break;
        case R::ShapeKind::Line:
            allow({"x1", "y1", "x2", "y2", "width", "cap"});
            s.From = {NeedNumber(j, "x1", at, -kCoord, kCoord), NeedNumber(j, "y1", at, -kCoord, kCoord)};
            s.To = {NeedNumber(j, "x2", at, -kCoord, kCoord), NeedNumber(j, "y2", at, -kCoord, kCoord)};
            s.LineWidth = OptNumber(j, "width", at, 0.1, kCoord, 1);
            // The default is given as a word and goes through the same table as input from the
            // file, so it has to be one of the names listed.
            s.Cap = Choice<R::LineCap>(OptString(j, "cap", at, "round"), "cap", at,
                                       {{"round", R::LineCap::Round}, {"butt", R::LineCap::Butt}});
            break;
        case R::ShapeKind::Polygon:
            allow({"points"});
            points(3, 10000);
            break;
        case R::ShapeKind::Triangle:
            allow({"points"});
            points(3, 3);
            break;
        case R::ShapeKind::Star:
            allow({"cx", "cy", "r", "inner", "tips"});
            centre();
            s.Rx = s.Ry = NeedNumber(j, "r", at, 0, kCoord);
            s.Tips = j.contains("tips") ? NeedInt(j, "tips", at, 3, 100) : 5;
            // The default depends on the outer radius, so Rx must be set first: with r 100 the
            // inner radius becomes 38.2.
            s.InnerRadius = OptNumber(j, "inner", at, 0, kCoord, s.Rx * 0.382);
            break;
        case R::ShapeKind::Text:
            allow({"text", "x", "y", "size", "align"});
            // "outline" is one of the common keys that allow lets through for all kinds, so text
            // has to refuse it here.
            if (s.Border) Fail(at, "text takes no outline");
            s.Text = NeedString(j, "text", at);
            if (s.Text.empty()) Fail(at, "'text' is empty");
            s.X = NeedNumber(j, "x", at, -kCoord, kCoord);
            s.Y = NeedNumber(j, "y", at, -kCoord, kCoord);
            s.Size = OptNumber(j, "size", at, 4, 1000, 32);
            s.TextAlign =
                Choice<R::Align>(OptString(j, "align", at, "center"), "align", at,
                                 {{"left", R::Align::Left}, {"center", R::Align::Center}, {"right", R::Align::Right}});
            break;
        case R::ShapeKind::Grating: {
            allow({"x", "y", "width", "height", "wave", "period", "angle", "phase", "colors", "round"});
            // "color" passes allow as a common key, so without this test a grating would accept it
            // and silently ignore it, as its two colours come from 'colors'.
            if (j.contains("color")) Fail(at, "a grating takes 'colors', not 'color'");
            box();
            s.Wave = Choice<R::GratingWave>(OptString(j, "wave", at, "square"), "wave", at,
                                            {{"square", R::GratingWave::Square}, {"sine", R::GratingWave::Sine}});
            // The lower bound keeps the period above zero, so code that divides by it needs no
            // test of its own.
            s.Period = NeedNumber(j, "period", at, 0.5, kCoord);
            s.Angle = OptNumber(j, "angle", at, -360, 360, 0);
            s.Phase = OptNumber(j, "phase", at, -1000, 1000, 0);
            const Json& c = Need(j, "colors", at);
            if (!c.is_array() || c.size() != 2) Fail(at, "'colors' must hold two colours");
            s.Colors[0] = Colour(c[0], "colors", at);
            s.Colors[1] = Colour(c[1], "colors", at);
            s.Round = OptBool(j, "round", at, false);
            break;
        }
        case R::ShapeKind::Spiral:
            allow({"cx", "cy", "radius", "arms", "gap", "width", "angle"});
            centre();
            s.Rx = s.Ry = NeedNumber(j, "radius", at, 1, kCoord);
            // Read only if present, because NeedInt treats a missing key as an error and there is
            // no optional form of it. The number of tips of a star is handled in the same way.
            s.Arms = j.contains("arms") ? NeedInt(j, "arms", at, 1, 12) : 1;
            s.Gap = NeedNumber(j, "gap", at, 1, kCoord);
            s.LineWidth = NeedNumber(j, "width", at, 0.1, kCoord);
            s.Angle = OptNumber(j, "angle", at, -360, 360, 0);
            break;
        case R::ShapeKind::Optotype:
            allow({"optotype", "cx", "cy", "stroke", "direction"});
            s.Optotype = Choice<R::OptotypeKind>(NeedString(j, "optotype", at), "optotype", at,
                                                 {{"E", R::OptotypeKind::TumblingE}, {"C", R::OptotypeKind::LandoltC}});
            centre();
            s.Stroke = NeedNumber(j, "stroke", at, 0.2, kCoord);
            // DirectionOf needs the kind of optotype to choose its words, so Optotype must be set
            // before this line.
            s.Direction = j.contains("direction") ? DirectionOf(j["direction"], s.Optotype, at) : 0;
            break;
    }
    return s;
}

// Reads what a still picture, the base of a GIF and a frame of its own have in common. The size is
// passed in because a frame has no width or height keys and takes those of the whole animation.
// Allowed keys are checked by the callers, as they differ in each case.
R::Picture ParsePictureBody(const Json& j, int width, int height, const std::string& where) {
    R::Picture p;
    p.Width = width;
    p.Height = height;
    p.Background = OptColour(j, "background", where, p.Background);
    // One arm is an existing value and the other a temporary, so the result is a temporary copy;
    // the constant reference keeps it alive to the end of the function.
    const Json& draw = j.contains("draw") ? j["draw"] : Json::array();
    if (!draw.is_array()) Fail(where, "'draw' must be a list of shapes");
    std::set<std::string> ids;
    // List order is kept in Shapes, and the index goes into the messages counted from zero.
    for (size_t i = 0; i < draw.size(); ++i) {
        p.Shapes.push_back(ParseShape(draw[i], Join(where, "draw[" + std::to_string(i) + "]")));
        const std::string& id = p.Shapes.back().Id;
        // Shapes without an id may repeat freely. Ids must be unique within one picture because
        // frames and tracks find the shape they change by this text.
        if (!id.empty() && !ids.insert(id).second) Fail(where, "shape id '" + id + "' is used twice");
    }
    return p;
}

// Two limits apply: each side alone against kMaxSide, then the pair against the screen. Comparing
// the shorter with the shorter and the longer with the longer makes the second test the same for
// upright and sideways pictures, so swapping width and height never changes the outcome.
std::pair<int, int> ParseSize(const Json& j, const std::string& where) {
    const int width = NeedInt(j, "width", where, 1, R::kMaxSide);
    const int height = NeedInt(j, "height", where, 1, R::kMaxSide);
    // Nothing is shown larger than the screen: pixels beyond it cost the device memory and show nothing more.
    if (std::min(width, height) > R::kScreenShortSide || std::max(width, height) > R::kScreenLongSide) {
        Fail(where, std::to_string(width) + " x " + std::to_string(height) + " is larger than the " +
                        std::to_string(R::kScreenShortSide) + " x " + std::to_string(R::kScreenLongSide) +
                        " screen (either way round) a picture can fill");
    }
    return {width, height};
}

// In milliseconds. The default is returned without a range test; for a frame it is the delay of
// the whole GIF, which came through here itself.
int ParseDelay(const Json& j, const std::string& where, int def) {
    if (!j.contains("delay")) return def;
    return NeedInt(j, "delay", where, 10, 60000);
}

// One animated property of a track: {"from": a, "to": b} of numbers or of [x, y] pairs.
template <class T, class F>
std::pair<T, T> FromTo(const Json& j, const char* key, const std::string& where, F parse) {
    // Parses both ends with the same function, so they obey the same limits. Both must be given,
    // as a track has no implied start or end value.
    const std::string at = where + ": " + key;
    RequireObject(j, at);
    AllowKeys(j, {"from", "to"}, at);
    return {parse(Need(j, "from", at), at), parse(Need(j, "to", at), at)};
}

void ParseGif(const Json& j, R::Asset& a, const std::string& where) {
    // `j` is the whole asset object, so the keys read by ParseAsset and ParseTarget must be listed
    // too, or each GIF would be refused for having a name.
    AllowKeys(j,
              {"name", "type", "target", "bundle", "path", "width", "height", "background", "draw", "delay", "loop",
               "frames", "animate"},
              where);
    auto [w, h] = ParseSize(j, where);
    R::Gif& g = a.Animation;
    g.Base = ParsePictureBody(j, w, h, where);
    // Serves all frames when 'frames' is a count, and otherwise those frames that give no delay of
    // their own.
    const int delay = ParseDelay(j, where, 80);
    if (j.contains("loop")) {
        const Json& l = j["loop"];
        if (l.is_boolean()) {
            // True and the number 0 are stored alike, as 0, while false becomes -1. Other numbers
            // are kept as they are, up to 65535, the largest value a 16-bit field holds.
            g.LoopCount = l.get<bool>() ? 0 : -1;
        } else {
            g.LoopCount = NeedInt(j, "loop", where, 0, 65535);
        }
    }
    // Collects the ids of the base picture, the only shapes that tracks and 'set' may change.
    // Checking here makes a misspelt id an error and not a change without effect.
    std::set<std::string> ids;
    for (const auto& s : g.Base.Shapes) {
        if (!s.Id.empty()) ids.insert(s.Id);
    }
    auto checkId = [&](const std::string& id, const std::string& at) {
        if (!ids.count(id)) Fail(at, "no shape with id '" + id + "' in the picture");
    };

    const Json& frames = Need(j, "frames", where);
    // The type of 'frames' picks one of two forms: a whole number asks for that many frames moved
    // by 'animate', a list describes each frame by hand. A fraction such as 12.5 matches neither
    // and fails at the end.
    if (frames.is_number_integer()) {
        const int count = NeedInt(j, "frames", where, 1, R::kMaxFrames);
        // All frames must exist before the tracks are read, because each track writes into them by
        // index. With no tracks they stay equal, each showing the unchanged base picture.
        g.Frames.assign(static_cast<size_t>(count), R::GifFrame{delay, std::nullopt, {}});
        // Missing 'animate' becomes an empty list and is allowed. The tracks run in file order, so
        // if two of them animate the same property of one shape, the later one wins.
        const Json& tracks = j.contains("animate") ? j["animate"] : Json::array();
        if (!tracks.is_array()) Fail(where, "'animate' must be a list of tracks");
        for (size_t t = 0; t < tracks.size(); ++t) {
            const std::string at = Join(where, "animate[" + std::to_string(t) + "]");
            const Json& tr = tracks[t];
            RequireObject(tr, at);
            AllowKeys(tr, {"id", "motion", "rotate", "scale", "offset", "opacity"}, at);
            const std::string id = NeedString(tr, "id", at);
            checkId(id, at);
            // The four properties are optional one by one, so a track with none of them would pass
            // the key check and do nothing.
            if (!tr.contains("rotate") && !tr.contains("scale") && !tr.contains("offset") && !tr.contains("opacity")) {
                Fail(at, "the track animates nothing (give rotate, scale, offset or opacity)");
            }
            const bool wave =
                Choice<bool>(OptString(tr, "motion", at, "linear"), "motion", at, {{"linear", false}, {"wave", true}});
            // Returns a parser bound to a key name, in the form FromTo expects.
            auto num = [](const char* key) {
                return [key](const Json& v, const std::string& w2) { return Number(v, key, w2, -36000, 36000); };
            };
            // The ends of each property are parsed again for each frame. As count is at least 1, a
            // bad value is found in the first round and no track escapes its checks.
            for (int i = 0; i < count; ++i) {
                // Linear covers [0, 1) so the last frame leads back into the first; a wave goes out and back.
                const double f = static_cast<double>(i) / count;
                // With 4 frames f is 0, 0.25, 0.5 and 0.75. Linear uses these as they are, so a
                // turn from 0 to 360 gives 0, 90, 180 and 270 degrees. A wave gives 0, 0.5, 1 and
                // 0.5, reaching the 'to' value halfway and coming back.
                const double k = wave ? 0.5 - 0.5 * std::cos(2 * std::numbers::pi * f) : f;
                auto lerp = [k](double from, double to) { return from + (to - from) * k; };
                // The map creates the entry on first use and finds it again later, so separate
                // tracks for one id add up: one may turn the shape while another fades it.
                R::ShapeChange& c = g.Frames[static_cast<size_t>(i)].Changes[id];
                if (tr.contains("rotate")) {
                    auto [a0, a1] = FromTo<double>(tr["rotate"], "rotate", at, num("rotate"));
                    c.Rotate = lerp(a0, a1);
                }
                if (tr.contains("opacity")) {
                    auto [a0, a1] = FromTo<double>(
                        tr["opacity"], "opacity", at,
                        [](const Json& v, const std::string& w2) { return Number(v, "opacity", w2, 0, 1); });
                    c.Opacity = lerp(a0, a1);
                }
                if (tr.contains("offset")) {
                    auto [p0, p1] = FromTo<R::Point>(
                        tr["offset"], "offset", at,
                        [](const Json& v, const std::string& w2) { return ParsePoint(v, "offset", w2); });
                    // Both coordinates use the same k, so the shape moves along a straight line
                    // between the two points.
                    c.Offset = R::Point{lerp(p0.X, p1.X), lerp(p0.Y, p1.Y)};
                }
                if (tr.contains("scale")) {
                    auto [p0, p1] =
                        FromTo<R::Point>(tr["scale"], "scale", at,
                                         [](const Json& v, const std::string& w2) { return ParseScale(v, w2); });
                    c.Scale = R::Point{lerp(p0.X, p1.X), lerp(p0.Y, p1.Y)};
                }
            }
        }
    } else if (frames.is_array()) {
        // Tracks spread over a known number of frames, which the list form sets out by hand, so
        // mixing the two is refused.
        if (j.contains("animate")) Fail(where, "'animate' needs 'frames' to be a count");
        if (frames.empty() || frames.size() > static_cast<size_t>(R::kMaxFrames)) {
            Fail(where, "'frames' must hold 1 to " + std::to_string(R::kMaxFrames) + " frames");
        }
        for (size_t i = 0; i < frames.size(); ++i) {
            const std::string at = Join(where, "frames[" + std::to_string(i) + "]");
            const Json& f = frames[i];
            RequireObject(f, at);
            R::GifFrame frame;
            frame.DelayMs = ParseDelay(f, at, delay);
            // A frame is either a picture of its own or a set of changes to the base. With only
            // 'background' given, its own picture has no shapes at all; those of the base are not
            // carried over.
            if (f.contains("draw") || f.contains("background")) {
                AllowKeys(f, {"delay", "background", "draw"}, at);
                frame.Own = ParsePictureBody(f, w, h, at);
            } else {
                // Leaving 'draw' out of this list is what stops a frame from mixing both forms,
                // just as the other branch leaves out 'set'. A frame with only a delay, or with
                // nothing, shows the base picture unchanged.
                AllowKeys(f, {"delay", "set"}, at);
                if (f.contains("set")) {
                    const Json& set = f["set"];
                    RequireObject(set, at + ": set");
                    for (auto it = set.begin(); it != set.end(); ++it) {
                        checkId(it.key(), at);
                        // Changes start from the base picture and not from the frame before,
                        // because each frame has its own map and nothing is copied forward. A
                        // change that should last must be repeated in later frames.
                        frame.Changes[it.key()] = ParseChange(it.value(), at + ": set: " + it.key());
                    }
                }
            }
            g.Frames.push_back(std::move(frame));
        }
    } else {
        Fail(where, "'frames' must be a frame count or a list of frames");
    }
}

// `e` comes in by value holding the defaults and goes back with the given keys replaced. A part
// can thus override one value, say the release, and keep the rest.
R::Envelope ParseEnvelope(const Json& j, const std::string& where, R::Envelope e) {
    RequireObject(j, where);
    AllowKeys(j, {"attack", "decay", "sustain", "release"}, where);
    e.Attack = OptNumber(j, "attack", where, 0, R::kMaxSoundSeconds, e.Attack);
    e.Decay = OptNumber(j, "decay", where, 0, R::kMaxSoundSeconds, e.Decay);
    e.Sustain = OptNumber(j, "sustain", where, 0, 1, e.Sustain);
    e.Release = OptNumber(j, "release", where, 0, R::kMaxSoundSeconds, e.Release);
    return e;
}

void ParseSound(const Json& j, R::Asset& a, const std::string& where) {
    AllowKeys(j, {"name", "type", "target", "bundle", "path", "parts", "duration", "volume"}, where);
    R::Sound& snd = a.Audio;
    // Without this key the field keeps its constructed value, and the length is not worked out
    // here from the parts.
    if (j.contains("duration")) snd.Duration = NeedNumber(j, "duration", where, 0.001, R::kMaxSoundSeconds);
    snd.Volume = OptNumber(j, "volume", where, 0, 1, 1);
    const Json& parts = Need(j, "parts", where);
    if (!parts.is_array() || parts.empty()) Fail(where, "'parts' must be a non-empty list");
    // The end in seconds of the part read last, which is where the next one starts unless it says
    // otherwise.
    double end = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string at = Join(where, "parts[" + std::to_string(i) + "]");
        const Json& pj = parts[i];
        RequireObject(pj, at);
        R::SoundPart p;
        p.Kind = Choice<R::SoundPartKind>(NeedString(pj, "type", at), "type", at,
                                          {{"tone", R::SoundPartKind::Tone},
                                           {"sweep", R::SoundPartKind::Sweep},
                                           {"chime", R::SoundPartKind::Chime},
                                           {"noise", R::SoundPartKind::Noise}});
        // Each kind lists its own keys, so 'wave' on a chime or 'frequency' on noise is refused.
        // Reads shared by all kinds come after the switch and can rely on that.
        switch (p.Kind) {
            case R::SoundPartKind::Tone:
                AllowKeys(pj, {"type", "at", "duration", "frequency", "wave", "volume", "envelope"}, at);
                p.Frequency = NeedNumber(pj, "frequency", at, 20, 20000);
                break;
            case R::SoundPartKind::Sweep:
                AllowKeys(pj, {"type", "at", "duration", "from", "to", "curve", "wave", "volume", "envelope"}, at);
                // A sweep keeps its start in Frequency, the field a tone uses for its one pitch,
                // and its end in ToFrequency. Either may be the higher.
                p.Frequency = NeedNumber(pj, "from", at, 20, 20000);
                p.ToFrequency = NeedNumber(pj, "to", at, 20, 20000);
                p.Exponential = Choice<bool>(OptString(pj, "curve", at, "linear"), "curve", at,
                                             {{"linear", false}, {"exponential", true}});
                break;
            case R::SoundPartKind::Chime:
                AllowKeys(pj, {"type", "at", "duration", "frequency", "volume", "envelope"}, at);
                p.Frequency = NeedNumber(pj, "frequency", at, 20, 20000);
                // Replaces the general default envelope for chimes. It must be set before
                // 'envelope' is read below, because ParseEnvelope fills the gaps from the current
                // value.
                p.Amplitude = R::Envelope{0.002, 0, 1, 0.01};
                break;
            case R::SoundPartKind::Noise:
                AllowKeys(pj, {"type", "at", "duration", "volume", "envelope", "seed", "lowpass"}, at);
                if (pj.contains("seed")) {
                    // The unsigned test accepts the full range of 64-bit seeds, which NeedInt
                    // could not, and still refuses negative and fractional numbers.
                    if (!pj["seed"].is_number_unsigned()) Fail(at, "'seed' must be a whole number 0 or above");
                    p.Seed = pj["seed"].get<uint64_t>();
                }
                p.Lowpass = OptNumber(pj, "lowpass", at, 0, 20000, 0);
                break;
        }
        p.Duration = NeedNumber(pj, "duration", at, 0.001, R::kMaxSoundSeconds);
        // Parts without 'at' follow one another: lengths of 0.2 and 0.3 start at 0 and 0.2. An
        // explicit 'at' may overlap others. The next default comes from the part just before in
        // the list, even if an earlier one lasts longer: after a part from 0 to 1 and one from 0.1
        // to 0.3, the third starts at 0.3.
        p.At = OptNumber(pj, "at", at, 0, R::kMaxSoundSeconds, end);
        // Start and length each fit the limit alone, but their sum may not: at the limit, a start
        // above zero already goes past it.
        if (p.At + p.Duration > R::kMaxSoundSeconds) Fail(at, "the part ends after the longest sound allowed");
        p.Volume = OptNumber(pj, "volume", at, 0, 1, 0.5);
        // Only tones and sweeps get here with a 'wave' key, since the switch has refused it for
        // the others.
        if (pj.contains("wave")) {
            p.Wave = Choice<R::Waveform>(String(pj["wave"], "wave", at), "wave", at,
                                         {{"sine", R::Waveform::Sine},
                                          {"square", R::Waveform::Square},
                                          {"triangle", R::Waveform::Triangle},
                                          {"saw", R::Waveform::Saw}});
        }
        if (pj.contains("envelope")) p.Amplitude = ParseEnvelope(pj["envelope"], at + ": envelope", p.Amplitude);
        end = p.At + p.Duration;
        snd.Parts.push_back(p);
    }
}

// Ends with the finished text in Body whichever form was used, so later steps need not know how it
// was written. There is no 'bundle' key, as ParseTarget has already refused a bundle for anything
// but a picture.
void ParseText(const Json& j, R::Asset& a, const std::string& where) {
    AllowKeys(j, {"name", "type", "target", "path", "text", "lines", "textTable", "commonHanZi"}, where);
    const int forms = int(j.contains("text")) + int(j.contains("lines")) + int(j.contains("textTable")) +
                      int(j.contains("commonHanZi"));
    // Counting the forms catches both mistakes at once, none given and more than one given, and
    // lets the chain below test them in any order.
    if (forms != 1) Fail(where, "give the text as one of 'text', 'lines', 'textTable' or 'commonHanZi'");
    if (j.contains("text")) {
        a.Body = NeedString(j, "text", where);
    } else if (j.contains("lines")) {
        const Json& lines = j["lines"];
        if (!lines.is_array()) Fail(where, "'lines' must be a list of strings");
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!lines[i].is_string()) Fail(where, "'lines' must be a list of strings");
            // The newline goes between lines and not after the last, so ["a", "b"] gives three
            // bytes. An empty list gives an empty text.
            if (i > 0) a.Body += "\n";
            a.Body += lines[i].get<std::string>();
        }
    } else {
        // An std::invalid_argument from either generator becomes a recipe error with its place. A
        // RecipeError thrown inside passes through, because it derives from std::runtime_error and
        // does not match the handler.
        try {
            if (j.contains("textTable")) {
                a.Body = TextTable::Render(j["textTable"]);
            } else {
                const Json& pool = j["commonHanZi"];
                const std::string at = Join(where, "commonHanZi");
                RequireObject(pool, at);
                AllowKeys(pool, {"begin", "count"}, at);
                // Read as a number and tested with floor, so 500.0 is accepted here, unlike in
                // NeedInt, and 500.5 is not. The upper bound is checked before the cast to int.
                const double count = NeedNumber(pool, "count", at, 1, CommonHanZi::kLevelOneCount);
                if (count != std::floor(count)) Fail(at, "'count' must be a whole number");
                a.Body = CommonHanZi::Generate(NeedString(pool, "begin", at), static_cast<int>(count));
            }
        } catch (const std::invalid_argument& e) {
            Fail(where, e.what());
        }
    }
    // Checked once at the end for all forms, and measured in UTF-8 bytes, so a Chinese character
    // usually counts as three.
    if (a.Body.size() > R::kMaxTextBytes) Fail(where, "the text is longer than the longest allowed");
}

// Builds the video from two existing parsers by handing them rewritten JSON, one for the moving
// picture and one for the sound. New picture or animation features in ParseGif reach videos this
// way, provided their keys are also allowed here.
void ParseVideo(const Json& j, R::Asset& a, const std::string& where) {
    AllowKeys(j,
              {"name", "type", "target", "path", "width", "height", "background", "draw", "seconds", "fps", "animate",
               "sound"},
              where);
    a.Movie.Fps = j.contains("fps") ? NeedInt(j, "fps", where, 1, R::kMaxFps) : 15;
    const double seconds = NeedNumber(j, "seconds", where, 0.1, R::kMaxSoundSeconds);
    // Rounds to the nearest whole frame: 2.5 seconds at 15 frames a second is 37.5 and becomes 38.
    // The shortest video at a low rate can round to 0, which is why the lower limit is tested too.
    const long frames = std::lround(seconds * a.Movie.Fps);
    if (frames < 1 || frames > R::kMaxFrames) {
        Fail(where, "seconds x fps must give 1 to " + std::to_string(R::kMaxFrames) + " frames");
    }
    // The frames are a GIF's animation: the same picture, tracks and motions.
    Json asGif = j;
    // ParseGif would refuse these as unknown keys, so they are taken out of the copy. `j` itself
    // is left alone, as 'sound' is still read from it below.
    for (const char* key : {"seconds", "fps", "sound"}) asGif.erase(key);
    asGif["type"] = "gif";
    // A whole number makes ParseGif take its count form, the one that allows 'animate'. A video
    // cannot list its frames by hand, because 'frames' is not among its own keys.
    asGif["frames"] = frames;
    // Integer division gives 66 ms at 15 frames a second, which is slightly short; the exact rate
    // is the one kept in Fps.
    asGif["delay"] = std::max(1, 1000 / a.Movie.Fps);
    // A throwaway asset receives the result, because ParseGif writes into Animation, and just that
    // member is moved into the video.
    R::Asset frameHolder;
    ParseGif(asGif, frameHolder, where);
    a.Movie.Frames = std::move(frameHolder.Animation);
    // The encoders work on 2x2 blocks of colour.
    if (a.Movie.Frames.Base.Width % 2 != 0 || a.Movie.Frames.Base.Height % 2 != 0) {
        Fail(where, "a video's width and height must be even");
    }
    if (j.contains("sound")) {
        const std::string at = Join(where, "sound");
        const Json& sj = j["sound"];
        RequireObject(sj, at);
        // A copy, since the two fields below are written into it while the recipe stays constant.
        // Its parts follow the same rules and limits as a sound asset of its own.
        Json asSound = sj;
        asSound["name"] = a.Name;
        asSound["type"] = "sound";
        R::Asset soundHolder;
        ParseSound(asSound, soundHolder, at);
        a.Movie.Audio = std::move(soundHolder.Audio);
    }
}

// Decides where the asset goes and under which path. Kind must already be set, because the bundle
// test and the file ending depend on it. A missing target means "scene".
void ParseTarget(const Json& j, R::Asset& a, const std::string& where) {
    a.Goes =
        Choice<R::Target>(OptString(j, "target", where, "scene"), "target", where,
                          {{"scene", R::Target::Scene}, {"bundle", R::Target::Bundle}, {"media", R::Target::Media}});
    // A key meant for another target is an error, so a recipe that gives a path but forgets the
    // target does not quietly end up in a scene.
    if (a.Goes != R::Target::Bundle && j.contains("bundle")) Fail(where, "'bundle' is only for target \"bundle\"");
    if (a.Goes != R::Target::Media && j.contains("path")) Fail(where, "'path' is only for target \"media\"");
    if (a.Goes == R::Target::Bundle) {
        a.Bundle = NeedString(j, "bundle", where);
        if (!R::IsValidBundleName(a.Bundle)) Fail(where, "bundle name '" + a.Bundle + "' is not a valid file name");
        if (a.Kind != R::AssetKind::Picture) Fail(where, "an image bundle holds pictures only");
    }
    if (a.Goes == R::Target::Media) {
        a.MediaPath = NeedString(j, "path", where);
        if (!R::IsSafeMediaPath(a.MediaPath)) {
            Fail(where, "media path '" + a.MediaPath +
                            "' must be relative, without '.' or '..' segments, under Lumora/ or Tessival/");
        }
        // Those trees are the builder's own layout; a recipe file there would overwrite or shadow it.
        if (a.MediaPath.starts_with("Lumora/Package/") || a.MediaPath.starts_with("Lumora/Bundle/")) {
            Fail(where, "media path '" + a.MediaPath + "' lies in the package or bundle tree");
        }
        // A sound may also be written as MP3, chosen by its path.
        if (a.Kind == R::AssetKind::Sound && a.MediaPath.ends_with(".mp3")) a.Mp3 = true;
        // A picture as a JPEG photo.
        if (a.Kind == R::AssetKind::Picture && a.MediaPath.ends_with(".jpg")) a.Jpeg = true;
        // And a text as a web page.
        if (a.Kind == R::AssetKind::Text && a.MediaPath.ends_with(".html")) a.Html = true;
        // Must come after the three flags are set, as they change the expected ending. The
        // comparison respects case: a sound at "x.MP3" sets no flag, is expected to end in .wav
        // and fails.
        const std::string ext = std::string(".") + R::ExtensionOf(a);
        if (a.MediaPath.size() <= ext.size() ||
            a.MediaPath.compare(a.MediaPath.size() - ext.size(), ext.size(), ext) != 0) {
            Fail(where, "media path '" + a.MediaPath + "' must end in " + ext + " for this asset");
        }
    }
}

// An asset drawn as an earlier one of the same file: it takes that asset's content and gives only its own name and
// target, so a picture two names need is written and drawn once.
R::Asset ParseSameAs(const Json& j, R::Asset a, const std::vector<R::Asset>& earlier, const std::string& where) {
    AllowKeys(j, {"name", "type", "target", "bundle", "path", "sameAs"}, where);
    const std::string original = NeedString(j, "sameAs", where);
    // A linear search over the assets read so far. It cannot find a later asset or one from an
    // included file, and so no circle of references can arise.
    auto it = std::find_if(earlier.begin(), earlier.end(), [&](const R::Asset& e) { return e.Name == original; });
    if (it == earlier.end()) Fail(where, "'sameAs' must name an asset written before it in this file");
    if (it->Kind != a.Kind) Fail(where, "'sameAs' names an asset of another type");
    // Starts from a full copy of the content, then puts back the four things that belong to the
    // new asset: its name, target, bundle and media path. A further field tied to the target would
    // need the same treatment.
    R::Asset same = *it;
    same.Name = std::move(a.Name);
    same.Goes = a.Goes;
    same.Bundle = std::move(a.Bundle);
    same.MediaPath = std::move(a.MediaPath);
    // A chain ends at the asset that is drawn.
    same.SameAs = it->SameAs.empty() ? it->Name : it->SameAs;
    if (same.Mp3 != a.Mp3 || same.Html != a.Html) {
        Fail(where, "'sameAs' names an asset written as another kind of file");
    }
    return same;
}

// `names` holds the names used so far in this file and gains this one. `earlier` is what 'sameAs'
// can refer to. Until the name is known, messages use the position in the list.
R::Asset ParseAsset(const Json& j, size_t index, std::set<std::string>& names, const std::vector<R::Asset>& earlier) {
    std::string where = "assets[" + std::to_string(index) + "]";
    RequireObject(j, where);
    R::Asset a;
    a.Name = NeedString(j, "name", where);
    // Tested before the name is used in `where`, so later messages carry only names of the
    // accepted form.
    if (!R::IsValidAssetName(a.Name)) Fail(where, "name '" + a.Name + "' must be 1 to 64 of A-Z a-z 0-9 _ -");
    where = "asset '" + a.Name + "'";
    // insert reports false when the name is already there, so test and registration are one step.
    if (!names.insert(a.Name).second) Fail(where, "the name is used twice in this file");
    a.Kind = Choice<R::AssetKind>(NeedString(j, "type", where), "type", where,
                                  {{"picture", R::AssetKind::Picture},
                                   {"gif", R::AssetKind::Gif},
                                   {"sound", R::AssetKind::Sound},
                                   {"text", R::AssetKind::Text},
                                   {"video", R::AssetKind::Video}});
    ParseTarget(j, a, where);
    // Has to follow ParseTarget, whose results ParseSameAs carries over, and come before the
    // switch, whose parsers would refuse 'sameAs' as unknown and ask for content.
    if (j.contains("sameAs")) return ParseSameAs(j, std::move(a), earlier, where);
    switch (a.Kind) {
        case R::AssetKind::Picture: {
            AllowKeys(j, {"name", "type", "target", "bundle", "path", "width", "height", "background", "draw"}, where);
            auto [w, h] = ParseSize(j, where);
            a.Image = ParsePictureBody(j, w, h, where);
            break;
        }
        case R::AssetKind::Gif:
            ParseGif(j, a, where);
            break;
        case R::AssetKind::Sound:
            ParseSound(j, a, where);
            break;
        case R::AssetKind::Text:
            ParseText(j, a, where);
            break;
        case R::AssetKind::Video:
            ParseVideo(j, a, where);
            break;
    }
    return a;
}

// Spelled out as ASCII ranges, because std::isalnum depends on the locale and is undefined for
// negative char values. No slash, backslash, colon or space gets through.
bool SegmentChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool WellFormedUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The leading bits of the first byte give the length: 110 means 2 bytes, 1110 means 3 and
        // 11110 means 4. Zero marks a byte that cannot start a character, such as a continuation
        // byte on its own.
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // The length test comes before the inner loop and keeps it from reading past the end when
        // the last character is cut short.
        if (n == 0 || i + n > text.size()) return false;
        // Keeps the payload bits of the first byte; for 3 bytes the mask is 0x0F. E4 B8 AD then
        // grows from 0x4 to 0x138 and to 0x4E2D as six bits are added for each further byte.
        uint32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 0x2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        // `least` holds the smallest code point that needs n bytes. C0 AF decodes to 0x2F, a
        // slash, in two bytes where one is enough; that is below 0x80 and refused.
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

// "/"-separated segments of SegmentChar (and, when `wide`, of the bytes of non-ASCII UTF-8 characters: media named
// after a course's Chinese name), none empty, "." or "..".
bool SafeSegments(std::string_view path, bool wide = false) {
    // The whole text is checked first, so the test of single bytes below can let through each byte
    // from 0x80 up without knowing which character it belongs to.
    if (wide && !WellFormedUtf8(path)) return false;
    const auto allowed = [wide](char c) { return SegmentChar(c) || (wide && static_cast<unsigned char>(c) >= 0x80); };
    size_t start = 0;
    // Less-or-equal matters: for "a/" the second round starts at the end of the text and finds an
    // empty segment, so a trailing slash is refused. An empty path fails in the same way in its
    // first round.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == ".." || !std::all_of(seg.begin(), seg.end(), allowed)) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Parts files hold assets only; they take their scenes from the recipes that include them.
std::optional<ContentRecipe> ParseFile(std::string_view json, const std::string& origin, bool parts,
                                       std::string* error) {
    // The body behind Parse and ParseParts. `error` may be null; it is written only on failure, so
    // callers should go by the returned value and not by the text.
    Json j;
    try {
        j = Json::parse(json);
    } catch (const Json::exception& e) {
        if (error) *error = origin + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
    ContentRecipe recipe;
    recipe.Origin = origin;
    try {
        RequireObject(j, "");
        // A parts file accepts 'assets' alone, so it can neither name scenes nor include further
        // files, and includes go one level deep.
        if (parts) {
            AllowKeys(j, {"assets"}, "");
        } else {
            AllowKeys(j, {"scenes", "assets", "include"}, "");
            // The key is required but the list may be empty, which suits a recipe that makes only
            // bundles or media. The loop at the end checks that no asset then needs a scene.
            const Json& scenes = Need(j, "scenes", "");
            if (!scenes.is_array()) Fail("", "'scenes' must be a list of scene names");
            for (const Json& s : scenes) {
                if (!s.is_string() || s.get<std::string>().empty()) Fail("", "'scenes' must hold scene names");
                recipe.Scenes.push_back(s.get<std::string>());
            }
            if (auto it = j.find("include"); it != j.end()) {
                if (!it->is_array()) Fail("", "'include' must be a list of parts files");
                for (const Json& item : *it) {
                    // An item that is not a string becomes an empty path, which IsSafePartsPath
                    // refuses, so one message covers both cases.
                    const std::string path = item.is_string() ? item.get<std::string>() : std::string();
                    if (!R::IsSafePartsPath(path)) {
                        Fail("", "'include' must hold relative paths of files ending in .parts.json");
                    }
                    // Compares the paths as text. IsSafePartsPath has ruled out "." and ".."
                    // segments and doubled slashes, so the same file cannot be given in a longer
                    // spelling built from those.
                    if (std::find(recipe.Includes.begin(), recipe.Includes.end(), path) != recipe.Includes.end()) {
                        Fail("", "'" + path + "' is included twice");
                    }
                    recipe.Includes.push_back(path);
                }
            }
        }
        const Json& assets = Need(j, "assets", "");
        if (!assets.is_array()) Fail("", "'assets' must be a list");
        std::set<std::string> names;
        for (size_t i = 0; i < assets.size(); ++i) {
            // ParseAsset returns before push_back changes the vector, so the reference passed as
            // `earlier` stays good during the call and holds exactly the assets before this one.
            recipe.Assets.push_back(ParseAsset(assets[i], i, names, recipe.Assets));
        }
        // Runs after all assets are read, so a faulty asset anywhere in the list is reported
        // before a target that does not suit the file.
        for (const R::Asset& a : recipe.Assets) {
            if (parts && a.Goes != R::Target::Scene) {
                Fail("asset '" + a.Name + "'", "a shared piece goes into scenes only");
            }
            if (!parts && a.Goes == R::Target::Scene && recipe.Scenes.empty()) {
                Fail("asset '" + a.Name + "'", "goes into a scene but the file names no scene");
            }
        }
    } catch (const RecipeError& e) {
        if (error) *error = origin + ": " + e.what();
        return std::nullopt;
    }
    return recipe;
}

}  // namespace

std::optional<ContentRecipe> ContentRecipe::Parse(std::string_view json, const std::string& origin,
                                                  std::string* error) {
    return ParseFile(json, origin, false, error);
}

std::optional<ContentRecipe> ContentRecipe::ParseParts(std::string_view json, const std::string& origin,
                                                       std::string* error) {
    return ParseFile(json, origin, true, error);
}

std::optional<ContentRecipe> ContentRecipe::Load(const std::string& path, const std::string& origin,
                                                 std::string* error) {
    // Binary mode keeps the bytes as they are on each platform. An empty file can be read but then
    // fails in Parse as invalid JSON. Messages name `origin`, not the path on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = origin + ": cannot read the file";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), origin, error);
}

// The limit of 512 counts bytes. The prefix alone is not enough: "Lumora/" ends in an empty
// segment and is refused. Non-ASCII characters are allowed here, unlike in parts paths and in
// asset and bundle names.
bool ContentRecipe::IsSafeMediaPath(std::string_view path) {
    return path.size() <= 512 && (path.starts_with("Lumora/") || path.starts_with("Tessival/")) &&
           SafeSegments(path, true);
}

// The strict comparison of sizes asks for at least one character before the suffix. A leading
// slash makes the first segment empty, so absolute paths are refused.
bool ContentRecipe::IsSafePartsPath(std::string_view path) {
    constexpr std::string_view kSuffix = ".parts.json";
    return path.size() > kSuffix.size() && path.size() <= 512 && path.ends_with(kSuffix) && SafeSegments(path);
}

// Leaves the dot out of the segment characters, so a name never contains an ending of its own and
// cannot be "." or "..".
bool ContentRecipe::IsValidAssetName(std::string_view name) {
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(), [](char c) { return SegmentChar(c) && c != '.'; });
}

// Dots are allowed, but at least one other character is required, which rules out "." and "..".
// Slashes are not segment characters, so the name is a single path segment.
bool ContentRecipe::IsValidBundleName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), SegmentChar) &&
           name.find_first_not_of('.') != std::string_view::npos;
}

// Takes exactly 7 or 9 characters, with digits in pairs after the '#'. Without the last pair alpha
// keeps its preset 255, so "#FF8000" gives 255, 128, 0, 255.
std::optional<Engine::Color32> ContentRecipe::ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint8_t v[4] = {0, 0, 0, 255};
    // i moves over the pairs and i / 2 picks the channel. For 7 characters it takes 0, 2 and 4 and
    // stops at 6, so the read at i + 2 never passes the end.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = Engine::HexDigitValue(text[i + 1]), lo = Engine::HexDigitValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Engine::Color32{v[0], v[1], v[2], v[3]};
}

// The ending by kind alone, without the dot. The overload for a whole asset is the one that also
// knows the alternative formats.
const char* ContentRecipe::ExtensionOf(AssetKind kind) {
    switch (kind) {
        case AssetKind::Picture:
            return "png";
        case AssetKind::Gif:
            return "gif";
        case AssetKind::Sound:
            return "wav";
        case AssetKind::Text:
            return "txt";
        case AssetKind::Video:
            return "mp4";
    }
    // Reached only by a value outside the enumerators. There is no default in the switch, so
    // compilers can warn when a new kind lacks a case.
    return "bin";
}

// Each flag counts only together with its own kind, so a flag left set on another kind of asset
// has no effect on the ending. ParseTarget relies on this after setting the flags from the media
// path.
const char* ContentRecipe::ExtensionOf(const Asset& asset) {
    if (asset.Kind == AssetKind::Sound && asset.Mp3) return "mp3";
    if (asset.Kind == AssetKind::Text && asset.Html) return "html";
    if (asset.Kind == AssetKind::Picture && asset.Jpeg) return "jpg";
    return ExtensionOf(asset.Kind);
}

}  // namespace Lumora::Content

#include "Tools/Content/CourseSeed.h"

#include "Engine/Net/Url.h"

#include <nlohmann/json.hpp>

#include <set>

namespace Lumora::Content {
namespace {

using Json = nlohmann::ordered_json;

// "name" wins over "moduleName"; a value that is not a string is passed over, and with neither the
// label is empty.
std::string LabelOf(const Json& object) {
    for (const char* key : {"name", "moduleName"}) {
        auto it = object.find(key);
        if (it != object.end() && it->is_string()) return it->get<std::string>();
    }
    return "";
}

// Depth-first walk in document order, which ordered_json preserves. Only strings that are direct
// values of an object count: a string inside an array reaches the object test and is dropped, as
// it has no key to report.
void Collect(const Json& j, std::vector<CourseSeed::Media>& out, std::set<std::string>& seen) {
    if (j.is_array()) {
        for (const Json& v : j) Collect(v, out, seen);
        return;
    }
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it->is_string()) {
            Collect(*it, out, seen);
            continue;
        }
        const std::string url = it->get<std::string>();
        const std::string prefix = std::string(CourseSeed::kLocalBase) + "/";
        if (!url.starts_with(prefix)) continue;
        std::string path = url.substr(prefix.size());
        // The path check runs first, so a rejected path never enters `seen`. For a path that
        // occurs twice, the label and field of its first occurrence are kept.
        if (!ContentRecipe::IsSafeMediaPath(path) || !seen.insert(path).second) continue;
        out.push_back({std::move(path), LabelOf(j), it.key()});
    }
}

// 32-bit FNV-1a; the multiplication wraps modulo 2^32 by design. The cast to uint8_t gives the
// same hash whether char is signed or not, which std::hash would not promise between libraries.
uint32_t Fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace

std::optional<CourseSeed> CourseSeed::Parse(std::string text, std::string* error) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        if (error) *error = std::string("the course seed is not valid JSON: ") + e.what();
        return std::nullopt;
    }
    CourseSeed seed;
    std::set<std::string> seen;
    Collect(j, seed._media, seen);
    // Moved only after parsing has finished with the text.
    seed._text = std::move(text);
    return seed;
}

std::string CourseSeed::Rewritten(std::string_view contentBase) const {
    if (contentBase.empty()) return _text;
    // A string value starts right after a quote; the local base must end there or continue with a path.
    const std::string needle = "\"" + std::string(kLocalBase);
    std::string out;
    size_t pos = 0;
    while (true) {
        size_t hit = _text.find(needle, pos);
        if (hit == std::string::npos) break;
        const size_t after = hit + needle.size();
        // With the local base followed by "/Lumora/a.png" the next character is '/', so it is
        // replaced; followed by "1/a.png" it belongs to another port and is copied unchanged.
        const bool whole = after < _text.size() && (_text[after] == '/' || _text[after] == '"');
        out.append(_text, pos, hit - pos);
        if (whole) {
            out += '"';
            out += contentBase;
        } else {
            out += needle;
        }
        // The search resumes behind the match in the source text, so an inserted base is never
        // scanned again.
        pos = after;
    }
    out.append(_text, pos, std::string::npos);
    return out;
}

std::optional<std::string> CourseSeed::NormaliseBase(std::string_view base) {
    // The base goes into JSON text as it stands: nothing that could end or escape a string.
    for (char c : base) {
        // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get rejected
        // as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\\') return std::nullopt;
    }
    const std::optional<Engine::ParsedUrl> url = Engine::ParseUrl(base);
    if (!url || url->Host.empty() || (url->Scheme != "http" && url->Scheme != "https")) return std::nullopt;
    // The parser reads the scheme case-blind; the base is written in lower case like every URL of the seed.
    if (!base.starts_with(url->Scheme + "://")) return std::nullopt;
    std::string out(base);
    while (out.ends_with('/')) out.pop_back();
    return out;
}

ContentRecipe::Picture CourseSeed::PlaceholderCard(const Media& media) {
    // Soft colours a child's screen can take; picked by path so a card keeps its colour from build to build.
    static constexpr Engine::Color32 kTints[] = {{255, 224, 214, 255}, {214, 236, 255, 255}, {222, 245, 214, 255},
                                                 {255, 240, 200, 255}, {236, 222, 255, 255}, {210, 242, 238, 255}};
    const Engine::Color32 tint = kTints[Fnv1a(media.Path) % (sizeof(kTints) / sizeof(kTints[0]))];
    using R = ContentRecipe;
    R::Picture p;
    p.Width = 800;
    p.Height = 450;
    p.Background = tint;

    R::Shape card;
    card.Kind = R::ShapeKind::RoundRect;
    // A margin of 32 on every side: 800 - 2 * 32 = 736 wide and 450 - 2 * 32 = 386 high. The alpha
    // of 230 lets a little of the tint through.
    card.X = 32;
    card.Y = 32;
    card.Width = 736;
    card.Height = 386;
    card.Radius = 36;
    card.Color = {255, 255, 255, 230};
    p.Shapes.push_back(card);

    R::Shape dot;
    dot.Kind = R::ShapeKind::Circle;
    dot.Color = {tint.r, tint.g, tint.b, 255};
    dot.Border = R::Outline{{255, 255, 255, 255}, 6};
    dot.Cx = 120;
    dot.Cy = 120;
    dot.Rx = dot.Ry = 40;
    p.Shapes.push_back(dot);

    std::string title = media.Label;
    if (title.empty()) {
        const size_t slash = media.Path.rfind('/');
        // "Lumora/Texture/BallEvasion.png" gives "BallEvasion". Without a slash, npos + 1 wraps to
        // 0 and the whole path is used; a name whose only dot comes first is kept whole.
        title = media.Path.substr(slash + 1);
        const size_t dotPos = title.rfind('.');
        if (dotPos != std::string::npos && dotPos > 0) title.resize(dotPos);
    }
    R::Shape text;
    text.Kind = R::ShapeKind::Text;
    text.Text = title;
    // The middle of the 800-pixel card, as the shape keeps its default centre alignment.
    text.X = 400;
    text.Y = 210;
    text.Size = 72;
    text.Color = {70, 70, 90, 255};
    p.Shapes.push_back(text);

    std::string caption;
    if (media.Field == "coverImg") caption = "封面";
    if (media.Field == "imagesTexts") caption = "图文教程";
    if (media.Field == "trainingGuideImg") caption = "训练指导";
    if (!caption.empty()) {
        // push_back stored a copy of the title, so the same shape can be changed for the caption;
        // it keeps the title's X and alignment.
        text.Text = caption;
        text.Y = 310;
        text.Size = 40;
        text.Color = {120, 120, 140, 255};
        p.Shapes.push_back(text);
    }
    return p;
}

std::optional<ContentRecipe::Asset> CourseSeed::Placeholder(const Media& media) {
    using R = ContentRecipe;
    R::Asset a;
    a.Name = "Placeholder";
    a.Goes = R::Target::Media;
    a.MediaPath = media.Path;
    // The suffix tests are case-sensitive, so ".PNG" falls through to nullopt, as does any other
    // extension.
    if (media.Path.ends_with(".png")) {
        a.Kind = R::AssetKind::Picture;
        a.Image = PlaceholderCard(media);
        return a;
    }
    if (media.Path.ends_with(".mp4")) {
        a.Kind = R::AssetKind::Video;
        a.Movie.Fps = 10;
        a.Movie.Frames.Base = PlaceholderCard(media);
        // A still clip: every frame is the card, so it is drawn once.
        a.Movie.Frames.Frames.assign(20, R::GifFrame{});
        return a;
    }
    if (media.Path.ends_with(".mp3")) {
        a.Kind = R::AssetKind::Sound;
        a.Mp3 = true;
        for (double hz : {659.25, 523.25}) {
            R::SoundPart part;
            part.Kind = R::SoundPartKind::Chime;
            part.Frequency = hz;
            part.Duration = 1.0;
            // The second, lower note starts at 0.8 s while the first still has 0.2 s to run, so
            // the sound ends at 1.8 s.
            part.At = a.Audio.Parts.empty() ? 0.0 : 0.8;
            part.Volume = 0.4;
            a.Audio.Parts.push_back(part);
        }
        return a;
    }
    return std::nullopt;
}

}  // namespace Lumora::Content

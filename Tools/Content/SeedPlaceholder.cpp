/*
 * Turns one media entry of the course seed into a recipe asset, choosing the kind by the ending of
 * its path. For picks the branch and fills only the fields of that kind; the picture and video
 * branches both take their drawing from Card, so a video shows the same card a picture would.
 * Nothing is rendered or encoded here: the result is plain recipe data. No state is kept between
 * calls, so the same entry gives the same asset each time.
 */
#include "Tools/Content/SeedPlaceholder.h"

#include <cstdint>
#include <string_view>

namespace Lumora::Content {
namespace {

// A fixed hash rather than std::hash, whose values may differ between standard libraries and would
// change the colours. The cast to uint8_t keeps bytes above 127 from being sign-extended where
// char is signed; the multiplication wraps at 32 bits by design.
uint32_t Fnv1a(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace

ContentRecipe::Picture SeedPlaceholder::Card(const Server::CourseSeed::Media& media) {
    // Soft colours a child's screen can take; picked by path so a card keeps its colour from build to build.
    static constexpr Engine::Color32 kTints[] = {{255, 224, 214, 255}, {214, 236, 255, 255}, {222, 245, 214, 255},
                                                 {255, 240, 200, 255}, {236, 222, 255, 255}, {210, 242, 238, 255}};
    const Engine::Color32 tint = kTints[Fnv1a(media.Path) % (sizeof(kTints) / sizeof(kTints[0]))];
    using R = ContentRecipe;
    R::Picture p;
    p.Width = 800;
    p.Height = 450;
    p.Background = tint;

    // The panel leaves a margin of 32 on each side: 800 - 2 * 32 = 736 and 450 - 2 * 32 = 386. A
    // new picture size needs these numbers changed too.
    R::Shape card;
    card.Kind = R::ShapeKind::RoundRect;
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
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken.
        title = media.Path.substr(slash + 1);
        const size_t dotPos = title.rfind('.');
        // Only the last extension goes: "a/b.c.png" gives "b.c". A name that starts with its only
        // dot is kept whole, or the title would be empty.
        if (dotPos != std::string::npos && dotPos > 0) title.resize(dotPos);
    }
    R::Shape text;
    text.Kind = R::ShapeKind::Text;
    text.Text = title;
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
        // Reuses the title's shape, which push_back has already copied, so the caption keeps its X
        // and only the text, height, size and colour change.
        text.Text = caption;
        text.Y = 310;
        text.Size = 40;
        text.Color = {120, 120, 140, 255};
        p.Shapes.push_back(text);
    }
    return p;
}

std::optional<ContentRecipe::Asset> SeedPlaceholder::For(const Server::CourseSeed::Media& media) {
    using R = ContentRecipe;
    R::Asset a;
    a.Name = "Placeholder";
    a.Goes = R::Target::Media;
    a.MediaPath = media.Path;
    // The endings are compared with case, so ".PNG" falls through to nullopt.
    if (media.Path.ends_with(".png")) {
        a.Kind = R::AssetKind::Picture;
        a.Image = Card(media);
        return a;
    }
    if (media.Path.ends_with(".mp4")) {
        a.Kind = R::AssetKind::Video;
        a.Movie.Fps = 10;
        a.Movie.Frames.Base = Card(media);
        // A still clip: every frame is the card, so it is drawn once.
        a.Movie.Frames.Frames.assign(20, R::GifFrame{});
        return a;
    }
    if (media.Path.ends_with(".mp3")) {
        a.Kind = R::AssetKind::Sound;
        a.Mp3 = true;
        // The second note starts at 0.8 while the first still rings until 1.0, so they overlap and
        // the sound ends at 1.8 s.
        for (double hz : {659.25, 523.25}) {
            R::SoundPart part;
            part.Kind = R::SoundPartKind::Chime;
            part.Frequency = hz;
            part.Duration = 1.0;
            part.At = a.Audio.Parts.empty() ? 0.0 : 0.8;
            part.Volume = 0.4;
            a.Audio.Parts.push_back(part);
        }
        return a;
    }
    return std::nullopt;
}

}  // namespace Lumora::Content

#pragma once

#include "Engine/Core/Math/Color32.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora::Content {

// One `<Anything>.content.json` file: the generated assets of one or more scenes, declared as data beside the scene's
// builder. Coordinates are picture pixels with the origin at the top-left corner and y pointing down; angles are
// degrees, clockwise on screen. Parsing is strict (unknown keys, wrong types and out-of-range values are errors) so a
// typo in a recipe fails the build instead of drawing something else.
struct ContentRecipe {
    enum class AssetKind { Picture, Gif, Sound, Text, Video };
    enum class Target { Scene, Bundle, Media };
    enum class ShapeKind {
        Rect,
        RoundRect,
        Circle,
        Ellipse,
        Ring,
        Line,
        Polygon,
        Triangle,
        Star,
        Text,
        Grating,
        Optotype,
        Spiral
    };
    enum class Align { Left, Center, Right };
    enum class GratingWave { Square, Sine };
    enum class OptotypeKind { TumblingE, LandoltC };
    enum class LineCap { Round, Butt };

    struct Point {
        double X = 0;
        double Y = 0;
    };

    struct Outline {
        Engine::Color32 Color{0, 0, 0, 255};
        double Width = 0;
    };

    // What a GIF frame may change on a shape; unset fields keep the shape's own value.
    struct ShapeChange {
        std::optional<double> Rotate;
        std::optional<Point> Scale;
        std::optional<Point> Offset;
        std::optional<double> Opacity;
    };

    struct Shape {
        ShapeKind Kind = ShapeKind::Rect;
        std::string Id;  // the name GIF frames use to move it; may be empty
        Engine::Color32 Color{0, 0, 0, 255};
        std::optional<Outline> Border;

        // Placement: drawn at pivot + Offset + rotate(Rotate) * scale(Scale) * (p - pivot); the pivot defaults to the
        // centre of the shape's own bounds.
        double Rotate = 0;
        Point Scale{1, 1};
        Point Offset{0, 0};
        std::optional<Point> Pivot;
        double Opacity = 1;

        // Rect, RoundRect, Grating: the box. RoundRect: Radius.
        double X = 0, Y = 0, Width = 0, Height = 0, Radius = 0;
        // Circle (Rx = Ry), Ellipse, Ring (outer radius Rx, ring width RingWidth), Star (outer radius Rx), Optotype.
        double Cx = 0, Cy = 0, Rx = 0, Ry = 0, RingWidth = 0;
        // Line.
        Point From, To;
        double LineWidth = 1;
        LineCap Cap = LineCap::Round;
        // Polygon, Triangle.
        std::vector<Point> Points;
        // Star.
        int Tips = 5;
        double InnerRadius = 0;
        // Text: the line block is centred vertically on Y; X is its left edge, centre or right edge by TextAlign.
        std::string Text;
        double Size = 32;
        Align TextAlign = Align::Center;
        // Grating: stripes across the direction `Angle` (0: the colour changes along x), `Period` pixels per cycle
        // starting at the box's corner with `Phase` (cycles); `Round` clips to the inscribed ellipse.
        GratingWave Wave = GratingWave::Square;
        double Period = 10, Angle = 0, Phase = 0;
        Engine::Color32 Colors[2] = {{0, 0, 0, 255}, {255, 255, 255, 255}};
        bool Round = false;
        // Spiral: `Arms` Archimedean arms of stroke `LineWidth` winding clockwise out of (Cx, Cy) to radius Rx, the
        // first leaving in the direction `Angle`; `Gap` pixels between neighbouring arms along any radius.
        int Arms = 1;
        double Gap = 10;
        // Optotype: 5 strokes across; Direction is where the E's prongs or the C's gap point (0 right, 90 down).
        OptotypeKind Optotype = OptotypeKind::TumblingE;
        double Stroke = 10;
        double Direction = 0;
    };

    struct Picture {
        int Width = 0;
        int Height = 0;
        Engine::Color32 Background{0, 0, 0, 0};
        std::vector<Shape> Shapes;
    };

    struct GifFrame {
        int DelayMs = 80;
        // A frame of its own, or (when unset) the GIF's base picture with `Changes` applied by shape id.
        std::optional<Picture> Own;
        std::map<std::string, ShapeChange> Changes;
    };

    struct Gif {
        Picture Base;
        // 0 loops for ever, n > 0 plays n + 1 times, -1 plays once (no loop block).
        int LoopCount = 0;
        std::vector<GifFrame> Frames;
    };

    enum class SoundPartKind { Tone, Sweep, Chime, Noise };
    enum class Waveform { Sine, Square, Triangle, Saw };

    // Linear attack to 1, decay to Sustain, held, linear release to 0 at the end of the part (all seconds).
    struct Envelope {
        double Attack = 0.005;
        double Decay = 0;
        double Sustain = 1;
        double Release = 0.02;
    };

    struct SoundPart {
        SoundPartKind Kind = SoundPartKind::Tone;
        double At = 0;  // start, seconds (defaults to the end of the part before)
        double Duration = 0.2;
        double Frequency = 440;    // Tone, Chime; Sweep: the start
        double ToFrequency = 880;  // Sweep: the end
        bool Exponential = false;  // Sweep: equal ratios per second instead of equal steps
        Waveform Wave = Waveform::Sine;
        double Volume = 0.5;
        Envelope Amplitude;
        uint64_t Seed = 1;   // Noise
        double Lowpass = 0;  // Noise: one-pole cut-off in Hz, 0 for white noise
    };

    struct Sound {
        std::vector<SoundPart> Parts;
        std::optional<double> Duration;  // default: the end of the last part
        double Volume = 1;
    };

    // A short MP4: the frames of an animation (as a GIF's, each shown 1/Fps s) with an optional sound track.
    struct Video {
        Gif Frames;
        int Fps = 15;
        std::optional<Sound> Audio;
    };

    struct Asset {
        std::string Name;
        AssetKind Kind = AssetKind::Picture;
        Target Goes = Target::Scene;
        std::string Bundle;     // Target::Bundle
        std::string MediaPath;  // Target::Media, relative to the content tree
        Picture Image;          // AssetKind::Picture
        bool Jpeg = false;      // AssetKind::Picture written as JPEG (a media path ending in .jpg) instead of PNG
        Gif Animation;          // AssetKind::Gif
        Sound Audio;            // AssetKind::Sound
        bool Mp3 = false;       // AssetKind::Sound written as MP3 (a media path ending in .mp3) instead of WAV
        std::string Body;       // AssetKind::Text, UTF-8
        bool Html = false;      // AssetKind::Text served as a web page (a media path ending in .html)
        Video Movie;            // AssetKind::Video
        // The asset of the same file this one is drawn as ("sameAs"); empty when it is drawn itself.
        std::string SameAs;
    };

    std::string Origin;  // where the recipe came from, for messages
    std::vector<std::string> Scenes;
    std::vector<Asset> Assets;
    // Shared pieces (`<Anything>.parts.json`, by path from the checkout root) whose assets go into this recipe's
    // scenes as if written here.
    std::vector<std::string> Includes;

    static constexpr int kMaxSide = 4096;
    // The screens' reference resolution: pictures and GIFs are at most this size, portrait or landscape.
    static constexpr int kScreenShortSide = 1080;
    static constexpr int kScreenLongSide = 1920;
    static constexpr int kMaxFrames = 256;
    static constexpr double kMaxSoundSeconds = 60;
    static constexpr size_t kMaxTextBytes = 256 * 1024;
    static constexpr int kMaxFps = 30;

    // nullopt with `error` = "<origin>: asset '<name>': <where>: <reason>" (or without the asset part for file-level
    // problems).
    static std::optional<ContentRecipe> Parse(std::string_view json, const std::string& origin, std::string* error);
    static std::optional<ContentRecipe> Load(const std::string& path, const std::string& origin, std::string* error);
    // A parts file: only `assets`, each going into the scenes of the recipes that include the file.
    static std::optional<ContentRecipe> ParseParts(std::string_view json, const std::string& origin,
                                                   std::string* error);

    // A parts file a recipe may include: relative, "/"-separated segments of A-Z a-z 0-9 . _ -, no "." or ".."
    // segment, ending in ".parts.json".
    static bool IsSafePartsPath(std::string_view path);

    // A content-tree path a recipe may write: relative, "/"-separated segments of A-Z a-z 0-9 . _ -, no "." or ".."
    // segment, starting with "Lumora/" or "Tessival/".
    static bool IsSafeMediaPath(std::string_view path);
    // An asset name: 1 to 64 of A-Z a-z 0-9 _ -.
    static bool IsValidAssetName(std::string_view name);
    // A bundle file name: 1 to 64 of A-Z a-z 0-9 . _ - and not only dots.
    static bool IsValidBundleName(std::string_view name);
    // "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Engine::Color32> ParseColor(std::string_view text);

    // The file extension (without the dot) an asset of this kind is written with.
    static const char* ExtensionOf(AssetKind kind);
    // The extension this asset is written with (a sound may be MP3).
    static const char* ExtensionOf(const Asset& asset);
};

}  // namespace Lumora::Content

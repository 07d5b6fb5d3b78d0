// The pictures and sounds that the engine's own shapes of spells ask for by name: the fan of a cone and its pieces,
// the spray of colours, the mushroom cloud, the links of a fiery beam, the columns that strike from the sky, the
// bursts of the spell hits with their palettes, the jet of smoke, the door through space and the light that raises the
// fallen. The cone and the hands of fire paint their pieces in the first colour range, which the engine dyes: frost, or
// fire. The lasting beam of the mage's fire lance is a projectile file of its own, row 6 of data/ids/projectl.ids.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "generator/sample.h"
#include "generator/synthesizer.h"
#include "video/palette.h"
#include "world/projectiles/projectile.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/projectile_writers.h"
#include "writers/quantize.h"

namespace {

constexpr int HEADINGS = 5;  // south to west; the engine mirrors them for the others
constexpr uint32_t WHITE = Rgb(255, 252, 240);
constexpr uint32_t YELLOW = Rgb(255, 224, 96);
constexpr uint32_t ORANGE = Rgb(255, 140, 30);
constexpr uint32_t RED = Rgb(210, 50, 20);
constexpr uint32_t SMOKE = Rgb(120, 116, 110);
constexpr uint32_t VOID = Rgb(30, 16, 60);
constexpr uint32_t VIOLET = Rgb(150, 90, 230);

// Which way heading h points on the screen, 0 south and clockwise in sixteenths of a turn, the ground foreshortened.
struct Direction {
    double x;
    double y;
};
Direction Along(int heading) {
    const double angle = heading * std::numbers::pi / 8;
    return {-std::sin(angle), std::cos(angle) * 0.75};
}

CPoint At(CPoint from, Direction along, double forward, Direction across, double aside) {
    return {from.x + int(std::lround(along.x * forward + across.x * aside)),
            from.y + int(std::lround(along.y * forward + across.y * aside))};
}

// ---- The cone's pieces and the hands of fire: tongues in the dyed range, shade 0 the lightest, each reaching well
// ahead of the point where it stands, so that the fan is drawn as far as it strikes

constexpr CSize PIECE = {232, 176};

// A wisp of the dyed range that streams from the middle of the frame along the heading, ragged at its edges and
// lightest along its heart; the seed makes each frame shimmer.
Canvas Wisp(int heading, double length, double width, uint32_t seed) {
    const double angle = heading * std::numbers::pi / 8;
    const double ax = -std::sin(angle), ay = std::cos(angle);  // on the ground, before the view foreshortens it
    Canvas picture(PIECE.cx, PIECE.cy);
    picture.Fill([=](int x, int y) -> uint32_t {
        const double gx = x - PIECE.cx / 2.0, gy = (y - PIECE.cy / 2.0) / 0.75;
        const double ahead = gx * ax + gy * ay + 6, aside = gx * ay - gy * ax;
        if (ahead <= 0 || ahead >= length) return 0;
        const double t = ahead / length;
        const double half = width / 2 * std::pow(std::sin(std::numbers::pi * t), 0.6) * (1 - 0.3 * t);
        const float grain = Noise(x, y, 7, seed);
        const double out = std::abs(aside) / std::max(1.0, half);
        if (out + 0.45 * grain > 1.15) return 0;
        return RangeInk(0, int(out * 3 + grain * 2 + t * 2));
    });
    return picture;
}

// Only as large as what is painted on it, so that the many pieces of a wide fan draw no empty corners.
ArtFrame Trimmed(const Image& picture, CPoint centre) {
    CRect painted{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (AlphaOf(picture.At(x, y)) != 0)
                painted = {std::min(painted.left, x), std::min(painted.top, y), std::max(painted.right, x + 1),
                           std::max(painted.bottom, y + 1)};
    if (painted.IsRectEmpty()) return {picture, centre};
    return {picture.Cropped(painted), centre - painted.TopLeft()};
}

AnimationArt FanPieces() {
    constexpr int FRAMES = 8;
    AnimationArt art{.palette = InkPalette()};
    const CPoint centre{PIECE.cx / 2, PIECE.cy / 2};
    for (int heading = 0; heading < HEADINGS; ++heading) {
        std::vector<ArtFrame> frames;
        for (int frame = 0; frame < FRAMES; ++frame) {
            const double flicker = 0.92 + 0.08 * std::sin(frame * std::numbers::pi / 4);
            frames.push_back(Trimmed(Wisp(heading, 100 * flicker, 56, uint32_t(frame + 8 * heading)), centre));
        }
        art.AddSequence(std::move(frames));
    }
    return art;
}

// ---- The spray: rays of every colour, fanned out toward the heading

AnimationArt Spray() {
    constexpr int FRAMES = 6;
    constexpr int SIDE = 160;
    constexpr uint32_t COLORS[] = {Rgb(255, 70, 70),  Rgb(255, 190, 40), Rgb(250, 250, 90),
                                   Rgb(80, 230, 110), Rgb(70, 160, 255), Rgb(190, 100, 255)};
    AnimationArt art;
    const CPoint centre{SIDE / 2, SIDE / 2};
    for (int heading = 0; heading < HEADINGS; ++heading) {
        std::vector<ArtFrame> frames;
        for (int frame = 0; frame < FRAMES; ++frame) {
            Canvas picture(SIDE, SIDE);
            for (int ray = 0; ray < 9; ++ray) {
                const double turn = (ray - 4) * 0.09 + 0.03 * std::sin(frame + ray);
                const double angle = heading * std::numbers::pi / 8 + turn;
                const Direction along{-std::sin(angle), std::cos(angle) * 0.75};
                const double length = 40 + 30 * std::fmod(0.37 * (ray + 1) + frame / double(FRAMES), 1.0);
                const CPoint tip = At(centre, along, length, {0, 0}, 0);
                picture.Line(At(centre, along, 8, {0, 0}, 0), tip, 3, COLORS[(ray + frame) % std::size(COLORS)]);
                picture.Ellipse(tip, {3, 2}, WHITE);
            }
            frames.push_back({picture, centre});
        }
        art.AddSequence(std::move(frames));
    }
    return art;
}

// ---- The mushroom cloud, in the dyed range: a stem of smoke that rises and spreads into a cap

AnimationArt Mushroom() {
    constexpr int FRAMES = 14;
    constexpr CSize SIZE = {112, 120};
    AnimationArt art{.palette = InkPalette()};
    std::vector<ArtFrame> frames;
    const CPoint foot{SIZE.cx / 2, SIZE.cy - 8};
    for (int frame = 0; frame < FRAMES; ++frame) {
        const float grown = std::min(1.0f, float(frame + 1) / 8);
        const float fading = frame < 9 ? 0 : float(frame - 8) / 6;
        const int shade = int(1 + 6 * fading);
        Canvas picture(SIZE.cx, SIZE.cy);
        const int top = foot.y - int(80 * grown);
        picture.Ellipse(foot, {int(30 * grown) + 4, int(10 * grown) + 3}, RangeInk(0, shade + 3));
        picture.Polygon({{foot.x - 9, foot.y}, {foot.x - 6, top}, {foot.x + 6, top}, {foot.x + 9, foot.y}},
                        RangeInk(0, shade + 2));
        for (int puff = 0; puff < 5; ++puff) {
            const int x = foot.x + (puff - 2) * int(12 * grown);
            picture.Ellipse({x, top + (puff % 2) * 4}, {int(14 * grown) + 3, int(10 * grown) + 3},
                            RangeInk(0, shade + (puff % 2)));
        }
        picture.Ellipse({foot.x, top - 2}, {int(10 * grown) + 2, int(6 * grown) + 2}, RangeInk(0, shade));
        frames.push_back({picture, foot});
    }
    art.AddSequence(std::move(frames));
    art.runs = false;
    return art;
}

// ---- The links of a beam of fire, each a little longer than the step between two, so that they run together

constexpr int LINK_SIDE = 40;

AnimationArt FireLinks() {
    constexpr int FRAMES = 4;
    AnimationArt art;
    const CPoint centre{LINK_SIDE / 2, LINK_SIDE / 2};
    for (int heading = 0; heading < HEADINGS; ++heading) {
        const Direction along = Along(heading);
        const Direction across{-along.y / 0.75, along.x * 0.75};
        std::vector<ArtFrame> frames;
        for (int frame = 0; frame < FRAMES; ++frame) {
            Canvas picture(LINK_SIDE, LINK_SIDE);
            const float swell = 1 + 0.15f * float((frame % 2) * 2 - 1);
            const CPoint back = At(centre, along, -10, across, 0);
            const CPoint ahead = At(centre, along, 10, across, 0);
            picture.Line(back, ahead, 11 * swell, RED)
                .Line(back, ahead, 7 * swell, ORANGE)
                .Line(back, ahead, 3, YELLOW);
            const double aside = ((frame * 5) % 7 - 3) * 2.0;
            picture.Ellipse(At(centre, along, (frame - 1.5) * 5, across, aside), {1, 1}, WHITE);
            frames.push_back({picture, centre});
        }
        art.AddSequence(std::move(frames));
    }
    return art;
}

// Lasts, sweeping the band between the mage and her target, and burns whoever stands in it.
Bytes FireLance() {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = 14;  // pixels between two links
    record.common.flags = CProjectile::FLAG_CAST_HEIGHT;
    record.common.extendedFlags = CProjectile::EXTENDED_SCORCHER;
    record.common.fireSound = "TRA_08";
    record.bam.animation = "SPSCORIC";
    record.bam.directionCount = HEADINGS;
    return WritePro(record);
}

// ---- The columns from the sky: a sequence on the ground and each further one stacked above it

constexpr CSize COLUMN = {56, 72};

AnimationArt Column(uint32_t outer, uint32_t inner, uint32_t core) {
    constexpr int FRAMES = 6;
    constexpr int PARTS = 3;  // the foot, the shaft, the head fading into the sky
    AnimationArt art;
    const CPoint foot{COLUMN.cx / 2, COLUMN.cy};
    for (int part = 0; part < PARTS; ++part) {
        std::vector<ArtFrame> frames;
        for (int frame = 0; frame < FRAMES; ++frame) {
            Canvas picture(COLUMN.cx, COLUMN.cy);
            const int sway = int(std::lround(3 * std::sin(frame * std::numbers::pi / 3 + part)));
            const int narrowing = part == PARTS - 1 ? 6 : 0;
            picture.Rect({foot.x - 16 + sway + narrowing, 0, foot.x + 16 + sway - narrowing, COLUMN.cy}, outer);
            picture.Rect({foot.x - 10 + sway + narrowing, 0, foot.x + 10 + sway - narrowing, COLUMN.cy}, inner);
            picture.Rect({foot.x - 4 + sway, 0, foot.x + 4 + sway, COLUMN.cy}, core);
            if (part == 0) {
                picture.Ellipse({foot.x, COLUMN.cy - 10}, {26, 9}, outer)
                    .Ellipse({foot.x, COLUMN.cy - 10}, {17, 6}, inner);
                picture.Ellipse({foot.x, COLUMN.cy - 10}, {8, 3}, core);
            }
            for (int ember = 0; ember < 4; ++ember) {
                const int y = (frame * 13 + ember * 19 + part * 7) % COLUMN.cy;
                picture.Ellipse({foot.x + (ember - 2) * 9 + 4, y}, {2, 3}, core);
            }
            frames.push_back({picture, foot});
        }
        art.AddSequence(std::move(frames));
    }
    return art;
}

// ---- The spell hits: a ring of motes in the colours of one palette, which the palette bitmaps replace

constexpr int RAMP = 16;  // entries 2 to 17 of the palette, light to dark

uint32_t RampColor(uint32_t hue, int step) { return Shaded(hue, 0.7f - float(step) * 1.2f / RAMP); }

FilePalette RampPalette(uint32_t hue) {
    FilePalette palette{};
    palette[0] = tagRGBQUAD::FromColor(COLOR_KEY);
    for (int step = 0; step < RAMP; ++step) palette[2 + step] = tagRGBQUAD::FromColor(RampColor(hue, step) & 0xFFFFFF);
    return palette;
}

AnimationArt SpellHit(uint32_t hue) {
    constexpr int FRAMES = 10;
    constexpr CSize SIZE = {96, 80};
    AnimationArt art{.palette = RampPalette(hue)};
    std::vector<ArtFrame> frames;
    const CPoint foot{SIZE.cx / 2, SIZE.cy - 16};
    for (int frame = 0; frame < FRAMES; ++frame) {
        Canvas picture(SIZE.cx, SIZE.cy);
        const double radius = 8 + frame * 3.6;
        const int fade = frame * (RAMP - 4) / FRAMES;
        picture.Ellipse(foot, {int(radius), int(radius * 0.5)}, RampColor(hue, std::min(RAMP - 1, fade + 3)));
        picture.Ellipse(foot, {int(radius) - 4, int(radius * 0.5) - 2}, 0u);
        for (int mote = 0; mote < 10; ++mote) {
            const double angle = mote * std::numbers::pi / 5 + frame * 0.2;
            const CPoint at{foot.x + int(std::lround(std::cos(angle) * radius)),
                            foot.y - frame * 3 + int(std::lround(std::sin(angle) * radius * 0.5))};
            picture.Ellipse(at, {2, 2}, RampColor(hue, fade));
        }
        frames.push_back({picture, foot});
    }
    art.AddSequence(std::move(frames));
    return art;
}

// A picture of no account whose colour table is the palette: the spell hit takes it from there.
Bytes PaletteBitmap(uint32_t hue) {
    const FilePalette palette = RampPalette(hue);
    const Bytes pixel(1, 0);
    return WriteIndexedBmp({1, 1}, pixel, palette, 8);
}

// The hits of the elements are dyed by the palettes 0 to 7 of their name, those over an area by 1 to 6.
struct Element {
    const char* name;
    uint32_t hue;
    int firstPalette;
    int lastPalette;
};
constexpr Element ELEMENTS[] = {
    {"SHAIR", Rgb(200, 230, 255), 0, 7},
    {"SHEARTH", Rgb(170, 120, 60), 0, 7},
    {"SHWATER", Rgb(60, 140, 230), 0, 7},
    {"SHAREA", Rgb(240, 220, 120), 1, 6},
};

// Each palette turns the element's colour a step further round the colour wheel.
uint32_t Turned(uint32_t hue, int steps) {
    const double turn = steps * 2 * std::numbers::pi / 8;
    const double r = RedOf(hue), g = GreenOf(hue), b = BlueOf(hue);
    const double grey = (r + g + b) / 3;
    const auto channel = [&](double value, double phase) {
        return int(std::clamp(grey + (value - grey) * std::cos(turn) + 60 * std::sin(turn + phase), 0.0, 255.0));
    };
    return Rgb(channel(r, 0), channel(g, 2.1), channel(b, 4.2));
}

// ---- The smoke that bursts from the ground, and the door through space

AnimationArt SmokeJet() {
    constexpr int FRAMES = 12;
    constexpr CSize SIZE = {64, 112};
    AnimationArt art;
    std::vector<ArtFrame> frames;
    const CPoint foot{SIZE.cx / 2, SIZE.cy - 6};
    for (int frame = 0; frame < FRAMES; ++frame) {
        Canvas picture(SIZE.cx, SIZE.cy);
        for (int puff = 0; puff < 6; ++puff) {
            const int risen = (frame * 8 + puff * 16) % 96;
            const int size = 6 + risen / 8;
            const int alpha = std::clamp(220 - risen * 2, 40, 220);
            picture.Ellipse({foot.x + (puff % 3 - 1) * 5, foot.y - risen}, {size, size * 3 / 4},
                            (Shaded(SMOKE, 0.3f - float(risen) / 300) & 0xFFFFFF) | uint32_t(alpha) << 24);
        }
        frames.push_back({picture, foot});
    }
    art.AddSequence(std::move(frames));
    return art;
}

// Opening: a rift that widens into an oval; open: the oval swirling.
AnimationArt Door(bool open) {
    constexpr CSize SIZE = {72, 104};
    const int count = open ? 4 : 6;
    AnimationArt art;
    std::vector<ArtFrame> frames;
    const CPoint foot{SIZE.cx / 2, SIZE.cy - 4};
    for (int frame = 0; frame < count; ++frame) {
        Canvas picture(SIZE.cx, SIZE.cy);
        const int width = open ? 26 : 4 + frame * 22 / (count - 1);
        const CPoint middle{foot.x, foot.y - 46};
        picture.Ellipse(middle, {width + 3, 45}, VIOLET).Ellipse(middle, {width, 42}, VOID);
        if (open) {
            for (int streak = 0; streak < 5; ++streak) {
                const double angle = streak * 2 * std::numbers::pi / 5 + frame * std::numbers::pi / 8;
                const CPoint at{middle.x + int(std::lround(std::cos(angle) * width * 0.6)),
                                middle.y + int(std::lround(std::sin(angle) * 30))};
                picture.Line(middle, at, 2, Shaded(VIOLET, 0.3f));
            }
        }
        frames.push_back({picture, foot});
    }
    art.AddSequence(std::move(frames));
    art.runs = false;
    return art;
}

// ---- Their sounds

Synthesizer Mono(double seconds) { return {1, seconds}; }

void AddShapeSounds(Sample& sample) {
    const auto add = [&](std::string_view name, const Synthesizer& sound) {
        sample.AddResource(name, WriteWavc(sound.Take()));
    };
    // A rush of flame, and a roar of it for the cone of fire.
    add("tra_30.wav", Mono(0.7).Noise(0, 0.7, 0.35f, 0.35f));
    add("eff_m20.wav", Mono(1.0).Noise(0, 1.0, 0.4f, 0.25f).Note(WOOD, 33, 0, 0.3, 0.3f));
    // Frost that crackles as it spreads, which the first beam of fire borrows.
    Synthesizer crackle = Mono(0.9).Noise(0, 0.9, 0.2f, 0.9f);
    for (double at = 0.02; const int pitch : {96, 91, 98, 93, 100}) {
        crackle.Note(BELL, pitch, std::exchange(at, at + 0.11), 0.3, 0.08f);
    }
    add("tra_08.wav", crackle);
    // The spray's chord, a door that hums open, and a column's toll.
    Synthesizer chord = Mono(0.8);
    for (double at = 0; const int pitch : {72, 76, 79, 84})
        chord.Note(FLUTE, pitch, std::exchange(at, at + 0.04), 0.7, 0.1f);
    add("tra_05.wav", chord);
    add("eff_m09.wav", Mono(1.2).Note(FLUTE, 50, 0, 1.2, 0.2f).Note(FLUTE, 57, 0.2, 1.0, 0.12f));
    add("eff_m10.wav", Mono(1.5).Note(BELL, 64, 0, 1.5, 0.3f).Noise(0, 0.6, 0.15f, 0.4f));
}

// ---- The raising of the fallen

// Motes of gold rise about the fallen one and a ring of light spreads on the ground beneath; the engine has the one
// raised stand up at the 45th frame, so the rising lasts longer than that.
AnimationArt Raising() {
    constexpr int FRAMES = 52;
    constexpr CSize SIZE = {80, 120};
    constexpr uint32_t GOLD = Rgb(255, 226, 140, 210);
    AnimationArt art;
    const CPoint foot{SIZE.cx / 2, SIZE.cy - 12};
    std::vector<ArtFrame> motes, ring;
    for (int frame = 0; frame < FRAMES; ++frame) {
        Canvas front(SIZE.cx, SIZE.cy), back(SIZE.cx, SIZE.cy);
        for (int mote = 0; mote < 8; ++mote) {
            const int risen = (frame * 3 + mote * 13) % 96;
            const double angle = mote * std::numbers::pi / 4 + frame * 0.15;
            const CPoint at{foot.x + int(std::lround(std::cos(angle) * 18)), foot.y - risen};
            front.Ellipse(at, {2, 2}, risen < 80 ? GOLD : WHITE);
        }
        const int radius = 10 + std::min(frame, 24);
        back.Ellipse(foot, {radius, radius / 2}, Shaded(YELLOW, 0.4f)).Ellipse(foot, {radius - 4, radius / 2 - 2}, 0u);
        motes.push_back({front, foot});
        ring.push_back({back, foot});
    }
    art.AddSequence(std::move(motes));
    art.AddSequence(std::move(ring));
    art.runs = false;
    return art;
}

void AddRaising(Sample& sample) {
    sample.AddResource("sp62rded.bam", WriteBam(Raising()));
    // A choir's swell as it begins, and a bright bell as the fallen stands.
    Synthesizer swell = Mono(2.0);
    for (double at = 0; const int pitch : {60, 64, 67, 72})
        swell.Note(FLUTE, pitch, std::exchange(at, at + 0.2), 1.6, 0.1f);
    sample.AddResource("stori05.wav", WriteWavc(swell.Take()));
    sample.AddResource("bless03.wav", WriteWavc(Mono(1.2).Note(BELL, 84, 0, 1.2, 0.25f).Take()));
}

}  // namespace

SAMPLE_TOPIC(SpellShapes) {
    sample.AddResource("spbrnhnd.bam", WriteBam(FanPieces()));
    sample.AddResource("colrspry.bam", WriteBam(Spray()));
    sample.AddResource("spboom.bam", WriteBam(Mushroom()));
    sample.AddResource("spscoric.bam", WriteBam(FireLinks()));
    sample.AddResource("firelanc.pro", FireLance());

    sample.AddResource("flmstrk.bam", WriteBam(Column(RED, ORANGE, YELLOW)));
    sample.AddResource("hlymite.bam", WriteBam(Column(Rgb(230, 200, 120, 150), Rgb(255, 240, 190, 200), WHITE)));
    sample.AddResource("spholymt.bam", WriteBam(Column(Rgb(150, 190, 255, 150), Rgb(210, 230, 255, 200), WHITE)));
    sample.AddResource("spgenhla.bam", WriteBam(Column(Rgb(140, 230, 150, 150), Rgb(210, 255, 210, 200), WHITE)));

    for (const Element& element : ELEMENTS) {
        sample.AddResource(CString(element.name) + ".bam", WriteBam(SpellHit(element.hue)));
        for (int palette = element.firstPalette; palette <= element.lastPalette; ++palette) {
            sample.AddResource(CString(element.name) + char('0' + palette) + ".bmp",
                               PaletteBitmap(Turned(element.hue, palette)));
        }
    }
    sample.AddResource("spsmkjet.bam", WriteBam(SmokeJet()));
    sample.AddResource("spdimdr2.bam", WriteBam(Door(false)));
    sample.AddResource("spdimdr1.bam", WriteBam(Door(true)));
    AddShapeSounds(sample);
    AddRaising(sample);
}

// The campaign's own figures: the protagonist as he is after his first death, bare-handed, the walking corpse he can
// pass for and the keeper of the dead he is taken for in their robe. Each of their states is a file of its own
// (data/animations/f032.ini, f052.ini, f05d.ini), and their colours come
// from the campaign's longer gradients: a slot of the figure's palette, at its end, takes a whole row of them, which
// may cycle or pulse.
#include <cmath>
#include <set>

#include "generator/art/figures.h"
#include "generator/art/puppet.h"
#include "generator/sample.h"
#include "video/palette.h"
#include "writers/canvas.h"
#include "writers/quantize.h"

namespace {

using enum Motion;

constexpr int LIBRARY = 32;  // colours in a row of the campaign's gradients
constexpr int ROWS = 256;
constexpr float SHADE_STEP = 0.115f * CVidPalette::RANGE_SIZE / LIBRARY;

// A file holds the figure's directions from the south to the north: five in eighths, or nine in sixteenths for walking
// and running. The rest are mirrored.
constexpr int EIGHTHS = 5;
constexpr int SIXTEENTHS = 9;

// Where the figure's slots lie in the palette, as the engine lays them out from the description: every slot takes a
// whole row, from the end of the palette back, the plain ones first and the cycling ones in front of them.
struct Slot {
    int range;  // of the ink painted there
    int firstEntry;
};

struct Look {
    const char* prefix;
    int armor;
    std::vector<Slot> slots;
    // The colour of each range that is no slot's.
    std::array<uint8_t, CVidPalette::NUM_RANGES> dyes;
};

// data/animations/f032.ini: the weapon in slot 0, cloth in 1, leather in 2, all plain; trim in 3, cycling; hair in 4,
// pulsing.
const Look PROTAGONIST = {"ZU",
                          JERKIN,
                          {{METAL, 128}, {CLOTH, 160}, {LEATHER, 192}, {HAIR, 224}, {TRIM, 96}},
                          {DYE_STEEL, DYE_BROWN, DYE_RED, DYE_FAIR_SKIN, DYE_LEATHER, DYE_STEEL, DYE_BROWN}};
// data/animations/f052.ini: grey-green skin and rags, and his hair alone his own.
const Look CORPSE = {
    "ZZ", TUNIC, {{HAIR, 224}}, {DYE_STEEL, DYE_BLACK, DYE_LINEN, DYE_GREEN_SKIN, DYE_BLACK, DYE_STEEL, DYE_BLACK}};
// data/animations/f05d.ini: the keepers' robe, grey from the neck to the feet, over his own skin and hair.
const Look ROBED = {
    "ZR", TUNIC, {{HAIR, 224}}, {DYE_STEEL, DYE_BLACK, DYE_STEEL, DYE_FAIR_SKIN, DYE_BLACK, DYE_STEEL, DYE_BROWN}};

// Getting up, and the first of the campaign's own states, in which he rises from the slab where he woke, are a fall
// played backwards.
struct State {
    const char* code;  // the file is the look's prefix, this and "B"
    Motion motion;
    int directions;
    bool backwards = false;
};
const State STATES[] = {{"STD", Idle, EIGHTHS},       {"STC", Ready, EIGHTHS},     {"WLK", Walk, SIXTEENTHS},
                        {"AT1", Slash, EIGHTHS},      {"AT2", Backslash, EIGHTHS}, {"AT3", Jab, EIGHTHS},
                        {"HIT", Flinch, EIGHTHS},     {"DIE", Fall, EIGHTHS},      {"GUP", Fall, EIGHTHS, true},
                        {"SLB", Fall, EIGHTHS, true}, {"SP1", Conjure, EIGHTHS},   {"SP2", Cast, EIGHTHS}};

uint32_t Gradient(int row, int column) { return Shaded(DyeColor(row), float(LIBRARY / 3 - column) * SHADE_STEP); }

// For the cycling slots: light that runs along the row, twice.
uint32_t Shimmer(int row, int column) {
    const float wave = std::cos(float(column) * 6.2831853f * 2 / LIBRARY);
    return Shaded(DyeColor(row), -0.35f * wave);
}

// The file's palette: the inks of the ranges that are no slot's in their own colours where the inks would be, and
// each slot's row in the colours of its range's usual dye, for a figure that is drawn without the creature's.
FilePalette PaletteOf(const Look& look) {
    FilePalette palette = InkPalette();
    for (int range = 0; range < CVidPalette::NUM_RANGES; ++range) {
        for (int shade = 0; shade < CVidPalette::RANGE_SIZE; ++shade) {
            const int column = (2 * shade + 1) * LIBRARY / (2 * CVidPalette::RANGE_SIZE);
            palette[size_t(CVidPalette::FIRST_RANGE_ENTRY + range * CVidPalette::RANGE_SIZE + shade)] =
                tagRGBQUAD::FromColor(Gradient(look.dyes[size_t(range)], column) & RGB_MASK);
        }
    }
    // The painting finds its entries by colour, so no entry of a slot has the colour of another entry.
    std::set<uint32_t> taken;
    for (const tagRGBQUAD& entry : palette) taken.insert(entry.ToColor() & RGB_MASK);
    for (const Slot& slot : look.slots) {
        for (int column = 0; column < LIBRARY; ++column) {
            uint32_t color = Gradient(look.dyes[size_t(slot.range)], column) & RGB_MASK;
            while (!taken.insert(color).second)
                color = (color & ~MakeColor(0, 0, 255)) | MakeColor(0, 0, (BlueOf(color) + 1) & 255);
            palette[size_t(slot.firstEntry + column)] = tagRGBQUAD::FromColor(color);
        }
    }
    return palette;
}

// The photograph, painted in inks, in the file's own colours: each ink of a slot's range goes to its place in the
// slot's row, and the others stay in their entries.
Image Recolored(const Image& inked, const Look& look, const FilePalette& palette) {
    PaletteMatcher inks(InkPalette());
    Image image = inked;
    for (uint32_t& pixel : image.pixels) {
        const int index = inks.IndexOf(pixel);
        const auto [range, shade] = std::div(index - CVidPalette::FIRST_RANGE_ENTRY, CVidPalette::RANGE_SIZE);
        if (index < CVidPalette::FIRST_RANGE_ENTRY || range >= CVidPalette::NUM_RANGES) continue;
        int entry = index;
        for (const Slot& slot : look.slots) {
            if (slot.range == range)
                entry = slot.firstEntry + (2 * shade + 1) * LIBRARY / (2 * CVidPalette::RANGE_SIZE);
        }
        pixel = PixelOfEntry(palette[size_t(entry)]);
    }
    return image;
}

Bytes WriteState(const Look& look, const State& state) {
    const FilePalette palette = PaletteOf(look);
    AnimationArt art{.palette = palette};
    std::vector<Pose> poses = PosesOf(state.motion);
    if (state.backwards) std::reverse(poses.begin(), poses.end());
    art.sequences.resize(size_t(state.directions));
    const int step = state.directions == EIGHTHS ? 2 : 1;
    for (const Pose& pose : poses) {
        const Model model = Person(pose, look.armor);
        for (int direction = 0; direction < state.directions; ++direction) {
            ArtFrame frame = Photograph(model, {}, pose.fall, direction * step);
            frame.image = Recolored(frame.image, look, palette);
            std::vector<uint16_t>& sequence = art.sequences[size_t(direction)];
            sequence.insert(sequence.end(), size_t(TicksPerPose(state.motion)), uint16_t(art.frames.size()));
            art.frames.push_back(std::move(frame));
        }
    }
    return WriteBam(art);
}

Bytes WriteGradients(uint32_t (*color)(int row, int column)) {
    Canvas gradients(LIBRARY, ROWS);
    gradients.Fill([=](int x, int y) { return color(y, x); });
    return EncodeBmp(gradients);
}

}  // namespace

GAME_TOPIC(ovk, Figures) {
    sample.AddResource(FormatString("PAL%d.bmp", LIBRARY).View(), WriteGradients(Gradient));
    sample.AddResource(FormatString("PALC%d.bmp", LIBRARY).View(), WriteGradients(Shimmer));
    for (const Look* look : {&PROTAGONIST, &CORPSE, &ROBED}) {
        for (const State& state : STATES) {
            sample.AddResource(CString(look->prefix) + state.code + "B.bam", WriteState(*look, state));
        }
    }
}

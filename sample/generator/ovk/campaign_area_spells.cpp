// The campaign's area spells that the engine knows by their projectile, each on a wizard's spell of its own that the
// play tests cast at a foe, or at a friend for the one that reaches only the caster's friends: Pacify and Velka's
// Laughter, the hands that rise from the ground, the knock, the holy wave, the sunburst and the turning, the stinking
// cloud and the two far-reaching areas, the heal transfer, the mob of skulls, and the three cones. Each smites whom it
// reaches, or mends him, so that it shows on him; the pictures are the ones the engine asks for by name.
#include "generator/item_icons.h"
#include "generator/ovk/campaign_spells.h"
#include "generator/sample.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

constexpr int PICTURE_SIDE = 64;
constexpr int PICTURE_FRAMES = 16;
constexpr int SKULL_DIRECTIONS = 9;  // sixteen, the western ones mirrored
constexpr int32_t SMITTEN = 24;      // hit points
constexpr int32_t MENDED = 24;
constexpr uint16_t LEVEL = 5;

constexpr uint32_t BONE = Rgb(235, 225, 190);
constexpr uint32_t MOSS = Rgb(110, 170, 60);
constexpr uint32_t DAWN = Rgb(255, 200, 120);
constexpr uint32_t DUSK = Rgb(120, 90, 200);

struct AreaSpell {
    const char* spell;
    const char* text;
    uint16_t projectile;
    uint32_t color;
    bool mends = false;
};

constexpr AreaSpell AREA_SPELLS[] = {
    {"SPWI950", "pacify", 222, DUSK},
    {"SPWI951", "velkas_laughter", 240, DAWN},
    {"SPWI952", "horrid_hands", 235, MOSS},
    {"SPWI953", "tinted_hands", 278, DUSK},
    {"SPWI954", "holy_wave", 259, DAWN},
    {"SPWI955", "sunburst", 264, DAWN},
    {"SPWI956", "turning", 269, BONE},
    {"SPWI957", "stinking_cloud", 247, MOSS},
    {"SPWI958", "far_friends", 256, DAWN, true},
    {"SPWI959", "far_foes", 257, DUSK},
    {"SPWI960", "heal_transfer", 226, MOSS},
    {"SPWI961", "skull_mob", 216, BONE},
    {"SPWI962", "knock", 236, BONE},
    {"SPWI963", "burning_hands", 22, DAWN},
    {"SPWI964", "color_spray", 97, DUSK},
    {"SPWI965", "cone_of_cold", 243, BONE},
};

// A ring that swells and thins over its frames, in one sequence for each direction it may face.
Bytes Ring(uint32_t color, int sequences) {
    AnimationArt art;
    for (int part = 0; part < sequences; ++part) {
        std::vector<ArtFrame> sequence;
        for (int frame = 0; frame < PICTURE_FRAMES; ++frame) {
            const int r = 8 + frame * (PICTURE_SIDE / 2 - 10) / PICTURE_FRAMES;
            Canvas picture(PICTURE_SIDE, PICTURE_SIDE);
            picture.Ellipse({PICTURE_SIDE / 2, PICTURE_SIDE / 2}, {r, r * 3 / 4}, color);
            if (r > 10) picture.Ellipse({PICTURE_SIDE / 2, PICTURE_SIDE / 2}, {r - 6, (r - 6) * 3 / 4}, 0u);
            sequence.push_back({picture, {PICTURE_SIDE / 2, PICTURE_SIDE / 2}});
        }
        art.AddSequence(sequence);
    }
    return WriteBam(art);
}

}  // namespace

GAME_TOPIC(ovk, AreaSpells) {
    // The rising hands, the knock, the holy wave, the pacified foe's sleep and the skulls; the cones are the spell
    // shapes' own.
    const std::pair<const char*, uint32_t> pictures[] = {
        {"S213HRHD", MOSS}, {"S215KNOC", BONE}, {"S015HWAV", DAWN}, {"I001ZZZZ", DUSK}};
    for (const auto& [name, color] : pictures) sample.AddResource(CString(name) + ".bam", Ring(color, 3));
    sample.AddResource("k001skmb.bam", Ring(BONE, SKULL_DIRECTIONS));
    for (const AreaSpell& spell : AREA_SPELLS) {
        AddWizardSpell(sample,
                       {.spell = spell.spell,
                        .texts = CString("ovk.") + spell.text,
                        .level = LEVEL,
                        .projectile = spell.projectile,
                        .opcode = spell.mends ? OPCODE_HEAL : OPCODE_DAMAGE,
                        .param1 = spell.mends ? MENDED : SMITTEN},
                       Icon().Ellipse({16, 16}, {13, 13}, spell.color));
    }
}

// Two of the strikes that the engine itself knows for the campaign, each on a wizard's spell of its own that the play
// tests cast at a foe: a spray of acid, which burns him at once and again every few seconds, the longer the more magic
// he knows himself, and a fall of rubble from above him. Their pictures are the ones the engine asks for by name.
#include "generator/item_icons.h"
#include "generator/ovk/campaign_spells.h"
#include "generator/sample.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"

namespace {

constexpr int PICTURE_SIDE = 64;
constexpr int PICTURE_FRAMES = 12;
constexpr uint32_t ACID = Rgb(150, 230, 60);
constexpr uint32_t RUBBLE = Rgb(150, 130, 110);

constexpr int32_t ACID_SPRAY = 0;  // of the engine's strikes
constexpr int32_t FALLING_ROCKS = 1;

// A splash that spreads and thins.
Bytes Splash(uint32_t color) {
    AnimationArt art;
    for (int frame = 0; frame < PICTURE_FRAMES; ++frame) {
        const int r = 6 + frame * (PICTURE_SIDE / 2 - 8) / PICTURE_FRAMES;
        Canvas picture(PICTURE_SIDE, PICTURE_SIDE);
        picture.Ellipse({PICTURE_SIDE / 2, PICTURE_SIDE / 2}, {r, r * 3 / 4}, color);
        if (r > 8) picture.Ellipse({PICTURE_SIDE / 2, PICTURE_SIDE / 2}, {r - 5, (r - 5) * 3 / 4}, 0u);
        art.frames.push_back({picture, {PICTURE_SIDE / 2, PICTURE_SIDE / 2}});
    }
    return WriteBam(art);
}

void AddStrike(Sample& sample, const char* spell, const char* text, int32_t strike, uint32_t color) {
    AddWizardSpell(
        sample,
        {.spell = spell, .texts = CString("strikes.") + text, .level = 2, .opcode = OPCODE_SPECIAL, .param2 = strike},
        Icon().Ellipse({16, 16}, {12, 9}, color));
}

}  // namespace

GAME_TOPIC(ovk, Strikes) {
    sample.AddResource("s019acid.bam", Splash(ACID));
    sample.AddResource("s031delc.bam", Splash(RUBBLE));
    AddStrike(sample, "OVKACID", "acid", ACID_SPRAY, ACID);
    AddStrike(sample, "OVKFALL", "falling", FALLING_ROCKS, RUBBLE);
}

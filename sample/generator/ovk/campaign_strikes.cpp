// Two of the strikes that the engine itself knows for the campaign, each on a wizard's spell of its own that the play
// tests cast at a foe: a spray of acid, which burns him at once and again every few seconds, the longer the more magic
// he knows himself, and a fall of rubble from above him. Their pictures are the ones the engine asks for by name.
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr int ICON_SIDE = 32;
constexpr int PICTURE_SIDE = 64;
constexpr int PICTURE_FRAMES = 12;
constexpr uint32_t INK = Rgb(30, 22, 18);
constexpr uint32_t ACID = Rgb(150, 230, 60);
constexpr uint32_t RUBBLE = Rgb(150, 130, 110);

constexpr uint8_t AT_CREATURE = 1;
constexpr uint8_t ON_TARGET = 2;
constexpr uint16_t INSTANT = 1;
constexpr uint16_t RANGE = 40;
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
    const CString icon = CString(spell) + "B";
    const ArtFrame frame{Canvas(ICON_SIDE, ICON_SIDE).Ellipse({16, 16}, {12, 9}, color).Outline(INK), {16, 16}};
    sample.AddResource(icon + ".bam", WriteBam({.frames = {frame}, .sequences = {{0}, {0}}}));
    const SpellAbilityPlan ability{{.location = Spell_ability_st::LOCATION_SPELL,
                                    .icon = icon,
                                    .targetType = AT_CREATURE,
                                    .range = RANGE,
                                    .minCasterLevel = 1,
                                    .castingSpeed = 1,
                                    .projectile = INSTANT},
                                   {{.opcode = OPCODE_SPECIAL,
                                     .targetType = ON_TARGET,
                                     .param2 = strike,
                                     .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}}};
    const CString strings = CString("strikes.") + text;
    sample.AddResource(ToLower(spell) + ".spl", WriteSpell({.name = sample.StrRef(strings),
                                                            .type = SpellHeader::TYPE_WIZARD,
                                                            .level = 2,
                                                            .icon = icon,
                                                            .description = sample.StrRef(strings + "_about")},
                                                           {ability}));
}

}  // namespace

GAME_TOPIC(ovk, Strikes) {
    sample.AddResource("s019acid.bam", Splash(ACID));
    sample.AddResource("s031delc.bam", Splash(RUBBLE));
    AddStrike(sample, "OVKACID", "acid", ACID_SPRAY, ACID);
    AddStrike(sample, "OVKFALL", "falling", FALLING_ROCKS, RUBBLE);
}

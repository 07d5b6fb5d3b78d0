// The companions' special abilities: the innate spells that the campaign's toolbar offers. Each is a touch that mends
// a little, arriving at once, since the campaign's own spell projectiles come later; the stories of the bones also
// hold the world still while they are told, the sensory touch mends with the toucher's own health, the kiss with the
// health of the one kissed, and the raising brings a fallen companion back.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

constexpr uint32_t BONE = Rgb(230, 220, 190);
constexpr uint32_t BRASS = Rgb(200, 160, 60);
constexpr uint32_t ROSE = Rgb(236, 120, 170);
constexpr uint32_t VIOLET = Rgb(150, 90, 220);

constexpr uint8_t AT_CREATURE = 1;
constexpr uint16_t RANGE = 25;
constexpr uint16_t CASTING_TIME = 3;  // a third of a round, and more than the casting sequence
constexpr int32_t MENDED = 2;         // hit points
constexpr int32_t ADD = 0;

// While the bones tell their stories the world stands still around the teller, for a few seconds and without music.
// The campaign counts the delays of its effects in ticks.
constexpr uint8_t ON_CASTER = 1;
constexpr int32_t PAUSE_MUSIC = 1;
constexpr int32_t FREEZE = 0, THAW = 1;
constexpr int32_t STORY_TICKS = 4 * 15;
constexpr const char* THE_WORLD_STOPS = "SPIN103";

// What the one touched is short of, up to two and a die of four, passes to her from the toucher: never more than a
// companion of the start area lacks, nor than a new protagonist can spare.
constexpr const char* GIVES_OWN_HEALTH = "SPIN104";
constexpr int32_t GIVEN = 2;
constexpr int32_t GIVEN_DICE = 1, GIVEN_DIE = 4;
constexpr int32_t GIVE_TO_THE_TARGET = 0;

// Zezar's kiss draws three of the health of the one kissed into her, so far as she lacks it.
constexpr const char* TAKES_HEALTH = "SPIN107";
constexpr int32_t TAKEN = 3;
constexpr int32_t TAKE_FROM_THE_TARGET = 1;

// The protagonist's raising: aimed at a fallen companion, living or dead, it plays the engine's light of the raising
// over her and stands her up again. The light looks for the fallen, so it goes first; on one still standing it fizzles.
constexpr const char* RAISES_THE_DEAD = "SPIN108";
constexpr uint8_t AT_FALLEN = 3;
constexpr int32_t RAISE_DEAD = 2;  // of the engine's strikes

struct Ability {
    const char* spell;
    const char* text;  // of strings/en_US/ovk.txt
    uint32_t color;
    bool replaces;  // a name that the first sample's star-born gifts have taken already
};

// By the character ids of the toolbar: the protagonist's three, Zezar's two and Zodez's two.
constexpr Ability ABILITIES[] = {
    {"SPIN101", "litany", VIOLET, true}, {"SPIN102", "skull_mob", BONE, true}, {"SPIN103", "bones_tell", BONE, true},
    {"SPIN104", "touch", BRASS, true},   {"SPIN107", "kiss", ROSE, false},     {"SPIN108", "raise", BRASS, false},
};

// A hand with a ring of light about it.
Canvas Picture(uint32_t color) {
    return Icon()
        .Ellipse({16, 16}, {14, 14}, color)
        .Ellipse({16, 16}, {10, 10}, 0u)
        .Polygon({{12, 26}, {10, 14}, {13, 8}, {16, 12}, {19, 6}, {22, 12}, {21, 26}}, BONE);
}

}  // namespace

GAME_TOPIC(ovk, Abilities) {
    for (const auto& [spell, text, color, replaces] : ABILITIES) {
        const CString name = spell;
        const CString picture = name + "B";
        AddIcon(sample, picture, Picture(color));
        SpellAbilityPlan ability{{.location = Spell_ability_st::LOCATION_INNATE,
                                  .icon = picture,
                                  .targetType = AT_CREATURE,
                                  .range = RANGE,
                                  .minCasterLevel = 1,
                                  .castingSpeed = CASTING_TIME,
                                  .projectile = PROJECTILE_INSTANT},
                                 {{.opcode = OPCODE_HEAL,
                                   .targetType = ON_TARGET,
                                   .param1 = MENDED,
                                   .param2 = ADD,
                                   .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}}};
        if (CString(spell) == GIVES_OWN_HEALTH) {
            ability.effects = {{.opcode = OPCODE_HEAL_TRANSFER,
                                .targetType = ON_TARGET,
                                .param1 = GIVEN,
                                .param2 = GIVE_TO_THE_TARGET,
                                .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
                                .diceCount = GIVEN_DICE,
                                .diceSize = GIVEN_DIE}};
        }
        if (CString(spell) == TAKES_HEALTH) {
            ability.effects = {{.opcode = OPCODE_HEAL_TRANSFER,
                                .targetType = ON_TARGET,
                                .param1 = TAKEN,
                                .param2 = TAKE_FROM_THE_TARGET,
                                .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}};
        }
        if (CString(spell) == RAISES_THE_DEAD) {
            ability.record.targetType = AT_FALLEN;
            ability.effects = {
                {.opcode = OPCODE_SPECIAL,
                 .targetType = ON_TARGET,
                 .param2 = RAISE_DEAD,
                 .timing = CGameEffectBase::EFFECTTYPE_PERMANENT},
                {.opcode = OPCODE_RESURRECT, .targetType = ON_TARGET, .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}};
        }
        if (CString(spell) == THE_WORLD_STOPS) {
            ability.effects.push_back({.opcode = OPCODE_FREEZE_GAME,
                                       .targetType = ON_CASTER,
                                       .param1 = PAUSE_MUSIC,
                                       .param2 = FREEZE,
                                       .timing = CGameEffectBase::EFFECTTYPE_PERMANENT});
            ability.effects.push_back({.opcode = OPCODE_FREEZE_GAME,
                                       .targetType = ON_CASTER,
                                       .param2 = THAW,
                                       .timing = CGameEffectBase::EFFECTTYPE_DELAYPERMANENT,
                                       .duration = STORY_TICKS});
        }
        const Bytes bytes = WriteInnatePower(sample, CString("ovk.") + text, picture, ability);
        if (replaces) {
            sample.ReplaceResource(name + ".spl", bytes);
        } else {
            sample.AddResource(name + ".spl", bytes);
        }
    }
}

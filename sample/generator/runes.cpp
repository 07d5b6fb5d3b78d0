// The rune-reader's draught, which no store sells: a developer's console brings it. What its drinker is told rests
// on the rows of the protection table (rules/spells/splprot.2da) that ask about the one who drinks it:
// - that he is the drinker himself, who is always told that the rune knows its reader;
// - that the hour is of the night, or failing that that he is of the fighting kind: a fighter hears of his hand by
//   day as by night;
// - that his heart and his law are the drinker's own, which they always are;
// - that he would slip aside from a blast, as a seasoned thief does, who alone hears of it.
// Each of these, when it holds, casts an innate spell that only says so over him.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/spell_file.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "runes.NAME" and "runes.NAME_about".
constexpr std::string_view TOPIC = "runes";

using Effect = CGameEffectBase;

constexpr uint32_t SLATE = Rgb(90, 100, 110);
constexpr uint32_t CHALK = Rgb(235, 230, 210);

// The rows of rules/spells/splprot.2da that the draught asks.
constexpr int32_t IS_THE_DRINKER = 1;
constexpr int32_t BY_NIGHT_OR_A_FIGHTER = 2;
constexpr int32_t OF_ONE_HEART = 5;
constexpr int32_t SLIPS_ASIDE = 6;

struct Reading {
    int32_t row;
    const char* spell;
    const char* text;
};

constexpr Reading READINGS[] = {
    {IS_THE_DRINKER, "RUSELF", "self"},
    {BY_NIGHT_OR_A_FIGHTER, "RUHAND", "hand"},
    {OF_ONE_HEART, "RUHEART", "heart"},
    {SLIPS_ASIDE, "RUSLIP", "slip"},
};

}  // namespace

SAMPLE_TOPIC(Runes) {
    std::vector<Item_effect_st> readings;
    for (const Reading& reading : READINGS) {
        AddSayingSpell(sample, reading.spell, CString(TOPIC) + "." + reading.text);
        readings.push_back({.opcode = OPCODE_APPLY_SPELL,
                            .targetType = ON_SELF,
                            .param2 = reading.row,
                            .timing = Effect::EFFECTTYPE_PERMANENT,
                            .resource = reading.spell});
    }
    AddPotion(sample, TOPIC, "rudrink",
              Flask(SLATE).Line({12, 18}, {20, 18}, 1, CHALK).Line({16, 14}, {16, 24}, 1, CHALK), 75,
              std::move(readings));
}

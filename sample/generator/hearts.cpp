// Two draughts in the conjurer's barrel whose magic is an effect file that takes only to some drinkers, and marks
// their portraits for a minute:
// - the draught of the kind heart takes to whoever is good at heart, of whatever order;
// - the draught of the cutpurse's knack takes to thieves alone.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/effect_writers.h"

namespace {

// The texts are "hearts.NAME" and "hearts.NAME_about".
constexpr std::string_view TOPIC = "hearts";

using Effect = CGameEffectBase;

constexpr uint32_t HEART_RED = Rgb(200, 60, 70);
constexpr uint32_t PURSE = Rgb(120, 90, 50);
constexpr uint32_t GOLD = Rgb(230, 190, 70);

constexpr int32_t MARK_SECONDS = 60;
constexpr int32_t KIND_MARK = 120;  // of the portrait's marks
constexpr int32_t KNACK_MARK = 121;
// Of the effect file's tests of its drinker, and what each looks for.
constexpr int32_t BY_CLASS = 5;
constexpr int32_t BY_ALIGNMENT = 8;
constexpr int32_t GOOD = 0x01;  // the good-and-evil half of an alignment alone
constexpr int32_t THIEF = 4;

void AddMarkFile(Sample& sample, const char* name, int32_t mark) {
    Effect marked;
    marked.m_opcode = OPCODE_PORTRAIT_ICON;
    marked.m_targetType = Effect::TARGET_CREATURE;
    marked.m_param2 = mark;
    marked.m_timing = Effect::EFFECTTYPE_TIME;
    marked.m_duration = MARK_SECONDS;
    sample.AddResource(CString(name) + ".eff", WriteEff(marked));
}

Item_effect_st TakesTo(int32_t test, int32_t wanted, const char* file) {
    return EffectForAWhile(ON_SELF, OPCODE_APPLY_EFFECT, wanted, test, MARK_SECONDS, file);
}

}  // namespace

SAMPLE_TOPIC(Hearts) {
    AddMarkFile(sample, "efkind", KIND_MARK);
    AddMarkFile(sample, "efknack", KNACK_MARK);
    AddPotion(sample, TOPIC, "efhart", Flask(HEART_RED).Ellipse({14, 20}, {2, 2}, GOLD).Ellipse({18, 20}, {2, 2}, GOLD),
              70, {TakesTo(BY_ALIGNMENT, GOOD, "EFKIND")});
    AddPotion(sample, TOPIC, "efknak", Flask(PURSE).Ellipse({16, 21}, {3, 2}, GOLD), 70,
              {TakesTo(BY_CLASS, THIEF, "EFKNACK")});
}

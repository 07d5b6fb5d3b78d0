// Wares in the conjurer's barrel that change who uses them, or whom they are read at, for a while:
// - the draught of the swift blade gives him one attack more a round for twenty seconds;
// - the draught of the turned heart makes him chaotic and evil for as long;
// - the draught of the leaden feet halves his pace for as long, and no draught that restores a pace takes it off;
// - the scroll of the heavy tread, read at someone at a task of his where he stands (a search, or a hiding), marks him
//   for a minute while he keeps to it; once he walks, his task ends, and the mark with it.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "world/script/object_ids.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

// The texts are "second_nature.NAME" and "second_nature.NAME_about".
constexpr std::string_view TOPIC = "second_nature";

using Effect = CGameEffectBase;

constexpr uint32_t STEEL = Rgb(170, 180, 200);
constexpr uint32_t SOOT = Rgb(50, 30, 40);
constexpr uint32_t LEAD = Rgb(100, 100, 110);
constexpr uint32_t TREAD = Rgb(120, 90, 60);
constexpr uint32_t MARK = Rgb(240, 240, 240);

constexpr auto TIMED = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME);
constexpr int32_t ANOTHER_SECONDS = 20;

constexpr int32_t ADDED = 0;       // of the attacks: added to what he has
constexpr int32_t ONE_ATTACK = 1;  // in the attack count's own code
constexpr int32_t ALIGNMENT = 6;   // of the object type's identifiers
constexpr int32_t PERCENTAGE = 2;  // of the pace: a share of his animation's own
constexpr int32_t HALF = 50;
constexpr int32_t TREAD_SECONDS = 60;
constexpr int32_t TREAD_MARK = 125;  // the portrait icon of the heavy tread
constexpr uint16_t READING_RANGE = 20;

const ItemHeader SCROLL{
    .flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 60, .maxStack = 5, .weight = 1};

}  // namespace

SAMPLE_TOPIC(SecondNature) {
    AddPotion(sample, TOPIC, "potswft", Flask(STEEL).Line({16, 14}, {16, 25}, 1, MARK), 120,
              {{.opcode = OPCODE_ATTACK_NO,
                .targetType = ON_SELF,
                .param1 = ONE_ATTACK,
                .param2 = ADDED,
                .timing = TIMED,
                .duration = ANOTHER_SECONDS}});
    AddPotion(sample, TOPIC, "potturn", Flask(SOOT).Ellipse({16, 20}, {3, 3}, MARK), 40,
              {{.opcode = OPCODE_AI_CHANGE,
                .targetType = ON_SELF,
                .param1 = CAIObjectIds::CHAOTIC_EVIL,
                .param2 = ALIGNMENT,
                .timing = TIMED,
                .duration = ANOTHER_SECONDS}});
    AddPotion(sample, TOPIC, "potlead", Flask(LEAD).Line({12, 24}, {20, 24}, 2, MARK), 30,
              {{.opcode = OPCODE_MOVEMENT_RATE_LASTING,
                .targetType = ON_SELF,
                .param1 = HALF,
                .param2 = PERCENTAGE,
                .timing = TIMED,
                .duration = ANOTHER_SECONDS}});
    ItemAbilityPlan tread = MagicalUse(
        ITEM_TARGET_CREATURE, READING_RANGE, 1, 1, Item_ability_st::DEPLETED_VANISHES,
        {.opcode = OPCODE_MOVEMENT_RATE_MODAL, .targetType = ON_TARGET, .timing = TIMED, .duration = TREAD_SECONDS});
    // The same reading marks him for as long, and the mark goes with his task.
    tread.effects.push_back({.opcode = OPCODE_PORTRAIT_ICON,
                             .targetType = ON_TARGET,
                             .param2 = TREAD_MARK,
                             .timing = TIMED,
                             .duration = TREAD_SECONDS});
    AddItem(sample, TOPIC, "sctread", RolledScroll().Ellipse({16, 18}, {4, 2}, TREAD), SCROLL, {tread});
}

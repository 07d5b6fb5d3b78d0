// Draughts in the conjurer's barrel that take their drinker out of action, and most of them give him back before
// their time is out, by a second effect that waits some seconds:
// - the draught of the daze stuns him for half a minute, and eight seconds on his head clears;
// - the draught of the stiff limbs holds him fast for half a minute, and the same clearing frees him after eight;
// - the draught of the stone-still holds him for twelve seconds, marked as held, and the clearing does not touch it;
// - the draught of the doze puts him to sleep for half a minute, and he wakes after eight;
// - the draught of the hoarfrost freezes him into ice for good, and eight seconds on he thaws, with one hit point;
// - the draught of the red haze makes him a berserker for ten seconds, who heeds no orders;
// - the draught of the lull keeps his hands from anything for half a minute, as a spell's casting holds its caster,
//   and after eight seconds lets them go.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/creature_filter.h"
#include "writers/canvas.h"

namespace {

// The texts are "stupor.NAME" and "stupor.NAME_about".
constexpr std::string_view TOPIC = "stupor";

using Effect = CGameEffectBase;

constexpr uint32_t DAZE = Rgb(200, 190, 90);
constexpr uint32_t STIFF = Rgb(130, 110, 90);
constexpr uint32_t STILL = Rgb(120, 120, 130);
constexpr uint32_t DOZE = Rgb(90, 80, 160);
constexpr uint32_t RIME = Rgb(190, 225, 245);
constexpr uint32_t HAZE = Rgb(200, 40, 40);
constexpr uint32_t LULL = Rgb(150, 190, 170);
constexpr uint32_t MARK = Rgb(250, 250, 250);

constexpr auto TIMED = static_cast<uint16_t>(Effect::EFFECTTYPE_TIME);
constexpr auto PERMANENT = static_cast<uint16_t>(Effect::EFFECTTYPE_PERMANENT);
constexpr auto LATER = static_cast<uint16_t>(Effect::EFFECTTYPE_DELAYPERMANENT);

constexpr int32_t OUT_SECONDS = 30;
constexpr int32_t CLEARED_AFTER = 8;  // seconds
constexpr int32_t STONE_STILL_SECONDS = 12;
constexpr int32_t HAZE_SECONDS = 10;

// The hold of the stone-still picks by allegiance, and an allegiance of 0 lets everyone be held.
constexpr int32_t ANYONE = 0;
// The general state's bits are set (1) or cleared (-1) by the mask.
constexpr int32_t SET_BITS = 1;
constexpr int32_t BERSERK_PROPER = 1;

// Eight seconds on, whatever stuns him, or holds him by the plainer hold, leaves the drinker.
constexpr Item_effect_st CLEARING{
    .opcode = OPCODE_UNSTUN, .targetType = ON_SELF, .timing = LATER, .duration = CLEARED_AFTER};

}  // namespace

SAMPLE_TOPIC(Stupor) {
    AddPotion(sample, TOPIC, "potdaze", Flask(DAZE).Ellipse({16, 20}, {3, 2}, MARK), 60,
              {{.opcode = OPCODE_STUN, .targetType = ON_SELF, .timing = TIMED, .duration = OUT_SECONDS}, CLEARING});
    AddPotion(
        sample, TOPIC, "potstif", Flask(STIFF).Line({16, 15}, {16, 25}, 1, MARK), 60,
        {{.opcode = OPCODE_HOLD_CREATURE, .targetType = ON_SELF, .timing = TIMED, .duration = OUT_SECONDS}, CLEARING});
    AddPotion(sample, TOPIC, "potstil", Flask(STILL).Line({12, 20}, {20, 20}, 1, MARK), 80,
              {{.opcode = OPCODE_HOLD_CREATURE_LASTING,
                .targetType = ON_SELF,
                .param1 = ANYONE,
                .param2 = FILTER_EA,
                .timing = TIMED,
                .duration = STONE_STILL_SECONDS},
               CLEARING});
    AddPotion(sample, TOPIC, "potdoze", Flask(DOZE).Ellipse({16, 20}, {2, 2}, MARK), 40,
              {{.opcode = OPCODE_SLEEP, .targetType = ON_SELF, .timing = TIMED, .duration = OUT_SECONDS},
               {.opcode = OPCODE_AWAKEN, .targetType = ON_SELF, .timing = LATER, .duration = CLEARED_AFTER}});
    AddPotion(sample, TOPIC, "potrime", Flask(RIME).Line({13, 17}, {19, 23}, 1, MARK).Line({19, 17}, {13, 23}, 1, MARK),
              80,
              {{.opcode = OPCODE_CHANGE_GENERAL_STATE,
                .targetType = ON_SELF,
                .param1 = SET_BITS,
                .param2 = static_cast<int32_t>(STATE_FROZEN),
                .timing = PERMANENT},
               {.opcode = OPCODE_DEFROST, .targetType = ON_SELF, .timing = LATER, .duration = CLEARED_AFTER}});
    AddPotion(sample, TOPIC, "potfury", Flask(HAZE).Ellipse({16, 20}, {4, 3}, DAZE), 60,
              {{.opcode = OPCODE_BERSERK_STAGE_2,
                .targetType = ON_SELF,
                .param2 = BERSERK_PROPER,
                .timing = TIMED,
                .duration = HAZE_SECONDS}});
    AddPotion(sample, TOPIC, "potlull", Flask(LULL).Line({12, 20}, {20, 20}, 1, MARK).Line({12, 23}, {20, 23}, 1, MARK),
              60,
              {{.opcode = OPCODE_PAUSE_CASTER, .targetType = ON_SELF, .timing = TIMED, .duration = OUT_SECONDS},
               {.opcode = OPCODE_UNPAUSE_CASTER, .targetType = ON_SELF, .timing = LATER, .duration = CLEARED_AFTER}});
}

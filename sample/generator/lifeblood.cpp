// Two scrolls that move hit points between their reader and the one they are read at: one trades the two's wounds,
// the other heals him by a share of his most and takes the same share of the reader's.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

constexpr std::string_view TOPIC = "lifeblood";

using Ability = Item_ability_st;

constexpr uint32_t BLOOD = Rgb(150, 20, 24);
constexpr uint32_t ROSE = Rgb(220, 110, 120);

constexpr uint16_t READING_RANGE = 20;

// The health transfer's ways.
constexpr int32_t SWAP = 2;
constexpr int32_t SHARE = 3;
constexpr int32_t SHARE_PERCENT = 50;

void AddTransferScroll(Sample& sample, const CString& name, int32_t mode, int32_t amount, uint32_t mark) {
    const Item_effect_st transfer{.opcode = OPCODE_HEAL_TRANSFER,
                                  .targetType = ON_TARGET,
                                  .param1 = amount,
                                  .param2 = mode,
                                  .timing = CGameEffectBase::EFFECTTYPE_PERMANENT};
    AddItem(sample, TOPIC, name, RolledScroll().Ellipse({16, 16}, {4, 6}, mark),
            {.flags = ItemHeader::FLAG_MAGICAL, .type = ITEM_SCROLL, .price = 200, .maxStack = 5, .weight = 1},
            {MagicalUse(ITEM_TARGET_CREATURE, READING_RANGE, 2, 1, Ability::DEPLETED_VANISHES, transfer)});
}

}  // namespace

SAMPLE_TOPIC(Lifeblood) {
    AddTransferScroll(sample, "scswap", SWAP, 0, BLOOD);
    AddTransferScroll(sample, "scshare", SHARE, SHARE_PERCENT, ROSE);
}

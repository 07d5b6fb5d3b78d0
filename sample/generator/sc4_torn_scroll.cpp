// A scroll torn across the name of its spell: the mage who copies it into her book finds nothing there to learn, and
// the scroll, unspent, is hers to sell. The spell it names is none of the game's.
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/opcodes.h"
#include "world/rules/item.h"
#include "writers/item_writers.h"

namespace {

constexpr uint8_t AT_SELF = 5;
constexpr const char* LOST_SPELL = "SC4LOST";

ItemAbilityPlan Use(uint16_t opcode) {
    return {{.attackType = Item_ability_st::ATTACK_MAGICAL,
             .usage = Item_ability_st::USAGE_ITEM,
             .icon = "SPWI101B",
             .targetType = AT_SELF,
             .maxCharges = 1,
             .depletion = Item_ability_st::DEPLETED_VANISHES,
             .projectile = PROJECTILE_INSTANT},
            {{.opcode = opcode,
              .targetType = ON_SELF,
              .timing = CGameEffectBase::EFFECTTYPE_PERMANENT,
              .resource = LOST_SPELL}}};
}

}  // namespace

SAMPLE_TOPIC(Sc4TornScroll) {
    const uint32_t name = sample.StrRef("sc4_torn_scroll.name");
    const uint32_t about = sample.StrRef("sc4_torn_scroll.about");
    // Read, as copied: the first use casts the spell, the second writes it into a book.
    sample.AddResource("sc4torn.itm", WriteItem({.name = name,
                                                 .identifiedName = name,
                                                 .flags = ItemHeader::FLAG_MAGICAL | ItemHeader::FLAG_MOVABLE,
                                                 .type = ITEM_SCROLL,
                                                 .price = 10,
                                                 .maxStack = 5,
                                                 .icon = "ISCROLL",
                                                 .description = about,
                                                 .identifiedDescription = about,
                                                 .picture = "ISCROLL"},
                                                {Use(OPCODE_CAST_SPELL), Use(OPCODE_LEARN_SPELL)}));
}

// The gift of the stones: an innate spell with no effect of its own on whom it reaches, only a casting effect that
// gives each of the party a few gold pieces as it begins. An area's script casts it at a spot in the campaign's play
// tests, so that what an object that is no creature sends out as it casts shows in the party's purse.
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/item_writers.h"

namespace {

constexpr uint8_t AT_POINT = 4;
constexpr int32_t GOLD_EACH = 7;
constexpr int32_t ADDED = 0;  // of the gold opcode's modes

}  // namespace

GAME_TOPIC(ovk, Ru5Gifts) {
    const SpellAbilityPlan gift{{.location = Spell_ability_st::LOCATION_INNATE,
                                 .targetType = AT_POINT,
                                 .minCasterLevel = 1,
                                 .projectile = PROJECTILE_INSTANT},
                                {}};
    const Item_effect_st purse{.opcode = OPCODE_GOLD,
                               .targetType = CGameEffectBase::TARGET_PARTY,
                               .param1 = GOLD_EACH,
                               .param2 = ADDED,
                               .timing = CGameEffectBase::EFFECTTYPE_PERMANENT};
    sample.AddResource(
        "ru5gift.spl",
        WriteSpell({.name = sample.StrRef("ru5_gifts.gift"), .type = SpellHeader::TYPE_INNATE, .level = 1}, {gift},
                   {purse}));
}

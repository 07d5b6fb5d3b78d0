#include "generator/ovk/campaign_spells.h"

#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "world/effects/effect_records.h"
#include "world/rules/item.h"
#include "writers/item_writers.h"

namespace {

constexpr uint8_t AT_CREATURE = 1;
constexpr uint16_t RANGE = 40;
constexpr uint16_t CASTING_TIME = 1;

}  // namespace

void AddWizardSpell(Sample& sample, const WizardSpell& spell, const Canvas& icon) {
    const CString picture = CString(spell.spell) + "B";
    AddIcon(sample, picture, icon);
    const SpellAbilityPlan ability{{.location = Spell_ability_st::LOCATION_SPELL,
                                    .icon = picture,
                                    .targetType = AT_CREATURE,
                                    .range = RANGE,
                                    .minCasterLevel = 1,
                                    .castingSpeed = CASTING_TIME,
                                    .projectile = spell.projectile},
                                   {{.opcode = spell.opcode,
                                     .targetType = spell.reaches,
                                     .param1 = spell.param1,
                                     .param2 = spell.param2,
                                     .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}}};
    sample.AddResource(ToLower(spell.spell) + ".spl", WriteSpell({.name = sample.StrRef(spell.texts),
                                                                  .flags = spell.flags,
                                                                  .type = SpellHeader::TYPE_WIZARD,
                                                                  .castingAnimation = spell.castingAnimation,
                                                                  .level = spell.level,
                                                                  .icon = picture,
                                                                  .description = sample.StrRef(spell.texts + "_about")},
                                                                 {ability}));
}

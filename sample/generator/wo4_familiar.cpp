// The call of the faithful friend as a spell of its own, which only the play tests that ask for it meet
// (`play_override/`): a script casts it at a place, as the scroll of the faithful friend is read at one, to show who
// may not call a familiar, and when. Left out of the archives, where every list of spells would find it.
#include "generator/item_icons.h"
#include "generator/item_making.h"
#include "generator/sample.h"
#include "world/effects/effect_records.h"
#include "world/effects/opcodes.h"
#include "writers/canvas.h"
#include "writers/item_writers.h"

namespace {

constexpr uint32_t FUR = Rgb(120, 110, 100);
constexpr uint8_t AT_POINT = 4;
constexpr uint16_t CALLING_RANGE = 30;

}  // namespace

SAMPLE_TOPIC(Wo4Familiar) {
    const CString icon = "WO4FAMIB";
    AddIcon(sample, icon, Icon().Ellipse({16, 20}, {5, 3}, FUR).Line({21, 20}, {25, 23}, 1, FUR));
    const SpellAbilityPlan call{
        {.location = Spell_ability_st::LOCATION_INNATE,
         .icon = icon,
         .targetType = AT_POINT,
         .range = CALLING_RANGE,
         .minCasterLevel = 1,
         .castingSpeed = 1,
         .projectile = PROJECTILE_INSTANT},
        {{.opcode = OPCODE_FIND_FAMILIAR, .targetType = ON_SELF, .timing = CGameEffectBase::EFFECTTYPE_PERMANENT}}};
    sample.AddFile("play_override/WO4FAMIL.SPL", WriteSpell({.name = sample.StrRef("wo4.familiar_call"),
                                                             .type = SpellHeader::TYPE_INNATE,
                                                             .level = 1,
                                                             .icon = icon,
                                                             .description = sample.StrRef("wo4.familiar_call_about")},
                                                            {call}));
}

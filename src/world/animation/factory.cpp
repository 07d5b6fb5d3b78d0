// Which type an animation id has.
#include "world/animation/animation_type.h"
#include "world/animation/types/ambient.h"
#include "world/animation/types/armed_monsters.h"
#include "world/animation/types/burrower.h"
#include "world/animation/types/character.h"
#include "world/animation/types/effect.h"
#include "world/animation/types/monster.h"
#include "world/animation/types/multi_part.h"
#include "world/animation/types/ostravelle_character.h"

namespace {

using Maker = std::unique_ptr<CGameAnimationType> (*)(uint16_t, const ColorRangeValues&, int16_t);

template <class Type>
std::unique_ptr<CGameAnimationType> Make(uint16_t id, const ColorRangeValues& colors, int16_t direction) {
    return std::make_unique<Type>(id, colors, direction);
}

// Null for the campaign's figures, which are made from more.
Maker MakerOf(uint16_t id) {
    switch (id >> 12) {
        case 0x0: return Make<CGameAnimationTypeEffect>;
        case 0x1:
            if (!CGameAnimationTypeMonsterQuadrant::NewSupport(id)) return Make<CGameAnimationTypeMonsterQuadrant>;
            return CGameAnimationTypeMonsterQuadrant::StandardMonsterSupport(id)
                       ? Make<CGameAnimationTypeMonsterMultiNew>
                       : Make<CGameAnimationTypeMonsterMulti>;
        case 0x2: return Make<CGameAnimationTypeMonsterLayeredSpell>;
        case 0x3: return Make<CGameAnimationTypeMonsterAnkheg>;
        case 0x4: return Make<CGameAnimationTypeTownStatic>;
        case 0x5:
        case 0x6:
            return CGameAnimationTypeCharacterOld::NewSupport(id) ? Make<CGameAnimationTypeCharacter>
                                                                  : Make<CGameAnimationTypeCharacterOld>;
        case 0x7:
            return CGameAnimationTypeMonsterOld::NewSupport(id) ? Make<CGameAnimationTypeMonster>
                                                                : Make<CGameAnimationTypeMonsterOld>;
        case 0x8: return Make<CGameAnimationTypeMonsterLayered>;
        case 0x9: return Make<CGameAnimationTypeMonsterLarge>;
        case 0xA: return Make<CGameAnimationTypeMonsterLarge16>;
        case 0xB: return Make<CGameAnimationTypeAmbientStatic>;
        case 0xC: return Make<CGameAnimationTypeAmbient>;
        case 0xD: return Make<CGameAnimationTypeFlying>;
        case 0xE: return Make<CGameAnimationTypeMonsterDuvalen>;
        default: return nullptr;
    }
}

}  // namespace

std::unique_ptr<CGameAnimationType> CGameAnimationType::SetAnimationType(uint16_t id, const ColorRangeValues& colors,
                                                                         int16_t direction,
                                                                         const AnimColorData* colorData,
                                                                         bool translucent) {
    direction &= DIR_MASK;
    const Maker make = MakerOf(id);
    std::unique_ptr<CGameAnimationType> animation =
        make ? make(id, colors, direction)
             : std::make_unique<CGameAnimationTypeOstravelleCharacter>(id, direction, colorData, translucent);
    // Whatever the type made of it.
    animation->m_animationID = id;
    animation->SetUpSounds();
    return animation;
}

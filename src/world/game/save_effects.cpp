// CZorGame: an effect on one of the party that keeps the game from being saved.
#include "world/creature/sprite.h"
#include "world/effects/effect_list.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"

namespace {

// The effect's second parameter: 0 keeps from resting, 1 from saving, 2 from both.
constexpr int32_t NO_SAVE = 1;
constexpr int32_t NO_REST_OR_SAVE = 2;

}  // namespace

bool CZorGame::FilterSounds() const {
    for (const CGameSprite* member : GetPartyMembers()) {
        for (const CGameEffectList* list : {&member->m_timedEffectList, &member->m_equipedEffectList}) {
            if (list->IsTypeOnList(OPCODE_CANNOT_SAVE_OR_REST, NO_SAVE) ||
                list->IsTypeOnList(OPCODE_CANNOT_SAVE_OR_REST, NO_REST_OR_SAVE)) {
                return true;
            }
        }
    }
    return false;
}

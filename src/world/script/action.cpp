#include "world/script/action.h"

void CAIAction::Decode(CGameAIBase* owner) {
    m_actor.Decode(owner);
    m_target.Decode(owner);
    m_target2.Decode(owner);
}

#include "world/creature/actions/sprite_actions.h"

#include "world/actions/dispatch_table.h"
#include "world/creature/sprite.h"

namespace {

constexpr int LAST_SPRITE_ACTION = 471;

const SpriteActionRow* FindRow(int16_t id) {
    static const DispatchTable<SpriteActionRow, 0, LAST_SPRITE_ACTION> table = {
        WalkingActions(),
        TravelActions(),
        FollowingActions(),
        CreatureActions(),
    };
    return table.Find(id);
}

}  // namespace

int16_t CGameSprite::ExecuteAction() {
    m_bActionFlag = true;
    // It has done its work by not being instant.
    if (m_curAction.OfType(CAIAction::BREAKINSTANTS)) SetCurrAction(GetNextAction());
    const SpriteActionRow* row = FindRow(m_curAction.m_nActionID);
    if (!row) return CGameAIBase::ExecuteAction();
    m_nActionResult = row->run ? row->run(*this) : row->runOn(*this, ActionTargetOf(*this, row->target));
    m_bActionFlag = false;
    return m_nActionResult;
}

#include "world/actions/action_table.h"

#include "world/actions/dispatch_table.h"

namespace {

constexpr int LAST_ACTION = 469;

const ActionRow* FindRow(int16_t id) {
    static const DispatchTable<ActionRow, 0, LAST_ACTION> table = {
        CutSceneActions(), FlowActions(),   InterfaceActions(),  MemberActions(), ObjectActions(),
        PartyActions(),    SignalActions(), TextActions(),       TimerActions(),  TokenActions(),
        VariableActions(), VisualActions(), WorldStateActions(),
    };
    return table.Find(id);
}

int16_t Step(CGameAIBase& actor) {
    const ActionRow* row = FindRow(actor.m_curAction.m_nActionID);
    if (!row) return CGameAIBase::ACTION_ERROR;
    return row->Run(actor);
}

}  // namespace

CGameObject* ActionTargetOf(CGameAIBase& actor, ActionTarget kind) {
    switch (kind) {
        case ActionTarget::Any: return actor.GetTargetShare();
        case ActionTarget::SpellTarget:
            return actor.GetTargetShareType(CGameObject::TYPE_AIBASE, actor.m_curAction.m_nParam3 != 0);
        default: return actor.GetTargetShareType(static_cast<uint8_t>(kind));
    }
}

int16_t CGameAIBase::ExecuteAction() {
    m_bActionFlag = true;
    // It has done its work by not being instant.
    if (m_curAction.OfType(CAIAction::BREAKINSTANTS)) SetCurrAction(GetNextAction());
    m_nActionResult = Step(*this);
    m_bActionFlag = false;
    return m_nActionResult;
}

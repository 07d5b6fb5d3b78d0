// The actions by which an object signals others: triggers sent and shouted, queues cleared, and scripts replaced. The
// changes to other objects travel as messages to their owners, so they take effect when those machines run them.
#include "net/messages/action_messages.h"
#include "net/messages/message.h"
#include "world/actions/action_table.h"
#include "world/area/area.h"
#include "world/game/globals.h"
#include "world/script/script.h"

namespace {

constexpr int32_t WHOLE_AREA = 32767;  // pixels: the range of a shout to the area

// What takes the place of a target's current action when its queue is cleared.
CAIAction NothingToDo() { return CAIAction(CAIAction::NO_ACTION, {-1, -1}, 0, -1); }

// Empties the target's queue and makes it drop its current action too.
void StopEverything(const CGameAIBase& actor, int32_t target) {
    PostMessage(CMessageClearActions(actor.GetId(), target));
    PostMessage(CMessageAddAction(NothingToDo(), actor.GetId(), target));
}

int16_t ClearActions(CGameAIBase& actor, CGameObject* target) {
    if (!target) return CGameAIBase::ACTION_ERROR;
    StopEverything(actor, target->GetId());
    return CGameAIBase::ACTION_DONE;
}

// Doors, containers, regions and tiled objects keep what they do.
bool LosesActions(uint8_t type) {
    return type == CGameObject::TYPE_AIBASE || type == CGameObject::TYPE_SPRITE || type == CGameObject::TYPE_AREA_AI ||
           type == CGameObject::TYPE_GAME_AI;
}

std::unique_ptr<CAIScript> ReadScript(const CString& name) {
    auto script = std::make_unique<CAIScript>();
    script->Read(CResRef(name.View()));
    return script;
}

constexpr ActionRow ROWS[] = {
    {CAIAction::CLEARACTIONS, ClearActions, ActionTarget::Any},
};

}  // namespace

ActionRows SignalActions() { return ROWS; }

int16_t CGameAIBase::SendTrigger(CGameObject* target) {
    if (!target) return ACTION_ERROR;
    const CAITrigger trigger(CAITrigger::TRIGGER, GetAIType(), m_curAction.m_nParam1);
    PostMessage(CMessageSetTrigger(trigger, m_nId, target->GetId()));
    return ACTION_DONE;
}

// Heard by everything in range, whatever its kind and whatever stands between; the shouter too, when the search
// finds it.
int16_t CGameAIBase::Shout() {
    if (!m_pArea) return ACTION_DONE;
    const int32_t range = m_curAction.OfType(CAIAction::SHOUTTOAREA) ? WHOLE_AREA : GetHelpRange();
    const ObjectQuery query = {.range = range, .terrain = GetTerrainTable(), .includeNonCreatures = true};
    const CAITrigger heard(CAITrigger::HEARD, GetAIType(), m_curAction.m_nParam1);
    for (const int32_t id : m_pArea->GetAllInRange(m_pos, query)) PostMessage(CMessageSetTrigger(heard, m_nId, id));
    return ACTION_DONE;
}

// Every machine that runs the action reads the script for itself.
int16_t CGameAIBase::ChangeAIScript() {
    SetScript(static_cast<int16_t>(m_curAction.m_nParam1), ReadScript(m_curAction.m_sString1));
    return ACTION_DONE;
}

int16_t CGameAIBase::ClearAllActions() {
    if (!m_pArea) return ACTION_DONE;
    for (const int32_t id : DrawList(m_pArea->m_lVertical[LIST_FRONT])) {
        const CGameObject* object = FindObject(id);
        if (id == m_nId || !object || !LosesActions(object->GetObjectType())) continue;
        StopEverything(*this, id);
    }
    return ACTION_DONE;
}

int16_t CGameAIBase::ForceAIScript(CGameObject* target) {
    if (target == this) return ChangeAIScript();
    auto* object = target ? FindObject<CGameAIBase>(target->GetId()) : nullptr;
    if (!object) return ACTION_ERROR;
    object->SetScript(static_cast<int16_t>(m_curAction.m_nParam1), ReadScript(m_curAction.m_sString1));
    return ACTION_DONE;
}

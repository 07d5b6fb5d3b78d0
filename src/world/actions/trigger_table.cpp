#include "world/actions/trigger_table.h"

#include "world/actions/dispatch_table.h"
#include "world/creature/sprite.h"

namespace {

constexpr int FIRST_STATUS_TRIGGER = 0x400A;
constexpr int LAST_STATUS_TRIGGER = 0x4110;

const TriggerRow* FindRow(int16_t id) {
    static const DispatchTable<TriggerRow, FIRST_STATUS_TRIGGER, LAST_STATUS_TRIGGER> table = {
        GameTriggers(), IdentityTriggers(), PerceptionTriggers(), VariableTriggers(), ItemTriggers(),
    };
    return table.Find(id);
}

// False when the test needs an object, and there is none.
bool FindSubject(TriggerQuery& query, TriggerSubject kind) {
    if (kind == TriggerSubject::None) return true;
    CGameAIBase& asker = query.asker;
    CAIObjectType& selector = query.selector;
    selector = query.trigger.m_object;
    if (kind != TriggerSubject::Creature) selector.Decode(&asker);

    switch (kind) {
        case TriggerSubject::AnyObject: query.subject = selector.GetShare(&asker); break;
        case TriggerSubject::Scriptable: query.subject = selector.GetShareType(&asker, CGameObject::TYPE_AIBASE); break;
        case TriggerSubject::Creature: query.subject = asker.QuickDecode(selector); break;
        case TriggerSubject::ScreenedCreature:
            query.subject = asker.FindTarget(selector, CGameObject::TYPE_SPRITE);
            break;
        default: return true;
    }
    return query.subject != nullptr;
}

}  // namespace

bool CGameAIBase::EvaluateStatusTrigger(const CAITrigger& trigger) {
    const TriggerRow* row = FindRow(trigger.m_nTriggerID);
    if (!row) return false;
    TriggerQuery query = {.asker = *this, .trigger = trigger, .compare = row->compare};
    return FindSubject(query, row->subject) && row->test(query);
}

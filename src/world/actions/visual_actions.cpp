// The actions that start visual effects: here at once, and on the other machines through a message.
#include "net/messages/appearance_messages.h"
#include "world/actions/action_table.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/visuals/visual_effect.h"

namespace {

constexpr int16_t SHARED_HEIGHT = 32;  // what the other machines are told

// The game's own script shows its effects where the player looks.
CGameArea* AreaOf(const CGameAIBase& actor) {
    return actor.GetObjectType() == CGameObject::TYPE_GAME_AI ? Game().GetVisibleArea() : actor.GetArea();
}

void Start(CGameAIBase& actor, CGameArea& area, CPoint point) {
    const CString& name = actor.m_curAction.m_sString1;
    CVisualEffect::Load(name, &area, point, NO_OBJECT, {-1, -1}, 0, false, -1);
    PostMessage(CMessageStartVEF(CResRef(name.View()), area.m_resRef, point, point, SHARED_HEIGHT, actor.GetId(),
                                 actor.GetId()));
}

constexpr ActionRow ROWS[] = {
    {CAIAction::CREATEVISUALEFFECT, [](CGameAIBase& actor) { return actor.CreateVisualEffect(); }},
    {CAIAction::CREATEVISUALEFFECTOBJECT,
     [](CGameAIBase& actor, CGameObject* target) {
         return actor.CreateVisualEffectObject(ObjectAs<CGameAIBase>(target));
     },
     ActionTarget::Scriptable},
};

}  // namespace

int16_t CGameAIBase::CreateVisualEffect() {
    CGameArea* area = AreaOf(*this);
    if (!area) return ACTION_ERROR;
    Start(*this, *area, m_curAction.m_ptDest);
    return ACTION_DONE;
}

// In the actor's own area, which is the one the other machines are told of, wherever the player looks.
int16_t CGameAIBase::CreateVisualEffectObject(CGameAIBase* target) {
    CGameArea* area = GetArea();
    if (!target || !area) return ACTION_ERROR;
    Start(*this, *area, target->GetPos());
    return ACTION_DONE;
}

ActionRows VisualActions() { return ROWS; }

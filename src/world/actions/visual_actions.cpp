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

void Start(CGameAIBase& actor, CGameArea& here, const CGameArea& named, CPoint point) {
    const CString& name = actor.m_curAction.m_sString1;
    CVisualEffect::Load(name, &here, point, NO_OBJECT, {-1, -1}, 0, false, -1);
    PostMessage(CMessageStartVEF(CResRef(name.View()), named.m_resRef, point, point, SHARED_HEIGHT, actor.GetId(),
                                 actor.GetId()));
}

int16_t CreateVisualEffect(CGameAIBase& actor) {
    CGameArea* area = AreaOf(actor);
    if (!area) return CGameAIBase::ACTION_ERROR;
    Start(actor, *area, *area, actor.m_curAction.m_ptDest);
    return CGameAIBase::ACTION_DONE;
}

// In the actor's own area, which is the one the other machines are told of, wherever the player looks.
int16_t CreateVisualEffectObject(CGameAIBase& actor, CGameObject* target) {
    CGameArea* area = actor.GetArea();
    if (!target || !area) return CGameAIBase::ACTION_ERROR;
    Start(actor, *area, *area, target->GetPos());
    return CGameAIBase::ACTION_DONE;
}

constexpr ActionRow ROWS[] = {
    {CAIAction::CREATEVISUALEFFECT, CreateVisualEffect},
    {CAIAction::CREATEVISUALEFFECTOBJECT, CreateVisualEffectObject, ActionTarget::Scriptable},
};

}  // namespace

ActionRows VisualActions() { return ROWS; }

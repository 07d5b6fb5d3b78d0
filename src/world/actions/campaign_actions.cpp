// The base actions of the campaign of engine mode 3: a long-lived animation at a point or on a creature, and the
// protagonist's change of class. The maze's generation is with the world's other actions.
#include "app/tavosh_mivrel.h"
#include "net/messages/sprite_update.h"
#include "screens/character/character_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/animating_object.h"

namespace {

constexpr int32_t TRANSLUCENT = 128;
constexpr uint32_t PLAIN_RENDER = 64;
constexpr int32_t POOF_CHANNEL = 2;

}  // namespace

// A negative count asks for the area's light on it, and stands for its size.
int16_t CGameAIBase::StickySinisterPoof() {
    const CAIAction& action = m_curAction;
    const int32_t count = action.m_nParam1;
    const bool tinted = count < 0;
    auto poof = std::make_unique<CProjectileOVKGameAnimatingObject>(
        CResRef(action.m_sString1), !tinted, tinted ? 0 : PLAIN_RENDER, 0, TRANSLUCENT, PLAY_ONCE_REMOVE);
    if (tinted) poof->m_areaLit = poof->m_bTintedByView = true;
    // Negated as unsigned, so that the most negative count is a size too.
    poof->m_nLoopLimit = tinted ? 0u - static_cast<uint32_t>(count) : static_cast<uint32_t>(count);

    if (action.m_nActionID == CAIAction::SINISTERPOOFATPOINT) {
        poof.release()->AddToArea(GetArea(), action.m_ptDest, 0, 0, CResRef(), POOF_CHANNEL, false, 1);
        return ACTION_DONE;
    }
    // The creature that the script names, as StickySinisterPoof("NAME",Player1,3) has it.
    CGameObject* target = GetTargetShareType(action.m_target, CGameObject::TYPE_SPRITE);
    if (!target) return ACTION_ERROR;
    poof->m_bAttached = true;
    poof.release()->Fire(GetArea(), GetId(), target->GetId(), target->GetPos(), 0, 0);
    return ACTION_DONE;
}

int16_t CGameAIBase::SetZorureziClass() {
    auto* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    if (!protagonist) return ACTION_ERROR;
    const auto klass = static_cast<uint8_t>(m_curAction.m_nParam1 & 0xFF);

    CAIObjectType stored = protagonist->m_startTypeAI;
    stored.m_nClass = klass;
    CAIObjectType live = protagonist->GetAIType();
    live.m_nClass = klass;
    protagonist->SetAIType(live, true, false);
    protagonist->m_startTypeAI = protagonist->m_liveTypeAI = stored;

    if (!InSession() || protagonist->IsControlledHere())
        PostMessage(CMessageSpriteUpdate(protagonist, protagonist->GetId(), protagonist->GetId()));
    if (CScreenCharacter* screen = g_pTavoshMivrel->GetEngineCharacter()) {
        screen->SetSelectedCharacter(0);
        screen->CheckDropEquipment();
    }
    if (CGameArea* area = GetArea()) area->ResetTriggerScripts();
    return ACTION_DONE;
}

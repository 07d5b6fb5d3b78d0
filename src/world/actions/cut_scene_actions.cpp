// Cut-scenes: the action that hands every performer its part of a scene, and the actions that take the controls from
// the player and give them back.
//
// A scene is an ordinary compiled script. Each block is a performer: the first action of its first response names it
// by its target, and the rest of that response is what it does.
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/script_messages.h"
#include "screens/view/zorbelin.h"
#include "world/actions/action_table.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/script.h"

namespace {

// The performer that the block names, with the part it plays; null when the block is not played.
CGameAIBase* CastOf(CGameAIBase& actor, CAIConditionResponse& block, bool checkConditions, CAIResponse& part) {
    if (checkConditions && !block.m_condition.Hold(CAITriggerList(), &actor)) return nullptr;
    std::vector<CAIResponse>& responses = block.m_responseSet.m_responseList;
    if (responses.empty() || responses.front().m_actionList.empty()) return nullptr;
    part = responses.front();
    CAIAction naming = part.m_actionList.front();
    part.m_actionList.erase(part.m_actionList.begin());
    naming.Decode(&actor);
    return ObjectAs<CGameAIBase>(naming.m_target.GetShareType(&actor, CGameObject::TYPE_AIBASE));
}

// The campaign's spell scenes hold the world still; a cut-scene lets it go first.
void LiftGameFreeze(CGameAIBase& actor) {
    if (!IsCampaignMode() || !g_OVK || !g_OVK->m_bGameFrozen) return;
    g_OVK->SetGameFreeze(actor.GetArea(), 0, false, g_OVK->m_freezeOwnerId);
}

void DisableZoom(const CGameAIBase& actor) {
    if (IsCampaignMode()) return;
    if (CGameArea* area = actor.GetArea()) area->GetView().SetZoomEnabled(false);
}

uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(value); }

int16_t StartCutScene(CGameAIBase& actor) {
    DisableZoom(actor);
    return actor.StartCutScene(LowByte(actor.m_curAction.m_nParam1) != 0, false);
}

// Every performer drops what it does at once, and begins with its part.
int16_t StartCutSceneClearing(CGameAIBase& actor) {
    DisableZoom(actor);
    return actor.StartCutScene(false, LowByte(actor.m_curAction.m_nParam1) != 0);
}

int16_t StartCutSceneMode(CGameAIBase& actor) {
    Game().m_scene.cutSceneBreakable = false;
    PostMessage(CMessageCutSceneModeStatus(true, actor.GetId(), actor.GetId()));
    return CGameAIBase::ACTION_DONE;
}

int16_t EndCutSceneMode(CGameAIBase& actor) {
    if (CGameArea* visible = Game().GetVisibleArea()) visible->GetView().SetZoomEnabled(true);
    PostMessage(CMessageCutSceneModeStatus(false, actor.GetId(), actor.GetId()));
    return CGameAIBase::ACTION_DONE;
}

int16_t LightCutSceneMode(CGameAIBase& actor) {
    PostMessage(CMessageCutSceneLite(LowByte(actor.m_curAction.m_nParam1) != 0, actor.GetId(), actor.GetId()));
    return CGameAIBase::ACTION_DONE;
}

// While it is allowed, Escape tells the area's script that the player broke the scene off. The queue goes on.
int16_t AllowCutSceneBreak(CGameAIBase& actor) {
    Game().m_scene.cutSceneBreakable = actor.m_curAction.m_nParam1 != 0;
    return CGameAIBase::ACTION_ERROR;
}

constexpr ActionRow ROWS[] = {
    {CAIAction::STARTCUTSCENE, StartCutScene},         {CAIAction::STARTCUTSCENECLEARING, StartCutSceneClearing},
    {CAIAction::STARTCUTSCENEMODE, StartCutSceneMode}, {CAIAction::ENDCUTSCENEMODE, EndCutSceneMode},
    {CAIAction::LIGHTCUTSCENEMODE, LightCutSceneMode}, {CAIAction::ALLOWCUTSCENEBREAK, AllowCutSceneBreak},
};

}  // namespace

int16_t CGameAIBase::StartCutScene(bool checkConditions, bool clearFirst) {
    LiftGameFreeze(*this);
    const CString& name = m_curAction.m_sString1;
    if (name.IsEmpty()) return ACTION_ERROR;

    CAIScript scene;
    scene.Read(CResRef(name.View()), false);
    for (CAIConditionResponse& block : scene.m_caList) {
        CAIResponse part;
        CGameAIBase* performer = CastOf(*this, block, checkConditions, part);
        if (!performer) continue;
        const int32_t id = performer->GetId();
        PostMessage(CMessageInsertResponse(std::move(part), false, clearFirst, GetId(), id));
        if (clearFirst) performer->SetCurrAction(CAIAction::NULL_ACTION);
        PostMessage(CMessageSetInCutScene(true, GetId(), id));
    }
    return ACTION_DONE;
}

ActionRows CutSceneActions() { return ROWS; }

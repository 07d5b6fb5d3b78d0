// Sending the party between areas for the console and the scripts, and the small services that they and the game's
// save ask of the world screen: a picture of an area, experience and gold, and the switch to the lobby or a chapter.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/transport/network.h"
#include "screens/front/chapter_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/feedback/feedback_ids.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"
#include "world/script/action.h"
#include "world/script/group.h"

namespace {

constexpr int32_t ARRIVAL_WAIT_TICKS = 10;
constexpr const char* FIRST_CHAPTER_TEXT = "CHPTXT1";

bool HoldsPartyCharacter(const CGameArea& area) {
    for (const CGameSprite* member : Game().GetPartyMembers())
        if (member->GetArea() == &area) return true;
    return false;
}

// The creature is pulled out of whatever it did, and on its way at once.
void SeizeAndSend(CGameSprite& creature, const CString& areaName, CPoint point) {
    creature.FeedBack(CGameSprite::FEEDBACK_CHARACTER_CONTROL_SEIZURE);
    creature.m_lastUpdate.Initialize(true);
    creature.ClearActions();
    creature.m_bInterruptRequested = true;
    CAIAction leave(CAIAction::LEAVEAREALUA, point, 0, 1);
    leave.m_sString1 = areaName;
    creature.m_curAction = leave;
    creature.ExecuteAction();
}

// The view follows the last character out of the area it shows.
void FollowOutOfVisibleArea(CGameSprite& creature) {
    CZorGame& game = Game();
    CGameArea* visible = game.GetVisibleArea();
    CGameArea* destination = creature.GetArea();
    if (!visible || !destination || HoldsPartyCharacter(*visible)) return;
    game.UnselectAll();
    visible->SetKeyScrollState(0);
    visible->ClearInput();
    visible->OnDeactivation();
    game.SetVisibleArea(destination->m_id);
    destination->OnActivation();
}

}  // namespace

void CScreenWorld::MoveToArea(const CString& area) {
    CAIGroup& group = Game().GetGroup();
    CAIAction leave(CAIAction::LEAVEAREALUA, {0, 0}, 0, 0);
    leave.m_sString1 = area;
    group.GroupAction(leave, true);
    if (IsCampaignMode()) return;
    group.GroupAction(CAIAction(CAIAction::SMALLWAIT, {-1, -1}, ARRIVAL_WAIT_TICKS, -1), false);
}

void CScreenWorld::LeaveAreaLuaPanic(CPoint point, int16_t, const CString& area, const CString&) {
    CZorGame& game = Game();
    CString areaName = area;
    CGameArea* target = game.GetArea(CResRef(area.View()));
    // Nobody is left behind the protagonist: the party gathers where it stands.
    if (CGameSprite* protagonist = FindObject<CGameSprite>(game.GetProtagonist());
        protagonist && protagonist->GetArea() && protagonist->GetArea() != target) {
        point = protagonist->GetPos();
        target = protagonist->GetArea();
        areaName = target->m_resRef.GetResRefStr();
    }

    for (int slot = 0; slot < CMultiplayerSettings::MAX_CHARACTERS; ++slot) {
        CGameSprite* creature = FindObject<CGameSprite>(game.GetCharacterSlot(slot));
        if (!creature || !creature->Animate() || !creature->GetArea() || creature->GetArea() == target) continue;
        if (InSession() && creature->m_nOwnerPlayerId != LocalPlayerId()) {
            game.GetMultiplayerSettings().SetCharacterControlledByPlayer(slot, Network().m_nLocalPlayerSlot, true,
                                                                         true);
            // Taking her over asked her player for her last state, which came in as a new creature under her id,
            // standing where the old one stood: the old one is on its way out, and the new one is sent.
            creature = FindObject<CGameSprite>(game.GetCharacterSlot(slot));
            if (!creature || !creature->GetArea()) continue;
        }
        SeizeAndSend(*creature, areaName, point);
        FollowOutOfVisibleArea(*creature);
    }
}

void CScreenWorld::SaveScreen(CGameArea* gameArea) {
    CGameArea* area = gameArea ? gameArea : Game().GetVisibleArea();
    CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    if (!area || !mode) return;
    CZorbelin& view = area->GetView();
    const CPoint position = view.m_ptViewPos;
    const CRect viewport = view.m_rectScreen;
    mode->EnableScissoring();
    area->RenderZoomed();
    mode->DisableScissoring();
    view.SetViewPort(viewport);
    mode->Set3dClipRect(viewport);
    view.SetViewPosition(position.x, position.y, false);
}

void CScreenWorld::SetCurrentXP(uint32_t xp) {
    for (int32_t id : Game().GetGroup().GetGroupList()) {
        CGameSprite* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        *creature->GetBaseStatsXPField() = xp;
        creature->m_rebuild.m_bEffectsChanged = true;
    }
}

// The console gives an amount without a sign; one too large for the party's purse fills it, and never takes gold.
// The party's purse takes a signed amount: an amount past its top, passed as it is, would turn negative and take gold.
void CScreenWorld::AddGold(uint32_t gold) {
    Game().AddPartyGold(static_cast<int32_t>(std::min<uint32_t>(gold, INT32_MAX)));
}

void CScreenWorld::CreateEngine(int32_t status) {
    CTavoshEngine* active = g_pTavoshMivrel->GetActiveEngine();
    if (status == 0) {
        CScreenMultiPlayer* lobby = g_pTavoshMivrel->GetEngineMultiPlayer();
        if (!lobby) return;
        lobby->m_nEngineState = CScreenMultiPlayer::STATE_IN_GAME;
        lobby->StartMultiPlayer(CScreenMultiPlayer::STATE_IN_GAME);
        if (active) active->SelectEngine(lobby);
    } else if (status == 1) {
        CScreenChapter* chapter = g_pTavoshMivrel->GetEngineChapter();
        if (!chapter) return;
        chapter->StartChapter(CResRef(FIRST_CHAPTER_TEXT));
        if (active) active->SelectEngine(chapter);
    }
}

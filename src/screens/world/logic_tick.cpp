// The world's logic tick: the clock, the areas and everything else that moves the game on, once a frame. The other
// in-game screens run it too, without the steps that only matter while the world is on view.
//
// Anything in it may unload an area or end the game, so it holds ids and slots, never the objects, across a step.
#include <algorithm>
#include <cstdint>

#include <lua.hpp>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "foundation/random.h"
#include "net/host/host_messages.h"
#include "net/messages/message_handler.h"
#include "net/messages/sound_messages.h"
#include "net/messages/text_messages.h"
#include "net/transport/network.h"
#include "screens/front/connection_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/front/start_screen.h"
#include "screens/view/cursor.h"
#include "screens/view/tile_set.h"
#include "screens/view/zorbelin.h"
#include "screens/world/button_array.h"
#include "screens/world/world_screen.h"
#include "sound/sound_mixer.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/weather/weather.h"
#include "world/creature/sprite.h"
#include "world/creature/voice/voice.h"
#include "world/dialog/dialog_sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/rules/game_options.h"
#include "world/rules/move_list.h"
#include "world/script/group.h"
#include "world/script/trigger.h"

namespace {

// The area flag under which every tile is drawn anew when the party comes and goes.
constexpr uint32_t AREA_FLAG_REDRAW_TILES = 0x08;
// Tells an area's script that the party has left it for good.
constexpr int16_t TRIGGER_AREA_UNLOADED = 0x112;
constexpr const char* ALWAYS_KEPT_AREA = "AR4500";
constexpr int32_t FADE_IN_STEPS = 20;
constexpr uint32_t AUTOPAUSE_TEXT_COLOR = 0xBED7D7;
constexpr uint32_t STRREF_AUTOPAUSE_REFUSED = 0xF00000 + 4;
constexpr int CURSOR_DRAG_VIEW = 44;

CZorGame& G() { return Game(); }
bool ClockRuns() { return G().m_worldTime.m_bActive; }
uint32_t InputMode() { return G().m_gameSave.m_mode; }
bool InCutSceneMode() { return G().m_gameSave.InCutScene(); }

// In a session the party follows the protagonist into the campaign's fixed area, for a few ticks after it arrives.
constexpr const char* FIXED_CAMPAIGN_AREA = "AR4000";

// Raised on arrival only, so that a member who leaves again, which lowers it, is not called back; the ticks count on
// while the protagonist stays.
void TrackProtagonistArrival(CScreenWorld& world) {
    const auto* protagonist = FindObject<CGameSprite>(G().GetProtagonist());
    const bool there = InSession() && protagonist && protagonist->GetArea() &&
                       protagonist->GetArea()->m_resRef == CResRef(FIXED_CAMPAIGN_AREA);
    int32_t& ticks = world.m_nProtagonistArrivalTicks;
    if (!there) {
        world.m_bProtagonistArrivedAR4000 = false;
        ticks = 0;
        return;
    }
    if (ticks == 0) {
        world.m_bProtagonistArrivedAR4000 = true;
        ticks = 1;
    } else if (ClockRuns() && ticks < INT32_MAX) {
        ++ticks;
    }
}

void RedrawTiles() {
    if (CGameArea* area = G().GetVisibleArea(); area && area->GetView().m_pVRamPool)
        area->GetView().m_pVRamPool->InvalidateAll();
}

}  // namespace

void CScreenWorld::AsynchronousUpdate(bool worldScreen) {
    CZorGame& game = G();
    StepAnimatedZoom();
    AnnouncePause();
    UpdateTimeStop();
    if (!UpdateEndCredits()) return;
    if (!game.m_lifecycle.loaded) return;

    CheckPartySize();
    game.m_worldTime.UpdateTime(false);
    if (IsSessionHost() && GameTime() % CTimerWorld::MULTIPLAYER_TIME_SYNCH_INTERVAL == 0)
        HostMessages().TimeSynchBroadcast(GameTime(), false);
    if (worldScreen && game.GetGroup().GetCount() == 0 &&
        game.GetButtonArray().m_nState == CZorButtonArray::STATE_GROUP) {
        game.SelectToolbar();
    }
    CompressTimeInAreas(worldScreen);
    UpdateDeadOutsideAreas();
    UpdateGameScript();
    TrackProtagonistArrival(*this);
    UpdateAreas(worldScreen);
    // An area's script may have ended the game.
    if (!game.m_lifecycle.loaded) return;
    if (IsSessionHost() && !InCutSceneMode()) DeleteAreaMultiplayer();
    if (worldScreen) {
        g_pTavoshMivrel->GetObjectCursor()->CursorUpdate();
        UpdateIdleChatter();
    }
    FollowLockedObject();
    // Those who travel after a delay; the waiting list is the area loader's.
    if (ClockRuns()) game.GetDelayedMoves().AIUpdate();
    if (m_pDialog && InputMode() != CGameSave::MODE_DEATH) m_pDialog->AsynchronousUpdate();
    RunReactions();

    bool terminationHandled = false;
    UpdateCharacterDeaths(terminationHandled);
    HandleAutoPause();
    if (IsSessionHost()) UpdatePendingMultiplayerChanges();
    m_weather->Update();
    if (m_pending.m_pendingMovie.IsValid()) ReadyMovie(std::exchange(m_pending.m_pendingMovie, {}), false, false);
    StartGameOverAfterMovie();
    if (m_conversation.m_nAfterDialogTicks > 0 && --m_conversation.m_nAfterDialogTicks == 0 &&
        InputMode() != CGameSave::MODE_CUTSCENE) {
        game.m_scene.cutScene = false;
    }
    CheckPartyValidityAndCount(terminationHandled);
    CenterPendingView();
    UpdateFadeHold();
    if (m_banter.m_nCutsceneEndTicks > 0 && ClockRuns()) --m_banter.m_nCutsceneEndTicks;
    // Shared by every creature outside the party: one cry, and the others hold theirs a while.
    if (m_banter.m_nBattleCryTimer > 0 && ClockRuns()) --m_banter.m_nBattleCryTimer;
    if (m_camera.m_nHighlightTicks > 0) --m_camera.m_nHighlightTicks;
    g_pTavoshMivrel->GetSoundMixer()->UpdateSoundChannels();
    game.GetButtonArray().UpdateButtons();

    for (const int32_t id : std::vector(game.m_party.members)) {
        if (auto* member = FindObject<CGameSprite>(id); member && member->DoAIUpdate(true, UpdateCounter()))
            member->UpdatePortraitOVK();
    }
}

// Eleven frames from the start to the target, t = 0 to 1.
void CScreenWorld::StepAnimatedZoom() {
    WorldCamera& camera = m_camera;
    if (!camera.m_bAutoZooming) return;
    if (CGameArea* area = G().GetVisibleArea()) {
        CZorbelin& view = area->GetView();
        const float t = static_cast<float>(camera.m_nZoomStep) / WorldCamera::ZOOM_STEPS;
        view.SetZoom(camera.m_fZoomStart + (camera.m_fZoomTarget - camera.m_fZoomStart) * t, false);
        const CPoint from = camera.m_ptZoomStart;
        const CPoint to = camera.m_ptZoomTarget;
        const int width = view.m_rectView.Width();
        const int height = view.m_rectView.Height();
        view.SetViewPosition(from.x + static_cast<int>(static_cast<float>(to.x - from.x) * t) - width / 2,
                             from.y + static_cast<int>(static_cast<float>(to.y - from.y) * t) - height / 2, true);
    }
    if (camera.m_nZoomStep++ == WorldCamera::ZOOM_STEPS) camera.m_bAutoZooming = false, camera.m_nZoomStep = 0;
}

// Now and then the host repeats its pause, for clients that missed a change.
void CScreenWorld::AnnouncePause() {
    if (--m_pause.m_nPauseAnnounceTicks > 0 || !IsSessionHost()) return;
    m_pause.m_nPauseAnnounceTicks = PAUSE_ANNOUNCE_INTERVAL;
    HostMessages().PauseAnnounceStatus(m_pause.m_bHardPaused, m_pause.m_bPaused, LocalPlayerId(), false, false, false);
}

void CScreenWorld::UpdateTimeStop() {
    CZorGame& game = G();
    TimeStopState& stop = game.m_timeStop;
    if (InCutSceneMode() && stop.ticksLeft > 0) {
        stop.ticksLeft = 0;
        stop.casterId = NO_OBJECT;
        if (stop.greyTicks > 0) {
            stop.greyTicks = 0;
            RedrawTiles();
        }
    }
    if (!ClockRuns()) return;

    if (stop.ticksLeft > 0 && --stop.ticksLeft == 0) stop.casterId = NO_OBJECT;
    if (stop.greyTicks > 0 && --stop.greyTicks == 0) RedrawTiles();

    uint8_t& latch = game.m_presentation.tileRedrawLatch;
    const CGameArea* area = game.GetVisibleArea();
    if (area && (area->m_header.flags & AREA_FLAG_REDRAW_TILES) != 0) {
        if (latch == 0) RedrawTiles();
        latch = 1;
    } else if (latch > 0 && --latch == 0) {
        RedrawTiles();
    }

    if (game.m_scene.afterCutSceneTicks > 0 && InputMode() != CGameSave::MODE_CUTSCENE)
        --game.m_scene.afterCutSceneTicks;
    CheckAutomatedSpeedOptions();
}

// Once every player has seen the end, the game ends for all of them.
bool CScreenWorld::UpdateEndCredits() {
    if (!m_pending.m_bEndCreditsPending) return true;
    if (HostMessages().NonBlockingWaitForSignal(CTavoshMessage::SIGNAL_SERVER, CTavoshMessage::SIGNAL_END_GAME) == 0)
        return false;
    StartEndCredits();
    G().DestroyGame(true, false);
    m_pending.m_bEndCreditsPending = false;
    return false;
}

void CScreenWorld::StartEndCredits() {
    CScreenStart& start = *g_pTavoshMivrel->GetEngineStart();
    start.ReadyEndCredits();
    start.m_nEngineState = CScreenStart::STATE_TITLE;
    g_pTavoshMivrel->GetActiveEngine()->SelectEngine(&start);
    if (IsCampaignMode() && g_OVK) g_OVK->PlayEndCredits();
    if (InSession()) LeaveEndedSession();
}

void CScreenWorld::LeaveEndedSession() {
    CScreenMultiPlayer& lobby = *g_pTavoshMivrel->GetEngineMultiPlayer();
    lobby.Logout();
    lobby.m_nEngineState = CScreenMultiPlayer::STATE_UNUSED;
    lobby.StartMultiPlayer(CScreenMultiPlayer::STATE_UNUSED);
    CScreenConnection& connection = *g_pTavoshMivrel->GetEngineConnection();
    g_pTavoshMivrel->GetActiveEngine()->SelectEngine(&connection);
    connection.ShowSessionTerminatedMessage();
    Network().CloseSession(true);
    HostMessages().m_bSessionTerminated = false;
}

// The player must send characters away before the ones that wait can join: as many as wait, which the panel counts
// down as they go and will not be done before. A client has the count with the party's order from the host.
void CScreenWorld::CheckPartySize() {
    if (!ClockRuns() || m_panels.m_bPickPartyShown) return;
    CZorGame& game = G();
    if (m_panels.m_nPartySizeCheckDelay <= 0 && !game.m_party.overflow.empty()) {
        const auto waiting = static_cast<int16_t>(std::min<size_t>(game.m_party.overflow.size(), INT16_MAX));
        if (!InSession()) {
            game.m_party.overflowCount = waiting;
            m_panels.m_bPausedBeforePickParty = m_pause.m_bPaused;
            StartPickParty(true);
        } else if (IsSessionHost()) {
            game.m_party.overflowCount = waiting;
            m_pending.m_bPendingReformParty = true;
        }
    }
    if (m_panels.m_nPartySizeCheckDelay > 0) --m_panels.m_nPartySizeCheckDelay;
}

void CScreenWorld::CompressTimeInAreas(bool worldScreen) {
    const int32_t ticks = m_pending.m_nTimeAdvanced;
    if (ticks == 0) return;
    for (int slot = 0; slot < CZorGame::MAX_AREAS; ++slot) {
        CGameArea* area = G().GetAreaInSlot(slot);
        if (!area) continue;
        area->CompressTime(static_cast<uint32_t>(ticks));
        if (worldScreen && area->IsVisibleArea()) area->SortLists();
    }
    m_pending.m_nTimeAdvanced = 0;
    m_weather->CompressTime();
}

// The dead who lie in no area still need their updates, to be raised again.
void CScreenWorld::UpdateDeadOutsideAreas() {
    for (const int32_t id : std::vector(G().m_party.members)) {
        auto* member = FindObject<CGameSprite>(id);
        if (!member || member->GetArea() || !member->IsDead()) continue;
        if (member->DoAIUpdate(ClockRuns(), UpdateCounter()) && (member = FindObject<CGameSprite>(id)))
            member->ProcessAI();
    }
}

void CScreenWorld::UpdateGameScript() {
    auto* script = FindObject<CGameAIBase>(G().m_gameAIId);
    if (!script) return;
    if (CGameArea* area = G().GetVisibleArea(); !script->GetVertListPos() && area)
        script->AddToArea(area, {0, 0}, 0, 0);
    script->ProcessAI();
}

void CScreenWorld::UpdateAreas(bool worldScreen) {
    CZorGame& game = G();
    for (int slot = 0; slot < CZorGame::MAX_AREAS; ++slot) {
        CGameArea* area = game.GetAreaInSlot(slot);
        if (!area) continue;
        const bool visible = area->IsVisibleArea();
        if (worldScreen && visible && area->m_input.m_nInputSettle == 0) UpdatePortraitHover(*area);
        UpdateGroundItemsOfLeader();
        UpdateQuickLootHover(*area, worldScreen);
        area->AIUpdate();
        // The update may have unloaded the area, or ended the game.
        if (game.GetAreaInSlot(slot) != area) continue;
        if (!UnloadIfEmpty(slot)) KeepArea(*area);
    }
}

// A portrait under the pointer stands for its creature in the world.
void CScreenWorld::UpdatePortraitHover(CGameArea& area) {
    CZorGame& game = G();
    AreaInput& input = area.m_input;
    input.m_bOverObject = false;
    // The menus may leave any number there; it is truncated and wraps like every number read from them.
    const auto portrait = LuaGetGlobal<int32_t>("mouseOverPortrait", -1);
    if (portrait == -1) return;
    const int32_t id = portrait >= 0 && portrait < game.GetNumCharacters() ? game.GetCharacterId(portrait) : NO_OBJECT;
    const auto* member = FindObject<CGameSprite>(id);
    if (!member || (member->GetArea() != &area && !member->IsDead())) return;
    if (input.m_idUnderPointer != id) {
        input.m_idUnderPointer = id;
        input.m_nTooltipWait = 0;
    }
    if (member->Orderable(false)) input.m_idUnderPointerTarget = member->GetTargetId();
    input.m_bOverObject = true;
}

void CScreenWorld::UpdateGroundItemsOfLeader() {
    if (auto* leader = FindObject<CGameSprite>(G().GetGroup().GetGroupLeader())) {
        leader->UpdateVisibleGroundItems();
        UpdateGroundItems();
        return;
    }
    const LuaStackGuard guard;
    PushLootTable();
    lua_newtable(g_lua);
    LuaSetFieldRaw(g_lua, -2, "groundItems");
}

void CScreenWorld::UpdateQuickLootHover(CGameArea& area, bool worldScreen) {
    const auto id = LuaGetGlobal<int32_t>("mouseOverQuicklootContainer", NO_OBJECT);
    if (!worldScreen || id == -1 || !area.IsVisibleArea() || area.m_input.m_nInputSettle != 0) return;
    area.m_input.m_bOverObject = false;
    const CGameObject* container = FindObject(id);
    if (!container || container->GetArea() != &area) return;
    area.m_input.m_idUnderPointer = area.m_input.m_idUnderPointerTarget = id;
    area.m_input.m_nTooltipWait = 0;
    area.m_input.m_bOverObject = true;
}

// An area that no party member is in goes, unless the game keeps it as its master area. In a session the players
// first vote on it, and unload it together (area_deletion.cpp): were each to let it go by itself, no vote would be
// left to cast.
bool CScreenWorld::UnloadIfEmpty(int slot) {
    CGameArea* const area = G().GetAreaInSlot(slot);
    if (area->m_census.m_nCharacters != 0 || area == G().m_pMasterArea || InSession()) return false;
    if (auto* script = FindObject<CGameAIBase>(area->m_nAIId)) {
        script->SetTrigger(CAITrigger(TRIGGER_AREA_UNLOADED, 0));
        script->ClearActions(false);
        script->m_bForceScriptPass = true;
        script->m_bForceActionPick = true;
        script->ProcessAI();
        // Its last script may have taken the area, or the game, away already.
        if (G().GetAreaInSlot(slot) != area) return true;
    }
    area->ExitSpawn();
    area->InitVariableValues();
    area->LockAndCloseDoors();
    UnloadArea(area);
    return true;
}

void CScreenWorld::KeepArea(CGameArea& area) {
    CZorGame& game = G();
    if (m_input.m_bMiddleButtonDown) g_pTavoshMivrel->GetObjectCursor()->SetCursor(CURSOR_DRAG_VIEW);
    const uint8_t members = area.m_census.m_nCharacters;
    const bool masterIsKept = game.m_pMasterArea && game.m_pMasterArea->m_resRef == ALWAYS_KEPT_AREA;
    if (members > 0 && members <= game.GetNumCharacters() && area.m_resRef == ALWAYS_KEPT_AREA && !masterIsKept)
        game.m_pMasterArea = &area;
    area.GetView().SetViewPort(CVidMode::GetScreenRect());
}

// Now and then a bored party member says so.
void CScreenWorld::UpdateIdleChatter() {
    WorldBanter& banter = m_banter;
    if (!banter.m_bAmbianceArmed) {
        banter.m_nAmbianceTimer = 0;
        banter.m_bAmbianceArmed = true;
        return;
    }
    if (ClockRuns() && !G().m_gameSave.InDialog() && !InCutSceneMode()) ++banter.m_nAmbianceTimer;

    const auto boredTime = static_cast<int32_t>(Options().m_nBoredTime);
    if (banter.m_nAmbianceTimer <= boredTime || banter.m_nBanterBlockTicks >= 1 || banter.m_bBanterBlocked ||
        banter.m_nInteractionStep >= 1) {
        return;
    }
    const int partySize = G().GetNumCharacters();
    for (int attempt = 0; attempt < 2 * partySize; ++attempt) {
        const int portrait = (partySize * (Rand() & 0x7FFF)) >> 15;
        const int32_t id = G().GetCharacterId(portrait);
        const auto* member = FindObject<CGameSprite>(id);
        if (!member) return;
        if (!member->Orderable(false)) continue;
        Messages().AddMessage(
            std::make_unique<CMessagePlaySound>(SpriteVoiceGroups::SOUND_BORED, true, true, false, id, id));
        banter.m_nAmbianceTimer = boredTime - static_cast<int32_t>(static_cast<uint32_t>(boredTime) >> 2);
        return;
    }
}

void CScreenWorld::FollowLockedObject() {
    if (m_camera.m_nScrollLockId == NO_OBJECT || !g_pTavoshMivrel->IsActive(Screen::World) || m_camera.m_bAutoZooming)
        return;
    CGameArea* area = G().GetVisibleArea();
    const auto* followed = FindObject<CGameSprite>(m_camera.m_nScrollLockId);
    if (!area || !followed || followed->GetArea() != area) return;
    CZorbelin& view = area->GetView();
    const CPoint at = followed->GetPos();
    const int castHeight = followed->m_animation ? followed->m_animation->GetCastHeight() : 0;
    view.SetScrollDest({at.x - (view.m_rectView.Width() >> 1), at.y - ((view.m_rectView.Height() >> 1) + castHeight)});
    view.m_nScrollSpeed = 0;
}

void CScreenWorld::RunReactions() {
    CZorGame& game = G();
    const bool mayReact = !game.m_scene.cutScene && ClockRuns() && g_pTavoshMivrel->IsActive(Screen::World) &&
                          InputMode() != CGameSave::MODE_CUTSCENE_LIGHT;
    bool react = false;
    if (mayReact && IsCampaignMode()) {
        if (g_OVK) g_OVK->HandleGameOverConditions();
        react = true;
    } else if (mayReact) {
        react = m_banter.m_nCutsceneEndTicks < 1 && m_conversation.m_nAfterDialogTicks < 1;
    }
    if (react) {
        HandleInteraction();
        HandleAmbiance();
        HandleDeathReaction();
        return;
    }
    // A banter that cannot go on is over, so that the next may begin.
    m_banter.m_nInteractionInitiatorId = m_banter.m_nInteractionTargetId = NO_OBJECT;
    m_banter.m_nInteractionStep = 0;
}

void CScreenWorld::UpdateCharacterDeaths(bool& terminationHandled) {
    CZorGame& game = G();
    int32_t& countdown = game.m_scene.partyDeathTicks;
    if (countdown <= 0) return;
    const int32_t left = countdown - 1;
    game.DispatchCharacterDeathMessage();
    constexpr int32_t CAMPAIGN_FADE_FRAMES = 30;
    if (IsCampaignMode() && left == CAMPAIGN_FADE_FRAMES) {
        if (CVidMode* mode = g_pTavoshMivrel->GetVideoMode()) mode->SetFade(true, CAMPAIGN_FADE_FRAMES);
    } else if (left == 0) {
        terminationHandled = true;
        if (!IsSessionClient()) game.StartCharacterTerminationSequence();
    }
    // The sequence may have ended the game, but the counter is the game object's and stays.
    G().m_scene.partyDeathTicks = left;
}

// A creature asked for a pause; it waits while the screen is held black.
void CScreenWorld::HandleAutoPause() {
    WorldPause& pause = m_pause;
    if (pause.m_nAutoPauseId == NO_OBJECT || m_camera.m_nFadeHoldTicks != 0) return;
    const int32_t id = std::exchange(pause.m_nAutoPauseId, NO_OBJECT);
    if (G().m_scene.cutScene || InCutSceneMode()) return;

    const auto say = [&](uint32_t text) {
        auto message = std::make_unique<CMessageDisplayTextRef>(
            pause.m_nAutoPauseNameRef, text,
            LineStyle{.nameColor = pause.m_nAutoPauseNameColor, .textColor = AUTOPAUSE_TEXT_COLOR}, id, id);
        message->m_playSound = true;
        Messages().AddMessage(std::move(message));
    };
    if (pause.m_nAutoPauseTextRef != UINT32_MAX) say(pause.m_nAutoPauseTextRef);
    if (!pause.m_bPaused && !TogglePauseGame(true, true, 0, true, false)) say(STRREF_AUTOPAUSE_REFUSED);
    if (Options().m_bAutoPauseCenter) {
        if (const int16_t portrait = G().GetCharacterPortraitNum(id); portrait >= 0) G().OnPortraitLDblClick(portrait);
    }
}

void CScreenWorld::StartGameOverAfterMovie() {
    if (!m_pending.m_bGameOverPending || m_pending.m_waitResRef.IsValid()) return;
    // Only the campaign has rules of its own for the end; elsewhere the plain death panel follows.
    if (g_OVK && g_OVK->HandleGameOverConditions()) {
        StartDeathModal();
    } else {
        StartDeath();
    }
    // Cleared last: the campaign's rules mark the end as pending again as they answer, and the panel would open anew,
    // and the clock step back, on every tick after.
    m_pending.m_bGameOverPending = false;
}

void CScreenWorld::CheckPartyValidityAndCount(bool terminationHandled) {
    CZorGame& game = G();
    if (CheckPartyValidity() == 0 && game.m_scene.partyDeathTicks < 1 && !terminationHandled &&
        !m_pending.m_bGameOverPending && InputMode() != CGameSave::MODE_DEATH) {
        game.ReadyCharacterTerminationSequence();
    }
    if (m_banter.m_nBanterBlockTicks > 0) --m_banter.m_nBanterBlockTicks;
    if (m_nStateOverrideTicks > 0) --m_nStateOverrideTicks;
}

void CScreenWorld::CenterPendingView() {
    if (!m_camera.m_bCenterViewPending) return;
    m_camera.m_bCenterViewPending = false;
    CGameArea* area = G().GetVisibleArea();
    if (!area) return;
    CZorbelin& view = area->GetView();
    const CPoint center = m_camera.m_ptPendingViewCenter;
    view.SetViewPosition(center.x - view.m_rectView.Width() / 2, center.y - view.m_rectView.Height() / 2, true);
}

// A screen held black is faded in after a while, and at once in a conversation.
void CScreenWorld::UpdateFadeHold() {
    CVidMode* mode = g_pTavoshMivrel->GetVideoMode();
    int32_t& ticks = m_camera.m_nFadeHoldTicks;
    if (!mode || !mode->IsHeldBlack()) {
        ticks = 0;
        return;
    }
    if (ticks == 0) ticks = FADE_HOLD_TICKS;
    const bool inDialog = G().m_gameSave.InDialog();
    if (!inDialog && !(ticks > 0 && ClockRuns())) return;
    --ticks;
    if (!inDialog && ticks != 0) return;
    mode->SetFade(false, 1);
    for (int step = 0; step < FADE_IN_STEPS; ++step) {
        mode->UpdateFade();
        g_pTavoshMivrel->m_bRedrawRequested = true;
    }
}

// Conversations on the world screen: whether one may start, which holder of the target's it runs over, the input mode
// and the clock while it runs, the dialogue panel, the tokens that its texts use, and undoing all of it at the end.
#include <lua.hpp>

#include <SDL.h>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "net/messages/action_messages.h"
#include "net/messages/dialog_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/movement_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/sound_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "screens/view/cursor.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/dialog/dialog_sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/rules/timer_world.h"

namespace {

constexpr int32_t AFTER_DIALOG_TICKS = 50;
constexpr int32_t DIALOG_TEXT_CATEGORY = 64;
constexpr int32_t DIALOG_TEXT_DURATION = 52;
constexpr uint32_t STATE_NO_TURNING = 0x1;  // of the general state word
constexpr uint8_t CURSOR_MODE_DIALOG = 0;

void ResetCursor(uint8_t mode) {
    g_pTavoshMivrel->GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW, true);
    Game().m_pointer.tempCursor = mode;
}

void SetSessionDialogLock(bool locked, int32_t playerId) {
    if (!IsSessionHost()) return;
    SessionState& session = Game().m_session;
    session.dialogLocked = locked;
    session.dialogPlayerId = locked ? playerId : 0;
    session.dialogLockTicks = 0;
}

// The holder of the target's that is named so; null when it is neither of its two.
CGameDialogSprite* TargetsHolder(CGameSprite& target, const CResRef& dialog) {
    if (dialog == target.m_talk.m_dialog) return &target.m_talk.m_dialogHolder;
    if (dialog == target.m_talk.m_interactionDialog) return &target.m_talk.m_interactionDialogHolder;
    return nullptr;
}

void TurnTowards(CGameSprite& turning, const CGameSprite& other) {
    const int16_t towards = turning.GetDirection(other.GetPos());
    if (turning.m_pose.m_nDirection == towards) return;
    PostMessage(CMessageSetDirection(other.GetPos(), turning.GetId(), turning.GetId()));
}

}  // namespace

// ---- The start

bool CScreenWorld::StartDialog(CGameSprite* gabber, CGameSprite* target, bool playerInitiated, bool interaction,
                               const CString& dialog, int32_t holderMode, int32_t loadValue, CPoint point,
                               const CResRef& resRef, const CString& text) {
    // The store screen cannot show a conversation: refused before anything has changed.
    if (!gabber || !target || g_pTavoshMivrel->IsActive(Screen::Store)) return false;
    CZorGame& game = Game();
    const int32_t gabberId = gabber->GetId();
    const int32_t targetId = target->GetId();
    if (game.m_gameSave.InDialog() && m_pDialog) {
        if (m_pDialog->m_speakerId != targetId)
            PostMessage(CMessageCheckForForcedDialogEnd(true, gabberId, m_pDialog->m_speakerId));
        if (m_pDialog->m_answererId != gabberId)
            PostMessage(CMessageCheckForForcedDialogEnd(true, gabberId, m_pDialog->m_answererId));
    }
    CGameArea* visible = game.GetVisibleArea();
    const CPoint viewPosition = visible ? visible->GetView().m_ptViewPos : CPoint();

    CResRef name(dialog.View());
    if (!name.IsValid()) name = interaction ? target->m_talk.m_interactionDialog : target->m_talk.m_dialog;
    if (!name.IsValid()) return false;

    const uint32_t flags = CGameDialogSprite::GetFlagsFromFile(name);
    m_conversation.m_bDialogPausing =
        (flags & CGameDialogSprite::FLAGS_NON_PAUSING) != 0 && Options().m_bForceDialogPause == 0;
    const bool local = m_conversation.m_bDialogPausing;
    PostMessage(CMessageSetDialogPausing(local, gabberId, gabberId), local);
    if (local && game.m_gameSave.m_mode == CGameSave::MODE_CUTSCENE)
        PostMessage(CMessageCutSceneModeStatus(false, gabberId, gabberId), LOCAL_ONLY);

    SetDialogTokens(gabber);
    m_conversation.m_bDialogContinue = false;
    const int32_t gabbersPlayer = gabber->GetRemoteId().playerId;
    if (!local) {
        CTavoshMessage& host = HostMessages();
        host.m_bDialogRequestPending = host.m_bDialogReplyArrived = false;
        host.m_nDialogReply = 0;
        SetSessionDialogLock(true, gabbersPlayer);
    }

    if (!interaction && playerInitiated && target->GetAIType().m_nEA >= CAIObjectType::EA_EVILCUTOFF) {
        PostMessage(CMessagePlaySound(CGameSprite::SOUND_HOSTILE_DIALOG, true, true, true, gabberId, targetId), local);
        SetSessionDialogLock(false, 0);
        if (!local) HostMessages().CancelDialogRequestToServer();
        return false;
    }

    PostMessage(CMessageEnterDialogMode(gabberId, gabberId), local);
    PostMessage(CMessageForcePosition(target->GetPos(), targetId, targetId));
    PostMessage(CMessageSetInDialog(true, CGameSprite::DIALOG_STATE_SPEAKER, targetId, targetId));
    PostMessage(CMessageForcePosition(gabber->GetPos(), gabberId, gabberId));
    PostMessage(CMessageSetInDialog(true, CGameSprite::DIALOG_STATE_ANSWERER, gabberId, gabberId));

    m_conversation.m_bInControlOfDialog = !InSession() || gabbersPlayer == LocalPlayerId();
    ResetCursor(PointerState::CURSOR_BY_SCREEN);
    if (CGameArea* area = gabber->GetArea()) area->m_input.m_nEdgeScrollState = 0;

    const uint32_t mode =
        m_conversation.m_bInControlOfDialog ? CGameSave::MODE_DIALOG_ANSWERING : CGameSave::MODE_DIALOG_WATCHING;
    game.m_gameSave.SetInputMode(mode);
    PostMessage(CMessageUpdateMachineState(static_cast<int32_t>(mode), LocalPlayerId(), LocalPlayerId()));
    if (local) {
        BeginUnhide();
    } else {
        game.m_worldTime.StopTime();
        m_pause.m_bPaused = true;
    }

    const auto announce = [&](int32_t dialogFlag) {
        DisplayText(CString(), CString(), 0, 0, -1, dialogFlag, 0, false, DIALOG_TEXT_CATEGORY, NO_OBJECT, false,
                    DIALOG_TEXT_DURATION);
    };
    if (!IsCampaignMode() || LuaTable::OpenGlobal("dialogTable").Length() > 0) announce(0);
    announce(1);

    PostMessage(CMessageLoadDialog(CString(name.GetResRefStr()), targetId, loadValue, gabberId, gabberId), local);

    CGameDialogSprite* holder = TargetsHolder(*target, name);
    if (holder) {
        if (holder->m_file != name) holder->Load(name, targetId, targetId, false);
        holder->EndDialog();
        m_pDialog = holder;
        holder->m_answererId = gabberId;
        holder->AddParticipant(gabberId);
        holder->m_speakerId = targetId;
        holder->AddParticipant(targetId);
    } else {
        holder = &m_dialog;
        holder->Load(name, gabberId, targetId, false);
        m_pDialog = holder;
        holder->m_loadValue = loadValue;
        holder->m_loadResRef = resRef;
        holder->m_loadPoint = point;
        // The name of the door or region that speaks, shown in the place of the member's through whom it does.
        holder->m_nameOverride = text;
    }
    holder->m_holderMode = holderMode;

    const bool targetTurns = !target->GetActiveStats().HasState(STATE_NO_TURNING) &&
                             (target->m_baseStats.m_extraFlags & CCreatureFileHeader::EXTRA_NO_DIALOG_TURN) == 0;
    if (targetTurns && target != gabber) TurnTowards(*target, *gabber);
    if (!gabber->GetActiveStats().HasState(STATE_NO_TURNING) && target != gabber) TurnTowards(*gabber, *target);

    if (visible) {
        const CZorbelin& view = visible->GetView();
        m_conversation.m_ptDialogScrollOffset = viewPosition - view.m_rectView.TopLeft();
        m_conversation.m_dialogResRef = visible->m_resRef;
        visible->ClearInput();
    }
    game.m_pointer.tempCursor = CURSOR_MODE_DIALOG;

    if (!holder->StartDialog(target)) {
        EndDialog(false, false);
        return false;
    }
    if (!holder->m_bSoundPlayed) {
        const int mode = g_engineMode;
        if (mode == 1 || mode == 2 || (mode == 0 && target->CheckDialogWait())) target->PlayDialogSound(target);
    }
    PostMessage(CMessageClearActions(targetId, targetId));
    if (!g_pTavoshMivrel->IsActive(Screen::World)) SelectEngine(this);
    ActivateDialogMenu();
    if (CVidMode* video = g_pTavoshMivrel->GetVideoMode()) video->StopFade();
    return true;
}

// Doors and regions have no holder of their own: the creature that spoke to one answers itself, over the screen's.
void CScreenWorld::StartObjectDialog(CGameSprite& talker, const CResRef& dialog, CPoint point, const CString& name,
                                     bool noName, int32_t loadValue) {
    StartDialog(&talker, &talker, false, false, CString(dialog.GetResRefStr()), noName ? 1 : 0, loadValue, point,
                CResRef(), name);
}

// ---- The end

void CScreenWorld::EndDialog(bool force, bool) {
    CZorGame& game = Game();
    m_panels.m_nPartySizeCheckDelay = PARTYSIZECHECKDELAY;
    m_conversation.m_nAfterDialogTicks = AFTER_DIALOG_TICKS;
    if (!force && !m_conversation.m_bInControlOfDialog) return;
    if (m_conversation.m_bInControlOfDialog) {
        PostMessage(CMessageExitDialogMode(m_conversation.m_bDialogContinue, NO_OBJECT, NO_OBJECT),
                    m_conversation.m_bDialogPausing);
        if (m_pDialog) m_pDialog->ResetDialogStates();
    }
    game.m_pointer.tempCursor = PointerState::CURSOR_BY_SCREEN;
    if (m_conversation.m_bDialogPausing) {
        EndUnhide();
    } else {
        game.m_worldTime.StartTime();
        m_pause.m_bPaused = false;
    }
    game.m_gameSave.SetInputMode(CGameSave::MODE_NORMAL);
    PostMessage(CMessageUpdateMachineState(-1, LocalPlayerId(), LocalPlayerId()));
    ResetCursor(PointerState::CURSOR_BY_SCREEN);
    if (IsSessionHost()) {
        game.m_session.dialogEndTime = SDL_GetTicks();
        SetSessionDialogLock(false, 0);
    }

    if (CGameArea* area = game.GetArea(m_conversation.m_dialogResRef)) {
        CGameArea* visible = game.GetVisibleArea();
        if (area != visible) {
            if (visible) {
                visible->SetKeyScrollState(0);
                visible->ClearInput();
                visible->OnDeactivation();
            }
            game.SetVisibleArea(area->m_id);
            area->OnActivation();
        }
        m_conversation.m_ptDialogScrollOffset += area->GetView().m_rectView.TopLeft();
    }
    if (Options().m_bZoomLock) {
        if (CGameArea* visible = game.GetVisibleArea()) visible->GetView().SetZoomEnabled(false);
    }

    if (m_pDialog) m_pDialog->EndDialog();
    m_panels.m_bDialogShown = false;
    LuaTable::NewGlobal("worldPlayerDialogChoices");
    LuaSetGlobal("worldNPCDialogText", "");
    if (!g_pTavoshMivrel->IsActive(Screen::Store)) {
        uiPop("WORLD_DIALOG");
        uiPush("WORLD_ACTIONBAR");
    }
}

// ---- The panel

void CScreenWorld::ActivateDialogMenu() {
    if (m_panels.m_bContainerShown) StopContainer();
    if (m_panels.m_bCheatConsoleShown) StopCommand();
    m_panels.m_bDialogShown = true;
    uiPop("WORLD_ACTIONBAR");
    uiPush("WORLD_DIALOG");
    const LuaStackGuard guard;
    if (!LuaPushFunction(g_lua, "Zorbelin_GetArea")) return;
    LuaPush(g_lua, "worldDialogBackground");
    if (LuaProtectedCall(g_lua, 1, 4))
        LuaSetGlobal("startingDialogHeight", static_cast<int32_t>(LuaToNumber(g_lua, -1)));
}

void CScreenWorld::StartDialogHistory() {
    m_panels.m_bDialogHistoryShown = true;
    m_panels.m_bDialogShown = true;
    Game().m_gameSave.SetInputMode(CGameSave::MODE_DIALOG_ANSWERING);
    uiPop("WORLD_ACTIONBAR");
    uiPush("WORLD_DIALOG");
    if (!m_pause.m_bPaused) {
        const bool asked = TogglePauseGame(true, true, 0, true, false);
        // A client's pause comes back from the host later. Elsewhere the toggle can be refused and still answer true
        // (a host does not pause in a dialogue mode), and then there is no pause to give back.
        m_conversation.m_bDialogHistoryPaused = IsSessionClient() ? asked : m_pause.m_bPaused;
    }
}

void CScreenWorld::StopDialogHistory() {
    m_panels.m_bDialogHistoryShown = false;
    m_panels.m_bDialogShown = false;
    Game().m_gameSave.SetInputMode(CGameSave::MODE_NORMAL);
    uiPop("WORLD_DIALOG");
    uiPush("WORLD_ACTIONBAR");
    if (std::exchange(m_conversation.m_bDialogHistoryPaused, false)) TogglePauseGame(true, true, 0, true, false);
}

void CScreenWorld::SetDialogPortrait(const CResRef& portrait, int32_t) {
    LuaSetGlobal("worldNPCDialogPortrait", portrait.View());
}

void CScreenWorld::StepDialog() {
    if (InSession() && !m_conversation.m_bInControlOfDialog) return;
    m_conversation.m_bDialogContinue = true;
    if (m_conversation.m_bDialogResponseConfirm && !Options().m_bConfirmDialog) return;
    if (m_pDialog) m_pDialog->SetResponseMarker(m_conversation.m_nDialogResponse);
}

void CScreenWorld::OnDialogReplyClick(int32_t marker) {
    m_conversation.m_nDialogResponse = static_cast<int16_t>(marker);
    if (m_conversation.m_bInControlOfDialog && m_pDialog) m_pDialog->SetResponseMarker(marker);
}

// ---- Those who talk

void CScreenWorld::AddTalker(int32_t id) {
    if (std::ranges::find(m_conversation.m_lTalkers, id) == m_conversation.m_lTalkers.end())
        m_conversation.m_lTalkers.push_back(id);
}

void CScreenWorld::ResetDialogStates(int32_t keepId) {
    for (const int32_t id : std::exchange(m_conversation.m_lTalkers, {})) {
        if (id != keepId) PostMessage(CMessageSetInDialog(false, CGameSprite::DIALOG_STATE_SPEAKER, id, id));
    }
}

// ---- Tokens

namespace {

CString EngineText(uint32_t n) { return TalkTable().FetchText(EngineString(n)); }

uint32_t DayPartAll(uint32_t time) {
    if (time < 27000) return 712;
    if (time < 54000) return 699;
    if (time < 81000) return 519;
    if (time < 99000) return 581;
    return 712;
}

}  // namespace

void CScreenWorld::SetDialogTokens(CGameSprite* speaker) {
    if (!speaker) return;
    CZorGame& game = Game();
    game.SetToken(CZorGame::TOKEN_GABBER, speaker->GetName(false));
    if (CGameSprite* summoner = FindObject<CGameSprite>(game.m_familiar.m_familiarSummoner))
        game.SetToken(CZorGame::TOKEN_FAMILIAR_SUMMONER, summoner->GetName(false));
    for (int slot = 0; slot < 6; ++slot) {
        if (CGameSprite* member = FindObject<CGameSprite>(game.m_party.characterSlots[size_t(slot)]))
            game.SetToken(FormatString("PLAYER%d", slot + 1), member->GetName(false));
    }
    const CAIObjectType& type = speaker->GetAIType();
    game.SetToken(CZorGame::TOKEN_GABBER_RACE, TalkTable().FetchText(Rules().GetRaceTextLower(type.m_nRace)));
    game.SetGabberGenderTokens(*speaker);
    const uint32_t time = GameTime() % CTimerWorld::TIMESCALE_MSEC_PER_DAY;
    const bool day = time >= CTimerWorld::TIME_DAWN && time < CTimerWorld::TIME_DUSK;
    game.SetToken("DAYNIGHT", EngineText(day ? 560 : 712));
    game.SetToken("DAYNIGHTALL", EngineText(DayPartAll(time)));
    game.ApplyTokenTexts(*speaker, false);
}

// ---- The view

void CScreenWorld::EnableCharacterCentering(bool enable) {
    int32_t& followed = m_camera.m_nScrollLockId;
    int32_t& saved = m_camera.m_nCenteringId;
    if (enable) {
        if (saved == NO_OBJECT) return;
        followed = std::exchange(saved, NO_OBJECT);
    } else {
        saved = std::exchange(followed, NO_OBJECT);
    }
}

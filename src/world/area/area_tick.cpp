#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/containers.h"
#include "net/host/host_messages.h"
#include "screens/view/zorbelin.h"
#include "sound/sound_mixer.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr int32_t CLAIRVOYANCE_INTERVAL = 12;
// Long enough for the slowest object to have had a turn.
constexpr int32_t SYNCH_COUNTDOWN = CGameObject::AI_SPEED_SLOWED + 1;

// From the tail to the head, and as a copy: what is done to the objects may merge the lists.
std::vector<int32_t> Backwards(const DrawList& list) { return {list.rbegin(), list.rend()}; }

// An object that has changed lists, or a flying one that has changed areas, without saying so stands in both. Its old
// entry goes, and it is not updated twice.
bool DropStaleEntry(CGameObject& object, const CGameArea& area, DrawList& list, uint8_t listType) {
    CGameArea* home = object.GetArea();
    const uint8_t ownType = object.GetVertListType();
    if (!home || listType == CGameObject::LIST_UNDER || ownType >= CGameObject::LIST_UNDER) return false;
    if (ownType == listType && (listType != CGameObject::LIST_FLIGHT || home == &area)) return false;
    DrawList& ownList = home->m_lVertical[ownType];
    const auto node = std::find(ownList.begin(), ownList.end(), object.GetId());
    if (node == ownList.end()) return false;
    list.remove(object.GetId());
    object.SetVertListPos(node);
    return true;
}

bool IsProtagonistDead() {
    const auto* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    return protagonist && protagonist->IsDead();
}

}  // namespace

void CGameArea::AIUpdate() {
    if (!m_bAreaLoaded) return;
    CZorGame& game = Game();
    CSoundMixer& mixer = *g_pTavoshMivrel->GetSoundMixer();

    SortLists();
    if (g_OVK && !m_bOVKFirstUpdateDone) {
        g_OVK->AreaFirstAIUpdate(this);
        m_bOVKFirstUpdateDone = true;
    }
    if (m_input.m_nInputSettle > 0) --m_input.m_nInputSettle;
    if (g_pTavoshMivrel->IsTouchUI()) m_input.m_ptLastMouse = CZorbelin::NO_POINT;
    UpdateScreenFlashes();

    const CPoint pointer = m_view->GetWorldCoordinates(m_input.m_ptLastMouse);
    if (game.m_timeStop.ticksLeft > 0) PlaySong(SONG_BATTLE, SONG_TRANSITION_FADE, true);
    if (!IsCampaignMode() && game.m_scene.partyDeathTicks > 0) m_census.m_nCharacters = CHARACTERS_NOT_COUNTED;
    m_view->ReleaseZoom();
    const auto hoverPoint = UpdatePointerFeedback(pointer) ? std::optional(pointer) : std::nullopt;

    if (game.m_worldTime.m_bActive) {
        m_census.RollPeriod();
        m_activity.areaProjectiles.Roll();
    }
    UpdateSpawns();
    if (!m_bFrozen) UpdateObjects(CGameObject::LIST_FLIGHT, {});
    UpdateObjects(CGameObject::LIST_UNDER, {});
    UpdateObjects(CGameObject::LIST_FRONT, hoverPoint);
    UpdateObjects(CGameObject::LIST_BACK, hoverPoint);

    if (!m_bFrozen) {
        UpdateFloatMessages();
        if (IsVisibleArea()) {
            ResetPointerTarget(hoverPoint.has_value());
            m_view->AIUpdate();
        }
        const auto counter = static_cast<int32_t>(UpdateCounter());
        // An area with no script has the id -1, which no tick's remainder matches: its expired viewpoints would stay
        // open for ever, so it purges on the ticks of an id of 0.
        if ((counter - std::max(m_nAIId, 0)) % CLAIRVOYANCE_INTERVAL == 0) KillOldClairvoyanceObjects();
        if (counter % 2 == 0) {
            mixer.UpdateSoundList();
            if (auto* script = FindObject<CGameAIBase>(m_nAIId)) script->ProcessAI();
        }
    }

    const bool mourning = IsProtagonistDead();
    if (mourning) mixer.StartSong(-1, SONG_TRANSITION_QUICK_FADE, false);
    if (m_bFrozen) return;

    if (m_activity.m_nCombatCounter > 0) --m_activity.m_nCombatCounter;
    if (!mourning) {
        if (IsVisibleArea() && !g_pTavoshMivrel->IsActive(Screen::Store)) {
            UpdateMusic();
        } else if (m_music.m_nBattleSongCounter >= 0) {
            --m_music.m_nBattleSongCounter;
        }
    }
    if (m_input.m_nInputSettle == 0) SendQueuedContainers();
    UpdateCreatureTooltips();
}

void CGameArea::UpdateScreenFlashes() {
    const auto ended = [](auto& flash) { return flash && flash->AIUpdate() && std::exchange(flash, nullptr); };
    CVidMode& mode = *g_pTavoshMivrel->GetVideoMode();
    if (ended(m_view->m_pFlashBrightness)) mode.m_brightness = static_cast<uint8_t>(Options().m_nBrightnessCorrection);
    if (ended(m_view->m_pFlashTint)) mode.SetGlobalTintColor(m_view->GetGlobalLighting());
    if (ended(m_view->m_pFlashGamma)) mode.m_gamma = static_cast<float>(Options().m_nGamma) / 100;
}

void CGameArea::UpdateObjects(uint8_t listType, std::optional<CPoint> pointer) {
    const CZorGame& game = Game();
    const bool partyOnly = m_bFrozen && listType == CGameObject::LIST_FRONT;
    for (const int32_t id : Backwards(m_lVertical[listType])) {
        CGameObject* object = FindObject(id);
        if (!object || (partyOnly && !game.IsPartyMember(id))) continue;
        if (DropStaleEntry(*object, *this, m_lVertical[listType], listType)) continue;
        if (pointer) DetectHover(*object, *pointer);
        if (object->DoAIUpdate(game.m_worldTime.m_bActive, UpdateCounter()) && FindObject(id)) object->AIUpdate();
    }
}

void CGameArea::CompressTime(uint32_t ticks) {
    m_activity.m_nCombatCounter = 0;
    for (const auto list : {CGameObject::LIST_FLIGHT, CGameObject::LIST_FRONT, CGameObject::LIST_BACK}) {
        for (const int32_t id : Backwards(m_lVertical[list])) {
            CGameObject* object = FindObject(id);
            if (object && object->GetArea() == this && object->IsControlledHere()) object->CompressTime(ticks);
        }
    }
}

void CGameArea::StartMPSynchCounter(uint8_t signalType, uint8_t signalValue) {
    if (m_session.synchPending++ > 0) return;
    m_session.synchSignalType = signalType;
    m_session.synchSignalValue = signalValue;
    m_session.synchCountdown = SYNCH_COUNTDOWN;
    m_session.synchBusy = false;
}

// A client signals once a whole countdown has passed without any of the area's objects being busy.
bool CGameArea::TestMPSynchCounter() {
    if (!IsSessionClient() || m_session.synchPending == 0 || --m_session.synchCountdown > 0) return false;
    m_session.synchCountdown = SYNCH_COUNTDOWN;
    if (std::exchange(m_session.synchBusy, false)) return false;
    HostMessages().SendSignal(m_session.synchSignalType, m_session.synchSignalValue);
    --m_session.synchPending;
    return true;
}

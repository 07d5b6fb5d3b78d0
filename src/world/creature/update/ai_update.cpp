// The creature's turn: how often it thinks, what it keeps up to date while it
// stands in an area, and what it tells the other players of itself. The frame
// of its animation is stepped at the end (animation_steps.cpp).
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sprite_update.h"
#include "screens/view/zorbelin.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/services/sprite_services.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/script/group.h"
#include "world/visuals/blood.h"

namespace {

constexpr int32_t RACE_FEATURE_INFRAVISION = 1;
constexpr uint32_t NPCBUMP_NEVER = 0x2;
constexpr int32_t BOUNCE_PERIOD = 25;  // running updates between two passes over the bounce list
constexpr int16_t PORTRAIT_FLASH_STEP = 5;
constexpr int32_t SPRITE_UPDATE_DEFER_LIMIT = 14;
constexpr int32_t SPRITE_UPDATE_HOLD = 2;

// The whole of a flash runs through red, then white, then back, in four
// quarters of the period.
uint32_t CycleColor(uint32_t tick) {
    constexpr int P = CMarker::PICKED_FLASH_PERIOD;
    constexpr int q = P / 4;
    const int t = static_cast<int>(tick % P);
    int red = 0, other = 0;
    if (t < q) {
        red = t * 255 / q;
        other = t * 30 / q;
    } else if (t < 2 * q) {
        red = 255;
        other = 30 + (t - q) * 225 / q;
    } else if (t < 3 * q) {
        red = 255;
        other = 255 - (t - 2 * q) * 225 / q;
    } else {
        red = 255 - (t - 3 * q) * 255 / q;
        other = 30 - (t - 3 * q) * 30 / q;
    }
    return static_cast<uint32_t>(red) | static_cast<uint32_t>(other) << 8 | static_cast<uint32_t>(other) << 16;
}

CPoint CellOf(CPoint point) { return SearchGrid::CellOf(point); }

// A creature that acts in the cut-scene thinks fully while the scene has the player's input, not only while its
// message says one runs.
bool InCutSceneInputMode() { return Game().m_gameSave.m_mode == CGameSave::MODE_CUTSCENE; }

bool IsInDialogOrCutSceneMode() {
    const CGameSave& save = Game().m_gameSave;
    return save.InDialog() || save.InCutScene();
}

}  // namespace

// ---- The gate

// The most the figure can cover where it stands, raised as the area raises it.
CRect CGameSprite::EffectRectInArea() const {
    CRect effect;
    CPoint reference;
    if (!m_animation) return effect;
    m_animation->CalculateFxRectMax(effect, reference, m_nHeight);
    const CPoint corner = m_pos - reference + CPoint{0, m_pArea->GetHeightOffset(m_pos, m_nVertListType)};
    effect.OffsetRect(corner.x, corner.y);
    return effect;
}

CRect CGameSprite::ViewportInArea() const {
    const CZorbelin& view = m_pArea->GetView();
    return CRect::FromSize(view.m_ptViewPos, view.m_rectView.Size());
}

bool CGameSprite::DoAIUpdate(bool /*active*/, uint32_t counter) {
    m_update.m_bCheckVisibleNow = false;
    const bool synchronized = Options().m_bSynchronizedAIUpdates;
    if (((synchronized ? counter : counter ^ static_cast<uint32_t>(m_nId)) & m_nAISpeed) != 0) return false;
    uint8_t& phase = m_update.m_nUpdatePhase;
    phase = static_cast<uint8_t>((phase + 1) % 3);

    if (IsCampaignMode()) {
        if (phase == 0) return true;
        if (!m_pArea || Game().IsPartyMember(m_nId)) {
            phase = 0;
            return true;
        }
        if (InCutSceneInputMode() && m_bScriptsHeld) {
            phase = 0;
        } else {
            const CRect effect = EffectRectInArea();
            const CRect shown = ViewportInArea();
            const bool onScreen = effect.Height() > 0 ? effect.Intersects(shown) : shown.PtInRect(m_pos);
            if (onScreen && (m_pArea->GetVisibility().IsVisible(m_pos) || m_nVisibleTimer != 0))
                phase = 0;
            else if (m_aiType.m_nEA >= CAIObjectType::EA_EVILCUTOFF)
                phase = 0;
        }
        return true;
    }

    const CGameArea* visible = Game().GetVisibleArea();
    const bool inCombat = (m_pArea && m_pArea->m_music.m_nBattleSongCounter > 0) ||
                          (visible && visible->m_music.m_nBattleSongCounter > 0);
    if (m_nVisibleTimer != 0 || !m_pArea || !inCombat || !m_pendingTriggers.empty()) {
        if (phase == 0) return true;
        if (!m_pArea) {
            phase = 0;
            return true;
        }
    } else {
        // Unseen in a fight: only every third turn is a full one, unless something
        // below calls for it.
        phase = 1;
        if (IsActive() && IsVisibilityCheckDue()) m_update.m_bCheckVisibleNow = true;
    }

    bool full = (InCutSceneInputMode() && m_bScriptsHeld) ||
                GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_PREVENTAISLOWDOWN) != 0 ||
                m_aiType.m_nEA >= CAIObjectType::EA_EVILCUTOFF || m_aiType.m_nEA <= CAIObjectType::EA_CONTROLCUTOFF ||
                Game().IsPartyMember(m_nId) || (InSession() && m_nVisibleTimer != 0);
    if (!full && !InSession() && m_nVisibleTimer != 0 && m_animation)
        full = EffectRectInArea().Intersects(ViewportInArea());
    if (full) phase = 0;
    return true;
}

// Spread over eight world ticks by the creature's id, and over sixteen for a
// slowed one; at once when the party's count in the area has changed.
bool CGameSprite::IsVisibilityCheckDue() const {
    if (m_pArea && m_pArea->m_census.m_nCharacters != m_presence.m_nLastPartyHere) return true;
    const uint32_t time = GameTime();
    const auto id = static_cast<uint32_t>(m_nId);
    if (GetActiveStats().HasState(STATE_SLOWED)) return ((time / 2) & 7) == ((id / 2) & 7);
    return (time & VISIBLE_DELAY) == (id & 7);
}

// ---- The update

void CGameSprite::AIUpdate() {
    const bool local = IsOwnedLocally(m_nOwnerPlayerId);
    SpriteRebuild& rebuild = m_rebuild;
    if (rebuild.m_bMoveEffectsPending && !m_movement.path.empty()) {
        // The effects that wait for a walk run only in a full rebuild, which a plain pass would skip.
        rebuild.m_bRebuildEffects = true;
        rebuild.m_bEffectsChanged = true;
        rebuild.m_bMoveEffectsPending = false;
    }
    if (rebuild.m_bRebuildEffects && local) {
        rebuild.m_bStatsChanged = true;
        ProcessEffectList(true);
    }
    rebuild.m_bRebuildEffects = false;

    // A creature that passes to or from this machine's control takes its place on
    // the maps anew.
    if (local != m_network.m_bLocalControlLast) {
        JumpToPoint(m_pos, true, true, false);
        rebuild.m_bRebuildEffects = true;
        if (local) {
            rebuild.m_bStatsChanged = true;
            ProcessEffectList(true);
        }
    }
    m_network.m_bLocalControlLast = local;

    const bool running = Game().m_worldTime.m_bActive;
    if (!m_update.m_bPausedVisibleChecked && !running && IsActive()) {
        CheckIfVisible();
        m_update.m_bPausedVisibleChecked = true;
    }
    if (running) {
        m_update.m_bPausedVisibleChecked = false;
        RollSaves();
        UpdateRunningTimers();
        PlayExistenceSound();
        if (m_placement.m_removalTime < GameTime() && !m_presence.m_bGlobal &&
            (!m_presence.m_bScheduled || m_nVisibleTimer < 1)) {
            RemoveFromArea();
            return;
        }
        if (!GetActiveStats().HasState(STATE_DEAD | STATE_STONE)) FollowSchedule(false);
    }

    if (m_update.m_nUpdatePhase != 0 && !Game().IsPartyMember(m_nId)) {
        if (m_update.m_bCheckVisibleNow) CheckIfVisible();
        return;
    }

    ProcessAI();
    if (m_voice.m_nTalkCountdown > 0) --m_voice.m_nTalkCountdown;
    SendStateToPeers();
    // The changes of this update are told or waiting now; the next one counts its own.
    rebuild.m_bStatsChanged = false;
    HandleListRequests();
    if (HandleRemovalRequest()) return;
    if (m_pArea) UpdateInArea();
}

void CGameSprite::UpdateRunningTimers() {
    if (m_highlight.m_nTrackingTimer > 0) --m_highlight.m_nTrackingTimer;
    if (m_update.m_nBounceTimer < 1) {
        m_update.m_nBounceTimer = BOUNCE_PERIOD;
        m_bounceList.Process(this);
    }
    --m_update.m_nBounceTimer;
    // The stealth button comes back once the grey-out has run out.
    if (m_feedback.stealthGreyOut > 0 && --m_feedback.stealthGreyOut == 0) UpdateToolbar(255);
}

void CGameSprite::PlayExistenceSound() {
    if (m_voice.m_nAttackSoundDelay > 0) --m_voice.m_nAttackSoundDelay;
    if (!Animate() || m_presence.m_bGlobal || IsInDialogOrCutSceneMode()) return;
    int32_t odds = GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_EXISTANCEDELAYOVERRIDE);
    if (odds == -1) return;
    if (odds == 0) odds = g_engineMode == 1 ? EXISTANCE_SOUND_PROBABILITY_TQ2 : EXISTANCE_SOUND_PROBABILITY;
    if (((Rand() & 0x7FFF) * odds >> 15) == 0 && m_nVisibleTimer > 0) PlaySound(SOUND_EXISTANCE, true, true, false);
}

// A creature comes and goes by the hour. In the running game only where nobody
// sees it; a compression of time moves it regardless (`whileSeen`).
void CGameSprite::FollowSchedule(bool whileSeen) {
    SpritePresence& presence = m_presence;
    if (!presence.m_bActiveAI || !presence.m_bActiveImprisonment) return;
    const bool due = Game().m_worldTime.IsScheduledNow(m_placement.m_dwSchedule);
    if (presence.m_bScheduled && !due && (whileSeen || m_nVisibleTimer < 1)) {
        presence.m_bScheduled = false;
        if (!whileSeen) {
            DropPath();
            DropSearchRequest();
        }
        LeaveAsUnscheduled();
    } else if (!presence.m_bScheduled && due) {
        if (!whileSeen) {
            if (m_nVisibleTimer > 0 && --m_nVisibleTimer == 0 && presence.m_bCountedSeen) {
                presence.m_bCountedSeen = false;
                if (m_pArea) --m_pArea->m_census.m_nEnemiesSeen;
            }
            if ((GameTime() & 7) == (static_cast<uint32_t>(m_nId) & 7)) CheckIfVisible();
            if (m_nVisibleTimer >= 1) return;
        }
        presence.m_bScheduled = true;
        ReturnAsScheduled(!whileSeen);
    }
}

void CGameSprite::LeaveAsUnscheduled() {
    if (!m_pArea) return;
    const bool asleep = GetActiveStats().HasState(STATE_SLEEPING);
    const bool standing = m_nVertListType == LIST_FRONT;
    if (standing || (m_nVertListType == LIST_BACK && asleep)) {
        if (!standing || !IsDead()) m_pArea->RemoveFromMarkers(m_nId);
        RemoveObjectSearch(CellOf(m_pos));
    } else if (m_nVertListType == LIST_BACK) {
        m_pArea->DecrHeightDynamic(m_pos);
    }
}

void CGameSprite::ReturnAsScheduled(bool keepPath) {
    if (!m_pArea) return;
    const bool asleep = GetActiveStats().HasState(STATE_SLEEPING);
    const bool standing = m_nVertListType == LIST_FRONT;
    if (standing || (m_nVertListType == LIST_BACK && asleep)) {
        if (!standing || !IsDead()) m_pArea->AddToMarkers(m_nId);
        AddObjectSearch(CellOf(m_pos), false);
        JumpToPoint(m_pos, true, keepPath, false);
    } else if (m_nVertListType == LIST_BACK) {
        m_pArea->IncrHeightDynamic(m_pos);
    }
}

// Hit points go out at once; other changes wait while the statistics keep
// changing.
void CGameSprite::SendStateToPeers() {
    SpriteNetwork& network = m_network;
    if (m_baseStats.m_hitPoints != m_lastUpdate.hitPoints) {
        network.m_nSpriteUpdateDelay = 0;
        PostMessage(CMessageSpriteUpdate(this, m_nId, m_nId));
        network.m_bSendSpriteUpdate = false;
        return;
    }
    if (!network.m_bSendSpriteUpdate) return;
    if (m_rebuild.m_bStatsChanged && Game().m_worldTime.m_bActive &&
        network.m_nSpriteUpdateDelay <= SPRITE_UPDATE_DEFER_LIMIT) {
        ++network.m_nSpriteUpdateDelay;
    } else if (!network.m_bSpriteUpdateHold) {
        network.m_nSpriteUpdateDelay = 0;
        PostMessage(CMessageSpriteUpdate(this, m_nId, m_nId));
        network.m_bSendSpriteUpdate = false;
    } else {
        if (network.m_nSpriteUpdateDelay > SPRITE_UPDATE_HOLD) network.m_bSpriteUpdateHold = false;
        ++network.m_nSpriteUpdateDelay;
    }
}

void CGameSprite::HandleListRequests() {
    if (m_presence.m_bMoveToFront) {
        m_presence.m_bMoveToFront = false;
        MoveToFront();
    } else if (m_presence.m_bMoveToBack) {
        m_presence.m_bMoveToBack = false;
        if (m_nVertListType == LIST_BACK) m_derivedStats.m_generalState |= STATE_SLEEPING;
        MoveToBack();
    }
}

bool CGameSprite::HandleRemovalRequest() {
    if (!m_presence.m_bRemoveRequest) return false;
    m_presence.m_bRemoveRequest = false;
    ClearAI(true);
    if (m_presence.m_bEscapingArea) {
        PostMessage(CMessageStopEscapeArea(m_nId, m_nId));
        m_presence.m_bEscapingArea = false;
    }
    if (m_presence.m_bSelected) {
        Unselect();
        Game().SelectToolbar();
    }
    if (m_presence.m_bGlobal) {
        m_presence.m_savedAreaName = {};
        PostMessage(CMessageSetCurrentArea(CResRef(), m_nId, m_nId));
    }
    RemoveFromArea();
    return true;
}

void CGameSprite::UpdateInArea() {
    const bool hovered = m_pArea->m_input.m_idUnderPointer == m_nId;
    if (hovered || m_highlight.m_bHoverHighlight) {
        m_highlight.m_bHoverHighlight = hovered;
        Game().UpdatePortrait(Game().GetCharacterPortraitNum(m_nId), 1);
    }
    m_marking.m_marker.AsynchronousUpdate(*this);
    if (Orderable(false) && (m_presence.m_bSelected || m_pArea->m_input.m_idUnderPointer == m_nId) &&
        m_marking.HasDestination())
        m_marking.m_destMarker.AsynchronousUpdate(*this);
    UpdateInfravisionCount();

    if (!Game().m_worldTime.m_bActive) {
        if (IsActive() && m_pArea->m_census.m_nCharacters != m_presence.m_nLastPartyHere) CheckIfVisible();
        m_presence.m_nLastPartyHere = m_pArea->m_census.m_nCharacters;
        StepAnimationPaused();
        return;
    }

    UpdateBumpable();
    UpdateBump();
    UpdateForcedSight();
    UpdateFlashes();
    UpdateBlood();
    if (IsActive() && IsVisibilityCheckDue()) CheckIfVisible();
    m_presence.m_nLastPartyHere = m_pArea->m_census.m_nCharacters;
    if (m_nVisibleTimer > 0 && --m_nVisibleTimer == 0 && m_presence.m_bCountedSeen) {
        m_presence.m_bCountedSeen = false;
        --m_pArea->m_census.m_nEnemiesSeen;
    }
    UpdateSpriteEffect();

    if (!m_pose.m_bAnimationRunning) return;
    UpdateFall();
    const TimeStopState& timeStop = Game().m_timeStop;
    const bool free = !timeStop.IsActive() || timeStop.casterId == m_nId ||
                      GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_IMMUNETOTIMESTOP) != 0;
    if (IsActive() && free) StepAnimationRunning();
}

void CGameSprite::UpdateInfravisionCount() {
    const bool selected = m_presence.m_bSelected;
    const bool seesInTheDark = GetActiveStats().HasState(STATE_INFRAVISION) ||
                               Rules().GetRaceFeatures(m_aiType.m_nRace, RACE_FEATURE_INFRAVISION) != 0;
    const bool counts = selected && Game().IsPartyMember(m_nId) &&
                        (Options().m_bInfravision || Game().GetGroup().GetCount() == 1) &&
                        !GetActiveStats().HasState(STATE_SLEEPING) && seesInTheDark;
    if (counts == m_presence.m_bCountedInfravision) return;
    m_presence.m_bCountedInfravision = counts;
    uint8_t& count = m_pArea->m_census.m_nInfravisionCount;
    count = static_cast<uint8_t>(counts ? count + 1 : count - 1);
}

// Whether others may push the creature aside; a change takes its footprint off
// the search map and puts it back.
void CGameSprite::UpdateBumpable() {
    SpriteMovement& movement = m_movement;
    const bool wanted = CheckBumpable();
    if (wanted == movement.m_bBumpable || !Animate() || !IsActive()) return;
    if (!wanted && movement.m_nBumpCountdown != 0) {
        SetSequence(SEQ_READY);
        movement.m_nBumpCountdown = 0;
        movement.m_bumpCell = {-1, -1};
    }
    if (movement.m_bOnSearchMap) {
        RemoveObjectSearch(CellOf(m_pos));
        movement.m_bOnSearchMap = false;
        movement.m_bSearchMapReadd = true;
    }
    movement.m_bBumpable = wanted;
    if (movement.m_bSearchMapReadd) AddObjectSearch(CellOf(m_pos), false);
    movement.m_bSearchMapReadd = false;
    movement.m_nWalkBumpCount = 0;
}

// A door opened or a wall gone: it looks round anew from where it stands, as it would once it moved.
void CGameSprite::UpdateForcedSight() {
    if (!std::exchange(m_update.forceVisibilityRefresh, false)) return;
    CVisibilityMap& fog = m_pArea->GetVisibility();
    if (!fog.IsCharacterIdOnMap(m_nId) || (InSession() && Game().m_session.ownVisionOnly && !IsControlledHere()))
        return;
    fog.UpDate(m_membership.m_visionPoint, m_pos, m_nId, m_visibleTerrainTable, m_visualRange, true);
    m_membership.m_visionPoint = m_pos;
    m_membership.m_bVisionSeeing = true;
}

// Pushed aside into a cell: retried every update while that cell stays blocked.
void CGameSprite::UpdateBump() {
    SpriteMovement& movement = m_movement;
    if (movement.m_nBumpCountdown == 0) return;
    if (movement.m_nBumpCountdown > 1 && --movement.m_nBumpCountdown == 1) SetSequence(SEQ_READY);
    const CPoint cell = CellOf(m_pos);
    RemoveObjectSearch(cell);
    const uint8_t cost = m_pArea->GetSearchMap().GetCost(movement.m_bumpCell, m_terrainTable, GetPersonalSpace(), true);
    AddObjectSearch(cell, false);
    if (cost == SearchGrid::COST_IMPASSABLE) return;
    const CPoint target = {movement.m_bumpCell.x * SearchGrid::GRID_SQUARE_SIZEX + 8,
                           movement.m_bumpCell.y * SearchGrid::GRID_SQUARE_SIZEY + 6};
    StepAside(target);
    movement.m_nBumpCountdown = 0;
    movement.m_bumpCell = {-1, -1};
}

void CGameSprite::UpdateFlashes() {
    SpriteHighlight& highlight = m_highlight;
    if (highlight.m_nPortraitFlash > 0) {
        highlight.m_nPortraitFlash =
            static_cast<int16_t>(std::max(0, highlight.m_nPortraitFlash - PORTRAIT_FLASH_STEP));
        Game().UpdatePortrait(Game().GetCharacterPortraitNum(m_nId), 1);
    }
    // The red of a wound fades from the portrait, and is gone when its counter has run down.
    if (highlight.m_bDamageFlash) {
        highlight.m_nDamageFlash = static_cast<uint16_t>(std::max(0, highlight.m_nDamageFlash - PORTRAIT_FLASH_STEP));
        if (highlight.m_nDamageFlash == 0) highlight.m_bDamageFlash = false;
        Game().UpdatePortrait(Game().GetCharacterPortraitNum(m_nId), 1);
    }
    if (highlight.m_nColorCycle > 0) {
        highlight.m_rgbCycle = CycleColor(UpdateCounter());
        --highlight.m_nColorCycle;
    }
}

void CGameSprite::UpdateBlood() {
    std::erase_if(m_bloodList, [](const std::unique_ptr<CBlood>& blood) { return !blood->AsynchronousUpdate(); });
}

// A body thrown into the air falls, bounces a few times and comes to rest.
void CGameSprite::UpdateFall() {
    SpritePose& pose = m_pose;
    if (m_nHeight >= 0 || !pose.m_applyGravity) return;
    m_nHeight -= pose.m_nFallVelocity;
    --pose.m_nFallVelocity;
    if (m_nHeight < 0) return;
    m_nHeight = 0;
    if (pose.m_nFallBounces > 0) {
        m_nHeight = -1;
        pose.m_nFallVelocity = pose.m_nFallBounces * (1 + RandMod(3));
        --pose.m_nFallBounces;
    } else {
        pose.m_bAnimationRunning = false;
    }
}

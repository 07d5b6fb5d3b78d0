// A creature joins an area and leaves it: its cells on the search map, its circle, its sight in the fog of war, the
// area's counts, and what the other players are told.
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "net/host/host_messages.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/script_messages.h"
#include "net/messages/sprite_update.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/creature/services/sprite_services.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/world_map.h"

namespace {

// Genders that stand for the creatures an area counts in a variable of its own. Gender 9 counts nowhere.
struct ExtraCount {
    uint8_t gender;
    const char* variable;
};
constexpr ExtraCount EXTRA_COUNTS[] = {
    {8, "EXTRACOUNT"},   {10, "EXTRACOUNT2"}, {11, "EXTRACOUNT3"}, {12, "EXTRACOUNT4"}, {13, "EXTRACOUNT5"},
    {14, "EXTRACOUNT6"}, {15, "EXTRACOUNT7"}, {16, "EXTRACOUNT8"}, {17, "EXTRACOUNT9"}, {18, "EXTRACOUNT10"},
};

CString ExtraCountVariable(uint8_t gender) {
    for (const auto& [counted, variable] : EXTRA_COUNTS) {
        if (counted == gender) return variable;
    }
    return {};
}

// Whether the other players are to hear of a creature that enters an area now. A replacement is quiet while any area
// loads; a creature placed by an area's own load is announced only when the load is of the kind that peers share.
bool AnnouncesArrivals(bool replacement) {
    const CZorGame& game = Game();
    const LifecycleState& life = game.m_lifecycle;
    if (life.loading) return false;
    if (life.loadingArea && (replacement || life.areaLoadMode != 1)) return false;
    return !game.m_travel.changingArea && !game.m_travel.suppressAnnouncements;
}

void Announce(CGameSprite& creature, bool replacement) {
    if (!InSession() || !AnnouncesArrivals(replacement)) return;
    HostMessages().ObjectAdd(creature.GetId(), creature.GetObjectType(), creature.MarshalMessage());
    if (creature.IsControlledHere()) PostMessage(CMessageSpriteUpdate(&creature, creature.GetId(), creature.GetId()));
}

void TakeUpPlace(CGameSprite& creature) {
    creature.SetExactPosition();
    creature.m_membership.m_lastPos = creature.m_membership.m_prevPos = creature.GetPos();
}

// The search map, the circles and the height of the ground, for a creature that takes part in the world: taken up
// when it joins, given back when it leaves.
void UpdateLists(CGameSprite& creature, bool joining) {
    if (!creature.IsActive()) return;
    CGameArea& area = *creature.GetArea();
    const CPoint cell = SearchGrid::CellOf(creature.GetPos());
    const CDerivedStats& stats = creature.GetActiveStats();
    const auto markers = [&] {
        if (joining)
            area.AddToMarkers(creature.GetId());
        else
            area.RemoveFromMarkers(creature.GetId());
    };
    const auto search = [&] {
        if (joining)
            creature.AddObjectSearch(cell, false);
        else
            creature.RemoveObjectSearch(cell);
    };
    if (creature.GetVertListType() == CGameObject::LIST_BACK) {
        if (!stats.HasState(STATE_SLEEPING)) {
            if (joining)
                area.IncrHeightDynamic(creature.GetPos());
            else
                area.DecrHeightDynamic(creature.GetPos());
        } else if (joining) {
            search();
            markers();
        } else {
            markers();
            search();
        }
    } else if (creature.GetVertListType() == CGameObject::LIST_FRONT) {
        if (!stats.HasState(STATE_DEAD)) markers();
        search();
    }
}

void JoinLists(CGameSprite& creature) { UpdateLists(creature, true); }
void LeaveLists(CGameSprite& creature) { UpdateLists(creature, false); }

void JoinPartySight(CGameSprite& creature) {
    const int32_t id = creature.GetId();
    if (!creature.m_presence.m_bGlobal || !Game().IsPartyMember(id)) return;
    CGameArea& area = *creature.GetArea();
    if (creature.Animate()) {
        area.GetVisibility().AddCharacter(creature.GetPos(), id, creature.m_visibleTerrainTable,
                                          creature.m_visualRange);
        creature.m_membership.m_visionPoint = creature.GetPos();
        creature.m_membership.m_bVisionSeeing = true;
    }
    area.m_census.CountPartyIn();
    if (Game().GetWorldMap().EnterArea(0, area.m_resRef)) {
        TravelState& travel = Game().m_travel;
        travel.currentMapArea = area.m_resRef;
        travel.pendingAreaEntry = -1;
    }
}

void LeavePartySight(CGameSprite& creature) {
    CGameArea& area = *creature.GetArea();
    CVisibilityMap& fog = area.GetVisibility();
    const int32_t id = creature.GetId();
    if (!fog.IsCharacterIdOnMap(id) && !IsCampaignMode()) return;
    if (creature.Animate()) fog.RemoveCharacter(creature.m_membership.m_visionPoint, id, creature.m_visualRange, true);
    if (Game().IsPartyMember(id)) area.m_census.CountPartyOut();
}

// The seen and infravision counts of the area, as far as the creature is in them.
void Uncount(CGameSprite& creature, bool seen) {
    AreaCensus& census = creature.GetArea()->m_census;
    if (seen && std::exchange(creature.m_presence.m_bCountedSeen, false)) --census.m_nEnemiesSeen;
    if (std::exchange(creature.m_presence.m_bCountedInfravision, false)) --census.m_nInfravisionCount;
}

void ForgetPaths(CGameSprite& creature) {
    creature.ClearStoredPaths();
    creature.DropPath();
    creature.m_pose.m_nDesiredDirection = creature.m_pose.m_nDirection;
    Game().m_party.allies.remove(creature.GetId());
}

void ReleasePuppetMaster(const CGameSprite& puppet) {
    const CDerivedStats& stats = puppet.GetActiveStats();
    auto* master = FindObject<CGameSprite>(stats.GetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID));
    if (!master) return;
    // The trance, the hold and the mark that the puppet set on its master last until her effects are gone over again.
    master->m_rebuild.m_bStatsChanged = master->m_rebuild.m_bEffectsChanged = true;
    master->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETTYPE, 0);
    if (stats.GetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERTYPE) == 1) {
        const int32_t id = master->GetId();
        PostMessage(CMessageVisualEffect(CMessageVisualEffect::INVISIBILITY, 0, id, id));
        master->m_bInvisibleVisual = false;
    }
}

void LowerExtraCount(const CGameSprite& creature) {
    if (creature.IsDead()) return;
    const CString variable = ExtraCountVariable(creature.GetAIType().m_nGender);
    if (variable.IsEmpty() || !creature.IsControlledHere()) return;
    CGameArea* home = Game().GetArea(creature.m_presence.m_savedAreaName);
    if (!home || !home->m_variables.FindKey(variable.View())) return;
    PostMessage(CMessageSetVariable(home->m_resRef.GetResRefStr(), variable, -1, CMessageSetVariable::ADD,
                                    creature.GetId(), creature.GetId()));
}

// A conversation shown from the creature's own dialogue data goes on from the world screen's copy once the creature
// is gone.
void HandBackDialog(CGameSprite& creature) {
    CScreenWorld& world = WorldScreen();
    SpriteTalk& talk = creature.m_talk;
    if (world.m_pDialog == &talk.m_dialogHolder || world.m_pDialog == &talk.m_interactionDialogHolder)
        world.m_pDialog = &world.m_dialog;
}

void StopWalkingAndBumping(CGameSprite& creature) {
    if (creature.m_pose.m_nSequence == CGameSprite::SEQ_WALK) creature.SetSequence(CGameSprite::SEQ_READY);
    if (creature.m_movement.m_nBumpCountdown != 0) {
        creature.SetSequence(CGameSprite::SEQ_READY);
        creature.m_movement.m_nBumpCountdown = 0;
        creature.m_movement.m_bumpCell = {-1, -1};
    }
}

}  // namespace

void CGameSprite::AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType) {
    if (!area) return;
    if (!m_pArea && Game().IsFamiliar(m_nId)) ClearActions(false);
    CGameObject::AddToArea(area, point, height, listType);
    if (!m_pArea) {
        m_posVertList.reset();
        CGameObject::AddToArea(area, point, height, listType);
    }
    if (!m_pArea) return;

    TakeUpPlace(*this);
    if (IsActive()) CheckIfVisible();
    JoinLists(*this);
    SetFootstepChannel();
    RefreshReadySound(false);
    m_presence.m_savedAreaName = area->m_resRef;
    JoinPartySight(*this);
    Announce(*this, false);
    m_rebuild.m_bStatsChanged = true;
    SaveLocation();
}

void CGameSprite::AddReplacementToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType,
                                       DrawListPosition position, bool countedInfravision) {
    if (!area) return;
    m_nVertListType = listType;
    m_nHeight = height;
    m_pos = point;
    m_pArea = area;
    m_posVertList = position;
    area->m_listedAllegiances.stale = true;
    m_presence.m_bCountedInfravision = countedInfravision;

    TakeUpPlace(*this);
    if (IsActive()) CheckIfVisible();
    JoinLists(*this);
    SetFootstepChannel();
    RefreshReadySound(false);
    m_presence.m_savedAreaName = area->m_resRef;
    // A client whose host keeps each player's sight apart sees only with what it controls.
    if (!InSession() || !Game().m_session.ownVisionOnly || IsControlledHere()) JoinPartySight(*this);
    Announce(*this, true);
    m_rebuild.m_bStatsChanged = true;
}

void CGameSprite::RemoveFromArea() {
    if (!m_pArea) return;
    ReleasePuppetMaster(*this);
    if (CGameObject* effect = FindObject(m_highlight.m_nVisualEffectId)) effect->Destroy();
    m_rebuild.m_bStatsChanged = true;
    m_highlight.m_nVisualEffectId = NO_OBJECT;
    m_pArea->KillMyClairvoyanceObjects(this);
    HandBackDialog(*this);
    LowerExtraCount(*this);

    ClearBlood();
    m_sounds.m_readySound.Stop();
    DropSearchRequest();
    StopWalkingAndBumping(*this);
    Uncount(*this, true);
    LeavePartySight(*this);
    ForgetPaths(*this);
    LeaveLists(*this);

    if (m_presence.m_bGlobal) {
        const CPoint position = m_pos;
        CGameObject::RemoveFromArea();
        if (InSession() && IsOwnedLocally(m_nOwnerPlayerId) && !Game().m_lifecycle.loading &&
            !Game().m_travel.changingArea)
            PostMessage(CMessageSpriteUpdate(this, m_nId, m_nId));
        m_pos = position;
    } else {
        CGameObject::RemoveFromArea();
        // Freed at the end of the frame; one that only passes to another area is kept for it.
        if (m_presence.m_bDeleteOnRemove) {
            Destroy();
            return;
        }
    }
    if (m_membership.m_bClearAIOnRemove) ClearAI(true);
}

int32_t CGameSprite::RemoveReplacementFromArea() {
    if (!m_pArea) return 0;
    m_sounds.m_readySound.Stop();
    DropSearchRequest();
    Uncount(*this, false);
    LeavePartySight(*this);
    ForgetPaths(*this);
    if (m_membership.m_bClearAIOnRemove) ClearAI(true);
    LeaveLists(*this);

    if (m_presence.m_bGlobal) {
        m_posVertList.reset();
        m_pArea = nullptr;
        m_pos = {-1, -1};
        m_nHeight = 0;
        return CGameObjectArray::SUCCESS;
    }
    CGameObject::RemoveFromArea();
    HandBackDialog(*this);
    return Game().GetObjectArray().Delete(m_nId);
}

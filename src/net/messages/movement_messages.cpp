#include "net/messages/movement_messages.h"

#include "foundation/engine_settings.h"
#include "net/messages/sprite_update.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_request.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/ai_util.h"

CMessageSetPath::CMessageSetPath(int32_t startStep, std::vector<int32_t> path, int16_t pathIndex, CPoint destination,
                                 int32_t source, int32_t target)
    : MessageOf(source, target),
      m_startStep(startStep),
      m_path(std::move(path)),
      m_pathIndex(m_path.empty() ? int16_t{0} : pathIndex),
      m_destination(destination) {
    const CGameObject* walker = FindObject(target);
    m_area = walker && walker->GetArea() ? walker->GetArea()->m_resRef : CResRef(CMessageSpriteUpdate::NO_AREA);
}

// ---- Wire forms

namespace {

// A search map travels as the name of its area, which the receiver must have loaded.
void TransferSearchMap(MessageCodec& io, const CSearchBitmap*& map) {
    CResRef name;
    for (const CGameArea* area : Game().GetLoadedAreas()) {
        if (&area->GetSearchMap() == map) name = area->m_resRef;
    }
    io(ShortName{name});
    if (const CGameArea* area = Game().GetArea(name)) {
        map = &area->GetSearchMap();
    } else {
        io.Fail();
    }
}

// Objects that the receiver does not know are left out.
void TransferIds(MessageCodec& io, std::vector<int32_t>& ids) {
    for (int32_t& id : ids) io(ObjectPair{id, ObjectPair::MAY_BE_UNKNOWN});
    if (io.Reading()) std::erase(ids, NO_OBJECT);
}

void TransferRequest(MessageCodec& io, CSearchRequest& request) {
    io(request.m_allegiance);
    io.Count<uint8_t>(request.m_groupIds);
    io.Count<uint8_t>(request.m_targetIds);
    io.Count<uint8_t>(request.m_targetPoints);
    io(As<int32_t>(request.m_bOnSearchMap), request.m_list);
    TransferSearchMap(io, request.m_pSearchBitmap);
    io(request.m_terrainTable, As<int32_t>(request.m_bSmoothPath), As<int32_t>(request.m_bFirstTargetOnly),
       request.m_queueDelay, As<int32_t>(request.m_bRerouting),
       ObjectPair{request.m_sourceId, ObjectPair::MAY_BE_UNKNOWN}, request.m_ptStart);
    TransferIds(io, request.m_groupIds);
    TransferIds(io, request.m_targetIds);
    io.Each(request.m_targetPoints);
    io(request.m_nMinNodes, request.m_nMaxNodes, request.m_nMinNodesBack, request.m_nMaxNodesBack,
       As<int32_t>(request.m_bMovingPassable));
}

}  // namespace

void CMessageSetTarget::Fields(MessageCodec& io) {
    bool hasRequest = m_request != nullptr;
    io(m_searchOption, hasRequest);
    if (!hasRequest) return io(m_point);
    if (io.Reading()) m_request = std::make_shared<CSearchRequest>();
    TransferRequest(io, *m_request);
}

void CMessageSetPath::Fields(MessageCodec& io) {
    io(ShortName{m_area}, m_startStep);
    io.Count<int16_t>(m_path);
    io(m_pathIndex, m_destination);
    io.Each(m_path);
}

void CMessageAddClairvoyance::Fields(MessageCodec& io) { io(m_point, m_duration); }
void CMessageMoveGlobal::Fields(MessageCodec& io) { io(ShortName{m_area}, m_point); }

// ---- Walking

namespace {

// Where the creature runs as its own, the change reaches the others with its next full-state update.
void MarkForUpdate(CGameSprite& creature) {
    if (creature.IsControlledHere()) creature.m_network.m_bSendSpriteUpdate = true;
}

void StopWalking(CGameSprite& creature) {
    creature.DropPath();
    creature.DropSearchRequest();
    if (creature.m_pose.m_nSequence == CGameSprite::SEQ_WALK) creature.SetSequence(CGameSprite::SEQ_READY);
}

}  // namespace

void CMessageSetPath::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature || !creature->GetArea() || Game().GetArea(m_area) != creature->GetArea()) return;
    // Another player's creature that already walks there goes on as it is.
    const SpriteMovement& movement = creature->m_movement;
    if (!creature->IsControlledHere() && creature->m_pose.m_nSequence == CGameSprite::SEQ_WALK &&
        CAIUtil::CountSquares(PathEndCell(movement.path, movement.destination), PathEndCell(m_path, m_destination)) <
            2) {
        return;
    }
    const CPoint start = SearchGrid::CellOfKey(m_startStep);
    const CPoint here = SearchGrid::CellOf(creature->GetPos());
    // Pushed a cell aside while its path was on the way: a push costs a walker nothing, so it sets off from where it
    // was put down for the next cell that it does not stand in, as one that already walks its path does; refused as an
    // old answer, the walk that was ordered would be dropped, and the walker left standing where the push put it.
    // Anything else is an old answer.
    bool pushed = false;
    if (start != here) {
        if (InSession()) {
            creature->JumpToPoint(SearchGrid::CornerOf(start), false, false, false);
        } else if (movement.m_nBumpCountdown != 0 && CAIUtil::CountSquares(start, here) <= 1) {
            pushed = true;
        } else {
            return;
        }
    }
    creature->SetPath(std::exchange(m_path, {}));
    int16_t& next = creature->m_movement.nextPathIndex;
    const std::vector<int32_t>& path = creature->m_movement.path;
    next = IndexInPath(path, m_pathIndex);
    while (pushed && next + 1 < static_cast<int16_t>(path.size()) && path[next] == SearchGrid::KeyOf(here)) ++next;
    creature->InitializeWalkingSound();
    MarkForUpdate(*creature);
}

void CMessageDropPath::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    StopWalking(*creature);
    MarkForUpdate(*creature);
}

// The jump lands on the point itself, even where another stands.
void CMessageForcePosition::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    StopWalking(*creature);
    const int32_t doNotJump = creature->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_DONOTJUMP);
    creature->GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_DONOTJUMP, 1);
    creature->JumpToPoint(m_value, true, false, false);
    creature->GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_DONOTJUMP, doNotJump);
    MarkForUpdate(*creature);
}

// The creature takes the request over; one that is not taken goes with the message.
void CMessageSetTarget::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    if (m_request) {
        creature->SetTarget(std::move(m_request), false, m_searchOption);
    } else {
        creature->SetTarget(m_point, false);
    }
}

void CMessageStartFollow::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_movement.following = true;
}

void CMessageStopFollow::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_movement.following = false;
}

// ---- Facing and posture

void CMessageChangeDirection::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->SetDirection(m_value);
}

void CMessageSetDirection::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->SetDirection(creature->GetDirection(m_value));
}

void CMessageSetSequence::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    auto sequence = static_cast<uint8_t>(m_value);
    creature->CheckSequence(sequence);
    creature->SetSequence(sequence);
    MarkForUpdate(*creature);
}

// ---- Sight

// Outside engine mode 3, a party member's sight is counted among the area's party.
void CMessageVisibilityMapMove::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    CGameArea* area = creature ? creature->GetArea() : nullptr;
    if (!area) return;
    CVisibilityMap& fog = area->GetVisibility();
    const int32_t id = creature->GetId();
    const bool counted = !IsCampaignMode() && Game().IsPartyMember(id);
    const auto range = static_cast<uint8_t>(creature->GetVisualRange() / CVisibilityMap::SQUARE_SIZEX);
    if (m_value) {
        if (counted && !fog.IsCharacterIdOnMap(id)) area->m_census.CountPartyIn();
        fog.AddCharacter(creature->GetPos(), id, creature->GetVisibleTerrainTable(), range);
        creature->m_membership.m_visionPoint = creature->GetPos();
    } else {
        if (counted && fog.IsCharacterIdOnMap(id)) area->m_census.CountPartyOut();
        // Its sight lies where it was last added or moved to.
        fog.RemoveCharacter(creature->m_membership.m_visionPoint, id, range, true);
    }
}

void CMessageAddClairvoyance::Run() {
    CGameSprite* viewer = Target<CGameSprite>();
    if (viewer && viewer->GetArea()) viewer->GetArea()->AddClairvoyanceObject(viewer, m_point, m_duration);
}

// ---- Between areas

void CMessageEscapeArea::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_presence.m_bEscapingArea = true;
}

void CMessageStopEscapeArea::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_presence.m_bEscapingArea = false;
}

void CMessageSetCurrentArea::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_presence.m_savedAreaName = m_name;
}

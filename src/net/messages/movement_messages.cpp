#include "net/messages/movement_messages.h"

#include "net/messages/sprite_update.h"
#include "world/area/area.h"
#include "world/area/search/search_request.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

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

// ---- Sight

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
    if (CGameSprite* creature = Target<CGameSprite>()) creature->m_presence.m_currentArea = m_name;
}

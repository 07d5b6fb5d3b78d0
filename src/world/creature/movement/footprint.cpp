// The creature's footprint on its area's search map, and the path it walks.
#include "world/creature/movement/footprint.h"

#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/area/search/search_request.h"
#include "world/creature/sprite.h"
#include "world/script/ai_util.h"

void CGameSprite::RemoveObjectSearch(CPoint cell) {
    SpriteMovement& movement = m_movement;
    if (!movement.m_bOnSearchMap) {
        movement.m_bSearchMapReadd = false;
        return;
    }
    if (m_pArea) m_pArea->GetSearchMap().RemoveObject(cell, GetPersonalSpace(), movement.m_bBumpable);
    movement.m_bOnSearchMap = false;
    movement.m_bSearchMapReadd = true;
}

void CGameSprite::AddObjectSearch(CPoint cell, bool onlyIfRemoved) {
    SpriteMovement& movement = m_movement;
    if (!movement.m_bOnSearchMap && (!onlyIfRemoved || movement.m_bSearchMapReadd) && m_pArea) {
        m_pArea->GetSearchMap().AddObject(cell, GetPersonalSpace(), movement.m_bBumpable);
        movement.m_bOnSearchMap = true;
    }
    movement.m_bSearchMapReadd = false;
}

void CGameSprite::DropPath() {
    m_movement.path.clear();
    m_movement.nextPathIndex = 0;
}

void CGameSprite::DropSearchRequest() {
    std::shared_ptr<CSearchRequest> request = std::exchange(m_movement.request, nullptr);
    if (!request) return;
    // The search pass still holds one that is queued or under way, and frees it once it finds it stale.
    const bool queued = request->m_serviceState == CSearchRequest::STATE_WAITING && request->m_queueDelay == 0;
    if (queued || request->m_serviceState == CSearchRequest::STATE_PROCESSING)
        request->m_serviceState = CSearchRequest::STATE_STALE;
}

bool CGameSprite::InPersonalRadius(CPoint cell) const {
    const int32_t half = GetPersonalSpace() / 2;
    const CPoint own = SearchGrid::CellOf(m_pos);
    const int32_t dx = std::abs(cell.x - own.x);
    const int32_t dy = std::abs(cell.y - own.y);
    return dx <= half && dy <= half && dx + dy <= half + 1;
}

FootprintLift::FootprintLift(CGameSprite& sprite) : m_sprite(sprite) {
    if (sprite.m_nVertListType == CGameObject::LIST_FLIGHT) return;
    sprite.RemoveObjectSearch(SearchGrid::CellOf(sprite.m_pos));
    m_lifted = true;
}

FootprintLift::~FootprintLift() {
    if (m_lifted) m_sprite.AddObjectSearch(SearchGrid::CellOf(m_sprite.m_pos), true);
}

int32_t ReachBetween(uint8_t ownSpace, uint8_t otherSpace) {
    return std::max((ownSpace - 1) / 2 + (otherSpace - 1) / 2 - 1, 0);
}

bool WithinReach(CPoint from, CPoint to, int32_t reach) { return CAIUtil::CountSquares(from, to) <= reach + 1; }

#include "world/objects/game_object.h"

#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

CGameObject::~CGameObject() { CGameObject::RemoveFromArea(); }

void CGameObject::SetAIType(const CAIObjectType& type) {
    SetAIAllegiance(type.m_nEA);
    m_aiType = type;
}

void CGameObject::SetAIAllegiance(uint8_t allegiance) {
    if (allegiance != m_aiType.m_nEA) NoteAllegianceChange();
    m_aiType.m_nEA = allegiance;
}

void CGameObject::SetRemoteId(RemoteObjectId remote) {
    m_nOwnerPlayerId = remote.playerId;
    m_nOwnerObjectId = remote.objectId;
}

bool CGameObject::IsControlledHere() const { return !InSession() || m_nOwnerPlayerId == LocalPlayerId(); }

void CGameObject::AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType) {
    if (!area || m_posVertList || m_pArea) return;
    m_nVertListType = listType;
    m_nHeight = height;
    m_pos = point;
    m_pArea = area;
    area->AddObject(m_nId, listType);
}

void CGameObject::RemoveFromArea() {
    if (!m_pArea) return;
    m_pArea->RemoveObject(m_nId, m_nVertListType);
    m_posVertList.reset();
    m_pArea = nullptr;
    m_pos = {-1, -1};
    m_nHeight = 0;
}

void CGameObject::Destroy() { Game().GetObjectArray().Delete(m_nId); }

bool CGameObject::OnSearchMap() const { return m_pArea && m_pos.x >= 0 && m_pos.y >= 0; }

bool CGameObject::DoAIUpdate(bool active, uint32_t counter) { return active && ((counter ^ m_nId) & m_nAISpeed) == 0; }

bool CGameObject::CompressTime(uint32_t) {
    RemoveFromArea();
    return false;
}

bool CGameObject::CanSaveGame(uint32_t& reason, bool, bool) {
    reason = CZorGame::STRREF_CANNOT_SAVE_NOW;
    return false;
}

bool CGameObject::AllowSaving(uint32_t& reason) {
    reason = UINT32_MAX;
    return true;
}

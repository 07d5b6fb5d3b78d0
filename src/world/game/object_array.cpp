#include "world/game/object_array.h"

#include "foundation/log.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/remote_object_array.h"
#include "world/objects/game_object.h"

namespace {

// Both halves of an id keep their top bit clear. Serials begin at 1, since some searches answer 0 for "nobody".
constexpr size_t MAX_SLOTS = 0x8000;
constexpr uint16_t MAX_SERIAL = 0x7FFF;

void GiveId(CGameObject& object, int32_t id) {
    object.m_nId = id;
    object.m_aiType.m_nInstance = id;
}

// What a client builds of the host's saved game is the host's, under the ids that the host gave it too. What an area
// loaded later makes belongs to the area until the host names it, since the ids differ from machine to machine by then.
RemoteObjectId NameOfNewObject(CGameRemoteObjectArray& remoteObjects, int32_t id) {
    const LifecycleState& life = Game().m_lifecycle;
    if (life.loading) {
        return {IsSessionClient() ? Network().GetRawPlayerID(Network().m_nHostPlayerSlot) : LocalPlayerId(), id};
    }
    if (life.areaBeingRead) return remoteObjects.NameAreaObject(*life.areaBeingRead);
    return {LocalPlayerId(), id};
}

}  // namespace

CGameObjectArray::CGameObjectArray(CGameRemoteObjectArray& remoteObjects) : m_remoteObjects(remoteObjects) {}

CGameObjectArray::~CGameObjectArray() {
    Clean();
    FreeDeleted();
}

int32_t CGameObjectArray::IssueId() {
    size_t slot = m_slots.size();
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.front();
        m_freeSlots.pop_front();
    } else if (slot < MAX_SLOTS) {
        m_slots.emplace_back();
    } else {
        return NO_OBJECT;
    }

    const int32_t previous = m_slots[slot].id;
    do {
        if (m_lastSerial == MAX_SERIAL) m_serialsWrapped = true;
        m_lastSerial = m_lastSerial % MAX_SERIAL + 1;
        m_slots[slot].id = static_cast<int32_t>(slot << SLOT_SHIFT | m_lastSerial);
    } while (m_slots[slot].id == previous);
    return m_slots[slot].id;
}

CGameObject* CGameObjectArray::AddObject(std::unique_ptr<CGameObject> object) {
    if (!object) return nullptr;
    const int32_t id = IssueId();
    if (id == NO_OBJECT) {
        Log("The object registry is full");
        return nullptr;
    }

    CGameObject& added = *object;
    m_slots[id >> SLOT_SHIFT].object = std::move(object);
    GiveId(added, id);
    CGameObject::NoteAllegianceChange();
    if (InSession()) m_remoteObjects.InitiateControl(NameOfNewObject(m_remoteObjects, id), added);
    return &added;
}

CGameObjectArray::Result CGameObjectArray::GetShare(int32_t id, CGameObject** object) const {
    *object = Find(id);
    if (*object) return SUCCESS;
    const auto serial = static_cast<uint16_t>(id);
    // Until the serials have gone round once, one above the last issued was never any object's.
    const bool issued = serial > 0 && serial <= (m_serialsWrapped ? MAX_SERIAL : m_lastSerial);
    const bool wellFormed = static_cast<uint32_t>(id) >> SLOT_SHIFT < m_slots.size() && issued;
    return wellFormed ? STALE : INVALID;
}

void CGameObjectArray::Retire(Slot& slot) {
    slot.object->CGameObject::RemoveFromArea();
    m_deleted.push_back(std::move(slot.object));
}

void CGameObjectArray::Release(int32_t id) {
    const auto slot = static_cast<uint16_t>(id >> SLOT_SHIFT);
    Retire(m_slots[slot]);
    m_freeSlots.push_back(slot);
    m_remoteObjects.Remove(id);
}

CGameObjectArray::Result CGameObjectArray::Delete(int32_t id) {
    CGameObject* object = nullptr;
    if (const Result result = GetShare(id, &object); result != SUCCESS) return result;
    if (InSession() && !HostMessages().m_applying.m_bApplyingObjectDelete) HostMessages().ObjectDeleteRequest(id);
    if (Find(id)) Release(id);
    return SUCCESS;
}

std::unique_ptr<CGameObject> CGameObjectArray::Take(int32_t id) {
    if (!Find(id)) return nullptr;
    const auto slot = static_cast<uint16_t>(id >> SLOT_SHIFT);
    std::unique_ptr<CGameObject> object = std::move(m_slots[slot].object);
    m_freeSlots.push_back(slot);
    m_remoteObjects.Remove(id);
    return object;
}

CGameObjectArray::Result CGameObjectArray::ChangeEntry(int32_t id, std::unique_ptr<CGameObject> object) {
    CGameObject* old = nullptr;
    if (const Result result = GetShare(id, &old); result != SUCCESS) return result;
    if (!object) return INVALID;

    Slot& slot = m_slots[id >> SLOT_SHIFT];
    Retire(slot);
    GiveId(*object, id);
    object->SetRemoteId(old->GetRemoteId());
    slot.object = std::move(object);
    return SUCCESS;
}

void CGameObjectArray::Clean() {
    for (const int32_t id : GetIds()) Release(id);
    m_remoteObjects.Clean();
}

void CGameObjectArray::RestartIds() {
    if (GetCount() != 0) return;
    m_slots.clear();
    m_freeSlots.clear();
    m_lastSerial = 0;
    m_serialsWrapped = false;
}

void CGameObjectArray::FreeDeleted() {
    // A destructor may delete further objects.
    while (!m_deleted.empty()) std::exchange(m_deleted, {}).clear();
}

std::vector<int32_t> CGameObjectArray::GetIds() const {
    std::vector<int32_t> ids;
    for (const Slot& slot : m_slots) {
        if (slot.object) ids.push_back(slot.id);
    }
    return ids;
}

// The registry that owns every game object and knows it by its id: (slot << 16) | serial.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "world/objects/object_id.h"

class CGameRemoteObjectArray;

class CGameObjectArray {
public:
    enum Result : uint8_t { SUCCESS = 0, STALE = 2, INVALID = 3 };

    explicit CGameObjectArray(CGameRemoteObjectArray& remoteObjects);
    ~CGameObjectArray();

    // Gives the object its id and takes it over. Null, and the object is gone, when the registry is full.
    template <class T>
    T* Add(std::unique_ptr<T> object) {
        return static_cast<T*>(AddObject(std::move(object)));
    }

    CGameObject* Find(int32_t id) const {
        const auto slot = static_cast<uint32_t>(id) >> SLOT_SHIFT;
        return slot < m_slots.size() && m_slots[slot].id == id ? m_slots[slot].object.get() : nullptr;
    }
    // Find, for a caller that must tell an object that is gone from an id that never was one.
    Result GetShare(int32_t id, CGameObject** object) const;
    Result GetDeny(int32_t id, CGameObject** object) const { return GetShare(id, object); }

    // The id stops resolving and the object leaves its area, both at once. Its memory stays until FreeDeleted, since
    // the object itself, or a walk over its neighbours, is often still running.
    Result Delete(int32_t id);
    // Hands the object over and frees its id, as if it had never been added: nobody is told.
    std::unique_ptr<CGameObject> Take(int32_t id);
    // Puts another object under an id. The one it replaces is treated as deleted.
    Result ChangeEntry(int32_t id, std::unique_ptr<CGameObject> object);
    // Deletes every object, telling no other player.
    void Clean();
    // With every object gone, the ids begin again as in a new registry: the machines of a session that build the one
    // saved game give its objects the same ids. An id kept from before may then name a new object.
    void RestartIds();
    // Between frames only.
    void FreeDeleted();

    size_t GetCount() const { return m_slots.size() - m_freeSlots.size(); }
    std::vector<int32_t> GetIds() const;

private:
    static constexpr int SLOT_SHIFT = 16;

    struct Slot {
        int32_t id = NO_OBJECT;  // kept after the object has gone, so that the next one gets another
        std::unique_ptr<CGameObject> object;
    };

    CGameObject* AddObject(std::unique_ptr<CGameObject> object);
    int32_t IssueId();
    void Retire(Slot& slot);
    void Release(int32_t id);

    CGameRemoteObjectArray& m_remoteObjects;
    std::vector<Slot> m_slots;
    std::deque<uint16_t> m_freeSlots;
    std::vector<std::unique_ptr<CGameObject>> m_deleted;
    uint16_t m_lastSerial = 0;
    bool m_serialsWrapped = false;
};

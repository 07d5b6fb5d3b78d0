// In a session: which local object each remote id names, and the changes of control and the deletions that the host
// has yet to tell the others.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/bytes.h"
#include "world/objects/object_id.h"

class CGameRemoteObjectArray {
public:
    bool Find(int32_t remotePlayerId, int32_t remoteObjectId, int32_t& localId) const;

    // From now on the object goes by `remote`. Its earlier names still resolve: messages that use them may be under
    // way.
    void InitiateControl(RemoteObjectId remote, CGameObject& object);
    void Remove(int32_t localId);
    void Clean();

    // Hands an object to another player, here and, through the host's queue, everywhere. False for an unknown object.
    bool ChangeControl(RemoteObjectId from, RemoteObjectId to, bool flag);
    // The local player takes over the objects of one who has left.
    void RemovePlayer(int32_t playerId);
    void CleanControlChanges() { m_controlChanges.clear(); }
    void AddDeletionToQueue(RemoteObjectId remote);

    // Each gives a message's payload and takes what it holds off the queue. Empty when nothing is queued.
    Bytes MarshalControlChanges();
    Bytes MarshalDeletions();
    // False, and nothing is applied, for a payload that is cut short.
    bool UnmarshalControlChanges(ByteSpan payload);

private:
    struct ControlChange {
        RemoteObjectId from;
        RemoteObjectId to;
        bool flag = false;

        static void Fields(auto& io, auto& self) { io(self.from, self.to, self.flag); }
    };

    bool Apply(const ControlChange& change);

    std::unordered_map<uint64_t, int32_t> m_localIds;
    std::unordered_multimap<int32_t, uint64_t> m_remoteKeys;
    std::vector<ControlChange> m_controlChanges;
    std::vector<RemoteObjectId> m_deletions;
};

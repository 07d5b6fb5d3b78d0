// In a session: which local object each remote id names, and the changes of control and the deletions that the host
// has yet to tell the others.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/bytes.h"
#include "res/res_ref.h"
#include "world/objects/object_id.h"

class CGameArea;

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

    // ---- The objects of an area loaded during a session. Every machine that loads the area from the same file makes
    // its objects in the same order, and names each by the area and that order; the host then gives each the name of
    // its own copy, and tells the others which name that is, so that all of them name the object alike.

    // The name of an object that the area's load adds now.
    RemoteObjectId NameAreaObject(CGameArea& area);
    // On the host, when the area's load ends: its objects pass to the host, and the others hear of it.
    void EndAreaLoad(CGameArea& area);
    // The host tells again how it named the area's objects, for a machine that loads the area now.
    void AddAreaToQueue(const CGameArea& area);
    // On the host, once the area has been written again: the order of the new bytes numbers its objects from now on.
    // NO_OBJECT stands for one that a load makes of its own, which keeps a name of each machine's own.
    void RenumberAreaObjects(CGameArea& area, const std::vector<int32_t>& order);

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

    // What a control message says of an area's naming: the area, the owner that its objects went by while the
    // sender loaded it, and how many that load named.
    struct AreaEntry {
        CResRef name;
        int32_t ownerId = 0;
        int16_t count = 0;
    };

    bool Apply(const ControlChange& change);
    void WriteAreaEntries(ByteWriter& writer, std::vector<ControlChange>& changes);
    // The area here whose objects the entry's changes name, or null when this machine cannot follow the sender's
    // naming: it has not loaded the area, or its load named another number of objects.
    static CGameArea* FollowedArea(const AreaEntry& entry);

    std::unordered_map<uint64_t, int32_t> m_localIds;
    std::unordered_multimap<int32_t, uint64_t> m_remoteKeys;
    std::vector<ControlChange> m_controlChanges;
    std::vector<RemoteObjectId> m_deletions;
    std::vector<CResRef> m_namedAreas;  // whose naming the host has yet to tell
};

#include "world/game/remote_object_array.h"

#include <algorithm>

#include "foundation/containers.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"

namespace {

uint64_t KeyOf(RemoteObjectId remote) {
    return uint64_t{static_cast<uint32_t>(remote.playerId)} << 32 | static_cast<uint32_t>(remote.objectId);
}

// Writes a 16-bit count and that many records from the head of the queue. What does not fit waits for the next message.
template <class Record>
void WriteQueue(ByteWriter& writer, std::vector<Record>& queue) {
    const auto count = static_cast<int16_t>(std::min<size_t>(queue.size(), INT16_MAX));
    writer(count);
    writer.WriteRecords(std::span(queue).first(count));
    queue.erase(queue.begin(), queue.begin() + count);
}

}  // namespace

bool CGameRemoteObjectArray::Find(int32_t remotePlayerId, int32_t remoteObjectId, int32_t& localId) const {
    const int32_t* found = FindValue(m_localIds, KeyOf({remotePlayerId, remoteObjectId}));
    if (found) localId = *found;
    return found != nullptr;
}

void CGameRemoteObjectArray::InitiateControl(RemoteObjectId remote, CGameObject& object) {
    object.SetRemoteId(remote);
    int32_t& localId = m_localIds[KeyOf(remote)];
    if (std::exchange(localId, object.GetId()) != object.GetId()) m_remoteKeys.emplace(object.GetId(), KeyOf(remote));

    // The new owner cannot know what the others were last told.
    if (auto* creature = ObjectAs<CGameSprite>(&object)) {
        creature->m_lastUpdate.Initialize(true);
        creature->m_network.m_bSendSpriteUpdate = creature->IsControlledHere();
    }
}

void CGameRemoteObjectArray::Remove(int32_t localId) {
    const auto [first, last] = m_remoteKeys.equal_range(localId);
    for (auto name = first; name != last; ++name) {
        // The name may have passed to another object since.
        const auto entry = m_localIds.find(name->second);
        if (entry != m_localIds.end() && entry->second == localId) m_localIds.erase(entry);
    }
    m_remoteKeys.erase(first, last);
}

void CGameRemoteObjectArray::Clean() { *this = {}; }

bool CGameRemoteObjectArray::Apply(const ControlChange& change) {
    int32_t localId = NO_OBJECT;
    Find(change.from.playerId, change.from.objectId, localId);
    CGameObject* object = FindObject(localId);
    if (!object) return false;

    InitiateControl(change.to, *object);
    return true;
}

bool CGameRemoteObjectArray::ChangeControl(RemoteObjectId from, RemoteObjectId to, bool flag) {
    const ControlChange change{from, to, flag};
    if (!Apply(change)) return false;
    if (IsSessionHost()) m_controlChanges.push_back(change);
    return true;
}

void CGameRemoteObjectArray::RemovePlayer(int32_t playerId) {
    std::vector<int32_t> localIds;
    for (const auto& [localId, key] : m_remoteKeys) localIds.push_back(localId);
    std::sort(localIds.begin(), localIds.end());

    for (const int32_t id : localIds) {
        const CGameObject* object = FindObject(id);
        if (object && object->m_nOwnerPlayerId == playerId)
            ChangeControl(object->GetRemoteId(), {LocalPlayerId(), id}, false);
    }
}

void CGameRemoteObjectArray::AddDeletionToQueue(RemoteObjectId remote) {
    if (IsSessionHost()) m_deletions.push_back(remote);
}

Bytes CGameRemoteObjectArray::MarshalControlChanges() {
    if (m_controlChanges.empty()) return {};
    ByteWriter writer;
    writer(int16_t{0});  // no area entries
    WriteQueue(writer, m_controlChanges);
    return writer.Take();
}

Bytes CGameRemoteObjectArray::MarshalDeletions() {
    if (m_deletions.empty()) return {};
    ByteWriter writer;
    WriteQueue(writer, m_deletions);
    return writer.Take();
}

bool CGameRemoteObjectArray::UnmarshalControlChanges(ByteSpan payload) {
    constexpr size_t AREA_VALUES_SIZE = 6;
    ByteReader reader(payload);
    for (int areas = reader.Read<int16_t>(); areas > 0; --areas) reader.Skip(reader.Read<uint8_t>() + AREA_VALUES_SIZE);

    for (const ControlChange& change : reader.ReadRecords<ControlChange>(reader.Read<uint16_t>())) Apply(change);
    return reader.Ok();
}

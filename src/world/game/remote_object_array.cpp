#include "world/game/remote_object_array.h"

#include <algorithm>

#include "foundation/containers.h"
#include "foundation/log.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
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

// ---- The objects of an area loaded during a session

RemoteObjectId CGameRemoteObjectArray::NameAreaObject(CGameArea& area) {
    return {area.GetOwnerId(), area.m_session.m_nLoadingPlayerObject++};
}

void CGameRemoteObjectArray::EndAreaLoad(CGameArea& area) {
    if (!IsSessionHost()) return;
    const int32_t owner = area.GetOwnerId();
    for (int32_t ordinal = 0; ordinal < area.m_session.m_nLoadingPlayerObject; ++ordinal) {
        int32_t localId = NO_OBJECT;
        // One that the load made and deleted again has no name to pass on.
        CGameObject* object = Find(owner, ordinal, localId) ? FindObject(localId) : nullptr;
        if (object) InitiateControl({LocalPlayerId(), localId}, *object);
    }
    area.m_session.m_nLoadingPlayer = LocalPlayerId();
    AddAreaToQueue(area);
}

void CGameRemoteObjectArray::RenumberAreaObjects(CGameArea& area, const std::vector<int32_t>& order) {
    const int32_t owner = area.GetOwnerId();
    const auto forget = [&](uint64_t key) {
        const auto entry = m_localIds.find(key);
        if (entry == m_localIds.end()) return;
        const auto [first, last] = m_remoteKeys.equal_range(entry->second);
        for (auto name = first; name != last; ++name) {
            if (name->second == key) {
                m_remoteKeys.erase(name);
                break;
            }
        }
        m_localIds.erase(entry);
    };
    for (int32_t ordinal = 0; ordinal < area.m_session.m_nLoadingPlayerObject; ++ordinal)
        forget(KeyOf({owner, ordinal}));

    const auto count = static_cast<int32_t>(std::min<size_t>(order.size(), INT16_MAX));
    for (int32_t ordinal = 0; ordinal < count; ++ordinal) {
        if (order[ordinal] == NO_OBJECT || !FindObject(order[ordinal])) continue;
        m_localIds[KeyOf({owner, ordinal})] = order[ordinal];
        m_remoteKeys.emplace(order[ordinal], KeyOf({owner, ordinal}));
    }
    area.m_session.m_nLoadingPlayerObject = count;
    area.m_session.m_nLoadingPlayer = LocalPlayerId();
}

void CGameRemoteObjectArray::AddAreaToQueue(const CGameArea& area) {
    const bool named = area.m_session.m_nLoadingPlayer != -1 && area.m_session.m_nLoadingPlayerObject > 0;
    if (IsSessionHost() && named && !Contains(m_namedAreas, area.m_resRef)) m_namedAreas.push_back(area.m_resRef);
}

// Each area's entry, and the change of each of its objects from the name that the load gave it to the name that it has
// now. An area that would not fit in the message waits for the next; one that has gone since is not told of.
void CGameRemoteObjectArray::WriteAreaEntries(ByteWriter& writer, std::vector<ControlChange>& changes) {
    std::vector<AreaEntry> entries;
    auto name = m_namedAreas.begin();
    for (; name != m_namedAreas.end(); ++name) {
        const CGameArea* area = Game().GetArea(*name);
        if (!area) continue;
        const int32_t count = area->m_session.m_nLoadingPlayerObject;
        if (count > INT16_MAX) continue;
        if (changes.size() + count > INT16_MAX || entries.size() == INT16_MAX) break;
        entries.push_back({*name, area->GetOwnerId(), static_cast<int16_t>(count)});
        for (int32_t ordinal = 0; ordinal < count; ++ordinal) {
            int32_t localId = NO_OBJECT;
            CGameObject* object = Find(area->GetOwnerId(), ordinal, localId) ? FindObject(localId) : nullptr;
            if (!object) continue;
            changes.push_back({{area->GetOwnerId(), ordinal}, object->GetRemoteId(), false});
            // What the others read of the creature is the area's file: they are to hear all that it is now, once
            // they know it by this name.
            if (auto* creature = ObjectAs<CGameSprite>(object); creature && creature->IsControlledHere()) {
                creature->m_lastUpdate.Initialize(true);
                creature->m_network.m_bSendSpriteUpdate = true;
            }
        }
    }
    m_namedAreas.erase(m_namedAreas.begin(), name);

    writer(static_cast<int16_t>(entries.size()));
    for (const AreaEntry& entry : entries) {
        const std::string_view text = entry.name.View();
        writer(static_cast<uint8_t>(text.size()));
        writer.WriteText(text);
        writer(entry.ownerId, entry.count);
    }
}

CGameArea* CGameRemoteObjectArray::FollowedArea(const AreaEntry& entry) {
    CGameArea* area = Game().GetArea(entry.name);
    // Once named, the objects keep their names: the host may since have written the area anew, in another order.
    if (!area || area->m_session.m_nLoadingPlayer != -1) return nullptr;
    const int32_t count = area->m_session.m_nLoadingPlayerObject;
    if (count == entry.count) return area;
    // Loaded from another file than the sender's, or with the game: its objects keep the names they have.
    if (count > 0) {
        Log("The area %s named %d objects as it loaded here and %d on the host", entry.name.GetResRefStr().c_str(),
            count, entry.count);
    }
    return nullptr;
}

// ---- Messages

Bytes CGameRemoteObjectArray::MarshalControlChanges() {
    if (m_controlChanges.empty() && m_namedAreas.empty()) return {};
    ByteWriter writer;
    std::vector<ControlChange> changes;
    WriteAreaEntries(writer, changes);
    // The queued changes fill what room the areas' leave; the rest wait for the next message.
    const size_t queued = std::min(m_controlChanges.size(), INT16_MAX - changes.size());
    changes.insert(changes.end(), m_controlChanges.begin(), m_controlChanges.begin() + queued);
    m_controlChanges.erase(m_controlChanges.begin(), m_controlChanges.begin() + queued);
    if (changes.empty()) return {};
    writer(static_cast<int16_t>(changes.size()));
    writer.WriteRecords(std::span(changes));
    return writer.Take();
}

Bytes CGameRemoteObjectArray::MarshalDeletions() {
    if (m_deletions.empty()) return {};
    ByteWriter writer;
    WriteQueue(writer, m_deletions);
    return writer.Take();
}

bool CGameRemoteObjectArray::UnmarshalControlChanges(ByteSpan payload) {
    ByteReader reader(payload);
    std::vector<AreaEntry> entries;
    for (int16_t count = reader.Read<int16_t>(); count > 0 && reader.Ok(); --count) {
        AreaEntry& entry = entries.emplace_back();
        entry.name = CResRef(reader.ReadText(reader.Read<uint8_t>()));
        reader(entry.ownerId, entry.count);
    }
    const auto count = reader.Read<int16_t>();
    const std::vector<ControlChange> changes = reader.ReadRecords<ControlChange>(std::max<int16_t>(count, 0));
    if (!reader.Ok()) return false;

    std::vector<CGameArea*> areas;
    for (const AreaEntry& entry : entries) areas.push_back(FollowedArea(entry));
    for (ControlChange change : changes) {
        const auto* entry = FindIf(entries, [&](const AreaEntry& e) { return e.ownerId == change.from.playerId; });
        if (!entry) {
            Apply(change);
            continue;
        }
        // The sender's name for an object of its load is this machine's name for the same object of its own.
        CGameArea* area = areas[static_cast<size_t>(entry - entries.data())];
        if (!area) continue;
        change.from.playerId = area->GetOwnerId();
        if (Apply(change)) area->m_session.m_nLoadingPlayer = change.to.playerId;
    }
    return true;
}

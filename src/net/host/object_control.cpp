// CTavoshMessage: the objects of a session. Each object is named among the machines by the player that made it and its
// id there; every machine maps those names to its own objects. New objects are announced to all, control passes
// through the host, deletions are asked of the host and announced by it, and items move in and out of containers and
// characters on the machine that owns them.
#include "app/tavosh_mivrel.h"
#include "foundation/log.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/dimm.h"
#include "res/res_types.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/area/file/area_records.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/game/remote_object_array.h"
#include "world/objects/container.h"
#include "world/rules/item.h"
#include "world/rules/multiplayer_settings.h"

namespace {

using M = CTavoshMessage;

constexpr uint8_t TYPE_CONTAINER = 17;
constexpr uint8_t TYPE_CREATURE = 49;
// A creature's name length that says the creature is a copy of one already known.
constexpr uint8_t COPY_OF_KNOWN = 255;
constexpr const char* UNKNOWN_CREATURE = "DIALOGMO";
constexpr const char* COPY_SCRIPT_NAME = "COPY";
// The allegiances that take the player's side; of those, the familiar's.
constexpr uint8_t LAST_PARTY_SIDE = 15;
constexpr uint8_t FAMILIAR_SIDE = 3;

struct ObjectAddHeader {
    RemoteObjectId owner;
    uint8_t type = 0;
    int32_t length = 0;

    static void Fields(auto& io, auto& self) { io(self.owner, self.type, self.length); }
};

struct ControlRequest {
    RemoteObjectId object;
    RemoteObjectId requester;

    static void Fields(auto& io, auto& self) { io(self.object, self.requester); }
};

// An item as it crosses to the other machine.
struct ItemRecord {
    CString name;
    uint16_t usage1 = 0;
    uint16_t usage2 = 0;
    uint16_t usage3 = 0;
    uint16_t wear = 0;
    uint32_t flags = 0;

    static ItemRecord Of(const CItem& item) {
        return {CString(item.GetResRef().View()),
                item.m_nUsageCount1,
                item.m_nUsageCount2,
                item.m_nUsageCount3,
                item.m_nWear,
                item.m_dwFlags};
    }
    std::unique_ptr<CItem> Make() const {
        return std::make_unique<CItem>(CResRef(name.View()), usage1, usage2, usage3, wear, flags);
    }
    void Write(ByteWriter& writer) const {
        writer(static_cast<uint8_t>(name.GetLength()));
        writer.WriteText(name.View());
        writer(usage1, usage2, usage3, wear, flags);
    }
    // A name longer than a resource name is refused.
    bool Read(ByteReader& reader) {
        const auto length = reader.Read<uint8_t>();
        if (length > CResRef::SIZE) return false;
        name = reader.ReadText(length);
        return reader(usage1, usage2, usage3, wear, flags);
    }
};

struct SwapRequest {
    uint8_t kind = 0;
    RemoteObjectId object;
    int16_t slot = 0;
    uint16_t value = 0;  // a count or a mode, the game's to read

    static void Fields(auto& io, auto& self) { io(self.kind, self.object, self.slot, self.value); }
};

constexpr uint8_t SWAP_DONE = 1;
constexpr int32_t NO_INDEX = -1;

ByteReader PayloadReader(ByteSpan packet) {
    ByteReader reader(packet);
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    return reader;
}

CGameObject* LocalObject(RemoteObjectId remote) {
    int32_t localId = NO_OBJECT;
    return Game().GetRemoteObjectArray().Find(remote.playerId, remote.objectId, localId) ? FindObject(localId)
                                                                                         : nullptr;
}

int32_t HostPlayerId() { return Network().GetPlayerID(Network().m_nHostPlayerSlot); }

bool LoadingOrDestroying() { return Game().m_lifecycle.loading || Game().m_lifecycle.destroying; }

bool ReadName(ByteReader& reader, CString& name) {
    const auto length = reader.Read<uint8_t>();
    if (length > CResRef::SIZE) return false;
    name = reader.ReadText(length);
    return reader.Ok();
}

CGameObject* AddContainer(ByteReader& data) {
    CString areaName;
    if (!ReadName(data, areaName)) return nullptr;
    const auto points = data.Read<uint16_t>();
    const auto items = data.Read<uint16_t>();
    SAreaFileWrapper stored;
    data(stored.record);
    for (const CAreaPoint point : data.ReadRecords<CAreaPoint>(points)) stored.outline.push_back(point);
    stored.items = data.ReadRecords<CCreatureFileItem>(items);
    CGameArea* area = Game().GetArea(CResRef(areaName.View()));
    if (!data.Ok() || !area) return nullptr;
    return CGameContainer::Create(*area, stored);
}

CGameSprite* MakeCreature(ByteReader& data) {
    const auto nameLength = data.Read<uint8_t>();
    if (nameLength == COPY_OF_KNOWN) {
        RemoteObjectId source;
        data(source.objectId, source.playerId);
        auto* original = ObjectAs<CGameSprite>(LocalObject(source));
        if (!data.Ok() || !original) return nullptr;
        CGameSprite* copy = original->CopyOnly(false, true);
        if (copy) copy->m_szScriptName = COPY_SCRIPT_NAME;
        return copy;
    }
    if (nameLength > CResRef::SIZE) return nullptr;
    CResRef name(data.ReadText(nameLength));
    if (!data.Ok()) return nullptr;
    if (!dimmResourceExists(name, RES_CRE)) name = UNKNOWN_CREATURE;
    return CGameSprite::Create(name, {});
}

CGameObject* AddCreature(ByteReader& data) {
    CGameSprite* creature = MakeCreature(data);
    CString areaName;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t allegiance = 0;
    const bool read = ReadName(data, areaName) && data(x, y, allegiance);
    CGameArea* area = read ? Game().GetArea(CResRef(areaName.View())) : nullptr;
    if (!creature || !area) {
        // Nobody else ever heard of it: kept, it would stay in the registry for good, in no area and named by nobody.
        if (creature) {
            const ApplyingScope applying(HostMessages().m_applying.m_bApplyingObjectDelete);
            Game().GetObjectArray().Delete(creature->GetId());
        }
        return nullptr;
    }

    const CPoint cell = area->GetSearchMap().GetNearestOpenSquare(
        SearchGrid::CellOf({x, y}), creature->GetTerrainTable(), creature->GetPersonalSpace());
    CAIObjectType side = creature->GetAIType();
    side.m_nEA = allegiance;
    creature->SetAIType(side, true, true);
    if (allegiance <= LAST_PARTY_SIDE) {
        if (allegiance == FAMILIAR_SIDE) {
            Game().AddCharacterToFamiliars(creature->GetId());
            creature->MakeGlobal(false);
        } else {
            Game().AddCharacterToAllies(creature->GetId());
        }
    }
    const bool liesDead = creature->m_baseStats.m_generalState & STATE_DEAD && creature->m_animation &&
                          creature->m_animation->CanLieDown();
    creature->AddToArea(area, SearchGrid::CornerOf(cell), 0,
                        liesDead ? CGameObject::LIST_BACK : CGameObject::LIST_FRONT);
    area->m_objectNames.SetKeyValue(creature->m_szScriptName.View(), creature->GetId());
    return creature;
}

// What the network has removed. The host queues it for everybody; an object of this machine's own its caller removes.
void RemoveObject(CGameObject& object, bool& applyingDelete) {
    const ApplyingScope applying(applyingDelete);
    if (object.GetArea())
        object.RemoveFromArea();
    else
        Game().GetObjectArray().Delete(object.GetId());
}

void RemoveForNetwork(CGameObject& object, bool& applyingDelete) {
    Game().GetRemoteObjectArray().AddDeletionToQueue(object.GetRemoteId());
    if (object.m_nOwnerPlayerId == LocalPlayerId()) return;
    RemoveObject(object, applyingDelete);
}

}  // namespace

// ---- New objects

bool CTavoshMessage::ObjectAdd(int32_t id, uint8_t objectType, ByteSpan payload) {
    const CGameObject* object = FindObject(id);
    if (!InSession() || m_applying.m_bApplyingObjectAdd || !object) return false;
    ByteWriter message;
    message(ObjectAddHeader{object->GetRemoteId(), objectType, static_cast<int32_t>(payload.size())});
    message.WriteBytes(payload);
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, MSG_TYPE_OBJECT,
                                         MSG_SUBTYPE_OBJECT_ADD, message.Take());
}

bool CTavoshMessage::OnObjectAdd(int32_t playerSlot, ByteSpan packet) {
    if (!InSession() || playerSlot == Network().m_nLocalPlayerSlot) return false;
    ByteReader reader = PayloadReader(packet);
    ObjectAddHeader header;
    if (!reader(header) || header.length < 0) return false;
    int32_t known = NO_OBJECT;
    if (Game().GetRemoteObjectArray().Find(header.owner.playerId, header.owner.objectId, known)) return false;
    if (header.length == 0) return true;
    ByteReader data(reader.ReadBytes(static_cast<uint64_t>(header.length)));
    if (!reader.Ok()) return false;

    CGameObject* object = nullptr;
    {
        const ApplyingScope applying(m_applying.m_bApplyingObjectAdd);
        if (header.type == TYPE_CONTAINER) object = AddContainer(data);
        if (header.type == TYPE_CREATURE) object = AddCreature(data);
        if (object) Game().GetRemoteObjectArray().InitiateControl(header.owner, *object);
    }
    return object != nullptr;
}

// ---- Control

bool CTavoshMessage::ObjectControlRequest(int32_t objectId) {
    const CGameObject* object = FindObject(objectId);
    if (!InSession() || !object || object->m_nOwnerPlayerId == LocalPlayerId()) return false;
    if (IsSessionHost()) {
        return Game().GetRemoteObjectArray().ChangeControl(object->GetRemoteId(), {LocalPlayerId(), objectId}, false);
    }
    const CString host = Network().GetHostPlayerName();
    if (host.IsEmpty()) return false;
    Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_OBJECT, MSG_SUBTYPE_OBJECT_CONTROL_REQUEST,
                                  EncodeFields(ControlRequest{object->GetRemoteId(), {LocalPlayerId(), objectId}}));
    return true;
}

bool CTavoshMessage::OnObjectControlRequest(int32_t, ByteSpan packet) {
    ByteReader reader = PayloadReader(packet);
    ControlRequest request;
    if (!reader(request)) return false;
    Game().GetRemoteObjectArray().ChangeControl(request.object, request.requester, false);
    std::erase(m_controlOffers, ControlOffer{request.requester.playerId, request.object});
    return true;
}

bool CTavoshMessage::ObjectControlSuggestion(int32_t playerId, int32_t objectId) {
    const CGameObject* object = FindObject(objectId);
    if (!IsSessionHost() || !object) return false;
    if (playerId == LocalPlayerId()) return ObjectControlRequest(objectId);
    if (object->m_nOwnerPlayerId == playerId) return false;
    const int slot = Network().FindPlayerLocationByID(playerId, false);
    if (slot == -1) return false;
    const RemoteObjectId name = object->GetRemoteId();
    if (!Contains(m_controlOffers, ControlOffer{playerId, name})) m_controlOffers.push_back({playerId, name});
    return Network().SendSpecificMessage(Network().GetPlayerName(slot), CNetwork::SEND_GUARANTEED, MSG_TYPE_OBJECT,
                                         MSG_SUBTYPE_OBJECT_CONTROL_SUGGESTION, EncodeFields(name));
}

bool CTavoshMessage::OnObjectControlSuggestion(int32_t, ByteSpan packet) {
    ByteReader reader = PayloadReader(packet);
    RemoteObjectId name;
    if (!reader(name)) return false;
    const CGameObject* object = LocalObject(name);
    if (!object) return false;
    ObjectControlRequest(object->GetId());
    return true;
}

bool CTavoshMessage::MayTakeControl(int32_t playerId, RemoteObjectId name) const {
    const CGameObject* object = LocalObject(name);
    if (!object) return false;
    if (Contains(m_controlOffers, ControlOffer{playerId, name})) return true;
    const int16_t slot = Game().GetCharacterSlotFromId(object->GetId());
    if (slot >= 0) return Game().GetMultiplayerSettings().m_controllers[static_cast<size_t>(slot)] == playerId;
    return object->m_nOwnerPlayerId == HostPlayerId();
}

bool CTavoshMessage::ObjectControl() {
    if (!IsSessionHost()) return false;
    CGameRemoteObjectArray& remote = Game().GetRemoteObjectArray();
    constexpr uint32_t TO_ALL = CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED;
    bool sent = false;
    if (const Bytes changes = remote.MarshalControlChanges(); !changes.empty())
        sent |= Network().SendSpecificMessage({}, TO_ALL, MSG_TYPE_OBJECT, MSG_SUBTYPE_OBJECT_CONTROL, changes);
    if (const Bytes deletions = remote.MarshalDeletions(); !deletions.empty())
        sent |= Network().SendSpecificMessage({}, TO_ALL, MSG_TYPE_OBJECT, MSG_SUBTYPE_OBJECT_DELETE, deletions);
    return sent;
}

bool CTavoshMessage::OnObjectControl(int32_t, ByteSpan packet) {
    ByteReader reader = PayloadReader(packet);
    return reader.Ok() && Game().GetRemoteObjectArray().UnmarshalControlChanges(reader.ReadBytes(reader.Remaining()));
}

// ---- Deletion

bool CTavoshMessage::ObjectDeleteRequest(int32_t id) {
    CGameObject* object = FindObject(id);
    const CString host = Network().GetHostPlayerName();
    if (!InSession() || m_applying.m_bApplyingObjectDelete || LoadingOrDestroying() || host.IsEmpty() || !object ||
        object->m_nOwnerPlayerId != LocalPlayerId())
        return false;
    if (IsSessionHost()) {
        RemoveForNetwork(*object, m_applying.m_bApplyingObjectDelete);
        return true;
    }
    Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_OBJECT, MSG_SUBTYPE_OBJECT_DELETE_REQUEST,
                                  EncodeFields(object->GetRemoteId()));
    return true;
}

bool CTavoshMessage::OnObjectDeleteRequest(int32_t playerSlot, ByteSpan packet) {
    ByteReader reader = PayloadReader(packet);
    RemoteObjectId name;
    CGameObject* object = reader(name) ? LocalObject(name) : nullptr;
    if (!object) return false;
    if (object->m_nOwnerPlayerId != Network().GetRawPlayerID(playerSlot)) return true;
    if (!LoadingOrDestroying()) RemoveForNetwork(*object, m_applying.m_bApplyingObjectDelete);
    return true;
}

bool CTavoshMessage::ObjectDelete(int32_t id) {
    CGameObject* object = FindObject(id);
    if (!IsSessionHost() || LoadingOrDestroying() || !object) return false;
    RemoveForNetwork(*object, m_applying.m_bApplyingObjectDelete);
    return true;
}

bool CTavoshMessage::OnObjectDelete(int32_t, ByteSpan packet) {
    ByteReader reader = PayloadReader(packet);
    const auto count = reader.Read<int16_t>();
    for (const RemoteObjectId& name : reader.ReadRecords<RemoteObjectId>(count < 0 ? 0 : count)) {
        if (CGameObject* object = LocalObject(name)) RemoveObject(*object, m_applying.m_bApplyingObjectDelete);
    }
    return reader.Ok();
}

bool CTavoshMessage::ObjectArrayDelete() {
    if (!IsSessionHost()) return false;
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, MSG_TYPE_OBJECT,
                                         MSG_SUBTYPE_OBJECT_DELETE_FULL_ARRAY, {});
}

bool CTavoshMessage::OnObjectArrayDelete(int32_t, ByteSpan) {
    Game().GetObjectArray().Clean();
    return true;
}

// ---- Item swaps

bool CTavoshMessage::SwapItemRequest(uint8_t kind, int32_t objectId, int16_t slot, std::unique_ptr<CItem>& item,
                                     int32_t& index, uint16_t value) {
    index = NO_INDEX;
    const CGameObject* object = FindObject(objectId);
    if (!InSession() || !object) return false;
    CNetwork& network = Network();
    const int ownerSlot = network.FindPlayerLocationByID(object->m_nOwnerPlayerId, false);
    if (ownerSlot == -1 || ownerSlot == network.m_nLocalPlayerSlot) return false;
    const CString owner = network.GetPlayerName(ownerSlot);

    ByteWriter request;
    request(SwapRequest{kind, object->GetRemoteId(), slot, value}, uint8_t{item != nullptr});
    if (item) ItemRecord::Of(*item).Write(request);
    if (!network.SendSpecificMessage(owner, CNetwork::SEND_GUARANTEED, MSG_TYPE_SWAPITEM, MSG_SUBTYPE_SWAPITEM_REQUEST,
                                     request.Take()))
        return false;
    if (!WaitForReply(owner, MSG_TYPE_SWAPITEM, MSG_SUBTYPE_SWAPITEM_REPLY, true)) return false;
    const Bytes reply =
        network.FetchSpecificMessage(owner, MSG_TYPE_SWAPITEM, MSG_SUBTYPE_SWAPITEM_REPLY).value_or(Bytes());
    return OnSwapItemReply(reply, item, index) == SWAP_DONE;
}

bool CTavoshMessage::OnSwapItemRequest(int32_t playerSlot, ByteSpan packet) {
    ByteReader reader = PayloadReader(packet);
    SwapRequest request;
    std::unique_ptr<CItem> item;
    uint8_t present = 0;
    bool readable = reader(request, present);
    if (readable && present) {
        ItemRecord record;
        readable = record.Read(reader);
        if (readable) item = record.Make();
    }
    const CGameObject* object = readable ? LocalObject(request.object) : nullptr;

    bool done = false;
    int32_t index = NO_INDEX;
    if (object && !m_bInBlockingWait) {
        CZorGame& game = Game();
        uint32_t reason = 0;
        const int16_t portrait = game.GetCharacterPortraitNum(object->GetId());
        switch (request.kind) {
            case SWAP_ITEM_GROUND:
                done = game.SwapItemGround(object->GetId(), request.slot, item, reason, request.value);
                break;
            case SWAP_ITEM_GROUP:
                done = portrait >= 0 &&
                       game.SwapItemPersonalInventory(portrait, item, request.slot, reason, request.value);
                break;
            case SWAP_ITEM_PERSONAL:
                done = portrait >= 0 && game.SwapItemPersonal(portrait, request.slot, item, reason, request.value);
                break;
            default: break;
        }
        if (done) index = request.slot;
    }
    // Whatever the requester offered and no swap took goes back with a refusal: it stays the requester's.
    SwapItemReply(playerSlot, done ? SWAP_DONE : 0, done ? item.get() : nullptr, index);
    return true;
}

bool CTavoshMessage::SwapItemReply(int32_t playerSlot, uint8_t result, const CItem* item, int32_t index) {
    const CString requester = Network().GetRawPlayerName(playerSlot);
    if (!InSession() || requester.IsEmpty()) return false;
    ByteWriter reply;
    reply(result);
    if (result == SWAP_DONE) {
        reply(uint8_t{item != nullptr});
        if (item) ItemRecord::Of(*item).Write(reply);
    }
    reply(index);
    return Network().SendSpecificMessage(requester, CNetwork::SEND_GUARANTEED, MSG_TYPE_SWAPITEM,
                                         MSG_SUBTYPE_SWAPITEM_REPLY, reply.Take());
}

uint8_t CTavoshMessage::OnSwapItemReply(ByteSpan packet, std::unique_ptr<CItem>& item, int32_t& index) {
    index = NO_INDEX;
    if (packet.size() < CNetwork::SPEC_MSG_HEADER_LENGTH + sizeof(uint8_t) + sizeof(int32_t)) return 0;
    ByteReader(packet).At(packet.size() - sizeof(int32_t))(index);
    ByteReader reader = PayloadReader(packet);
    const auto result = reader.Read<uint8_t>();
    if (result != SWAP_DONE) return result;

    std::unique_ptr<CItem> received;
    if (reader.Read<uint8_t>()) {
        ItemRecord record;
        if (!record.Read(reader)) {
            index = NO_INDEX;
            return 0;
        }
        received = record.Make();
    }
    // The offered item is the other machine's now; this copy may still be in use further up.
    if (item) Game().AddDisposableItem(std::move(item));
    item = std::move(received);
    return result;
}

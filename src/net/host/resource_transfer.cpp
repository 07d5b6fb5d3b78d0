// CTavoshMessage: resources that travel. A client holds no true copy of the shared world's files; it asks the host for
// the current bytes of an area, the game, a store or the world map, and installs them as if they had been read from
// disk. A client may also hand back a store or a world map that it changed.
#include "app/tavosh_mivrel.h"
#include "foundation/log.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/dimm.h"
#include "res/tlk_table.h"
#include "screens/front/multiplayer_screen.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/remote_object_array.h"

namespace {

// A reply of the host, or a client's upload: the name after its length, the type, the bytes after their size.
struct ResourceBlock {
    CResRef name;
    int32_t type = 0;
    ByteSpan data;
};

Bytes WriteBlock(const CResRef& name, int32_t type, ByteSpan data) {
    ByteWriter block;
    block(static_cast<uint8_t>(name.View().size()));
    block.WriteText(name.View());
    block(type, static_cast<int32_t>(data.size()));
    block.WriteBytes(data);
    return block.Take();
}

// Fails for a name longer than a resource name, or a size past the packet's end.
bool ReadBlock(ByteSpan packet, ResourceBlock& block) {
    ByteReader reader(packet);
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    const auto nameLength = reader.Read<uint8_t>();
    if (nameLength > CResRef::SIZE) return false;
    block.name = reader.ReadText(nameLength);
    int32_t size = 0;
    if (!reader(block.type, size) || size < 0) return false;
    block.data = reader.ReadBytes(static_cast<uint64_t>(size));
    return reader.Ok();
}

// Empty when there is no such resource.
Bytes ResourceBytes(const CResRef& name, int32_t type) {
    CRes* resource = !name.IsValid() ? nullptr : dimmGetResObject(name, type);
    return dimmDemand(resource) ? ToBytes(resource->GetBytes().Span()) : Bytes();
}

// What the host answers for a resource of the shared world: its current bytes, or nothing.
Bytes SharedBytes(const CResRef& name, int32_t type) {
    if (type == RES_DLG) return TalkTable().m_override.StoreFilesInMessage();
    if (type != RES_ARE && type != RES_GAM && type != RES_STO && type != RES_WMP) return {};
    if (type != RES_STO) return ResourceBytes(name, type);

    // The host's held copy of a store is the true one; it is written into the resource first. The copy stays held as
    // long as it was before.
    const bool held = Game().DemandServerStore(name, true);
    Bytes bytes = ResourceBytes(name, type);
    if (held) Game().ReleaseServerStore(name);
    return bytes;
}

// The types whose bytes the host hands out. Nothing else may come in from the network: a script or a menu from a
// peer would run here, and the working set outlasts the session.
bool IsShared(int32_t type) {
    return type == RES_ARE || type == RES_DLG || type == RES_GAM || type == RES_STO || type == RES_WMP;
}

// The two that a client changes and gives back.
bool IsUploaded(int32_t type) { return type == RES_STO || type == RES_WMP; }

bool Answers(ByteSpan packet, const CResRef& name, int32_t type) {
    ResourceBlock block;
    return ReadBlock(packet, block) && block.type == type && (type == RES_DLG || block.name == name);
}

}  // namespace

bool CTavoshMessage::DemandResourceFromServer(const CResRef& name, int type, bool send, bool wait, bool keep) {
    CNetwork& network = Network();
    const CString host = network.GetHostPlayerName();
    if (!IsSessionClient() || host.IsEmpty()) return false;

    if (send) {
        ByteWriter demand;
        demand(int32_t{type});
        demand.WriteText(name.View());
        if (!network.SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_RESOURCE,
                                         MSG_SUBTYPE_RESOURCE_DEMAND, demand.Take()))
            return false;
    }
    if (!wait) return true;

    for (;;) {
        while (InSession() && !network.PeekSpecificMessage(host, MSG_TYPE_RESOURCE, MSG_SUBTYPE_RESOURCE_REPLY)) {
            HandleBlockingMessages();
            g_pTavoshMivrel->m_bRedrawRequested = true;
        }
        if (!InSession()) return false;
        const Bytes reply =
            network.FetchSpecificMessage(host, MSG_TYPE_RESOURCE, MSG_SUBTYPE_RESOURCE_REPLY).value_or(Bytes());
        if (Answers(reply, name, type)) return OnResourceReply(reply, keep);
        // The answer to an earlier demand that nobody waits for any more: taken for this one's, the caller would go
        // on before its own resource is here.
        DispatchMessage(network.m_nHostPlayerSlot, reply);
    }
}

bool CTavoshMessage::OnResourceDemanded(int32_t playerSlot, ByteSpan packet) {
    if (!IsSessionHost()) return false;
    const CString requester = Network().GetRawPlayerName(playerSlot);
    ByteReader reader(packet);
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    const auto type = reader.Read<int32_t>();
    if (!reader.Ok() || requester.IsEmpty()) return false;
    const CResRef name(reader.ReadText(reader.Remaining()));

    const Bytes reply = WriteBlock(name, type, SharedBytes(name, type));
    Network().SendSpecificMessage(requester, CNetwork::SEND_GUARANTEED, MSG_TYPE_RESOURCE, MSG_SUBTYPE_RESOURCE_REPLY,
                                  reply);
    // The requester loads the area as soon as the reply is in, before the naming of its objects arrives.
    const CGameArea* area = type == RES_ARE ? Game().GetArea(name) : nullptr;
    if (area) Game().GetRemoteObjectArray().AddAreaToQueue(*area);
    return true;
}

bool CTavoshMessage::OnResourceReply(ByteSpan packet, bool keep) {
    ResourceBlock block;
    if (!IsSessionClient() || !ReadBlock(packet, block)) return false;
    if (!IsShared(block.type)) {
        Log("Refused a resource of type %d from the host", block.type);
        return false;
    }
    // The players' strings are not a resource of their own: installed as one, they would be saved with the game as a
    // dialogue that is none.
    if (block.type == RES_DLG) return TalkTable().m_override.SaveMessageToFiles(block.data);
    // The host has no such resource: what is here stays, and the caller hears that there is none. Installed, the
    // empty copy would take the place of the real one, and be saved with the game.
    if (block.data.empty()) return false;
    return dimmServiceFromMemory(block.name, block.type, block.data, keep) != nullptr;
}

bool CTavoshMessage::ResourceSuggestLoad(const CResRef& name, int type, uint32_t loadFlags) {
    const CScreenMultiPlayer* setup = g_pTavoshMivrel->GetEngineMultiPlayer();
    if (!InSession() || (setup && setup->m_bStartInProgress)) return false;
    ByteWriter suggestion;
    suggestion(int32_t{type}, loadFlags);
    suggestion.WriteText(name.View());
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, MSG_TYPE_RESOURCE,
                                         MSG_SUBTYPE_RESOURCE_SUGGESTION, suggestion.Take());
}

bool CTavoshMessage::OnResourceSuggestLoad(int32_t, ByteSpan packet) {
    if (!InSession()) return false;
    ByteReader reader(packet);
    reader.Skip(CNetwork::SPEC_MSG_HEADER_LENGTH);
    const auto type = reader.Read<int32_t>();
    // The game loads an area in one way only, so the load flags that follow change nothing here.
    reader.Skip(sizeof(uint32_t));
    if (!reader.Ok()) return false;
    const CResRef name(reader.ReadText(reader.Remaining()));
    if (type == RES_ARE) Game().LoadArea(name);
    return true;
}

bool CTavoshMessage::SendResourceToServer(const CResRef& name, int type) {
    const CString host = Network().GetHostPlayerName();
    if (!IsSessionClient() || host.IsEmpty()) return false;
    const Bytes data = IsUploaded(type) ? ResourceBytes(name, type) : Bytes();
    return Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_RESOURCE,
                                         MSG_SUBTYPE_RESOURCE_SENDSERVER, WriteBlock(name, type, data));
}

bool CTavoshMessage::OnSendResourceToServer(int32_t, ByteSpan packet) {
    ResourceBlock block;
    if (!IsSessionHost() || !ReadBlock(packet, block)) return false;
    // A client gives back only what it fills itself, and never an empty copy over the host's: any other type would
    // let a peer put a script or a menu of its own into the host's game, and an empty copy would wipe the host's.
    if (!IsUploaded(block.type) || block.data.empty()) {
        Log("Refused a resource of type %d from a client", block.type);
        return false;
    }
    return dimmServiceFromMemory(block.name, block.type, block.data, false) != nullptr;
}

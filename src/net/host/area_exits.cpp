// CTavoshMessage: leaving an area, by a script's exit or through a travel region, and the party's forced move after a
// deadline. A client asks and polls for the host's answer; the host moves everybody, and announces the move.
#include "app/tavosh_mivrel.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/remote_object_array.h"
#include "world/objects/game_object.h"
#include "world/objects/object_id.h"
#include "world/rules/multiplayer_settings.h"

namespace {

using M = CTavoshMessage;

// Both kinds of exit are answered under the same subtype.
constexpr uint8_t PERMIT_REPLY = M::MSG_SUBTYPE_LEAVEAREALUA_PERMIT_REPLY;
static_assert(PERMIT_REPLY == M::MSG_SUBTYPE_LEAVEAREANAME_PERMIT_REPLY);

// An object as its owner names it, the same on every machine.
struct RemotePair {
    int32_t playerId = 0;
    int32_t objectId = 0;

    static void Fields(auto& io, auto& self) { io(self.playerId, self.objectId); }
};

struct ScriptExit {
    RemotePair creature;
    int32_t x = 0;
    int32_t y = 0;
    int16_t facing = 0;
    CResRef parchment;  // the loading screen; none for a random one
    CResRef area;

    static void Fields(auto& io, auto& self) {
        io(self.creature, self.x, self.y, self.facing, Counted<uint8_t>(self.parchment), Counted<uint8_t>(self.area));
    }
};

struct PanicMove {
    int32_t x = 0;
    int32_t y = 0;
    int16_t facing = 0;
    CString parchment;
    CString area;

    static void Fields(auto& io, auto& self) {
        io(self.x, self.y, self.facing, Counted<uint8_t>(self.parchment), Counted<uint8_t>(self.area));
    }
};

struct RegionExit {
    RemotePair creature;
    RemotePair region;
    CResRef area;

    static void Fields(auto& io, auto& self) { io(self.creature, self.region, Counted<uint8_t>(self.area)); }
};

struct ExitAnswer {
    uint8_t answer = M::TRAVEL_REFUSED;

    static void Fields(auto& io, auto& self) { io(self.answer); }
};

// The pair of a local object; none for an id that names nothing.
std::optional<RemotePair> PairOf(int32_t id) {
    const CGameObject* object = FindObject(id);
    if (!object) return std::nullopt;
    const RemoteObjectId pair = object->GetRemoteId();
    return RemotePair{pair.playerId, pair.objectId};
}

// The local id of an object that another machine names; -1 when this one does not know it.
int32_t LocalId(const RemotePair& pair) {
    int32_t id = -1;
    return Game().GetRemoteObjectArray().Find(pair.playerId, pair.objectId, id) ? id : -1;
}

bool WorldPaused() {
    const CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    return world && world->CheckIfPaused();
}

// A conversation runs, or a player holds the right to begin one.
bool InConversation() { return Game().m_gameSave.InDialog() || Game().m_session.dialogLocked; }

bool SendAnswer(int32_t playerSlot, uint8_t type, uint8_t answer) {
    CNetwork& network = Network();
    return network.SendSpecificMessage(network.GetRawPlayerName(playerSlot), CNetwork::SEND_GUARANTEED, type,
                                       PERMIT_REPLY, WritePayload(ExitAnswer{answer}));
}

// A client's request that waits for its answer: what has come through the dispatch, else what waits in the transport,
// else TRAVEL_WAITING.
uint8_t PollAnswer(const CString& host, uint8_t type, bool& pending, bool& arrived, uint8_t& reply) {
    uint8_t answer = reply;
    if (arrived) {
        arrived = false;
    } else if (Network().PeekSpecificMessage(host, type, PERMIT_REPLY)) {
        const std::optional<Bytes> message = Network().FetchSpecificMessage(host, type, PERMIT_REPLY);
        ExitAnswer fields;
        if (message && IsSessionClient() && ReadPayload(*message, fields)) answer = fields.answer;
    } else {
        return M::TRAVEL_WAITING;
    }
    pending = false;
    return answer;
}

// The world screen moves the party when its time is up, whatever the party is doing then.
void ArmPanic(const PanicMove& move) {
    CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    if (!world) return;
    WorldPending& pending = world->m_pending;
    pending.m_bLeaveAreaPending = true;
    pending.m_nLeaveAreaTime = GameTime() + CScreenWorld::LEAVEAREALUA_PANIC_TIMER;
    pending.m_ptLeaveArea = {move.x, move.y};
    pending.m_nLeaveAreaDirection = move.facing;
    pending.m_sLeaveAreaName = move.area;
    pending.m_sLeaveAreaEntry = move.parchment;
}

}  // namespace

// ---- Leaving by a script's exit

uint8_t CTavoshMessage::SendLeaveAreaLuaRequestToServer(int32_t creatureId, CPoint point, int16_t facing,
                                                        const CResRef& area, const CResRef& parchment) {
    if (!InSession()) return TRAVEL_REFUSED;
    if (IsSessionHost()) {
        if (WorldPaused()) {
            m_bLeaveAreaLuaRequestPending = false;
            return LEAVEAREALUA_ASKAGAINLATERYOUTOOL;
        }
        if (InConversation()) {
            m_bLeaveAreaLuaRequestPending = false;
            return TRAVEL_REFUSED;
        }
        if (Game().GetArea(area)) return LEAVEAREALUA_DONTCARE;
        Game().LeaveAreaLuaMultiplayer(creatureId, point, facing, area, parchment);
        m_bLeaveAreaLuaRequestPending = false;
        return TRAVEL_HOST_MOVES;
    }

    const CString host = Network().GetHostName();
    if (host.IsEmpty()) {
        m_bLeaveAreaLuaRequestPending = false;
        return TRAVEL_REFUSED;
    }
    if (m_bLeaveAreaLuaRequestPending) {
        return PollAnswer(host, MSG_TYPE_LEAVEAREALUA, m_bLeaveAreaLuaRequestPending, m_bLeaveAreaLuaReplyArrived,
                          m_nLeaveAreaLuaReply);
    }
    const std::optional<RemotePair> creature = PairOf(creatureId);
    if (!creature) return TRAVEL_REFUSED;
    const ScriptExit exit = {*creature, point.x, point.y, facing, parchment, area};
    if (!Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_LEAVEAREALUA,
                                       MSG_SUBTYPE_LEAVEAREALUA_PERMIT_REQUEST, WritePayload(exit))) {
        return TRAVEL_REFUSED;
    }
    m_bLeaveAreaLuaRequestPending = true;
    m_bLeaveAreaLuaReplyArrived = false;
    return TRAVEL_WAITING;
}

bool CTavoshMessage::OnLeaveAreaLuaRequestToServer(int32_t playerSlot, ByteSpan packet) {
    ScriptExit exit;
    if (!ReadPayload(packet, exit)) return false;
    uint8_t answer = TRAVEL_HOST_MOVES;
    if (WorldPaused()) {
        answer = LEAVEAREALUA_ASKAGAINLATERYOUTOOL;
    } else if (InConversation()) {
        // Asked from within a conversation that holds the host: the asker may go on its own.
        answer = m_bInBlockingWait ? LEAVEAREALUA_DONTCARE : uint8_t{TRAVEL_REFUSED};
    } else if (Game().GetArea(exit.area)) {
        answer = LEAVEAREALUA_DONTCARE;
    }
    SendAnswer(playerSlot, MSG_TYPE_LEAVEAREALUA, answer);
    if (answer == TRAVEL_HOST_MOVES)
        Game().LeaveAreaLuaMultiplayer(LocalId(exit.creature), {exit.x, exit.y}, exit.facing, exit.area,
                                       exit.parchment);
    return true;
}

bool CTavoshMessage::OnLeaveAreaLuaReplyFromServer(ByteSpan packet) {
    ExitAnswer answer;
    if (!ReadPayload(packet, answer)) return false;
    m_bLeaveAreaLuaReplyArrived = true;
    m_nLeaveAreaLuaReply = answer.answer;
    return true;
}

bool CTavoshMessage::SendLeaveAreaLuaAnnouncement(int32_t creatureId, CPoint point, int16_t facing, const CResRef& area,
                                                  const CResRef& parchment) {
    const std::optional<RemotePair> creature = PairOf(creatureId);
    if (!IsSessionHost() || !creature) return false;
    const ScriptExit exit = {*creature, point.x, point.y, facing, parchment, area};
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED,
                                         MSG_TYPE_LEAVEAREALUA, MSG_SUBTYPE_LEAVEAREALUA_ANNOUNCEMENT,
                                         WritePayload(exit));
}

bool CTavoshMessage::OnLeaveAreaLuaAnnouncement(int32_t, ByteSpan packet) {
    ScriptExit exit;
    if (!ReadPayload(packet, exit)) return false;
    Game().LeaveAreaLuaMultiplayer(LocalId(exit.creature), {exit.x, exit.y}, exit.facing, exit.area, exit.parchment);
    return true;
}

// ---- The forced move

bool CTavoshMessage::SendLeaveAreaLuaPanicToServer(CPoint point, int16_t facing, const CString& area,
                                                   const CString& parchment) {
    if (!InSession()) return false;
    const PanicMove move = {point.x, point.y, facing, parchment, area};
    if (IsSessionHost()) {
        ArmPanic(move);
        return true;
    }
    const CString host = Network().GetHostName();
    return !host.IsEmpty() && Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_LEAVEAREALUA,
                                                            MSG_SUBTYPE_LEAVEAREALUA_PANIC_REQUEST, WritePayload(move));
}

bool CTavoshMessage::OnLeaveAreaLuaPanicToServer(int32_t, ByteSpan packet) {
    PanicMove move;
    if (!ReadPayload(packet, move)) return false;
    ArmPanic(move);
    return true;
}

// ---- Leaving through a travel region

uint8_t CTavoshMessage::SendLeaveAreaNameRequestToServer(int32_t creatureId, int32_t regionId, const CResRef& area) {
    if (!InSession()) return TRAVEL_REFUSED;
    if (IsSessionHost()) {
        m_bLeaveAreaNameRequestPending = false;
        if (WorldPaused() || InConversation()) return TRAVEL_REFUSED;
        Game().LeaveAreaNameMultiplayer(creatureId, regionId, area);
        return TRAVEL_HOST_MOVES;
    }

    const CString host = Network().GetHostName();
    if (host.IsEmpty()) {
        m_bLeaveAreaNameRequestPending = false;
        return TRAVEL_REFUSED;
    }
    if (m_bLeaveAreaNameRequestPending) {
        return PollAnswer(host, MSG_TYPE_LEAVEAREANAME, m_bLeaveAreaNameRequestPending, m_bLeaveAreaNameReplyArrived,
                          m_nLeaveAreaNameReply);
    }
    const std::optional<RemotePair> creature = PairOf(creatureId);
    const std::optional<RemotePair> region = PairOf(regionId);
    if (!creature || !region) return TRAVEL_REFUSED;
    if (!Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_LEAVEAREANAME,
                                       MSG_SUBTYPE_LEAVEAREANAME_PERMIT_REQUEST,
                                       WritePayload(RegionExit{*creature, *region, area}))) {
        return TRAVEL_REFUSED;
    }
    m_bLeaveAreaNameRequestPending = true;
    m_bLeaveAreaNameReplyArrived = false;
    return TRAVEL_WAITING;
}

bool CTavoshMessage::OnLeaveAreaNameRequestToServer(int32_t playerSlot, ByteSpan packet) {
    RegionExit exit;
    if (!ReadPayload(packet, exit)) return false;
    const bool granted = !InConversation() && !WorldPaused() && !m_bInBlockingWait &&
                         Game().GetMultiplayerSettings().GetPermission(playerSlot, CGamePermission::AREA_TRANSITION);
    SendAnswer(playerSlot, MSG_TYPE_LEAVEAREANAME, granted ? TRAVEL_HOST_MOVES : TRAVEL_REFUSED);
    if (granted) Game().LeaveAreaNameMultiplayer(LocalId(exit.creature), LocalId(exit.region), exit.area);
    return true;
}

bool CTavoshMessage::OnLeaveAreaNameReplyFromServer(ByteSpan packet) {
    ExitAnswer answer;
    if (!ReadPayload(packet, answer)) return false;
    m_bLeaveAreaNameReplyArrived = true;
    m_nLeaveAreaNameReply = answer.answer;
    return true;
}

bool CTavoshMessage::SendLeaveAreaNameAnnouncement(int32_t creatureId, int32_t regionId, const CResRef& area) {
    const std::optional<RemotePair> creature = PairOf(creatureId);
    const std::optional<RemotePair> region = PairOf(regionId);
    if (!IsSessionHost() || !creature || !region) return false;
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED,
                                         MSG_TYPE_LEAVEAREANAME, MSG_SUBTYPE_LEAVEAREANAME_ANNOUNCEMENT,
                                         WritePayload(RegionExit{*creature, *region, area}));
}

bool CTavoshMessage::OnLeaveAreaNameAnnouncement(int32_t, ByteSpan packet) {
    RegionExit exit;
    if (!ReadPayload(packet, exit)) return false;
    Game().LeaveAreaNameMultiplayer(LocalId(exit.creature), LocalId(exit.region), exit.area);
    return true;
}

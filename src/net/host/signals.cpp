// CTavoshMessage: signals, the points of a multi-step exchange at which one side learns that the others have got that
// far. A client signals the host in class SIGNAL_SERVER, the host everybody in any other class; what comes before
// anybody waits is kept in a small ring, under the sender's slot.
#include <array>

#include "app/tavosh_mivrel.h"
#include "foundation/options.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/front/start_screen.h"
#include "sound/sound_mixer.h"
#include "world/game/globals.h"

namespace {

using M = CTavoshMessage;

// The option, in seconds, and the values it may not take.
constexpr const char* TIMEOUT_SECTION = "Multiplayer";
constexpr const char* TIMEOUT_KEY = "Client Timeout";
constexpr int32_t TIMEOUT_AT_MOST_TOO_SHORT = 30;
constexpr int32_t TIMEOUT_LONGEST = 9999;

struct SignalRequest {
    uint8_t value = 0;

    static void Fields(auto& io, auto& self) { io(self.value); }
};

struct Signal {
    uint8_t type = 0;
    uint8_t value = 0;

    static void Fields(auto& io, auto& self) { io(self.type, self.value); }
};

struct KickRequest {
    CString player;

    static void Fields(auto& io, auto& self) { io(Counted<uint8_t>(self.player)); }
};

using Slots = std::array<bool, CNetwork::MAX_PLAYERS>;

bool Occupied(int slot) { return Network().GetRawPlayerID(slot) != 0; }

// Whom a wait for that class waits for: every client for the host's own class, else the host alone.
Slots Awaited(uint8_t type) {
    const int host = Network().m_nHostPlayerSlot;
    Slots awaited = {};
    for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot)
        awaited[slot] = type == M::SIGNAL_SERVER ? slot != host : slot == host;
    return awaited;
}

}  // namespace

void CTavoshMessage::SetSignalDefaultSecondsToTimeout() {
    const int32_t seconds = TQGetPrivateProfileInt(TIMEOUT_SECTION, TIMEOUT_KEY, SIGNAL_SECONDSTOMPTIMEOUT);
    const bool usable = seconds > TIMEOUT_AT_MOST_TOO_SHORT && seconds <= TIMEOUT_LONGEST;
    m_nSignalSecondsToTimeout = usable ? seconds : SIGNAL_SECONDSTOMPTIMEOUT;
}

// ---- Sending

bool CTavoshMessage::RequestClientSignal(uint8_t value) {
    if (!IsSessionHost()) return false;
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, MSG_TYPE_SIGNAL,
                                         MSG_SUBTYPE_SIGNAL_REQUEST, WritePayload(SignalRequest{value}));
}

bool CTavoshMessage::SendSignal(uint8_t type, uint8_t value) {
    if (!InSession()) return false;
    const Bytes payload = WritePayload(Signal{type, value});
    if (type == SIGNAL_SERVER) {
        const CString host = Network().GetHostName();
        return !host.IsEmpty() && Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_SIGNAL,
                                                                MSG_SUBTYPE_SIGNAL, payload);
    }
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, MSG_TYPE_SIGNAL,
                                         MSG_SUBTYPE_SIGNAL, payload);
}

// ---- Receiving

bool CTavoshMessage::OnRequestClientSignal(int32_t, ByteSpan packet) {
    SignalRequest request;
    if (!ReadPayload(packet, request)) return false;
    if (request.value == SIGNAL_END_GAME) {
        if (CScreenStart* start = g_pTavoshMivrel->GetEngineStart()) start->ReadyEndCredits();
    }
    return SendSignal(SIGNAL_SERVER, request.value);
}

bool CTavoshMessage::OnSignal(int32_t playerSlot, ByteSpan packet) {
    Signal signal;
    if (!ReadPayload(packet, signal) || m_nSignalQueueSize == 0) return false;
    m_signalPlayer[m_nSignalQueueTail] = static_cast<uint8_t>(playerSlot);
    m_signalType[m_nSignalQueueTail] = signal.type;
    m_signalValue[m_nSignalQueueTail] = signal.value;
    m_nSignalQueueTail = static_cast<uint8_t>((m_nSignalQueueTail + 1) % m_nSignalQueueSize);
    // A full ring would read as empty: the oldest signal gives way instead, so that the others are kept.
    if (m_nSignalQueueTail == m_nSignalQueueHead) {
        m_signalPlayer[m_nSignalQueueTail] = NO_SIGNAL_PLAYER;
        m_nSignalQueueHead = static_cast<uint8_t>((m_nSignalQueueHead + 1) % m_nSignalQueueSize);
    }
    return true;
}

bool CTavoshMessage::RemoveSignalsFromQueue(uint8_t type, uint8_t value) {
    uint8_t kept = 0;
    for (uint8_t index = 0; index < m_nSignalQueueSize; ++index) {
        if (m_signalPlayer[index] == NO_SIGNAL_PLAYER) continue;
        const bool matches = m_signalType[index] == type && m_signalValue[index] == value;
        const uint8_t player = m_signalPlayer[index];
        const uint8_t signalType = m_signalType[index];
        const uint8_t signalValue = m_signalValue[index];
        m_signalPlayer[index] = NO_SIGNAL_PLAYER;
        m_signalType[index] = m_signalValue[index] = 0;
        if (matches) continue;
        m_signalPlayer[kept] = player;
        m_signalType[kept] = signalType;
        m_signalValue[kept] = signalValue;
        ++kept;
    }
    m_nSignalQueueHead = 0;
    m_nSignalQueueTail = kept;
    return true;
}

// ---- Waiting

int CTavoshMessage::FirstMissingSignal(uint8_t type, uint8_t value) const {
    Slots received = {};
    for (uint8_t index = m_nSignalQueueHead, visited = 0; index != m_nSignalQueueTail && visited < m_nSignalQueueSize;
         index = static_cast<uint8_t>((index + 1) % m_nSignalQueueSize), ++visited) {
        const uint8_t player = m_signalPlayer[index];
        if (player < CNetwork::MAX_PLAYERS && m_signalType[index] == type && m_signalValue[index] == value)
            received[player] = true;
    }
    const Slots awaited = Awaited(type);
    for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
        if (Occupied(slot) && awaited[slot] && !received[slot]) return slot;
    }
    return -1;
}

bool CTavoshMessage::TakeWaitingSignal(int playerSlot) {
    CNetwork& network = Network();
    const CString name = network.GetRawPlayerName(playerSlot);
    if (!network.PeekSpecificMessage(name, MSG_TYPE_SIGNAL, MSG_SUBTYPE_SIGNAL)) return false;
    const std::optional<Bytes> signal = network.FetchSpecificMessage(name, MSG_TYPE_SIGNAL, MSG_SUBTYPE_SIGNAL);
    if (signal) DispatchMessage(playerSlot, *signal);
    return true;
}

int CTavoshMessage::NonBlockingWaitForSignal(uint8_t type, uint8_t value) {
    if (!InSession()) return -1;
    Network().ThreadLoop();
    const int missing = FirstMissingSignal(type, value);
    if (missing == -1) {
        RemoveSignalsFromQueue(type, value);
        return 1;
    }
    TakeWaitingSignal(missing);
    return 0;
}

bool CTavoshMessage::WaitForSignal(uint8_t type, uint8_t value) {
    while (InSession()) {
        Network().ThreadLoop();
        const int missing = FirstMissingSignal(type, value);
        if (missing == -1) {
            RemoveSignalsFromQueue(type, value);
            return true;
        }
        if (TakeWaitingSignal(missing)) continue;
        // The world stands, but the music plays on.
        g_pTavoshMivrel->m_bRedrawRequested = true;
        if (CSoundMixer* mixer = g_pTavoshMivrel->GetSoundMixer()) mixer->UpdateMusic();
    }
    return false;
}

int CTavoshMessage::KickOutWaitingForSignal(uint8_t type, uint8_t value) {
    if (!InSession()) return -1;
    const int missing = FirstMissingSignal(type, value);
    if (missing == -1) return 1;
    CNetwork& network = Network();
    const CString player = network.GetRawPlayerName(missing);
    const CString host = network.GetHostName();
    // A client never throws out the host.
    if (host.IsEmpty() || host == player) return 1;

    if (IsSessionClient()) {
        network.SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_KICK_PLAYER,
                                    MSG_SUBTYPE_KICK_PLAYER_REQUEST, WritePayload(KickRequest{player}));
        return 1;
    }
    // The host's own kick, which sends the player its word before the slot goes: queued behind, the word would go
    // with the slot, and the player would never hear that it was put out.
    KickPlayerRequest(player);
    return 1;
}

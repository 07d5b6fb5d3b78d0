// The sample game's journal and map notes kept in step between a host and its clients, in one process over the
// in-process provider: a client writes a note in the journal and one on the village's map; the host makes both and
// announces them to every other player. Counted for each change: the requests that reach the host, the announcements
// that each other player receives, and the bytes of each on the wire, its three header bytes included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "net/host/host_messages.h"
#include "net/messages/message_handler.h"
#include "net/transport/dp_provider_pair.h"
#include "net/transport/network.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/area/area_notes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/journal.h"
#include "world/rules/multiplayer_settings.h"

namespace {

using M = CTavoshMessage;

constexpr const char* VILLAGE = "HAMLET";

struct QuietHooks : NetworkHooks {};

// A client's machine, as far as its session goes.
struct Client {
    QuietHooks hooks;
    CNetwork network{hooks};
};

// What every other player receives of the host's announcements, by kind.
struct Received {
    uint64_t journal = 0;
    uint64_t notes = 0;
    uint64_t bytes = 0;
};

class Session {
public:
    explicit Session(int clients) : m_clients(static_cast<size_t>(clients)) {
        m_game.StartIn(SAMPLE_FOLDER);
        Game().NewGame(false, false);
        if (CGameArea* village = Game().LoadArea(VILLAGE)) Game().SetVisibleArea(village->m_id);
        m_ok = Game().GetArea(VILLAGE) && Host() &&
               std::ranges::all_of(m_clients, [&](Client& client) { return Join(client); });
    }
    ~Session() { Network().CloseSession(true); }

    bool Ok() const { return m_ok; }
    CNetwork& Asker() { return m_clients.front().network; }

    // The host takes in what has come, and every client what the host sent back.
    void Pump() {
        Network().ThreadLoop();
        Messages().AsynchronousUpdate();
        for (Client& client : m_clients) client.network.ThreadLoop();
    }

    // Every client's announcements, fetched; false when some have not come within a while.
    bool TakeAnnouncements(uint64_t journal, uint64_t notes, Received& received) {
        for (Client& client : m_clients) {
            uint64_t journalSeen = 0;
            uint64_t notesSeen = 0;
            for (int round = 0; round < 100 && (journalSeen < journal || notesSeen < notes); ++round) {
                Pump();
                journalSeen += Take(client, M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ANNOUNCE_USER_ENTRY, received);
                notesSeen += Take(client, M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ANNOUNCE_ADD_NOTE, received);
            }
            if (journalSeen != journal || notesSeen != notes) return false;
            received.journal += journalSeen;
            received.notes += notesSeen;
        }
        return true;
    }

private:
    std::unique_ptr<IDPProvider> End() const { return std::make_unique<DPProviderPair>(m_hub); }

    bool Host() {
        CNetwork& network = Network();
        network.m_transport.UseProvider(End(), DP_PROVIDER_ENET);
        network.m_sSessionName = "Bench";
        network.m_bSessionNameSet = true;
        network.m_sLocalPlayerName = "Host";
        network.m_bPlayerNameSet = true;
        int error = 0;
        if (!network.InitializeConnectionToServiceProvider(true) || !network.HostNewSession() ||
            !network.CreatePlayer(error)) {
            return false;
        }
        Game().GetMultiplayerSettings().SetPlayerReady(network.m_nLocalPlayerID, true, false);
        return true;
    }

    bool Join(Client& client) {
        CNetwork& network = client.network;
        network.m_transport.UseProvider(End(), DP_PROVIDER_ENET);
        network.m_sLocalPlayerName = FormatString("Player%zu", static_cast<size_t>(&client - m_clients.data()) + 1);
        network.m_bPlayerNameSet = true;
        network.m_sSessionPassword = "";
        network.m_bSessionPasswordSet = true;
        network.SelectSession(Network().m_nSession);
        network.InitializeConnectionToServiceProvider(false);
        for (int round = 0; round < 200; ++round) {
            int error = CNetwork::ERROR_NONE;
            if (network.JoinSelectedSession(error) && network.CreatePlayer(error)) break;
            if (error != CNetwork::ERROR_CONNECTING && error != CNetwork::ERROR_NONE) return false;
            Pump();
        }
        for (int round = 0; round < 200; ++round) {
            if (Network().FindPlayerIDByName(network.m_sLocalPlayerName, false) != 0) return true;
            Pump();
        }
        return false;
    }

    static uint64_t Take(Client& client, uint8_t type, uint8_t subtype, Received& received) {
        uint64_t taken = 0;
        while (const std::optional<Bytes> message = client.network.FetchSpecificMessage("Host", type, subtype)) {
            received.bytes += message->size();
            ++taken;
        }
        return taken;
    }

    TestGame m_game;
    std::shared_ptr<DPPairHub> m_hub = std::make_shared<DPPairHub>();
    std::vector<Client> m_clients;
    bool m_ok = false;
};

// As the client's journal and note list would send them.
Bytes UserEntry(const CString& text) {
    ByteWriter entry;
    entry(static_cast<int32_t>(text.GetLength()));
    entry.WriteText(text.View());
    entry(uint8_t{0xFF}, int32_t{0}, static_cast<int32_t>(GameTime()), uint32_t{0}, uint16_t{0}, UINT32_MAX);
    return entry.Take();
}

Bytes MapNote(int index, const CString& text) {
    ByteWriter note;
    note(static_cast<uint8_t>(std::string_view(VILLAGE).size()));
    note.WriteText(VILLAGE);
    note(static_cast<uint16_t>(index % 64 * 16), static_cast<uint16_t>(index / 64 % 64 * 16),
         static_cast<int32_t>(text.GetLength()));
    note.WriteText(text.View());
    note(uint32_t{1} << 16, CGameAreaNotes::NO_TEXT);
    return note.Take();
}

void JournalAndMapNotesKeptInStep(benchmark::State& state) {
    const auto clients = static_cast<int>(state.range(0));
    Session session(clients);
    if (!session.Ok()) return state.SkipWithError("no session of the sample game");

    const size_t entriesBefore = Game().GetJournal().GetChapter(0).size();
    uint64_t requests = 0;
    uint64_t requestBytes = 0;
    Received received;
    int change = 0;
    for (auto _ : state) {
        const CString text = FormatString("The well in the square, note %d.", change);
        const Bytes entry = UserEntry(text);
        const Bytes note = MapNote(change, text);
        session.Asker().SendSpecificMessage("Host", 0, M::MSG_TYPE_JOURNAL, M::MSG_SUBTYPE_JOURNAL_ADD_USER_ENTRY,
                                            entry);
        session.Asker().SendSpecificMessage("Host", 0, M::MSG_TYPE_AREAMAP, M::MSG_SUBTYPE_AREAMAP_ADD_NOTE, note);
        session.Asker().ThreadLoop();
        requests += 2;
        requestBytes += entry.size() + note.size() + 2 * CNetwork::SPEC_MSG_HEADER_LENGTH;
        if (!session.TakeAnnouncements(1, 1, received)) return state.SkipWithError("an announcement did not come");
        ++change;
    }

    // Each change is one of the two kinds; every other player hears of each once.
    const auto changes = static_cast<double>(2 * change);
    const auto players = static_cast<double>(clients);
    state.counters["requests_per_change"] = static_cast<double>(requests) / changes;
    state.counters["announcements_per_player_per_change"] =
        static_cast<double>(received.journal + received.notes) / changes / players;
    state.counters["request_bytes"] = static_cast<double>(requestBytes) / changes;
    state.counters["announcement_bytes"] =
        static_cast<double>(received.bytes) / static_cast<double>(received.journal + received.notes);
    state.counters["host_entries_per_note"] =
        static_cast<double>(Game().GetJournal().GetChapter(0).size() - entriesBefore) / static_cast<double>(change);
    state.SetItemsProcessed(static_cast<int64_t>(changes));
}

BENCHMARK(JournalAndMapNotesKeptInStep)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

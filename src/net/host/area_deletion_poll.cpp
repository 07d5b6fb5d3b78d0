// CTavoshMessage: the vote on unloading an area. The host frees a loaded area that no party member uses only when every
// client agrees: it asks, counts one ballot for each player's slot, and announces the decision. A player who comes or
// goes meanwhile ends the vote, and the area is kept.
#include "app/tavosh_mivrel.h"
#include "foundation/clock.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

using M = CTavoshMessage;

// How long the host waits for the ballots before it asks again, in milliseconds.
constexpr uint32_t POLL_RESEND_MS = 5000;

// The area's name as the host wrote it: a ballot must give it back exactly.
struct PollQuestion {
    CString area;

    static void Fields(auto& io, auto& self) { io(Counted<uint8_t>(self.area)); }
};

struct Ballot {
    CString area;
    uint8_t vote = M::DELETEAREA_NO_VOTE;

    static void Fields(auto& io, auto& self) { io(Counted<uint8_t>(self.area), self.vote); }
};

struct Decision {
    CResRef area;
    bool unload = false;

    static void Fields(auto& io, auto& self) { io(Counted<uint8_t>(self.area), self.unload); }
};

// A slot other than this machine's own whose player has changed since the vote began.
bool VotersChanged(const std::array<int32_t, 6>& voters) {
    const CNetwork& network = Network();
    for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
        if (slot != network.m_nLocalPlayerSlot && network.GetRawPlayerID(slot) != voters[slot]) return true;
    }
    return false;
}

}  // namespace

bool CTavoshMessage::DeleteAreaStartPoll(const CResRef& area, bool resend) {
    if (!IsSessionHost()) return false;
    CNetwork& network = Network();
    if (!resend) {
        for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
            const int32_t player = network.GetRawPlayerID(slot);
            m_deleteAreaVoterIds[slot] = player;
            m_deleteAreaVotes[slot] =
                player != 0 && player != network.m_nLocalPlayerID ? DELETEAREA_PENDING_VOTE : DELETEAREA_EMPTY_VOTE;
        }
    }
    m_sDeleteAreaName = area;
    m_bDeleteAreaPollOpen = true;
    m_nDeleteAreaPollDeadline = ClockMilliseconds() + POLL_RESEND_MS;
    return network.SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, MSG_TYPE_DELETEAREA,
                                       MSG_SUBTYPE_DELETEAREA_STARTPOLL,
                                       WritePayload(PollQuestion{area.GetResRefStr()}));
}

bool CTavoshMessage::OnDeleteAreaStartPoll(int32_t, ByteSpan packet) {
    PollQuestion question;
    if (!ReadPayload(packet, question)) return false;
    CZorGame& game = Game();
    CGameArea* area = game.GetArea(CResRef(question.area.View()));
    // Only an area that nobody of the party uses, and that is not on view, may go.
    const bool agree = area && area->m_census.m_nCharacters == 0 && area != game.GetVisibleArea();
    if (agree) area->m_session.m_bDeletePollMark = false;
    return DeleteAreaReturnBallot(question.area, agree);
}

bool CTavoshMessage::DeleteAreaReturnBallot(const CString& area, bool agree) {
    const CString host = Network().GetHostName();
    if (!IsSessionClient() || host.IsEmpty()) return false;
    const Ballot ballot = {area, agree ? DELETEAREA_YES_VOTE : DELETEAREA_NO_VOTE};
    return Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_DELETEAREA,
                                         MSG_SUBTYPE_DELETEAREA_RETURNBALLOT, WritePayload(ballot));
}

bool CTavoshMessage::OnDeleteAreaReturnBallot(int32_t playerSlot, ByteSpan packet) {
    Ballot ballot;
    if (!ReadPayload(packet, ballot) || !m_bDeleteAreaPollOpen) return false;
    if (ballot.area.View() != m_sDeleteAreaName.View()) return false;
    const int32_t voter = Network().GetRawPlayerID(playerSlot);
    for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
        if (m_deleteAreaVoterIds[slot] == voter) m_deleteAreaVotes[slot] = ballot.vote;
    }
    return true;
}

bool CTavoshMessage::DeleteAreaBallotComplete() const {
    if (!IsSessionHost()) return false;
    if (VotersChanged(m_deleteAreaVoterIds)) return true;
    for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
        if (slot != Network().m_nLocalPlayerSlot && m_deleteAreaVoterIds[slot] != 0 &&
            m_deleteAreaVotes[slot] == DELETEAREA_PENDING_VOTE)
            return false;
    }
    return true;
}

bool CTavoshMessage::DeleteAreaBallotResult() const {
    if (!IsSessionHost() || VotersChanged(m_deleteAreaVoterIds)) return false;
    for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
        if (slot != Network().m_nLocalPlayerSlot && m_deleteAreaVoterIds[slot] != 0 &&
            m_deleteAreaVotes[slot] != DELETEAREA_YES_VOTE)
            return false;
    }
    return true;
}

void CTavoshMessage::CancelDeleteAreaPoll() {
    m_sDeleteAreaName = {};
    m_bDeleteAreaPollOpen = false;
    m_nDeleteAreaPollDeadline = 0;
    m_deleteAreaVoterIds.fill(0);
    m_deleteAreaVotes.fill(DELETEAREA_EMPTY_VOTE);
}

bool CTavoshMessage::DeleteAreaDeleteArea(const CResRef& area, bool unload) {
    if (!IsSessionHost()) return false;
    CancelDeleteAreaPoll();
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED,
                                         MSG_TYPE_DELETEAREA, MSG_SUBTYPE_DELETEAREA_DELETEAREA,
                                         WritePayload(Decision{area, unload}));
}

bool CTavoshMessage::OnDeleteAreaDeleteArea(int32_t, ByteSpan packet) {
    Decision decision;
    CGameArea* area = ReadPayload(packet, decision) ? Game().GetArea(decision.area) : nullptr;
    CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    if (!area || !world) return false;
    if (decision.unload) {
        world->UnloadArea(area);
    } else {
        area->m_session.m_bDeletePollMark = true;
    }
    return true;
}

// CTavoshMessage: the check of a joining player. The host tells it its version, content and timing; a client whose own
// differ leaves the session, and keeps the two values for the connection screen to show.
#include "app/mivrel.h"
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr uint32_t STRREF_ARENA = EngineString(1222);
constexpr uint32_t STRREF_NOT_ARENA = EngineString(988);

// Which value failed, as the connection screen tells it.
enum Mismatch : uint8_t { MISMATCH_VERSION = 1, MISMATCH_FRAME_RATE = 3, MISMATCH_ARENA = 4 };

struct HostVersion {
    uint8_t fields = CTavoshMessage::VERSION_NUM_FIELDS;  // not read
    CString version;
    bool expansion = false;
    int32_t frameRate = 0;  // updates a second
    bool arena = false;

    static void Fields(auto& io, auto& self) {
        io(self.fields, Counted<uint8_t>(self.version), self.expansion, self.frameRate, self.arena);
    }
};

CString ArenaText(bool arena) { return TalkTable().FetchText(arena ? STRREF_ARENA : STRREF_NOT_ARENA); }

}  // namespace

bool CTavoshMessage::VersionServer(const CString& player) {
    CNetwork& network = Network();
    if (!IsSessionHost() || player == network.GetHostName()) return false;
    const CampaignState& campaign = Game().m_campaign;
    const HostVersion version = {VERSION_NUM_FIELDS, CMivrel::GetNetworkVersionString(),
                                 campaign.m_bExpansionPack || campaign.expansionContent,
                                 CMivrel::TIMER_UPDATES_PER_SECOND, campaign.m_hostRuleFlag};
    return network.SendSpecificMessage(player, CNetwork::SEND_GUARANTEED | CNetwork::SEND_JOINING_PLAYERS,
                                       MSG_TYPE_VERSION, MSG_SUBTYPE_VERSION_SERVER, WritePayload(version));
}

bool CTavoshMessage::OnVersionServer(int32_t, ByteSpan packet) {
    HostVersion host;
    if (!ReadPayload(packet, host)) return false;
    CampaignState& campaign = Game().m_campaign;
    const CString own = CMivrel::GetNetworkVersionString();
    if (host.version != own) {
        return VersionMismatch(MISMATCH_VERSION, host.version, own);
    }
    if (host.expansion) campaign.expansionContent = campaign.m_bExpansionPack = true;
    if (host.frameRate != CMivrel::TIMER_UPDATES_PER_SECOND) {
        return VersionMismatch(MISMATCH_FRAME_RATE, FormatString("%d", host.frameRate),
                               FormatString("%d", CMivrel::TIMER_UPDATES_PER_SECOND));
    }
    if (host.arena != campaign.m_hostRuleFlag) {
        return VersionMismatch(MISMATCH_ARENA, ArenaText(host.arena), ArenaText(campaign.m_hostRuleFlag));
    }
    return true;
}

bool CTavoshMessage::VersionMismatch(uint8_t kind, const CString& host, const CString& own) {
    m_bVersionMismatch = true;
    m_nVersionMismatchKind = kind;
    m_sVersionRemote = host;
    m_sVersionLocal = own;
    Network().CloseSession(true);
    return false;
}

// CTavoshMessage: the party members' biographies, which all players share: a client's change goes to the host, whose
// game makes and announces it; every client makes it with the game told not to send it on.
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

struct Biography {
    CString text;
    uint8_t portrait = 0;  // the party slot, 0 to 5

    static void Fields(auto& io, auto& self) { io(Counted<int32_t>(self.text), self.portrait); }

    bool NamesMember() const { return portrait < MAX_PARTY_SIZE; }
};

}  // namespace

bool CTavoshMessage::SendBiographyToServer(uint8_t slot, const CString& text) {
    const CString host = Network().GetHostName();
    if (!IsSessionClient() || host.IsEmpty()) return false;
    return Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, MSG_TYPE_BIOGRAPHY,
                                         MSG_SUBTYPE_BIOGRAPHY_CHANGE, WritePayload(Biography{text, slot}));
}

bool CTavoshMessage::AnnounceBiography(uint8_t slot, const CString& text) {
    if (!IsSessionHost() || Network().GetHostName().IsEmpty()) return false;
    return Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, MSG_TYPE_BIOGRAPHY,
                                         MSG_SUBTYPE_BIOGRAPHY_CHANGE_ANNOUNCE, WritePayload(Biography{text, slot}));
}

bool CTavoshMessage::OnSendBiography(int32_t, ByteSpan packet) {
    Biography biography;
    if (!ReadPayload(packet, biography) || !biography.NamesMember()) return false;
    Game().ChangeBiography(biography.portrait, biography.text);
    return true;
}

bool CTavoshMessage::OnAnnounceBiography(int32_t, ByteSpan packet) {
    Biography biography;
    if (!ReadPayload(packet, biography) || !biography.NamesMember()) return false;
    const ApplyingScope applying(m_applying.m_bApplyingBiography);
    Game().ChangeBiography(biography.portrait, biography.text);
    return true;
}

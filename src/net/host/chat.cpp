// CTavoshMessage: chat. A line goes to everybody, or, when it begins with a player's name and a colon, to that player
// alone. Chat has no typed header: its first byte is the length of the speaker's label, which is never 0xFF.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "screens/world/world_screen.h"
#include "world/game/globals.h"

namespace {

// A length of 255 would begin a packet with the typed message's mark.
constexpr size_t MAX_CHAT_FIELD = 254;

// A private line's label, and the colour codes that the text display reads.
constexpr std::string_view PRIVATE_OPEN = "^0xFFFFFFFF[";
constexpr std::string_view PRIVATE_TO = "->";
constexpr std::string_view PRIVATE_CLOSE = "]^-";
constexpr std::string_view LABEL_END = ":^- ";
constexpr const char* NO_SPEAKER_COLOUR = "^0xFFFFFFFF";
constexpr const char* SPEAKER_COLOURS[CNetwork::MAX_PLAYERS] = {
    "^0xFF7a7aFF", "^0xFFFFAF7A", "^0xFF7aFFa3", "^0xFF57F9FF", "^0xFFF2F188", "^0xFFFE97FF",
};

constexpr const char* NO_SESSION_REPLY = "You talking to me?";

struct ChatLine {
    CString label;
    CString text;

    static Bytes Write(std::string_view label, std::string_view text) {
        label = label.substr(0, MAX_CHAT_FIELD);
        text = text.substr(0, MAX_CHAT_FIELD);
        ByteWriter packet;
        packet(static_cast<uint8_t>(label.size()));
        packet.WriteText(label);
        packet(static_cast<uint8_t>(text.size()));
        packet.WriteText(text);
        return packet.Take();
    }

    // False for a packet shorter than its lengths say.
    static bool Read(ByteSpan packet, ChatLine& line) {
        ByteReader reader(packet);
        line.label = reader.ReadText(reader.Read<uint8_t>());
        line.text = reader.ReadText(reader.Read<uint8_t>());
        return reader.Ok();
    }
};

CString PrivateLabel(const CString& from, const CString& to) {
    return CString(PRIVATE_OPEN) + from + CString(PRIVATE_TO) + to + CString(PRIVATE_CLOSE);
}

// The sender's own name, or a private line that it sent: the name must be followed by the arrow, or "Al" could speak
// for "Alice".
bool SpeaksAs(const CString& sender, const CString& label) {
    if (label == sender) return true;
    const CString privatePrefix = CString(PRIVATE_OPEN) + sender + CString(PRIVATE_TO);
    return !sender.IsEmpty() && label.View().starts_with(privatePrefix.View());
}

const char* ColourOf(const CString& label) {
    for (int slot = 0; slot < CNetwork::MAX_PLAYERS; ++slot) {
        const CString name = Network().GetPlayerName(slot);
        if (!name.IsEmpty() && name == label) return SPEAKER_COLOURS[slot];
    }
    return NO_SPEAKER_COLOUR;
}

}  // namespace

bool CTavoshMessage::SendChatMessage(const CString& text, bool withoutLabel) {
    CNetwork& network = Network();
    CString label;
    CString line = text;
    CString addressee;
    if (!InSession()) {
        line = NO_SESSION_REPLY;
    } else {
        const int colon = text.Find(':');
        const CString named = colon > 0 ? text.Left(colon) : CString();
        if (!named.IsEmpty() && network.FindPlayerIDByName(named, false) != 0) {
            addressee = named;
            label = PrivateLabel(network.m_sLocalPlayerName, named);
            line = text.Mid(colon + 1);
        } else if (!withoutLabel) {
            label = network.m_sLocalPlayerName;
        }
    }
    m_cChatBuffer.AddMessage(label, line);
    if (!InSession()) return true;

    const Bytes packet = ChatLine::Write(label.View(), line.View());
    if (!addressee.IsEmpty())
        network.SendMessage(addressee, CNetwork::SEND_GUARANTEED, packet);
    else
        network.SendMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED | CNetwork::SEND_JOINING_PLAYERS,
                            packet);
    return true;
}

// The session's own notices (a player kicked) come from no slot, and say whom they speak of: given the name of the
// slot they came from, which is nobody's, a notice would not say who was put out.
bool CTavoshMessage::OnChatMessage(int32_t playerSlot, ByteSpan packet) {
    ChatLine line;
    if (!InSession() || !ChatLine::Read(packet, line)) return false;
    if (playerSlot >= 0) {
        const CString sender = Network().GetRawPlayerName(playerSlot);
        if (!line.label.IsEmpty() && !SpeaksAs(sender, line.label)) line.label = sender;
    }
    m_cChatBuffer.AddMessage(line.label, line.text);
    return true;
}

// ---- The buffer

void CChatBuffer::AddMessage(const CString& label, const CString& text) {
    m_labels.push_back(label);
    m_texts.push_back(text);
    if (m_texts.size() > MAX_MESSAGES) {
        m_labels.pop_front();
        m_texts.pop_front();
    }
    ++m_nAdded;
}

void CChatBuffer::ClearMessages() {
    m_labels.clear();
    m_texts.clear();
    m_nAdded = m_nShown = 0;
}

void CChatBuffer::UpdateTextDisplay() {
    const auto held = static_cast<int32_t>(m_texts.size());
    const int32_t unshown = m_nAdded - m_nShown;
    const int32_t count = std::min(held, unshown);
    if (count <= 0) return;
    // Lines that left the buffer before they were shown count as seen, or the newest would be shown again.
    m_nShown += unshown - count;

    CScreenWorld* world = g_pTavoshMivrel->GetEngineWorld();
    for (int32_t index = held - count; index < held; ++index) {
        const CString& label = m_labels[static_cast<size_t>(index)];
        const CString& text = m_texts[static_cast<size_t>(index)];
        CString line = label.IsEmpty() ? text : CString(ColourOf(label)) + label + CString(LABEL_END) + text;
        line.TrimLeft();
        if (world) world->DisplayChatMessage(line);
        ++m_nShown;
    }
}

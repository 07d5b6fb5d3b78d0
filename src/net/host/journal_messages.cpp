// CTavoshMessage: the journal, which all players share. A client's change goes to the host, which makes it through the
// journal's own operation; that operation announces it, and every client makes it with the journal told not to send
// it on.
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/journal.h"

namespace {

struct JournalEntry {
    uint32_t strref = 0;
    int32_t chapter = 0;
    int32_t time = 0;  // in ticks
    uint16_t type = 0;

    static void Fields(auto& io, auto& self) { io(self.strref, self.chapter, self.time, self.type); }
};

// A quest done, or an entry removed.
struct JournalReference {
    uint32_t strref = 0;

    static void Fields(auto& io, auto& self) { io(self.strref); }
};

// A player's own note, after the `position`-th entry of the chapter that shares a character with `mask`.
struct UserEntry {
    CString text;
    uint8_t mask = 0;
    int32_t chapter = 0;
    int32_t time = 0;
    uint32_t position = 0;
    uint16_t type = 0;
    uint32_t strref = 0;

    static void Fields(auto& io, auto& self) {
        io(Counted<int32_t>(self.text), self.mask, self.chapter, self.time, self.position, self.type, self.strref);
    }
};

struct EntryChange {
    CString text;
    uint8_t mask = 0;
    int32_t chapter = 0;
    uint32_t position = 0;

    static void Fields(auto& io, auto& self) {
        io(Counted<int32_t>(self.text), self.mask, self.chapter, self.position);
    }
};

template <class Payload>
bool ToHost(uint8_t subtype, const Payload& payload) {
    const CString host = Network().GetHostName();
    return IsSessionClient() && !host.IsEmpty() &&
           Network().SendSpecificMessage(host, CNetwork::SEND_GUARANTEED, CTavoshMessage::MSG_TYPE_JOURNAL, subtype,
                                         WritePayload(payload));
}

template <class Payload>
bool ToAll(uint8_t subtype, const Payload& payload) {
    return IsSessionHost() &&
           Network().SendSpecificMessage({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED,
                                         CTavoshMessage::MSG_TYPE_JOURNAL, subtype, WritePayload(payload));
}

CGameJournal& Journal() { return Game().GetJournal(); }

}  // namespace

// ---- Sending

bool CTavoshMessage::SendJournalEntryToServer(uint32_t strref, int32_t chapter, int32_t time, uint16_t type) {
    return ToHost(MSG_SUBTYPE_JOURNAL_ADD_ENTRY, JournalEntry{strref, chapter, time, type});
}

bool CTavoshMessage::AnnounceJournalEntry(uint32_t strref, int32_t chapter, int32_t time, uint16_t type) {
    return ToAll(MSG_SUBTYPE_JOURNAL_ANNOUNCE, JournalEntry{strref, chapter, time, type});
}

bool CTavoshMessage::SendJournalSetQuestDoneToServer(uint32_t strref) {
    return ToHost(MSG_SUBTYPE_JOURNAL_SET_DONE, JournalReference{strref});
}

bool CTavoshMessage::AnnounceJournalSetQuestDone(uint32_t strref) {
    return ToAll(MSG_SUBTYPE_JOURNAL_ANNOUNCE_SETDONE, JournalReference{strref});
}

bool CTavoshMessage::SendJournalDeleteEntryToServer(uint32_t strref) {
    return ToHost(MSG_SUBTYPE_JOURNAL_DELETE_ENTRY, JournalReference{strref});
}

bool CTavoshMessage::AnnounceJournalDeleteEntry(uint32_t strref) {
    return ToAll(MSG_SUBTYPE_JOURNAL_ANNOUNCE_DELETEENTRY, JournalReference{strref});
}

bool CTavoshMessage::SendJournalUserEntry(const CString& text, uint8_t mask, int32_t chapter, int32_t time,
                                          uint32_t position, uint16_t type, uint32_t strref) {
    return ToHost(MSG_SUBTYPE_JOURNAL_ADD_USER_ENTRY, UserEntry{text, mask, chapter, time, position, type, strref});
}

bool CTavoshMessage::AnnounceJournalUserEntry(const CString& text, uint8_t mask, int32_t chapter, int32_t time,
                                              uint32_t position, uint16_t type, uint32_t strref) {
    return ToAll(MSG_SUBTYPE_JOURNAL_ANNOUNCE_USER_ENTRY, UserEntry{text, mask, chapter, time, position, type, strref});
}

bool CTavoshMessage::SendJournalEntryChangeToServer(const CString& text, uint8_t mask, int32_t chapter,
                                                    uint32_t position) {
    return ToHost(MSG_SUBTYPE_JOURNAL_CHANGE_ENTRY, EntryChange{text, mask, chapter, position});
}

bool CTavoshMessage::AnnounceJournalEntryChange(const CString& text, uint8_t mask, int32_t chapter, uint32_t position) {
    return ToAll(MSG_SUBTYPE_JOURNAL_ANNOUNCE_CHANGE, EntryChange{text, mask, chapter, position});
}

// ---- A client's changes, made on the host, which announces them

bool CTavoshMessage::OnSendJournalEntry(int32_t, ByteSpan packet) {
    JournalEntry entry;
    return ReadPayload(packet, entry) && Journal().AddEntry(entry.strref, entry.chapter, entry.time, entry.type);
}

bool CTavoshMessage::OnSendJournalSetQuestDone(int32_t, ByteSpan packet) {
    JournalReference entry;
    if (!ReadPayload(packet, entry)) return false;
    Journal().SetQuestDone(entry.strref);
    return true;
}

bool CTavoshMessage::OnSendJournalDeleteEntry(int32_t, ByteSpan packet) {
    JournalReference entry;
    if (!ReadPayload(packet, entry)) return false;
    Journal().DeleteEntry(entry.strref);
    return true;
}

// Once: the journal takes the text into the players' strings itself, under a reference of the host's choosing. Adding
// it as an entry a second time, besides, would leave the host with the note twice.
bool CTavoshMessage::OnSendJournalUserEntry(int32_t, ByteSpan packet) {
    UserEntry entry;
    return ReadPayload(packet, entry) && Journal().InsertEntryAfter(entry.text, entry.position, entry.chapter,
                                                                    entry.time, entry.mask, entry.type, entry.strref);
}

bool CTavoshMessage::OnSendEntryJournalChange(int32_t, ByteSpan packet) {
    EntryChange change;
    if (!ReadPayload(packet, change)) return false;
    Journal().ChangeEntry(change.position, change.text, change.chapter, change.mask);
    return true;
}

// ---- The host's announcements

bool CTavoshMessage::OnAnnounceJournalEntry(int32_t, ByteSpan packet) {
    JournalEntry entry;
    if (!ReadPayload(packet, entry)) return false;
    // An entry of a text that this installation lacks is no entry here.
    if (TalkTable().FetchText(entry.strref).IsEmpty()) return false;
    const ApplyingScope applying(m_applying.m_bApplyingJournal);
    return Journal().AddEntry(entry.strref, entry.chapter, entry.time, entry.type);
}

bool CTavoshMessage::OnAnnounceJournalSetQuestDone(int32_t, ByteSpan packet) {
    JournalReference entry;
    if (!ReadPayload(packet, entry)) return false;
    const ApplyingScope applying(m_applying.m_bApplyingJournal);
    Journal().SetQuestDone(entry.strref);
    return true;
}

bool CTavoshMessage::OnAnnounceJournalDeleteEntry(int32_t, ByteSpan packet) {
    JournalReference entry;
    if (!ReadPayload(packet, entry)) return false;
    const ApplyingScope applying(m_applying.m_bApplyingJournal);
    Journal().DeleteEntry(entry.strref);
    return true;
}

// The client keeps the text under the host's reference and at the host's place: the host's later changes name the
// place and its removals the reference, and under a reference or at a place of its own they would miss the note or
// strike another.
bool CTavoshMessage::OnAnnounceJournalUserEntry(int32_t, ByteSpan packet) {
    UserEntry entry;
    if (!ReadPayload(packet, entry)) return false;
    const ApplyingScope applying(m_applying.m_bApplyingJournal);
    return Journal().InsertEntryAfter(entry.text, entry.position, entry.chapter, entry.time, entry.mask, entry.type,
                                      entry.strref);
}

bool CTavoshMessage::OnAnnounceJournalEntryChange(int32_t, ByteSpan packet) {
    EntryChange change;
    if (!ReadPayload(packet, change)) return false;
    const ApplyingScope applying(m_applying.m_bApplyingJournal);
    Journal().ChangeEntry(change.position, change.text, change.chapter, change.mask);
    return true;
}

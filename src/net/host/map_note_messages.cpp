// CTavoshMessage: the notes on the area maps, which all players share. A client's note goes to the host, which makes it
// on the named area's list; the list announces it, and every client makes it with the list told not to send it on. A
// removal is a note without text.
#include "net/host/host_fields.h"
#include "net/host/host_messages.h"
#include "net/transport/network.h"
#include "world/area/area.h"
#include "world/area/area_notes.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

struct AreaNote {
    CResRef area;
    CAreaPoint point;
    CString text;
    uint32_t flags = 0;  // the high half is the marker's sequence
    uint32_t strref = CGameAreaNotes::NO_TEXT;

    static void Fields(auto& io, auto& self) {
        io(Counted<uint8_t>(self.area), self.point, Counted<int32_t>(self.text), self.flags, self.strref);
    }

    // A note of the area's own, whose text is the string reference alone.
    CAreaUserNote Predefined() const { return {.position = point, .text = strref, .flags = flags}; }
};

bool Send(const CString& player, uint32_t flags, uint8_t subtype, const AreaNote& note) {
    return Network().SendSpecificMessage(player, flags, CTavoshMessage::MSG_TYPE_AREAMAP, subtype, WritePayload(note));
}

bool ToHost(uint8_t subtype, const AreaNote& note) {
    const CString host = Network().GetHostName();
    return IsSessionClient() && !host.IsEmpty() && Send(host, CNetwork::SEND_GUARANTEED, subtype, note);
}

bool ToAll(uint8_t subtype, const AreaNote& note) {
    return IsSessionHost() && Send({}, CNetwork::SEND_ALL_PLAYERS | CNetwork::SEND_GUARANTEED, subtype, note);
}

// The notes of the area, when it is loaded here.
CGameAreaNotes* NotesOf(const CResRef& area) {
    CGameArea* loaded = Game().GetArea(area);
    return loaded ? &loaded->GetNotes() : nullptr;
}

}  // namespace

bool CTavoshMessage::SendAreaMapNoteToServer(const CResRef& area, CPoint point, const CString& text, uint32_t flags,
                                             uint32_t strref) {
    return ToHost(MSG_SUBTYPE_AREAMAP_ADD_NOTE, {area, CAreaPoint::From(point), text, flags, strref});
}

bool CTavoshMessage::AnnounceAreaMapNote(const CResRef& area, CPoint point, const CString& text, uint32_t flags,
                                         uint32_t strref) {
    return ToAll(MSG_SUBTYPE_AREAMAP_ANNOUNCE_ADD_NOTE, {area, CAreaPoint::From(point), text, flags, strref});
}

bool CTavoshMessage::SendAreaMapANoteToServer(const CResRef& area, CPoint point, const CString& text, uint32_t flags,
                                              uint32_t strref) {
    return ToHost(MSG_SUBTYPE_AREAMAP_ADD_A_NOTE, {area, CAreaPoint::From(point), text, flags, strref});
}

bool CTavoshMessage::AnnounceAreaMapANote(const CResRef& area, CPoint point, const CString& text, uint32_t flags,
                                          uint32_t strref) {
    return ToAll(MSG_SUBTYPE_AREAMAP_ANNOUNCE_ADD_A_NOTE, {area, CAreaPoint::From(point), text, flags, strref});
}

bool CTavoshMessage::OnSendAreaMapNote(int32_t, ByteSpan packet) {
    AreaNote note;
    CGameAreaNotes* notes = ReadPayload(packet, note) ? NotesOf(note.area) : nullptr;
    if (!notes) return false;
    notes->Add(note.point, note.text, note.flags, note.strref);
    return true;
}

bool CTavoshMessage::OnAnnounceAreaMapNote(int32_t, ByteSpan packet) {
    AreaNote note;
    CGameAreaNotes* notes = ReadPayload(packet, note) ? NotesOf(note.area) : nullptr;
    if (!notes) return false;
    const ApplyingScope applying(m_applying.m_bApplyingMapNote);
    notes->Add(note.point, note.text, note.flags, note.strref);
    return true;
}

// The message's text is not used: a predefined note's text is the installation's.
bool CTavoshMessage::OnSendAreaMapANote(int32_t, ByteSpan packet) {
    AreaNote note;
    CGameAreaNotes* notes = ReadPayload(packet, note) ? NotesOf(note.area) : nullptr;
    if (!notes) return false;
    notes->AddANote(note.Predefined());
    AnnounceAreaMapANote(note.area, note.point, {}, note.flags, note.strref);
    return true;
}

bool CTavoshMessage::OnAnnounceAreaMapANote(int32_t, ByteSpan packet) {
    AreaNote note;
    CGameAreaNotes* notes = ReadPayload(packet, note) ? NotesOf(note.area) : nullptr;
    if (!notes) return false;
    const ApplyingScope applying(m_applying.m_bApplyingMapNote);
    notes->AddANote(note.Predefined());
    return true;
}

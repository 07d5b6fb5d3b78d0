#include "world/area/area_notes.h"

#include "app/tavosh_mivrel.h"
#include "foundation/containers.h"
#include "foundation/lua.h"
#include "net/host/host_messages.h"
#include "res/tlk_table.h"
#include "screens/view/zorbelin.h"
#include "ui/templates.h"
#include "world/area/area.h"
#include "world/game/globals.h"

namespace {

constexpr const char* BUTTON_TEMPLATE = "TEMPLATE_mapnote";
constexpr const char* GRID_TABLE = "areaNoteGrid";
constexpr const char* SETTINGS_TABLE = "mapnoteSettings";
constexpr CSize USUAL_MARKER_SIZE = {38, 42};
constexpr uint32_t BUTTON_IDS_AFTER = 10;
constexpr uint32_t SOURCE_MASK = 0xFFFF;

CTlkFileOverride& Overrides() { return g_pTavoshMivrel->GetTlkTable().m_override; }

CString TextOf(uint32_t strref) {
    STR_RES own;
    return Overrides().Fetch(strref, own) ? own.text : g_pTavoshMivrel->GetTlkTable().FetchText(strref);
}

uint32_t StoreText(const CString& text, uint32_t strref) {
    if (strref == CGameAreaNotes::NO_TEXT) return Overrides().AddUserEntry(text);
    Overrides().Add(strref, {text, {}});
    return strref;
}

bool HasOwnText(const CAreaUserNote& note) {
    STR_RES own;
    return Overrides().Fetch(note.text, own);
}

// A text of the game's own is never changed: whatever else uses it would change too.
void ReplaceText(CAreaUserNote& note, const CString& text, uint32_t strref = CGameAreaNotes::NO_TEXT) {
    note.text = StoreText(text, HasOwnText(note) ? note.text : strref);
}

void ShowTextAndColour(const CAreaUserNote& note) {
    LuaTable::OpenGlobal(SETTINGS_TABLE).OpenTable(note.id).Set("sequence", note.flags >> 16).Set("text", note.text);
}

}  // namespace

// ---- The open map

void CGameAreaNotes::IntrnlInitialize() {
    if (!CVidCell("FLAG1").GetFrameSize(0, 0, m_markerSize)) m_markerSize = USUAL_MARKER_SIZE;
    m_editPoint = {};
    m_grid.clear();
    LuaTable::NewGlobal(GRID_TABLE);
    LuaTable::NewGlobal("forcedTooltips");
    m_bMapOpen = true;
    uiClearTemplate(BUTTON_TEMPLATE);
    m_lastButtonId = BUTTON_IDS_AFTER;

    for (CAreaUserNote& note : std::exchange(m_notes, {})) {
        const CPoint place = CPoint(note.position) - CPoint{m_markerSize.cx / 2, m_markerSize.cy / 2};
        if (CAreaUserNote* kept = GetNoteAt(place)) {
            MergeInto(*kept, note);
        } else {
            AddButton(m_notes.emplace_back(note), place);
        }
    }
}

void CGameAreaNotes::MergeInto(CAreaUserNote& kept, const CAreaUserNote& note) {
    const CString text = TextOf(note.text);
    if (text.IsEmpty()) {
        DeleteANote(kept.id);
        return;
    }
    ReplaceText(kept, note.flags & FLAG_PREDEFINED ? TextOf(kept.text) + "\n" + text : text);
    ShowTextAndColour(kept);
}

CPoint CGameAreaNotes::ButtonPosition(CPoint point) const {
    const CZorbelin& view = m_area.GetView();
    const CPoint screen = view.GetScreenCoordinates(point);
    return {static_cast<int>(static_cast<float>(screen.x) / view.m_fZoom),
            static_cast<int>(static_cast<float>(screen.y) / view.m_fZoom)};
}

void CGameAreaNotes::AddButton(CAreaUserNote& note, CPoint point) {
    note.id = ++m_lastButtonId;
    uiCreateFromTemplate(BUTTON_TEMPLATE, ButtonPosition(point), static_cast<int>(note.id));
    PushNoteToLua(note, point, ButtonPosition(point));
}

// A moved button is raised by the marker's height; a new one is not.
void CGameAreaNotes::UpdateButton(const CAreaUserNote& note, CPoint point) {
    const CPoint screen = ButtonPosition(point) - CPoint{0, m_markerSize.cy};
    uiUpdateFromTemplate(BUTTON_TEMPLATE, screen, static_cast<int>(note.id));
    PushNoteToLua(note, point, screen);
}

void CGameAreaNotes::UpdateButtonPositions() {
    for (const CAreaUserNote& note : m_notes) UpdateButton(note, note.position);
}

void CGameAreaNotes::PushNoteToLua(const CAreaUserNote& note, CPoint world, CPoint screen) {
    {
        LuaTable all = LuaTable::OpenGlobal(SETTINGS_TABLE);
        LuaTable settings = all.NewTable(note.id);
        settings.NewTable("worldCoord").Set("x", world.x).Set("y", world.y);
        settings.NewTable("screenCoord").Set("x", screen.x).Set("y", screen.y);
    }
    ShowTextAndColour(note);
    LuaTable::OpenGlobal(GRID_TABLE).OpenTable(world.x).Set(world.y, note.id);
    std::erase_if(m_grid, [&](const auto& cell) { return cell.first == world; });
    m_grid.emplace_back(world, note.id);
}

uint32_t CGameAreaNotes::GetNoteButtonText(uint32_t id) const {
    const auto* note = FindIf(m_notes, [&](const CAreaUserNote& each) { return each.id == id; });
    return note ? note->text : NO_TEXT;
}

CAreaUserNote* CGameAreaNotes::GetNoteAt(CPoint point) {
    const auto* cell = FindIf(m_grid, [&](const auto& each) { return each.first == point; });
    return cell ? FindIf(m_notes, [&](const CAreaUserNote& note) { return note.id == cell->second; }) : nullptr;
}

// ---- Changes

bool CGameAreaNotes::Share(CPoint point, const CString& text, uint32_t flags, uint32_t strref) const {
    CTavoshMessage& host = HostMessages();
    if (IsSessionHost()) host.AnnounceAreaMapNote(m_area.m_resRef, point, text, flags, strref);
    if (!IsSessionClient() || host.m_applying.m_bApplyingMapNote) return true;
    host.SendAreaMapNoteToServer(m_area.m_resRef, point, text, flags, strref);
    return false;
}

void CGameAreaNotes::Add(CPoint point, const CString& text, uint32_t flags, uint32_t strref) {
    CAreaUserNote* note = m_bMapOpen
                              ? GetNoteAt(point)
                              : FindIf(m_notes, [&](const auto& each) { return CPoint(each.position) == point; });
    // The clients must hold the text under the host's reference.
    if (IsSessionHost() && strref == NO_TEXT && !text.IsEmpty())
        strref = note && HasOwnText(*note) ? note->text : StoreText(text, NO_TEXT);
    if (!Share(point, text, flags, strref)) return;

    if (note && text.IsEmpty()) {
        Remove(*note);
    } else if (note) {
        note->flags = flags | (m_bMapOpen ? note->flags & SOURCE_MASK : 0);
        ReplaceText(*note, text, strref);
        if (m_bMapOpen) ShowTextAndColour(*note);
    } else if (!m_bMapOpen || !text.IsEmpty()) {
        AddANote({.position = CAreaPoint::From(point), .text = StoreText(text, strref), .flags = flags});
        if (m_bMapOpen) AddButton(m_notes.back(), point);
    }
}

void CGameAreaNotes::AddPredefinedNote(uint32_t strref, uint32_t colour, CPoint point, bool append) {
    const uint32_t flags = colour << 16 | FLAG_PREDEFINED;
    if (m_bMapOpen) {
        CString text = TextOf(strref);
        if (const CAreaUserNote* note = GetNoteAt(point))
            text = append ? TextOf(note->text) + "\n" + text : text + "\n" + TextOf(note->text);
        return Add(point, text, flags);
    }

    CTavoshMessage& host = HostMessages();
    // A client's note is the host's to make: it comes back with the host's announcement, and only then.
    if (IsSessionClient() && !host.m_applying.m_bApplyingMapNote) {
        host.SendAreaMapANoteToServer(m_area.m_resRef, point, {}, flags, strref);
        return;
    }
    AddANote({.position = CAreaPoint::From(point), .text = strref, .flags = flags});
    if (IsSessionHost()) host.AnnounceAreaMapANote(m_area.m_resRef, point, {}, flags, strref);
}

void CGameAreaNotes::RemoveTextFromNote(uint32_t strref, CPoint point) {
    const CAreaUserNote* note = m_bMapOpen ? GetNoteAt(point) : nullptr;
    if (!note) return;
    CString text;
    if (strref != NO_TEXT) {
        text = TextOf(note->text);
        const CString unwanted = TextOf(strref);
        const int at = text.Find(unwanted);
        if (at < 0) return;
        text = text.Left(at) + text.Mid(at + unwanted.GetLength());
    }
    Add(point, text, (note->flags & ~SOURCE_MASK) | FLAG_PREDEFINED);
}

bool CGameAreaNotes::DeleteANote(uint32_t id) {
    const auto* note = FindIf(m_notes, [&](const CAreaUserNote& each) { return each.id == id; });
    if (note && Share(note->position, {}, 0, NO_TEXT)) Remove(*note);
    return note != nullptr;
}

void CGameAreaNotes::Remove(const CAreaUserNote& note) {
    Overrides().Remove(note.text);
    if (m_bMapOpen) {
        uiRemoveFromTemplate(BUTTON_TEMPLATE, static_cast<int>(note.id));
        std::erase_if(m_grid, [&](const auto& cell) {
            if (cell.second == note.id)
                LuaTable::OpenGlobal(GRID_TABLE).OpenTable(cell.first.x).Set(cell.first.y, nullptr);
            return cell.second == note.id;
        });
    }
    m_notes.remove_if([&](const CAreaUserNote& each) { return &each == &note; });
}

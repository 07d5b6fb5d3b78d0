// The player's notes on the area map: a click opens the note at that place or a new one, and the note editor's
// buttons store, change or delete it. The notes themselves belong to the area.
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/ingame/map_screen.h"
#include "screens/view/cursor.h"
#include "ui/input.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/area/area_notes.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr const char* NOTE_MENU = "NOTE_ADD";
constexpr const char* NOTE_EDIT = "mapNoteEditArea";
constexpr const char* NOTE_TEXT = "mapNoteEdit";
constexpr uint8_t LAST_COLOUR = 7;
// The game's cursor state while a click places a note.
constexpr uint8_t CURSOR_STATE_NOTE = 2;

// A note's text, as the player wrote it or as the game gave it.
CString NoteText(uint32_t strref) {
    CTlkTable& talk = g_pTavoshMivrel->GetTlkTable();
    STR_RES own;
    return talk.m_override.Fetch(strref, own) ? own.text : talk.FetchText(strref);
}

CString EditedText() { return LuaGetGlobal<CString>(NOTE_TEXT); }

}  // namespace

void CScreenMap::OnMapAddNote(int x, int y) {
    const CPoint screen{x, y};
    if (!m_pArea || !PointInAreaTarget(screen) || m_nClairvoyanceId != -1 || !Game().m_presentation.mapNotesShown)
        return;
    const CPoint world = ConvertScreenToWorldCoords(screen);
    if (!IsCampaignMode() && !IsExplored(world)) return;
    CGameAreaNotes& notes = m_pArea->GetNotes();
    if (const CAreaUserNote* note = notes.IsANoteThere(world) ? notes.GetNoteAt(world) : nullptr) {
        LuaSetGlobal(NOTE_TEXT, NoteText(notes.GetNoteButtonText(note->id)).View());
        notes.m_nCurrentNote = static_cast<int32_t>(note->id);
        notes.m_bNewNote = false;
    } else {
        notes.m_bNewNote = true;
        notes.m_nCurrentNote = -1;
        LuaSetGlobal(NOTE_TEXT, "");
    }
    notes.m_editPoint = world;
    SetPickedCharacter(NO_CHARACTER);
    uiPush(NOTE_MENU);
    uiFocusTextEdit(NOTE_EDIT);
}

void CScreenMap::OnUserNoteClick(int id, int x, int y) {
    if (!m_pArea || m_nClairvoyanceId != -1) return;
    CGameAreaNotes& notes = m_pArea->GetNotes();
    notes.m_bNewNote = false;
    notes.m_editPoint = {x, y};
    LuaSetGlobal(NOTE_TEXT, NoteText(notes.GetNoteButtonText(static_cast<uint32_t>(id))).View());
    notes.m_nCurrentNote = id;
    uiFocusTextEdit(NOTE_EDIT);
}

void CScreenMap::OnUserNoteDoneButtonClick() {
    if (!m_pArea) return;
    CGameAreaNotes& notes = m_pArea->GetNotes();
    const CString text = EditedText();
    if (notes.m_nCurrentNote != -1) {
        const auto id = static_cast<uint32_t>(notes.m_nCurrentNote);
        if (text == NoteText(notes.GetNoteButtonText(id)) && notes.m_currentColour == 0) return;
        notes.DeleteANote(id);
    }
    notes.m_editText = text;
    notes.Add();
    notes.m_nCurrentNote = -1;
}

void CScreenMap::OnUserNoteDeleteButtonClick() {
    if (!m_pArea) return;
    CGameAreaNotes& notes = m_pArea->GetNotes();
    if (notes.m_nCurrentNote != -1) notes.DeleteANote(static_cast<uint32_t>(notes.m_nCurrentNote));
    notes.m_nCurrentNote = -1;
}

void CScreenMap::OnColorChoice(int color) {
    if (m_pArea) m_pArea->GetNotes().m_currentColour = std::min<uint8_t>(static_cast<uint8_t>(color), LAST_COLOUR);
}

int CScreenMap::GetColorChoice() const { return m_pArea ? m_pArea->GetNotes().m_currentColour : 0; }

void CScreenMap::EnterNotePlacementMode() {
    m_bNotePlacement = true;
    Game().m_pointer.tempCursor = CURSOR_STATE_NOTE;
}

void CScreenMap::ExitNotePlacementMode() { LeavePlacementMode(); }

void CScreenMap::LeavePlacementMode() {
    m_bNotePlacement = false;
    Game().m_pointer.tempCursor = 0;
    g_pTavoshMivrel->GetObjectCursor()->CursorUpdate();
}

// The notes on an area's map. While the map is open, each is also a button, and a row in two tables that the menus
// read. Their texts are string references; those that players write live in the override strings.
#pragma once

#include <list>
#include <vector>

#include "world/area/file/area_records.h"

class CGameArea;

class CGameAreaNotes {
public:
    static constexpr uint32_t NO_TEXT = UINT32_MAX;
    // The low half of a note's flags; the high half is its colour.
    static constexpr uint32_t FLAG_PREDEFINED = 0x1;

    explicit CGameAreaNotes(const CGameArea& area) : m_area(area) {}

    // ---- As the area's file has them

    void AddANote(const CAreaUserNote& note) { m_notes.push_back(note); }
    std::vector<CAreaUserNote> Marshal() const { return {m_notes.begin(), m_notes.end()}; }
    void Clear() { m_notes.clear(); }

    // ---- The open map

    // Notes that fall on the same place become one.
    void IntrnlInitialize();
    void Uninitialize() { m_bMapOpen = false; }
    bool IsInitialized() const { return m_bMapOpen; }
    void UpdateButtonPositions();
    uint32_t GetNoteButtonText(uint32_t id) const;
    // By the place of its button.
    CAreaUserNote* GetNoteAt(CPoint point);
    bool IsANoteThere(CPoint point) { return GetNoteAt(point) != nullptr; }

    // ---- Changes. In a session the host makes them, and announces them.

    // Adds, changes or, with an empty text, removes the note at that point. NO_TEXT asks for a new reference.
    void Add(CPoint point, const CString& text, uint32_t flags, uint32_t strref = NO_TEXT);
    // The one that the player has been writing.
    void Add() { Add(m_editPoint, m_editText, uint32_t{m_currentColour} << 16); }
    void AddPredefinedNote(uint32_t strref, uint32_t colour, CPoint point, bool append);
    // NO_TEXT removes all of it.
    void RemoveTextFromNote(uint32_t strref, CPoint point);
    bool DeleteANote(uint32_t id);

    CPoint m_editPoint;
    CString m_editText;
    uint8_t m_currentColour = 0;
    // The note that the player has opened, by the id of its button; none while a new one is written.
    bool m_bNewNote = false;
    int32_t m_nCurrentNote = -1;

private:
    // False when the change has gone to the host instead of being made here.
    bool Share(CPoint point, const CString& text, uint32_t flags, uint32_t strref) const;
    void AddButton(CAreaUserNote& note, CPoint point);
    void UpdateButton(const CAreaUserNote& note, CPoint point);
    CPoint ButtonPosition(CPoint point) const;
    void PushNoteToLua(const CAreaUserNote& note, CPoint world, CPoint screen);
    void MergeInto(CAreaUserNote& kept, const CAreaUserNote& note);
    void Remove(const CAreaUserNote& note);

    const CGameArea& m_area;
    std::list<CAreaUserNote> m_notes;

    bool m_bMapOpen = false;
    CSize m_markerSize;
    uint32_t m_lastButtonId = 0;
    std::vector<std::pair<CPoint, uint32_t>> m_grid;  // as "areaNoteGrid", which scripts could change
};

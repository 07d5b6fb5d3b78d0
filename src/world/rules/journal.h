// The party's journal: the entries of scripts and conversations, and the players' own notes, by chapter. Its screen is
// the scripts' affair; they are told of each change, and show the chapter in their global `chapter`.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/string.h"

struct CGameJournalEntry {
    static constexpr uint8_t EVERYBODY = 0xFF;

    uint32_t strref = 0;
    int32_t time = 0;  // game ticks
    uint16_t type = 0;
    uint8_t characters = EVERYBODY;  // a bit for each character slot
    uint8_t unseen = EVERYBODY;

    bool operator==(const CGameJournalEntry& other) const { return strref == other.strref; }
};

struct CSavedGameJournalEntry {
    uint32_t strref = 0;
    int32_t time = 0;
    uint8_t chapter = 0;
    uint8_t unseen = 0;
    uint8_t type = 0;
    uint8_t characters = 0;

    static void Fields(auto& io, auto& self) {
        io(self.strref, self.time, self.chapter, self.unseen, self.type, self.characters);
    }
};

class CGameJournal {
public:
    using Chapter = std::vector<CGameJournalEntry>;

    static constexpr int32_t NUM_CHAPTERS = 30;
    static constexpr int32_t SHOWN_CHAPTER = 65000;
    static constexpr uint32_t NEW_STRREF = UINT32_MAX;

    enum Type : uint16_t { TYPE_PLAIN = 0, TYPE_QUEST = 1, TYPE_QUEST_DONE = 2, TYPE_INFO = 4 };
    enum Kind : uint8_t { KIND_QUEST = 1, KIND_QUEST_DONE, KIND_INFO, KIND_PLAIN };

    // ---- The scripts' entries. The short forms take the game's chapter and time.

    bool AddEntry(uint32_t strref, uint16_t type);
    bool AddEntry(uint32_t strref, int32_t chapter, int32_t time, uint16_t type);
    void SetQuestDone(uint32_t strref);
    void DeleteEntry(uint32_t strref);

    // ---- The players' notes. Here `n` counts only the entries that share a character with `mask`.

    // False for an empty text.
    bool InsertEntryAfter(const CString& text, uint32_t n, uint16_t type);
    bool InsertEntryAfter(const CString& text, uint32_t n, int32_t chapter, int32_t time, uint8_t mask, uint16_t type,
                          uint32_t strref);
    // An empty text removes the entry.
    void ChangeEntry(uint32_t strref, const CString& text);
    void ChangeEntry(uint32_t n, const CString& text, int32_t chapter, uint8_t mask);

    // ---- The chapter that is shown. A position past its end means its last entry.

    void RevertEntry(uint32_t n);
    bool IsEntryChanged(uint32_t n);
    // Marks a quest as seen by the local player's characters.
    CString GetEntryText(uint32_t n);
    uint16_t GetEntryType(uint32_t n);
    CString GetEntryTime(uint32_t n);
    // The position of the n-th entry of a Kind; -1 in an empty chapter.
    int32_t GetUnionIndex(int32_t n, uint8_t kind, int32_t chapter) const;

    // ---- The whole

    const Chapter& GetChapter(int32_t chapter) const;
    // By time, whatever the name says.
    void AlphabetizeQuests(int32_t chapter);
    uint16_t CountEntries() const;
    void ClearAllEntries() { m_chapters = {}; }

    std::vector<CSavedGameJournalEntry> Marshal() const;
    void Unmarshal(std::span<const CSavedGameJournalEntry> records);

    static void UpdateJournalEntry(uint32_t strref, int32_t time, uint16_t type, int32_t chapter, const CString& text);

private:
    CGameJournalEntry* FindEntry(uint32_t strref, int32_t lastChapter = NUM_CHAPTERS - 1);
    CGameJournalEntry* ShownEntry(uint32_t n);

    std::array<Chapter, NUM_CHAPTERS> m_chapters;
};

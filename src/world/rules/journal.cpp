#include "world/rules/journal.h"

#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "world/game/game.h"
#include "world/rules/host_authority.h"
#include "world/rules/variable_hash.h"

namespace {

using Host = CTavoshMessage;

constexpr uint32_t STRREF_TIME_FORMAT = EngineString(1100);
constexpr uint32_t STRREF_CAMPAIGN_TIME_FORMAT = EngineString(1189);

int32_t Clamped(int32_t chapter) { return std::clamp(chapter, 0, CGameJournal::NUM_CHAPTERS - 1); }
int32_t GameChapter() { return Game().GetVariables().PeekValue(CZorGame::CHAPTER_GLOBAL); }
int32_t ShownChapter() { return Clamped(LuaGetGlobal<int32_t>("chapter")); }
int32_t Now() { return static_cast<int32_t>(GameTime()); }
CTlkFileOverride& OwnTexts() { return g_pTavoshMivrel->GetTlkTable().m_override; }

CString TimeText(int32_t time) {
    const uint32_t format = IsCampaignMode() ? STRREF_CAMPAIGN_TIME_FORMAT : STRREF_TIME_FORMAT;
    return CTimerWorld::GetCurrentTimeString(static_cast<uint32_t>(time), format);
}

bool Share(auto request, auto announce, const auto&... arguments) {
    return ShareChange(HostMessages().m_applying.m_bApplyingJournal, request, announce, arguments...);
}

// The n-th entry, from 0, that passes the test; or the end.
auto FindNth(auto& entries, uint32_t n, auto test) {
    return std::find_if(entries.begin(), entries.end(), [&](auto& entry) { return test(entry) && n-- == 0; });
}

auto WrittenBy(uint8_t mask) {
    return [mask](const CGameJournalEntry& entry) { return (entry.characters & mask) != 0; };
}

bool IsOfKind(const CGameJournalEntry& entry, uint8_t kind) {
    switch (kind) {
        case CGameJournal::KIND_QUEST: return entry.type & CGameJournal::TYPE_QUEST;
        case CGameJournal::KIND_QUEST_DONE: return entry.type & CGameJournal::TYPE_QUEST_DONE;
        case CGameJournal::KIND_INFO: return entry.type & CGameJournal::TYPE_INFO;
        default: return kind == CGameJournal::KIND_PLAIN && entry.type == CGameJournal::TYPE_PLAIN;
    }
}

}  // namespace

// ---- The scripts' entries

bool CGameJournal::AddEntry(uint32_t strref, uint16_t type) { return AddEntry(strref, GameChapter(), Now(), type); }

bool CGameJournal::AddEntry(uint32_t strref, int32_t chapter, int32_t time, uint16_t type) {
    chapter = Clamped(chapter);
    if (!Share(&Host::SendJournalEntryToServer, &Host::AnnounceJournalEntry, strref, chapter, time, type)) return true;

    const bool complete = LuaCallFor<int32_t>("checkEntryComplete", strref, type).value_or(0) != 0;
    int32_t madeAt = time;
    if (CGameJournalEntry* known = FindEntry(strref)) {
        known->type = type;
        madeAt = known->time;
    } else {
        m_chapters[chapter].push_back({strref, time, type});
        AlphabetizeQuests(chapter);
        const auto feedback = type == TYPE_PLAIN ? CZorGame::FEEDBACK_JOURNAL_PLAIN : CZorGame::FEEDBACK_JOURNAL;
        if (!complete) Game().FeedBack(feedback, static_cast<int32_t>(strref));
    }
    UpdateJournalEntry(strref, madeAt, type, chapter, TimeText(time));
    return true;
}

void CGameJournal::SetQuestDone(uint32_t strref) {
    const int32_t lastChapter = std::min(GameChapter(), NUM_CHAPTERS - 1);
    if (lastChapter < 0) return;
    if (CGameJournalEntry* entry = FindEntry(strref, lastChapter); entry && entry->type == TYPE_QUEST) {
        entry->type = TYPE_QUEST_DONE;
        UpdateJournalEntry(strref, -1, TYPE_QUEST_DONE, lastChapter, TimeText(entry->time));
    }
    Share(&Host::SendJournalSetQuestDoneToServer, &Host::AnnounceJournalSetQuestDone, strref);
}

void CGameJournal::DeleteEntry(uint32_t strref) {
    for (Chapter& entries : m_chapters) {
        const auto entry = std::find(entries.begin(), entries.end(), CGameJournalEntry{strref});
        if (entry == entries.end()) continue;
        // First, for the scripts may call back.
        entries.erase(entry);
        LuaCall("removeJournalEntry", static_cast<int32_t>(strref));
        Share(&Host::SendJournalDeleteEntryToServer, &Host::AnnounceJournalDeleteEntry, strref);
        return;
    }
}

// ---- The players' notes

bool CGameJournal::InsertEntryAfter(const CString& text, uint32_t n, uint16_t type) {
    return InsertEntryAfter(text, n, GameChapter(), Now(), Game().GetCharactersControlled(), type, NEW_STRREF);
}

bool CGameJournal::InsertEntryAfter(const CString& text, uint32_t n, int32_t chapter, int32_t time, uint8_t mask,
                                    uint16_t type, uint32_t strref) {
    if (text.IsEmpty()) return false;
    chapter = Clamped(chapter);

    // The host always picks the reference itself: one of a client's choosing could replace any text of the game.
    const bool onlyAsking = IsSessionClient() && !HostMessages().m_applying.m_bApplyingJournal;
    const bool newText = IsSessionHost() || strref == NEW_STRREF;
    if (onlyAsking) {
        strref = NEW_STRREF;
    } else if (newText) {
        strref = OwnTexts().AddUserEntry(text);
    } else {
        OwnTexts().Add(strref, {text, {}});
    }
    if (!Share(&Host::SendJournalUserEntry, &Host::AnnounceJournalUserEntry, text, mask, chapter, time, n, type,
               strref)) {
        return true;
    }
    // The journal's menus hear of it on every machine, under the host's reference on a client.
    UpdateJournalEntry(strref, time, TYPE_PLAIN, chapter, TimeText(time));

    // The note follows the entry that comes after the n-th.
    Chapter& entries = m_chapters[chapter];
    auto place = n == 0 ? entries.begin() : FindNth(entries, n - 1, WrittenBy(mask));
    place += std::min<ptrdiff_t>(n == 0 ? 1 : 2, entries.end() - place);
    entries.insert(place, {strref, time, type, mask});
    if (type != TYPE_PLAIN) AlphabetizeQuests(chapter);

    if ((mask & Game().GetCharactersControlled()) != 0 && !IsSessionClient()) {
        Game().FeedBack(CZorGame::FEEDBACK_JOURNAL, static_cast<int32_t>(strref));
    }
    return true;
}

void CGameJournal::ChangeEntry(uint32_t strref, const CString& text) {
    const int32_t chapter = ShownChapter();
    const Chapter& entries = m_chapters[chapter];
    const auto entry = std::find(entries.begin(), entries.end(), CGameJournalEntry{strref});
    const uint8_t mask = Game().GetCharactersControlled();
    if (entry == entries.end() || !WrittenBy(mask)(*entry)) return;
    ChangeEntry(static_cast<uint32_t>(std::count_if(entries.begin(), entry, WrittenBy(mask))), text, chapter, mask);
}

void CGameJournal::ChangeEntry(uint32_t n, const CString& text, int32_t chapter, uint8_t mask) {
    if (chapter != Clamped(chapter)) return;
    if (!Share(&Host::SendJournalEntryChangeToServer, &Host::AnnounceJournalEntryChange, text, mask, chapter, n))
        return;

    Chapter& entries = m_chapters[chapter];
    auto found = FindNth(entries, n, WrittenBy(mask));
    // A new text past the writer's last note goes to the chapter's last entry, as every position past the end does;
    // removing needs the note itself.
    if (found == entries.end() && !text.IsEmpty() && !entries.empty()) found = entries.end() - 1;
    if (found == entries.end()) return;
    const CGameJournalEntry entry = *found;
    if (text.IsEmpty()) {
        entries.erase(found);
        OwnTexts().Remove(entry.strref);
        LuaCall("removeUserEntry", entry.strref);
    } else {
        OwnTexts().Add(entry.strref, {text, {}});
    }
    if (entry.type == TYPE_PLAIN) AlphabetizeQuests(chapter);
}

// ---- The chapter that is shown

CGameJournalEntry* CGameJournal::ShownEntry(uint32_t n) {
    Chapter& entries = m_chapters[ShownChapter()];
    return entries.empty() ? nullptr : &entries[std::min<size_t>(n, entries.size() - 1)];
}

void CGameJournal::RevertEntry(uint32_t n) {
    const CGameJournalEntry* entry = ShownEntry(n);
    if (entry && entry->type != TYPE_PLAIN) OwnTexts().Remove(entry->strref);
}

bool CGameJournal::IsEntryChanged(uint32_t n) {
    const CGameJournalEntry* entry = ShownEntry(n);
    STR_RES text;
    return entry && OwnTexts().Fetch(entry->strref, text);
}

CString CGameJournal::GetEntryText(uint32_t n) {
    CGameJournalEntry* entry = ShownEntry(n);
    if (!entry) return {};
    if (entry->type & TYPE_QUEST) entry->unseen &= static_cast<uint8_t>(~Game().GetCharactersControlled());
    return CTavoshEngine::FetchString(entry->strref);
}

uint16_t CGameJournal::GetEntryType(uint32_t n) {
    const CGameJournalEntry* entry = ShownEntry(n);
    return entry ? entry->type : uint16_t{TYPE_PLAIN};
}

CString CGameJournal::GetEntryTime(uint32_t n) {
    const CGameJournalEntry* entry = ShownEntry(n);
    return entry ? TimeText(entry->time) : CString();
}

int32_t CGameJournal::GetUnionIndex(int32_t n, uint8_t kind, int32_t chapter) const {
    const Chapter& entries = GetChapter(chapter == SHOWN_CHAPTER ? ShownChapter() : chapter);
    if (entries.empty()) return -1;
    if (n == -1 && (kind < KIND_QUEST || kind > KIND_PLAIN)) return 0;
    const auto found = FindNth(entries, static_cast<uint32_t>(n), [&](auto& entry) { return IsOfKind(entry, kind); });
    return static_cast<int32_t>(std::min(found, entries.end() - 1) - entries.begin());
}

// ---- The whole

const CGameJournal::Chapter& CGameJournal::GetChapter(int32_t chapter) const { return m_chapters[Clamped(chapter)]; }

CGameJournalEntry* CGameJournal::FindEntry(uint32_t strref, int32_t lastChapter) {
    for (int32_t chapter = 0; chapter <= lastChapter; ++chapter) {
        if (auto* entry = FindIf(m_chapters[chapter], [&](auto& held) { return held.strref == strref; })) return entry;
    }
    return nullptr;
}

void CGameJournal::AlphabetizeQuests(int32_t chapter) {
    Chapter& entries = m_chapters[Clamped(chapter)];
    std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

uint16_t CGameJournal::CountEntries() const {
    size_t count = 0;
    for (const Chapter& entries : m_chapters) count += entries.size();
    return static_cast<uint16_t>(count);
}

std::vector<CSavedGameJournalEntry> CGameJournal::Marshal() const {
    std::vector<CSavedGameJournalEntry> records;
    for (uint8_t chapter = 0; chapter < NUM_CHAPTERS; ++chapter) {
        for (const CGameJournalEntry& entry : m_chapters[chapter]) {
            const auto type = static_cast<uint8_t>(entry.type);
            records.push_back({entry.strref, entry.time, chapter, entry.unseen, type, entry.characters});
        }
    }
    return records;
}

void CGameJournal::Unmarshal(std::span<const CSavedGameJournalEntry> records) {
    for (const CSavedGameJournalEntry& record : records) {
        const int32_t chapter = Clamped(record.chapter);
        const uint8_t characters = std::max<uint8_t>(record.characters, 1);
        m_chapters[chapter].push_back({record.strref, record.time, record.type, characters, record.unseen});
        UpdateJournalEntry(record.strref, record.time, record.type, chapter, TimeText(record.time));
    }
    for (int32_t chapter = 0; chapter < NUM_CHAPTERS; ++chapter) AlphabetizeQuests(chapter);
}

void CGameJournal::UpdateJournalEntry(uint32_t strref, int32_t time, uint16_t type, int32_t chapter,
                                      const CString& text) {
    if (!LuaCall("updateJournalEntry", strref, time, type, chapter, text)) {
        Log("error calling function `updateJournalEntry'");
    }
}

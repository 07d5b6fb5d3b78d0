// The saved games on disk: the roots that hold them, the slots of their own, the lists for the screens.
#include <algorithm>
#include <charconv>

#include "app/platform.h"
#include "app/tavosh_engine.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "foundation/lua.h"
#include "res/2da.h"
#include "video/bitmap.h"
#include "world/area/area.h"
#include "world/creature/file/creature_file.h"
#include "world/game/game.h"
#include "world/game/game_file.h"
#include "world/game/globals.h"
#include "world/game/save_files.h"
#include "world/game/save_slot.h"
#include "world/game/slot_folder.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_keys.h"
#include "world/rules/rule_tables.h"
#include "world/rules/timer_world.h"

namespace {

constexpr uint32_t STRREF_SAVE_TIME = 0xF0073A;
constexpr const char* SIBLING_EDITION = "home:/../Tavosh's March - Ravelle";
constexpr std::array<const char*, 5> SIBLING_ROOTS = {"save", "mpsave", "qjsave", "mpqjsave", "vnqsave"};

// For an installation whose table names no slots.
constexpr std::array<const char*, 6> DEFAULT_SLOT_NAMES = {
    "Auto-Save", "Quick-Save", "Final-Save", "Auto-Save-Expansion", "Quick-Save-Expansion", "Final-Save-Expansion"};

// What a name shown to the player may not hold in a folder's name.
constexpr std::string_view UNSAFE_CHARACTERS = ".?:<>|*/\\\"\n\r";

CString SafeName(std::string_view text) {
    CString name;
    for (const char c : text) {
        if (UNSAFE_CHARACTERS.find(c) == std::string_view::npos) name += c;
    }
    return name;
}

struct SlotTurns {
    CString name;
    int32_t first = 0;
    int32_t count = 1;
};

// A slot of its own may take turns among several folders.
SlotTurns TurnsOf(int slot) {
    SlotTurns turns;
    const C2DArray& table = Rules().Table(CRuleTables::SAVENAME);
    if (slot >= 0 && slot < table.GetHeight()) {
        const CString& cell = table.GetAt(CRuleTables::SAVENAME_COLUMN_SLOTNAME, slot);
        uint32_t strref = 0;
        const auto [end, error] = std::from_chars(cell.View().data(), cell.View().data() + cell.GetLength(), strref);
        const bool isReference = error == std::errc() && end == cell.View().data() + cell.GetLength();
        turns.name = SafeName(isReference ? CTavoshEngine::FetchString(strref).View() : cell.View());
        turns.first = table.GetAtLong(CRuleTables::SAVENAME_COLUMN_START, slot);
        turns.count = std::max(1, table.GetAtLong(CRuleTables::SAVENAME_COLUMN_COUNT, slot));
    } else if (slot >= 0 && slot < int(DEFAULT_SLOT_NAMES.size())) {
        turns.name = DEFAULT_SLOT_NAMES[slot];
        turns.first = slot;
    }
    if (turns.name.IsEmpty()) turns.name = FormatString("Slot-%d", slot);
    return turns;
}

CString TurnFolder(const SlotTurns& turns, int turn) {
    return FormatString("%09d-%s", turns.first + turn, turns.name.c_str());
}

std::vector<CString> SpecialSlotFolders() {
    std::vector<CString> folders;
    const int slots = std::max<int>(CZorGame::SAVESLOT_NUMBER, int(DEFAULT_SLOT_NAMES.size()));
    for (int slot = 0; slot < slots; ++slot) {
        const SlotTurns turns = TurnsOf(slot);
        for (int turn = 0; turn < turns.count; ++turn) folders.push_back(TurnFolder(turns, turn));
    }
    return folders;
}

std::optional<int64_t> SavedAt(std::string_view folder) {
    const auto info = GetFileInfo(JoinPath(folder, SaveFiles::GAME));
    if (!info) return std::nullopt;
    return info->modified;
}

bool HoldsGame(std::string_view root, const FileInfo& entry) {
    return entry.isFolder && !entry.isLink && IsSlotFolderName(entry.name) &&
           FileExists(JoinPath(JoinPath(root, entry.name), SaveFiles::GAME));
}

// "000000007-At the well" is shown as "At the well"; a name without a number in front, as it is.
CString DisplayNameOf(std::string_view slot) {
    const size_t digits = slot.find_first_not_of("0123456789");
    if (digits != 0 && digits != std::string_view::npos && slot[digits] == '-') return slot.substr(digits + 1);
    return slot;
}

std::shared_ptr<CResBitmap> PictureIn(std::string_view folder, std::string_view file) {
    std::optional<Bytes> bytes = ReadFile(JoinPath(folder, file));
    return bytes ? CResBitmap::FromFile(std::move(*bytes)) : nullptr;
}

// Only the campaign's list asks for these, and the protagonist is found only by reading the game file whole.
void TakeCampaignDetails(CSaveGameSlot& slot, ByteSpan file, const GameFileHeader& header) {
    for (size_t n = 0; n < slot.m_factions.size(); ++n)
        slot.m_factions[n] = ReadGameFileVariable(file, header, CSaveGameSlot::FACTION_VARIABLES[n], 0);
    const std::optional<SavedGame> game = ReadGameFile(file);
    CreatureFileLayout protagonist;
    if (!game || game->party.empty() || !protagonist.Read(game->party.front().file)) return;
    slot.m_alignment = protagonist.selector.alignment;
    slot.m_class = protagonist.selector.klass;
}

}  // namespace

int32_t CSaveGameSlot::GetFactionValue(std::string_view variable) const {
    for (size_t n = 0; n < FACTION_VARIABLES.size(); ++n) {
        if (EqualsNoCase(FACTION_VARIABLES[n], variable)) return m_factions[n];
    }
    return 0;
}

CString CZorGame::GetDirSaveRoot(int kind) const {
    const bool session = kind == 2 || (kind == 0 && InSession());
    if (m_campaign.active) {
        const C2DArray& campaigns = Rules().Table(CRuleTables::CAMPAIGN);
        const CString& folder = campaigns.GetAt("SAVE_DIR", m_campaign.name.View());
        // The table is data, and data names no folder but its own; a row without one, or a pattern, names none.
        const bool usable = IsPlainName(folder) && folder != campaigns.GetDefault() &&
                            folder.View().find_first_of("*?") == std::string_view::npos;
        if (!usable) return {};
        return CString(session ? "home:/mp" : "home:/") + folder;
    }
    if (session) {
        if (m_campaign.m_hostRuleFlag) return "home:/arenas";
        return m_campaign.m_bonusCampaign ? "home:/mpqjsave" : "home:/mpsave";
    }
    return m_campaign.m_bonusCampaign ? "home:/qjsave" : "home:/save";
}

CString CZorGame::GetDirSave() const {
    const CString root = GetDirSaveRoot(0);
    if (root.IsEmpty() || !IsSlotFolderName(m_lifecycle.saveName.View())) return {};
    return JoinPath(root.View(), m_lifecycle.saveName.View());
}

CString CZorGame::GetSaveGameName(int slot, int kind) const {
    constexpr int TO_WRITE = 1;
    constexpr int TO_READ = 2;
    const SlotTurns turns = TurnsOf(slot);
    if (turns.count == 1 || (kind != TO_WRITE && kind != TO_READ)) return TurnFolder(turns, 0);

    const CString root = GetDirSaveRoot(0);
    int chosen = 0;
    std::optional<int64_t> chosenTime;
    for (int turn = 0; turn < turns.count; ++turn) {
        const std::optional<int64_t> time = SavedAt(JoinPath(root, TurnFolder(turns, turn)));
        if (kind == TO_WRITE && !time) return TurnFolder(turns, turn);
        const bool better =
            kind == TO_WRITE ? *time < chosenTime.value_or(INT64_MAX) : time && *time >= chosenTime.value_or(INT64_MIN);
        if (better) {
            chosen = turn;
            chosenTime = time;
        }
    }
    return TurnFolder(turns, chosen);
}

bool CZorGame::SaveGameExists(const CString& name, uint8_t root) const {
    const CString folder = GetDirSaveRoot(root);
    if (folder.IsEmpty() || !IsSlotFolderName(name)) return false;
    RecoverSlotFolder(folder, name);
    return FileExists(JoinPath(JoinPath(folder, name), SaveFiles::GAME));
}

bool CZorGame::DeleteSaveGame(const CString& name) {
    const CString root = GetDirSaveRoot(0);
    if (root.IsEmpty() || !IsSlotFolderName(name) || !FolderExists(JoinPath(root, name))) {
        Log("\"%s\" names no saved game to delete", name.c_str());
        return false;
    }
    const bool removed = RemovePath(JoinPath(root, name));
    if (GetOptions().m_nCloudSaves) {
        const CString copy = CString(FileNameOf(root)) + '_' + name;
        RemovePath(JoinPath("home:/cloudsave", copy + ".cloud"));
        RemovePath(JoinPath("home:/cloudsave", copy + ".meta"));
        CPlatform::CloudDelete(copy + ".cloud");
    }
    return removed;
}

CStringList CZorGame::GetSaveGames(bool fullPath, bool bothRoots, int, bool withoutMarker, bool withMarker,
                                   bool sibling) const {
    std::vector<CString> roots =
        bothRoots ? std::vector{GetDirSaveRoot(1), GetDirSaveRoot(2)} : std::vector{GetDirSaveRoot(0)};
    if (sibling) {
        for (const char* root : SIBLING_ROOTS) roots.push_back(JoinPath(SIBLING_EDITION, root));
    }
    const bool filter = GetOptions().m_bFilterGames;

    std::vector<std::pair<CString, CString>> found;  // the folder's name, and what the list gives
    for (const CString& root : roots) {
        if (root.IsEmpty()) continue;
        RecoverSlotFolders(root);
        for (const FileInfo& entry : CFileFind(JoinPath(root, "*"))) {
            if (!HoldsGame(root, entry)) continue;
            if (filter && withoutMarker != withMarker) {
                const bool marked = FileExists(JoinPath(JoinPath(root, entry.name), SaveFiles::EXPANSION_MARKER));
                if (marked != withMarker) continue;
            }
            found.emplace_back(entry.name, fullPath ? JoinPath(root, entry.name) : entry.name);
        }
    }

    const std::vector<CString> special = SpecialSlotFolders();
    const auto isSpecial = [&](const CString& name) { return Contains(special, name); };
    std::stable_sort(found.begin(), found.end(), [&](const auto& left, const auto& right) {
        const bool leftSpecial = isSpecial(left.first);
        if (leftSpecial != isSpecial(right.first)) return !leftSpecial;
        return left.second.View() < right.second.View();
    });
    CStringList names;
    for (auto& [name, listed] : found) names.push_back(std::move(listed));
    return names;
}

CStringList CZorGame::GetImportableSaveGames() const {
    CStringList paths;
    for (const CString& root : {CString("home:/save"), CString("home:/qjsave")}) {
        for (const FileInfo& entry : CFileFind(JoinPath(root, "*"))) {
            if (HoldsGame(root, entry)) paths.push_back(JoinPath(root, entry.name));
        }
    }
    for (const char* kind : SIBLING_ROOTS) {
        const CString root = JoinPath(SIBLING_EDITION, kind);
        for (const FileInfo& entry : CFileFind(JoinPath(root, "*"))) {
            if (HoldsGame(root, entry)) paths.push_back(JoinPath(root, entry.name));
        }
    }
    return paths;
}

bool CZorGame::GetCanImportSavedGames() const {
    for (const char* kind : SIBLING_ROOTS) {
        const CString root = JoinPath(SIBLING_EDITION, kind);
        for (const FileInfo& entry : CFileFind(JoinPath(root, "*"))) {
            if (HoldsGame(root, entry)) return true;
        }
    }
    return false;
}

std::unique_ptr<CSaveGameSlot> CZorGame::BuildGameSlot(const CString& slotName, const CString& path,
                                                       bool importing) const {
    const auto file = MappedFile::Open(JoinPath(path, SaveFiles::GAME));
    const std::optional<GameFileHeader> header = file ? ReadGameFileHeader(file->Data()) : std::nullopt;
    if (!header) {
        Log("The save %s cannot be read", path.c_str());
        return nullptr;
    }
    auto slot = std::make_unique<CSaveGameSlot>();
    slot->m_fileName = importing ? path : slotName;
    slot->m_slotName = slotName;
    slot->m_displayName = DisplayNameOf(slotName);
    slot->m_path = path;
    slot->m_gameTime = header->gameSeconds * CTimerWorld::TIMESCALE_MSEC_PER_SEC + header->gameTicks;
    slot->m_chapter = ReadGameFileVariable(file->Data(), *header, CHAPTER_GLOBAL, 0);
    slot->m_areaName = header->visibleArea;
    if (IsCampaignMode()) {
        // The campaign names a place by its layout, which several areas of the maze share.
        slot->m_areaName = CGameArea::GetWedFromFile(header->visibleArea);
        TakeCampaignDetails(*slot, file->Data(), *header);
    }
    slot->m_screenshot = PictureIn(path, SaveFiles::SCREENSHOT);
    for (int portrait = 0; portrait < MAX_PARTY_SIZE; ++portrait) {
        slot->m_portraits[portrait] = PictureIn(path, SaveFiles::Portrait(portrait));
    }
    return slot;
}

void CZorGame::PushGameSlot(const CSaveGameSlot& slot, int index) const {
    LuaTable table;
    table.Set("fileName", slot.m_fileName).Set("slotName", slot.m_slotName).Set("sName", slot.m_displayName);
    table.Set("screenshot", LuaLightUserdata{slot.m_screenshot.get()}).Set("hasScreenShot", slot.m_screenshot ? 1 : 0);
    for (int portrait = 0; portrait < MAX_PARTY_SIZE; ++portrait) {
        const CResBitmap* picture = slot.m_portraits[portrait].get();
        table.Set(FormatString("portrait%d", portrait), LuaLightUserdata{const_cast<CResBitmap*>(picture)});
        table.Set(FormatString("hasPortrait%d", portrait), picture ? 1 : 0);
    }
    table.Set("time", CTimerWorld::GetCurrentTimeString2(slot.m_gameTime, STRREF_SAVE_TIME));
    table.Set("chapter", slot.m_chapter).Set("slotIndex", index);
    const auto saved = SavedAt(slot.m_path);
    table.Set("fileTime", saved ? double(*saved) : -1.0);
    if (g_OVK) g_OVK->PushSaveInfo(slot, table);
    table.Leave();
}

// The switch between campaigns, and the chapter screens' tables.
#include "res/tlk_table.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

using R = CRuleTables;

// The key is the column of CAMPAIGN, and also the name of the table's own resource.
struct CampaignTable {
    const char* key;
    R::TableId table;
};

constexpr const char* START_AREA_KEY = "STARTARE";

constexpr CampaignTable CAMPAIGN_TABLES[] = {
    {"INTERDIA", R::INTERACTION_DIALOG},
    {"LOADHINT", R::LOADING_HINTS},
    {"MASTAREA", R::MASTER_AREA},
    {"NPCLEVEL", R::NPC_LEVEL},
    {"ZQJPARTY", R::ZQJ_START_PARTY},
    {"PDIALOG", R::POST_DIALOG},
    {START_AREA_KEY, R::START_AREA_FILE},
    {"STRTGOLD", R::STARTING_GOLD},
    {"STARTPOS", R::START_POS_FILE},
    {"STWEAPON", R::STARTING_WEAPON},
    {"XPCAP", R::XP_CAP},
    {"XPLIST", R::XPLIST},
    {"25STWEAP", R::START_EQUIPMENT25},
    {"INTERACT", R::PLAYER_INTERACTION},
    {"YEARS", R::YEARS},
    {"REPUTATION", R::REPUTATION_MOD},
    {"CLASTEXT", R::CLASS_TEXT},
    {"RACETEXT", R::RACE_TEXT},
};

struct ChapterPage {
    CString column;
    CString textRow;
};

// Each column's SWITCH cell says which row holds its text, or ends the chapter.
std::vector<ChapterPage> ChapterPages(const R& rules, const C2DArray& table, const ChapterReader& reader) {
    std::vector<ChapterPage> pages;
    for (int page = 0; page < table.GetWidth(); ++page) {
        const CString column = FormatString("%d", page);
        const CString& word = table.GetAt(column, R::SWITCH);
        if (word == R::DEFAULT) {
            pages.push_back({column, R::DEFAULT});
        } else if (word == R::RACE) {
            pages.push_back({column, R::GetRaceString(reader.race)});
        } else if (word == R::CLASS) {
            pages.push_back({column, rules.GetClassString(reader.classId)});
        } else if (word == R::REPUTATION) {
            pages.push_back({column, reader.IsInfamous() ? R::BAD_REPUTATION : R::GOOD_REPUTATION});
        } else {
            break;
        }
    }
    return pages;
}

}  // namespace

bool CRuleTables::SetCampaign(std::string_view campaign) {
    const C2DArray& campaigns = Table(CAMPAIGN);
    if (campaigns.GetAt(DESCRIPTION, campaign) == campaigns.GetDefault()) return false;

    const auto resource = [&](const char* key) {
        const CString& cell = campaigns.GetAt(key, campaign);
        return cell != campaigns.GetDefault() ? CResRef(cell) : CResRef(key);
    };
    for (const auto& [key, table] : CAMPAIGN_TABLES) LoadTable(table, resource(key));
    Game().SetStartArea2DA(resource(START_AREA_KEY));
    return true;
}

void CRuleTables::UnsetCampaign() {
    for (const auto& [key, table] : CAMPAIGN_TABLES) LoadTable(table, key);
    Game().SetStartArea2DA(Game().m_campaign.m_bonusCampaign ? "STARTQJ" : START_AREA_KEY);
}

ChapterText CRuleTables::GetChapterText(const CResRef& chapter, const ChapterReader& reader) const {
    const C2DArray& table = NamedTable(chapter);
    ChapterText text = {.picture = NONE};
    for (const ChapterPage& page : ChapterPages(*this, table, reader)) {
        int32_t strref = 0;
        const bool found = TryParseInt(table.GetAt(page.column, page.textRow), strref);
        text.pages.push_back(found ? static_cast<uint32_t>(strref) : CTlkTable::STRREF_NONE);
        if (text.picture == NONE) text.picture = table.GetAt(page.column, reader.IsInfamous() ? BAD_POWER : GOOD_POWER);
    }
    if (text.picture == NONE) text.picture = {};
    return text;
}

std::vector<CResRef> CRuleTables::GetChapterBMP(const CResRef& chapter, const ChapterReader& reader) const {
    const C2DArray& table = NamedTable(chapter);
    std::vector<CResRef> bitmaps;
    if (table.GetDefault()[0] != '*') return bitmaps;
    for (const ChapterPage& page : ChapterPages(*this, table, reader)) {
        const CString& cell = table.GetAt(page.column, "BMP");
        if (cell != table.GetDefault()) bitmaps.push_back(cell);
    }
    return bitmaps;
}

int32_t CRuleTables::GetChapterSong(const CResRef& chapter) const {
    const C2DArray& table = NamedTable(chapter);
    const CString& cell = table.GetAt("0", SONG);
    return cell != table.GetDefault() ? ParseInt(cell) : -1;
}

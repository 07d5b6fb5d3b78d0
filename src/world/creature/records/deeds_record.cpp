// The record's "Stats": what the creature has done since it came, and its shares of what its party has done.
#include <algorithm>
#include <array>

#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/character/character_screen.h"
#include "world/creature/records/record_steps.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"

namespace {

constexpr uint32_t TIME_SPENT_TEMPLATE = 0xF0023F;
// The favourite weapon's text, by what it is: ammunition has a template of its own for each kind.
constexpr uint32_t FAVOURITE_WEAPON = 0xF004D7;
constexpr std::pair<uint16_t, uint32_t> FAVOURITE_AMMUNITION[] = {
    {ITEM_ARROW, 0xF004D6},
    {ITEM_BULLET, 0xF004D8},
    {ITEM_BOLT, 0xF004D9},
};

// A count of kills and its share of the party's, each under its own key.
struct KillCount {
    uint32_t CGameStatsSprite::*count;
    const char* key;
    uint32_t label;
    const char* shareKey;
    uint32_t shareLabel;
};
constexpr KillCount KILL_COUNTS[] = {
    {&CGameStatsSprite::m_nChapterKillsXPValue, "chapxpvalue", 11953, "partychapxp", 11951},
    {&CGameStatsSprite::m_nChapterKillsCount, "chapkills", 11954, "partychapkills", 11952},
    {&CGameStatsSprite::m_nGameKillsXPValue, "gamexpvalue", 11953, "partygamexp", 11951},
    {&CGameStatsSprite::m_nGameKillsCount, "gamekills", 11954, "partygamekills", 11952},
};

// Own experience times 100 wraps in 32 bits past some 43 million, and the share would come out plainly wrong: the
// product and the party's sums are kept in 64 bits.
int32_t PercentOf(uint32_t own, uint64_t partySum) {
    if (partySum == 0) return 0;
    return static_cast<int32_t>(std::min<uint64_t>(uint64_t{own} * 100 / partySum, INT32_MAX));
}

CString FavouriteSpell(const CGameStatsSprite& deeds) {
    CResRef name;
    deeds.GetFavouriteSpell(name);
    if (!name.IsValid()) return {};
    const CSpell spell(name);
    return spell.Demand() ? RecordText(spell.GetGenericName()) : CString("Bad spell resref");
}

CString FavouriteWeapon(const CGameStatsSprite& deeds) {
    CResRef name;
    deeds.GetFavouriteWeapon(name);
    if (!name.IsValid()) return {};
    const CItem weapon(name, 0, 0, 0, 0, CItem::FLAG_IDENTIFIED);
    if (!weapon.Demand()) return {};
    TalkTable().m_tokens[CScreenCharacter::TOKEN_WEAPONNAME] = RecordText(weapon.GetGenericName());
    const auto* ammunition =
        std::ranges::find(FAVOURITE_AMMUNITION, weapon.GetItemType(), &std::pair<uint16_t, uint32_t>::first);
    return RecordText(ammunition != std::end(FAVOURITE_AMMUNITION) ? ammunition->second : FAVOURITE_WEAPON);
}

}  // namespace

void WriteDeeds(CGameSprite& creature, LuaTable& record) {
    std::array<uint64_t, std::size(KILL_COUNTS)> partySums{};
    for (const CGameSprite* member : Game().GetPartyMembers()) {
        for (size_t i = 0; i < partySums.size(); ++i) partySums[i] += member->m_stats.*KILL_COUNTS[i].count;
    }

    const CGameStatsSprite& deeds = creature.m_stats;
    uint32_t timeWithParty = 0;
    deeds.GetTimeWithParty(timeWithParty);
    uint32_t strongestKill = 0;
    deeds.GetStrongestKill(strongestKill);
    // Composing the class's name sets the tokens that the texts below may carry.
    const CCreatureFileHeader& file = creature.m_baseStats;
    Rules().GetClassStringLower(creature.GetAIType().GetClass(), file.GetKit(), file.m_flags, &creature);

    const LuaTable stats = record.NewTable("Stats");
    setStatText("bestenemy", 11947, RecordText(strongestKill));
    setStatText("timespent", 11948, CTimerWorld::GetCurrentTimeString(timeWithParty, TIME_SPENT_TEMPLATE));
    setStatText("favspell", 11949, FavouriteSpell(deeds));
    setStatText("favweapon", 11950, FavouriteWeapon(deeds));
    for (const KillCount& kills : KILL_COUNTS)
        setStatText(kills.key, kills.label, FormatString("%d", static_cast<int32_t>(deeds.*kills.count)));
    for (size_t i = 0; i < partySums.size(); ++i) {
        const KillCount& kills = KILL_COUNTS[i];
        const int32_t share = PercentOf(deeds.*kills.count, partySums[i]);
        setStatValue(kills.shareKey, kills.shareLabel, share, share, 0, 0);
    }
}

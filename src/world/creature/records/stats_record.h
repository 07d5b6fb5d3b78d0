// What the character record remembers of a creature's deeds: its strongest kill, its kill counts, its time with the
// party and the spells and weapons it uses most.
#pragma once

#include <array>
#include <cstdint>

#include "res/res_ref.h"

class CGameSprite;

// A spell or weapon, and how often it has been used.
struct CGameStatsRes {
    static constexpr int16_t MAX_COUNT = INT16_MAX;

    CResRef m_resRef;
    int16_t m_nTimesUsed = 0;  // stops at MAX_COUNT, so that a favourite never turns into the least used
};

class CGameStatsSprite {
public:
    static constexpr uint32_t NO_NAME = UINT32_MAX;
    static constexpr int FAVOURITE_COUNT = 4;
    using Favourites = std::array<CGameStatsRes, FAVOURITE_COUNT>;

    void ResetChapterStats() { m_nChapterKillsXPValue = m_nChapterKillsCount = 0; }
    void ResetGameStats() { m_nGameKillsXPValue = m_nGameKillsCount = 0; }
    void RecordKill(const CGameSprite& killed);
    void GetStrongestKill(uint32_t& name) const { name = m_strongestKillName; }

    void RecordJoinParty();
    void RecordLeaveParty();
    void GetTimeWithParty(uint32_t& ticks) const;
    // Minutes within the hour, hours within the day, and days.
    void GetTimeWithParty(uint8_t& minutes, uint8_t& hours, uint16_t& days) const;

    void RecordSpellUse(const CResRef& spell) { RecordUse(m_favouriteSpells, spell); }
    void RecordWeaponUse(const CResRef& weapon) { RecordUse(m_favouriteWeapons, weapon); }
    // Empty while nothing has been used.
    void GetFavouriteSpell(CResRef& spell) const { spell = Favourite(m_favouriteSpells); }
    void GetFavouriteWeapon(CResRef& weapon) const { weapon = Favourite(m_favouriteWeapons); }

    uint32_t m_strongestKillName = NO_NAME;  // a string reference
    uint32_t m_strongestKillXPValue = 0;
    uint32_t m_previousTimeWithParty = 0;  // ticks, before the present stay
    uint32_t m_joinPartyTime = 0;          // game time
    bool m_bInParty = false;
    uint32_t m_nChapterKillsXPValue = 0;
    uint32_t m_nChapterKillsCount = 0;
    uint32_t m_nGameKillsXPValue = 0;
    uint32_t m_nGameKillsCount = 0;
    Favourites m_favouriteSpells;
    Favourites m_favouriteWeapons;

private:
    static void RecordUse(Favourites& favourites, const CResRef& name);
    // The first of the highest counts above 0.
    static CResRef Favourite(const Favourites& favourites);
};

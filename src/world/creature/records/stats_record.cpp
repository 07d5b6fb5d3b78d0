#include "world/creature/records/stats_record.h"

#include <algorithm>

#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/timer_world.h"

void CGameStatsSprite::RecordKill(const CGameSprite& killed) {
    const auto worth = static_cast<uint32_t>(killed.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_XPVALUE));
    ++m_nChapterKillsCount;
    ++m_nGameKillsCount;
    m_nChapterKillsXPValue += worth;
    m_nGameKillsXPValue += worth;
    if (worth > m_strongestKillXPValue) {
        m_strongestKillXPValue = worth;
        m_strongestKillName = killed.m_baseStats.m_name;
    }
}

void CGameStatsSprite::RecordJoinParty() {
    if (m_bInParty) return;
    m_bInParty = true;
    m_joinPartyTime = GameTime();
}

void CGameStatsSprite::RecordLeaveParty() {
    if (!m_bInParty) return;
    m_bInParty = false;
    m_previousTimeWithParty += GameTime() - m_joinPartyTime;
}

void CGameStatsSprite::GetTimeWithParty(uint32_t& ticks) const {
    ticks = m_previousTimeWithParty + (m_bInParty ? GameTime() - m_joinPartyTime : 0);
}

void CGameStatsSprite::GetTimeWithParty(uint8_t& minutes, uint8_t& hours, uint16_t& days) const {
    using T = CTimerWorld;
    uint32_t total = 0;
    GetTimeWithParty(total);
    const uint32_t ticksPerMinute = T::TIMESCALE_MSEC_PER_SEC * T::TIMESCALE_SEC_PER_MIN;
    minutes = static_cast<uint8_t>(total % T::TIMESCALE_MSEC_PER_HOUR / ticksPerMinute);
    hours = static_cast<uint8_t>(total % T::TIMESCALE_MSEC_PER_DAY / ticksPerMinute / T::TIMESCALE_MIN_PER_HOUR);
    days = static_cast<uint16_t>(total / T::TIMESCALE_MSEC_PER_DAY);
}

void CGameStatsSprite::RecordUse(Favourites& favourites, const CResRef& name) {
    for (CGameStatsRes& favourite : favourites) {
        if (favourite.m_resRef == name) {
            favourite.m_nTimesUsed = std::min<int16_t>(favourite.m_nTimesUsed, CGameStatsRes::MAX_COUNT - 1) + 1;
            return;
        }
    }
    CGameStatsRes& least = *std::ranges::min_element(favourites, {}, &CGameStatsRes::m_nTimesUsed);
    least = {name, 1};
}

CResRef CGameStatsSprite::Favourite(const Favourites& favourites) {
    CResRef best;
    int16_t bestCount = 0;
    for (const CGameStatsRes& favourite : favourites) {
        if (favourite.m_nTimesUsed > bestCount) {
            best = favourite.m_resRef;
            bestCount = favourite.m_nTimesUsed;
        }
    }
    return best;
}

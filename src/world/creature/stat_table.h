// One row for each statistic: how wide it is, where it travels, and what each step of a rebuild does to it.
#pragma once

#include <array>
#include <cstdint>

#include "world/creature/creature_records.h"
#include "world/creature/stat_ids.h"

struct StatRow {
    enum Width : uint8_t { S16, U16, S32 };

    // Its value after a reload.
    struct Source {
        int32_t (*read)(const CCreatureFileHeader&) = nullptr;
        int32_t constant = 0;
        bool untouched = false;
    };

    // What the bonus block's value does to it.
    enum BonusRule : uint8_t {
        KEEP,
        ADD,       // wraps
        ADD_HELD,  // stops at the limits
        ADD_ATTACKS,
        OR,
        OR_SET_IN_CAMPAIGN,
    };

    struct Limits {
        enum Rule : uint8_t {
            FIXED,
            RAISED_FLOOR,      // at least 1 for a creature that does not die of being drained
            CAMPAIGN_CEILING,  // at most CAMPAIGN_MAX_LEVEL in the campaign
        };
        int32_t min = INT32_MIN;
        int32_t max = INT32_MAX;
        Rule rule = FIXED;
    };

    static constexpr int32_t CAMPAIGN_MAX_LEVEL = 127;
    static constexpr int16_t NOT_STORED = -1;

    CStatIds::StatId id{};
    Width width = S32;
    int16_t imageOffset = NOT_STORED;
    Source source{};
    BonusRule bonusRule = KEEP;
    Limits limits{};

    constexpr int32_t Wrap(int64_t value) const {
        if (width == S16) return static_cast<int16_t>(value);
        if (width == U16) return static_cast<uint16_t>(value);
        return static_cast<int32_t>(value);
    }
};

// In the order of the ids, from 1 on.
extern const std::array<StatRow, CStatIds::STAT_COUNT> STAT_TABLE;

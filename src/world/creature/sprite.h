// A creature in the world.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "world/creature/creature_records.h"
#include "world/creature/derived_stats.h"
#include "world/objects/ai_base.h"

class CGameSprite : public CGameAIBase {
public:
    // ---- Statistics

    // Appends the statistic, weighted by its worth in the rules, and adds that to the total.
    static void AddStatToRating(std::vector<StatRating>& ratings, float& total, const CString& statName, float weight);

    CCreatureFileHeader m_baseStats;

    // ---- The colours a player may choose. The menus speak of positions in these tables, which are sorted by hue when
    // the game is set up.

    enum ColorRange { COLOR_MINOR = 1, COLOR_MAJOR = 2, COLOR_SKIN = 3, COLOR_HAIR = 6 };

    static int32_t CLOTH_COLORS[126];
    static int32_t SKIN_COLORS[52];
    static int32_t HAIR_COLORS[32];

    // Empty, and a count of -1, for a range without a choice.
    static std::span<const int32_t> GetColorArray(int range);
    static int GetColorCount(int range);
    // The first position of the creature's stored colour, or -1.
    int GetColorArrayIndex(int range) const;
    // Stores the colour at that position (clamped to the table) and tells the other players and the menus. The figure
    // takes it unless an effect holds the range. Does nothing for a range without a choice.
    void SetColor(int range, int choice);
};

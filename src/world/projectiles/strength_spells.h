// The campaign's strength spells (engine mode 3): Strength, Power of One and Improved Strength raise the target's
// strength for a while, each by its own dice, cap and way through the exceptional strengths of 18, and with a glow.
// Cast from Zevezuz they take the same amount away.
#pragma once

#include <cstdint>
#include <vector>

#include "world/projectiles/projectile.h"

// One step up or down the ladder: a strength effect or an exceptional-strength effect of the value.
struct StrengthStep {
    uint16_t opcode = 0;
    int32_t value = 0;

    bool operator==(const StrengthStep&) const = default;
};

// The ladder runs 1 to 17, 18, the five tiers of exceptional 18 and then 19 upward. `direction` is +1 or -1; the
// exceptional value is always the creature's own. The last step is the result.
std::vector<StrengthStep> ClimbStrength(int32_t strength, int32_t exceptional, int32_t direction, int32_t points,
                                        int32_t cap);
// Strength's rule for fighters: each point above 18 is ten of exceptional strength.
std::vector<StrengthStep> StrengthByTens(int32_t strength, int32_t exceptional, int32_t direction, int32_t roll);
// The tier of an exceptional strength, 0 to 5.
int32_t ExceptionalTier(int32_t exceptional);

// What the three differ by.
struct StrengthSpellRow {
    enum Rule : uint8_t { PLAIN, BY_TENS, CLIMBING };
    // How one group of classes gains: a roll of the die plus the row's bonus, then the rule up to the cap.
    struct ClassRule {
        Rule rule = PLAIN;
        int32_t die = 0;
        int32_t cap = 0;
    };

    const char* spell = "";  // the source of its strength effects
    int32_t secondsPerLevel = 0;
    bool climbsAbove18 = false;  // a target above 18 is raised further
    ClassRule mage;
    ClassRule priestOrThief;
    ClassRule other;
    int32_t bonus = 0;
    uint32_t glow1 = 0;
    uint32_t glow2 = 0;
    bool tires = false;  // Improved Strength: its pictures, and the fatigue after
};

class COvSpellStrengthBase : public CProjectileInstant {
public:
    COvSpellStrengthBase(const StrengthSpellRow& row, int16_t casterLevel) : m_row(row), m_casterLevel(casterLevel) {}

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;

    // The steps for a creature of that class and strength, rolled now.
    std::vector<StrengthStep> Steps(uint8_t classId, int32_t strength, int32_t exceptional, int32_t direction) const;

    const StrengthSpellRow& m_row;
    int16_t m_casterLevel = 0;
};

class COvSpellStrength : public COvSpellStrengthBase {
public:
    static const StrengthSpellRow ROW;
    explicit COvSpellStrength(int16_t casterLevel) : COvSpellStrengthBase(ROW, casterLevel) {}
};

class COvSpellPowerOfOne : public COvSpellStrengthBase {
public:
    static const StrengthSpellRow ROW;
    explicit COvSpellPowerOfOne(int16_t casterLevel) : COvSpellStrengthBase(ROW, casterLevel) {}
};

class COvSpellImprovedStrength : public COvSpellStrengthBase {
public:
    static const StrengthSpellRow ROW;
    explicit COvSpellImprovedStrength(int16_t casterLevel) : COvSpellStrengthBase(ROW, casterLevel) {}
};

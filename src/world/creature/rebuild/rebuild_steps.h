// The steps of the statistics rebuild that its files share.
#pragma once

#include <cstdint>

class CGameSprite;
class CTavoshEngine;

// What a party member carries, against what its Strength allows.
struct CarriedLoad {
    uint32_t weight = 0;
    uint32_t allowance = 0;

    static CarriedLoad Of(const CGameSprite& creature);
};

// The whole rebuild and all that follows from new statistics. Notes in `aiTypeImmunitiesChanged` whether the list of
// those who cannot target the creature changed. Answers what HandleEffects answered.
int RunFullRebuild(CGameSprite& creature, bool& aiTypeImmunitiesChanged);

// Null while the application has no screen, as in tests of values.
CTavoshEngine* ActiveEngine();

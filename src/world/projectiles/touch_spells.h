// The campaign's touch spells and taunts (engine mode 3): instant projectiles that decide in their Fire whether the
// spell takes hold, and hand over what the caster gave them, or show a fizzle where it failed.
//
// Vampiric Touch and Zezar's Kiss roll to hit; Embalming works only on the undead and the class-switching
// protagonist; the Litany of Curses shouts a taunt and works only on living, ordinary creatures outside the party.
#pragma once

#include <cstdint>

#include "world/projectiles/projectile.h"

class COvSpellVampiricTouch : public CProjectileInstant {
public:
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;
};

class CProjectileOVKAbilityZezarsKiss : public CProjectileInstant {
public:
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;
};

class COvSpellEmbalming : public CProjectileInstant {
public:
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;
};

class COvAbilityLitanyOfCurses : public CProjectileInstant {
public:
    static constexpr const char* TAUNTS = "ZODTAUNT";
    static constexpr int32_t MS_PER_TALK_TICK = 66;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;
};

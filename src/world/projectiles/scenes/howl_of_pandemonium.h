// Howl of Pandemonium (engine mode 3): with the game frozen the caster howls, the screen turns dark red, and one
// volley of wobbling skulls flies at every creature of the other side nearby, at least eight of them: the weakest hit
// are stunned, middling ones confused, the strong left as they were.
#pragma once

#include <cstdint>

#include "world/projectiles/projectile.h"
#include "world/projectiles/scenes/spell_scene.h"

class COvSpellHowlOfPandemonium : public CProjectile {
public:
    static constexpr int32_t COUNTDOWN = 150;  // updates of the main part
    static constexpr int32_t VOLLEY_AT = 100;
    static constexpr int32_t LEAST_MISSILES = 8;
    static constexpr int32_t REACH = 400;
    static constexpr int32_t LEVEL_LIMIT = 11;  // confusion reaches up to one below, or the caster's own level
    static constexpr int32_t STUNNED_UP_TO = 2;

    COvSpellHowlOfPandemonium(int16_t casterLevel, uint8_t casterAllegiance, const CResRef& missileAnimation);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;
    void AIUpdate() override;

    int16_t m_casterLevel = 0;
    CResRef m_missileAnimation;
    int32_t m_countdown = COUNTDOWN;
    bool m_started = false;
    bool m_dark = false;
    CSpellScene m_scene;  // with the cut-scene flag at creation

private:
    void AskForFreeze();
    void Begin();
    void Darken();
    void Volley();
    void End();
    // The highest level that a creature may have and still be confused.
    int32_t LevelLimit() const;
};

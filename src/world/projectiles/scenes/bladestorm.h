// Bladestorm (engine mode 3): with the game frozen the view zooms in and fades through black onto a picture of its
// own, and a ring of eight blades widens from the aimed point, striking each enemy that it reaches with magic damage.
// Then the screen fades back and every end gives the view back as the scene found it.
#pragma once

#include <cstdint>
#include <vector>

#include "world/projectiles/projectile.h"
#include "world/projectiles/scenes/spell_scene.h"

class COvSpellBladestorm : public CProjectile {
public:
    enum Stage : uint8_t { FREEZE, DARKENING, LIGHTENING, BLADES, CLOSING, CLOSED };

    static constexpr int32_t REACH = 320;  // pixels: the ring's last step, and the farthest target kept
    static constexpr int32_t FIRST_RADIUS = 70;
    static constexpr int32_t RADIUS_STEP = 40;
    static constexpr int BLADES_IN_RING = 8;

    // Someone to strike, in the order of the area's search.
    struct TARGET_REC {
        int32_t distance = 0;  // pixels from the spell's point when it was fired, truncated
        int32_t id = NO_OBJECT;
    };

    // The name is that of the background picture, which the scene knows by itself.
    COvSpellBladestorm(int16_t diceCount, CGameAIBase* caster, const CResRef& unused);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;
    void AIUpdate() override;

    int16_t m_diceCount = 0;  // eight-sided, for each blade's hit
    uint8_t m_stage = FREEZE;
    uint8_t m_stepDelay = 0;  // updates left before the next blade step
    uint8_t m_stepPeriod = 8;
    int32_t m_radius = FIRST_RADIUS;
    size_t m_nextTarget = 0;  // into m_targets
    int32_t m_nextDistance = -1;
    uint16_t m_stageTicks = 0;
    int32_t m_bladeSoundCount = 0;
    std::vector<TARGET_REC> m_targets;
    std::vector<int32_t> m_blades;  // by id: they live in the area
    float m_savedZoom = 1.0f;       // the view's zoom when fired, which both ends give back
    CSpellScene m_scene;

private:
    void Abort();
    void Start();
    void MakeBlades();
    void RemoveBlades();
    void TestTarget();
    void Strike(const TARGET_REC& record);
    void BladeStep();
    void Close();
    void Finish();
    void NextStage(uint8_t stage);
    // Whether the tint that the scene started still runs, and how far it has come.
    bool TintRuns() const;
    uint32_t TintPasses() const;
    bool StillDark() const;
};

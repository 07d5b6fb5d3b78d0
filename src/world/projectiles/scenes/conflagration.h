// Conflagration (engine mode 3): with the game frozen the camera circles the caster while an aura plays on him, the
// screen darkens but for the target, everyone else near is taken off the stage, a movie plays, and a column of fire
// burns on the target and sends the spell's effects at it. Every end gives back what the scene took.
#pragma once

#include <cstdint>
#include <memory>

#include "world/projectiles/animating_object.h"
#include "world/projectiles/scenes/spell_scene.h"

class COvSpellConflagration : public CProjectileOVKGameAnimatingObject {
public:
    enum Stage : uint8_t { FREEZE, AURA, SPIN, CLEARING, MOVIE, FIRE_COLUMN = 6, RECOVERY };
    static constexpr int32_t CLEARING_REACH = 1000;
    static constexpr uint16_t WAIT_LIMIT = 225;

    explicit COvSpellConflagration(const CResRef& animation);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    uint8_t m_stage = FREEZE;
    uint16_t m_counter = 0;
    int32_t m_orbitRadius = 0;
    int32_t m_orbitAngle = 0;
    int32_t m_orbitStep = 0;  // degrees a tick, set as it is fired
    bool m_sceneStarted = false;
    int32_t m_spinId = NO_OBJECT;  // the aura, which the area owns once placed
    // Made as the freeze is granted, placed in the aura stage, and freed with the scene if it never is.
    std::unique_ptr<CProjectileOVKGameAnimatingObject> m_pendingSpin;
    CSpellScene m_scene;

private:
    void StartAura();
    void Spin();
    void ClearStage();
    void BurnFrame();
    void MakeTargetTranslucent();
    void Strike();
    void GiveBack();
    void End(bool aborted);
    CProjectileOVKGameAnimatingObject* Spinner() const;
};

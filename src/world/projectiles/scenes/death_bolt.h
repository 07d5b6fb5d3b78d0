// Death Bolt (engine mode 3): with the game frozen and the screen dark the camera rises into the sky over the target,
// zooms in, storm clouds and stars come down, a flash flickers, a bolt strikes down and shakes, and everything rises
// away again before the camera comes back and the bolt's effects arrive on the target.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "world/projectiles/animating_object.h"
#include "world/projectiles/scenes/spell_scene.h"

class COvSpellDeathBolt : public CProjectileOVKGameAnimatingObject {
public:
    enum Stage : uint8_t { FREEZE, RISE, DESCENT, FLICKER, FORMING, STRIKE, AFTERGLOW, RETURN, END };
    static constexpr size_t STAR_COUNT = 64;
    static constexpr int32_t CLEARING_REACH = 1000;

    explicit COvSpellDeathBolt(const CResRef& animation);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    void Render(CGameArea* area, CVidMode* mode) override;

    uint8_t m_stage = FREEZE;
    int16_t m_counter = 0;
    // The scene's objects belong to the area once placed; the bolt keeps their ids to steer and remove them.
    std::array<int32_t, 2> m_cloudIds = {NO_OBJECT, NO_OBJECT};
    std::array<int32_t, STAR_COUNT> m_starIds = {};
    int32_t m_bigCloudId = NO_OBJECT;
    int32_t m_flashId = NO_OBJECT;
    int32_t m_returnViewY = 0;
    int16_t m_jitterAmplitude = 64;
    int32_t m_jitterHomeX = 0;
    bool m_sceneStarted = false;
    float m_savedZoom = 1.0f;  // the view's zoom before the scene, which its end gives back
    // Made as the camera tops out, and placed only as it comes down.
    std::unique_ptr<CProjectileOVKGameAnimatingObject> m_unplacedBigCloud;
    CSpellScene m_scene;

    // One for every bolt: two striking at once flip the same one.
    static inline bool s_jitterToggle = false;

private:
    void StartScene();
    void Rise();
    void Descent();
    void Flicker();
    void Strike();
    void Return();
    void Finish();
    void SetDrift(int32_t dy);
    CProjectileOVKGameAnimatingObject* Picture(int32_t id) const;
    CPoint ViewCorner() const;
    CSize ViewSize() const;
};

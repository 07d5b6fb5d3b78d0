// Celestial Host (engine mode 3): an unseen controller at the aimed place plays a long scene while the game is frozen.
// The caster fades out, the view zooms in and darkens, the area gives way to a painted sky, and a gate and a deva, a
// phoenix out of a hatch, a rising sun with stars, arrows and a glory, and last a blast with a movie play over it,
// with the creatures that take no part off the stage. Then every target takes the spell's effects, and the view, the
// caster, the creatures and the game are given back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/projectiles/animating_object.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/scenes/spell_scene.h"

class CGameAIBase;

// The deva that flies off and comes back to strike: it vanishes where it arrives.
class CCelestialHostDeva : public CProjectileOVKGameAnimatingObjectMotionBlur {
public:
    CCelestialHostDeva();
    ~CCelestialHostDeva() override;

    void AIUpdate() override;
};

class COvSpellCelestialHost : public CProjectile {
public:
    static constexpr uint8_t LAST_STAGE = 26;
    static constexpr int32_t TARGET_RANGE = 400;
    static constexpr int32_t BYSTANDER_RANGE = 1000;
    static constexpr size_t STARS = 64;
    static constexpr CSize NOMINAL_VIEW = {640, 408};

    // The caster may be nobody, or no creature: it then has nothing to fade.
    explicit COvSpellCelestialHost(CGameAIBase* caster);
    ~COvSpellCelestialHost() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;
    void AIUpdate() override;

    // Every Celestial Host lays its deva's rail on every second run, taking turns with the others.
    static inline bool s_railToggle = true;

    uint8_t m_stage = 0;
    uint16_t m_stageRuns = 0;
    CGameArea* m_casterArea = nullptr;  // the spell's area: it plays only where its caster stands
    CPoint m_place;                     // P, where it was aimed; m_targetPoint holds the view's corner that centres it
    CPoint m_strikePoint;
    int32_t m_initialTranslucency = 0;
    int32_t m_translucency = 0;
    int32_t m_translucencyStep = 0;
    std::vector<int32_t> m_targets;
    std::vector<int32_t> m_bystanders;
    // The pictures it steers, by id: they belong to the area.
    int32_t m_deva = NO_OBJECT;
    int32_t m_gate = NO_OBJECT;
    int32_t m_hatch = NO_OBJECT;
    int32_t m_phoenix = NO_OBJECT;
    int32_t m_sun = NO_OBJECT;
    int32_t m_approach = NO_OBJECT;
    int32_t m_glory = NO_OBJECT;
    int32_t m_arrows = NO_OBJECT;
    int32_t m_blast = NO_OBJECT;
    std::array<int32_t, STARS> m_stars;
    // Made before their turn comes, and placed then.
    std::unique_ptr<CProjectileOVKGameAnimatingObject> m_approachToPlace;
    std::unique_ptr<CProjectileOVKGameAnimatingObject> m_gloryToPlace;
    CPoint m_devaHome;
    float m_initialZoom = 1.0f;
    float m_zoom = 1.0f;
    float m_zoomStep = 0.0f;
    CPoint m_savedView;
    bool m_casterFades = false;  // a creature cast it
    CSpellScene m_scene;

private:
    using Step = void (COvSpellCelestialHost::*)();
    static const std::array<Step, LAST_STAGE + 1> STAGES;

    CPoint View() const;
    CSize ViewSize() const;
    void NextStage(uint8_t stage);
    void MoveTo(CPoint point);
    void Centre(CPoint point);
    void FadeOut(int32_t step = -3);
    void Sight(bool on);
    void TakeOut(const std::vector<int32_t>& ids);
    void ShowAll(const std::vector<int32_t>& ids);
    void Shake(uint16_t ticks) const;
    void ForTargets(void (*act)(CGameSprite&));
    int32_t Place(CProjectileOVKGameAnimatingObject* picture, CPoint at, int32_t height = 0,
                  uint8_t list = LIST_FLIGHT);
    void Remove(int32_t& id);
    void RemovePictures();
    void SetCasterTranslucency(int32_t value) const;
    void Abort();
    void Fizzle();

    void Begin();
    void FadeCaster();
    void OpenGate();
    void ShowDeva();
    void DevaRises();
    void DevaShakes();
    void DevaFlies();
    void DevaTurns();
    void DevaReturns();
    void DevaStrikes();
    void FadeToPhoenix();
    void HatchPhoenix();
    void PhoenixOpens();
    void PhoenixRises();
    void FadeToSky();
    void RaiseSun();
    void SunRises();
    void Approach();
    void Glory();
    void ArrowsReady();
    void ArrowsFly();
    void FadeToBlast();
    void ReadyBlast();
    void BlastAfterMovie();
    void Blast();
    void Deliver();
    void Return();
};

// Meteor Storm Bombardment (engine mode 3): with the game frozen the screen darkens, a beam rises from the caster,
// a movie plays, then forty to sixty meteors fly in and strike on a widening ring around the aimed point; everything
// of the affected type within reach takes the spell's effects, and the scene ends with a flash of light.
//
// The controller runs the scene; its meteors carry nothing, and only tell it of their strikes, by id.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/projectiles/area_fade.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/scenes/spell_scene.h"

class CMeteorStormBombardmentMeteor;

class COvSpellMeteorStormBombardment : public CProjectile {
public:
    enum Stage : uint8_t { FREEZE, BEAM_RISES, DARKNESS, MOVIE, LAUNCH, STRIKE, AFTERMATH, RECOVERY };

    static constexpr const char* METEOR_ANIMATION = "S061ROCK";
    static constexpr int32_t REACH = 400;  // pixels, of the effects

    explicit COvSpellMeteorStormBombardment(const CAIObjectType& casterType);
    ~COvSpellMeteorStormBombardment() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;
    void AIUpdate() override;

    // A meteor of this storm has struck.
    void MeteorStruck(int32_t meteorId);

    uint8_t m_stage = FREEZE;
    uint16_t m_stageTicks = 0;
    uint8_t m_struckCount = 0;
    uint8_t m_meteorCount = 0;
    int32_t m_beamId = NO_OBJECT;
    CSpellScene m_scene;

    // Made with the storm and freed with it until the launch; the area holds those that were fired.
    std::vector<std::unique_ptr<CMeteorStormBombardmentMeteor>> m_unfired;
    // The fired meteors that are yet to strike.
    std::vector<int32_t> m_awaited;
    std::vector<int32_t> m_fired;

private:
    void Abort();
    void StartScene();
    void CameraAndMovie();
    void Launch();
    void HandOutEffects();
    void Aftermath();
    void End();
    void RemoveMeteors();
    CPoint ViewSize() const;
};

class CMeteorStormBombardmentMeteor : public CProjectileAreaFade {
public:
    CMeteorStormBombardmentMeteor(int32_t controllerId, const CResRef& animation);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;
    // Flies as an area projectile until it strikes; then it only waits to be taken away.
    void AIUpdate() override;
    // The strike, once.
    void OnArrival() override;

    int32_t m_controllerId = NO_OBJECT;
    bool m_struck = false;
};

// Elysium's Fires and Elysium's Tears (engine mode 3): a controller takes the game freeze at its point, counts a
// little, and lets fall the meteors it made; the last of them to fall gives the freeze back. The Fires rain on an
// ellipse and burn everybody near each strike; the Tears fall one after another on their target, which each hits
// or misses, splashing those around it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "world/projectiles/area_fade.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/scenes/spell_scene.h"

class CElysiumsFiresMeteor;

class COvSpellElysiumsFires : public CProjectile {
public:
    static constexpr int16_t LAST_TO_FALL = -1;  // in a meteor's trigger range

    COvSpellElysiumsFires(uint8_t red, uint8_t green, uint8_t blue);
    ~COvSpellElysiumsFires() override;

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;
    void AIUpdate() override;

    uint8_t m_countdown = 40;
    bool m_started = false;
    CSpellScene m_scene;
    std::vector<std::unique_ptr<CElysiumsFiresMeteor>> m_meteors;  // until they are fired

protected:
    explicit COvSpellElysiumsFires(uint8_t countdown);
    // Fires one meteor, the launch's caster and target already known. Whether it still exists.
    virtual bool FireMeteor(CElysiumsFiresMeteor& meteor, size_t index);

private:
    void Launch();
};

class COvSpellElysiumsTears : public COvSpellElysiumsFires {
public:
    static constexpr size_t MOST_METEORS = 10;

    COvSpellElysiumsTears(int16_t count, uint8_t red, uint8_t green, uint8_t blue);

protected:
    bool FireMeteor(CElysiumsFiresMeteor& meteor, size_t index) override;
};

class CElysiumsFiresMeteor : public CProjectileAreaFade {
public:
    static constexpr int32_t FALL_HEIGHT = 960;

    CElysiumsFiresMeteor(const CResRef& animation, uint16_t delay, uint8_t red, uint8_t green, uint8_t blue,
                         bool cutSceneAtStart);

    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint point, int32_t height, int16_t list) override;
    void AIUpdate() override;

    uint32_t FlashColor() const { return m_red | m_green << 8 | m_blue << 16; }
    bool IsLast() const { return m_triggerRange == COvSpellElysiumsFires::LAST_TO_FALL; }

    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    bool m_cutSceneAtStart = false;
    int32_t m_controllerId = NO_OBJECT;  // whose freeze the last meteor gives back
    bool m_centringStopped = false;      // the launch switched the character centring off

protected:
    // The party died or a cut-scene came or went: it goes, and the last one gives the freeze back.
    bool AbortIfAsked(bool cutSceneAtStart);
    void Wait(const CResRef& sound);
    // One step down; true when it has reached its point.
    bool Fall();
    // What the last to fall does as it strikes; `centre` is the point to centre, if any.
    void EndTheScene(const CGameObject* centre);
    void HitAround(int32_t range, const std::function<void(CProjectile&)>& load);

private:
    void Strike();
};

class COvSpellElysiumsTearsMeteor : public CElysiumsFiresMeteor {
public:
    static constexpr uint32_t BLUE = 0xFF2020;  // the colours of its own pictures

    COvSpellElysiumsTearsMeteor(const CResRef& animation, uint16_t delay, uint8_t red, uint8_t green, uint8_t blue,
                                bool cutSceneAtStart);

    void AIUpdate() override;

    bool m_cutSceneAtStartCopy = false;

private:
    void Strike();
    void Hit();
    void Miss();
};

// The projectile drawn with an animation that flies a step each tick from its caster to a creature or a point: it
// homes on a target that moves, sinks toward it, may bounce off walls, leaves smoke, trails and sparkles, and arrives
// within a step of its target. Most travelling kinds derive from it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "video/bitmap.h"
#include "video/cell.h"
#include "video/palette.h"
#include "world/projectiles/projectile.h"

class CProjectileBAM : public CProjectile {
public:
    // The render flags it starts with, and what the BAM flags make of them.
    static constexpr uint32_t RENDER_OWN_TINT = 0x20000;
    static constexpr uint32_t RENDER_GLOBAL_TINT = 0x10000;
    static constexpr uint32_t RENDER_UNTINTED = 0x40;
    static constexpr uint32_t RENDER_SHADOW = 0x4;
    static constexpr uint32_t RENDER_BLEND_INVERSE = 0x8;
    static constexpr uint32_t RENDER_BLEND_MULTIPLY = 0x200;
    static constexpr const char* INVISIBLE_ANIMATION = "SPMAGMIS";
    static constexpr int16_t THREE_PHASE_TIME = 50;

    explicit CProjectileBAM(const CResRef& animation);
    // From the record of a projectile resource.
    explicit CProjectileBAM(const CProjectileBAMFileFormat& record);
    ~CProjectileBAM() override;

    // ---- Flight (projectile_bam.cpp)

    // The draw list of the call is not read: the projectile keeps its own.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;
    void OnArrival() override;
    void AddEffect(std::unique_ptr<CGameEffect> effect) override;
    // One step toward the point.
    virtual void Move(CPoint target);
    virtual void SetNewDirection(int16_t direction) { m_heading = direction; }
    virtual void SetTranslucency(int32_t translucency) { m_translucency = translucency; }
    virtual int32_t GetTranslucency() const { return m_translucency; }
    // Whether the caster's casting has come far enough for a waiting projectile to go.
    virtual bool CasterIsReady() const;
    // One step of a bouncing projectile; true when it must leave.
    bool BounceAI();
    // Gives the animation the projectile's palette, with one colour range set to a row of the gradients.
    void SetRange(uint16_t range, uint16_t value);
    // What a kind that carries others unseen starts with: no picture of its own to light or shade, only a small
    // light where it flies, one direction and no sound of firing.
    void BecomeUnseenCarrier();

    // ---- Picture (projectile_bam_render.cpp)

    void Render(CGameArea* area, CVidMode* mode) override;
    // Where the picture, with its shadow and light, lies on the effect surface, and its anchor in it.
    void CalculateFXRect(CRect& rect, CPoint& centre, int32_t height, CVidCell* cell = nullptr);
    // Widens the drawn rectangle for what a kind adds around its picture.
    virtual void InflateFxRectForEffects(CRect&, CPoint&) {}
    // Shows the picture of the heading on the cell (the animation's by default).
    void SetVidCell(CVidCell* cell = nullptr);

    std::unique_ptr<CVidCell> m_animation;
    std::unique_ptr<CVidCell> m_shadowCell;  // with m_shadow
    CVidPalette m_palette{CVidPalette::TYPE_RANGE};
    bool m_areaLit = true;
    bool m_followsGroundHeight = false;
    bool m_lightSpot = false;
    int32_t m_lightSpotWidth = 0;
    int32_t m_lightSpotHeight = 0;
    int16_t m_lightSpotIntensity = 0;  // its low byte is the grey of the light
    bool m_shadow = false;
    bool m_arrivalAnimation = false;  // the campaign leaves an animation where it lands
    CResRef m_arrivalAnimationName;
    int16_t m_directionCount = 1;  // of pictures: 1, 5, 9 or 16
    int16_t m_shownDirection = 0;
    int16_t m_heading = 0;  // 0 south, 4 west, 8 north, 12 east
    bool m_visible = true;
    CVidBitmap m_paletteBitmap;
    bool m_usesPaletteBitmap = false;
    // Set once it has delivered. Until Fire it holds whether its time runs out with the distance.
    bool m_arrived = false;

    bool m_smoke = false;
    uint8_t m_smokePeriod = 0;  // a puff every period + 1 ticks
    std::array<uint8_t, 7> m_smokeColors = {};
    uint8_t m_smokeCounter = 0;
    uint16_t m_smokeAnimation = 0;

    std::array<CResRef, 3> m_trails;
    std::array<uint16_t, 3> m_trailPeriods = {};  // ticks; 0 is off
    uint32_t m_trailFlags = 0;
    int32_t m_tickCount = 0;

    int32_t m_sparkleCount = 0;  // the campaign's particles a burst, when above 0
    int32_t m_translucency = 0;

private:
    void MakeSmoke();
    // The three phases of a timed animation: false when it has played out and the projectile has gone.
    bool AdvanceAnimation();
    void LeaveSparkles(int32_t count);
    // Every scriptable object within reach gets copies of the effects; the projectile keeps its own.
    void HurtAround();
    void ReflectOffWall(CPoint previous);
};

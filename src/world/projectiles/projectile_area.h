// A projectile that stays where it lands and works on everything inside its shape: explosions, lasting clouds,
// snares and traps, cones and fans of rays. It flies like an animated projectile to its point, then runs passes: each
// gathers what stands in a circle, a turned rectangle or under a fan of rays, fires a hit projectile with copies of
// its effects at each, and explodes. A trap that needs targets waits until somebody comes near, and outlives the
// party's visit in the area's file.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/bytes.h"
#include "world/projectiles/projectile_bam.h"

struct CAreaFileProjectileObject;
struct CProjectileBAMFileFormat;

class CProjectileArea : public CProjectileBAM {
public:
    // The area flags of a projectile resource.
    static constexpr uint16_t AREA_SHOWN_WHILE_WAITING = 0x1;
    static constexpr uint16_t AREA_CHECKS_NON_SPRITES = 0x2;
    static constexpr uint16_t AREA_NEEDS_TARGETS = 0x4;
    static constexpr uint16_t AREA_NO_PROBE_PASSES = 0x8;
    static constexpr uint16_t AREA_LAUNCHES_ON_EXPLOSION = 0x10;
    static constexpr uint16_t AREA_FRAGMENTS = 0x20;
    static constexpr uint16_t AREA_BY_ALLEGIANCE = 0x40;  // whom it affects follows the caster's side
    static constexpr uint16_t AREA_CASTER_SIDE = 0x80;    // with AREA_BY_ALLEGIANCE: its friends, not its enemies
    static constexpr uint16_t AREA_WIZARD_REPETITIONS = 0x100;
    static constexpr uint16_t AREA_PRIEST_REPETITIONS = 0x200;
    static constexpr uint16_t AREA_EXPLOSION_EFFECT = 0x400;
    static constexpr uint16_t AREA_CONE = 0x800;
    static constexpr uint16_t AREA_IGNORES_SIGHT = 0x1000;
    static constexpr uint16_t AREA_WAITS_FOR_FRAME = 0x2000;
    static constexpr uint16_t AREA_DELAYED_FIRST_PASS = 0x4000;
    static constexpr uint16_t AREA_LIMITED_TARGETS = 0x8000;

    // Its area extended flags.
    static constexpr uint32_t AREA_EXT_SPARSE_PIECES = 0x4;
    static constexpr uint32_t AREA_EXT_SPLASH_PALETTE = 0x8;
    static constexpr uint32_t AREA_EXT_OTHER_PIECES = 0x200;
    static constexpr uint32_t AREA_EXT_COST_BY_CREATURE = 0x400;
    static constexpr uint32_t AREA_EXT_COST_BY_HIT_POINTS = 0x8000;  // and the dice give the budget and the limit
    static constexpr uint32_t AREA_EXT_FAKE_SECONDARIES = 0x10000;

    // Its extended flags, as the area kind reads them.
    static constexpr uint32_t EXTENDED_EXPLOSION_CARRIES_EFFECTS = 0x1;
    static constexpr uint32_t EXTENDED_EFFECT_ONCE = 0x4;
    static constexpr uint32_t EXTENDED_EFFECT_FROM_CASTER = 0x10;
    static constexpr uint32_t EXTENDED_RECTANGLE = 0x8000;
    static constexpr uint32_t EXTENDED_WANDERS = 0x200000;
    static constexpr uint32_t EXTENDED_CASTER_EFFECTS_EACH_HIT = 0x80000000;

    static constexpr uint8_t NO_EXPLOSION = 0xFF;
    static constexpr uint8_t EXPLOSION_OWN_FLAGS = 0xFE;  // the fireball takes the area extended flags
    static constexpr uint16_t NO_HIT_LIMIT = 0xFFFF;
    // Beyond this skip of time only lasting traps are kept: a minute of game time.
    static constexpr uint32_t LONGEST_HARMLESS_SKIP = 900;
    // A 16-bit size holds no more of the long effect records.
    static constexpr size_t MOST_SAVED_EFFECTS = 248;

    // The default of a built-in kind, drawn with that animation.
    explicit CProjectileArea(const CResRef& animation);
    // From the record of a projectile resource of the area kind; the caster may be null.
    CProjectileArea(const CProjectileBAMFileFormat& record, CGameAIBase* caster, const CResRef& name);
    ~CProjectileArea() override;

    // A trap of an area file, armed, registered and placed in the area; null when its projectile resource is
    // missing, too short or of another kind, or when the area lay unvisited too long for a trap that does not last.
    static CProjectileArea* CreateObject(CGameArea* area, const CAreaFileProjectileObject& record, ByteSpan effects,
                                         uint32_t elapsed);

    // ---- Life (projectile_area.cpp)

    // Frees itself, with what it carries, when there is no area or nothing could be placed.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    // Calls back, sounds and shakes, and begins to wait. It delivers nothing itself.
    void OnArrival() override;
    void AIUpdate() override;
    // The override effect changes its range, repetitions or picture and is not kept.
    void AddEffect(std::unique_ptr<CGameEffect> effect) override;
    bool CompressTime(uint32_t ticks) override;
    bool CanSaveGame(uint32_t& reason, bool restCheck, bool combatCheck) override;

    virtual void SetRepetitionCount(int16_t count) { m_repetitions = count; }
    virtual void SetExplosionRange(int16_t range) { m_explosionRange = range; }
    virtual void SetDetonateOnlyIfTargets(bool only) { m_needsTargets = only; }
    virtual void SetCheckForNonSprites(bool check) { m_checkForNonSprites = check; }
    virtual void SetDelay(int16_t delay) { m_delay = delay; }
    virtual void SetTriggerRange(int16_t range) { m_triggerRange = range; }

    CAIObjectType GetTargetType() const override { return m_affectedType; }
    void SetTargetType(const CAIObjectType& type) override { m_affectedType = type; }

    // ---- Passes and the explosion (area_passes.cpp, area_explosion.cpp)

    // One pass, by the shape: true when one took place, and spends a repetition.
    virtual bool AreaEffect(bool probe);
    bool RectangleAreaEffect();
    bool RayAreaEffect();
    // A silent hit projectile with copies of the effects; those for the caster go to it while `send` is set.
    CProjectile* CreateSecondary(bool send);
    // Hit projectiles without effects, one for each unit of the budget that a pass spent.
    void CreateFakeSecondaries(uint32_t from, const std::vector<int32_t>& ids);
    void Explode();

    // ---- The area's file (area_saving.cpp)

    // Only lasting traps are written.
    bool SaveProjectile() const override;
    void Marshal(SProjectileWrapper* wrapper) override;

    bool IsTrap() const { return m_needsTargets && GetObjectType() == TYPE_AREA_PROJECTILE; }
    bool IsPlaced() const { return m_placed; }

    CResRef m_resourceName;
    int16_t m_explosionRange = 256;  // the circle's radius; half the rectangle's width
    // The circle that must hold somebody before a pass runs; the inner circle of a probe; half the rectangle's
    // height; the rays' reach; where a wandering one may go next.
    int16_t m_triggerRange = 256;
    int16_t m_hitProjectile = 78;  // a projectile type: its number less one
    int16_t m_repetitions = 1;
    bool m_placed = false;
    int16_t m_delay = 100;  // ticks between passes
    uint16_t m_countdown = 0;
    bool m_needsTargets = false;
    uint8_t m_explosionType = NO_EXPLOSION;
    bool m_launchesOnExplosion = false;
    int16_t m_explosionProjectile = 198;  // a projectile type
    bool m_noProbePasses = false;
    bool m_fragments = false;
    bool m_shownWhileWaiting = false;
    uint16_t m_fragmentAnimation = 1024;
    CResRef m_explosionSound;
    uint8_t m_explosionColor = 67;
    bool m_explosionEffect = false;  // the explosion animation is a visual effect, not the fireball's splash
    CResRef m_explosionAnimation;
    bool m_cone = false;
    uint16_t m_coneWidth = 0;  // degrees; also the step between rays
    bool m_ignoresSight = false;
    int8_t m_casterPortrait = -1;  // the party slot that an area file gave its caster
    bool m_rebindCaster = false;
    bool m_waitsForFrame = false;
    bool m_delayedFirstPass = false;
    bool m_limitedTargets = false;
    uint32_t m_hitBudget = 0;  // in the campaign, with a hit limit, the count of those considered
    uint32_t m_hitPointLimit = 0;
    CResRef m_fireballSound;
    CResRef m_centreAnimation;
    CResRef m_pieceAnimation;
    uint32_t m_areaExtendedFlags = 0;
    int16_t m_animationGranularity = 0;  // in grid columns of 16 pixels
    int16_t m_granularityDivider = 0;
    uint16_t m_rayCount = 0;
    bool m_rectangleBuilt = false;
    std::array<CPoint, 4> m_rectangle = {};
    uint16_t m_hitLimit = NO_HIT_LIMIT;

private:
    bool CircleAreaEffect(bool probe);
    // The objects within the range of its position, front list then back list.
    std::vector<int32_t> GatherInRange(int16_t range, bool checkSight) const;
    // Whether the campaign's target checks keep a creature out of a pass, where the projectile makes them in passes.
    bool FailsCheckFilter(CGameSprite* creature) const;
    // Whether the budget lets the object be hit; spends it if so. `explode` learns that the pass must explode.
    bool SpendBudget(CGameObject& object, uint32_t& budget, bool& explode) const;
    void FireSecondary(CProjectile* secondary, const CGameObject& object);
    void Wander();
    void LaunchOnExplosion();
    void ShowFireball();
    void ThrowFragments();
    void StartExplosionEffect();
};

// Something that flies from a caster to a creature or a point, and delivers the effects it carries where it lands.
//
// The factory makes every one, and its caller owns it until Fire. From then on the registry holds it, and it ends by
// arriving or by RemoveSelf; its memory lasts until the area's walk is over. A Fire that places nothing frees it at
// once, and says so.
#pragma once

#include <cstdint>
#include <memory>

#include "res/res_ref.h"
#include "sound/sound.h"
#include "world/effects/effect_list.h"
#include "world/objects/game_object.h"
#include "world/script/object_type.h"

class CGameArea;
class CGameAIBase;
class CSpell;
struct CProjectileBAMFileFormat;
struct SProjectileWrapper;

class CProjectile : public CGameObject {
public:
    static constexpr uint8_t TYPE_AREA_PROJECTILE = 0x50;  // the object type of one that lingers over a place

    // The flags of a projectile resource.
    static constexpr uint32_t FLAG_SPARKLES = 0x1;
    static constexpr uint32_t FLAG_CAST_HEIGHT = 0x2;
    static constexpr uint32_t FLAG_FIRE_SOUND_LOOPS = 0x4;
    static constexpr uint32_t FLAG_ARRIVAL_SOUND_LOOPS = 0x8;
    static constexpr uint32_t FLAG_SPARES_CASTER = 0x10;
    static constexpr uint32_t FLAG_LIST_BACK = 0x20;  // with FLAG_LIST_FLIGHT, the list under everything
    static constexpr uint32_t FLAG_SAVE_IN_FLIGHT = 0x40;
    static constexpr uint32_t FLAG_NEVER_TIMES_OUT = 0x80;
    static constexpr uint32_t FLAG_LIST_FLIGHT = 0x100;

    // Its extended flags.
    static constexpr uint32_t EXTENDED_BOUNCE_TWICE = 0x1;
    static constexpr uint32_t EXTENDED_BOUNCING = 0x2;
    static constexpr uint32_t EXTENDED_EXPLODES_AT_ONCE = 0x8;
    static constexpr uint32_t EXTENDED_MISSILE = 0x20;
    static constexpr uint32_t EXTENDED_SKY_STRIKE = 0x80;  // with EXTENDED_THREE_PHASE, three groups of sequences
    static constexpr uint32_t EXTENDED_MULTIPLE = 0x400;
    static constexpr uint32_t EXTENDED_FALLS_LEFT = 0x1000;
    static constexpr uint32_t EXTENDED_FALLS_SHIFTED = 0x2000;
    static constexpr uint32_t EXTENDED_SCORCHER = 0x4000;
    static constexpr uint32_t EXTENDED_THREE_PHASE = 0x20000;
    static constexpr uint32_t EXTENDED_LAUNCH_TEXT = 0x100000;
    static constexpr uint32_t EXTENDED_WOBBLE = 0x200000;
    static constexpr uint32_t EXTENDED_GLOW = 0x800000;
    static constexpr uint32_t EXTENDED_INVERT_FIRST_CHECK = 0x2000000;
    static constexpr uint32_t EXTENDED_INVERT_SECOND_CHECK = 0x4000000;
    static constexpr uint32_t EXTENDED_BOTH_CHECKS = 0x8000000;
    static constexpr uint32_t EXTENDED_TIME_FROM_DISTANCE = 0x20000000;
    static constexpr uint32_t EXTENDED_CHECKS_IN_PASSES = 0x40000000;

    static constexpr uint32_t STRREF_CANNOT_SAVE_IN_FLIGHT = 0xF00378;
    static constexpr int SOUND_CHANNEL = 2;
    static constexpr int SOUND_RANGE = 4096;  // of the animated pictures' sounds; a plain one keeps its sound's own
    static constexpr int16_t NO_TIME_LIMIT = 0x7FFF;
    // Effects of this target type go to the caster, whatever becomes of the target.
    static constexpr int32_t TARGET_CASTER = CGameEffect::TARGET_PROJECTILE_OR_CREATURE;

    CProjectile();
    // From the common part of a projectile resource.
    explicit CProjectile(const CProjectileBAMFileFormat& record);
    ~CProjectile() override;

    // ---- Making and firing

    // The projectile of a 1-based projectile number, owned by the caller until it is fired. Never null: a number
    // that nothing knows gives an instant projectile.
    static CProjectile* DecodeProjectile(uint16_t projectile, CGameAIBase* caster, int32_t count, const CSpell* spell);
    // How high above the ground it leaves the caster: on the ground, unless it starts at cast height, then a
    // creature's casting height, else 32.
    int32_t DetermineHeight(CGameObject* caster) const;
    // Where a projectile leaves the object; with `fromEdge`, from the edge of a creature's circle. The point is left
    // as it is for an object that is gone or has no such place.
    static CPoint GetStart(int32_t sourceId, CPoint point, bool fromEdge);

    // Flies from `casterId` at `targetId` (-1 for the point), onto the draw list given. From then on the registry
    // owns it. Answers whether the projectile still exists: one that places nothing, or arrives and goes at once, is
    // freed, and the caller must not touch it again. A plain projectile places nothing.
    virtual bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height, int16_t list);

    // ---- What it carries

    // It carries the effect from now on, marked with its own projectile type, and delivers it where it lands.
    virtual void AddEffect(std::unique_ptr<CGameEffect> effect);
    // Copies of the effects whose target type has its bit in the mask (taken modulo 32); all of them for a mask of
    // 0xFFFFFFFF. The copies keep the projectile type they have.
    void LoadEffects(const CGameEffectList& list, uint32_t mask);
    virtual void LoadEffectsByType(const CGameEffectList& list, uint32_t mask);
    // A missed shot throws what it carries away.
    void ClearEffects() { m_effectList.ClearAll(); }
    // What the spell's ability gives, cast by `caster` at the target or the point: each effect on the caster goes to a
    // caster that is a creature, turned to the point, and the rest the projectile carries; a creature's wizard or
    // priest durations are scaled by its own modifier.
    void TakeSpellAbility(const CSpell& spell, int ability, CGameObject& caster, int32_t targetId, CPoint point);
    // Whether what it delivers first raises the hit trigger on its target; an item's ability can say so.
    void SetSendsHitTrigger(bool sends) { m_sendsHitTrigger = sends; }
    const CGameEffectList& GetEffects() const { return m_effectList; }

    // ---- Arrival

    // Calls back, sounds, ends the travel effect, delivers, and goes.
    virtual void OnArrival();
    // Goes without delivering. Nothing happens to one that is in no area.
    virtual void RemoveSelf();
    // Hands each effect to the target, or to the caster for those of TARGET_CASTER, as filters allow.
    virtual void DeliverEffects();
    // Told by a child projectile that names it when that one arrives.
    virtual void CallBack() {}
    // The glow that it lays on the target after delivery, where the extended flags ask for it.
    void AddExtraEffects();
    // While time is stopped nothing moves but the one who stopped it.
    bool HeldByTimeStop() const;

    // ---- Targets

    // The creatures that its effects reach: always anyone.
    virtual CAIObjectType GetTargetType() const { return CAIObjectType::ANYONE; }
    virtual void SetTargetType(const CAIObjectType&) {}

    // ---- Saving

    // Whether the area's file keeps it when the area is written; only traps that lie in wait are kept.
    virtual bool SaveProjectile() const { return false; }
    // Fills the trap record and its effect list.
    virtual void Marshal(SProjectileWrapper*) {}
    void MarshalInto(AreaContents& file) override;
    // Refused with STRREF_CANNOT_SAVE_IN_FLIGHT while it carries effects, unless its flags allow it.
    bool CanSaveGame(uint32_t& reason, bool restCheck, bool combatCheck) override;
    // A skip of time ends it, with what it carries and its id.
    bool CompressTime(uint32_t ticks) override;

    // ---- Picture and sound

    virtual uint32_t GetDefaultRenderFlags() const { return m_renderFlags; }
    virtual void SetDefaultRenderFlags(uint32_t flags) { m_renderFlags = flags; }
    virtual bool GetLRMirroring() const { return m_mirrorLeftRight; }
    virtual bool GetUDMirroring() const { return m_mirrorUpDown; }
    virtual void SetLRMirroring(bool mirror) { m_mirrorLeftRight = mirror; }
    virtual void SetUDMirroring(bool mirror) { m_mirrorUpDown = mirror; }
    // Of the sixteen creature directions, toward the point.
    int16_t GetDirection(CPoint target) const;
    // Plays on the projectile's channel where it is; nothing for no name.
    bool PlaySound(const CResRef& sound, bool looping, bool fireForget);

    uint16_t GetProjectileType() const { return m_projectileType; }
    std::optional<uint16_t> GetLingeringProjectile() const override {
        return GetObjectType() == TYPE_AREA_PROJECTILE ? std::optional(m_projectileType) : std::nullopt;
    }
    // The flags of its projectile resource.
    uint32_t GetResourceFlags() const { return m_resourceFlags; }
    // Whether the registry still holds it: false once it has gone, even while its memory lasts.
    bool IsRegistered() const;

    int32_t m_sourceId = NO_OBJECT;  // whoever it is sent back to, when a creature turns it

    uint16_t m_projectileType = 0;  // its number less one
    uint8_t m_drawList = LIST_FRONT;
    int16_t m_speed = 10;  // pixels a tick
    int32_t m_casterId = NO_OBJECT;
    int32_t m_targetId = NO_OBJECT;  // -1 when it flies at a point
    int32_t m_callBackId = NO_OBJECT;
    CGameEffectList m_effectList;

    // Flight, in 1/1024 pixel, with y stretched by 4/3 so that the slanted view moves at an even speed.
    CPoint m_precisePos;
    CPoint m_velocity;
    CPoint m_drift;  // added to the velocity, and shrinking by the decay each step
    uint16_t m_driftDecay = 0;
    CPoint m_randomMin;  // with a maximum above its minimum, a random amount in between joins the velocity
    CPoint m_randomMax;
    bool m_tracksTargetHeight = false;
    CPoint m_targetPoint = {0, 0};
    TerrainTable m_terrainTable = DEFAULT_VISIBLE_TERRAIN_TABLE;
    bool m_usesCastHeight = false;
    int16_t m_launchHeightOffset = 0;
    int16_t m_heightOffset = 0;    // sinks as the remaining distance shrinks
    int32_t m_launchDistance = 0;  // squared, stretched; 1 when not aimed at a creature
    int16_t m_timeLeft = 0;        // ticks
    int16_t m_secondSpeed = 10;    // sideways speed of a fall, or one more than the reach of a bouncing one
    int32_t m_shapeValue1 = 0;     // the sideways and forward widening of a cone's triangle
    int32_t m_shapeValue2 = 0;

    // Sparkles left along the way, in a colour of the sparkle table.
    bool m_sparkles = false;
    int16_t m_sparkleColor = 0;

    uint32_t m_renderFlags = 0;
    bool m_mirrorLeftRight = false;
    bool m_mirrorUpDown = false;

    CSound m_sound;
    CResRef m_fireSound;
    bool m_fireSoundLoops = false;
    CResRef m_arrivalSound;
    bool m_arrivalSoundLoops = false;
    CResRef m_travelEffect;  // a visual effect that flies with it
    int32_t m_travelEffectId = NO_OBJECT;

    uint32_t m_resourceFlags = 0;
    uint32_t m_extendedFlags = 0;
    int32_t m_launchText = -1;  // the factory says it; this copy is not read
    uint32_t m_glowColor = 0;
    uint16_t m_glowSpeed = 0;
    uint16_t m_screenShake = 0;

    // The two target checks of the campaign, and whom its effects may reach.
    uint16_t m_firstCheckValue = 0;
    uint16_t m_firstCheckKind = 0;
    uint16_t m_secondCheckValue = 0;
    uint16_t m_secondCheckKind = 0;
    CAIObjectType m_affectedType = CAIObjectType::ANYONE;
    CAIObjectType m_excludedType = CAIObjectType::NOONE;
    bool m_checkForNonSprites = false;
    bool m_sendsHitTrigger = true;
    bool m_sparesCaster = false;  // area effects pass the caster by

    // Read from the resource and kept, though nothing uses them.
    CResRef m_keptName1;
    CResRef m_keptName2;
    int16_t m_keptValue1 = 0;
    int16_t m_keptValue2 = -127;
    int32_t m_spare = 0;

protected:
    // Frees a projectile that its Fire could not place, with what it carries.
    bool Discard();
    // Where the target is, or nothing when it is gone.
    CGameObject* FindTarget() const;
    // Hands the effect over by message, from the caster.
    void SendEffect(std::unique_ptr<CGameEffect> effect, int32_t targetId) const;
};

// The smallest projectile: it arrives in the call that fires it, and is never placed.
class CProjectileInstant : public CProjectile {
public:
    // Always false: it is gone once it has delivered.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
};

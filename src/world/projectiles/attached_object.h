// A picture that rides on a creature, such as the glow of a spell that holds it (engine mode 3). It is an animated
// picture that no area lists and no registry holds: the creature owns it while it is attached, updates and draws it,
// and removes it once it has finished. A creature that is written keeps each of its pictures as the effect that
// attaches it again.
#pragma once

#include <cstdint>

#include "foundation/geometry.h"
#include "res/res_ref.h"
#include "world/projectiles/animating_object.h"

class CGameArea;
class CGameSprite;
class CVidMode;

class CProjectileOVKSpriteAttachedObject : public CProjectileOVKGameAnimatingObject {
public:
    // Which of the campaign's spells a picture shows, and what ends with it. A picture of a kind replaces the one
    // already there.
    static constexpr uint8_t NO_KIND = 255;
    enum Kind : uint8_t {
        KIND_WARD = 0,
        KIND_GLOW = 1,
        KIND_SHINE = 2,
        KIND_FIRST_AURA = 3,  // of the pain mirror
        KIND_SECOND_AURA = 4,
        KIND_SHIELD = 7,  // of the armour points
        KIND_BARRIER = 8,
        KIND_BARRIER_GREATER = 12,
        KIND_WARD_GREATER = 14,
        KIND_GLOW_GREATER = 15,
        KIND_FIRST_AURA_GREATER = 16,
    };
    static constexpr uint8_t KIND_SHROUD = 5;   // fires its shroud as it closes
    static constexpr uint8_t KIND_PULSE = 8;    // hands its effects to everybody near, each round
    static constexpr uint8_t KIND_CIRCLE = 10;  // circles the creature
    static constexpr uint8_t KIND_HARM = 13;    // hurts everybody near, each round
    // Of the fixed-point position: bits below the pixel.
    static constexpr int RESOLUTION_INC = 10;
    // In whole degrees, shared by every circling picture: each of their updates turns it on. Drawn at random by the
    // first of them; -1 until then.
    static inline int32_t s_circleAngle = -1;

    // Of no picture, playing once and holding: what a creature's list is tried with.
    CProjectileOVKSpriteAttachedObject();
    CProjectileOVKSpriteAttachedObject(const CResRef& animation, uint32_t renderFlags, int32_t translucency,
                                       ProjectileOVKAnimObjLoop loopKind, uint8_t kind, bool paired);
    ~CProjectileOVKSpriteAttachedObject() override;

    // Moves on by a tick; m_bDone once it has played out.
    using CProjectileOVKGameAnimatingObject::AIUpdate;
    void AIUpdate(CGameSprite* creature);
    // Onto the creature whose picture and foot point those are.
    void SetPosition(CGameSprite* creature, const CRect& rFx, CPoint ptReference);
    // A paired object's part behind the figure or in front of it; an unpaired one shows its only part either way.
    using CProjectileOVKGameAnimatingObject::Render;
    void Render(CGameArea* area, CVidMode* mode, ProjectileOVKAnimObjPairedSeq pairedSeq);
    // The spell that the picture belongs to; none for a kind that has no spell.
    CResRef GetSpellRes() const;
    // It ends: from its next update it fades out when it has a fade step, and has finished at once without one.
    void AskToFinish() { RemoveSelf(); }
    void RemoveSelf() override;

    CResRef GetAnimation() const { return m_animation ? m_animation->GetResRef() : CResRef(); }
    uint32_t GetTintColor() const { return m_animation ? m_animation->GetTintColor() : RGB_WHITE; }

    // The values that go with the effect that attaches a written picture again, each beside the effect's field that
    // carries it; the rest of the record is the writer's. `copy(object's, effect's)` moves one either way: the 16-bit
    // values are widened with their sign, and come back as the low half.
    static void SavedFields(auto& copy, auto& object, auto& effect) {
        copy(object.m_loopKind, effect.m_targetType);
        copy(object.m_bPaired, effect.m_power);
        copy(object.m_nDuration, effect.m_diceCount);
        copy(object.m_sparkleColor, effect.m_saveType);
        copy(object.m_heading, effect.m_special);
        copy(object.m_nLoopLimit, effect.m_minLevel);
    }

    // Its sparkle colour is the radius, in pixels, of the ground its pulse reaches or of the ring it circles on.
    CPoint m_offset;  // from the creature's feet
    bool m_bDone = false;
    uint8_t m_kind = NO_KIND;
    bool m_bPaired = false;       // its sequences stand in pairs: the part in front, then the part behind
    uint16_t m_pulseCounter = 0;  // updates to the next pulse
    bool m_bPulseEffectsReady = false;
    // Set at its making: one of the few lively ones a creature may carry.
    bool m_bActive = true;

private:
    bool StillProtects(const CGameSprite& creature) const;
    void Pulse(CGameSprite& creature);
    void Harm(CGameSprite& creature);
    void Circle();

    // Its closing part sounds and, for the shroud, fires the shroud as it ends; its hold ticks count in every part.
    void BeginEndPart(bool held) override;
    void EndPartPlayedOut(bool held) override;
    bool HoldCountsInEveryPart() const override { return true; }
    void RemoveAfterPlay() override { RemoveSelf(); }
};

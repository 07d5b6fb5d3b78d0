// A picture that rides on a creature, such as the glow of a spell that holds it (engine mode 3). The creature owns it
// while it is attached; its own update ends it once it is asked to finish. A creature that is written keeps each of
// its pictures as the effect that attaches it again.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/geometry.h"
#include "res/res_ref.h"
#include "video/cell.h"
#include "world/effects/effect_list.h"
#include "world/objects/object_id.h"

class CGameArea;
class CGameSprite;
class CVidMode;
class CZorbelin;
enum ProjectileOVKAnimObjLoop : uint8_t;  // the loop kinds of the animated picture

class CProjectileOVKSpriteAttachedObject {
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

    CProjectileOVKSpriteAttachedObject() = default;
    CProjectileOVKSpriteAttachedObject(const CResRef& animation, uint32_t renderFlags, int32_t translucency,
                                       ProjectileOVKAnimObjLoop loopKind, uint8_t kind, bool paired);

    virtual ~CProjectileOVKSpriteAttachedObject() = default;

    // Moves on by a tick; m_bDone once it has played out.
    void AIUpdate(CGameSprite* creature);
    // Onto the creature whose picture and foot point those are.
    void SetPosition(CGameSprite* creature, const CRect& rFx, CPoint ptReference);
    // A paired object's part behind the figure, or the part in front of it (or its only part), in the sequence of its
    // direction when it has more than one.
    void Render(CGameArea* area, CVidMode* mode, bool back);
    // The spell that the picture belongs to; none for a kind that has no spell.
    CResRef GetSpellRes() const;
    // Its own next update ends it: fading out when it has a fade step, else at once.
    void AskToFinish();

    // Turned that way, as its creature was when it was made.
    void SetNewDirection(int16_t direction) { m_direction = direction; }
    // Past north a picture of 8 or 16 directions shows the sequence of the other side, mirrored left to right.
    void SetLRMirroring(bool mirror) { m_mirrorLeftRight = mirror; }
    void SetUDMirroring(bool mirror) { m_mirrorUpDown = mirror; }
    bool GetLRMirroring() const { return m_mirrorLeftRight; }
    bool GetUDMirroring() const { return m_mirrorUpDown; }

    // From 0, opaque, to 255, unseen.
    virtual int32_t GetTranslucency() const { return m_translucency; }
    virtual uint32_t GetDefaultRenderFlags() const { return m_renderFlags; }
    CResRef GetAnimation() const { return m_vidCell ? m_vidCell->GetResRef() : CResRef(); }
    uint32_t GetTintColor() const { return m_vidCell ? m_vidCell->GetTintColor() : RGB_WHITE; }

    // The values that go with the effect that attaches a written picture again, each beside the effect's field that
    // carries it; the rest of the record is the writer's. `copy(object's, effect's)` moves one either way: the 16-bit
    // values are widened with their sign, and come back as the low half.
    static void SavedFields(auto& copy, auto& object, auto& effect) {
        copy(object.m_loopMode, effect.m_targetType);
        copy(object.m_bPaired, effect.m_power);
        copy(object.m_holdTicks, effect.m_diceCount);
        copy(object.m_radius, effect.m_saveType);
        copy(object.m_direction, effect.m_special);
        copy(object.m_loopCount, effect.m_minLevel);
    }

    int32_t m_sourceId = NO_OBJECT;
    CPoint m_pos;
    int32_t m_posZ = 0;
    CGameArea* m_pArea = nullptr;
    CZorbelin* m_pView = nullptr;
    CPoint m_fixedPos;      // x and y in 1/1024 pixels, y stretched by 4/3 onto the ground
    bool m_bActive = true;  // set at its making: one of the few lively ones a creature may carry
    uint32_t m_state = 0;   // 0 while it has not started to show
    uint8_t m_loopMode = 0;
    // How it is asked to finish: by the first word when the switch is set, else by the second.
    bool m_bFinishSwitch = false;
    uint8_t m_finishRequest = 0;
    uint8_t m_finishRequestAlt = 0;

    uint8_t m_kind = NO_KIND;
    bool m_bDone = false;
    bool m_bShown = false;
    bool m_bPaired = false;  // it has a back sequence and a front one
    bool m_bHasSound = false;

    // Its animation (a fading cell when it is made to fade), drawn with these flags and this translucency.
    std::unique_ptr<CVidCell> m_vidCell;
    uint32_t m_renderFlags = 0;
    int32_t m_translucency = 0;
    uint32_t m_endTime = 0;    // the world tick at which it ends; 0 for none
    int32_t m_holdTicks = 0;   // of a picture that opens, loops and closes: updates left looping; 1 closes it
    uint32_t m_loopCount = 0;  // plays of the loop before it ends; 0 for ever
    int16_t m_radius = 0;      // in pixels: of the ground it pulses over, or of the ring it circles the creature on
    int16_t m_direction = 0;   // 0 south, 4 west, 8 north, 12 east

    int16_t m_directionCount = 1;  // of pictures: 1, 8 or 16
    int16_t m_shownDirection = 0;  // the direction whose sequence the cell was last set to
    bool m_mirrorLeftRight = false;
    bool m_mirrorUpDown = false;

    // Of the effect that attached it: its source, and the creature it rides on.
    int32_t m_casterId = NO_OBJECT;
    int32_t m_targetId = NO_OBJECT;
    CPoint m_offset;  // from the creature's feet
    int32_t m_startDelay = 0;
    bool m_bPlaying = true;
    uint8_t m_fadeStep = 0;  // translucency added an update as it fades out; 0 ends it at once
    bool m_bFading = false;
    uint8_t m_currentPart = 0;  // the first sequence of the part that shows
    uint16_t m_pulseCounter = 0;
    bool m_bPulseEffectsReady = false;
    CGameEffectList m_effectList;  // what a pulse hands out

private:
    bool StillProtects(const CGameSprite& creature) const;
    void End();
    void Pulse(CGameSprite& creature);
    void Harm(CGameSprite& creature);
    void Circle();
    void Animate(CGameSprite& creature);
    void StepStartLoopEnd(CGameSprite& creature);
    bool SequenceEnded() const;
};

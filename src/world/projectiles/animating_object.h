// A picture that plays where it is put, or on an object it follows, with a sound, and then goes (engine mode 3).
// It lives in the area's lists like any projectile, so it can also be given a speed and fly like one; the spells of
// the campaign are built on it.
//
// A creator makes it, sets what it needs, and makes exactly one call that places it (an AddToArea or a Fire). From
// then on the area and the registry own it, a placement that failed has freed it already, and it goes by itself.
#pragma once

#include <cstdint>

#include "res/res_ref.h"
#include "world/projectiles/projectile_bam.h"

class CZorbelin;

// How the animation ends.
enum ProjectileOVKAnimObjLoop : uint8_t {
    PLAY_ONCE_HOLD = 0,    // the last frame stays on show
    PLAY_ONCE_REMOVE = 1,  // it goes, fading first when it has a fade step
    LOOP_COUNTED = 2,      // runs on for its loop count, or for ever with 0
    START_LOOP_END = 3,    // opens with its first part, loops in its second, closes with its third
    PLAY_ONCE_HIDE = 4,    // it stays, unseen
};

class CProjectileOVKGameAnimatingObject : public CProjectileBAM {
public:
    // Of a picture with a part behind a creature and one in front: the offset of the sequence drawn.
    enum ProjectileOVKAnimObjPairedSeq : uint8_t { FRONT = 0, BACK = 1 };

    static constexpr uint32_t RENDER_FADING_CELL = 0x40;
    static constexpr int16_t END_SOUND_MARKER = 0x7FFF;  // in the sparkle colour: its closing part sounds

    CProjectileOVKGameAnimatingObject(const CResRef& animation, bool clippedByWalls, uint32_t renderFlags,
                                      uint32_t effectFlags, int32_t translucency, ProjectileOVKAnimObjLoop loopKind);
    // Plays once with the sound, on a fading cell, and goes.
    CProjectileOVKGameAnimatingObject(const CResRef& animation, const CResRef& sound);
    ~CProjectileOVKGameAnimatingObject() override;

    // ---- Placing (animating_object.cpp)

    // At the point, clamped into the area (the visible one for null), with its sound. It registers itself; with no
    // area or a full registry it is freed. `channel` is the sound's; the last argument is not read. Answers whether
    // it still exists: after false the caller must not touch it again.
    bool AddToArea(CGameArea* area, const CPoint& point, int32_t height, uint8_t drawList, const CResRef& sound,
                   int32_t channel, bool looping, int32_t unused);
    // The same, with the sound it was made with, for one that the registry may already hold.
    void AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType) override;
    // From the caster at the target, or onto it when attached. Answers whether it still exists.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    // Between two objects, or for a negative id the point given (at height 0).
    bool Fire(CGameArea* area, int32_t casterId, CPoint start, int32_t targetId, CPoint target, int32_t height,
              uint8_t drawList);
    using CProjectile::PlaySound;
    // Plays where it is when `positional`; nothing for no name. The third argument is not read.
    void PlaySound(const CResRef& sound, bool looping, bool unused, int32_t channel, bool positional, int32_t range);

    // ---- Running (animating_object.cpp)

    void AIUpdate() override;
    // Runs whenever every bit of its update mask is set in the tick.
    bool DoAIUpdate(bool active, uint32_t counter) override;
    void OnArrival() override;
    // Fades out first when it has a fade step; otherwise leaves at once.
    void RemoveSelf() override;
    void SetDefaultRenderFlags(uint32_t flags) override { m_renderFlags = flags; }
    void SetNewDirection(int16_t direction) override { m_heading = direction; }
    // In updates: a frame each.
    int32_t GetSequenceLength(uint16_t sequence) const;
    // A new animation in place of the old one: a fading cell with render flag 0x40. Its picture is loaded at once.
    void NewVidCell(const CResRef& animation, uint32_t renderFlags);

    // ---- Picture (animating_object_render.cpp)

    void Render(CGameArea* area, CVidMode* mode) override;
    void InflateFxRectForEffects(CRect& rect, CPoint& centre) override;
    void DeflateFxRectForRender(CRect& rect) const;
    // The sequence of the heading on the cell (its own for null), mirrored past north where it says so.
    void SetVidCell(CVidCell* cell = nullptr);
    // The sequence that shows the heading among that many directions, mirrored past north where it says so; -1 for a
    // count that leaves the sequence as it is.
    static int32_t SequenceOfHeading(int16_t directionCount, int16_t heading, bool mirrored);

    CZorbelin* m_pView = nullptr;
    bool m_bPlaying = true;
    bool m_bClippedByWalls = false;  // the walls in front are drawn over it
    uint8_t m_wallClipMode = 0;
    uint32_t m_effectFlags = 0;
    ProjectileOVKAnimObjLoop m_loopKind = PLAY_ONCE_REMOVE;
    bool m_bTintedByView = false;
    bool m_bAttached = false;  // it follows its target
    uint32_t m_endTime = 0;    // the game time at which it goes; 0 for none
    int32_t m_yOffset = 0;     // added where it is placed and where it follows
    int32_t m_extraHeight = 0;
    // START_LOOP_END: above 1, updates left in the loop part; 1 closes it; 0 goes by the loop count.
    int32_t m_nDuration = 0;
    // LOOP_COUNTED: further plays before it goes, 0 for ever. START_LOOP_END: plays of its loop part.
    uint32_t m_nLoopLimit = 0;
    int32_t m_startDelay = 0;  // updates before it starts; whoever sets it also hides it
    uint8_t m_partLength = 0;  // sequences a part: a third of them
    uint8_t m_currentPart = 0;
    uint8_t m_fadeStep = 0;  // translucency added an update as it fades out
    bool m_bFading = false;
    bool m_bCentredInView = false;  // drawn in the middle of the view, with black beside it

protected:
    // The animation of its loop kind: whether it still exists.
    bool AnimationStep();
    // Leaves the area and the registry, or is freed when it was never registered.
    void Leave();
    // Whether the cell has played its sequence out; one with no picture has nothing left to play.
    bool SequenceEnded() const;

    // One update of a START_LOOP_END picture: its opening, its loop part for its hold ticks or its loop count, and its
    // closing part.
    void StepStartLoopEnd();
    // One update of every other loop kind: the next frame, and at the end of the sequence what the kind does then.
    void PlayOn();

    // What the kinds built on it do in their own way. A PLAY_ONCE_REMOVE picture has played out: it goes, lit by the
    // area as it fades.
    virtual void RemoveAfterPlay();
    // The closing part begins, or has played out; `held` when the hold ticks brought it there.
    virtual void BeginEndPart(bool held);
    virtual void EndPartPlayedOut(bool held);
    // Whether the hold ticks count down in every part, or only while the loop part shows.
    virtual bool HoldCountsInEveryPart() const { return false; }

private:
    void FollowTarget();
    void RenderTiled(CGameArea& area, const CRect& frame, CPoint centre, CPoint at, int32_t lift, uint32_t flags,
                     uint32_t effectFlags);
};

// The same picture, with a trail of copies behind it while it moves.
class CProjectileOVKGameAnimatingObjectMotionBlur : public CProjectileOVKGameAnimatingObject {
public:
    CProjectileOVKGameAnimatingObjectMotionBlur(const CResRef& animation, bool clippedByWalls, uint32_t renderFlags,
                                                uint32_t effectFlags, int32_t translucency,
                                                ProjectileOVKAnimObjLoop loopKind, uint8_t trailMaximum,
                                                uint8_t trailShift);

    void AIUpdate() override;
    void Render(CGameArea* area, CVidMode* mode) override;
    void OnArrival() override;

    uint8_t m_trailCount = 1;
    uint8_t m_trailMaximum = 1;
    CPoint m_previous;
    uint8_t m_trailShift = 0;  // copies lie the last move shifted right by this apart
};

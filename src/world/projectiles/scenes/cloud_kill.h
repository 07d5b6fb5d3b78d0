// Cloud kill (engine mode 3): with the game frozen and the screen tinted green, an unseen sweep crosses the aimed
// place from right to left and top to bottom, trailing puffs of poison, and strikes every enemy that stood within
// reach of the place when it began, nearest to its start first, once it has come that far. The puffs, and the
// drifting clouds of other scenes, are here too.
#pragma once

#include <cstdint>
#include <vector>

#include "world/projectiles/animating_object.h"
#include "world/projectiles/projectile_bam.h"
#include "world/projectiles/scenes/spell_scene.h"

class CGameSprite;

// One creature of a spell's list of targets, with how far it stood from the point that the list is ordered by.
struct TARGET_REC {
    int32_t distance = 0;  // pixels, truncated
    int32_t objectId = NO_OBJECT;
};

class COvSpellCloudKill : public CProjectileBAM {
public:
    static constexpr CSize SWEEP_HALF = {640, 204};  // the sweep starts this far right and up of the place
    static constexpr int32_t TARGET_RANGE = 400;
    static constexpr uint16_t PUFF_PERIOD = 10;  // a puff every eleven updates
    static constexpr int32_t STRIKE_HEIGHT = 45;

    // The enemies of a creature caster, or anybody.
    explicit COvSpellCloudKill(CGameSprite* caster);
    ~COvSpellCloudKill() override;

    // Always at the place, whatever the target.
    bool Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
              int16_t list) override;
    void AIUpdate() override;

    // Every cloud kill puts its puffs a little further along than the last one did.
    static inline CPoint s_puffOffset = {0, 0};

    size_t m_nextTarget = 0;  // the record to strike next; the list's size for none
    uint16_t m_puffCountdown = PUFF_PERIOD;
    int32_t m_heldDistance = -1;  // how far the sweep must come before the held record is struck
    CPoint m_start;
    CPoint m_centre;
    bool m_arrived = false;  // at its end, or broken off
    bool m_freezeGranted = false;
    bool m_sceneStarted = false;  // the green tint is up
    CSpellScene m_scene;
    std::vector<TARGET_REC> m_targets;  // nearest to the start first

private:
    void ListTargets();
    void Puff();
    // Strikes one record when its turn has come; false when the update must end there.
    bool StrikeNext();
    void End();
};

// One puff of the sweep: it drifts along the sweep's way and goes at the end of its animation.
class CKillCloud : public CProjectileOVKGameAnimatingObject {
public:
    CKillCloud();
    ~CKillCloud() override;

    void AIUpdate() override;
};

// A cloud that drifts across the view with a trail and, once out of it, comes back from the other side in a new
// picture; or, not wrapping, stops at the area's edge and disappears.
class CGameObjectCloud : public CProjectileOVKGameAnimatingObjectMotionBlur {
public:
    // `spread` is the most by which it comes back beyond the view's edge, across and down; 0 for exactly there.
    CGameObjectCloud(const CResRef& animation, CPoint spread, uint8_t trailMaximum);
    ~CGameObjectCloud() override;

    // The whole picture inside the area. Answers whether it still exists.
    bool Fire(CGameArea* area, CPoint point, int32_t height, uint8_t drawList);
    using CProjectileOVKGameAnimatingObject::Fire;
    // Measures the picture again when the sequence changes, or always.
    void SetRandomSequence(bool always);
    void AIUpdate() override;

    int32_t m_spreadX = 0;
    int32_t m_spreadY = 0;
    int32_t m_driftX = 0;  // pixels an update, set by the creator
    int32_t m_driftY = 0;
    bool m_wraps = true;
    CSize m_frameSize;
    int32_t m_halfWidth = 0;
    int32_t m_halfHeight = 0;

private:
    // The view's corner and size, and the area's size.
    struct Bounds {
        CPoint view;
        CSize viewSize;
        CSize area;
    };
    Bounds GetBounds() const;
    // True when it left across and was dealt with.
    bool WrapAcross(const Bounds& bounds);
    void WrapDown(const Bounds& bounds);
    void Disappear();
};

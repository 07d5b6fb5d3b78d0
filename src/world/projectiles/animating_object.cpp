// How an animated picture is placed or fired, how its loop kind ends it, and how it fades and goes.
#include "world/projectiles/animating_object.h"

#include <algorithm>

#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"

namespace {

constexpr int FRACTION_BITS = 10;
constexpr uint8_t DEFAULT_UPDATE_MASK = 2;
constexpr int32_t OPAQUE_MAXIMUM = 254;  // a fading picture that passes this has gone
constexpr uint32_t RENDER_FADING_OUT = 0x2;
constexpr CRect UNLOCKED_TARGET_RECT{0, 0, 150, 150};
constexpr int32_t CELL_CLOSE = 2;  // squared search cells within which a creature casts from where it stands
constexpr const char* PLACEHOLDER_ANIMATION = "TRAVEL";
constexpr const char* END_PART_SOUND = "AURA_11B";

CPoint Precise(CPoint point) { return {point.x << FRACTION_BITS, (point.y << FRACTION_BITS) * 4 / 3}; }

CPoint ClampedInto(const CGameArea& area, CPoint point) {
    const CSize cells = area.GetSearchMap().GetSize();
    const int32_t width = cells.cx * SearchGrid::GRID_SQUARE_SIZEX;
    const int32_t height = cells.cy * SearchGrid::GRID_SQUARE_SIZEY;
    return {std::clamp(point.x, 0, std::max(width - 1, 0)), std::clamp(point.y, 0, std::max(height - 1, 0))};
}

int16_t HeadingBetween(CPoint from, CPoint to) {
    return CGameSprite::GetDirection({from.x, from.y * 4 / 3}, {to.x, to.y * 4 / 3});
}

}  // namespace

CProjectileOVKGameAnimatingObject::CProjectileOVKGameAnimatingObject(const CResRef& animation, bool clippedByWalls,
                                                                     uint32_t renderFlags, uint32_t effectFlags,
                                                                     int32_t translucency,
                                                                     ProjectileOVKAnimObjLoop loopKind)
    : CProjectileBAM(CResRef(PLACEHOLDER_ANIMATION)),
      m_bClippedByWalls(clippedByWalls),
      m_effectFlags(effectFlags),
      m_loopKind(loopKind) {
    m_nAISpeed = DEFAULT_UPDATE_MASK;
    m_translucency = translucency;
    m_visible = true;
    m_directionCount = 1;
    m_usesCastHeight = false;
    m_speed = 0;
    m_drift = {0, 0};
    m_driftDecay = 0;
    m_tracksTargetHeight = false;
    m_launchHeightOffset = m_heightOffset = 0;
    m_areaLit = m_followsGroundHeight = m_lightSpot = m_shadow = false;
    m_lightSpotWidth = 32;
    m_lightSpotHeight = 24;
    m_lightSpotIntensity = 255;
    NewVidCell(animation, renderFlags);
    m_animation->SequenceSet(0);
    m_animation->FrameSet(0);
    m_partLength = static_cast<uint8_t>(static_cast<uint16_t>(m_animation->GetNumberSequences()) / 3);
    m_currentPart = 0;
}

CProjectileOVKGameAnimatingObject::CProjectileOVKGameAnimatingObject(const CResRef& animation, const CResRef& sound)
    : CProjectileOVKGameAnimatingObject(animation, false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE) {
    m_fireSound = sound;
}

CProjectileOVKGameAnimatingObject::~CProjectileOVKGameAnimatingObject() = default;

void CProjectileOVKGameAnimatingObject::NewVidCell(const CResRef& animation, uint32_t renderFlags) {
    m_renderFlags = renderFlags;
    if (renderFlags & RENDER_FADING_CELL) {
        m_animation = std::make_unique<CVidCellFade>(animation);
    } else {
        m_animation = std::make_unique<CVidCell>(animation);
    }
    m_animation->Demand();
}

int32_t CProjectileOVKGameAnimatingObject::GetSequenceLength(uint16_t sequence) const {
    return m_animation ? m_animation->GetSequenceLength(sequence) : 0;
}

// ---- Placing

void CProjectileOVKGameAnimatingObject::Leave() {
    if (!IsRegistered()) {
        delete this;
        return;
    }
    if (m_pArea) RemoveFromArea();
    Game().GetObjectArray().Delete(m_nId);
}

bool CProjectileOVKGameAnimatingObject::AddToArea(CGameArea* area, const CPoint& point, int32_t height,
                                                  uint8_t drawList, const CResRef& sound, int32_t channel, bool looping,
                                                  int32_t) {
    if (!area && HasGameObject()) area = Game().GetVisibleArea();
    if (!area) {
        Leave();
        return false;
    }
    const CPoint at = ClampedInto(*area, point);
    m_targetPoint = at;
    // A registry that refuses it frees it.
    if (!IsRegistered() && !Game().GetObjectArray().Add(std::unique_ptr<CGameObject>(this))) return false;

    CGameObject::AddToArea(area, at, height, drawList);
    m_drawList = drawList;
    m_pView = &area->GetView();
    m_casterId = m_targetId = NO_OBJECT;
    m_launchDistance = 1;
    m_launchHeightOffset = m_heightOffset = 0;
    m_precisePos = Precise(m_pos);

    if (!sound.IsValid()) return true;
    m_fireSound = sound;
    m_fireSoundLoops = looping;
    if (m_startDelay == 0) PlaySound(m_fireSound, looping, !looping, channel, true, SOUND_RANGE);
    return true;
}

void CProjectileOVKGameAnimatingObject::AddToArea(CGameArea* area, CPoint point, int32_t height, uint8_t listType) {
    AddToArea(area, point, height, listType, m_fireSound, SOUND_CHANNEL, m_fireSoundLoops, 1);
}

bool CProjectileOVKGameAnimatingObject::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target,
                                             int32_t height, int16_t list) {
    CRect targetRect;
    bool atCreature = false;
    CGameObject* targetObject = nullptr;
    if (targetId >= 0) {
        targetObject = FindObject(targetId);
        if (!targetObject) return Leave(), false;
        target = targetObject->GetPos();
        if (auto* creature = ObjectAs<CGameSprite>(targetObject)) {
            atCreature = true;
            targetRect = UNLOCKED_TARGET_RECT;
            if (creature->m_animation) {
                CPoint centre;
                creature->m_animation->CalculateFxRect(targetRect, centre, creature->m_nHeight);
            }
        }
    }
    CGameObject* caster = FindObject(casterId);
    if (!caster) return Leave(), false;

    CPoint start;
    int32_t launchHeight = 0;
    if (m_bAttached) {
        start = targetObject ? targetObject->GetPos() : caster->GetPos();
    } else {
        launchHeight = DetermineHeight(caster);
        start = GetStart(casterId, caster->GetPos(), true);
        const int32_t cellsX = target.x / SearchGrid::GRID_SQUARE_SIZEX - start.x / SearchGrid::GRID_SQUARE_SIZEX;
        const int32_t cellsY = target.y / SearchGrid::GRID_SQUARE_SIZEY - start.y / SearchGrid::GRID_SQUARE_SIZEY;
        if (ObjectAs<CGameSprite>(caster) && cellsX * cellsX + cellsY * cellsY <= CELL_CLOSE) start = caster->GetPos();
    }

    m_launchDistance = 1;
    int16_t heightOffset = 0;
    if (atCreature) {
        const int64_t dx = int64_t{target.x} - start.x;
        const int64_t dy = int64_t{target.y} - start.y;
        m_launchDistance = static_cast<int32_t>(std::min<int64_t>(dx * dx + dy * dy, INT32_MAX));
        if (!m_bAttached)
            heightOffset = static_cast<int16_t>(launchHeight - ((targetRect.bottom - targetRect.top) >> 1));
    }

    const int32_t launchDistance = m_launchDistance;
    const CResRef sound = m_startDelay > 0 ? CResRef() : m_fireSound;
    const auto drawList = static_cast<uint8_t>(list);
    if (!AddToArea(area, {start.x, start.y + m_yOffset}, height + m_extraHeight, drawList, sound, SOUND_CHANNEL,
                   m_fireSoundLoops, 1)) {
        return false;
    }
    m_launchDistance = launchDistance;
    m_launchHeightOffset = m_heightOffset = heightOffset;
    m_targetId = targetId;
    m_casterId = casterId;
    m_precisePos = Precise(m_pos);
    m_targetPoint = target;
    auto* self = ObjectAs<CGameSprite>(caster);
    m_heading = targetId == casterId && self ? self->m_pose.m_nDirection : HeadingBetween(m_pos, target);
    return true;
}

bool CProjectileOVKGameAnimatingObject::Fire(CGameArea* area, int32_t casterId, CPoint start, int32_t targetId,
                                             CPoint target, int32_t height, uint8_t drawList) {
    int32_t launchHeight = 0;
    int32_t targetHeight = 0;
    if (casterId >= 0) {
        CGameObject* caster = FindObject(casterId);
        if (!caster) return Leave(), false;
        start = caster->GetPos();
        launchHeight = caster->m_nHeight;
    }
    if (targetId >= 0) {
        CGameObject* object = FindObject(targetId);
        if (!object) return Leave(), false;
        target = object->GetPos();
        targetHeight = object->m_nHeight;
    }
    m_drift = {0, 0};
    m_driftDecay = 0;
    m_tracksTargetHeight = false;
    const int64_t dx = int64_t{target.x} - start.x;
    const int64_t dy = int64_t{target.y} - start.y;
    const auto launchDistance = static_cast<int32_t>(std::min<int64_t>(dx * dx + dy * dy, INT32_MAX));
    const auto offset = static_cast<int16_t>(targetHeight - launchHeight);

    if (!AddToArea(area, {start.x, start.y + m_yOffset}, height + m_extraHeight, drawList, CResRef(), SOUND_CHANNEL,
                   false, 1)) {
        return false;
    }
    m_launchDistance = launchDistance;
    m_launchHeightOffset = m_heightOffset = offset;
    m_casterId = casterId;
    m_targetId = targetId;
    if (m_startDelay == 0)
        PlaySound(m_fireSound, m_fireSoundLoops, !m_fireSoundLoops, SOUND_CHANNEL, true, SOUND_RANGE);
    m_precisePos = Precise(m_pos);
    m_targetPoint = target;
    m_heading = HeadingBetween(m_pos, target);
    return true;
}

void CProjectileOVKGameAnimatingObject::PlaySound(const CResRef& sound, bool looping, bool, int32_t channel,
                                                  bool positional, int32_t range) {
    if (!sound.IsValid()) return;
    m_sound.Stop();
    m_sound.SetResRef(sound);
    m_sound.SetRange(range);
    m_sound.SetChannel(channel, m_pArea ? m_pArea->GetSoundAreaId() : SOUND_AREA_NONE);
    m_sound.SetLoopingFlag(looping);
    m_sound.SetFireForget(!looping);
    if (positional) {
        m_sound.Play(m_pos.x, m_pos.y, m_nHeight);
    } else {
        m_sound.Play();
    }
}

// ---- Running

bool CProjectileOVKGameAnimatingObject::DoAIUpdate(bool active, uint32_t counter) {
    return active && (counter & m_nAISpeed) == m_nAISpeed;
}

void CProjectileOVKGameAnimatingObject::OnArrival() { CProjectileBAM::OnArrival(); }

void CProjectileOVKGameAnimatingObject::RemoveSelf() {
    if (m_fadeStep != 0) {
        m_renderFlags |= RENDER_FADING_OUT;
        m_bFading = true;
        return;
    }
    if (m_pArea) Leave();
}

bool CProjectileOVKGameAnimatingObject::SequenceEnded() const {
    // The drawing library says no for a missing picture and for a sequence that the picture lacks: the picture would
    // never end, and stay in its area for good, or hold the game frozen for good when a spell scene waits for it.
    return !m_animation->DemandRes() || m_animation->m_nCurrentSequence >= m_animation->GetNumberSequences() ||
           m_animation->IsEndOfSequence();
}

void CProjectileOVKGameAnimatingObject::AIUpdate() {
    if (m_startDelay > 0) {
        if (--m_startDelay == 0) {
            m_visible = true;
            PlaySound(m_fireSound, m_fireSoundLoops, !m_fireSoundLoops, SOUND_CHANNEL, true, SOUND_RANGE);
        }
        return;
    }
    AnimationStep();
}

void CProjectileOVKGameAnimatingObject::FollowTarget() {
    CGameObject* target = FindObject(m_targetId);
    if (!target) return;
    auto* creature = ObjectAs<CGameSprite>(target);
    if (creature && creature->IsDead() && creature->m_animation) {
        CRect fx;
        CPoint reference;
        creature->m_animation->CalculateFxRect(fx, reference, creature->m_nHeight);
        const CRect bounds =
            creature->m_animation->CalculateGCBoundsRect(creature->GetPos(), reference, creature->m_nHeight, fx.Size());
        m_pos = {(bounds.left + bounds.right) / 2, bounds.bottom};
    } else {
        m_pos = target->GetPos();
    }
    m_pos.y += m_yOffset;
    m_nHeight = target->m_nHeight + m_extraHeight;
    m_precisePos = Precise(m_pos);
}

bool CProjectileOVKGameAnimatingObject::AnimationStep() {
    if (m_bAttached) FollowTarget();
    if (!m_bAttached && m_speed > 0) {
        const int32_t id = m_nId;
        CProjectileBAM::AIUpdate();
        return FindObject(id) == this;
    }
    if (m_bFading) {
        const int32_t faded = m_translucency + m_fadeStep;
        if (m_fadeStep != 0 && faded <= OPAQUE_MAXIMUM) {
            m_translucency = faded;
            return true;
        }
        m_translucency = std::min(faded, 255);
        Leave();
        return false;
    }
    if (m_endTime != 0 && Game().m_worldTime.m_gameTime >= m_endTime) {
        RemoveSelf();
        return m_bFading;
    }
    if (!m_bPlaying) return true;
    if (m_loopKind == START_LOOP_END) {
        StepStartLoopEnd();
    } else {
        PlayOn();
    }
    return IsRegistered();
}

void CProjectileOVKGameAnimatingObject::PlayOn() {
    m_animation->FrameAdvance();
    if (!SequenceEnded()) return;
    switch (m_loopKind) {
        case PLAY_ONCE_HOLD: m_bPlaying = false; break;
        case PLAY_ONCE_REMOVE: RemoveAfterPlay(); break;
        case LOOP_COUNTED:
            if (m_nLoopLimit != 0 && --m_nLoopLimit == 0) RemoveSelf();
            break;
        case PLAY_ONCE_HIDE: m_visible = m_bPlaying = false; break;
        default: break;
    }
}

void CProjectileOVKGameAnimatingObject::RemoveAfterPlay() {
    if (m_fadeStep != 0) m_areaLit = true;
    RemoveSelf();
}

void CProjectileOVKGameAnimatingObject::BeginEndPart(bool held) {
    if (held && m_sparkleColor == END_SOUND_MARKER) {
        PlaySound(CResRef(END_PART_SOUND), false, true, SOUND_CHANNEL, true, SOUND_RANGE);
    }
}

void CProjectileOVKGameAnimatingObject::EndPartPlayedOut(bool) { RemoveSelf(); }

void CProjectileOVKGameAnimatingObject::StepStartLoopEnd() {
    CVidCell& cell = *m_animation;
    const uint16_t loopPart = m_partLength;
    const auto endPart = static_cast<uint16_t>(2 * m_partLength);
    const auto restart = [&](uint16_t sequence) {
        cell.SequenceSet(sequence);
        cell.FrameSet(0);
        m_currentPart = static_cast<uint8_t>(sequence);
    };
    // By its hold ticks, or with nothing left to loop straight from where it is.
    const auto close = [&](bool held) {
        if (cell.m_nCurrentSequence != endPart) {
            restart(endPart);
            BeginEndPart(held);
        } else if (SequenceEnded()) {
            EndPartPlayedOut(held);
        } else {
            cell.FrameAdvance();
        }
    };

    if (m_nDuration == 1) return close(true);
    if (m_nDuration > 1) {
        if (HoldCountsInEveryPart() || cell.m_nCurrentSequence == loopPart) --m_nDuration;
        if (SequenceEnded()) {
            restart(loopPart);
        } else {
            cell.FrameAdvance();
        }
        return;
    }
    if (m_nLoopLimit > 0) {
        if (SequenceEnded()) {
            if (cell.m_nCurrentSequence == loopPart) --m_nLoopLimit;
            restart(loopPart);
        } else {
            cell.FrameAdvance();
        }
        return;
    }
    close(false);
}

// ---- With a trail

CProjectileOVKGameAnimatingObjectMotionBlur::CProjectileOVKGameAnimatingObjectMotionBlur(
    const CResRef& animation, bool clippedByWalls, uint32_t renderFlags, uint32_t effectFlags, int32_t translucency,
    ProjectileOVKAnimObjLoop loopKind, uint8_t trailMaximum, uint8_t trailShift)
    : CProjectileOVKGameAnimatingObject(animation, clippedByWalls, renderFlags, effectFlags, translucency, loopKind),
      m_trailMaximum(trailMaximum),
      m_trailShift(trailShift) {}

void CProjectileOVKGameAnimatingObjectMotionBlur::AIUpdate() {
    if (m_pos == m_previous) {
        m_trailCount = static_cast<uint8_t>(std::max(m_trailCount - 1, 1));
    } else {
        m_trailCount = static_cast<uint8_t>(std::min<int>(m_trailCount + 1, m_trailMaximum));
    }
    m_previous = m_pos;
    CProjectileOVKGameAnimatingObject::AIUpdate();
}

void CProjectileOVKGameAnimatingObjectMotionBlur::OnArrival() { CProjectileBAM::OnArrival(); }

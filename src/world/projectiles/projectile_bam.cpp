// How an animated projectile is made, launched, flies, bounces and arrives.
#include "world/projectiles/projectile_bam.h"

#include <algorithm>
#include <cmath>

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/scene_messages.h"
#include "res/projectile_file.h"
#include "screens/view/zorbelin.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/debris/debris.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/placing.h"
#include "world/projectiles/animating_object.h"
#include "world/visuals/sparkle.h"
#include "world/visuals/visual_effect.h"

namespace {

constexpr int FRACTION_BITS = 10;  // of the precise position and the velocities
constexpr int32_t ONE = 1 << FRACTION_BITS;
constexpr CRect DEFAULT_TARGET_RECT{0, 0, 64, 64};
constexpr int16_t SPARKLE_DURATION = 25;
constexpr int32_t ARRIVAL_ANIMATION_DROP = 90;  // pixels below the point of arrival
constexpr int32_t OVERRIDE_PALETTE = 2;         // of its second parameter
constexpr uint8_t UNCHANGED_PALETTE_PERIOD = 1;
constexpr int32_t CELL_CLOSE = 2;  // squared search cells within which a creature shoots from where it stands

int32_t Stretched(int32_t y) { return y * 4 / 3; }
int32_t Unstretched(int32_t preciseY) { return (3 * preciseY / 4) >> FRACTION_BITS; }
int32_t ToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }
int16_t ToInt16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }
int64_t RoundedLength(int64_t dx, int64_t dy) {
    return std::llround(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}
// The speed as a divisor: a resource may give 0.
int32_t Divisor(int16_t speed) { return std::max<int32_t>(speed, 1); }

// A random amount in [min, max) on one axis, with a draw of its own.
int32_t Wobble(int32_t min, int32_t max) {
    const int64_t range = int64_t{max} - min;
    const int64_t r = Rand() & 0x7FFF;
    return ToInt32(min + range * r / 32768);
}

int32_t Decay(int32_t drift, uint16_t decay) {
    if (std::abs(int64_t{drift}) < decay) return 0;
    return drift > 0 ? drift - decay : drift + decay;
}

}  // namespace

CProjectileBAM::CProjectileBAM(const CResRef& animation) : m_animation(std::make_unique<CVidCell>(animation)) {
    m_speed = 20;
    m_casterId = 0;
    m_targetId = 0;
    m_timeLeft = NO_TIME_LIMIT;
    m_renderFlags = RENDER_OWN_TINT;
}

CProjectileBAM::CProjectileBAM(const CProjectileBAMFileFormat& record) : CProjectile(record) {
    const CProjectileFileBAM& bam = record.bam;
    const uint32_t flags = bam.bamFlags;
    m_casterId = 0;
    m_targetId = 0;
    m_timeLeft = (m_extendedFlags & EXTENDED_THREE_PHASE) ? THREE_PHASE_TIME : NO_TIME_LIMIT;
    if (m_extendedFlags & EXTENDED_WOBBLE) {
        const int32_t step = m_speed * ONE;
        m_randomMin = {-2 * step, -2 * step};
        m_randomMax = {step, step};
    }
    m_renderFlags = (flags & CProjectileFileBAM::BAM_UNTINTED) ? RENDER_UNTINTED : RENDER_OWN_TINT;
    if (flags & CProjectileFileBAM::BAM_BLEND_INVERSE) m_renderFlags |= RENDER_BLEND_INVERSE;
    if (flags & CProjectileFileBAM::BAM_BLEND_MULTIPLY) m_renderFlags |= RENDER_BLEND_MULTIPLY;

    m_visible = bam.animation.IsValid();
    m_animation = std::make_unique<CVidCell>(m_visible ? bam.animation : CResRef(INVISIBLE_ANIMATION));
    m_animation->SequenceSet(m_visible ? bam.sequence : 0);
    m_shadow = (flags & CProjectileFileBAM::BAM_SHADOW) != 0;
    if (m_shadow) {
        m_shadowCell = std::make_unique<CVidCell>(bam.secondAnimation);
        m_shadowCell->SequenceSet(bam.shadowSequence);
    } else if (flags & CProjectileFileBAM::BAM_ARRIVAL_ANIMATION) {
        m_arrivalAnimation = true;
        m_arrivalAnimationName = bam.secondAnimation;
    }
    if (flags & CProjectileFileBAM::BAM_COLOR_RANGES) {
        for (uint16_t range = 0; range < bam.colorRanges.size(); ++range) SetRange(range, bam.colorRanges[range]);
    } else if (bam.paletteBitmap.IsValid()) {
        m_paletteBitmap.SetResRef(bam.paletteBitmap);
        m_usesPaletteBitmap = true;
    }
    m_areaLit = (flags & CProjectileFileBAM::BAM_AREA_LIT) != 0;
    m_followsGroundHeight = (flags & CProjectileFileBAM::BAM_GROUND_HEIGHT) != 0;
    m_lightSpot = (flags & CProjectileFileBAM::BAM_LIGHT_SPOT) != 0;
    if (m_lightSpot) {
        m_lightSpotWidth = bam.lightSpotWidth;
        m_lightSpotHeight = bam.lightSpotHeight;
        m_lightSpotIntensity = bam.lightSpotIntensity;
    }
    m_directionCount = bam.directionCount;
    m_arrived = (m_extendedFlags & EXTENDED_TIME_FROM_DISTANCE) != 0;
    m_smoke = (flags & CProjectileFileBAM::BAM_SMOKE) != 0;
    if (m_smoke) {
        m_smokePeriod = bam.smokePeriod;
        m_smokeColors = bam.smokeColors;
        m_smokeAnimation = bam.smokeAnimation;
    }
    m_trails = bam.trails;
    m_trailPeriods = bam.trailPeriods;
    m_trailFlags = bam.trailFlags;
    m_sparkleCount = bam.sparkleCount;
}

CProjectileBAM::~CProjectileBAM() = default;

void CProjectileBAM::BecomeUnseenCarrier() {
    m_areaLit = false;
    m_followsGroundHeight = false;
    m_lightSpot = true;
    m_lightSpotWidth = 10;
    m_lightSpotHeight = 7;
    m_lightSpotIntensity = 128;
    m_shadow = false;
    m_directionCount = 1;
    m_fireSound = CResRef();
}

void CProjectileBAM::SetRange(uint16_t range, uint16_t value) {
    m_animation->SetPalette(m_palette);
    m_palette.SetRange(range, value, Game().GetRangeColorBitmap());
}

// ---- Launch

bool CProjectileBAM::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    m_casterId = casterId;
    m_targetId = targetId;
    if (!area) return Discard();

    // Where it flies to, and how tall the target stands.
    CPoint aim = target;
    CRect targetRect = DEFAULT_TARGET_RECT;
    bool atCreature = false;
    if (targetId != NO_OBJECT) {
        CGameObject* object = FindObject(targetId);
        if (!object) return Discard();
        aim = object->GetPos();
        if (auto* creature = ObjectAs<CGameSprite>(object); creature && creature->m_animation) {
            CPoint centre;
            creature->m_animation->CalculateFxRect(targetRect, centre, creature->m_nHeight);
            atCreature = true;
        }
    }

    // Where it starts, and how high.
    CPoint start = aim;
    int32_t launchHeight = 0;
    if (m_extendedFlags & (EXTENDED_FALLS_LEFT | EXTENDED_FALLS_SHIFTED)) {
        launchHeight = area->GetView().m_rectView.Height();
        if (m_extendedFlags & EXTENDED_FALLS_SHIFTED) {
            // The file's sideways speed may be anything; the fall starts within the coordinates an area can hold.
            const int64_t shift = int64_t{launchHeight} / Divisor(m_speed) * m_secondSpeed;
            start.x = ToInt16((m_extendedFlags & EXTENDED_FALLS_LEFT) ? aim.x - shift : aim.x + shift);
        }
    } else {
        CGameObject* caster = FindObject(casterId);
        if (!caster) return Discard();
        launchHeight = DetermineHeight(caster);
        if (m_extendedFlags & EXTENDED_EXPLODES_AT_ONCE) {
            if (targetId != NO_OBJECT) start = GetStart(targetId, start, true);
        } else {
            start = GetStart(casterId, caster->GetPos(), true);
            const int32_t cellsX = aim.x / SearchGrid::GRID_SQUARE_SIZEX - start.x / SearchGrid::GRID_SQUARE_SIZEX;
            const int32_t cellsY = aim.y / SearchGrid::GRID_SQUARE_SIZEY - start.y / SearchGrid::GRID_SQUARE_SIZEY;
            if (ObjectAs<CGameSprite>(caster) && cellsX * cellsX + cellsY * cellsY <= CELL_CLOSE) {
                start = caster->GetPos();
            }
        }
    }

    if (m_travelEffect.IsValid()) {
        const CString name = m_travelEffect.GetResRefStr();
        m_travelEffectId = CVisualEffect::Load(name, area, start, targetId, target, launchHeight, false, -1);
        PostMessage(std::make_unique<CMessageStartVEF>(m_travelEffect, area->m_resRef, start, target,
                                                       ToInt16(launchHeight), m_nId, targetId));
        if (auto* travel = dynamic_cast<CVisualEffect*>(FindObject(m_travelEffectId))) {
            travel->m_flags |= CVisualEffect::FLAG_HEIGHT_FOLLOWS;
            travel->m_speed = m_speed;
        }
    }

    const int64_t dx = int64_t{aim.x} - start.x;
    const int64_t dy = int64_t{aim.y} - start.y;
    m_launchDistance = ToInt32(dx * dx + 16 * dy * dy / 9);
    if (m_arrived) {
        const auto length = static_cast<int64_t>(std::sqrt(static_cast<double>(m_launchDistance)));
        m_timeLeft = ToInt16(length / Divisor(m_speed) + 1);
    }
    if (atCreature) {
        m_launchHeightOffset = m_heightOffset = ToInt16(launchHeight - ((targetRect.bottom - targetRect.top) >> 1));
    } else {
        m_launchDistance = 1;
        m_launchHeightOffset = m_heightOffset = 0;
    }

    // From here on the registry owns it; a full registry has freed it already.
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    AddToArea(area, start, launchHeight, m_drawList);
    PlaySound(m_fireSound, m_fireSoundLoops, false);

    m_precisePos = {start.x * ONE, Stretched(start.y * ONE)};
    m_targetPoint = aim;
    m_heading = CGameSprite::GetDirection({start.x, Stretched(start.y)}, {aim.x, Stretched(aim.y)});
    m_arrived = false;

    if (m_extendedFlags & EXTENDED_EXPLODES_AT_ONCE) {
        if (m_timeLeft == NO_TIME_LIMIT) {
            const auto frames = static_cast<uint8_t>(m_animation->GetSequenceLength(m_animation->m_nCurrentSequence));
            m_timeLeft = static_cast<int16_t>(TICKS_PER_SECOND * frames + 1);
        }
        m_launchDistance = 1;
        m_launchHeightOffset = m_heightOffset = 0;
        OnArrival();
        return IsRegistered();
    }
    if (m_extendedFlags & EXTENDED_BOUNCING) {
        const int64_t bx = int64_t{m_targetPoint.x} - m_pos.x;
        const int64_t by = int64_t{Stretched(m_targetPoint.y)} - Stretched(m_pos.y);
        if (const int64_t d = RoundedLength(bx, by); d != 0) {
            m_velocity = {ToInt32(bx * ONE * m_speed / d), ToInt32(by * ONE * m_speed / d)};
        } else {
            m_timeLeft = 0;
        }
    }
    return true;
}

// ---- Flight

void CProjectileBAM::AIUpdate() {
    const TimeStopState& timeStop = Game().m_timeStop;
    if (timeStop.IsActive() && timeStop.casterId != m_nId) return;
    if (!m_pArea) return;

    const CPoint tickStart = m_pos;
    if (!AdvanceAnimation()) return;
    if (m_shadow && m_shadowCell) m_shadowCell->FrameAdvance();
    if (m_smoke) {
        const bool due = m_smokeCounter == m_smokePeriod;
        ++m_smokeCounter;
        if (due) {
            m_smokeCounter = 0;
            MakeSmoke();
        }
    }

    if (!(m_resourceFlags & FLAG_NEVER_TIMES_OUT)) {
        if (m_timeLeft == 0) return RemoveSelf();
        --m_timeLeft;
    }

    if (m_extendedFlags & EXTENDED_BOUNCING) {
        if (BounceAI()) return RemoveSelf();
        if (!(m_extendedFlags & EXTENDED_WOBBLE)) return;
    }

    const int64_t ax = int64_t{m_targetPoint.x} - m_pos.x;
    const int64_t ay = int64_t{m_targetPoint.y} - m_pos.y;
    const int64_t remaining = ax * ax + ay * ay;
    const int64_t reach = int64_t{m_speed} + 1;
    if (remaining <= reach * reach) {
        m_pos = m_targetPoint;
        return OnArrival();
    }
    if (m_launchDistance == 0) return OnArrival();

    if (m_targetId == NO_OBJECT) {
        if (!IsCampaignMode() && m_speed < m_nHeight) m_nHeight -= m_speed;
        Move(m_targetPoint);
    } else {
        CGameObject* target = FindTarget();
        if (!target || target->GetArea() != m_pArea) return RemoveSelf();
        const CPoint at = target->GetPos();
        const bool creature = ObjectAs<CGameSprite>(target) != nullptr;
        if (!m_tracksTargetHeight) {
            const auto sunk = ToInt16(int64_t{m_launchHeightOffset} * remaining / std::max(m_launchDistance, 1));
            m_nHeight += sunk - m_heightOffset;
            m_heightOffset = sunk;
        }
        if ((!m_tracksTargetHeight || creature) && (m_lightSpot || m_shadow)) {
            // Never taller than the effect surface that it is drawn on.
            CRect rect;
            CPoint centre;
            CalculateFXRect(rect, centre, m_nHeight);
            CSize surface;
            CVidMode::GetFXSize(surface);
            if (rect.Height() >= surface.cy) m_nHeight += surface.cy - rect.Height() - 1;
        }
        Move(at);
        m_targetPoint = at;
    }

    if (m_sparkles) {
        const bool campaignCount = IsCampaignMode() && m_sparkleCount > 0;
        LeaveSparkles(campaignCount ? m_sparkleCount : CSparkleCluster::NUM_PARTICLES);
    }
    m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);

    ++m_tickCount;
    for (size_t i = 0; i < m_trails.size(); ++i) {
        if (m_trailPeriods[i] == 0 || m_tickCount % m_trailPeriods[i] != 0) continue;
        CVisualEffect::Load(m_trails[i].GetResRefStr(), m_pArea, tickStart, m_nId, tickStart, m_nHeight, true, 0);
        break;
    }
}

bool CProjectileBAM::AdvanceAnimation() {
    CVidCell& cell = *m_animation;
    if (!(m_extendedFlags & EXTENDED_THREE_PHASE)) {
        cell.FrameAdvance();
        return true;
    }
    // Sequence 0 is the launch, the group's first the loop, its second the ending.
    const auto group =
        static_cast<uint16_t>((m_extendedFlags & EXTENDED_SKY_STRIKE) ? cell.GetNumberSequences() / 3 : 1);
    const auto ending = static_cast<uint16_t>(2 * group);
    if (m_timeLeft > 0) {
        if (cell.IsEndOfSequence()) {
            cell.SequenceSet(group);
            cell.FrameSet(0);
        } else {
            cell.FrameAdvance();
        }
        return true;
    }
    m_timeLeft = 1;
    if (cell.m_nCurrentSequence != ending) {
        cell.SequenceSet(ending);
        cell.FrameSet(0);
    } else if (cell.IsEndOfSequence()) {
        RemoveSelf();
        return false;
    } else {
        cell.FrameAdvance();
    }
    return true;
}

void CProjectileBAM::Move(CPoint target) {
    m_heading = CGameSprite::GetDirection({m_pos.x, Stretched(m_pos.y)}, {target.x, Stretched(target.y)});
    const int64_t dx = int64_t{target.x} - m_pos.x;
    const int64_t dy = int64_t{Stretched(target.y)} - Stretched(m_pos.y);
    if (const int64_t d = RoundedLength(dx, dy); d != 0) {
        m_targetPoint = target;
        m_velocity.x = ToInt32(m_drift.x + dx * ONE * m_speed / d);
        m_velocity.y = ToInt32(m_drift.y + dy * ONE * m_speed / d);
        if (m_randomMax.x > m_randomMin.x) m_velocity.x += Wobble(m_randomMin.x, m_randomMax.x);
        if (m_randomMax.y > m_randomMin.y) m_velocity.y += Wobble(m_randomMin.y, m_randomMax.y);
    } else {
        m_velocity = {1, 1};
    }
    m_precisePos += m_velocity;
    m_drift = {Decay(m_drift.x, m_driftDecay), Decay(m_drift.y, m_driftDecay)};
    m_pos = {m_precisePos.x >> FRACTION_BITS, Unstretched(m_precisePos.y)};
    if (CGameObject* travel = FindObject(m_travelEffectId)) travel->m_nHeight = m_nHeight;
}

void CProjectileBAM::MakeSmoke() {
    constexpr int JITTER = 5;
    const auto jitter = [] { return static_cast<int32_t>(((Rand() & 0x7FFF) * JITTER) >> 15) - 2; };
    // Each puff a third of a step further back, from four thirds to two.
    constexpr std::array<std::pair<int32_t, int32_t>, 3> BEHIND = {{{4, 3}, {1, 1}, {2, 3}}};
    for (const auto& [times, over] : BEHIND) {
        const int32_t jy = jitter();
        const int32_t jx = jitter();
        CGameTemporal::Making puff{
            .animationId = m_smokeAnimation,
            .extraValue = m_projectileType,
            .colors = m_smokeColors,
            .position1024 = {((m_pos.x + jx) << FRACTION_BITS) - times * m_velocity.x / over,
                             ((m_pos.y + jy) << FRACTION_BITS) - times * m_velocity.y / over},
            .height = -m_nHeight,
            .wallMode = CGameTemporal::COLLISION_DESTROY,
            .listType = m_drawList,
        };
        CGameTemporal* made = CGameTemporal::Create(*m_pArea, puff);
        if (made && (m_resourceFlags & FLAG_SAVE_IN_FLIGHT)) made->m_bAllowSaving = true;
    }
}

void CProjectileBAM::LeaveSparkles(int32_t count) {
    auto cluster = std::make_unique<CSparkleCluster>(
        m_sparkleColor, CSparkleCluster::TYPE_TRAVEL, SPARKLE_DURATION, count, CSparkleCluster::EXPLOSION_VEL,
        CSparkleCluster::CLUSTER_MAXWIDTH, CSparkleCluster::CLUSTER_MAXHEIGHT);
    PlaceObject(std::move(cluster), *m_pArea, m_pos, m_nHeight, m_drawList);
}

// ---- Bouncing

bool CProjectileBAM::BounceAI() {
    const CPoint previous = m_pos;
    m_precisePos.x += m_velocity.x;
    m_pos.x = m_precisePos.x >> FRACTION_BITS;
    m_precisePos.y += m_velocity.y;
    m_pos.y = Unstretched(m_precisePos.y);

    const CSize cells = m_pArea->GetSearchMap().GetSize();
    if (m_pos.x < 0 || m_pos.y < 0 || m_pos.x >= cells.cx * SearchGrid::GRID_SQUARE_SIZEX ||
        m_pos.y >= cells.cy * SearchGrid::GRID_SQUARE_SIZEY) {
        return true;
    }
    if (SearchGrid::CellOf(previous) != SearchGrid::CellOf(m_pos)) {
        if (!m_pArea->CheckLOS(previous, m_pos, m_terrainTable, false, 0)) {
            if (!(m_extendedFlags & EXTENDED_BOUNCE_TWICE)) return true;
            m_extendedFlags &= ~EXTENDED_BOUNCE_TWICE;
            ReflectOffWall(previous);
        }
        if (m_sparkles) LeaveSparkles(CSparkleCluster::NUM_PARTICLES);
    }
    if (m_timeLeft & 1) HurtAround();
    return false;
}

void CProjectileBAM::ReflectOffWall(CPoint) {
    const CSearchBitmap& map = m_pArea->GetSearchMap();
    const auto cost = [&](int32_t x, int32_t y) {
        int16_t terrain = 0;
        return map.GetLOSCost({x / SearchGrid::GRID_SQUARE_SIZEX, y / SearchGrid::GRID_SQUARE_SIZEY}, m_terrainTable,
                              terrain, false);
    };
    const auto flipX = [&] {
        m_velocity.x = -m_velocity.x;
        m_precisePos.x += 2 * m_velocity.x;
        m_pos.x = m_precisePos.x >> FRACTION_BITS;
    };
    const auto flipY = [&] {
        m_velocity.y = -m_velocity.y;
        m_precisePos.y += 2 * m_velocity.y;
        m_pos.y = Unstretched(m_precisePos.y);
    };
    if (std::abs(m_velocity.x) < std::abs(m_velocity.y)) {
        // Mostly up or down: a wall across the way turns it back sideways first.
        const uint8_t probe = cost(m_pos.x, ((3 * m_precisePos.y - 6 * m_velocity.y) / 4) >> FRACTION_BITS);
        bool done = false;
        if (probe == TERRAIN_BLOCKED) {
            flipX();
            done = cost(m_pos.x, m_pos.y) != probe;
        }
        if (!done) flipY();
    } else {
        const uint8_t probe = cost((m_precisePos.x - 2 * m_velocity.x) >> FRACTION_BITS, m_pos.y);
        bool done = false;
        if (probe == TERRAIN_BLOCKED) {
            flipY();
            done = cost(m_pos.x, m_pos.y) != probe;
        }
        if (!done) flipX();
    }
    const CPoint next{(m_precisePos.x + m_velocity.x) >> FRACTION_BITS,
                      Stretched(Unstretched(m_precisePos.y + m_velocity.y))};
    m_heading = CGameSprite::GetDirection({m_pos.x, Stretched(m_pos.y)}, next);
}

void CProjectileBAM::HurtAround() {
    const ObjectQuery query{
        .range = m_secondSpeed - 1, .terrain = m_terrainTable, .checkSight = true, .includeNonCreatures = true};
    std::vector<int32_t> ids = m_pArea->GetAllInRange(m_pos, query);
    const std::vector<int32_t> back = m_pArea->GetAllInRangeBack(m_pos, query);
    ids.insert(ids.end(), back.begin(), back.end());

    bool first = true;
    for (const int32_t id : ids) {
        CGameObject* object = FindObject(id);
        if (!object || !object->IsOfType(TYPE_AIBASE)) continue;
        const bool toCaster = std::exchange(first, false);
        const auto* creature = ObjectAs<CGameSprite>(object);
        if (creature && creature->GetActiveStats().m_immunityProjectile.OnList(m_projectileType)) continue;
        for (const auto& effect : m_effectList) {
            if (effect->m_targetType == TARGET_CASTER) {
                if (toCaster) SendEffect(effect->Copy(), m_casterId);
            } else {
                SendEffect(effect->Copy(), id);
            }
        }
    }
    m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
}

// ---- Arrival

void CProjectileBAM::OnArrival() {
    if (!m_arrived) {
        // A parent that has gone never comes back: waiting for it would hold this projectile at its target for good,
        // its effects never delivered. It misses only its call, and the arrival goes on.
        if (m_callBackId != NO_OBJECT) {
            if (auto* parent = dynamic_cast<CProjectile*>(FindObject(m_callBackId))) parent->CallBack();
        }
        if (IsCampaignMode() && m_arrivalAnimation) {
            // Behind the walls in front of it, and drawn as the projectile itself was.
            auto* picture = new CProjectileOVKGameAnimatingObject(m_arrivalAnimationName, true, m_renderFlags, 0, 0,
                                                                  PLAY_ONCE_REMOVE);
            picture->AddToArea(m_pArea, {m_pos.x, m_pos.y + ARRIVAL_ANIMATION_DROP}, 0, LIST_FLIGHT, CResRef(),
                               SOUND_CHANNEL, false, 1);
        }
        PlaySound(m_arrivalSound, m_arrivalSoundLoops, true);
        if (m_travelEffectId != NO_OBJECT) {
            if (CGameObject* travel = FindObject(m_travelEffectId)) travel->Destroy();
        }
        if (m_screenShake != 0) {
            const auto strength = static_cast<int8_t>(m_screenShake);
            PostMessage(std::make_unique<CMessageScreenShake>(m_screenShake, strength, strength, true, m_nId, m_nId));
        }
        const bool trap = IsCampaignMode() && g_OVK && COstravelle::IsProjectileTypeTrap(m_projectileType);
        if (!trap || g_OVK->DoesTrapHitTarget(this, m_casterId, m_targetId)) DeliverEffects();
    }
    m_arrived = true;
    // One that explodes at once stays to play its animation out; it has nothing more to deliver.
    if (!(m_extendedFlags & EXTENDED_EXPLODES_AT_ONCE)) RemoveSelf();
}

void CProjectileBAM::AddEffect(std::unique_ptr<CGameEffect> effect) {
    if (!effect) return;
    if (effect->m_opcode != OPCODE_OVERRIDE_PROJECTILE) return CProjectile::AddEffect(std::move(effect));
    if (effect->m_param2 == OVERRIDE_PALETTE) {
        const auto color = static_cast<uint32_t>(effect->m_param1 + effect->m_special * effect->m_casterLevel);
        m_animation->AddResPaletteAffect(0, color, UNCHANGED_PALETTE_PERIOD);
    }
}

bool CProjectileBAM::CasterIsReady() const {
    constexpr int CAST_FRAME_READY = 12;
    const auto* creature = FindObject<CGameSprite>(m_casterId);
    if (!creature) return true;
    switch (creature->m_pose.m_nSequence) {
        case CGameSprite::SEQ_CONJURE: return false;
        case CGameSprite::SEQ_CAST:
            return creature->m_animation && creature->m_animation->GetCurrentFrameId() >= CAST_FRAME_READY;
        default: return true;
    }
}

// How the cloud kill's sweep waits for the freeze, tints the screen, crosses the place with its puffs and strikes
// its list in order; and how a puff and a drifting cloud move.
#include "world/projectiles/scenes/cloud_kill.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/visuals/screen_flash.h"

namespace {

constexpr int FRACTION_BITS = 10;
constexpr uint16_t INSTANT = 1;
constexpr uint32_t TARGET_TYPE_BIT = 1u << 2;  // the effects of target type 2 go to the creatures struck
constexpr uint8_t SCENE_MASK = 2;
constexpr int16_t CENTRING_SPEED = 8;
constexpr CSize PUFF_SPREAD = {640, 408};
constexpr CSize PUFF_STEP = {180, 130};
constexpr CSize PUFF_ORIGIN = {320, 204};
constexpr uint32_t GREEN_LOW = 0x328C6E;
constexpr uint32_t GREEN_HIGH = 0x559892;
constexpr uint32_t ENDLESS = 9999;
constexpr int32_t DARKENING_STEP = -2;
constexpr int32_t RESTORING_STEP = 8;

CPoint Precise(CPoint point) { return {point.x << FRACTION_BITS, (point.y << FRACTION_BITS) * 4 / 3}; }

CSize AreaSize(const CGameArea& area) {
    const CSize cells = area.GetSearchMap().GetSize();
    return {cells.cx * SearchGrid::GRID_SQUARE_SIZEX, cells.cy * SearchGrid::GRID_SQUARE_SIZEY};
}

CPoint ClampedInto(CSize size, CPoint point) {
    return {std::clamp(point.x, 0, std::max(size.cx - 1, 0)), std::clamp(point.y, 0, std::max(size.cy - 1, 0))};
}

int32_t Distance(CPoint from, CPoint to) {
    const double dx = double{1} * to.x - from.x;
    const double dy = double{1} * to.y - from.y;
    return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

// ---- The sweep

COvSpellCloudKill::COvSpellCloudKill(CGameSprite* caster) : CProjectileBAM(CResRef("TRAVEL")) {
    m_speed = 8;
    m_visible = false;
    m_affectedType = caster ? caster->GetAIType().GetEnemyOf() : CAIObjectType::ANYONE;
}

COvSpellCloudKill::~COvSpellCloudKill() = default;

bool COvSpellCloudKill::Fire(CGameArea* area, int32_t casterId, int32_t, CPoint target, int32_t, int16_t) {
    m_targetId = NO_OBJECT;
    m_casterId = casterId;
    m_centre = target;
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    m_scene.Attach(area, m_nId);

    const CSize size = AreaSize(*area);
    const CPoint start = ClampedInto(size, {target.x + SWEEP_HALF.cx, target.y - SWEEP_HALF.cy});
    const CPoint end = ClampedInto(size, {target.x - SWEEP_HALF.cx, target.y + SWEEP_HALF.cy});
    AddToArea(area, start, 0, LIST_FLIGHT);
    m_drawList = LIST_FLIGHT;
    m_precisePos = Precise(start);
    m_start = start;
    m_targetPoint = end;

    const int64_t dx = int64_t{end.x} - start.x;
    const int64_t dy = int64_t{end.y} * 4 / 3 - int64_t{start.y} * 4 / 3;
    const auto d = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)) + 0.5);
    if (d == 0) {
        CProjectileBAM::OnArrival();
        return false;
    }
    m_velocity = {static_cast<int32_t>((dx << FRACTION_BITS) * m_speed / d),
                  static_cast<int32_t>((dy << FRACTION_BITS) * m_speed / d)};
    m_heading = CGameSprite::GetDirection({start.x, start.y * 4 / 3}, {end.x, end.y * 4 / 3});
    return true;
}

void COvSpellCloudKill::ListTargets() {
    const ObjectQuery query{
        .type = m_affectedType, .range = TARGET_RANGE, .terrain = m_terrainTable, .checkSight = true};
    std::vector<int32_t> manhattan;
    for (const int32_t id : m_pArea->GetAllInRange(m_centre, query)) {
        const auto* creature = FindObject<CGameSprite>(id);
        if (!creature || creature->IsDead()) continue;
        const CPoint at = creature->GetPos();
        const int32_t near = std::abs(at.x - m_start.x) + std::abs(at.y - m_start.y);
        // Before the first that is no nearer, so that of two alike the later found goes first.
        const auto place = std::find_if(manhattan.begin(), manhattan.end(), [&](int32_t d) { return d >= near; });
        const auto index = place - manhattan.begin();
        manhattan.insert(place, near);
        m_targets.insert(m_targets.begin() + index, {Distance(m_start, at), id});
    }
    m_nextTarget = 0;

    auto* caster = FindObject<CGameSprite>(m_casterId);
    if (caster && !Game().m_scene.cutScene) {
        m_scene.StopCentering();
        const CSize view = m_pArea->GetView().m_rectView.Size();
        m_scene.StartScroll({m_centre.x - view.cx / 2, m_centre.y - view.cy / 2}, CENTRING_SPEED);
    }
}

void COvSpellCloudKill::AIUpdate() {
    if (!m_pArea) return;
    const CZorGame& game = Game();
    CZorbelin& view = m_pArea->GetView();

    // A cut-scene that begins while it waits lets it go on, and the abort test below then ends it.
    if (!m_freezeGranted) {
        if (game.m_scene.cutScene || m_scene.TakeFreeze(*this)) {
            m_freezeGranted = true;
            m_nAISpeed = SCENE_MASK;
            PlaySound(CResRef("CLOUD03"), false, true);
            ListTargets();
        }
        return;
    }

    if (!m_sceneStarted) {
        if (view.m_pFlashTint && !game.m_scene.cutScene && game.m_gameSave.m_mode != CGameSave::MODE_CUTSCENE) {
            view.m_pFlashTint->RestoreTint();
            return;
        }
        m_sceneStarted = true;
        view.m_pFlashTint = std::make_shared<CScreenRangeFlashTint>(
            &view, RangeFlashType::Bounce, ENDLESS, m_scene.GetTintColor(), GREEN_LOW, GREEN_HIGH, DARKENING_STEP,
            DARKENING_STEP, DARKENING_STEP, 0, m_casterId, m_targetId, CScreenRangeFlashTint::EXEMPT_FIRST, true);
        return;
    }

    if (m_scene.IsAbortRequested()) {
        m_arrived = true;
        m_nextTarget = m_targets.size();
        return End();
    }

    if (!m_arrived) {
        const int64_t dx = int64_t{m_targetPoint.x} - m_pos.x;
        const int64_t dy = int64_t{m_targetPoint.y} - m_pos.y;
        const int64_t reach = int64_t{m_speed} + 1;
        if (reach * reach >= dx * dx + dy * dy) m_arrived = true;
        Move(m_targetPoint);
        m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
    }

    if (m_puffCountdown-- == 0) {
        m_puffCountdown = PUFF_PERIOD;
        Puff();
    }

    if (m_nextTarget < m_targets.size() && !StrikeNext()) return;
    if (m_arrived && m_nextTarget >= m_targets.size()) End();
}

void COvSpellCloudKill::Puff() {
    CPoint& offset = s_puffOffset;
    const CPoint at{m_pos.x + offset.x - PUFF_ORIGIN.cx, m_pos.y + offset.y - PUFF_ORIGIN.cy};
    auto* puff = new CKillCloud();
    if (puff->AddToArea(m_pArea, at, 0, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 1)) {
        // Far along the sweep's way: its velocity, read as pixels.
        puff->m_targetPoint = {at.x + m_velocity.x, at.y + m_velocity.y};
        const int64_t vx = m_velocity.x;
        const int64_t vy = m_velocity.y;
        puff->m_launchDistance = static_cast<int32_t>(std::min<int64_t>(vx * vx + vy * vy, INT32_MAX));
        puff->m_drift = {0, 0};
        puff->m_launchHeightOffset = puff->m_heightOffset = 0;
        puff->m_heading = CGameSprite::GetDirection({puff->GetPos().x, puff->GetPos().y * 4 / 3},
                                                    {puff->m_targetPoint.x, puff->m_targetPoint.y * 4 / 3});
    }
    offset = {(offset.x + PUFF_STEP.cx) % PUFF_SPREAD.cx, (offset.y + PUFF_STEP.cy) % PUFF_SPREAD.cy};
}

bool COvSpellCloudKill::StrikeNext() {
    const int32_t travelled = Distance(m_start, m_pos);
    if (travelled < m_heldDistance && !m_arrived) return false;
    const TARGET_REC& record = m_targets[m_nextTarget];
    if (!m_arrived && travelled < record.distance) {
        m_heldDistance = record.distance;
        return false;
    }
    ++m_nextTarget;
    if (const auto* creature = FindObject<CGameSprite>(record.objectId)) {
        CProjectile* strike = DecodeProjectile(INSTANT, nullptr, 1, nullptr);
        strike->m_fireSound = CResRef();
        strike->LoadEffectsByType(m_effectList, TARGET_TYPE_BIT);
        strike->m_sendsHitTrigger = m_sendsHitTrigger;
        strike->Fire(m_pArea, m_casterId, record.objectId, creature->GetPos(), STRIKE_HEIGHT, 0);
    }
    return true;
}

void COvSpellCloudKill::End() {
    PlaySound(m_arrivalSound, m_arrivalSoundLoops, true);
    // The green goes back at its own quicker pace. The pointer and the markers are left as they are: a sweep cast
    // while a cut-scene holds the game has hidden neither, and must not show them in the middle of it.
    if (const auto& tint = m_pArea->GetView().m_pFlashTint) {
        tint->SetRates(RESTORING_STEP, RESTORING_STEP, RESTORING_STEP);
        tint->RestoreTint();
    }
    m_scene.EndKeepingTint(CSpellScene::SAVED_NONE);
    m_targets.clear();
    m_nextTarget = 0;
    RemoveSelf();
}

// ---- A puff

CKillCloud::CKillCloud()
    : CProjectileOVKGameAnimatingObject(CResRef("S056CKLL"), false, RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE) {
    m_followsGroundHeight = true;
    m_speed = 4;
    m_animation->SequenceSet(static_cast<uint16_t>(RandMod(m_animation->GetNumberSequences())));
}

CKillCloud::~CKillCloud() = default;

void CKillCloud::AIUpdate() {
    CProjectileBAM::AIUpdate();
    if (m_pArea && SequenceEnded()) Leave();
}

// ---- A drifting cloud

CGameObjectCloud::CGameObjectCloud(const CResRef& animation, CPoint spread, uint8_t trailMaximum)
    : CProjectileOVKGameAnimatingObjectMotionBlur(animation, false, 1, 0, 0, LOOP_COUNTED, trailMaximum, 1),
      m_spreadX(spread.x),
      m_spreadY(spread.y) {
    m_trailCount = 1;
    SetRandomSequence(true);
}

CGameObjectCloud::~CGameObjectCloud() = default;

void CGameObjectCloud::SetRandomSequence(bool always) {
    const uint16_t before = m_animation->m_nCurrentSequence;
    m_animation->SequenceSet(static_cast<uint16_t>(RandMod(m_animation->GetNumberSequences())));
    if (m_animation->m_nCurrentSequence == before && !always) return;
    m_frameSize = {};
    m_animation->GetCurrentFrameSize(m_frameSize);
    m_halfWidth = m_frameSize.cx >> 1;
    m_halfHeight = m_frameSize.cy >> 1;
}

bool CGameObjectCloud::Fire(CGameArea* area, CPoint point, int32_t height, uint8_t drawList) {
    if (area) {
        const CSize size = AreaSize(*area);
        point.x = std::clamp(point.x, m_halfWidth, std::max(m_halfWidth, size.cx - m_halfWidth));
        point.y = std::clamp(point.y, m_halfHeight, std::max(m_halfHeight, size.cy - m_halfHeight));
    }
    if (!AddToArea(area, point, height, drawList, CResRef(), SOUND_CHANNEL, false, 1)) return false;
    m_previous = m_pos;
    return true;
}

CGameObjectCloud::Bounds CGameObjectCloud::GetBounds() const {
    const CZorbelin& view = m_pArea->GetView();
    return {view.m_ptViewPos, view.m_rectView.Size(), AreaSize(*m_pArea)};
}

void CGameObjectCloud::Disappear() {
    m_driftX = m_driftY = 0;
    m_bPlaying = false;
    m_visible = false;
}

bool CGameObjectCloud::WrapAcross(const Bounds& bounds) {
    const int32_t hw = m_halfWidth;
    const bool leftward = m_driftX < 0 && (m_pos.x < bounds.view.x - hw || m_pos.x < hw);
    const bool rightward =
        m_driftX > 0 && (m_pos.x > bounds.view.x + bounds.viewSize.cx + hw || m_pos.x > bounds.area.cx - hw);
    if (!leftward && !rightward) return false;
    SetRandomSequence(false);
    if (!m_wraps) {
        m_pos.x = leftward ? m_halfWidth : bounds.area.cx - m_halfWidth;
        Disappear();
        return true;
    }
    if (leftward) {
        m_pos.x = std::min(bounds.view.x + bounds.viewSize.cx + m_halfWidth + RandMod(m_spreadX),
                           bounds.area.cx - m_halfWidth);
    } else {
        m_pos.x = std::max(bounds.view.x - m_halfWidth - RandMod(m_spreadX), m_halfWidth);
    }
    m_pos.y = bounds.view.y + RandMod(bounds.viewSize.cy);
    return true;
}

void CGameObjectCloud::WrapDown(const Bounds& bounds) {
    const int32_t hh = m_halfHeight;
    const bool upward = m_driftY < 0 && (m_pos.y < bounds.view.y - hh || m_pos.y < hh);
    const bool downward =
        m_driftY > 0 && (m_pos.y > bounds.view.y + bounds.viewSize.cy + hh || m_pos.y > bounds.area.cy - hh);
    if (!upward && !downward) return;
    SetRandomSequence(false);
    if (!m_wraps) {
        m_pos.y = upward ? m_halfHeight : bounds.area.cy - m_halfHeight;
        Disappear();
        return;
    }
    m_pos.x = bounds.view.x + RandMod(bounds.viewSize.cx);
    if (upward) {
        m_pos.y = std::min(bounds.view.y + bounds.viewSize.cy + m_halfHeight + RandMod(m_spreadY),
                           bounds.area.cy - m_halfHeight);
    } else {
        m_pos.y = std::max(bounds.view.y - m_halfHeight - RandMod(m_spreadY), m_halfHeight);
    }
}

void CGameObjectCloud::AIUpdate() {
    if (!m_pArea) return;
    if (m_trailMaximum > 1) {
        if (m_pos == m_previous) {
            m_trailCount = static_cast<uint8_t>(std::max(m_trailCount - 1, 1));
        } else {
            m_trailCount = static_cast<uint8_t>(std::min<int>(m_trailCount + 1, m_trailMaximum));
        }
    }
    m_previous = m_pos;
    m_pos.x += m_driftX;
    m_pos.y += m_driftY;
    const Bounds bounds = GetBounds();
    if (!WrapAcross(bounds)) WrapDown(bounds);
    m_precisePos = Precise(m_pos);
}

// ---- Making

namespace BuiltInProjectiles {

CProjectile* CloudKill(const BuiltInRequest& request) {
    return new COvSpellCloudKill(ObjectAs<CGameSprite>(request.caster));
}

}  // namespace BuiltInProjectiles

// The scorcher beams: each tick the beam is aimed again from the caster's current start point at the target's current
// position, turns the casting creature with it, and is drawn as copies of its frame along that line.
#include "world/projectiles/scorcher.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/game/object_array.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/effect_drawing.h"

namespace {

constexpr int FRACTION_BITS = 10;
constexpr int32_t MOST_SEGMENTS = 255;
constexpr uint32_t GLOW_FLAGS = RENDER_COPY_FROM_BACK | RENDER_BLEND_BRIGHTEST;
constexpr int32_t PRIMARY_MARK = 1;  // in the copies' reserved word
constexpr int32_t BAND_MARK = 2;

int32_t Stretched(int32_t y) { return y * 4 / 3; }

bool UpsideDown(const CProjectileBAM& beam) {
    return beam.m_directionCount == 5 && beam.m_shownDirection > CGameSprite::DIR_W &&
           beam.m_shownDirection < CGameSprite::DIR_E;
}

// Where the target stands now; false when it has gone and the beam with it.
bool FollowTarget(CProjectileBAM& beam, int32_t& heightDifference) {
    if (beam.m_targetId == NO_OBJECT) {
        heightDifference = 0;
        return true;
    }
    const CGameObject* target = FindObject(beam.m_targetId);
    if (!target || target->GetArea() != beam.GetArea()) {
        beam.RemoveSelf();
        return false;
    }
    beam.m_targetPoint = target->GetPos();
    heightDifference = target->m_nHeight - beam.m_nHeight;
    return true;
}

// Faces the target, and turns a casting creature the same way; it starts where the caster now sends from. False when
// the caster cannot be found, and the beam stays as it was.
bool FollowCaster(CProjectileBAM& beam) {
    CGameObject* caster = FindObject(beam.m_casterId);
    if (!caster) return false;
    if (auto* creature = ObjectAs<CGameSprite>(caster)) {
        beam.m_heading = creature->GetDirection(beam.m_targetPoint);
        creature->SetDirection(beam.m_heading);
    } else {
        beam.m_heading = beam.GetDirection(beam.m_targetPoint);
    }
    beam.SetVidCell();
    const CPoint start = CProjectile::GetStart(beam.m_casterId, beam.GetPos(), true);
    beam.m_pos = start;
    beam.m_precisePos = {start.x << FRACTION_BITS, Stretched(start.y << FRACTION_BITS)};
    return true;
}

// How many copies lie along the beam and the step from one to the next; false for a beam of no length. A count
// wrapped to its 8 bits would divide by zero at 256 copies and draw a longer beam short, and a speed of 0 would divide
// by zero: the speed is taken as at least 1 and the count held to 1 to 255 before it divides.
bool LayOut(CProjectileBAM& beam, uint8_t& segments) {
    const CPoint at = beam.GetPos();
    const int64_t dx = int64_t{beam.m_targetPoint.x} - at.x;
    const int64_t dy = int64_t{Stretched(beam.m_targetPoint.y)} - Stretched(at.y);
    const auto length = std::llround(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    if (length == 0) {
        segments = 0;
        return false;
    }
    const int64_t speed = std::max<int64_t>(beam.m_speed, 1);
    const int64_t count = std::clamp<int64_t>((length + speed - 1) / speed, 1, MOST_SEGMENTS);
    segments = static_cast<uint8_t>(count);
    beam.m_velocity = {static_cast<int32_t>((dx << FRACTION_BITS) / count),
                       static_cast<int32_t>(dy * (1 << FRACTION_BITS) / count)};
    return true;
}

// The copies, from the caster outward, up to the first that the fog hides. Keeping the point at a copy off the view
// would take every later copy with it, and a beam whose caster is scrolled out of view would not show at all: one off
// the view is skipped and the next goes on from where it would have been. The short beam's flags change with its
// glow; the lasting one's stay.
void DrawBeam(CProjectileBAM& beam, CGameArea& area, uint8_t segments, int32_t heightDifference, uint32_t flags,
              std::optional<bool> glow) {
    const CPoint pos = beam.GetPos();
    const int32_t height = beam.m_nHeight;
    if (beam.m_shownDirection > CGameSprite::DIR_N) flags |= CZorbelin::MIRROR_FX;
    if (UpsideDown(beam)) flags |= CZorbelin::MIRROR_FX_UPDOWN;
    const int32_t ground = area.GetHeightOffset(pos, beam.GetVertListType());
    CVidCell& cell = *beam.m_animation;
    CPoint centre;
    CSize size;
    cell.GetCurrentCenterPoint(centre);
    cell.GetCurrentFrameSize(size);
    CZorbelin& view = area.GetView();

    CPoint point{pos.x, pos.y + ground - height};
    for (int32_t i = 0; i < segments; ++i) {
        const int32_t left =
            beam.m_shownDirection > CGameSprite::DIR_N ? point.x - (size.cx - centre.x) : point.x - centre.x;
        const int32_t top = UpsideDown(beam) ? point.y - (size.cy - centre.y) : point.y - centre.y;
        const CRect placed = CRect::FromSize({left, top}, size);
        if (!area.GetVisibility().IsVisible(point)) return;
        if (ShowsInView(view, placed)) {
            if (glow) flags = *glow ? flags | GLOW_FLAGS : (flags | RENDER_COLOR_KEY) & ~RENDER_BLEND_BRIGHTEST;
            DrawOnEffectSurface(
                view, cell,
                {.at = point, .centre = centre, .size = size, .flags = flags, .foot = point, .covered = placed});
        }
        const int64_t step = i + 1;
        point.x = static_cast<int32_t>((beam.m_precisePos.x + beam.m_velocity.x * step) >> FRACTION_BITS);
        point.y = ground +
                  static_cast<int32_t>(((beam.m_precisePos.y + beam.m_velocity.y * step) * 3 / 4) >> FRACTION_BITS) -
                  height;
        // Toward a target that stands higher or lower, a pixel a copy until the difference is made up.
        if (heightDifference >= 1) point.y -= static_cast<int32_t>(std::min<int64_t>(step, heightDifference));
        if (heightDifference < 0) point.y += static_cast<int32_t>(std::min<int64_t>(step, -int64_t{heightDifference}));
    }
}

void BeamLook(CProjectileBAM& beam) {
    beam.m_areaLit = true;
    beam.m_followsGroundHeight = true;
    beam.m_shadow = false;
    beam.m_directionCount = 5;
    beam.m_fireSound = CResRef();
    beam.m_callBackId = NO_OBJECT;
    beam.m_travelEffect = CResRef();
    beam.m_travelEffectId = NO_OBJECT;
}

}  // namespace

// ---- The short beam

CProjectileScorcher::CProjectileScorcher(const CResRef& animation) : CProjectileBAM(animation) {
    m_animation->FrameSet(0);
    BeamLook(*this);
    m_lightSpot = false;
    CSize frame;
    m_animation->GetFrameSize(0, 0, frame);
    m_speed = static_cast<int16_t>(2 * frame.cy / 3);
}

CProjectileScorcher::~CProjectileScorcher() = default;

bool CProjectileScorcher::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
                               int16_t list) {
    if (!CProjectileBAM::Fire(area, casterId, targetId, target, height, list)) return false;
    DeliverEffects();
    return true;
}

void CProjectileScorcher::AIUpdate() {
    if (HeldByTimeStop()) return;
    if (m_life == 0) return RemoveSelf();
    --m_life;
    m_animation->FrameAdvance();
    if (!FollowTarget(*this, m_heightDifference) || !FollowCaster(*this)) return;
    if (!LayOut(*this, m_segmentCount)) m_life = 0;
    m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
}

void CProjectileScorcher::Render(CGameArea* area, CVidMode*) {
    if (!area || area != m_pArea || m_segmentCount == 0) return;
    DrawBeam(*this, *area, m_segmentCount, m_heightDifference, 0, m_glowDrawing);
}

// ---- The lasting beam

// Only the lengths count, since the band is the same for an offset and its negative.
const std::array<CPoint, 16> CProjectileNewScorcher::itsVertexOffsets = {{
    {-20, 0},    // south
    {25, 8},     // south-south-west
    {19, 14},    // south-west
    {10, 18},    // west-south-west
    {0, 20},     // west
    {-10, 18},   // west-north-west
    {-19, 14},   // north-west
    {-25, 8},    // north-north-west
    {-27, 0},    // north
    {-25, -8},   // north-north-east
    {-19, -14},  // north-east
    {-10, -18},  // east-north-east
    {0, -20},    // east
    {-10, 18},   // east-south-east
    {-19, 14},   // south-east
    {-24, 8},    // south-south-east
}};

CProjectileNewScorcher::CProjectileNewScorcher(const CProjectileBAMFileFormat& record) : CProjectileBAM(record) {
    m_callBackId = NO_OBJECT;
    m_timeLeft = LIFE;
}

CProjectileNewScorcher::~CProjectileNewScorcher() = default;

bool CProjectileNewScorcher::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
                                  int16_t list) {
    if (!CProjectileBAM::Fire(area, casterId, targetId, target, height, list)) return false;
    m_mainTargetId = targetId;
    // Keeps its effects: the updates hand them out.
    DeliverEffects();
    return true;
}

void CProjectileNewScorcher::AIUpdate() {
    if (HeldByTimeStop()) return;
    const uint32_t tick = ++m_tickCount;
    if (m_timeLeft <= 0) return RemoveSelf();
    --m_timeLeft;
    m_animation->FrameAdvance();
    if (!FollowTarget(*this, m_heightDifference) || !FollowCaster(*this)) return;

    if (tick % static_cast<uint32_t>(std::max(m_resetPeriod, 1)) == 1) m_hitCount = 0;
    if (tick % static_cast<uint32_t>(std::max(m_hitPeriod, 1)) == 1) {
        if (!WasHit(m_mainTargetId) && m_hitCount < MOST_HITS) {
            int32_t id = m_mainTargetId;
            ApplyEffectsToTarget(&id, true);
            m_hitList[static_cast<size_t>(m_hitCount++)] = m_mainTargetId;
        }
        ApplyEffectsToArea();
    }
    if (!LayOut(*this, m_segmentCount)) m_timeLeft = 0;
    m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
}

bool CProjectileNewScorcher::WasHit(int32_t id) const {
    const auto used = m_hitList.begin() + std::clamp(m_hitCount, 0, MOST_HITS);
    return std::find(m_hitList.begin(), used, id) != used;
}

void CProjectileNewScorcher::ApplyEffectsToArea() {
    if (!m_pArea) return;
    const CPoint offset = itsVertexOffsets[static_cast<size_t>(m_heading & 15)];
    const CPoint band[] = {m_pos + offset, m_pos - offset, m_targetPoint - offset, m_targetPoint + offset};
    CRect bounds{band[0].x, band[0].y, band[0].x, band[0].y};
    for (const CPoint& corner : band) {
        bounds.left = std::min(bounds.left, corner.x);
        bounds.top = std::min(bounds.top, corner.y);
        bounds.right = std::max(bounds.right, corner.x);
        bounds.bottom = std::max(bounds.bottom, corner.y);
    }
    std::vector<int32_t> ids = m_pArea->GetAllInPoly(bounds, band, CAIObjectType::ANYONE);
    const std::vector<int32_t> back = m_pArea->GetAllInPolyBack(bounds, band);
    ids.insert(ids.end(), back.begin(), back.end());
    for (int32_t id : ids) {
        if (WasHit(id) || m_hitCount >= MOST_HITS || id == m_casterId) continue;
        ApplyEffectsToTarget(&id, false);
        m_hitList[static_cast<size_t>(m_hitCount++)] = id;
    }
}

void CProjectileNewScorcher::ApplyEffectsToTarget(int32_t* id, bool primary) {
    const CGameObject* object = FindObject(*id);
    if (!object || !object->IsOfType(TYPE_AIBASE) || !FindObject(m_casterId)) return;
    const bool casterEffects = primary || (m_extendedFlags & EXTENDED_CASTER_EFFECTS_TO_BAND);
    for (const auto& effect : m_effectList) {
        if (effect->m_targetType == TARGET_CASTER && !casterEffects) continue;
        std::unique_ptr<CGameEffect> copy = effect->Copy();
        copy->m_reserved1 = primary ? PRIMARY_MARK : BAND_MARK;
        SendEffect(std::move(copy), *id);
    }
}

void CProjectileNewScorcher::Render(CGameArea* area, CVidMode*) {
    if (!area || area != m_pArea || m_segmentCount == 0) return;
    DrawBeam(*this, *area, m_segmentCount, m_heightDifference, GetDefaultRenderFlags(), std::nullopt);
}

// ---- Makers

namespace BuiltInProjectiles {

CProjectile* Scorcher(const BuiltInRequest& request) { return new CProjectileScorcher(CResRef(request.row->names[0])); }

CProjectile* NewScorcher(const CProjectileBAMFileFormat& record) { return new CProjectileNewScorcher(record); }

}  // namespace BuiltInProjectiles

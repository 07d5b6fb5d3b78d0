// The cone of cold, the colour spray, the burning hands, the cone's pieces and the mushroom cloud: made, fired with
// their effects handed out at once, and played out where they stand.
#include "world/projectiles/cone.h"

#include <algorithm>
#include <cmath>

#include "foundation/engine_settings.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/effect_drawing.h"

namespace {

constexpr int FRACTION_BITS = 10;
constexpr int32_t ORIGIN_STEP = 10;  // pixels toward the target on each axis that a cone starts from the caster
constexpr int32_t LAYER_DEPTH = 32;  // pixels of distance for each layer
constexpr int32_t CONE_SIDEWAYS = 23, CONE_FORWARD = 50;
constexpr int32_t SPRAY_SIDEWAYS = 45, SPRAY_FORWARD = 70;
constexpr uint16_t FROST_COLOR = 71;
constexpr uint16_t FLAME_COLOR = 67;
constexpr int32_t HELD_SPECIAL = 30;  // what a hold carries to everybody after the first it reaches
constexpr const char* CAMPAIGN_CONE = "S052CONE";
constexpr const char* CAMPAIGN_CELL = "TRAVEL";

// round(1000 cos) and round(1000 sin) of the sixteen directions, 22.5 degrees apart.
constexpr std::array<int16_t, 16> COS = {1000,  924,  707,  383,  0, -383, -707, -924,
                                         -1000, -924, -707, -383, 0, 383,  707,  924};
constexpr std::array<int16_t, 16> SIN = {0, 383,  707,  924,  1000,  924,  707,  383,
                                         0, -383, -707, -924, -1000, -924, -707, -383};

constexpr std::array<int16_t, 16> Scaled(const std::array<int16_t, 16>& table, int sign) {
    std::array<int16_t, 16> result = {};
    for (size_t d = 0; d < table.size(); ++d) result[d] = static_cast<int16_t>(sign * table[d]);
    return result;
}

int32_t Stretched(int32_t y) { return y * 4 / 3; }

// Toward the target by at most the step, on one axis.
int32_t StepToward(int32_t from, int32_t to) {
    if (to - from < -ORIGIN_STEP) return from - ORIGIN_STEP;
    if (to - from > ORIGIN_STEP) return from + ORIGIN_STEP;
    return from;
}

int32_t Layers(CPoint from, CPoint to) {
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    return static_cast<int32_t>(static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy))) / LAYER_DEPTH);
}

std::vector<int32_t> InTriangle(const CGameArea& area, const ConeTriangle& triangle, const CAIObjectType& type) {
    std::vector<int32_t> ids = area.GetAllInPoly(triangle.bounds, triangle.corners, type);
    const std::vector<int32_t> back = area.GetAllInPolyBack(triangle.bounds, triangle.corners);
    ids.insert(ids.end(), back.begin(), back.end());
    return ids;
}

// What the kinds that stand still share: lit by the area, on the ground's height, five pictures of direction.
void StandingLook(CProjectileBAM& projectile) {
    projectile.m_areaLit = true;
    projectile.m_followsGroundHeight = true;
    projectile.m_lightSpot = false;
    projectile.m_shadow = false;
    projectile.m_directionCount = 5;
}

void FanLook(CProjectileBAM& projectile) {
    StandingLook(projectile);
    projectile.m_fireSound = CResRef();
    projectile.m_travelEffect = CResRef();
    projectile.m_travelEffectId = NO_OBJECT;
    projectile.m_callBackId = NO_OBJECT;
}

// Ends by the removal of the projectile; the update stops.
void Leave(CProjectile& projectile) { projectile.RemoveSelf(); }

// A fan keeps turning toward its target, and its caster turns with it.
void FaceTarget(CProjectileBAM& fan, const CGameObject& target) {
    fan.m_targetPoint = target.GetPos();
    fan.m_heading = fan.GetDirection(fan.m_targetPoint);
    CGameObject* caster = FindObject(fan.m_casterId);
    if (!caster) return;
    if (auto* creature = ObjectAs<CGameSprite>(caster)) creature->SetDirection(fan.m_heading);
    fan.m_sound.SetCoordinates(fan.m_pos.x, fan.m_pos.y, fan.m_nHeight);
}

}  // namespace

const std::array<int16_t, 16> CProjectileConeOfCold::CLOCKX1 = Scaled(COS, -1);
const std::array<int16_t, 16> CProjectileConeOfCold::CLOCKY1 = Scaled(SIN, -1);
const std::array<int16_t, 16> CProjectileConeOfCold::CLOCKX2 = Scaled(SIN, -1);
const std::array<int16_t, 16> CProjectileConeOfCold::CLOCKY2 = COS;
const std::array<int16_t, 16> CProjectileConeOfCold::ANTICLOCKX1 = COS;
const std::array<int16_t, 16> CProjectileConeOfCold::ANTICLOCKY1 = SIN;
const std::array<int16_t, 16> CProjectileConeOfCold::ANTICLOCKX2 = Scaled(SIN, -1);
const std::array<int16_t, 16> CProjectileConeOfCold::ANTICLOCKY2 = COS;

// ---- The cone of cold

CProjectileConeOfCold::CProjectileConeOfCold(CGameAIBase* caster) : CProjectileBAM(CResRef("SPBRNHND")) {
    m_animation->SequenceSet(0);
    SetRange(0, FROST_COLOR);
    FanLook(*this);
    m_shapeValue1 = CONE_SIDEWAYS;
    m_shapeValue2 = CONE_FORWARD;
    if (!IsCampaignMode()) return;

    // The campaign shows the cone as a picture of its own, and the cone object draws nothing.
    m_animation = std::make_unique<CVidCell>(CResRef(CAMPAIGN_CELL));
    m_visible = false;
    m_shapeValue1 = CONE_SIDEWAYS;
    m_shapeValue2 = CONE_FORWARD;
    m_fireSound = CResRef();
    m_arrivalSound = CResRef();
    const auto* creature = ObjectAs<CGameSprite>(caster);
    m_affectedType = creature ? creature->GetAIType().GetEnemyOf() : CAIObjectType::ANYONE;
}

CProjectileConeOfCold::~CProjectileConeOfCold() = default;

ConeTriangle CProjectileConeOfCold::Triangle(CPoint apex, int32_t layers, int16_t direction, int32_t sideways,
                                             int32_t forward) {
    const auto d = static_cast<size_t>(direction & 15);
    const int64_t n = layers;
    const auto corner = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        return CPoint{static_cast<int32_t>(apex.x + n * (OFFSET1 * x1 + OFFSET2 * x2) / 1000 +
                                           n * (x1 * sideways + x2 * forward) / 1000),
                      static_cast<int32_t>(apex.y + n * (OFFSET1 * y1 + OFFSET2 * y2) / 1000 +
                                           n * (y1 * sideways + y2 * forward) / 1000)};
    };
    ConeTriangle triangle;
    triangle.corners = {apex, corner(CLOCKX1[d], CLOCKY1[d], CLOCKX2[d], CLOCKY2[d]),
                        corner(ANTICLOCKX1[d], ANTICLOCKY1[d], ANTICLOCKX2[d], ANTICLOCKY2[d])};
    const auto [minX, maxX] = std::minmax({triangle.corners[0].x, triangle.corners[1].x, triangle.corners[2].x});
    const auto [minY, maxY] = std::minmax({triangle.corners[0].y, triangle.corners[1].y, triangle.corners[2].y});
    triangle.bounds = {minX, minY, maxX, maxY};
    return triangle;
}

bool CProjectileConeOfCold::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
                                 int16_t) {
    m_targetId = targetId;
    m_casterId = casterId;
    CGameObject* caster = FindObject(casterId);
    if (!caster || !area) return Discard();

    const CPoint start = GetStart(casterId, caster->GetPos(), true);
    const CPoint origin{StepToward(start.x, target.x), StepToward(start.y, target.y)};
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    AddToArea(area, origin, height, m_drawList);
    PlaySound(m_fireSound, m_fireSoundLoops, false);

    m_precisePos = {origin.x << FRACTION_BITS, Stretched(origin.y << FRACTION_BITS)};
    m_pos = origin;
    m_targetPoint = target;
    m_heading = CGameSprite::GetDirection({origin.x, Stretched(origin.y)}, {target.x, Stretched(target.y)});
    const int32_t layers = Layers(origin, target);
    DoLayers(origin, static_cast<int16_t>(std::min<int32_t>(layers, INT16_MAX)), m_heading, 0);

    // Everything in the triangle is reached; the effects for the caster go once, with the first.
    const ConeTriangle triangle = Triangle(origin, layers, m_heading, m_shapeValue1, m_shapeValue2);
    bool first = true;
    for (const int32_t id : InTriangle(*area, triangle, IsCampaignMode() ? m_affectedType : CAIObjectType::ANYONE)) {
        const CGameObject* object = FindObject(id);
        if (!object || !object->IsOfType(TYPE_AIBASE)) continue;
        for (const auto& effect : m_effectList) {
            if (effect->m_targetType == TARGET_CASTER) {
                if (first) SendEffect(effect->Copy(), m_casterId);
            } else {
                std::unique_ptr<CGameEffect> copy = effect->Copy();
                copy->m_resistFlags |= CGameEffect::RESIST_AREA_DELIVERY;
                SendEffect(std::move(copy), id);
            }
            if (effect->m_opcode == OPCODE_HOLD_CREATURE || effect->m_opcode == OPCODE_GENERIC_ANIMATION_2) {
                effect->m_special = HELD_SPECIAL;
            }
        }
        first = false;
    }
    DeliverEffects();

    if (IsCampaignMode()) {
        ShowInCampaign(*caster);
        RemoveSelf();
    }
    return IsRegistered();
}

void CProjectileConeOfCold::ShowInCampaign(const CGameObject& caster) {
    const auto* creature = ObjectAs<CGameSprite>(&caster);
    if (!creature || !creature->m_animation) return;
    CRect figure;
    CPoint centre;
    creature->m_animation->CalculateFxRect(figure, centre, creature->m_nHeight);
    const CPoint at{creature->GetPos().x, creature->GetPos().y + (figure.bottom - figure.top) / 2};
    auto* picture =
        new CProjectileOVKGameAnimatingObject(CResRef(CAMPAIGN_CONE), false, RENDER_FADE, 0, 0, PLAY_ONCE_REMOVE);
    picture->SetNewDirection(m_heading);
    picture->m_directionCount = 8;
    picture->SetLRMirroring(true);
    picture->AddToArea(m_pArea, at, creature->m_nHeight, LIST_FLIGHT, CResRef(), SOUND_CHANNEL, false, 0);
}

void CProjectileConeOfCold::DoLayers(const CPoint& point, int16_t layers, int16_t direction, int32_t oneSide) {
    if (layers <= 0 || !m_pArea) return;
    const auto d = static_cast<size_t>(direction & 15);
    const CPoint right{static_cast<int16_t>((OFFSET1 * CLOCKX1[d] + OFFSET2 * CLOCKX2[d]) / 1000),
                       static_cast<int16_t>((OFFSET1 * CLOCKY1[d] + OFFSET2 * CLOCKY2[d]) / 1000)};
    const CPoint left{static_cast<int16_t>((OFFSET1 * ANTICLOCKX1[d] + OFFSET2 * ANTICLOCKX2[d]) / 1000),
                      static_cast<int16_t>((OFFSET1 * ANTICLOCKY1[d] + OFFSET2 * ANTICLOCKY2[d]) / 1000)};
    const auto piece = [&](CPoint at) {
        auto* segment = new CProjectileSegment(m_animation->GetResRef(), &m_palette, direction, m_life);
        segment->m_usesCastHeight = m_usesCastHeight;
        segment->Fire(m_pArea, at, m_nHeight);
    };
    piece(point + right);
    if (oneSide == 0) piece(point + left);
    if (layers >= 2) {
        DoLayers(point + right, static_cast<int16_t>(layers - 1), direction, 1);
        if (oneSide == 0) DoLayers(point + left, static_cast<int16_t>(layers - 1), direction, 0);
    }
}

void CProjectileConeOfCold::AIUpdate() {
    if (HeldByTimeStop()) return;
    --m_life;
    m_animation->FrameAdvance();
    if (m_life <= 0) Leave(*this);
}

// ---- The pieces

CProjectileSegment::CProjectileSegment(const CResRef& animation, CVidPalette* palette, int16_t direction, int16_t life)
    : CProjectileBAM(animation), m_life(life) {
    if (palette) m_animation->SetPalette(*palette);
    StandingLook(*this);
    m_heading = direction;
    SetVidCell();
}

CProjectileSegment::~CProjectileSegment() = default;

bool CProjectileSegment::Fire(CGameArea* area, const CPoint& point, int32_t height) {
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    AddToArea(area, point, height, m_drawList);
    PlaySound(m_fireSound, m_fireSoundLoops, false);
    return true;
}

void CProjectileSegment::AIUpdate() {
    if (HeldByTimeStop()) return;
    --m_life;
    m_animation->FrameAdvance();
    if (m_life <= 0) Leave(*this);
}

// ---- The colour spray

CProjectileColorSpray::CProjectileColorSpray() : CProjectileBAM(CResRef("COLRSPRY")) {
    m_animation->SequenceSet(0);
    FanLook(*this);
    m_shapeValue1 = SPRAY_SIDEWAYS;
    m_shapeValue2 = SPRAY_FORWARD;
}

CProjectileColorSpray::~CProjectileColorSpray() = default;

bool CProjectileColorSpray::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
                                 int16_t list) {
    if (!CProjectileBAM::Fire(area, casterId, targetId, target, height, list)) return false;
    const ConeTriangle triangle =
        CProjectileConeOfCold::Triangle(m_pos, Layers(m_pos, m_targetPoint), m_heading, m_shapeValue1, m_shapeValue2);
    bool first = true;
    for (const int32_t id : InTriangle(*m_pArea, triangle, CAIObjectType::ANYONE)) {
        if (id == m_casterId) continue;
        const CGameObject* object = FindObject(id);
        if (!object) continue;
        const auto* creature = ObjectAs<CGameSprite>(object);
        const bool immune = creature && creature->GetActiveStats().m_immunityProjectile.OnList(m_projectileType);
        if (object->IsOfType(TYPE_AIBASE) && !immune) {
            for (const auto& effect : m_effectList) {
                if (effect->m_targetType != TARGET_CASTER) {
                    SendEffect(effect->Copy(), id);
                } else if (first) {
                    SendEffect(effect->Copy(), m_casterId);
                }
            }
        }
        first = false;
    }
    DeliverEffects();
    return true;
}

void CProjectileColorSpray::AIUpdate() {
    if (HeldByTimeStop()) return;
    --m_life;
    m_animation->FrameAdvance();
    if (m_life <= 0) return Leave(*this);

    const CGameObject* target = FindTarget();
    if (!target || target->GetArea() != m_pArea) return RemoveSelf();
    FaceTarget(*this, *target);
}

// ---- The burning hands

CProjectileFireHands::CProjectileFireHands() : CProjectileBAM(CResRef("SPBRNHND")) {
    m_animation->SequenceSet(0);
    SetRange(0, FLAME_COLOR);
    FanLook(*this);
    m_shapeValue1 = CONE_SIDEWAYS;
    m_shapeValue2 = CONE_FORWARD;
}

CProjectileFireHands::~CProjectileFireHands() = default;

bool CProjectileFireHands::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t height,
                                int16_t list) {
    if (!CProjectileBAM::Fire(area, casterId, targetId, target, height, list)) return false;
    DeliverEffects();
    return true;
}

void CProjectileFireHands::AIUpdate() {
    if (HeldByTimeStop()) return;
    --m_life;
    m_animation->FrameAdvance();
    if (m_life <= 0) return Leave(*this);

    // Aimed at a point, or at one who has gone, it plays its time out where it is.
    const CGameObject* target = FindTarget();
    if (!target) return;
    FaceTarget(*this, *target);
}

// ---- The mushroom cloud

CProjectileMushroom::CProjectileMushroom() : CProjectileBAM(CResRef("SPBOOM")) {
    m_animation->SequenceSet(0);
    SetRange(0, FLAME_COLOR);
    StandingLook(*this);
    m_fireSound = CResRef();
    m_directionCount = 1;
}

CProjectileMushroom::~CProjectileMushroom() = default;

bool CProjectileMushroom::Fire(CGameArea* area, CPoint point) {
    m_pos = point;
    if (!area) return Discard();
    if (!Game().GetObjectArray().Add(std::unique_ptr<CProjectile>(this))) return false;
    AddToArea(area, point, 0, m_drawList);
    PlaySound(m_fireSound, m_fireSoundLoops, false);
    return true;
}

void CProjectileMushroom::AIUpdate() {
    if (HeldByTimeStop()) return;
    m_animation->FrameAdvance();
    if (PlayedOut(*m_animation)) return RemoveSelf();
    m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
}

// ---- Makers

namespace BuiltInProjectiles {

// A row may give a colour range and its colour.
CProjectile* ConeOfCold(const BuiltInRequest& request) {
    constexpr uint16_t FROM_ITS_CASTER = 243;
    auto* cone = new CProjectileConeOfCold(request.id == FROM_ITS_CASTER ? request.caster : nullptr);
    if (request.row->values[1] != 0) {
        cone->SetRange(static_cast<uint16_t>(request.row->values[0]), static_cast<uint16_t>(request.row->values[1]));
    }
    return cone;
}

CProjectile* ColorSpray(const BuiltInRequest&) { return new CProjectileColorSpray(); }

CProjectile* FireHands(const BuiltInRequest&) { return new CProjectileFireHands(); }

CProjectile* Mushroom(const BuiltInRequest& request) {
    auto* cloud = new CProjectileMushroom();
    cloud->m_directionCount = 1;
    cloud->SetRange(static_cast<uint16_t>(request.row->values[0]), static_cast<uint16_t>(request.row->values[1]));
    return cloud;
}

}  // namespace BuiltInProjectiles

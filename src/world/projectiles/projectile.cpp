// The projectile's life: how it is made from a resource, where it starts, how it arrives and how it goes.
#include "world/projectiles/projectile.h"

#include <algorithm>
#include <cmath>

#include "res/projectile_file.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/trapped_object.h"
#include "world/rules/spell.h"
#include "world/visuals/visual_effect.h"

namespace {

// Where a launching object of each kind sends its projectiles from: its file's launch point, its position, or
// nowhere in particular.
enum class StartKind { LaunchPoint, Position, Unchanged };

StartKind StartOf(uint8_t type) {
    switch (type) {
        case CGameObject::TYPE_CONTAINER:
        case CGameObject::TYPE_DOOR:
        case CGameObject::TYPE_TRIGGER: return StartKind::LaunchPoint;
        case CGameObject::TYPE_NONE:
        case CGameObject::TYPE_AIBASE:
        case CGameObject::TYPE_SOUND:
        case CGameObject::TYPE_SPAWNING:
        case CGameObject::TYPE_STATIC:
        case CGameObject::TYPE_SPRITE:
        case CGameObject::TYPE_OBJECT_MARKER:
        case CProjectile::TYPE_AREA_PROJECTILE:
        case CGameObject::TYPE_TEMPORAL:
        case CGameObject::TYPE_AREA_AI:
        case CGameObject::TYPE_FIREBALL:
        case CGameObject::TYPE_GAME_AI: return StartKind::Position;
        default: return StartKind::Unchanged;
    }
}

// The point on the edge of a creature's circle that it faces, for the sixteen directions in pairs.
CPoint EdgeOfCircle(CPoint point, const CRect& ellipse, int16_t direction) {
    // Taken wide, not in 16 bits: there a*a*b*b wraps already for a circle of 16 by 12, and the root of the
    // negative quotient has no integer part, so that the shot would leave from far off.
    const int64_t a = ellipse.right;
    const int64_t b = ellipse.bottom;
    const int64_t quotient = a * a * b * b / std::max<int64_t>(a * a + b * b, 1);
    const auto k = static_cast<int32_t>(quotient > 0 ? std::sqrt(static_cast<double>(quotient)) : 0);
    const auto ia = static_cast<int32_t>(a);
    const auto ib = static_cast<int32_t>(b);
    switch (direction / 2) {
        case 0: return {point.x, point.y + (ib >> 1)};
        case 1: return {point.x - 2 * k, point.y + 2 * k};
        case 2: return {point.x - 2 * ia, point.y + 1};
        case 3: return {point.x - 2 * k, point.y - 2 * k};
        case 4: return {point.x, point.y - 2 * ib};
        case 5: return {point.x + 2 * k, point.y - 2 * k};
        case 6: return {point.x + 2 * ia, point.y + 1};
        case 7: return {point.x + 2 * k, point.y + 2 * k};
        default: return point;
    }
}

bool CarriesTargetType(uint32_t mask, const CGameEffect& effect) {
    return (mask & (1u << (static_cast<uint32_t>(effect.m_targetType) % 32))) != 0;
}

uint8_t DrawListOf(uint32_t flags) {
    switch (flags & (CProjectile::FLAG_LIST_FLIGHT | CProjectile::FLAG_LIST_BACK)) {
        case CProjectile::FLAG_LIST_FLIGHT: return CGameObject::LIST_FLIGHT;
        case CProjectile::FLAG_LIST_FLIGHT | CProjectile::FLAG_LIST_BACK: return CGameObject::LIST_UNDER;
        case CProjectile::FLAG_LIST_BACK: return CGameObject::LIST_BACK;
        default: return CGameObject::LIST_FRONT;
    }
}

}  // namespace

CProjectile::CProjectile() = default;

CProjectile::CProjectile(const CProjectileBAMFileFormat& record) {
    const CProjectileFileCommon& common = record.common;
    m_resourceFlags = common.flags;
    m_drawList = DrawListOf(common.flags);
    m_speed = static_cast<int16_t>(common.speed);
    m_sparkles = (common.flags & FLAG_SPARKLES) != 0;
    m_sparkleColor = m_sparkles ? static_cast<int16_t>(common.sparkleColor) : 0;
    m_usesCastHeight = (common.flags & FLAG_CAST_HEIGHT) != 0;
    m_sparesCaster = (common.flags & FLAG_SPARES_CASTER) != 0;
    m_fireSound = common.fireSound;
    m_fireSoundLoops = (common.flags & FLAG_FIRE_SOUND_LOOPS) != 0;
    m_arrivalSound = common.arrivalSound;
    m_arrivalSoundLoops = (common.flags & FLAG_ARRIVAL_SOUND_LOOPS) != 0;
    m_travelEffect = common.travelEffect;
    m_secondSpeed = static_cast<int16_t>(common.secondSpeed != 0 ? common.secondSpeed : common.speed);
    m_extendedFlags = common.extendedFlags;
    m_launchText = static_cast<int32_t>(common.launchText);
    m_glowColor = common.glowColor;
    m_glowSpeed = common.glowSpeed;
    m_screenShake = common.screenShake;
    m_firstCheckValue = common.firstCheckValue;
    m_firstCheckKind = common.firstCheckKind;
    m_secondCheckValue = common.secondCheckValue;
    m_secondCheckKind = common.secondCheckKind;
    m_keptName1 = common.keptName1;
    m_keptName2 = common.keptName2;
    m_keptValue1 = common.keptValue1;
    m_keptValue2 = common.keptValue2;
}

CProjectile::~CProjectile() = default;

bool CProjectile::IsRegistered() const {
    return m_nId != NO_OBJECT && HasGameObject() && Game().GetObjectArray().Find(m_nId) == this;
}

// ---- Firing

// A plain projectile places nothing. Its caller has handed it over with this call and keeps no pointer: left as it
// is, it and the effects it carries would be lost, so it is freed.
bool CProjectile::Fire(CGameArea*, int32_t, int32_t, CPoint, int32_t, int16_t) { return Discard(); }

bool CProjectile::Discard() {
    if (IsRegistered()) {
        RemoveSelf();
    } else {
        delete this;
    }
    return false;
}

bool CProjectileInstant::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t, int16_t) {
    // It is never listed nor registered, so nothing but this call holds it.
    const std::unique_ptr<CProjectileInstant> self(this);
    m_callBackId = NO_OBJECT;
    m_casterId = casterId;
    m_targetId = targetId;
    m_pArea = area;
    m_pos = target;
    OnArrival();
    return false;
}

int32_t CProjectile::DetermineHeight(CGameObject* caster) const {
    constexpr int32_t DEFAULT_CAST_HEIGHT = 32;
    if (!m_usesCastHeight) return 0;
    CGameSprite* creature = ObjectAs<CGameSprite>(caster);
    if (!creature || !creature->m_animation) return DEFAULT_CAST_HEIGHT;
    return creature->m_animation->GetCastHeight();
}

CPoint CProjectile::GetStart(int32_t sourceId, CPoint point, bool fromEdge) {
    CGameObject* object = FindObject(sourceId);
    if (!object) return point;
    switch (StartOf(object->GetObjectType())) {
        case StartKind::LaunchPoint: point = static_cast<const TrappedObject*>(object)->m_trap.launchPoint; break;
        case StartKind::Position: point = object->GetPos(); break;
        case StartKind::Unchanged: break;
    }

    CGameSprite* creature = ObjectAs<CGameSprite>(object);
    if (!fromEdge || !creature || !creature->m_animation) return point;
    const CPoint offset = creature->m_animation->GetCastingOffset();
    if (offset != CPoint{0, 0}) return point + offset;
    return EdgeOfCircle(point, creature->m_animation->GetEllipseRect(), creature->m_pose.m_nDirection);
}

int16_t CProjectile::GetDirection(CPoint target) const {
    return CGameSprite::GetDirection({m_pos.x, m_pos.y * 4 / 3}, {target.x, target.y * 4 / 3});
}

// ---- Effects

void CProjectile::TakeSpellAbility(const CSpell& spell, int ability, CGameObject& caster, int32_t targetId,
                                   CPoint point) {
    auto* creature = ObjectAs<CGameSprite>(&caster);
    const uint16_t type = spell.GetCasterType();
    const bool scaled = type == SpellHeader::TYPE_WIZARD || type == SpellHeader::TYPE_PRIEST;
    const int16_t durationStat = type == SpellHeader::TYPE_WIZARD ? CDerivedStats::OFFSET_SPELLDURATIONMODMAGE
                                                                  : CDerivedStats::OFFSET_SPELLDURATIONMODPRIEST;
    for (int i = 0;; ++i) {
        std::unique_ptr<CGameEffect> effect = spell.GetAbilityEffect(ability, i, &caster);
        if (!effect) break;
        effect->m_sourcePoint = caster.GetPos();
        effect->m_sourceId = caster.GetId();
        effect->m_sourceTargetId = targetId;
        effect->m_targetPoint = point;
        effect->m_sourceRes = spell.GetResRef();
        const bool onCaster = effect->m_targetType == CGameEffect::TARGET_CREATURE;
        if (!creature) {
            if (!onCaster) AddEffect(std::move(effect));
            continue;
        }
        if (effect->m_timing == CGameEffect::EFFECTTYPE_TIME && scaled) {
            const int64_t duration =
                int64_t{effect->m_duration} * creature->GetActiveStats().GetAtOffset(durationStat) / 100;
            effect->m_duration = static_cast<int32_t>(std::clamp<int64_t>(duration, INT32_MIN, INT32_MAX));
        }
        if (onCaster) {
            creature->SetDirection(creature->GetDirection(point));
            creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        } else {
            AddEffect(std::move(effect));
        }
    }
}

void CProjectile::LoadEffects(const CGameEffectList& list, uint32_t mask) {
    for (const auto& effect : list) {
        if (mask == UINT32_MAX || CarriesTargetType(mask, *effect)) m_effectList.AddTail(effect->Copy());
    }
}

void CProjectile::LoadEffectsByType(const CGameEffectList& list, uint32_t mask) {
    for (const auto& effect : list) {
        if (CarriesTargetType(mask, *effect)) m_effectList.AddTail(effect->Copy());
    }
}

// ---- Arrival

void CProjectile::OnArrival() {
    // A parent that has gone never comes back: waiting for it would lose what the projectile carries, since one that
    // arrives as it is fired is freed straight after. It misses only its call, and the arrival goes on.
    if (m_callBackId != NO_OBJECT) {
        if (auto* parent = dynamic_cast<CProjectile*>(FindObject(m_callBackId))) parent->CallBack();
    }
    PlaySound(m_arrivalSound, m_arrivalSoundLoops, true);
    if (m_travelEffectId != NO_OBJECT) {
        if (CGameObject* travel = FindObject(m_travelEffectId)) travel->Destroy();
    }
    DeliverEffects();
    RemoveSelf();
}

bool CProjectile::HeldByTimeStop() const {
    const TimeStopState& timeStop = Game().m_timeStop;
    return timeStop.IsActive() && timeStop.casterId != m_nId;
}

void CProjectile::RemoveSelf() {
    if (!m_pArea) return;
    if (!IsRegistered()) {
        // Never placed: an instant projectile only borrows its area for the sound.
        m_pArea = nullptr;
        m_pos = {-1, -1};
        return;
    }
    RemoveFromArea();
    Game().GetObjectArray().Delete(m_nId);
}

bool CProjectile::CanSaveGame(uint32_t& reason, bool, bool) {
    if (m_effectList.IsEmpty() || (m_resourceFlags & FLAG_SAVE_IN_FLIGHT)) return AllowSaving(reason);
    reason = STRREF_CANNOT_SAVE_IN_FLIGHT;
    return false;
}

bool CProjectile::CompressTime(uint32_t) {
    RemoveSelf();
    return false;
}

bool CProjectile::PlaySound(const CResRef& sound, bool looping, bool fireForget) {
    if (!sound.IsValid()) return false;
    m_sound.Stop();
    m_sound.SetResRef(sound);
    if (looping) m_sound.SetLoopingFlag(true);
    if (fireForget) m_sound.SetFireForget(true);
    m_sound.SetChannel(SOUND_CHANNEL, m_pArea ? m_pArea->GetSoundAreaId() : SOUND_AREA_NONE);
    return m_sound.Play(m_pos.x, m_pos.y, 0);
}

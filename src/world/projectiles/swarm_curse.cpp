#include "world/projectiles/swarm_curse.h"

#include <algorithm>
#include <cstdlib>

#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/object_query.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/damage.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr uint16_t BOLT = 219;
constexpr uint32_t TARGET_TYPE_BIT = 1u << CGameEffect::TARGET_BY_PROJECTILE;
constexpr int16_t BOLT_SPEED = 20;
constexpr int16_t DEAD_HIT_POINTS = -9;  // below it a creature counts as dead
constexpr uint32_t VOLLEY_FLASH = 0x5982;
constexpr int32_t DAMAGE_PARAMETER = 0x400000;

void ShowBurst(CGameArea* area, CPoint at) {
    auto* burst = new CProjectileOVKGameAnimatingObject(CResRef("S030SWEX"), true, 1, 0, 0, PLAY_ONCE_REMOVE);
    burst->AddToArea(area, at, 0, CGameObject::LIST_FLIGHT, CResRef(), CProjectile::SOUND_CHANNEL, false, 1);
}

void PlaceAt(CProjectile& projectile, CPoint at) {
    projectile.m_pos = at;
    projectile.m_precisePos = {at.x << 10, (at.y << 12) / 3};
}

// Moved by the centre of its picture, the whole of it or half.
void Centre(CProjectileBAM& projectile, int shift) {
    CPoint centre;
    if (projectile.m_animation) projectile.m_animation->GetCurrentCenterPoint(centre);
    PlaceAt(projectile, {projectile.m_pos.x - (centre.x >> shift), projectile.m_pos.y - (centre.y >> shift)});
}

}  // namespace

COvSpellSwarmCurse::COvSpellSwarmCurse(const CResRef& animation, int16_t level, CGameAIBase* caster)
    : CProjectileArea(animation) {
    m_visible = true;
    m_directionCount = 16;
    m_mirrorLeftRight = true;
    m_checkForNonSprites = false;
    m_sparkles = false;
    m_speed = 15;
    m_drift = {0, 0};
    m_driftDecay = 0;
    m_tracksTargetHeight = true;
    m_usesCastHeight = true;
    m_callBackId = NO_OBJECT;
    m_fireSound = CResRef("SWARM04");
    m_arrivalSound = CResRef("SWARM05");
    m_repetitions = REPETITIONS;
    m_explosionRange = static_cast<int16_t>(std::min(level, WIDEST_LEVEL) * REACH_PER_LEVEL);
    // Made by the factory, it may have no caster: that is of no side.
    const uint8_t allegiance = caster ? caster->GetAIType().m_nEA : 0;
    m_affectedType = {
        allegiance > CAIObjectType::EA_GOODCUTOFF ? CAIObjectType::EA_GOODCUTOFF : CAIObjectType::EA_NOTGOOD,
        0,
        0,
        0,
        0,
        0,
        0,
        CAIObjectType::INSTANCE_NONE};
    m_damage =
        CGameEffect::Create({.opcode = OPCODE_DAMAGE,
                             .targetType = CGameEffect::TARGET_BY_PROJECTILE,
                             .power = 2,
                             .param1 = level / 3,
                             .param2 = DAMAGE_PARAMETER,
                             .timing = CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE | CGameEffect::EFFECTTYPE_PERMANENT |
                                       CGameEffect::ITEM_EFFECTTYPE_IGNOREMAGICRESISTANCE,
                             .resource = CResRef("NEG"),
                             .diceCount = 1,
                             .diceSize = 4},
                            caster ? caster->GetPos() : CGameEffect::NO_POINT, caster ? caster->GetId() : NO_OBJECT);
    if (auto* damage = dynamic_cast<CGameEffectDamage*>(m_damage.get())) damage->CheckForIncreasedSpellLevel();
}

COvSpellSwarmCurse::~COvSpellSwarmCurse() = default;

bool COvSpellSwarmCurse::Fire(CGameArea* area, int32_t casterId, int32_t targetId, CPoint target, int32_t,
                              int16_t list) {
    if (!area) return Discard();
    if (!CProjectileBAM::Fire(area, casterId, targetId, target, 0, list)) return false;
    if (m_cone) OnArrival();
    Centre(*this, 1);
    return IsRegistered();
}

void COvSpellSwarmCurse::AIUpdate() {
    if (!m_pArea) return;
    if (!m_placed) return Fly();
    if (m_countdown > 0) {
        --m_countdown;
        return;
    }
    if (m_repetitions <= 0) return Scatter();
    --m_repetitions;
    if (m_targets.empty() || m_repetitions % VOLLEY_PERIOD != 0) return;
    Volley();
}

void COvSpellSwarmCurse::Fly() {
    m_animation->FrameAdvance();
    ++m_speed;
    const int64_t dx = int64_t{m_targetPoint.x} - m_pos.x;
    const int64_t dy = int64_t{m_targetPoint.y} - m_pos.y;
    const int64_t reach = int64_t{m_speed} + 1;
    if (dx * dx + dy * dy > reach * reach) {
        Move(m_targetPoint);
        m_sound.SetCoordinates(m_pos.x, m_pos.y, m_nHeight);
        return;
    }
    Land();
}

void COvSpellSwarmCurse::Land() {
    const CPoint landing = m_pos;
    OnArrival();
    ShowBurst(m_pArea, landing);
    std::vector<int32_t> ids;
    if (GetVertListType() == LIST_FRONT && GetVertListPos()) {
        const ObjectQuery query{
            .type = m_affectedType, .range = m_explosionRange, .terrain = m_terrainTable, .checkSight = true};
        ids = m_pArea->GetAllInRange(GetVertListPos(), landing, query);
    }
    if (!ids.empty()) Curse(ids);
    if (!m_targets.empty()) return SendBolts(landing);
    // Nobody to curse: it ends on the next update.
    m_countdown = 0;
    m_repetitions = -1;
}

// Those that neither are protected from the spell nor save join the cursed, sorted nearest first.
void COvSpellSwarmCurse::Curse(const std::vector<int32_t>& ids) {
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_VISUAL_EFFECT);
    record.timing = CGameEffect::EFFECTTYPE_TIME;
    record.duration = 1;
    std::unique_ptr<CGameEffect> test = CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT);
    test->m_resource = CResRef("TRAVEL");
    test->m_sourceRes = CResRef("SPWI212");
    test->m_power = 2;
    test->m_saveType = 1;
    const auto distance = [this](const CGameObject& object) {
        return std::abs(object.GetPos().x - m_pos.x) + std::abs(object.GetPos().y - m_pos.y);
    };
    for (const int32_t id : ids) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature || !test->CheckAdd(creature, creature->m_saveRolls, true)) continue;
        const int32_t mine = distance(*creature);
        const auto before = std::find_if(m_targets.begin(), m_targets.end(), [&](int32_t other) {
            const CGameObject* target = FindObject(other);
            return target && distance(*target) >= mine;
        });
        m_targets.insert(before, id);
    }
}

// A bolt runs from the landing point to the nearest, from it to the next, and so on.
void COvSpellSwarmCurse::SendBolts(CPoint from) {
    CPoint chain = from;
    for (const int32_t id : m_targets) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        auto* bolt = dynamic_cast<CSwarmCurseArrow*>(DecodeProjectile(BOLT, creature, 1, nullptr));
        if (!bolt) continue;
        bolt->LoadEffectsByType(m_effectList, TARGET_TYPE_BIT);
        bolt->m_visible = false;
        bolt->m_speed = BOLT_SPEED;
        // Its Fire frees it when the swarm's caster or the creature is gone: only one that is still there is set.
        if (bolt->Fire(m_pArea, m_casterId, id, chain, 0, 1)) {
            bolt->m_visible = true;
            PlaceAt(*bolt, chain);
            bolt->m_drift = {0, 0};
            bolt->m_tracksTargetHeight = false;
            bolt->m_driftDecay = 1;
        }
        chain = creature->GetPos();
    }
}

void COvSpellSwarmCurse::Volley() {
    PlaySound(m_arrivalSound, m_arrivalSoundLoops, true);
    m_deadCount = 0;
    for (const int32_t id : m_targets) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        if (g_OVK) g_OVK->SendHitTrigger(m_casterId, id, 0);
        creature->AddEffect(m_damage->Copy(), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        if (creature->m_baseStats.m_hitPoints < DEAD_HIT_POINTS || creature->m_baseStats.m_generalState & STATE_DEAD) {
            if (++m_deadCount == m_targets.size()) m_repetitions = 0;
        }
    }
    if (CGameArea* visible = Game().GetVisibleArea()) visible->SetScreenFlash(1, 0, VOLLEY_FLASH);
}

// From each of the cursed the swarm flies off to a random point in sight, and the spell ends.
void COvSpellSwarmCurse::Scatter() {
    const CZorbelin& area = m_pArea->GetView();
    const CSize view = area.m_rectView.Size();
    const CSize size{area.m_nAreaWidth, area.m_nAreaHeight};
    for (const int32_t id : m_targets) {
        auto* creature = FindObject<CGameSprite>(id);
        if (!creature) continue;
        const AngleValues& a = Rules().GetAngle(static_cast<int32_t>(Rand() % 360));
        const CPoint away{std::clamp(m_pos.x + static_cast<int32_t>(view.cx * a.cosine), 0, size.cx),
                          std::clamp(m_pos.y + static_cast<int32_t>(view.cy * a.squashedSine), 0, size.cy)};
        if (CProjectile* bolt = DecodeProjectile(BOLT, creature, 1, nullptr))
            bolt->Fire(m_pArea, id, NO_OBJECT, away, 0, 0);
        ShowBurst(m_pArea, creature->GetPos());
    }
    CSound sound;
    sound.SetResRef(CResRef("SWARM03"));
    sound.SetChannel(SOUND_CHANNEL, m_pArea->GetSoundAreaId());
    sound.SetFireForget(true);
    sound.Play(m_pos.x, m_pos.y, 0);
    m_damage.reset();
    m_targets.clear();
    RemoveSelf();
}

// ---- The bolt

CSwarmCurseArrow::CSwarmCurseArrow(const CResRef& animation)
    : CProjectileOVKGameAnimatingObject(animation, true, 1, 1, 0, LOOP_COUNTED) {
    m_directionCount = 16;
    m_mirrorLeftRight = true;
    m_sparkles = false;
    m_drift = {1, 1};
    m_driftDecay = 1;
    m_tracksTargetHeight = true;
    m_speed = 0;
    m_usesCastHeight = true;
    m_bAttached = false;
}

bool CSwarmCurseArrow::Fire(CGameArea* area, int32_t sourceId, int32_t targetId, CPoint target, int32_t,
                            int16_t soundFlag) {
    m_arrivalSoundLoops = soundFlag != 0;
    m_fireSound = CResRef("SWARM04");
    m_arrivalSound = soundFlag != 0 ? CResRef("SWARM05") : CResRef();
    if (!CProjectileOVKGameAnimatingObject::Fire(area, sourceId, targetId, target, 0, LIST_FLIGHT)) return false;
    Centre(*this, 0);
    return true;
}

void CSwarmCurseArrow::AIUpdate() {
    ++m_speed;
    CProjectileBAM::AIUpdate();
}

// ---- The makers

namespace BuiltInProjectiles {

CProjectile* SwarmCurse(const BuiltInRequest& request) {
    return new COvSpellSwarmCurse(CResRef(request.row->names[0]),
                                  static_cast<int16_t>(std::clamp(request.casterLevel, 0, int32_t{INT16_MAX})),
                                  request.caster);
}

CProjectile* SwarmCurseArrow(const BuiltInRequest& request) {
    return new CSwarmCurseArrow(CResRef(request.row->names[0]));
}

}  // namespace BuiltInProjectiles

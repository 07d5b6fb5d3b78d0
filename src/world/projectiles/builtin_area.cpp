// The area projectiles of the built-in table, and the maker of those that projectile resources describe.
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/projectile_area.h"

namespace BuiltInProjectiles {
namespace {

constexpr uint16_t STINKING_CLOUD = 247;
constexpr uint16_t TRAVEL_FRIENDS = 256;
constexpr const char* STINKING_CLOUD_SPELL = "SPWI701";

CAIObjectType EnemiesOf(const CGameAIBase* caster) {
    const auto* creature = ObjectAs<CGameSprite>(caster);
    return creature ? creature->GetAIType().GetEnemyOf() : CAIObjectType::ANYONE;
}

void AddEffect(CProjectile& projectile, Item_effect_st record) {
    std::unique_ptr<CGameEffect> effect = CGameEffect::DecodeEffect(record);
    if (!effect) return;
    effect->m_sourceRes = CResRef(STINKING_CLOUD_SPELL);
    projectile.AddEffect(std::move(effect));
}

// A sickly glow and poison while it lasts, and a die of damage a few times over, each dispellable.
void AddStinkingCloudEffects(CProjectile& projectile) {
    constexpr uint16_t DISPELLABLE = CGameEffect::ITEM_EFFECTTYPE_DISPELLABLE;
    constexpr int32_t FIRST_DAMAGE = 20;
    constexpr int32_t DAMAGE_EVERY = 75;
    constexpr int32_t DAMAGES = 6;
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_COLOR_GLOW_PULSE);
    record.power = 7;
    record.param1 = 0x966400;
    record.param2 = 0x100000;
    record.timing = CGameEffect::EFFECTTYPE_DELAYTIME | DISPELLABLE;
    record.duration = 30;
    record.special = 20;
    AddEffect(projectile, record);

    record.opcode = OPCODE_POISON;
    record.param1 = 0;
    record.param2 = 5;
    AddEffect(projectile, record);

    record.opcode = OPCODE_DAMAGE;
    record.param1 = 0;
    record.saveType = CGameEffect::SAVE_SPELL;
    record.timing = CGameEffect::EFFECTTYPE_DELAYPERMANENT | DISPELLABLE;
    record.diceCount = 1;
    record.diceSize = 6;
    record.param2 = 0x10000;
    for (int32_t damage = 0; damage < DAMAGES; ++damage) {
        record.duration = FIRST_DAMAGE + damage * DAMAGE_EVERY;
        AddEffect(projectile, record);
    }
}

}  // namespace

// 247 is a cloud of the caster's enemies; 256 and 257 reach far, for the caster's friends or its enemies.
CProjectile* AreaProjectile(const BuiltInRequest& request) {
    auto* projectile = new CProjectileArea(CResRef(request.row->names[0]));
    projectile->SetRepetitionCount(0);
    projectile->SetExplosionRange(static_cast<int16_t>(request.row->values[0]));
    projectile->SetDetonateOnlyIfTargets(false);
    projectile->SetCheckForNonSprites(false);
    if (request.id == STINKING_CLOUD) {
        projectile->m_visible = false;
        projectile->m_affectedType = EnemiesOf(request.caster);
        AddStinkingCloudEffects(*projectile);
        return projectile;
    }
    projectile->SetDelay(0);
    if (request.id == TRAVEL_FRIENDS) {
        const bool good = request.caster && request.caster->GetAIType().m_nEA <= CAIObjectType::EA_GOODCUTOFF;
        projectile->m_affectedType = CAIObjectType::ANYONE;
        projectile->m_affectedType.m_nEA = good ? CAIObjectType::EA_GOODCUTOFF : CAIObjectType::EA_NOTGOOD;
    } else {
        projectile->m_affectedType = EnemiesOf(request.caster);
    }
    return projectile;
}

CProjectile* AreaFromResource(const CProjectileBAMFileFormat& record, CGameAIBase* caster, const CResRef& resource) {
    return new CProjectileArea(record, caster, resource);
}

}  // namespace BuiltInProjectiles

// An item's ability fired at once, as a multi-target use fires it at its further targets: the projectile and the
// effects, without the walk, the wait or the charge, which are the use's.
#include "net/messages/effect_messages.h"
#include "world/creature/attack/delivery.h"
#include "world/effects/effect.h"
#include "world/objects/ai_base.h"
#include "world/projectiles/projectile.h"
#include "world/rules/item.h"

namespace {

constexpr uint16_t NO_RANGE = 0xFFFF;  // an ability so marked flies the plain projectile
constexpr uint16_t PLAIN_PROJECTILE = 1;

int Fire(CGameAIBase& caster, CItem* item, int abilityIndex, CGameObject* target, CPoint point) {
    const Item_ability_st* ability = item ? item->GetAbility(abilityIndex) : nullptr;
    if (!ability || ability->attackType == Item_ability_st::ATTACK_NONE) return CGameAIBase::ACTION_ERROR;
    const uint16_t id = ability->range == NO_RANGE ? PLAIN_PROJECTILE : ability->projectile;
    std::unique_ptr<CProjectile> projectile(CProjectile::DecodeProjectile(id, &caster, 1, nullptr));

    const EffectDelivery delivery{
        .user = caster, .target = target, .targetPoint = point, .flies = true, .projectile = projectile.get()};
    for (int index = 0;; ++index) {
        auto effect = item->GetAbilityEffect(abilityIndex, index, &caster);
        if (!effect) break;
        delivery.Deliver(std::move(effect));
    }

    const int32_t targetId = target ? target->GetId() : NO_OBJECT;
    if (projectile) {
        const int32_t height = projectile->DetermineHeight(&caster);
        PostMessage(CMessageFireProjectile(projectile->GetProjectileType(), targetId, point, height, caster.GetId(),
                                           caster.GetId()));
        // The area owns it from now on, if it is still there at all.
        projectile.release()->Fire(caster.GetArea(), caster.GetId(), targetId, point, height, CGameObject::LIST_FRONT);
    }
    return CGameAIBase::ACTION_DONE;
}

}  // namespace

int CGameAIBase::FireItem(CItem* item, int abilityIndex, CGameObject* target) {
    if (!target) return ACTION_ERROR;
    return Fire(*this, item, abilityIndex, target, target->GetPos());
}

int CGameAIBase::FireItemPoint(CItem* item, int abilityIndex, const CPoint& target) {
    return Fire(*this, item, abilityIndex, nullptr, target);
}

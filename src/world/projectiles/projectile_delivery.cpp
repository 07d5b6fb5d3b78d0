// Where a projectile's effects go when it lands: to the target, to the caster, or nowhere.
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "net/messages/effect_messages.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/projectiles/projectile.h"

namespace {

// The campaign's two target checks, as the resource's extended flags combine them.
bool PassesTargetChecks(const CProjectile& projectile, CGameSprite* creature) {
    const uint32_t flags = projectile.m_extendedFlags;
    const bool a =
        g_OVK->IsProjectileTargetAffected(projectile.m_firstCheckKind, creature, projectile.m_firstCheckValue) !=
        ((flags & CProjectile::EXTENDED_INVERT_FIRST_CHECK) != 0);
    const auto second = [&] {
        return g_OVK->IsProjectileTargetAffected(projectile.m_secondCheckKind, creature,
                                                 projectile.m_secondCheckValue) !=
               ((flags & CProjectile::EXTENDED_INVERT_SECOND_CHECK) != 0);
    };
    if (flags & CProjectile::EXTENDED_BOTH_CHECKS) return a && second();
    return a || (projectile.m_secondCheckKind != 0 && second());
}

bool SelectorOfType(const CGameObject& target, const CAIObjectType& type, bool checkForNonSprites) {
    return target.GetAIType().OfType(type, checkForNonSprites, !checkForNonSprites, false);
}

}  // namespace

CGameObject* CProjectile::FindTarget() const { return FindObject(m_targetId); }

void CProjectile::SendEffect(std::unique_ptr<CGameEffect> effect, int32_t targetId) const {
    PostMessage(std::make_unique<CMessageAddEffect>(std::move(effect), m_casterId, targetId));
}

void CProjectile::DeliverEffects() {
    CGameObject* target = FindTarget();
    if (!target) return;

    CGameSprite* creature = ObjectAs<CGameSprite>(target);
    const bool campaign = IsCampaignMode() && g_OVK;
    const auto refused = [&] {
        if (!target->IsOfType(TYPE_AIBASE)) return true;
        if (creature && creature->GetActiveStats().m_immunityProjectile.OnList(m_projectileType)) return true;
        if (!campaign) return false;
        if (creature && m_firstCheckKind != 0 && !(m_extendedFlags & EXTENDED_CHECKS_IN_PASSES) &&
            !PassesTargetChecks(*this, creature)) {
            return true;
        }
        return !SelectorOfType(*target, m_affectedType, m_checkForNonSprites) ||
               SelectorOfType(*target, m_excludedType, m_checkForNonSprites);
    }();

    CGameEffectList::Effects effects = m_effectList.TakeAll();
    bool triggered = false;
    for (std::unique_ptr<CGameEffect>& effect : effects) {
        if (effect->m_targetType == TARGET_CASTER) {
            SendEffect(std::move(effect), m_casterId);
        } else if (!refused) {
            if (!triggered && m_sendsHitTrigger && campaign) g_OVK->SendHitTrigger(m_casterId, m_targetId, 0);
            triggered = true;
            SendEffect(std::move(effect), m_targetId);
        }
    }
    if (!refused) AddExtraEffects();
}

void CProjectile::AddExtraEffects() {
    if (!(m_extendedFlags & EXTENDED_GLOW)) return;
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_COLOR_GLOW_DISSIPATE);
    record.param1 = static_cast<int32_t>(m_glowColor << 8);
    record.param2 = static_cast<int32_t>(uint32_t{m_glowSpeed} << 16);
    std::unique_ptr<CGameEffect> glow = CGameEffect::DecodeEffect(&record, {-1, -1}, NO_OBJECT, {-1, -1}, NO_OBJECT);
    if (!glow) return;
    glow->m_sourcePoint = m_pos;
    glow->m_sourceId = m_casterId;
    glow->m_targetPoint = m_targetPoint;
    SendEffect(std::move(glow), m_targetId);
}

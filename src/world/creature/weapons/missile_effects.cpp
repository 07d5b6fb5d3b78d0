// What a missile takes with it when it is shot: the effects of its ability, of the launcher that fires it and of the
// shooter's ranged hits. Each is sent where its target type says, and only those for the projectile fly.
#include "net/messages/effect_messages.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/projectile.h"
#include "world/rules/item.h"

namespace {

using Effect = CGameEffect;
using enum CGameEffectBase::TargetType;

constexpr int LAUNCHER_ABILITY = 0;

class MissileLoad {
public:
    MissileLoad(CGameSprite& shooter, CProjectile& projectile, CPoint target, int32_t targetId)
        : m_shooter(shooter), m_projectile(projectile), m_target(target), m_targetId(targetId) {}

    // Those of an item or its launcher: a target type that names nowhere is left out.
    void FromItem(const CItem& item, int ability) {
        for (int index = 0;; ++index) {
            auto effect = item.GetAbilityEffect(ability, index, &m_shooter);
            if (!effect) return;
            if (IsKnownTarget(effect->m_targetType)) Route(std::move(effect));
        }
    }

    // The shooter's own ranged-hit effects are copies, and one that names nowhere rides the missile.
    void FromRangedHits(const CApplyEffectList& list) {
        for (const COwnedEffect& entry : list) {
            auto effect = entry.Copy();
            if (!effect) continue;
            if (IsKnownTarget(effect->m_targetType)) {
                Route(std::move(effect));
            } else {
                Stamp(*effect);
                m_projectile.AddEffect(std::move(effect));
            }
        }
    }

private:
    static bool IsKnownTarget(int32_t type) { return type >= TARGET_CREATURE && type <= TARGET_PROJECTILE_OR_CREATURE; }

    void Stamp(Effect& effect) const {
        effect.m_sourcePoint = m_shooter.GetPos();
        effect.m_sourceId = m_shooter.GetId();
        effect.m_targetPoint = m_target;
        effect.m_sourceTargetId = m_targetId;
    }

    void Route(std::unique_ptr<Effect> effect) {
        Stamp(*effect);
        const int32_t type = effect->m_targetType;
        if (type == TARGET_CREATURE) {
            const int32_t self = m_shooter.GetId();
            PostMessage(CMessageAddEffect(std::move(effect), self, self));
            return;
        }
        if (type == TARGET_BY_PROJECTILE) {
            m_projectile.AddEffect(std::move(effect));
            return;
        }
        if (type == TARGET_PROJECTILE_OR_CREATURE) {
            effect->m_resistFlags |= Effect::RESIST_IGNORE_MAGIC_RESISTANCE;
            m_projectile.AddEffect(std::move(effect));
            return;
        }
        // The rest reach many, each with a copy of its own, and the effect itself is dropped here.
        effect->m_resistFlags |= Effect::RESIST_AREA_DELIVERY;
        switch (type) {
            case TARGET_PARTY: m_shooter.ApplyEffectToParty(*effect); break;
            case TARGET_AREA: ToArea(*effect, false, std::nullopt, nullptr); break;
            case TARGET_AREA_BUT_PARTY: ToArea(*effect, true, std::nullopt, nullptr); break;
            case TARGET_OWN_SIDE:
                if (Game().IsPartyMember(m_shooter.GetId())) {
                    m_shooter.ApplyEffectToParty(*effect);
                } else {
                    ToArea(*effect, false, m_shooter.GetAIType().m_nSpecific, nullptr);
                }
                break;
            case TARGET_AREA_BUT_CREATURE: ToArea(*effect, false, std::nullopt, &m_shooter); break;
            default: break;  // a missile's own-kind effects reach no one
        }
    }

    void ToArea(const Effect& effect, bool skipParty, std::optional<uint8_t> specific, const CGameObject* excluded) {
        if (CGameArea* area = m_shooter.GetArea()) area->ApplyEffect(effect, skipParty, specific, excluded);
    }

    CGameSprite& m_shooter;
    CProjectile& m_projectile;
    CPoint m_target;
    int32_t m_targetId;
};

}  // namespace

void CGameSprite::LoadProjectile(CProjectile* projectile, CItem* item, int16_t abilityIndex, CPoint target,
                                 int32_t targetId) {
    const Item_ability_st* ability = item ? item->GetAbility(abilityIndex) : nullptr;
    if (!projectile || !ability) return;

    MissileLoad load(*this, *projectile, target, targetId);
    load.FromItem(*item, abilityIndex);
    int16_t launcherSlot = 0;
    if (const CItem* launcher = GetLauncher(ability, launcherSlot)) load.FromItem(*launcher, LAUNCHER_ABILITY);
    load.FromRangedHits(GetActiveStats().m_rangedEffects);
}

// The one road of an effect by its target kind, for blows, items and spells alike.
#include "world/creature/attack/delivery.h"

#include "net/messages/effect_messages.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/projectiles/projectile.h"

namespace {

using Effect = CGameEffect;
using enum CGameEffectBase::TargetType;

// A projectile with this file flag leaves its effects to meet the magic resistance of the one who sent them.
constexpr uint32_t PROJECTILE_KEEPS_RESISTANCE = 0x10;

void ToCreature(std::unique_ptr<Effect> effect, const CGameAIBase& user, int32_t creatureId) {
    PostMessage(CMessageAddEffect(std::move(effect), user.GetId(), creatureId));
}

}  // namespace

void EffectDelivery::Stamp(CGameEffect& effect) const {
    effect.m_sourcePoint = user.GetPos();
    effect.m_sourceId = user.GetId();
    effect.m_sourceTargetId = target ? target->GetId() : NO_OBJECT;
    effect.m_targetPoint = targetPoint;
}

void EffectDelivery::Deliver(std::unique_ptr<CGameEffect> effect) const {
    if (!effect) return;
    Stamp(*effect);
    const int32_t kind = effect->m_targetType;
    CGameArea* area = user.GetArea();
    const auto toArea = [&](bool skipParty, std::optional<uint8_t> specific, const CGameObject* excluded) {
        if (area) area->ApplyEffect(*effect, skipParty, specific, excluded);
    };

    if (campaign) return DeliverCampaign(std::move(effect));
    const auto passResistance = [&] { effect->m_resistFlags |= Effect::RESIST_IGNORE_MAGIC_RESISTANCE; };
    // On the character screens an effect of the user's own lands now, as no projectile would ever bring it.
    const auto landAtOnce = [&](CGameObject* receiver) {
        if (auto* object = dynamic_cast<CGameAIBase*>(receiver))
            object->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, false, true);
    };
    switch (kind) {
        case TARGET_CREATURE:
            if (flies || spell) passResistance();
            if (selfOnProjectile && projectile) return projectile->AddEffect(std::move(effect));
            if (atOnce) return landAtOnce(&user);
            return ToCreature(std::move(effect), user, user.GetId());
        case TARGET_BY_PROJECTILE:
            if (!flies) {
                if (spell && target == &user) passResistance();
                if (target) ToCreature(std::move(effect), user, target->GetId());
                return;
            }
            if (!projectile) return;
            if (target == &user && !(projectile->GetResourceFlags() & PROJECTILE_KEEPS_RESISTANCE) &&
                user.GetAIType().OfType(projectile->GetTargetType())) {
                passResistance();
            }
            if (atOnce && target == &user) return landAtOnce(target);
            return projectile->AddEffect(std::move(effect));
        case TARGET_PROJECTILE_OR_CREATURE:
            if (!flies) {
                if (spell) passResistance();
                return ToCreature(std::move(effect), user, user.GetId());
            }
            passResistance();
            if (atOnce && target == &user) return landAtOnce(target);
            if (projectile) projectile->AddEffect(std::move(effect));
            return;
        default: break;
    }

    // The rest reach many, each with a copy of its own; the effect itself goes nowhere.
    effect->m_resistFlags |= Effect::RESIST_AREA_DELIVERY;
    const bool userInParty = Game().IsPartyMember(user.GetId());
    switch (kind) {
        case TARGET_PARTY: user.ApplyEffectToParty(*effect); break;
        case TARGET_AREA: toArea(false, std::nullopt, nullptr); break;
        case TARGET_AREA_BUT_PARTY: toArea(true, std::nullopt, nullptr); break;
        case TARGET_OWN_SIDE:
            if (userInParty) {
                user.ApplyEffectToParty(*effect);
            } else {
                toArea(false, user.GetAIType().m_nSpecific, nullptr);
            }
            break;
        case TARGET_OWN_KIND:
            if (target) toArea(false, target->GetAIType().m_nSpecific, nullptr);
            break;
        case TARGET_AREA_BUT_CREATURE: toArea(false, std::nullopt, &user); break;
        default: break;  // kind 0, and kinds that name nothing
    }
}

void EffectDelivery::DeliverCampaign(std::unique_ptr<CGameEffect> effect) const {
    CGameArea* area = user.GetArea();
    switch (effect->m_targetType) {
        case TARGET_CREATURE: return ToCreature(std::move(effect), user, user.GetId());
        case TARGET_BY_PROJECTILE:
            if (projectile) projectile->AddEffect(std::move(effect));
            return;
        case TARGET_PARTY: {
            CZorGame& game = Game();
            for (int16_t slot = 0; slot < game.GetNumCharacters(); ++slot) {
                const int32_t member = game.GetCharacterId(slot);
                if (member != NO_OBJECT) ToCreature(effect->Copy(), user, member);
            }
            return;
        }
        case TARGET_AREA:
            if (area) area->ApplyEffect(*effect, false, std::nullopt, nullptr);
            return;
        case TARGET_AREA_BUT_PARTY:
            if (area) area->ApplyEffect(*effect, true, std::nullopt, nullptr);
            return;
        default: return;  // the kinds from the user's side on reach no one
    }
}

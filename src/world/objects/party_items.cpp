// What a scriptable object asks of the whole party: items that any member carries, and effects for all of them.
#include "net/messages/effect_messages.h"
#include "net/messages/item_messages.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"

namespace {

constexpr int16_t NOT_CARRIED = -1;

}  // namespace

// A member that has gone from the game ends the search, as though nobody further on could have it.
bool CGameAIBase::PartyHasItem(const CResRef& item) {
    for (const int32_t id : Game().m_party.members) {
        const auto* member = FindObject<CGameSprite>(id);
        if (!member) return false;
        if (member->FindItemPersonal(item) != NOT_CARRIED || member->FindItemBags(item) != NOT_CARRIED) return true;
    }
    return false;
}

bool CGameAIBase::SubtractPartyItemUse(const CResRef& item, int32_t uses, int32_t ability) {
    for (const int32_t id : Game().m_party.members) {
        auto* member = FindObject<CGameSprite>(id);
        if (!member) return false;
        if (const int16_t slot = member->FindItemPersonal(item); slot != NOT_CARRIED) {
            PostMessage(
                CMessageUseItemCharges(slot, static_cast<int16_t>(uses), static_cast<int16_t>(ability), GetId(), id));
            return true;
        }
        if (member->DrainChargesFromBags(item, uses, ability)) return true;
    }
    return false;
}

int16_t CGameAIBase::TransformPartyItem() {
    const CAIAction& action = m_curAction;
    for (const int32_t id : Game().m_party.members) {
        const auto* member = FindObject<CGameSprite>(id);
        const int16_t slot = member ? member->FindItemPersonal(action.m_sString1) : NOT_CARRIED;
        if (slot == NOT_CARRIED) continue;
        PostMessage(CMessageTransformItemSlot(slot, action.m_sString2, action.m_nParam1, action.m_nParam2,
                                              action.m_nParam3, GetId(), id));
        break;
    }
    return ACTION_DONE;
}

// Where the host keeps each player to the characters of their own, the others' characters are left alone.
void CGameAIBase::ApplyEffectToParty(const CGameEffect& effect) const {
    const bool ownOnly = Game().m_campaign.m_hostRuleFlag;
    for (const int32_t id : Game().m_party.members) {
        if (ownOnly) {
            const CGameObject* member = FindObject(id);
            if (!member || (InSession() && member->m_nOwnerPlayerId != LocalPlayerId())) continue;
        }
        PostMessage(CMessageAddEffect(effect.Copy(), GetId(), id));
    }
}

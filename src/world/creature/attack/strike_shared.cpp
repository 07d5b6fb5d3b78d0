// What the to-hit and damage rolls share: the state of the game they read, how their outputs are sent, and the rules
// that both apply alike.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "net/messages/effect_messages.h"
#include "world/creature/attack/strike.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/game_save.h"
#include "world/rules/item.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* DEAD_TRUCE = "Dead_Truce";
constexpr uint16_t ITEM_TYPE_SHIELD = 12;

}  // namespace

CombatState CombatState::OfGame() {
    CZorGame& game = Game();
    const CGameOptions& options = Options();
    const uint32_t mode = game.m_gameSave.m_mode;
    return {
        .timeStopped = game.m_timeStop.IsActive(),
        .timeStopperId = game.m_timeStop.casterId,
        .deadTruce = game.GetVariables().GetKeyValue(DEAD_TRUCE, 0) == 1,
        .campaign = IsCampaignMode(),
        .textRefused = mode == CGameSave::MODE_DIALOG_WATCHING || mode == CGameSave::MODE_DIALOG_ANSWERING,
        .extraCombatInfo = options.m_bDisplayExtraCombatInfo != 0,
        .criticalHitScreenShake = options.m_bCriticalHitScreenShake != 0,
        .sneakAttack = options.m_bThiefSneakAttack,
    };
}

void StrikeOutputs::Append(StrikeOutputs&& other) {
    for (auto& item : other.items) items.push_back(std::move(item));
    other.items.clear();
}

void StrikeOutputs::Send(CGameSprite& attacker) {
    for (auto& item : items) {
        if (auto* line = std::get_if<StrikeFeedback>(&item)) {
            attacker.FeedBack(line->id, line->first, line->second, line->third, line->strref, line->fourth);
        } else if (auto& message = std::get<StrikeMessage>(item); message.message) {
            PostMessage(std::move(message.message), message.localOnly);
        }
    }
    items.clear();
}

const Item_ability_st& StrikingAbility(const CItem* weapon, int abilityIndex) {
    const Item_ability_st* ability = weapon ? weapon->GetAbility(abilityIndex) : nullptr;
    return ability ? *ability : CGameSprite::DEFAULT_ATTACK;
}

bool IsOffHandStrike(const CGameSprite& attacker, bool offHandRequest) {
    if (!offHandRequest) return false;
    const int16_t shield = FirstSlotOf(SLOT_SHIELD);
    const CItem* item = shield == NO_SLOT ? nullptr : attacker.m_equipment.GetItem(shield);
    return item && item->GetItemType() != ITEM_TYPE_SHIELD;
}

bool AttackOfOpportunity(const CGameSprite& attacker, const CGameSprite& target, const Item_ability_st& ability,
                         bool needsDice) {
    const auto monk = [](const CGameSprite& creature) {
        return creature.GetAIType().m_nClass == CAIObjectType::C_MONK;
    };
    const auto fighting = [](uint8_t attackType) {
        return attackType == Item_ability_st::ATTACK_RANGED || attackType == Item_ability_st::ATTACK_LAUNCHER;
    };
    const int16_t fist = FistSlot();
    bool melee = !fighting(ability.attackType);
    if (attacker.m_equipment.m_selectedWeapon == fist) melee = melee && monk(attacker);
    if (needsDice) melee = melee && ability.diceCount != 0;
    if (!melee) return false;

    if (target.m_equipment.m_selectedWeapon == fist && !monk(target)) return true;
    const CItem* held = target.m_equipment.GetItem(target.m_equipment.m_selectedWeapon);
    if (!held) return true;
    const Item_ability_st* parry = held->GetAbility(target.m_equipment.m_selectedAbility);
    return !parry || fighting(parry->attackType);
}

int32_t SizeAllowance(uint8_t ownSpace, uint8_t otherSpace) {
    return std::max(0, ((int32_t{ownSpace} - 1) >> 1) + ((int32_t{otherSpace} - 1) >> 1) - 1);
}

StrikeOutputs CriticalSpells(const CGameSprite& owner, const CGameSprite& target, bool offHand, int32_t itemType,
                             int32_t attackType, int32_t kind) {
    StrikeOutputs outputs;
    for (const CCriticalEntry& entry : owner.GetActiveStats().m_criticals) {
        if (!entry.Matches(offHand, itemType, attackType, kind) || !entry.m_spell.IsValid()) continue;
        outputs.Post(std::make_unique<CMessageFireSpell>(CString(entry.m_spell.GetResRefStr()), target.GetId(),
                                                         owner.GetId(), owner.GetId()));
    }
    return outputs;
}

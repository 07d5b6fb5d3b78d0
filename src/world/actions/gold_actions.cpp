// The actions that move gold between the party's purse, the acting object, another object and script variables. The
// purse changes by message on every machine; a creature's or a container's own gold changes here and now.
#include <algorithm>
#include <limits>

#include "net/messages/game_messages.h"
#include "net/messages/script_messages.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/objects/container.h"
#include "world/objects/variable.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr uint32_t MOST_GOLD = std::numeric_limits<int32_t>::max();

// The purse's messages carry a signed amount, which holds no more than this.
int32_t Signed(uint32_t amount) { return static_cast<int32_t>(std::min(amount, MOST_GOLD)); }

// Gold stops at its bounds instead of wrapping.
uint32_t Plus(uint32_t gold, uint32_t amount) { return gold + std::min(amount, UINT32_MAX - gold); }

void ChangePurse(const CGameAIBase& actor, int32_t amount) {
    PostMessage(CMessagePartyGold(amount, CMessagePartyGold::ADD, true, actor.GetId(), actor.GetId()));
}

// A creature's gold is kept twice: in its file and in the statistics it has now.
uint32_t CurrentGold(const CGameSprite& creature) {
    return static_cast<uint32_t>(creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_GOLD));
}

void SetCurrentGold(CGameSprite& creature, uint32_t gold) {
    creature.GetActiveStats().SetAtOffset(CDerivedStats::OFFSET_GOLD, static_cast<int32_t>(std::min(gold, MOST_GOLD)));
}

void Earn(CGameSprite& creature, uint32_t amount) {
    creature.m_baseStats.m_gold = Plus(creature.m_baseStats.m_gold, amount);
    SetCurrentGold(creature, Plus(CurrentGold(creature), amount));
}

// As much of the amount as the creature has, which it then no longer has. Amounts compare as unsigned numbers, so
// a negative one asks for everything.
uint32_t Spend(CGameSprite& creature, uint32_t amount) {
    amount = std::min(amount, CurrentGold(creature));
    creature.m_baseStats.m_gold -= std::min(amount, creature.m_baseStats.m_gold);
    SetCurrentGold(creature, CurrentGold(creature) - amount);
    return amount;
}

// The variable's table as the gold actions name it: a scope of its own, apart from the name.
struct GoldVariable {
    CString scope;  // as the message names it: an area's own name for "MYAREA"
    CString name;
    CVariableHash* table = nullptr;
};

GoldVariable VariableOf(CGameAIBase& actor) {
    const CAIAction& action = actor.m_curAction;
    GoldVariable variable{ToUpper(action.m_sString2.View()), ToUpper(action.m_sString1.View())};
    variable.table = FindVariableTable(variable.scope, &actor);
    if (ParseVariableScope(variable.scope.View()) == VariableScope::MyArea && actor.GetArea())
        variable.scope = actor.GetArea()->m_resRef.GetResRefStr();
    return variable;
}

// 0 for a variable or an area that does not exist.
int32_t ReadGold(CGameAIBase& actor) {
    const GoldVariable variable = VariableOf(actor);
    const CVariable* record = variable.table ? variable.table->FindKey(variable.name.View()) : nullptr;
    return record ? record->m_nValue : 0;
}

// As a script's SetGlobal stores it: here at once, and on every machine by message.
void StoreGold(CGameAIBase& actor, uint32_t amount) {
    const GoldVariable variable = VariableOf(actor);
    if (!variable.table) return;
    const auto value = static_cast<int32_t>(amount);
    if (CVariable* record = variable.table->FindKey(variable.name.View())) {
        record->m_nValue = value;
    } else {
        CVariable created{.m_szName = variable.name, .m_nValue = value};
        variable.table->AddKey(created);
    }
    PostMessage(CMessageSetVariable(variable.scope, variable.name, value, CMessageSetVariable::SET, actor.GetId(),
                                    actor.GetId()));
}

}  // namespace

int16_t CGameAIBase::TakePartyGold(bool noGain) {
    const uint32_t amount = std::min(static_cast<uint32_t>(m_curAction.m_nParam1), Game().m_party.gold);
    if (!noGain) {
        if (auto* creature = ObjectAs<CGameSprite>(this)) Earn(*creature, amount);
    }
    ChangePurse(*this, -Signed(amount));
    return ACTION_DONE;
}

int16_t CGameAIBase::GivePartyGold() {
    int32_t amount = m_curAction.m_nParam1;
    if (m_curAction.OfType(CAIAction::GIVEPARTYGOLD)) {
        if (auto* creature = ObjectAs<CGameSprite>(this))
            amount = Signed(Spend(*creature, static_cast<uint32_t>(amount)));
    }
    ChangePurse(*this, amount);
    return ACTION_DONE;
}

int16_t CGameAIBase::GivePartyGoldGlobal() {
    int32_t amount = ReadGold(*this);
    if (auto* creature = ObjectAs<CGameSprite>(this)) amount = Signed(Spend(*creature, static_cast<uint32_t>(amount)));
    ChangePurse(*this, amount);
    return ACTION_DONE;
}

int16_t CGameAIBase::GiveObjectGoldGlobal(CGameAIBase* target) {
    if (!target) return ACTION_ERROR;
    const int32_t amount = ReadGold(*this);
    // Less than nothing is nothing to put into a chest or a pocket.
    const auto gift = static_cast<uint32_t>(std::max(amount, 0));
    if (auto* container = ObjectAs<CGameContainer>(target)) {
        container->PlaceAllGold(gift);
        return ACTION_DONE;
    }
    auto* creature = ObjectAs<CGameSprite>(target);
    if (!creature) return ACTION_ERROR;
    if (Game().IsPartyMember(creature->GetId())) {
        ChangePurse(*this, amount);
    } else {
        creature->m_baseStats.m_gold = Plus(creature->m_baseStats.m_gold, gift);
    }
    return ACTION_DONE;
}

int16_t CGameAIBase::TakeObjectGoldGlobal(CGameAIBase* target) {
    uint32_t amount = 0;
    if (auto* container = ObjectAs<CGameContainer>(target)) {
        amount = container->TakeAllGold();
    } else if (auto* creature = ObjectAs<CGameSprite>(target)) {
        if (Game().IsPartyMember(creature->GetId())) {
            amount = Game().m_party.gold;
            Game().AddPartyGold(-Signed(amount));
        } else {
            amount = std::exchange(creature->m_baseStats.m_gold, 0);
        }
    } else {
        return ACTION_ERROR;
    }
    StoreGold(*this, amount);
    return ACTION_DONE;
}

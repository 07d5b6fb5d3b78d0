// The actions that write script variables: plain values, dice rolls, sums and the clock times at which timers run out.
// Each writes its own machine's table at once, and then tells every machine, this one included, of the final value.
#include <optional>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "foundation/util.h"
#include "net/messages/script_messages.h"
#include "world/actions/action_table.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/variable_hash.h"

namespace {

// The scope is exactly this long, so an area is reached by name only when its name is.
constexpr int SCOPE_LENGTH = 6;
constexpr const char* SCOPE_GLOBAL = "GLOBAL";

struct Target {
    CString scope;  // as the message names it: an area's own name for "MYAREA"
    CString name;
    CVariableHash* table = nullptr;
};

// Nothing when the scope names no table that the actor can write.
std::optional<Target> TargetOf(CGameAIBase& actor) {
    const CAIAction& action = actor.m_curAction;
    const CString text = ToUpper(action.m_sString1.View());
    Target target;
    if (action.OfType(CAIAction::SETGAMEVARIABLE)) {
        target.scope = SCOPE_GLOBAL;
        target.name = text;
    } else {
        target.scope = text.Left(SCOPE_LENGTH);
        target.name = text.Mid(SCOPE_LENGTH);
    }

    switch (ParseVariableScope(target.scope.View())) {
        case VariableScope::Global: target.table = &Game().GetVariables(); break;
        case VariableScope::Locals:
            if (auto* creature = ObjectAs<CGameSprite>(&actor)) target.table = &creature->m_localVariables;
            break;
        case VariableScope::MyArea:
            if (!actor.GetArea()) return std::nullopt;
            target.scope = actor.GetArea()->m_resRef.GetResRefStr();
            [[fallthrough]];
        case VariableScope::NamedArea:
            if (CGameArea* area = Game().GetArea(target.scope)) target.table = &area->m_variables;
            break;
    }
    if (!target.table) return std::nullopt;
    return target;
}

// Wraps as the 32 bits of a stored value do.
int32_t Sum(int64_t first, int64_t second) { return static_cast<int32_t>(static_cast<uint32_t>(first + second)); }

// Stores the value and tells every machine of it.
int16_t Store(CGameAIBase& actor, const Target& target, int32_t value) {
    if (CVariable* variable = target.table->FindKey(target.name.View())) {
        variable->m_nValue = value;
    } else {
        CVariable created{.m_szName = target.name, .m_nValue = value};
        target.table->AddKey(created);
    }
    const int32_t id = actor.GetId();
    PostMessage(CMessageSetVariable(target.scope, target.name, value, CMessageSetVariable::SET, id, id));
    return CGameAIBase::ACTION_DONE;
}

// So many dice of so many sides, and a bonus. A die without sides counts 1.
int32_t RollDice(int32_t dice, int32_t sides, int32_t bonus) {
    int64_t total = bonus;
    for (int32_t die = 0; die < dice; ++die) total += CUtil::UtilRandInt(sides, 0) + 1;
    return Sum(total, 0);
}

int16_t SetGlobal(CGameAIBase& actor) {
    const std::optional<Target> target = TargetOf(actor);
    if (!target) return CGameAIBase::ACTION_DONE;
    const CAIAction& action = actor.m_curAction;
    const int32_t value = action.OfType(CAIAction::SETGLOBALDICE)
                              ? RollDice(action.m_nParam1, action.m_nParam2, action.m_nParam3)
                              : action.m_nParam1;
    return Store(actor, *target, value);
}

int16_t IncrementGlobal(CGameAIBase& actor) {
    const std::optional<Target> target = TargetOf(actor);
    if (!target) return CGameAIBase::ACTION_DONE;
    const CVariable* variable = target->table->FindKey(target->name.View());
    const int32_t increment = actor.m_curAction.m_nParam1;
    return Store(actor, *target, variable ? Sum(variable->m_nValue, increment) : increment);
}

// Seconds from `low` to `high`, each as likely; the product takes 64 bits.
int64_t RandomSeconds(int32_t low, int32_t high) {
    const int64_t choices = int64_t{high} - low + 1;
    if (choices == 0) return 0;
    return low + ((int64_t{Rand()} * choices) >> 15);
}

int16_t SetGlobalTimer(CGameAIBase& actor) {
    const std::optional<Target> target = TargetOf(actor);
    if (!target) return CGameAIBase::ACTION_DONE;
    const CAIAction& action = actor.m_curAction;
    const CZorGame& game = Game();
    const int64_t seconds = action.m_nParam1;
    int32_t value = 0;
    switch (action.m_nActionID) {
        case CAIAction::SETREALTIMETIMER: value = Sum(game.m_realTimeTicks, seconds * TICKS_PER_SECOND); break;
        case CAIAction::SETGLOBALTIMERBETWEEN:
            value =
                Sum(game.m_worldTime.m_gameTime, RandomSeconds(action.m_nParam1, action.m_nParam2) * TICKS_PER_SECOND);
            break;
        default: {
            // The campaign counts its timers through pauses and conversations.
            const uint32_t clock = IsCampaignMode() ? game.m_realTimeTicks : game.m_worldTime.m_gameTime;
            value = Sum(clock, seconds * TICKS_PER_SECOND);
        }
    }
    return Store(actor, *target, value);
}

// The bits of the first integer set in, or cleared from, the variable that the second string scopes and the first
// names. Only the message writes it, here as everywhere; a missing variable has no bits.
int16_t ChangeBits(CGameAIBase& actor, bool set) {
    const CAIAction& action = actor.m_curAction;
    const CString scope = ToUpper(action.m_sString2.View());
    const CString name = ToUpper(action.m_sString1.View());
    const CVariable* variable = actor.GetVariableReference(scope, name);
    const auto bits = static_cast<uint32_t>(action.m_nParam1);
    const uint32_t old = variable ? static_cast<uint32_t>(variable->m_nValue) : 0;
    const auto value = static_cast<int32_t>(set ? old | bits : old & ~bits);
    const int32_t id = actor.GetId();
    PostMessage(CMessageSetVariable(scope, name, value, CMessageSetVariable::SET, id, id));
    return CGameAIBase::ACTION_DONE;
}

// In the table that its scope names, made there when it is missing; null when the scope names none. Made among the
// globals whatever its scope, a missing local or area variable would reset a global of the same name to 0 and still
// be missing where the action looks for it.
CVariable* FindOrMake(CGameAIBase& actor, const CString& fullName) {
    const auto [scope, name] = SplitVariableName(fullName.View());
    CVariableHash* table = FindVariableTable(scope, &actor);
    if (!table) return nullptr;
    if (CVariable* variable = table->FindKey(name.View())) return variable;
    CVariable made{.m_szName = name};  // cut to the 32 characters that a name can have
    table->AddKey(made);
    return table->FindKey(made.m_szName.View());
}

// The target grows by the first integer once only: the guard, once 1, keeps it from growing again. Here alone.
int16_t IncrementGuardedGlobal(CGameAIBase& actor) {
    const CAIAction& action = actor.m_curAction;
    CVariable* guard = FindOrMake(actor, ToUpper(action.m_sString1.View()));
    if (!guard) return CGameAIBase::ACTION_DONE;
    CVariable* target = FindOrMake(actor, ToUpper(action.m_sString2.View()));
    // Making the target may have grown the table that holds the guard.
    guard = FindOrMake(actor, ToUpper(action.m_sString1.View()));
    if (!guard || !target || guard->m_nValue != 0) return CGameAIBase::ACTION_DONE;
    guard->m_nValue = 1;
    target->m_nValue = Sum(target->m_nValue, action.m_nParam1);
    return CGameAIBase::ACTION_DONE;
}

constexpr ActionRow ROWS[] = {
    {CAIAction::SETGLOBAL, SetGlobal},
    {CAIAction::SETGAMEVARIABLE, SetGlobal},
    {CAIAction::SETGLOBALDICE, SetGlobal},
    {CAIAction::INCREMENTGLOBAL, IncrementGlobal},
    {CAIAction::SETGLOBALTIMER, SetGlobalTimer},
    {CAIAction::SETREALTIMETIMER, SetGlobalTimer},
    {CAIAction::SETGLOBALTIMERBETWEEN, SetGlobalTimer},
    {CAIAction::SETGLOBALBITS, [](CGameAIBase& actor) { return ChangeBits(actor, true); }},
    {CAIAction::CLEARGLOBALBITS, [](CGameAIBase& actor) { return ChangeBits(actor, false); }},
    {CAIAction::INCREMENTGUARDEDGLOBAL, IncrementGuardedGlobal},
};

}  // namespace

ActionRows VariableActions() { return ROWS; }

// The actions that fill the tokens which talk-table texts show in place of <NAME>: with a text, a creature's name, or
// a variable's value.
#include "res/tlk_table.h"
#include "world/actions/action_table.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/variable.h"
#include "world/rules/variable_hash.h"

namespace {

using A = CAIAction;
using B = CGameAIBase;

int16_t SetTokenText(B& actor) {
    const CAIAction& action = actor.m_curAction;
    Game().SetToken(action.m_sString1, TalkTable().FetchText(static_cast<uint32_t>(action.m_nParam1)));
    return B::ACTION_DONE;
}

int16_t SetTokenName(B& actor, CGameObject* target) {
    if (auto* creature = ObjectAs<CGameSprite>(target))
        Game().SetToken(actor.m_curAction.m_sString1, creature->GetName(false));
    return B::ACTION_DONE;
}

// A variable that is not there shows as 0.
int16_t SetTokenVariable(B& actor) {
    const CAIAction& action = actor.m_curAction;
    const auto [scope, name] = SplitVariableName(action.m_sString1.View());
    const CVariable* variable = actor.GetVariableReference(scope, name);
    Game().SetToken(action.m_sString2, FormatString("%d", variable ? variable->m_nValue : 0));
    return B::ACTION_DONE;
}

constexpr ActionRow ROWS[] = {
    {A::SETTOKENTEXT, SetTokenText},
    {A::SETTOKENNAME, SetTokenName, ActionTarget::Creature},
    {A::SETTOKENVARIABLE, SetTokenVariable},
};

}  // namespace

ActionRows TokenActions() { return ROWS; }

// The party's gold, experience and reputation, and the game's difficulty.
#include <algorithm>
#include <limits>

#include "net/messages/game_messages.h"
#include "net/messages/message_handler.h"
#include "net/messages/script_messages.h"
#include "res/2da.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

// The change is the message's in every game, so that each machine and the screens hear of it in one place. Without a
// session it runs at once: a second purchase in the same frame must see what the first one cost.
void CZorGame::AddPartyGold(int32_t gold) {
    if (gold == 0) return;
    auto message = std::make_unique<CMessagePartyGold>(gold, CMessagePartyGold::ADD, false, NO_OBJECT, NO_OBJECT);
    if (InSession()) {
        PostMessage(std::move(message));
    } else if (HasGameObject()) {
        Messages().RunImmediately(std::move(message));
    }
}

void CZorGame::AddPartyXP(int32_t experience) {
    std::vector<CGameSprite*> living = GetPartyMembers();
    std::erase_if(living, [](const CGameSprite* member) { return member->IsDead(); });
    if (living.empty()) return;
    const auto share = static_cast<int32_t>(experience / static_cast<int32_t>(living.size()));
    if (share == 0) return;
    for (CGameSprite* member : living) {
        // The effect adds the protagonist's bonus for wisdom.
        auto effect = CGameEffect::Create(
            {.opcode = OPCODE_XP, .param1 = share, .param2 = 0, .timing = CGameEffect::EFFECTTYPE_PERMANENT});
        if (effect) member->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }
}

void CZorGame::SetReputation(int16_t points, bool clamp) {
    constexpr int32_t LOWEST = 1 * REPUTATION_MULTIPLIER;
    constexpr int32_t HIGHEST = 20 * REPUTATION_MULTIPLIER;
    int32_t wanted = int32_t{points} * REPUTATION_MULTIPLIER;
    if (clamp) wanted = std::clamp(wanted, LOWEST, HIGHEST);
    wanted = std::clamp<int32_t>(wanted, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    if (clamp) {
        ReputationAdjustment(static_cast<int16_t>(wanted), true);
        return;
    }
    m_party.reputation = static_cast<int16_t>(wanted);
}

void CZorGame::ChangeReputation(int16_t kind) {
    const C2DArray& table = GetRuleTables().Table(CRuleTables::REPUTATION_MOD);
    const int32_t row = m_party.reputation / REPUTATION_MULTIPLIER - 1;
    const int32_t change = table.GetAtLong(kind, row) * REPUTATION_MULTIPLIER;
    if (change != 0)
        ReputationAdjustment(static_cast<int16_t>(std::clamp<int32_t>(change, INT16_MIN, INT16_MAX)), false);
}

void CZorGame::InitDifficulty() {
    m_difficultyModifier = DifficultyPercent();
    const int32_t value = GetOptions().GetDifficultyValue();
    CVariableHash& variables = GetVariables();
    variables.GetKeyValue("GameDifficulty", value);
    variables.SetKeyValue("GameDifficulty", value);
    PostMessage(CMessageSetVariable("GLOBAL", "GameDifficulty", value, CMessageSetVariable::SET, NO_OBJECT, NO_OBJECT));
}

// The action that fills the talk-table tokens for the one a conversation speaks to: name, race, class, the words that
// depend on its sex, and the words that the token text table chooses by its statistics.
#include <cstdlib>

#include "res/tlk_table.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

// A token and its engine strings, for others and for women.
struct GenderWord {
    const char* token;
    uint32_t other;
    uint32_t female;
};

constexpr GenderWord GENDER_WORDS[] = {
    {CZorGame::TOKEN_GABBER_SIRMAAM, 0x2FD, 0x2AA},       {CZorGame::TOKEN_GABBER_GIRLBOY, 0x214, 0x261},
    {CZorGame::TOKEN_GABBER_BROTHERSISTER, 0x215, 0x2FE}, {CZorGame::TOKEN_GABBER_LADYLORD, 0x2A9, 0x29D},
    {CZorGame::TOKEN_GABBER_MALEFEMALE, 0x2AF, 0x252},    {CZorGame::TOKEN_GABBER_HESHE, 0x26A, 0x2FB},
    {CZorGame::TOKEN_GABBER_HISHER, 0x26D, 0x26B},        {CZorGame::TOKEN_GABBER_HIMHER, 0x26C, 0x26B},
    {CZorGame::TOKEN_GABBER_MANWOMAN, 0x2B0, 0x321},      {CZorGame::TOKEN_GABBER_SONDAUGHTER, 0x302, 0x22F},
};

// The table's numbers are decimal.
int32_t Number(const C2DArray& table, int column, int row) {
    return static_cast<int32_t>(std::strtol(table.GetAt(column, row).c_str(), nullptr, 10));
}

// Only the rows about the conversation partner, which have 0 in their pronoun column.
void SetStatisticTokens(const CGameSprite& creature, CMapStringToString& tokens) {
    using R = CRuleTables;
    const C2DArray& table = Rules().Table(R::TOKEN_TEXT);
    for (int row = 0; row < table.GetHeight(); ++row) {
        if (Number(table, R::TOKEN_TEXT_PRO, row) != 0) continue;
        const int32_t stat =
            creature.GetActiveStats().GetAtOffset(static_cast<int16_t>(Number(table, R::TOKEN_TEXT_STAT, row)));
        const auto value = static_cast<int16_t>(Number(table, R::TOKEN_TEXT_VALUE, row));
        const bool holds = Number(table, R::TOKEN_TEXT_EQUALITY, row) == 0 ? stat == value : stat > value;
        tokens[table.GetAt(R::TOKEN_TEXT_STRING, row)] =
            table.GetAt(holds ? R::TOKEN_TEXT_STRINGT : R::TOKEN_TEXT_STRINGF, row);
    }
}

}  // namespace

int16_t CGameAIBase::SetGabber(CGameSprite* creature) {
    if (!creature) return ACTION_ERROR;
    CTlkTable& talk = TalkTable();
    CMapStringToString& tokens = talk.m_tokens;
    const CAIObjectType& identity = creature->GetAIType();
    tokens[CZorGame::TOKEN_GABBER] = creature->GetName(false);
    tokens[CZorGame::TOKEN_GABBER_RACE] = talk.FetchText(Rules().GetRaceTextLower(identity.m_nRace));
    tokens[CZorGame::TOKEN_GABBER_CLASS] = Rules()
                                               .GetClassStringLower(identity.GetClass(), creature->m_baseStats.GetKit(),
                                                                    creature->m_baseStats.m_flags, creature)
                                               .text;

    const bool female = identity.m_nGender == CAIObjectType::SEX_FEMALE;
    for (const GenderWord& word : GENDER_WORDS) {
        tokens[word.token] = talk.FetchText(EngineString(female ? word.female : word.other));
    }
    SetStatisticTokens(*creature, tokens);
    return ACTION_DONE;
}

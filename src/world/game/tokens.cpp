// CZorGame: the tokens of the talk tables that stand for the protagonist, and those that scripts set by name.
#include "app/tavosh_mivrel.h"
#include "res/2da.h"
#include "res/tlk_table.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/protagonist_tokens.h"
#include "world/rules/rule_tables.h"

namespace {

// The pronouns and forms of address of a gender, each an engine string.
struct GenderedToken {
    const char* name;
    uint32_t male;
    uint32_t female;
};

constexpr GenderedToken PROTAGONIST_TOKENS[] = {
    {CZorGame::TOKEN_HESHE, 618, 763},          {CZorGame::TOKEN_HISHER, 621, 619},
    {CZorGame::TOKEN_HIMHER, 620, 619},         {CZorGame::TOKEN_SIRMAAM, 765, 682},
    {CZorGame::TOKEN_GIRLBOY, 532, 609},        {CZorGame::TOKEN_BROTHERSISTER, 533, 766},
    {CZorGame::TOKEN_LADYLORD, 681, 669},       {CZorGame::TOKEN_MALEFEMALE, 686, 593},
    {CZorGame::TOKEN_MANWOMAN, 688, 801},       {CZorGame::TOKEN_SONDAUGHTER, 770, 559},
    {CZorGame::TOKEN_MASTERMISTRESS, 689, 695},
};

// The same for a conversation partner, who is either a woman or not.
constexpr GenderedToken GABBER_TOKENS[] = {
    {CZorGame::TOKEN_GABBER_SIRMAAM, 765, 682},       {CZorGame::TOKEN_GABBER_GIRLBOY, 532, 609},
    {CZorGame::TOKEN_GABBER_BROTHERSISTER, 533, 766}, {CZorGame::TOKEN_GABBER_LADYLORD, 681, 669},
    {CZorGame::TOKEN_GABBER_MALEFEMALE, 687, 594},    {CZorGame::TOKEN_GABBER_HESHE, 618, 763},
    {CZorGame::TOKEN_GABBER_HISHER, 621, 619},        {CZorGame::TOKEN_GABBER_HIMHER, 620, 619},
    {CZorGame::TOKEN_GABBER_MANWOMAN, 688, 801},      {CZorGame::TOKEN_GABBER_SONDAUGHTER, 770, 559},
};

CTlkTable& Talk() { return g_pTavoshMivrel->GetTlkTable(); }

}  // namespace

void CZorGame::SetToken(const CString& name, const CString& text) { Talk().m_tokens[name] = text; }

void CZorGame::UpdateTokens(const CGameSprite* protagonist) {
    if (!protagonist) return;
    Talk().m_tokens[TOKEN_CHARNAME] = protagonist->GetName();
    SetProtagonistGenderTokens(protagonist->GetAIType().m_nGender);
    ApplyTokenTexts(*protagonist, true);
}

void SetProtagonistGenderTokens(uint8_t gender) {
    for (const GenderedToken& token : PROTAGONIST_TOKENS) {
        CString text;
        if (gender == CAIObjectType::SEX_MALE) text = Talk().FetchText(EngineString(token.male));
        if (gender == CAIObjectType::SEX_FEMALE) text = Talk().FetchText(EngineString(token.female));
        Talk().m_tokens[token.name] = text;
    }
}

void CZorGame::SetGabberGenderTokens(const CGameSprite& creature) {
    const bool female = creature.GetAIType().m_nGender == CAIObjectType::SEX_FEMALE;
    for (const GenderedToken& token : GABBER_TOKENS)
        Talk().m_tokens[token.name] = Talk().FetchText(EngineString(female ? token.female : token.male));
}

// A cell's text is the token's text itself, not a string reference.
void CZorGame::ApplyTokenTexts(const CGameSprite& creature, bool protagonistRows) {
    const C2DArray& table = Rules().Table(CRuleTables::TOKEN_TEXT);
    for (int row = 0; row < table.GetHeight(); ++row) {
        if ((table.GetAtLong(CRuleTables::TOKEN_TEXT_PRO, row) != 0) != protagonistRows) continue;
        const auto stat = static_cast<int16_t>(table.GetAtLong(CRuleTables::TOKEN_TEXT_STAT, row));
        const auto value = static_cast<int16_t>(table.GetAtLong(CRuleTables::TOKEN_TEXT_VALUE, row));
        const int32_t actual = creature.GetActiveStats().GetAtOffset(stat);
        const bool holds =
            table.GetAtLong(CRuleTables::TOKEN_TEXT_EQUALITY, row) == 0 ? actual == value : actual > value;
        Talk().m_tokens[table.GetAt(CRuleTables::TOKEN_TEXT_STRING, row)] =
            table.GetAt(holds ? CRuleTables::TOKEN_TEXT_STRINGT : CRuleTables::TOKEN_TEXT_STRINGF, row);
    }
}

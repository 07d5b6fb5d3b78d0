// The action that fills the talk-table tokens for the one a conversation speaks to: name, race, class, the words that
// depend on its sex, and the words that the token text table chooses by its statistics.
#include "res/tlk_table.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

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
    Game().SetGabberGenderTokens(*creature);
    Game().ApplyTokenTexts(*creature, false);
    return ACTION_DONE;
}

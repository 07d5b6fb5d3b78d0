// The list of ready-made characters, the character files that a player may take in place of rolling one, and the way
// out of character creation from it.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "foundation/options.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "screens/character/create_char_screen.h"
#include "screens/character/create_char_steps.h"
#include "screens/character/create_party_screen.h"
#include "screens/front/connection_screen.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/front/start_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/rule_tables.h"

namespace {

// The line of scores that the long description starts with.
CString ScoreLine(const CDerivedStats& stats) {
    const CTlkTable& talk = TalkTable();
    const auto label = [&](uint32_t number) { return talk.FetchText(EngineString(number)); };
    const auto stat = [&](int16_t id) { return stats.GetAtOffset(id); };
    const int32_t strength = stat(CDerivedStats::OFFSET_STR);
    const int32_t extra = stat(CDerivedStats::OFFSET_STREXTRA);
    constexpr int32_t EXCEPTIONAL_STRENGTH = 18;
    if (strength == EXCEPTIONAL_STRENGTH && extra > 0) {
        return FormatString("%s %d\\%d, %s %d, %s %d, %s %d, %s %d, %s %d\n", label(1210).c_str(), strength, extra,
                            label(947).c_str(), stat(CDerivedStats::OFFSET_DEX), label(929).c_str(),
                            stat(CDerivedStats::OFFSET_CON), label(1031).c_str(), stat(CDerivedStats::OFFSET_INT),
                            label(1244).c_str(), stat(CDerivedStats::OFFSET_WIS), label(907).c_str(),
                            stat(CDerivedStats::OFFSET_CHR));
    }
    return FormatString("%s %d, %s %d, %s %d, %s %d, %s %d, %s %d\n", label(1210).c_str(), strength, label(947).c_str(),
                        stat(CDerivedStats::OFFSET_DEX), label(929).c_str(), stat(CDerivedStats::OFFSET_CON),
                        label(1031).c_str(), stat(CDerivedStats::OFFSET_INT), label(1244).c_str(),
                        stat(CDerivedStats::OFFSET_WIS), label(907).c_str(), stat(CDerivedStats::OFFSET_CHR));
}

void DescribeReadyMadeCharacter(LuaTable& entry, int32_t row, const CGameSprite& character) {
    const CRuleTables& rules = Rules();
    const CAIObjectType& type = character.GetAIType();
    const CCreatureFileHeader& file = character.m_baseStats;
    const CString className = rules.GetClassStringMixed(type.m_nClass, file.GetKit(), file.m_flags, &character).text;
    entry.Set("id", row);
    entry.Set("name", (character.GetName() + " - " + className + " - " +
                       CRuleTables::GetAlignmentStringMixed(type.m_nAlignment))
                          .View());
    CString description =
        TalkTable().FetchText(rules.GetClassBriefDescription(type.m_nClass, file.GetKit(), file.m_flags));
    if (TQGetPrivateProfileInt("Program Options", "Short Pregen Description", 1) == 0)
        description = ScoreLine(character.m_derivedStats) + description;
    entry.Set("desc", description.View());
    entry.Set("portrait", file.m_smallPortrait.GetResRefStr().View());
}

}  // namespace

void CScreenCreateChar::ResetPrerollPanel() {
    m_pPrerollList = std::make_unique<CStringList>(Game().GetImportCharacters());
    m_nPrerollPickedId = -1;
    m_nPrerollTop = 0;

    LuaTable offered = LuaTable::NewGlobal("character_select");
    int32_t row = 0;
    for (auto name = m_pPrerollList->begin(); name != m_pPrerollList->end();) {
        int32_t version = 0;
        constexpr int32_t NO_SLOT = -1;
        const int32_t id = Game().CharacterImport(*name, version, NO_SLOT);
        const CGameSprite* character = creation::FindCharacter(id);
        if (!character) {
            name = m_pPrerollList->erase(name);
            continue;
        }
        LuaTable entry = offered.AppendTable();
        DescribeReadyMadeCharacter(entry, row, *character);
        Game().GetObjectArray().Delete(id);
        ++name;
        ++row;
    }
}

int32_t CScreenCreateChar::ChangePrerollIndex(int32_t delta) {
    const int32_t rows = m_pPrerollList ? static_cast<int32_t>(m_pPrerollList->size()) : 0;
    m_nPrerollTop = std::max(0, std::min(m_nPrerollTop + delta, rows - PREROLL_SLOTS));
    return m_nPrerollTop;
}

void CScreenCreateChar::OnPrerollCharacterPick(int32_t row) {
    if (!creation::FindCharacter(m_nCharacterId)) return;
    if (!m_pPrerollList || row < 0 || row >= static_cast<int32_t>(m_pPrerollList->size())) return;
    const CString& name = *std::next(m_pPrerollList->begin(), row);
    const int32_t before = m_nCharacterId;
    ImportCharacter(name);
    // What a cancel of the imported character's steps reads again; a file that did not load left the character
    // being made, whose own file it is not.
    if (m_nCharacterId != before) m_sImportedFileName = name;
    if (m_nCharacterId == 0) return;
    m_nPrerollPickedId = m_nCharacterId;
    if (CGameSprite* character = creation::FindCharacter(m_nCharacterId)) {
        LuaTable::OpenGlobal("chargen").Set("name", character->GetName().View());
        UpdateMainPanel(character);
    }
}

// The one handler that goes on without a character to look up: held back, it would shut the only way out of creation.
void CScreenCreateChar::OnPrerollCancelButtonClick() {
    const int32_t mode = m_nEngineState;
    CancelCreateChar();
    CTavoshMivrel& app = *g_pTavoshMivrel;
    switch (mode) {
        case MODE_NEW_GAME:
        case MODE_PREGENERATE: {
            const bool tutorial = mode == MODE_NEW_GAME && Game().m_campaign.tutorial;
            Game().DestroyGame(true, false);
            CScreenStart& start = *app.GetEngineStart();
            start.m_nEngineState = tutorial ? CScreenStart::STATE_OPENING : CScreenStart::STATE_SINGLE_PLAYER;
            SelectEngine(&start);
            return;
        }
        case MODE_MULTIPLAYER_UNUSED: {
            if (InSession()) Network().CloseSession(false);
            Game().DestroyGame(true, false);
            CScreenConnection& connection = *app.GetEngineConnection();
            connection.SetEliminateInitialize(true);
            SelectEngine(&connection);
            return;
        }
        case MODE_MULTIPLAYER: {
            CScreenMultiPlayer& lobby = *app.GetEngineMultiPlayer();
            lobby.m_bReturnToLobby = true;
            lobby.m_nEngineState = CScreenMultiPlayer::STATE_ARBITRATION;
            lobby.StartMultiPlayer(CScreenMultiPlayer::STATE_ARBITRATION);
            SelectEngine(&lobby);
            return;
        }
        case MODE_PARTY: SelectEngine(app.GetEngineCreateParty()); return;
        default: return;
    }
}

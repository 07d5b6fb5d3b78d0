// What a click on the steps of character creation costs with the sample's rule tables: a reroll of the abilities,
// the class's Done that builds the tables of every spell, the proficiencies' Done that opens a cleric/mage's spells,
// a click on one of them and the summary of the finished character. Each must answer within a frame of 25 ms.
#include <benchmark/benchmark.h>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "screens/character/create_char_screen.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"

namespace {

using Ids = CAIObjectType;
constexpr int32_t LAWFUL_GOOD = 0x11;

CScreenCreateChar& Creation() { return *g_pTavoshMivrel->GetEngineCreateChar(); }

// A human cleric/mage made up to its abilities, as the menus would have it.
CGameSprite* StartACharacter(TestGame& game) {
    if (!game.ContinueSavedGame(SAMPLE_FOLDER)) return nullptr;
    LuaRun("chargen = {}");
    CScreenCreateChar& creation = Creation();
    creation.StartCreateChar(0, CScreenCreateChar::MODE_NEW_GAME);
    CGameSprite* character = FindObject<CGameSprite>(creation.m_nCharacterId);
    if (!character) return nullptr;
    creation.OnGenderSelectButtonClick(1);
    creation.OnRaceSelectButtonClick(Ids::R_HUMAN);
    creation.m_nCurrentStep = STEP_CLASS;
    creation.OnClassSelectButtonClick(Ids::C_CLERIC_MAGE);
    creation.CompleteCharacterClass(character);
    creation.OnAlignmentSelectButtonClick(LAWFUL_GOOD);
    creation.m_nCurrentStep = STEP_ABILITIES;
    creation.OnAbilityReRollButtonClick();
    creation.CompleteCharacterAbilities(*character);
    return character;
}

// The proficiencies' Done, which leads a cleric/mage to the choice of the first level's mage spells.
void OpenTheSpells(CScreenCreateChar& creation) {
    creation.m_nCurrentStep = STEP_PROFICIENCIES;
    creation.m_nProficiencyPointsLeft = creation.m_nSkillPointsLeft = 0;
    creation.OnDoneButtonClick();
}

void RerollTheAbilities(benchmark::State& state) {
    TestGame game;
    if (!StartACharacter(game)) return state.SkipWithError("no character");
    for (auto _ : state) Creation().OnAbilityReRollButtonClick();
}
BENCHMARK(RerollTheAbilities)->Unit(benchmark::kMillisecond);

void ChooseTheClass(benchmark::State& state) {
    TestGame game;
    if (!StartACharacter(game)) return state.SkipWithError("no character");
    for (auto _ : state) {
        Creation().m_nCurrentStep = STEP_CLASS;
        Creation().OnDoneButtonClick();
    }
}
BENCHMARK(ChooseTheClass)->Unit(benchmark::kMillisecond);

void OpenTheMageSpells(benchmark::State& state) {
    TestGame game;
    if (!StartACharacter(game)) return state.SkipWithError("no character");
    CScreenCreateChar& creation = Creation();
    for (auto _ : state) OpenTheSpells(creation);
    if (creation.GetCurrentStep() != STEP_CHOOSE_MAGE_SPELLS) state.SkipWithError("no spells to choose");
}
BENCHMARK(OpenTheMageSpells)->Unit(benchmark::kMillisecond);

void LearnASpell(benchmark::State& state) {
    TestGame game;
    if (!StartACharacter(game)) return state.SkipWithError("no character");
    CScreenCreateChar& creation = Creation();
    OpenTheSpells(creation);
    for (auto _ : state) {
        creation.OnLearnMageSpellButtonClick(1);
        creation.OnLearnMageSpellButtonClick(1);
    }
}
BENCHMARK(LearnASpell)->Unit(benchmark::kMillisecond);

void SumUpTheFinishedCharacter(benchmark::State& state) {
    TestGame game;
    CGameSprite* character = StartACharacter(game);
    if (!character) return state.SkipWithError("no character");
    OpenTheSpells(Creation());
    for (int32_t row = 1; Creation().m_nSpellsLeft > 0 && row < 50; ++row) Creation().OnLearnMageSpellButtonClick(row);
    Creation().AddChosenSpellsToKnown(*character);
    Creation().m_nCurrentStep = STEP_COMPLETE;
    for (auto _ : state) Creation().UpdateMainPanel(character);
}
BENCHMARK(SumUpTheFinishedCharacter)->Unit(benchmark::kMillisecond);

}  // namespace

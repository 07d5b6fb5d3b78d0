// What a click on the level-up's panels costs: opening the level-up of the sample's fighter by two levels with every
// rule table asked, its way back, and a click on its high-level abilities. Each must answer within a frame.
#include <benchmark/benchmark.h>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "screens/character/create_char_screen.h"
#include "support/game/test_game.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr uint32_t FIGHTER_LEVEL_5 = 10000;

CGameSprite* StartWithTheFighter(TestGame& game) {
    if (!game.ContinueSavedGame(SAMPLE_FOLDER)) return nullptr;
    LuaRun("chargen = {}");
    for (CGameSprite* member : Game().GetPartyMembers()) {
        if (member->GetAIType().m_sName != CString("fighter")) continue;
        member->m_baseStats.m_xp = FIGHTER_LEVEL_5;
        member->m_rebuild.m_bEffectsChanged = true;
        member->ProcessEffectList(true);
        CScreenCreateChar& creation = *g_pTavoshMivrel->GetEngineCreateChar();
        creation.m_nCharacterId = member->GetId();
        creation.m_nCurrentStep = STEP_LEVEL_UP_PROFICIENCIES;
        return member;
    }
    return nullptr;
}

void OpenAndCancelTheLevelUp(benchmark::State& state) {
    TestGame game;
    CGameSprite* fighter = StartWithTheFighter(game);
    if (!fighter) return state.SkipWithError("no fighter");
    CScreenCreateChar& creation = *g_pTavoshMivrel->GetEngineCreateChar();
    for (auto _ : state) {
        creation.ResetLevelUpPanel(fighter);
        creation.CancelLevelUp();
        creation.m_nCurrentStep = STEP_LEVEL_UP_PROFICIENCIES;
    }
}
BENCHMARK(OpenAndCancelTheLevelUp)->Unit(benchmark::kMillisecond);

void ClickAHighLevelAbility(benchmark::State& state) {
    TestGame game;
    CGameSprite* fighter = StartWithTheFighter(game);
    if (!fighter) return state.SkipWithError("no fighter");
    CScreenCreateChar& creation = *g_pTavoshMivrel->GetEngineCreateChar();
    creation.ResetLevelUpPanel(fighter);
    creation.OnHighLevelAbilitiesButtonClick();
    for (auto _ : state) {
        creation.OnHLAButtonClick(1, +1);
        creation.OnHLAButtonClick(1, -1);
    }
}
BENCHMARK(ClickAHighLevelAbility)->Unit(benchmark::kMillisecond);

}  // namespace

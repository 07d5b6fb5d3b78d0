// What each click of a new character's creation costs, as a player makes the sample's cleric/mage from the title
// menu's New Game to his name: the frame that answers the click, with the panel it opens drawn in it. The Done of the
// proficiencies lays out the spell tables and the first spell panel. Each click must be answered within a frame at
// forty frames a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>

#include "foundation/lua.h"
#include "support/drawing.h"
#include "support/game/test_game.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double FRAME_MS = 1000.0 / 40;
constexpr int CLERIC_MAGE = 14;
constexpr int HUMAN = 1;
constexpr int NEUTRAL_GOOD = 0x21;
constexpr int PATIENCE = 300;  // frames for a menu to come up

struct Click {
    CString what;
    double ms = 0;
    int step = 0;  // of the creation, when it was clicked
};

// The player, by the menus' buttons and the calls their lists make.
class Player {
public:
    explicit Player(TestGame& game) : m_game(game) {}

    static int Number(std::string_view expression) {
        LuaRun(CString("probe = ") + CString(expression));
        return LuaGetGlobal<int>("probe");
    }
    static CString Top() {
        LuaRun("probe = Zorbelin_GetCurrentScreenName()");
        return LuaGetGlobal<CString>("probe");
    }
    bool WaitFor(std::string_view menu) {
        return m_game.StepUntil([&] { return Top() == CString(menu); }, PATIENCE);
    }
    // A button, by its name: the click goes in with the next frame, which is the one timed.
    void Press(std::string_view item) {
        Timed(item, FormatString("Zorbelin_ClickItem(Zorbelin_GetMenuItemByName('%s'))", CString(item).c_str()));
    }
    // What a list's row or the screen's own Lua method does when clicked, and the frame after it.
    void Call(std::string_view what, const CString& lua) { Timed(what, lua); }
    // The row of a list whose entry has the id, chosen as the list's own action chooses it.
    void Choose(std::string_view list, std::string_view rows, std::string_view variable, int id,
                std::string_view action) {
        LuaRun(FormatString("for i, row in ipairs(%s) do if chargen.%s[row].id == %d then %s = i end end",
                            CString(rows).c_str(), CString(list).c_str(), id, CString(variable).c_str())
                   .View());
        Timed(CString(list) + " row", CString(action));
    }

    std::vector<Click> clicks;

private:
    void Timed(std::string_view what, const CString& lua) {
        const int step = Number("createCharScreen and createCharScreen:GetCurrentStep() or -1");
        WaitForTheDrawing();  // of the frames before, which are not this click's
        const Clock::time_point start = Clock::now();
        LuaRun(lua.View());
        m_game.Step();
        WaitForTheDrawing();
        clicks.push_back(
            {CString(what), std::chrono::duration<double, std::milli>(Clock::now() - start).count(), step});
    }

    TestGame& m_game;
};

// Gender to name, as the creation play test goes; false where a panel does not come.
bool MakeTheClericMage(Player& player) {
    const auto next = [&](std::string_view menu) {
        if (!player.WaitFor("CHARGEN")) return false;
        player.Press("chargenNext");
        return player.WaitFor(menu);
    };
    if (!next("CHARGEN_GENDER")) return false;
    player.Press("genderMale");
    player.Press("genderDone");
    if (!player.WaitFor("CHARGEN_PORTRAIT")) return false;
    player.Press("portraitNext");
    player.Press("portraitDone");

    if (!next("CHARGEN_RACE")) return false;
    player.Choose("races", "chargenRows('races')", "chargen_races_row", HUMAN,
                  "chargenChoose('races', chargenRows('races')[chargen_races_row], "
                  "function(id) createCharScreen:OnRaceSelectButtonClick(id) end)");
    player.Press("racesDone");
    if (!next("CHARGEN_CLASS")) return false;
    player.Press("classMulti");
    if (!player.WaitFor("CHARGEN_MULTICLASS")) return false;
    player.Choose("class", "chargenClassRows(true)", "chargen_multiclass_row", CLERIC_MAGE,
                  "chargenChoose('class', chargenClassRows(true)[chargen_multiclass_row], chargenChooseMultiClass)");
    player.Press("multiClassDone");
    if (!next("CHARGEN_ALIGNMENT")) return false;
    player.Choose("alignment", "chargenRows('alignment')", "chargen_alignment_row", NEUTRAL_GOOD,
                  "chargenChoose('alignment', chargenRows('alignment')[chargen_alignment_row], "
                  "function(id) createCharScreen:OnAlignmentSelectButtonClick(id) end) "
                  "currentChargenAlignment = chargen_alignment_row");
    player.Press("alignmentDone");

    if (!next("CHARGEN_ABILITIES")) return false;
    for (const char* button : {"abilityReroll", "abilityReroll", "abilityStore", "abilityReroll", "abilityRecall"})
        player.Press(button);
    player.Press("abilityDone");

    if (!next("CHARGEN_PROFICIENCIES")) return false;
    const int rows = Player::Number("#chargen.proficiency");
    for (int row = 1; row <= rows && Player::Number("chargen.extraProficiencySlots") > 0; ++row) {
        LuaRun(FormatString("chargenProficiencyRow = %d", row).View());
        for (int before = 0; (before = Player::Number("chargen.extraProficiencySlots")) > 0;) {
            player.Press("proficiencyPlus");
            if (Player::Number("chargen.extraProficiencySlots") == before) break;
        }
    }
    player.Press("proficienciesDone");  // the spell tables

    while (player.WaitFor("CHARGEN_CHOOSE_SPELLS")) {
        const int shown = Player::Number("#chargen.choose_spell");
        for (int row = 1; row <= shown && Player::Number("chargen.extraSpells") > 0; ++row) {
            if (Player::Number(FormatString("(chargen.choose_spell[%d].known and 1 or 0)", row).View()) == 0)
                player.Call("spell row", FormatString("createCharScreen:OnLearnMageSpellButtonClick(%d)", row));
        }
        player.Press("chooseSpellsDone");
        player.WaitFor("CHARGEN");
        if (Player::Top() != CString("CHARGEN_CHOOSE_SPELLS")) break;
    }
    for (const char* panel : {"MAGE", "PRIEST"}) {
        const CString menu = CString("CHARGEN_MEMORIZE_") + panel;
        const CString prefix = CString(panel) == CString("MAGE") ? "memorizeMage" : "memorizePriest";
        while (player.WaitFor(menu.View()) || Player::Top() == menu) {
            for (int copy = 0; copy < 20 && Player::Number("chargen.extraSpells") > 0; ++copy)
                player.Press((prefix + "Plus").View());
            player.Press((prefix + "Done").View());
            player.WaitFor("CHARGEN");
            if (Player::Top() != menu) break;
        }
    }

    if (!next("CHARACTER_COLOR")) return false;
    player.Press("colorDone");
    if (!player.WaitFor("CHARGEN_CUSTOMSOUNDS")) return false;
    player.Press("customSoundDone");
    if (!next("CHARGEN_NAME")) return false;
    LuaRun("charNameEdit = 'Wren'");
    player.Press("nameDone");
    if (!player.WaitFor("CHARGEN")) return false;
    player.Press("chargenAccept");
    return player.WaitFor("CHARGEN_DIFFICULTY") && Player::Number("createCharScreen:IsChargenComplete() and 1 or 0");
}

void EachClickOfANewCharacter(benchmark::State& state) {
    std::vector<Click> all;
    for (auto _ : state) {
        state.PauseTiming();
        TestGame game;
        game.StartIn(SAMPLE_FOLDER);
        Player player(game);
        if (!player.WaitFor("START")) return state.SkipWithError("no title menu");
        player.Press("startNewGame");
        state.ResumeTiming();
        const bool made = MakeTheClericMage(player);
        state.PauseTiming();
        if (!made) {
            const CString where = "stopped after " + player.clicks.back().what + " at " + Player::Top() + " step " +
                                  FormatString("%d", Player::Number("createCharScreen:GetCurrentStep()"));
            return state.SkipWithError(where.c_str());
        }
        all.insert(all.end(), player.clicks.begin(), player.clicks.end());
        state.ResumeTiming();
    }
    if (all.empty()) return;
    const auto slowest = std::ranges::max_element(all, {}, &Click::ms);
    std::vector<double> times(all.size());
    std::ranges::transform(all, times.begin(), &Click::ms);
    std::ranges::sort(times);
    const auto spellTables = std::ranges::find(all, CString("proficienciesDone"), &Click::what);
    state.counters["clicks"] = double(all.size()) / double(state.iterations());
    state.counters["mean_ms"] = std::accumulate(times.begin(), times.end(), 0.0) / double(times.size());
    state.counters["p95_ms"] = times[times.size() * 95 / 100];
    state.counters["slowest_ms"] = slowest->ms;
    state.counters["spell_tables_ms"] = spellTables->ms;
    state.counters["over_a_frame"] = double(std::ranges::count_if(times, [](double ms) { return ms > FRAME_MS; }));
    // Which clicks took longer than a frame, with their times, in the order they came.
    CString label = "slowest: " + slowest->what + "; over a frame:";
    for (const Click& click : all) {
        if (click.ms > FRAME_MS) label += FormatString(" %s(step %d) %.1f", click.what.c_str(), click.step, click.ms);
    }
    state.SetLabel(label.c_str());
}
BENCHMARK(EachClickOfANewCharacter)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

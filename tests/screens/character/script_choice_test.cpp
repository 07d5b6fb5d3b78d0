// The record's choice of a party member's script: the list of the installed scripts with their descriptions, what
// the script panel's and the customize panel's Done and Cancel install, and the options of the built-in script in
// the member's own variables.
#include <gtest/gtest.h>

#include <optional>

#include "foundation/lua.h"
#include "net/messages/message_handler.h"
#include "screens/character/character_screen.h"
#include "screens/world/world_screen.h"
#include "support/game/test_objects.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr int32_t PANEL_SCRIPT = 11;
constexpr int32_t PANEL_CUSTOMIZE = 17;

struct Installed {
    const char* name;
    const char* title;  // null for a script without a row of its own
    const char* description;
};

class ScriptChoice : public ObjectsTest {
protected:
    // Scripts in the order of their names, as the resource manager lists them.
    void Install(std::initializer_list<Installed> scripts) {
        CString table = "2DA V1.0\n*\n TITLE DESCRIPTION\nCUSTOM " + Ref("Other") + " *\n";
        for (const Installed& script : scripts) {
            m_game.AddResource(CString(script.name) + ".bs", CAIScript().Marshal());
            if (script.title)
                table += CString(script.name) + " " + Ref(script.title) + " " + Ref(script.description) + "\n";
        }
        m_game.AddResource("scrpdesc.2da", table);
        m_game.AddResource("partyai.2da", "2DA V1.0\n*\n AI_SCRIPT\nBRANN ALPHA\n");
    }
    CString Ref(const char* text) { return FormatString("%u", m_game.AddString({text})); }

    void Start() {
        ObjectsTest::SetUp();
        Game().m_lifecycle.initialized = true;
        member = &PlaceMember(0);
        member->m_szScriptName = "brann";
        WorldScreen().SelectEngine(&WorldScreen());
        WorldScreen().SelectEngine(&Record());
        m_game.Step();
        LuaRun("labels = {CHARACTER_SCRIPT_NONE = 'No script', CHARACTER_SCRIPT_SMART_SCRIPT = 'Own judgement', "
               "CHARACTER_SCRIPT_BLANK_SCRIPT = 'Blank', "
               "CHARACTER_SCRIPT_SMART_SCRIPT_DESCRIPTION = 'Follows the options below.'} "
               "function t(key) return labels[key] or key end");
    }
    void SetUp() override {}

    static CScreenCharacter& Record() { return *g_pTavoshMivrel->GetEngineCharacter(); }
    static std::vector<CString> Rows() {
        std::vector<CString> rows;
        for (int row = 1;; ++row) {
            LuaRun(FormatString("row = scriptList[%d]", row).View());
            if (LuaGetGlobal<CString>("row", "-").View() == "-") return rows;
            rows.push_back(LuaGetGlobal<CString>("row"));
        }
    }
    static int32_t Preselected() { return LuaGetGlobal<int32_t>("scriptList_idx"); }
    static CString Description() { return LuaGetGlobal<CString>("scriptDescription"); }
    void Choose(int32_t row) {
        Record().OnScriptItemSelect(row);
        LuaSetGlobal("currentPanelID", PANEL_SCRIPT);
        Record().OnDoneButtonClick();
    }
    const CAIScript* Script() const { return member->m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS].get(); }
    int32_t Local(const char* name) const { return member->m_localVariables.PeekValue(name, -1); }

    CGameSprite* member = nullptr;
};

TEST_F(ScriptChoice, TheLabelsLeadWhereANoneScriptIsInstalledThenTheDescribedByNameThenTheRest) {
    Install({{"aaplain", nullptr, nullptr},
             {"alpha", "Alpha  ", "Strikes first."},
             {"mid", "Middle", "Waits."},
             {"none", nullptr, nullptr},
             {"zeta", "Zeta", "Keeps away."}});
    Start();
    Record().OnCustomizeButtonClick();
    Record().OnScriptButtonClick();
    const std::vector<CString> expected = {"No script", "Own judgement", "Blank", "Alpha", "Middle", "Zeta", "Other"};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Preselected(), 2) << "a member without a script";
    EXPECT_EQ(Record().m_nScriptIndex, -1);

    member->SetScript(CGameAIBase::SCRIPT_LEVEL_CLASS, std::make_unique<CAIScript>());
    member->m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS]->m_cResRef = "ZETA";
    Record().RefreshScripts();
    EXPECT_EQ(Preselected(), 6);
}

TEST_F(ScriptChoice, WithoutANoneScriptThereAreNoLabelsAndAnUnknownChoiceStillSelectsTheSecondRow) {
    Install({{"alpha", "Alpha", "Strikes first."}, {"zeta", "Zeta", "Keeps away."}});
    Start();
    Record().OnScriptButtonClick();
    const std::vector<CString> expected = {"Alpha", "Zeta"};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Preselected(), 2);
}

TEST_F(ScriptChoice, EachRowDescribesItself) {
    Install(
        {{"alpha", "Alpha", "Strikes first."}, {"blank", "Empty hands", "Does nothing."}, {"none", nullptr, nullptr}});
    Start();
    Record().OnScriptButtonClick();
    // A script that bears a label's name is listed, and described, as that label.
    const std::vector<CString> listed = {"No script", "Own judgement", "Blank", "Alpha", "BLANK"};
    EXPECT_EQ(Rows(), listed);
    const std::pair<int32_t, const char*> rows[] = {
        {0, "No script"}, {1, "Follows the options below."}, {2, ""}, {3, "Alpha Strikes first."}, {4, ""}};
    for (const auto& [row, text] : rows) {
        LuaSetGlobal("scriptDescription", "unchanged");
        Record().OnScriptItemSelect(row);
        EXPECT_EQ(Description(), text) << row;
        EXPECT_EQ(Record().m_nScriptIndex, row);
    }
    // The menus' row may be out of step with the list: it is no choice.
    for (const int32_t row : {-1, 5, 99}) {
        LuaSetGlobal("scriptDescription", "unchanged");
        Record().OnScriptItemSelect(row);
        EXPECT_EQ(Description(), "unchanged") << row;
        EXPECT_EQ(Record().m_nScriptIndex, 4);
    }
}

TEST_F(ScriptChoice, TheOwnJudgementRowChoosesTheMembersDefaultScriptWhichTheCustomizeDoneInstalls) {
    Install({{"alpha", "Alpha", "Strikes first."}, {"none", nullptr, nullptr}, {"zeta", "Zeta", "Keeps away."}});
    Start();
    Record().OnCustomizeButtonClick();
    Record().OnScriptButtonClick();
    Choose(1);
    EXPECT_EQ(Record().m_sChosenScript, "ALPHA");
    EXPECT_FALSE(Record().m_pScripts);
    EXPECT_EQ(Script(), nullptr) << "nothing reaches the member before the customize panel's Done";

    LuaSetGlobal("currentPanelID", PANEL_CUSTOMIZE);
    Record().OnDoneButtonClick();
    ASSERT_NE(Script(), nullptr);
    EXPECT_EQ(Script()->m_cResRef, CResRef("ALPHA"));
}

TEST_F(ScriptChoice, TheCustomizeCancelPutsTheScriptBackAndTouchesNoVariable) {
    Install({{"alpha", "Alpha", "Strikes first."}, {"zeta", "Zeta", "Keeps away."}});
    Start();
    member->SetScript(CGameAIBase::SCRIPT_LEVEL_CLASS, std::make_unique<CAIScript>());
    member->m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS]->m_cResRef = "zeta";
    Record().OnCustomizeButtonClick();
    EXPECT_EQ(Record().m_sStoredScript, "ZETA");
    Record().OnScriptButtonClick();
    Choose(0);
    for (int32_t option = 1; option <= CScreenCharacter::SMART_SCRIPT_LOCALS; ++option)
        Record().SetTempSmartScriptLocal(option, 1 - Record().GetTempSmartScriptLocal(option));

    LuaSetGlobal("currentPanelID", PANEL_CUSTOMIZE);
    Record().OnCancelButtonClick();
    ASSERT_NE(Script(), nullptr);
    EXPECT_EQ(Script()->m_cResRef, CResRef("ZETA"));
    for (const char* name : {"KVAI_DISABLE_ATTACK", "KVAI_ATTACK_MODE", "KVAI_SKILL_MODE"})
        EXPECT_EQ(Local(name), -1) << name;
}

TEST_F(ScriptChoice, TheOptionsOfTheBuiltInScriptAreTheMembersVariables) {
    Install({});
    Start();
    // Option, switched on or off, the variable's value before (none: missing), and after.
    const struct {
        int32_t option;
        bool on;
        std::optional<int32_t> before;
        const char* variable;
        int32_t after;
    } cases[] = {
        {1, false, {}, "KVAI_DISABLE_ATTACK", 1}, {1, true, 1, "KVAI_DISABLE_ATTACK", 0},
        {4, false, 0, "KVAI_DISABLE_ITEMS", 1},   {7, true, {}, "KVAI_DISABLE_DEFENSIVE", 0},
        {3, true, 1, "KVAI_ATTACK_MODE", 2},      {2, false, 2, "KVAI_ATTACK_MODE", 2},
        {3, false, 2, "KVAI_ATTACK_MODE", 0},     {10, false, 2, "KVAI_SKILL_MODE", 2},
        {10, false, 3, "KVAI_SKILL_MODE", 0},     {11, true, 3, "KVAI_SKILL_MODE", 4},
        {8, false, {}, "KVAI_SKILL_MODE", 0},
    };
    for (const auto& c : cases) {
        member->m_localVariables.ClearAll();
        if (c.before) member->m_localVariables.SetKeyValue(c.variable, *c.before);
        Record().SetSmartScriptLocal(c.option, c.on);
        EXPECT_EQ(Local(c.variable), c.after) << c.option << c.on;
        EXPECT_EQ(Record().GetSmartScriptLocal(c.option), c.on) << c.option << c.on;
    }
    // Beyond the eleven there is nothing to set, and nothing is on.
    member->m_localVariables.ClearAll();
    for (const int32_t option : {0, 12}) {
        Record().SetSmartScriptLocal(option, true);
        EXPECT_FALSE(Record().GetSmartScriptLocal(option));
        Record().SetTempSmartScriptLocal(option, 1);
        EXPECT_EQ(Record().GetTempSmartScriptLocal(option), 0);
    }
    for (const char* name : {"KVAI_DISABLE_ATTACK", "KVAI_ATTACK_MODE", "KVAI_SKILL_MODE"})
        EXPECT_EQ(Local(name), -1) << name;
}

TEST_F(ScriptChoice, TheCustomizeDoneWritesTheTickedOptions) {
    Install({});
    Start();
    Record().OnCustomizeButtonClick();
    Record().SetTempSmartScriptLocal(1, 0);  // no attacks
    Record().SetTempSmartScriptLocal(9, 1);
    LuaSetGlobal("currentPanelID", PANEL_CUSTOMIZE);
    Record().OnDoneButtonClick();
    EXPECT_EQ(Local("KVAI_DISABLE_ATTACK"), 1);
    EXPECT_EQ(Local("KVAI_SKILL_MODE"), 2);
    EXPECT_EQ(Script(), nullptr) << "no script was chosen";
    // And the other players are told, so that their copies follow.
    m_game.Step();
    EXPECT_EQ(Local("KVAI_SKILL_MODE"), 2);
}

}  // namespace

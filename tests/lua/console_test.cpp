// The console's commands and the cheats, typed as console lines or called from Lua, on a small game with one area.
#include <gmock/gmock.h>

#include "foundation/files.h"
#include "foundation/lua.h"
#include "lua/console.h"
#include "net/messages/message_handler.h"
#include "res/dimm.h"
#include "res/tlk_table.h"
#include "screens/view/tile_set.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/environment.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "world/objects/script_holders.h"
#include "world/rules/item.h"
#include "world/rules/variable_hash.h"
#include "writers/item_writers.h"

namespace {

using testing::HasSubstr;
using testing::Not;

constexpr int16_t PACK_SLOTS = 2;

class Console : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, R"(TYPE OFFSET COUNT BUTTON SAVE
                                                  PACK   12 0  2 1 1)");
        CreatureTest::SetUp();
        dimmServiceFromMemory(
            "ACTION", RES_IDS,
            "IDS\n1 ActionOverride(O:Actor*,A:Action*)\n48 JumpToPoint(P:Place*)\n111 DestroySelf()\n");
        Game().SetVisibleArea(m_area->m_id);
        Game().m_lifecycle.initialized = true;
        m_area->m_nAIId = Place<CGameAIArea>().GetId();
        CZorbelin& view = m_area->GetView();
        view.m_ptViewPos = {160, 120};
        view.m_rectView = CRect(0, 0, 320, 240);  // the centre is (320, 240): cell (20, 20)
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
    }

    static void Line(std::string_view line) {
        LuaSetGlobal("luaEdit", line);
        LuaRun("Zorbelin_LuaConsoleInput()");
    }
    static CString Box() { return LuaGetGlobal<CString>("worldMessageBoxText"); }
    CGameAIBase& AreaScript() const { return *FindObject<CGameAIBase>(m_area->m_nAIId); }

    static void Creature(const char* name, const char* scriptName) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.scriptName = scriptName;
        dimmServiceFromMemory(name, RES_CRE, WriteCreature(plan));
    }
    CGameSprite* Named(const char* scriptName) const {
        const CVariable* name = m_area->m_objectNames.FindKey(scriptName);
        return name ? FindObject<CGameSprite>(name->m_nValue) : nullptr;
    }
    static void Item(const char* name, uint16_t secondCharges = 0) {
        std::vector<ItemAbilityPlan> abilities(2);
        for (auto& ability : abilities) ability.record.attackType = Item_ability_st::ATTACK_MAGICAL;
        abilities[0].record.maxCharges = 4;
        abilities[1].record.maxCharges = secondCharges;
        dimmServiceFromMemory(name, RES_ITM, WriteItem({.type = ITEM_WAND}, abilities));
    }
    static std::vector<CString> Pack(const CGameSprite& member) {
        std::vector<CString> names;
        for (int16_t slot = 0; slot < PACK_SLOTS; ++slot) {
            const CItem* item = member.m_equipment.GetItem(slot);
            names.push_back(item ? item->GetResRef().GetResRefStr() : "");
        }
        return names;
    }
};

// The inner action is the named creature's to carry out, whoever queued it.
TEST_F(Console, ALineWithANestedActionRunsOnTheNamedCreature) {
    Creature("MAGECRE", "MAGE");
    CGameSprite& member = PlaceMember(0);
    Line("C:CreateCreature('MAGECRE') C:Eval([[ActionOverride(\"MAGE\",DestroySelf())]], 0)");
    CGameSprite* mage = Named("MAGE");
    ASSERT_NE(mage, nullptr);
    ASSERT_EQ(member.m_queuedActions.size(), 1u);

    EXPECT_TRUE(member.GetNextAction().OfType(CAIAction::NO_ACTION)) << "handed on, not kept";
    Messages().AsynchronousUpdate();
    ASSERT_EQ(mage->m_queuedActions.size(), 1u);
    mage->m_curAction = mage->GetNextAction();
    mage->ExecuteAction();
    EXPECT_TRUE(mage->m_presence.m_bRemoveRequest);
    EXPECT_FALSE(member.m_presence.m_bRemoveRequest);
}

TEST_F(Console, ABadLineShowsItsErrorAndRunsNothing) {
    CGameSprite& member = PlaceMember(0);
    Line("C:Eval('DestroySelf()\\nNoSuchAction()', 0)");
    EXPECT_THAT(Box(), HasSubstr("Action Errors:"));
    EXPECT_THAT(Box(), HasSubstr("NoSuchAction"));
    EXPECT_TRUE(member.m_queuedActions.empty());
    EXPECT_TRUE(AreaScript().m_queuedActions.empty());

    // Nor does a line that is no Lua: it shows Lua's error.
    Line("C:Eval(");
    EXPECT_THAT(Box(), HasSubstr("unexpected symbol"));
    EXPECT_TRUE(member.m_queuedActions.empty());
}

// A portrait that is there chooses its member; -1 the object under the pointer; anything else, and -1 over nothing,
// the area's script.
TEST_F(Console, TheActionsGoToTheChosenObjectOrElseToTheAreasScript) {
    CGameSprite& member = PlaceMember(0);
    CGameSprite& pointed = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    const std::tuple<int32_t, int32_t, CGameAIBase*> cases[] = {
        {0, NO_OBJECT, &member},       {-1, pointed.GetId(), &pointed},   {-1, NO_OBJECT, &AreaScript()},
        {1, NO_OBJECT, &AreaScript()}, {32767, NO_OBJECT, &AreaScript()}, {-2, NO_OBJECT, &AreaScript()},
        {65536, NO_OBJECT, &member},  // a 16-bit position
    };
    for (auto [position, under, expected] : cases) {
        m_area->m_input.m_idUnderPointer = under;
        CLUAConsole().Eval("DestroySelf()", position);
        EXPECT_EQ(expected->m_queuedActions.size(), 1u) << position;
        expected->m_queuedActions.clear();
    }
}

// A usage of 0 is the ability's full charges; the item goes to the first free pack slot of the first member with one,
// or with a position only to that member.
TEST_F(Console, AnItemGoesIntoTheFirstFreeSlotOfTheChosenMembers) {
    Item("WAND", 6);
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    LuaRun("C:CreateItem('WAND')");
    const CItem* wand = first.m_equipment.GetItem(0);
    ASSERT_NE(wand, nullptr);
    EXPECT_EQ(wand->GetUsageCount(0), 1);
    EXPECT_EQ(wand->GetUsageCount(1), 6);
    LuaRun("C:CreateItem('WAND', 0, 2)");
    EXPECT_EQ(first.m_equipment.GetItem(1)->GetUsageCount(0), 4);
    EXPECT_EQ(first.m_equipment.GetItem(1)->GetUsageCount(1), 2);

    LuaRun("C:CreateItem('WAND', 1, 0, 0, 0)");
    EXPECT_EQ(Pack(second), (std::vector<CString>{"", ""})) << "the first member is full, and no other may take it";
    LuaRun("C:CreateItem('WAND')");
    EXPECT_EQ(Pack(second), (std::vector<CString>{"WAND", ""}));
    LuaRun("C:CreateItem('NOWAND')");
    EXPECT_THAT(Box(), HasSubstr("Error File NOWAND does not exist"));
}

TEST_F(Console, AVariableIsReadAndSetInTheTableItsScopeNames) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    const std::pair<const char*, const char*> cases[] = {
        {"C:GetGlobal('foo', 'global')", "Global: FOO GLOBALDoes not exist"},
        {"C:SetGlobal('foo', 'Global', 3) C:GetGlobal('FOO', 'GLOBAL')", "Global: FOO GLOBAL set to 3"},
        {"C:SetGlobal('foo', 'locals', 5) C:GetGlobal('FOO', 'LOCALS')", "Global: FOO LOCALS"},
        {"C:SetGlobal('bar', 'ar0100', -7) C:GetGlobal('bar', 'AR0100')", "Global: BAR AR0100 set to -7"},
        {"C:GetGlobal('bar', 'NOAREA')", "Global: BAR NOAREA"},
        {"C:GetGlobal('', '')", "Global:  "},
    };
    for (auto [line, shown] : cases) {
        LuaRun("worldMessageBoxText = ''");
        LuaRun(line);
        EXPECT_THAT(Box(), HasSubstr(shown)) << line;
        EXPECT_THAT(Box(), Not(HasSubstr("set to 5"))) << "no creature was under the pointer";
    }
    m_area->m_input.m_idUnderPointer = creature.GetId();
    LuaRun("C:SetGlobal('foo', 'LOCALS', 5)");
    EXPECT_EQ(creature.m_localVariables.PeekValue("FOO"), 5);
}

// The centre cell (20, 20) is walled in, so the creature stands on the nearest open one, and its name is known.
TEST_F(Console, ACreatureIsMadeAtTheNearestOpenCellToTheCentreOfTheView) {
    DrawnMap rows(40, std::string_view("........................................"));
    std::vector<std::string> drawn(rows.begin(), rows.end());
    drawn[20][20] = '#';
    drawn[20][21] = '#';
    const DrawnMap map(drawn.begin(), drawn.end());
    DrawMap(m_area->GetSearchMap(), map);
    Creature("CHICKEN", "Chicken");

    LuaRun("C:CreateCreature('CHICKEN')");
    CGameSprite* chicken = Named("CHICKEN");
    ASSERT_NE(chicken, nullptr);
    EXPECT_EQ(chicken->GetArea(), m_area);
    const CPoint cell = {chicken->GetPos().x / 16, chicken->GetPos().y / 12};
    EXPECT_NE(cell, CPoint(20, 20));
    EXPECT_LE(std::abs(cell.x - 20) + std::abs(cell.y - 20), 2);
    EXPECT_EQ(chicken->GetPos().x % 16 + chicken->GetPos().y % 12, 0);

    LuaRun("C:CreateCreature('NOBODY')");
    EXPECT_THAT(Box(), HasSubstr("Error File NOBODY does not exist"));
}

TEST_F(Console, TheSwitchesLandWhereTheyAreRead) {
    const uint32_t realTime = Game().m_realTimeTicks;
    LuaRun("C:StrrefOn() C:EnableCheatKeys() C:AdvanceRealTime(30) C:SetWaterAlpha(300) C:PickDialog({2, 1})");
    EXPECT_TRUE(CTlkTable::STRREF_ON);
    EXPECT_TRUE(WorldScreen().m_input.m_bCheatKeys);
    EXPECT_EQ(Game().m_realTimeTicks, realTime + 30);
    EXPECT_EQ(CZorTileSet::WATER_ALPHA, 255);
    LuaRun("firstReply = debugResponseTable[1]");
    EXPECT_EQ(LuaGetGlobal<int>("firstReply"), 2);
    EXPECT_EQ(LuaGetGlobal<int>("debugResponseIndex"), 1);

    LuaRun("C:StrrefOff() C:EnableCheatKeys(0) C:SetWaterAlpha(100)");
    EXPECT_FALSE(CTlkTable::STRREF_ON);
    EXPECT_FALSE(WorldScreen().m_input.m_bCheatKeys);
    EXPECT_EQ(CZorTileSet::WATER_ALPHA, 100);
    // Past 31 bits the number reads as negative, and the alpha stays a byte.
    LuaRun("C:SetWaterAlpha(4294967295)");
    EXPECT_EQ(CZorTileSet::WATER_ALPHA, 0);
    CZorTileSet::WATER_ALPHA = 128;
}

// The mod's name becomes a file name in the staging folder, its folder is one of the game's, and a mod that is not
// packed is not sent.
TEST_F(Console, AWorkshopModIsPackedUnderAPlainNameOrNotAtAll) {
    ASSERT_TRUE(WriteFile("install:/mymod/readme.txt", AsBytes("hello")));
    const TemporaryFolder outside;
    ASSERT_TRUE(WriteFile(outside / "secret.txt", AsBytes("not the game's")));
    // Offline, a publish only says that it needs the platform: that line shows whether one was tried.
    constexpr std::string_view PUBLISH_TRIED = "A connection to steam is required";
    const LogCapture log;
    LuaRun("C:WorkshopUpload('../escaped', 'install:/mymod') C:WorkshopUpload('lost', 'install:/nosuchfolder')");
    for (const CString& folder : {outside.Path(), CString("home:/../.."), CString("../..")}) {
        LuaRun("C:WorkshopUpload('stolen', " + LuaQuoted(folder) + ")");
    }
    EXPECT_FALSE(FileExists("install:/escaped.mod"));
    EXPECT_FALSE(FileExists("home:/mod_staging/lost.mod"));
    EXPECT_FALSE(FileExists("home:/mod_staging/stolen.mod"));
    EXPECT_FALSE(log.Contains(PUBLISH_TRIED)) << "nothing packed, nothing published";
    LuaRun("C:WorkshopUpload('mine', 'install:/mymod')");
    EXPECT_TRUE(FileExists("home:/mod_staging/mine.mod"));
    EXPECT_FALSE(FolderExists("install:/mod_staging")) << "the installation is the scripts' to read";
    EXPECT_TRUE(log.Contains(PUBLISH_TRIED));
}

// Packed again and again, a folder that held the staging folder would double at each call; one that holds the
// writable folder would publish what scripts may not read. One mod is staged at a time.
TEST_F(Console, AWorkshopModNeverHoldsTheStagingOrTheWritableFolder) {
    ASSERT_TRUE(WriteFile("home:/mymod/readme.txt", AsBytes("hello")));
    ASSERT_TRUE(WriteFile("home:/Tavosh.guarded.lua", AsBytes("a secret")));
    LuaRun("C:WorkshopUpload('first', 'home:/mymod')");
    ASSERT_TRUE(FileExists("home:/mod_staging/first.mod"));
    for (const char* folder : {"home:/", "home:", "home:/mod_staging", "home:/MOD_STAGING", "home:/mymod/.."}) {
        LuaRun("C:WorkshopUpload('again', " + LuaQuoted(folder) + ")");
        EXPECT_FALSE(FileExists("home:/mod_staging/again.mod")) << folder;
    }
    LuaRun("C:WorkshopUpload('second', 'home:/mymod')");
    EXPECT_TRUE(FileExists("home:/mod_staging/second.mod"));
    EXPECT_EQ(CFileFind("home:/mod_staging/*").size(), 1u);
}

// Scripts are written into a folder of the player's, made if need be, and into no other.
TEST_F(Console, ScriptsAreWrittenOnlyWhereScriptsMayWrite) {
    const TemporaryFolder outside;
    for (const CString& folder : {outside / "made", CString("install:/written"), CString("written"),
                                  CString("home:/../written"), CString("home:/Tavosh.lua")}) {
        LuaRun("C:WriteScript(" + LuaQuoted(folder) + ", 32767)");
        EXPECT_FALSE(FolderExists(folder)) << folder.c_str();
    }
    EXPECT_FALSE(FolderExists(outside / "made"));
    EXPECT_FALSE(FolderExists("install:/written"));
    EXPECT_FALSE(FolderExists("home:/written"));
    LuaRun("C:WriteScript('home:/written/by the console', 32767)");
    EXPECT_TRUE(FolderExists("home:/written/by the console"));
}

// Each folder written or packed takes its time at the disk, refused or not: a loop of them is stopped within its
// budget.
TEST_F(Console, ALoopOfFoldersWrittenOrPackedIsStoppedWithinItsBudget) {
    EXPECT_FALSE(LuaRun("C:WriteScript('home:/loop', 0) for i = 1, 1000 do C:WriteScript('home:/loop/' .. i, 0) end"));
    EXPECT_LE(CFileFind("home:/loop/*").size(), 101u);
    EXPECT_FALSE(LuaRun("while true do C:WorkshopUpload('', '') end"));
    EXPECT_TRUE(LuaRun("C:WriteScript('home:/loop/after', 0)"));
    EXPECT_TRUE(FolderExists("home:/loop/after"));
}

// Empty, missing and extreme arguments, with and without a visible area: each command returns and leaves no error.
TEST_F(Console, EveryCommandTakesEmptyAndExtremeArgumentsWithOrWithoutAnArea) {
    const char* lines[] = {
        "C:DisplayText('')",
        "C:MoveToArea('')",
        "C:SetCurrentXP(4294967295)",
        "C:CreateEngine(2)",
        "C:CreateEngine(-1)",
        "C:StartStore('')",
        "C:CreateCreature('')",
        "C:CreateItem('', 0, 0, 0, 32767)",
        "C:CreateItem('x', -1, 32767, 65536, -2)",
        "C:ExploreArea()",
        "C:SetWeather(255)",
        "C:PlaySound('', -32768, 0)",
        "C:AddGold(0)",
        "C:SetGlobal('', '', 0)",
        "C:GetGlobal('', 'LOCALS')",
        "C:AddSpell('', 32767)",
        "C:SetWaterAlpha(0)",
        "C:CreateVEFVidCell('')",
        "C:AdvanceRealTime(0)",
        "C:DisplayAllBAMFiles()",
        "C:TestAllDialog()",
        "C:PlayMovie('')",
        "C:LogSet('')",
        "C:LogMessages()",
        "C:WriteScript('home:/scripts', 32767)",
        "C:Eval('', 32767)",
        "C:Eval('', -32768)",
        "C:Exec('')",
        "C:WorkshopUpload('', '')",
        "C:PickDialog(nil)",
        "C:ResetAchievements()",
    };
    for (bool withArea : {true, false}) {
        if (!withArea) Game().SetVisibleArea(UINT8_MAX);
        for (const char* line : lines) EXPECT_TRUE(LuaRun(line)) << line << " " << withArea;
    }
    Messages().AsynchronousUpdate();
}

}  // namespace

namespace {

class Cheats : public Console {
protected:
    void SetUp() override {
        Console::SetUp();
        LuaRun("cheats = CLUACheats:new()");
        for (const char* name : {"potn08", "potn20", "scrlpet", "misc78", "scrl2k", "scrl3F"}) Item(name);
    }
};

// Room for two: the potions go in, five to a stack, and the scroll is dropped without a word.
TEST_F(Cheats, FirstAidFillsWhatRoomThereIsInOrder) {
    CGameSprite& member = PlaceMember(0);
    LuaRun("cheats:FirstAid()");
    EXPECT_EQ(Pack(member), (std::vector<CString>{"POTN08", "POTN20"}));
    EXPECT_EQ(member.m_equipment.GetItem(0)->GetUsageCount(0), 5);
    EXPECT_EQ(Box(), "");
    LuaRun("cheats:CriticalItems()");
    EXPECT_EQ(Pack(member), (std::vector<CString>{"POTN08", "POTN20"})) << "a full pack gives nothing";

    CGameSprite& second = PlaceMember(1);
    LuaRun("cheats:CriticalItems()");
    EXPECT_EQ(Pack(second), (std::vector<CString>{"MISC78", "SCRL2K"}));
}

TEST_F(Cheats, TheGreatQuibboMakesTenChickensOrSaysTenTimesThatThereAreNone) {
    LuaRun("cheats:TheGreatQuibbo()");
    const CString box = Box();
    size_t lines = 0;
    for (size_t at = box.View().find("chickdef"); at != std::string_view::npos;
         at = box.View().find("chickdef", at + 1))
        ++lines;
    EXPECT_EQ(lines, 10u);

    Creature("chickdef", "");
    const size_t before = m_area->GetAllObjectsInArea().size();
    LuaRun("cheats:TheGreatQuibbo() cheats:Midas()");
    Messages().AsynchronousUpdate();
    m_area->SortLists();
    EXPECT_EQ(m_area->GetAllObjectsInArea().size(), before + 10);
    EXPECT_EQ(Game().m_party.gold, 500u);
}

TEST_F(Cheats, PleckSendsTheSelectionToThePointer) {
    CGameSprite& member = PlaceMember(0);
    Game().SelectCharacter(member.GetId(), false);
    m_area->m_input.m_ptLastMouse = {40, 30};
    LuaRun("cheats:Pleck()");
    Messages().AsynchronousUpdate();
    ASSERT_FALSE(member.m_queuedActions.empty());
    const CAIAction& jump = member.m_queuedActions.back();
    EXPECT_EQ(jump.m_nActionID, CAIAction::JUMPTOPOINT);
    EXPECT_EQ(jump.m_ptDest, m_area->GetView().GetWorldCoordinates({40, 30}));
    EXPECT_EQ(jump.m_nParam2, -1);

    // Off the view the pointer is over no place, and nobody jumps to the corner of the area.
    member.m_queuedActions.clear();
    m_area->m_input.m_ptLastMouse = {1000, 1000};
    LuaRun("cheats:Pleck()");
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(member.m_queuedActions.empty());
}

}  // namespace

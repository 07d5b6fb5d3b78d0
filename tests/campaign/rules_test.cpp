#include <gtest/gtest.h>

#include <cmath>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/lua.h"
#include "res/dimm.h"
#include "screens/character/character_screen.h"
#include "screens/world/button_array.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "support/game/test_items.h"
#include "world/area/area.h"
#include "world/area/height_and_light.h"
#include "world/rules/timer_world.h"
#include "world/rules/variable_hash.h"
#include "world/script/group.h"
#include "writers/image_writers.h"

namespace {

constexpr uint32_t ENGINE = 0xF00000;
constexpr uint32_t NONE = UINT32_MAX;

class CampaignRules : public CreatureTest {
protected:
    CGameSprite& Member(int slot, const char* scriptName) {
        CGameSprite& member = PlaceMember(slot);
        member.m_szScriptName = scriptName;
        return member;
    }
    static CVariableHash& Globals() { return Game().GetVariables(); }

    COstravelle m_rules;
};

TEST(CampaignCharacters, AreKnownByTheWholeScriptNameInAnyCase) {
    const std::pair<const char*, int> cases[] = {{"ZODEZ", 6}, {"zOdEz", 6},  {"ZODEZA", -1}, {"ZORUREZI", 0},
                                                 {"rovov", 1}, {"VEZERI", 7}, {"VUZAR", 2},   {"", -1}};
    for (auto [name, id] : cases) EXPECT_EQ(COstravelle::OVGetCharacterIDFromScriptName(name), id) << name;
}

TEST_F(CampaignRules, FeedbackLinesAreNumberedInEachSpeakersBlockOfTheKindsItHas) {
    struct Case {
        const char* speaker;
        int32_t kind;
        uint32_t expected;
    };
    const Case cases[] = {
        {"ZORUREZI", 0, ENGINE + 1350},
        {"ZODEZ", 0, ENGINE + 1407},
        {"ROVOV", 0, ENGINE + 1451},
        {"ZORUREZI", 19, ENGINE + 1369},
        {"ZORUREZI", 20, ENGINE + 1369},
        {"ZORUREZI", 21, NONE},
        {"Stranger", 21, ENGINE + 1726},
        {"Stranger", 50, ENGINE + 1743},
        {"ZORUREZI", 53, ENGINE + 1402},
        {"ROVOV", 53, NONE},
        {"ZORUREZI", 66, ENGINE + 1401},
        {"ZORUREZI", 57, ENGINE + 1406},
        {"ZODEZ", 55, ENGINE + 1450},
        {"ZODEZ", 27, NONE},
        {"VEZERI", 0, ENGINE + 1506},
        {"Stranger", 64, ENGINE + 1349},
        {"ZEZAR", 65, ENGINE + 1348},
        {"ZEZAR", 67, NONE},
        {"ZEZAR", -1, NONE},
    };
    for (const auto& [speaker, kind, expected] : cases)
        EXPECT_EQ(m_rules.GetFeedback(speaker, kind), expected) << speaker << " " << kind;
}

TEST_F(CampaignRules, AlignmentsHaveTheirPicturesAndOthersNone) {
    const std::pair<uint8_t, uint32_t> cases[] = {{0x11, 0}, {0x12, 1}, {0x22, 4}, {0x31, 6}, {0x33, 8}, {0x14, 0}};
    for (auto [alignment, frame] : cases) EXPECT_EQ(m_rules.GetAlignmentFrame(alignment), frame) << int(alignment);
}

TEST_F(CampaignRules, TheBestiaryReadsEachVariableOnceUntilItsCacheIsCleared) {
    Globals().SetKeyValue("BESTIARY_KNOWN_5", 1);
    EXPECT_TRUE(m_rules.GetBestiaryKnown(5));
    Globals().SetKeyValue("BESTIARY_KNOWN_5", 0);
    EXPECT_TRUE(m_rules.GetBestiaryKnown(5));
    m_rules.ClearBestiaryCache();
    EXPECT_FALSE(m_rules.GetBestiaryKnown(5));
    Globals().SetKeyValue("BESTIARY_KNOWN_6", 2);
    EXPECT_FALSE(m_rules.GetBestiaryKnown(6));
}

// The scripts may ask of any number, but only the cache's are entries.
TEST_F(CampaignRules, TheBestiaryAnswersNoAndMarksNothingOutsideItsEntries) {
    Globals().SetKeyValue("BESTIARY_KNOWN_256", 1);
    Globals().SetKeyValue("BESTIARY_KNOWN_-1", 1);
    EXPECT_FALSE(m_rules.GetBestiaryKnown(256));
    EXPECT_FALSE(m_rules.GetBestiaryKnown(-1));
    Game().GetGroup().Add(Member(0, "ZORUREZI").GetId());
    m_rules.SetBestiaryKnown(300);
    m_rules.SetBestiaryKnown(-7);
    m_game.Step();
    EXPECT_EQ(Globals().FindKey("BESTIARY_KNOWN_300"), nullptr);
}

TEST_F(CampaignRules, TheBestiaryIsMarkedThroughTheLeaderAndOnlyWithOne) {
    m_rules.SetBestiaryKnown(9);
    EXPECT_EQ(m_rules.m_bestiaryCache[9], -1);
    Game().GetGroup().Add(Member(0, "ZORUREZI").GetId());
    m_rules.SetBestiaryKnown(9);
    EXPECT_EQ(m_rules.m_bestiaryCache[9], 1);
    m_game.Step();
    EXPECT_EQ(Globals().PeekValue("BESTIARY_KNOWN_9"), 1);
}

TEST_F(CampaignRules, TheRingRemarkIsMadeOnceAGameAndOnlyByItsCompanion) {
    CGameSprite& zezar = Member(0, "ZEZAR");
    CGameSprite& rovov = Member(1, "ROVOV");
    EXPECT_EQ(m_rules.GetZezarRingJoke(rovov), 0u);
    const uint32_t remark = m_rules.GetZezarRingJoke(zezar);
    EXPECT_TRUE(remark == 0xF0070B || remark == 0xF0070C) << remark;
    EXPECT_EQ(Globals().PeekValue("Zezar_Ring_Equipped"), 2);
    EXPECT_EQ(m_rules.GetZezarRingJoke(zezar), 0u);
}

TEST_F(CampaignRules, TheProtagonistSeesFartherWithEachLevel) {
    EXPECT_EQ(m_rules.SetZorureziExploreRange(), 14);
    CGameSprite& protagonist = Member(0, "ZORUREZI");
    protagonist.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_LEVEL1, 10);
    protagonist.m_baseStats.m_level1 = 10;
    EXPECT_EQ(m_rules.SetZorureziExploreRange(), 24);
}

// The dark hides only at night, in the areas that say so, and only where the light is no brighter than the night's
// 100 of red and green and 200 of blue.
TEST_F(CampaignRules, OnlyTheNightOfADarkAreaHidesAThief) {
    CGameSprite& thief = AddCreature(MakeCreaturePlan(), {100, 100});
    const auto lit = [&](uint32_t color) {
        const std::vector<tagRGBQUAD> colors(16, tagRGBQUAD::FromColor(color));
        dimmServiceFromMemory("DARKMAP", RES_BMP, WriteIndexedBmp({16, 16}, Bytes(256, 0), colors, 4));
        m_area->GetHeightAndLight().m_lightMap.SetResRef("DARKMAP");
    };
    const auto at = [&](uint32_t timeOfDay) {
        Game().m_worldTime.m_gameTime = 3 * CTimerWorld::TIMESCALE_MSEC_PER_DAY + timeOfDay;
        return m_rules.IsSpriteInDark(thief);
    };
    lit(MakeColor(100, 100, 200));
    EXPECT_FALSE(at(0)) << "an area that is not marked has no dark";
    m_area->m_header.type |= AreaHeader::TYPE_CAMPAIGN_DAY_NIGHT;
    const std::pair<uint32_t, bool> times[] = {{0, true}, {26999, true}, {27000, false}, {98999, false}, {99000, true}};
    for (auto [time, dark] : times) EXPECT_EQ(at(time), dark) << time;

    const std::pair<uint32_t, bool> lights[] = {{MakeColor(101, 0, 0), false},
                                                {MakeColor(0, 101, 0), false},
                                                {MakeColor(0, 0, 201), false},
                                                {MakeColor(20, 30, 40), true}};
    for (auto [light, dark] : lights) {
        lit(light);
        EXPECT_EQ(at(0), dark) << std::hex << light;
    }
}

// A change of alignment or faction looks again at what the first member may wear, whatever the name's letter case.
TEST_F(CampaignRules, AChangedAlignmentOrFactionBringsTheRecordBackToTheFirstMember) {
    const ScopedEngineMode campaign(3);
    Member(0, "ZORUREZI");
    Member(1, "ROVOV");
    CScreenCharacter& record = *g_pTavoshMivrel->GetEngineCharacter();
    const std::pair<const char*, int32_t> cases[] = {{"CHAOS", 1},        {"LAWFUL", 1},        {"law", 0},
                                                     {"Join_Riotmen", 0}, {"JOIN_FORGEMEN", 0}, {"GOOD", 0}};
    for (auto [name, selected] : cases) {
        record.SetSelectedCharacter(1);
        m_rules.GlobalChanged(name);
        EXPECT_EQ(record.GetSelectedCharacter(), selected) << name;
    }
}

TEST_F(CampaignRules, FactionsComeFromTheStorysVariablesForTheProtagonistAndFromTheirOwnByteForOthers) {
    CGameSprite& protagonist = Member(0, "ZORUREZI");
    protagonist.m_baseStats.m_flags |= 0x58;
    // Each shown faction as "frame:description ".
    const auto pushed = [&](const CGameSprite& creature) {
        LuaStackGuard guard;
        {
            LuaTable record(g_lua);
            m_rules.PushFactionInfo(creature);
            LuaPush(g_lua, record);
        }
        LuaPopIntoGlobal(g_lua, "record");
        EXPECT_EQ(LuaGetGlobal<int32_t>("record.factions.current"), 1);
        LuaRun("shown = '' for _, f in ipairs(record.factions.joinedFactions) do "
               "shown = shown .. string.format('%d:%X ', f.frame, f.description) end");
        return LuaGetGlobal<CString>("shown");
    };
    EXPECT_EQ(pushed(protagonist), "0:F00536 ");
    Globals().SetKeyValue("Join_Forgemen", 6);
    Globals().SetKeyValue("Join_Riotmen", 3);
    EXPECT_EQ(pushed(protagonist), "7:F00537 5:F0053B ");

    CGameSprite& other = Member(1, "ROVOV");
    other.m_baseStats.m_faction = 12;
    EXPECT_EQ(pushed(other), "1:F00535 ");
}

TEST_F(CampaignRules, ADialogueLineNamesItsSpeakerWithADashAndAReplyByItsNumber) {
    LuaRun(
        "function addDialogMessage(line, marker, opening) got = {line = line, marker = marker, opening = opening} end");
    struct Case {
        const char* name;
        const char* text;
        int32_t marker;
        const char* line;
    };
    const Case cases[] = {
        {"Vuzar", "Hello", -1, "^0xff00ff00Vuzar^- - ^0xffffffffHello^-"},
        {"2", "Go on.", 3, "    ^0xff00ff002.^- ^0xffffffffGo on.^-"},
        {"", "Hello", -1, "^0xffffffffHello^-"},
        {"", "", 5, ""},
    };
    for (const Case& c : cases) {
        LuaRun("got = nil");
        m_rules.DisplayDialogText(c.name, c.text, 0x00FF00, 0xFFFFFF, c.marker, true);
        EXPECT_EQ(LuaGetGlobal<CString>("got.line"), c.line) << c.name;
        LuaRun(FormatString("markerShown = got.marker == %s", c.marker == -1 ? "nil" : std::to_string(c.marker).c_str())
                   .View());
        EXPECT_TRUE(LuaGetGlobal<bool>("markerShown")) << c.name;
        EXPECT_TRUE(LuaGetGlobal<bool>("got.opening")) << c.name;
    }
}

TEST(CampaignAngles, HoldTheTunedDegreesAndTheirForeshortenedCopies) {
    const COstravelle rules;
    EXPECT_EQ(rules.m_sinTable[0], 0.0);
    EXPECT_EQ(rules.m_cosTable[0], 1.0);
    EXPECT_EQ(rules.m_sinTable[90], std::sin(90 * 0.017453292519444445));
    EXPECT_NE(rules.m_sinTable[180], std::sin(M_PI));
    EXPECT_NEAR(rules.m_cosTableScaled[60], 0.375, 1e-9);
    EXPECT_EQ(rules.m_sinTableScaled[30], rules.m_sinTable[30] * 3 * 0.25);
}

TEST_F(CampaignRules, WithoutALeaderTheSpecialToolbarIsEmpty) {
    std::array<int32_t, COstravelle::SPECIAL_BUTTONS> types{};
    EXPECT_EQ(m_rules.SetButtonArraySpecials(types.data()), 0);
    for (const int32_t type : types) EXPECT_EQ(type, CZorButtonArray::BUTTON_NONE);
    EXPECT_FALSE(m_rules.SpecialAbilitiesContextClickable());
    EXPECT_FALSE(m_rules.SpellContextClickable());
}

TEST_F(CampaignRules, TheThievesSkillsComeFirstAndOnlyForTheThieves) {
    CGameSprite& rovov = Member(0, "ROVOV");
    CGameSprite& vuzar = Member(1, "VUZAR");
    std::array<int32_t, COstravelle::SPECIAL_BUTTONS> types{};
    Game().GetGroup().Add(rovov.GetId());
    EXPECT_EQ(m_rules.SetButtonArraySpecials(types.data()), 3);
    EXPECT_EQ(types[0], CZorButtonArray::BUTTON_FIND_TRAPS);
    EXPECT_EQ(types[1], CZorButtonArray::BUTTON_PICK_POCKETS);
    EXPECT_EQ(types[2], CZorButtonArray::BUTTON_STEALTH);
    EXPECT_EQ(types[3], CZorButtonArray::BUTTON_NONE);
    EXPECT_TRUE(m_rules.SpecialAbilitiesContextClickable());
    EXPECT_TRUE(m_rules.IsThief(&rovov));
    EXPECT_FALSE(m_rules.IsThief(&vuzar));

    Game().GetGroup().Remove(rovov.GetId());
    Game().GetGroup().Add(vuzar.GetId());
    EXPECT_EQ(m_rules.SetButtonArraySpecials(types.data()), 0);
    EXPECT_FALSE(m_rules.SpecialAbilitiesContextClickable());
}

// An empty inventory slot shows what belongs in it, for some kinds by who wears it.
class CampaignSlots : public ItemObjectsTest {
protected:
    void SetUp() override {
        SetUpSlots(R"(TYPE OFFSET COUNT BUTTON SAVE
                      FIST   9    0      1     -1     -1
                      WEAPON 14   1      1     10     1
                      LENS   20   2      1     11     2
                      EYE    16   3      1     12     3
                      PACK   12   4      1     13     4)",
                   R"(SLOTS
                      MAGE 2)");
    }
    COstravelle m_rules;
};

TEST_F(CampaignSlots, AnEmptySlotShowsItsKindsPictureAndSomeWearersOwn) {
    struct Case {
        const char* wearer;
        int32_t button;
        const char* picture;
    };
    const Case cases[] = {
        {"ZORUREZI", 10, "IVISWRD"},  {"DEDEZA", 10, "IVPIBOW"}, {"ZODEZ", 10, "IVPITETH"},
        {"DEDEZA", 11, "IVPILENS"},   {"VEVOV", 11, "IVSLOT"},   {"ROVOV", 11, "IVPIEARL"},
        {"ZORUREZI", 12, "IVPIEYER"}, {"ROVOV", 12, "IVPIEARR"}, {"ROVOV", 13, "IVSLOT"},
        {"ROVOV", 99, "IVSLOT"},
    };
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC, {100, 100});
    for (const Case& c : cases) {
        creature.m_szScriptName = c.wearer;
        EXPECT_EQ(m_rules.GetInventoryPlaceholder(&creature, c.button), c.picture) << c.wearer << " " << c.button;
    }
}

}  // namespace

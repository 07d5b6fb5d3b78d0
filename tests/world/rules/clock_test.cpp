#include <map>

#include "foundation/lua.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "support/engine_mode.h"
#include "support/game/test_objects.h"
#include "world/rules/rule_tables.h"

namespace {

class Clock : public ObjectsTest {
protected:
    void SetUp() override {
        m_game.AddResource("months.2da", "2DA V1.0\n0\nDAYS NAME\n0 30 1\n1 1 2\n2 30 1\n");
        m_game.AddResource(
            "years.2da",
            "2DA V1.0\n0\nVALUE\nSTARTYEAR 900\nSTARTTIME 300\nNORMALDAYMONTHFORMAT 3\nSPECIALDAYMONTHFORMAT 4\n");
        m_game.AddResource("enginest.2da", EngineStrings());
        const std::vector<CString> texts = {"",
                                            "Thaw",
                                            "Feast",
                                            "<DAY> <MONTHNAME>",
                                            "<MONTHNAME>",
                                            "<DAYANDMONTH> <YEAR> <HOUR>:<MINUTE>, <DURATION>",
                                            "and",
                                            "<GAMEDAYS> days",
                                            "a day",
                                            "hours",
                                            "an hour"};
        for (uint32_t strref = 1; strref < texts.size(); ++strref) m_game.SetString(strref, {texts[strref]});
        ObjectsTest::SetUp();
    }

    static CString EngineStrings() {
        const std::map<int, int> used = {{820, 6}, {937, 7}, {938, 8}, {1022, 9}, {1023, 10}};
        CString table = "2DA V1.0\n0\nSTRREF\n";
        for (int row = 0; row <= 1023; ++row)
            table += FormatString("%d %d\n", row, used.contains(row) ? used.at(row) : 0);
        return table;
    }

    CString Token(const char* name) { return m_game.App().GetTlkTable().m_tokens[name]; }
    static CTimerWorld& Time() { return Game().m_worldTime; }
};

TEST_F(Clock, StepsEverySecondFrameAndTakesATickBackWhenStopped) {
    const auto frames = [&](bool force) {
        for (int frame = 0; frame < 10; ++frame) {
            ++m_game.App().m_nAsyncCounter;
            Time().UpdateTime(force);
        }
        return Time().m_gameTime;
    };
    Time().StopTime();
    EXPECT_EQ(frames(false), 0u);
    EXPECT_EQ(frames(true), 5u);
    Time().StartTime();
    EXPECT_EQ(frames(false), 10u);
    Time().StopTime();
    EXPECT_EQ(Time().m_gameTime, 9u);
}

TEST_F(Clock, TheCampaignsScriptsHearOfEveryTickTakenBack) {
    ASSERT_TRUE(LuaRun("takenBack = 0 function incrementHorribleClockHack() takenBack = takenBack + 1 end"));
    const auto stopAt = [&](uint32_t time) {
        Time().m_gameTime = time;
        Time().StartTime();
        Time().StopTime();
        return LuaGetGlobal<int32_t>("takenBack");
    };
    EXPECT_EQ(stopAt(50), 0) << "only the campaign counts them";
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    EXPECT_EQ(stopAt(50), 1);
    EXPECT_EQ(stopAt(0), 1) << "a clock at its start has no tick to give back";
    EXPECT_EQ(Time().m_gameTime, 0u);
}

TEST_F(Clock, JumpsOfMoreThanAMinuteBringTheAreaAlong) {
    Time().AddCurrentTime(900);
    EXPECT_EQ(Time().m_gameTime, 0u);
    Time().AddCurrentTime(901);
    Time().AdvanceCurrentTime(901);
    EXPECT_EQ(Time().m_gameTime, 901u);
    Time().AdvanceCurrentTime(900);
    EXPECT_EQ(Time().m_gameTime, 108900u);
    EXPECT_EQ(WorldScreen().m_pending.m_nTimeAdvanced, 107999);

    const std::pair<uint32_t, int> levels[] = {{27000, 0}, {29250, 128}, {54000, 255}, {96750, 127}, {100000, 255}};
    for (const auto& [time, level] : levels) {
        Time().AdvanceCurrentTime(time);
        EXPECT_EQ(Time().m_nLastLevel, level) << time;
    }

    OpenSession(false);
    EXPECT_FALSE(Time().AddCurrentTime(5000)) << "there is no host to ask";
    EXPECT_EQ(Time().GetTimeOfDay(), 100000u);
}

TEST_F(Clock, WordsDatesAndDurations) {
    constexpr uint32_t DAY = 108000;
    EXPECT_EQ(CTimerWorld::GetCurrentTimeString(1800, 5).View(), "1 Thaw 900 1:02, hours");
    EXPECT_EQ(CTimerWorld::GetCurrentTimeString2(DAY + 4500 + 1800, 5).View(), "2 Thaw 900 2:24, a day and an hour");
    EXPECT_EQ(Token("DURATIONNOAND").View(), "a day an hour");
    EXPECT_EQ(Token("HOURS_ELAPSED").View(), "25");
    EXPECT_EQ(CTimerWorld::GetCurrentTimeString(91 * DAY, 5).View(), "Feast 901 1:00, 91 days and hours");

    Rules().LoadTable(CRuleTables::MONTHS, "missing");
    CTimerWorld::GetCurrentTimeString(4500, 5);
    EXPECT_EQ(Token("HOUR").View(), "2");
    EXPECT_EQ(Token("DURATION").View(), "an hour");

    const std::pair<uint32_t, const char*> faces[] = {{0, "12:00AM"}, {54000, "12:00PM"}, {DAY - 1, "11:59PM"}};
    for (const auto& [time, face] : faces) {
        Time().m_gameTime = time;
        Time().GetCurrentClockTime();
        EXPECT_EQ((Token("CLOCK_HOUR") + ":" + Token("CLOCK_MINUTE") + Token("CLOCK_AMPM")).View(), face);
    }
}

}  // namespace

#include "world/area/weather/weather.h"

#include <gtest/gtest.h>

#include "net/transport/network.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "world/area/weather/fog.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

constexpr uint32_t STEP = CWeather::WEATHER_TRANSITION_TIME;
constexpr uint32_t HOUR = CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
constexpr uint32_t HOSTS_DURATION = CWeather::WEATHER_DURATION_MULTIPLAYER;
constexpr uint16_t TYPE_AND_LEVEL = 0x0F;

class Weather : public testing::Test {
protected:
    Weather() {
        m_game.Start();
        m_weather.emplace();
        m_area = Game().m_pMasterArea = &MakeTestArea("FIELD");
        m_area->m_header.type = AreaHeader::TYPE_WEATHER;
        m_area->GetView().m_rectView = {0, 0, 640, 480};
        Game().SetVisibleArea(m_area->m_id);
        Game().m_worldTime.m_bActive = true;
        Now() = 10;
    }
    ~Weather() override { Network().m_bSessionOpen = false; }

    static uint32_t& Now() { return Game().m_worldTime.m_gameTime; }
    // A session also takes the chance out of the weather's length.
    static void OpenSession(bool host) {
        Network().m_bSessionOpen = true;
        Network().m_bIsHost = host;
    }
    void Begin(CWeather::Type type) { m_weather->SetCurrentWeather(m_area, Now(), type); }
    void Run(uint32_t ticks) {
        while (ticks-- > 0) {
            ++Now();
            m_weather->Update();
        }
    }
    int Kind() const { return m_weather->Marshal() & TYPE_AND_LEVEL; }

    TestGame m_game;
    std::optional<CWeather> m_weather;
    CGameArea* m_area = nullptr;
};

TEST_F(Weather, RainGathersGrowsWanesAndClears) {
    OpenSession(true);
    m_area->m_header.lightningProbability = 33;
    Begin(CWeather::RAIN);

    // Each in the middle of its phase.
    const struct {
        uint32_t wait;
        uint16_t state;
        int density;
        uint32_t tint;
        int ambients;
    } phases[] = {
        {STEP / 2, 0x181, 0, 0xDADADA, 100},       {STEP, 0x185, 25, 0xB4B4B4, 0},
        {STEP, 0x189, 100, 0xB4B4B4, 0},           {STEP, 0x18D, 250, 0xB4B4B4, 0},
        {HOSTS_DURATION, 0x089, 100, 0xB4B4B4, 0}, {STEP, 0x085, 25, 0xB4B4B4, 0},
        {STEP, 0x081, 1, 0xD9D9D9, 100},           {STEP / 2, 0, 0, 0xFFFFFF, 100},
    };
    for (const auto& phase : phases) {
        Run(phase.wait);
        SCOPED_TRACE(Now());
        EXPECT_EQ(m_weather->Marshal(), phase.state);
        EXPECT_EQ(m_weather->GetDensity(), phase.density);
        EXPECT_EQ(m_weather->GetWind(), phase.ambients);
        EXPECT_EQ(m_area->GetView().m_rgbWeather, phase.tint);
        EXPECT_EQ(m_area->GetView().m_nRainLevel, phase.state & CWeather::HEAVY);
    }
}

TEST_F(Weather, BeginsByItselfOnTheHourAndNeverOnAClient) {
    m_area->m_header.snowProbability = m_area->m_header.fogProbability = 100;
    Now() = HOUR - 3;
    Run(2);
    EXPECT_EQ(Kind(), CWeather::NONE);
    OpenSession(false);
    Run(1);
    EXPECT_EQ(Kind(), CWeather::NONE);

    OpenSession(true);
    Run(HOUR);
    EXPECT_EQ(Kind(), CWeather::SNOW);
    Options().m_bWeatherEnabled = false;
    Run(1);
    EXPECT_EQ(Kind(), CWeather::NONE);
}

TEST_F(Weather, AJumpOfTheClockLandsInThePhaseThatIsDue) {
    OpenSession(true);
    const std::pair<uint32_t, uint16_t> jumps[] = {
        {STEP - 1, 0x102},
        {STEP, 0x106},
        {3 * STEP - 1, 0x10A},
        {HOSTS_DURATION + 3 * STEP - 1, 0x10E},
        {HOSTS_DURATION + 3 * STEP, 0x00A},
        {HOSTS_DURATION + 4 * STEP, 0x006},
        {HOSTS_DURATION + 6 * STEP - 1, 0x002},
    };
    for (const auto& [ticks, state] : jumps) {
        Begin(CWeather::SNOW);
        Now() += ticks;
        m_weather->CompressTime();
        EXPECT_EQ(m_weather->Marshal(), state) << ticks;
    }
    Now() += STEP;
    m_weather->CompressTime();
    EXPECT_EQ(Kind(), CWeather::NONE);

    // A clock put back to before the weather began leaves no phase for it.
    Begin(CWeather::RAIN);
    Now() -= 1;
    m_weather->CompressTime();
    EXPECT_EQ(Kind(), CWeather::NONE);
}

TEST_F(Weather, AStateWordIsTakenUpOnlyWhereThereIsWeather) {
    constexpr uint16_t THUNDERSTORM = 0x1CD;
    OpenSession(false);
    m_weather->SetCurrentWeather(m_area, THUNDERSTORM);
    Run(HOSTS_DURATION - 1);
    EXPECT_EQ(m_weather->Marshal(), THUNDERSTORM);
    EXPECT_EQ(m_weather->GetDensity(), 250);
    EXPECT_EQ(m_weather->GetWind(), 0);
    m_weather->OnAreaChange(true);
    EXPECT_EQ(m_weather->GetWind(), 100);

    m_area->m_header.type = 0;
    m_weather->SetCurrentWeather(m_area, THUNDERSTORM);
    EXPECT_EQ(Kind(), CWeather::NONE);
}

TEST_F(Weather, StillBeginsInAGameWhoseClockIsBehindThatOfTheLast) {
    Now() = 50 * HOUR;
    Run(1);
    m_weather->CancelCurrentWeather(nullptr, 0);
    m_weather->Unmarshal(CWeather::NONE);
    m_area->m_header.rainProbability = 100;
    Now() = HOUR - 1;
    Run(1);
    EXPECT_EQ(Kind(), CWeather::RAIN);
}

// The world screen's weather outlives the game: a client that played on its own before it joined a session would go
// on in the rain that only the host's word could end.
TEST_F(Weather, EndsWithTheGame) {
    CWeather& shown = WorldScreen().GetWeather();
    shown.SetCurrentWeather(m_area, Now(), CWeather::RAIN);
    ASSERT_EQ(shown.Marshal() & TYPE_AND_LEVEL, CWeather::RAIN);
    Game().DestroyGame(false, false);
    EXPECT_EQ(shown.Marshal() & TYPE_AND_LEVEL, CWeather::NONE);
}

int ThickestOf(const CFog& fog) {
    int thickest = 0;
    for (int row = 1; row <= FluidField::SIZE; ++row) {
        for (int column = 1; column <= FluidField::SIZE; ++column) {
            EXPECT_GE(fog.GetOpacity(column, row), 0);
            thickest = std::max(thickest, fog.GetOpacity(column, row));
        }
    }
    return thickest;
}

TEST(Fog, NoContrastTakesTheOpacityOutOfItsRange) {
    const std::pair<int32_t, int> cases[] = {{85, 100}, {259, 200}, {300, 200}, {INT32_MAX, 200}, {INT32_MIN, 0}};
    for (const auto& [contrast, expected] : cases) {
        CFog fog({.contrast = contrast, .alpha = 0.5f}, std::nullopt, false);
        fog.FogUpdate(0);
        fog.FogUpdate(0);
        EXPECT_EQ(ThickestOf(fog), expected) << contrast;
    }
}

TEST(Fog, APointSourceFeedsItOnlyWhileItLastsAndOnlyOnTheGrid) {
    const auto prewarmed = [](CPoint point, int32_t duration) {
        return CFog({.contrast = 85, .alpha = 1, .preDisperseSeconds = 1},
                    FogPointSettings{.amount = 20, .duration = duration, .point = point}, true);
    };
    const CFog fed = prewarmed({1000, 1000}, 100);
    EXPECT_GT(fed.GetOpacity(17, 25), 50);
    EXPECT_EQ(fed.GetOpacity(40, 25), 0);
    EXPECT_EQ(ThickestOf(prewarmed({1000, 1000}, 0)), 0);
    EXPECT_EQ(ThickestOf(prewarmed({INT32_MAX, -5000}, 100)), 0);
}

TEST(Storm, DropsThatScrollOutComeInMirroredAndStandStillWithTheClock) {
    CRainStorm storm;
    storm.Generate({0, 0, 640, 480});
    const std::vector<CRainDrop> before = storm.GetParticles();
    for (int tick = 0; tick < 20; ++tick) storm.AsynchronousUpdate({100, 0, 740, 480}, false);
    for (int i = 0; i < CRainStorm::DENSITY_HEAVY_STORM; ++i) {
        const CRainDrop& drop = storm.GetParticles()[i];
        const int x = before[i].m_pos.x >> CParticle::RESOLUTION_INC;
        EXPECT_EQ(drop.m_pos.x >> CParticle::RESOLUTION_INC, x < 100 ? 740 - x : x);
        EXPECT_EQ(drop.m_pos.z, before[i].m_pos.z);
        EXPECT_EQ(drop.m_velocity.x, 1100);
    }
}

TEST(Storm, ARecycledDropComesDownAgainFromAStandstillAndAFlakeKeepsItsDrift) {
    const CRect ground = {100, 400, 740, 1040};
    const auto expectAboveGround = [&](const CParticle& particle) {
        EXPECT_EQ(particle.m_pos.z, CRainStorm::RAINDROP_MAX_HEIGHT << CParticle::RESOLUTION_INC);
        const int x = particle.m_pos.x >> CParticle::RESOLUTION_INC;
        const int y = (particle.m_pos.y >> CParticle::RESOLUTION_INC) - CSnowStorm::SNOWFLAKE_MAX_HEIGHT;
        EXPECT_TRUE(x >= ground.left && x < ground.right) << x;
        EXPECT_TRUE(y >= ground.top && y < ground.bottom) << y;
    };
    for (int round = 0; round < 20; ++round) {
        CRainDrop drop;
        drop.m_velocity = {CRainDrop::VELOCITY_LIGHT_WIND, 3, -700};
        CRainStorm::RecycleDrop(drop, ground);
        expectAboveGround(drop);
        EXPECT_EQ(drop.m_velocity.x, 0);
        EXPECT_EQ(drop.m_velocity.z, 0);

        CSnowFlake flake;
        const int32_t drift = flake.m_velocity.x;
        CSnowStorm::RecycleFlake(flake, ground);
        expectAboveGround(flake);
        EXPECT_EQ(flake.m_velocity.x, drift);
    }

    CRainStorm storm;
    storm.GenerateDrops({0, 0}, {0, 0, 640, 480});
    EXPECT_EQ(storm.m_nDrops, CRainDrop::STORM_SIZE);
    storm.UnInitialize();
    EXPECT_EQ(storm.m_nDrops, 0u);
    EXPECT_FALSE(storm.HasParticles());
}

TEST(Fog, ColoursAreMergedChannelByChannel) {
    const struct {
        uint32_t a, b, t, merged;
    } cases[] = {
        {0x0000FF, 0x00FF00, 51, 0x00CC33},
        {0xFF123456, 0x00ABCDEF, 255, 0x123456},
        {0x123456, 0xABCDEF, 0, 0xABCDEF},
        {0xFFFFFF, 0x000000, 128, 0x808080},
    };
    for (const auto& c : cases) EXPECT_EQ(CFog::MergeColors(c.a, c.b, c.t), c.merged) << c.t;
}

TEST(Storm, AFlakeSwaysDownAndLiesAWhileBeforeItStartsAgain) {
    CSnowFlake flake;
    flake.m_pos = {0, 0, CSnowStorm::MAX_HEIGHT << CParticle::RESOLUTION_INC};
    int widest = 0;
    while (flake.m_pos.z > 0) {
        ASSERT_FALSE(flake.Fall(true));
        widest = std::max(widest, std::abs(flake.m_pos.x) >> CParticle::RESOLUTION_INC);
    }
    EXPECT_TRUE(widest >= CSnowFlake::MIN_DRIFT_WIDTH && widest < CSnowFlake::MAX_DRIFT_WIDTH) << widest;
    for (int tick = 2; tick < CSnowFlake::DEFAULT_MELT_TIME; ++tick) ASSERT_FALSE(flake.Fall(true));
    EXPECT_TRUE(flake.Fall(true));
}

}  // namespace

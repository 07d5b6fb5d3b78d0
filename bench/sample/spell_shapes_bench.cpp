// A whole frame of the village at 1280 by 720, as the player sees it after going on with the sample's saved game,
// while the mage's frost fans out 320 pixels (ten layers: the cone and its 65 pieces) and the thief holds a fire lance
// of 255 links across the view, against the same frame without them. On whatever OpenGL the machine has (a software
// one where there is no graphics card).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/projectiles/cone.h"
#include "world/projectiles/scorcher.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr CSize SCREEN{1280, 720};
constexpr uint16_t FROST_CONE = 25;
constexpr uint16_t FIRE_LANCE = 7;  // the sample's
constexpr int32_t FAN_REACH = 320;
constexpr int32_t LANCE_LENGTH = 600;
constexpr int16_t LANCE_STEP = 2;  // pixels between links: the 300 it would take are cut to 255
constexpr int FRAMES = 300;

CGameSprite* Member(const char* name) {
    for (int slot = 0; slot < Game().GetNumCharacters(); ++slot) {
        auto* member = FindObject<CGameSprite>(Game().GetCharacterId(slot));
        if (member && member->m_szScriptName.View() == name) return member;
    }
    return nullptr;
}

// The milliseconds of each of that many frames, each until its picture is finished: a software renderer may
// otherwise still be painting it when the next begins.
std::vector<double> Frames(TestGame& game, int count, auto&& beforeEach) {
    using Finish = void (*)();
    static const auto finish = reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"));
    std::vector<double> frames;
    for (int i = 0; i < count; ++i) {
        beforeEach();
        const Clock::time_point start = Clock::now();
        game.Step();
        if (finish) finish();
        frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::ranges::sort(frames);
    return frames;
}

// Of sorted frames. What else the machine does shows in the slow ones: the fastest tenth is what the frame costs.
double Median(const std::vector<double>& frames) { return frames[frames.size() / 2]; }
double Fastest(const std::vector<double>& frames) { return frames[frames.size() / 10]; }

// The fan and the lance stay as long as the frames are counted.
void KeepShowing() {
    for (const int32_t id : Game().GetObjectArray().GetIds()) {
        CGameObject* object = FindObject(id);
        if (auto* cone = dynamic_cast<CProjectileConeOfCold*>(object)) cone->m_life = CProjectileConeOfCold::LIFE;
        if (auto* piece = dynamic_cast<CProjectileSegment*>(object)) piece->m_life = CProjectileConeOfCold::LIFE;
        if (auto* lance = dynamic_cast<CProjectileNewScorcher*>(object))
            lance->m_timeLeft = CProjectileNewScorcher::LIFE;
    }
}

void FrameWithAFanAndALance(benchmark::State& state) {
    TestGame game;
    game.SetOption("Window", "w", std::to_string(SCREEN.cx));
    game.SetOption("Window", "h", std::to_string(SCREEN.cy));
    if (!game.ContinueSavedGame(SAMPLE_FOLDER)) return state.SkipWithError("the saved game does not go on");
    CGameArea& village = *Game().GetVisibleArea();
    CGameSprite* mage = Member("mage");
    CGameSprite* thief = Member("thief");
    if (!mage || !thief) return state.SkipWithError("no mage or thief");
    game.Step(30);

    for (auto _ : state) {
        const std::vector<double> without = Frames(game, FRAMES, [] {});

        CProjectile* fan = CProjectile::DecodeProjectile(FROST_CONE, mage, 9, nullptr);
        const CPoint fanStart = CProjectile::GetStart(mage->GetId(), mage->GetPos(), true);
        fan->Fire(&village, mage->GetId(), NO_OBJECT, fanStart + CPoint{FAN_REACH + 10, 0}, 0, 0);
        const std::vector<double> withTheFan = Frames(game, FRAMES, KeepShowing);

        CProjectile* lance = CProjectile::DecodeProjectile(FIRE_LANCE, thief, 9, nullptr);
        lance->m_speed = LANCE_STEP;
        const CPoint lanceStart = CProjectile::GetStart(thief->GetId(), thief->GetPos(), true);
        lance->Fire(&village, thief->GetId(), NO_OBJECT, lanceStart + CPoint{-LANCE_LENGTH, 40}, 0, 0);
        const std::vector<double> with = Frames(game, FRAMES, KeepShowing);
        KeepPicture("spell_shapes", game.App().GetVideoMode()->ReadScreen());

        int pieces = 0;
        int links = 0;
        for (const int32_t id : Game().GetObjectArray().GetIds()) {
            pieces += dynamic_cast<CProjectileSegment*>(FindObject(id)) != nullptr;
            if (auto* shown = dynamic_cast<CProjectileNewScorcher*>(FindObject(id))) links = shown->m_segmentCount;
        }
        state.counters["pieces"] = pieces;
        state.counters["links"] = links;
        state.counters["without_ms"] = Median(without);
        state.counters["with_ms"] = Median(with);
        state.counters["with_p95_ms"] = with[with.size() * 95 / 100];
        state.counters["fastest_without_ms"] = Fastest(without);
        state.counters["fastest_with_fan_ms"] = Fastest(withTheFan);
        state.counters["fastest_with_ms"] = Fastest(with);
        state.counters["share_of_frame"] = (Fastest(with) - Fastest(without)) / Fastest(with);
    }
}
BENCHMARK(FrameWithAFanAndALance)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// A frame of the village at 1280 by 720 during each of the campaign's spell scenes that the other benchmarks leave
// out, one row of the table each, against the 25 ms of a frame at 40 a second. Each spell is cast by the party's
// leader at a villager a little way off, with the game's content taken as the campaign's (engine mode 3). A scene that
// ends is cast again after a pause off the clock, so that every frame measured is one during a scene or the one of a
// cast; a spell that is over at once is measured in the frames of its casts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "campaign/ostravelle.h"
#include "support/engine_mode.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/vid_mode.h"
#include "village_stage.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/projectiles/projectile.h"

namespace {

constexpr int LEVEL = 20;
constexpr int FRAMES = 240;
constexpr int SCENE_PAUSE = 60;  // frames between a scene's end and the next cast: the light comes back
constexpr int SPELL_PAUSE = 2;   // and between the casts of a spell that is over in a frame or two

struct Scene {
    const char* name;
    uint16_t projectile;
    int pause;  // frames off the clock before the next cast
};

// By their built-in projectile ids. Meteor Storm, Bladestorm, Conflagration and the word that kills have their own.
constexpr Scene SCENES[] = {
    {"CelestialHost", 254, SCENE_PAUSE},
    {"HowlOfPandemonium", 231, SCENE_PAUSE},
    {"Strength", 223, SPELL_PAUSE},
    {"ImprovedStrength", 228, SPELL_PAUSE},
    {"PowerOfOne", 287, SPELL_PAUSE},
    {"VampiricTouch", 263, SPELL_PAUSE},
    {"MissileOfPatience", 238, SCENE_PAUSE},
    {"DeathBolt", 250, SCENE_PAUSE},
    {"IceKnife", 221, SPELL_PAUSE},
    {"RuneOfVossmir", 300, SCENE_PAUSE},
    {"AxOfVossmir", 241, SPELL_PAUSE},
    {"FireAndIce", 245, SCENE_PAUSE},
    {"StygianIceStorm", 248, SCENE_PAUSE},
    {"PowerWordBlind", 252, SCENE_PAUSE},
    {"GlobeOfInvulnerability", 266, SCENE_PAUSE},
};

// By id: a scene may take either away.
struct Players {
    int32_t caster = NO_OBJECT;
    int32_t target = NO_OBJECT;
};

// A villager a little way off in the view, made a foe for the next scene to strike.
bool NewTarget(Players& stage) {
    CGameArea& village = *Game().GetVisibleArea();
    const auto* caster = FindObject<CGameSprite>(stage.caster);
    if (!caster) return false;
    const CPoint at = caster->GetPos() + CPoint{200, 60};
    CGameSprite* target = CGameSprite::Create(CResRef("smith"), {.m_startPoint = at}, 0);
    if (!target) return false;
    CAIObjectType type = target->GetAIType();
    type.m_nEA = CAIObjectType::EA_ENEMY;
    target->SetAIType(type, true, true);
    target->AddToArea(&village, at, 0, target->GetStartingList());
    village.SortLists();
    stage.target = target->GetId();
    return true;
}

// The leader, and a villager to cast at.
bool SetThePlayers(TestGame& game, Players& stage) {
    if (!ContinueTheSample(game)) return false;
    stage.caster = Game().GetCharacterId(0);
    if (!NewTarget(stage)) return false;
    game.Step(30);
    return true;
}

// The scene cast now: its id, or NO_OBJECT for a spell that was over as it was fired; nothing when there was nobody
// to cast it or it could not be made.
std::optional<int32_t> Cast(const Players& stage, uint16_t projectile) {
    auto* caster = FindObject<CGameSprite>(stage.caster);
    const auto* target = FindObject<CGameSprite>(stage.target);
    if (!caster || !target) return std::nullopt;
    CProjectile* scene = CProjectile::DecodeProjectile(projectile, caster, LEVEL, nullptr);
    if (!scene) return std::nullopt;
    // Fire gives no when the spell did its work at once and did not stay in the area.
    if (!scene->Fire(Game().GetVisibleArea(), stage.caster, stage.target, target->GetPos(), 0, 0)) return NO_OBJECT;
    return scene->GetId();
}

// The villager that the last scene felled or took away makes way for another.
bool TargetStands(Players& stage) {
    const auto* target = FindObject<CGameSprite>(stage.target);
    return (target && !target->IsDead()) || NewTarget(stage);
}

void Measure(benchmark::State& state, const Scene& row) {
    ScopedEngineMode campaign(3);
    TestGame game;
    Players stage;
    if (!SetThePlayers(game, stage)) return state.SkipWithError("the village is not set");
    // The campaign's rules, which grant the scenes their freeze.
    COstravelle rules;
    COstravelle* const before = g_OVK ? g_OVK : std::exchange(g_OVK, &rules);
    int32_t scene = NO_OBJECT;
    std::vector<double> frames;
    for (auto _ : state) {
        // A frame in which the spell is cast counts its casting too.
        const bool casting = !FindObject(scene);
        if (casting && !frames.empty()) {
            state.PauseTiming();
            game.Step(row.pause);
            const bool stands = TargetStands(stage);
            state.ResumeTiming();
            if (!stands) break;
        }
        WaitForTheDrawing();  // of the frames before
        const auto start = std::chrono::steady_clock::now();
        if (casting) {
            const std::optional<int32_t> cast = Cast(stage, row.projectile);
            if (!cast) break;
            scene = *cast;
        }
        game.Step();
        WaitForTheDrawing();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    g_OVK = before;
    if (frames.size() < FRAMES) return state.SkipWithError("the spell could not be cast again");
    KeepPicture(row.name, game.App().GetVideoMode()->ReadScreen());
    Report(state, frames);
}

void RegisterScenes() {
    for (const Scene& row : SCENES) {
        benchmark::RegisterBenchmark((CString("VillageFrameDuring") + row.name).c_str(),
                                     [&row](benchmark::State& state) { Measure(state, row); })
            ->Iterations(FRAMES)
            ->Unit(benchmark::kMillisecond);
    }
}

const bool REGISTERED = (RegisterScenes(), true);

}  // namespace

// A long stretch of play in the sample: a hundred thousand ticks of the world, with the party going down to the cellar
// and back and the game saved now and then, and in the second run fighting a giant rat at every turn, with blows,
// darts, embers and mending. What the game holds should stop growing once it has warmed up: the resident memory and the
// number of objects are taken at each tenth of the run, and the last against the first.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "app/tavosh_mivrel.h"
#include "net/messages/message_handler.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_game.h"
#include "video/image_cache.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/trigger_region.h"
#include "world/rules/game_options.h"
#include "world/script/action.h"
#include "world/script/object_ids.h"

namespace {

constexpr int TICKS = 100'000;
constexpr int TENTH = TICKS / 10;
constexpr int TRAVEL_EVERY = 2'500;
constexpr int SAVE_EVERY = 7'000;
constexpr int FIGHT_EVERY = 1'000;  // ticks: a rat turns up beside the party
constexpr int FIGHT_LENGTH = 600;   // ticks, after which the rat, fallen or not, is taken away with what it left
constexpr int HARDINESS = 20;       // times the party's hit points: nobody of the party falls in the whole run
constexpr double PICTURE_PAGE_MEGABYTES = 4;  // 1024 by 1024 texels of four bytes
constexpr const char* FOE = "giantrat";
constexpr const char* DARTS = "SPWI101";
constexpr const char* EMBERS = "SPWI301";
constexpr const char* MENDING = "SPPR101";
enum Portrait { FIGHTER, MAGE, THIEF, PRIEST };

// A save draws the party's place for its screenshot, and the picture cache takes its pages as the places' pictures come
// and go, while the driver still draws from a page: in the first tenth the game is also saved in the middle of every
// stay, so that the cache has settled when the figure that the rest is measured against is taken.
bool WarmUpSave(int tick) { return tick < TENTH && tick % TRAVEL_EVERY == TRAVEL_EVERY / 2; }

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The party's own village, as the sample's first start leaves it, on the world screen.
bool ContinueTheSample(TestGame& game) { return game.ContinueSavedGame(SAMPLE_FOLDER); }

// One frame of the world as the main loop runs it, less the drawing: the objects deleted last frame are freed, the
// messages go round, and the frame counter that paces the objects' updates moves on.
void Tick(CTavoshMivrel& app, CScreenWorld& world) {
    Game().FreeDiscarded();
    app.GetMessageHandler()->AsynchronousUpdate();
    ++app.m_nAsyncCounter;
    world.AsynchronousUpdate(false);
    app.GetMessageHandler()->PostAsynchronousUpdate();
    Game().SynchronousUpdate();
}

CGameSprite* Member(int portrait) { return FindObject<CGameSprite>(Game().GetCharacterId(portrait)); }

// The party gathers at the area's exit and its leader is sent through it.
void TravelOn() {
    CGameSprite* leader = Member(0);
    CGameArea* area = leader ? leader->GetArea() : nullptr;
    const CVariable* exit = area ? area->m_objectNames.FindKey("Exit") : nullptr;
    const CGameTrigger* region = exit ? FindObject<CGameTrigger>(exit->m_nValue) : nullptr;
    if (!region) return;
    // All of them, or the way out answers that the party must gather first.
    int place = 0;
    for (CGameSprite* member : Game().GetPartyMembers())
        member->JumpToPoint(region->GetPos() + CPoint{24 * place++, 20});
    leader->ClearActions();
    leader->InsertAction(CAIAction(CAIAction::LEAVEAREANAME, {}, region->GetId(), 0));
}

void MakeHardy(CGameSprite& creature) {
    creature.m_baseStats.m_maxHitPoints = static_cast<int16_t>(creature.m_baseStats.m_maxHitPoints * HARDINESS);
    creature.m_baseStats.m_hitPoints = creature.m_baseStats.m_maxHitPoints;
}

void Order(CGameSprite* member, int16_t action, const CGameSprite& target, const char* spell = nullptr) {
    if (!member || member->IsDead() || member->GetArea() != target.GetArea()) return;
    CAIAction order(action, target.GetPos(), 0, 0);
    if (spell) order.m_sString1 = spell;
    if (action != CAIAction::FORCESPELLPOINT) order.m_target = target.GetAIType();
    member->ClearActions();
    member->AddAction(order);
}

// A rat beside the party's leader, an enemy: the fighter and the thief go for it, the mage sends darts and then embers
// at it, and the priest mends the fighter.
int32_t StartAFight() {
    CGameSprite* leader = Member(FIGHTER);
    CGameArea* area = leader ? leader->GetArea() : nullptr;
    if (!area) return NO_OBJECT;
    const CPoint point = leader->GetPos() + CPoint{60, 40};
    CGameSprite* rat = CGameSprite::Create(FOE, {.m_startPoint = point}, 0);
    if (!rat) return NO_OBJECT;
    CAIObjectType type = rat->GetAIType();
    type.m_nEA = CAIObjectIds::EA_ENEMY;
    rat->SetAIType(type, true, true);
    rat->AddToArea(area, point, 0, rat->GetStartingList());
    Order(Member(FIGHTER), CAIAction::ATTACK, *rat);
    Order(Member(THIEF), CAIAction::ATTACK, *rat);
    Order(Member(MAGE), CAIAction::FORCESPELL, *rat, DARTS);
    if (CGameSprite* mage = Member(MAGE); mage && mage->GetArea() == area) {
        CAIAction embers(CAIAction::FORCESPELLPOINT, point, 0, 0);
        embers.m_sString1 = EMBERS;
        mage->AddAction(embers);
    }
    if (CGameSprite* fighter = Member(FIGHTER)) Order(Member(PRIEST), CAIAction::FORCESPELL, *fighter, MENDING);
    return rat->GetId();
}

// The rat is taken away, whether it stands or has fallen, as a player who leaves the place never sees it again.
void EndTheFight(int32_t rat, int& fallen) {
    CGameSprite* foe = FindObject<CGameSprite>(rat);
    if (!foe) return;
    fallen += foe->IsDead();
    foe->RemoveFromArea();
    foe->Destroy();
}

void HundredThousandTicks(benchmark::State& state) {
    const bool fights = state.range(0) != 0;
    TestGame game;
    if (!ContinueTheSample(game)) return state.SkipWithError("the saved game does not go on");
    CGameArea* village = Game().GetVisibleArea();
    // The fade between areas runs with the drawing, which this run leaves out.
    Options().m_bSmoothAreaTransitions = false;
    // and so does the start of the clock once the area has settled.
    Game().m_worldTime.StartTime();
    Game().m_lifecycle.saveName = "000000008-Long run";
    CScreenWorld& world = *game.App().GetEngineWorld();
    if (fights)
        for (CGameSprite* member : Game().GetPartyMembers()) MakeHardy(*member);

    double firstMegabytes = 0, lastMegabytes = 0, mostMegabytes = 0;
    double firstObjects = 0, lastObjects = 0, mostObjects = 0;
    size_t firstPages = 0;
    int journeys = 0, arrivals = 0, saves = 0, foes = 0, fallen = 0;
    int32_t rat = NO_OBJECT;
    const CGameArea* wasIn = village;
    for (auto _ : state) {
        for (int tick = 1; tick <= TICKS; ++tick) {
            Tick(game.App(), world);
            if (const CGameSprite* leader = Member(0); leader && leader->GetArea() != wasIn) {
                arrivals += leader->GetArea() != nullptr;
                wasIn = leader->GetArea();
            }
            if (tick % TRAVEL_EVERY == 0) {
                TravelOn();
                ++journeys;
            }
            if (fights && tick % FIGHT_EVERY == 0) {
                rat = StartAFight();
                foes += rat != NO_OBJECT;
            }
            if (fights && tick % FIGHT_EVERY == FIGHT_LENGTH) EndTheFight(std::exchange(rat, NO_OBJECT), fallen);
            if (tick % SAVE_EVERY == 0 || WarmUpSave(tick)) {
                saves += Game().SaveGame(true, false, true, false);
                Game().FinishPendingSave();
            }
            if (tick % TENTH == 0) {
                lastMegabytes = ResidentMegabytes();
                lastObjects = double(Game().GetObjectArray().GetCount());
                if (tick == TENTH) {
                    firstMegabytes = lastMegabytes;
                    firstObjects = lastObjects;
                    firstPages = ImageCachePageCount();
                }
                mostMegabytes = std::max(mostMegabytes, lastMegabytes);
                mostObjects = std::max(mostObjects, lastObjects);
            }
        }
    }
    const CGameSprite* leader = Member(0);
    state.counters["journeys"] = journeys;
    state.counters["saves"] = saves;
    state.counters["arrivals"] = arrivals;
    state.counters["in_an_area"] = leader && leader->GetArea();
    if (arrivals == 0) state.SkipWithError("the party never arrived anywhere");
    state.counters["foes"] = foes;
    state.counters["foes_fallen"] = fallen;
    state.counters["resident_mb_first_tenth"] = firstMegabytes;
    state.counters["resident_mb_end"] = lastMegabytes;
    state.counters["resident_mb_most"] = mostMegabytes;
    state.counters["objects_first_tenth"] = firstObjects;
    state.counters["objects_end"] = lastObjects;
    state.counters["objects_most"] = mostObjects;
    // The picture cache's pages, a bounded part of the resident memory, and the rest of it.
    const size_t pages = ImageCachePageCount();
    state.counters["picture_pages_first_tenth"] = double(firstPages);
    state.counters["picture_pages_end"] = double(pages);
    state.counters["resident_mb_end_less_new_pages"] =
        lastMegabytes - PICTURE_PAGE_MEGABYTES * (double(pages) - double(firstPages));
}
// Argument 1 fights at every turn, 0 only travels and saves.
BENCHMARK(HundredThousandTicks)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

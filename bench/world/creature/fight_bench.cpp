// Two sides of the sample's kobold archers and giant rats at war in its village, in view of the party: what a tick of
// the world costs while they chase, swing, shoot, bleed and die with a hundred arrows in the air, and what a whole
// frame costs with all of them drawn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "res/dimm.h"
#include "screens/view/zorbelin.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/creature/inventory/slots.h"
#include "world/creature/sprite.h"
#include "world/creature/world_tick.h"
#include "world/game/object_array.h"
#include "world/projectiles/projectile.h"
#include "world/rules/item.h"
#include "world/script/object_ids.h"
#include "writers/image_writers.h"

namespace {

constexpr CSize SCREEN{1280, 720};
constexpr int ROWS = 20;               // of each side, from the top of the view down
constexpr CSize SPACING{44, 30};       // pixels
constexpr int GAP = 120;               // between the front ranks, in pixels
constexpr int ARROWS_IN_FLIGHT = 100;  // the volley in the air, besides the shots of the archers' own rounds
// Times the hit points of their files, fighter by fighter in turn: a quarter soon falls, the rest outlast the figures.
constexpr int HARDINESS[] = {2, 12, 20, 28};
constexpr uint16_t QUIVER = 40;    // arrows, the most that a stack holds
constexpr int WARM_UP_TICKS = 40;  // till the front ranks have met
constexpr int FIGHT_TICKS = 800;   // eight rounds
// Till the fight is in full swing, for each 80 fighters: the volley and the front ranks' blows spread over all of
// them, so that a bigger crowd takes longer to see its first fall.
constexpr int FRAME_WARM_UP_TICKS = 200;
constexpr int FIGHTERS_PER_WARM_UP = 80;
constexpr int FRAMES = 120;

struct Side {
    std::vector<CGameSprite*> archers;
    std::vector<CGameSprite*> fighters;  // archers among them
};

// The party's own village, as the sample's first start leaves it, with nothing that stops the world.
bool ContinueTheSample(TestGame& game) {
    game.SetOption("Window", "w", std::to_string(SCREEN.cx));
    game.SetOption("Window", "h", std::to_string(SCREEN.cy));
    game.SetOption("Game Options", "Auto Pause State", "0");
    return game.ContinueSavedGame(SAMPLE_FOLDER);
}

// The frames of a round on which each of its attacks starts, strikes and lets go, as a bitmap of one row for each
// speed and one column for each tick: its number (10 and on) marks each attack, then 7 starts it, 9 strikes and 8 lets
// go. Only where the installation has none of its own: the sample's figures have not had theirs yet.
void GiveRoundsWhereMissing() {
    constexpr int SPEEDS = 11;
    const int width = CGameAnimationType::ROUND_LENGTH + 1;
    for (int attacks = 1; attacks <= CGameAnimationType::MAX_ATTACKS_PER_ROUND; ++attacks) {
        const CResRef name(CString(CGameAnimationType::ROUND_BASE) + char('0' + attacks));
        if (dimmResourceExists(name, RES_BMP)) continue;
        Bytes pixels(static_cast<size_t>(width * SPEEDS), 0);
        for (int row = 0; row < SPEEDS; ++row) {
            uint8_t* line = pixels.data() + row * width;
            for (int attack = 0; attack < attacks; ++attack) {
                const int start = attack * (width - 1) / attacks + row / 2;  // the slower, the later
                line[start] = static_cast<uint8_t>(10 + attack);
                line[start + 2] = 7;
                line[start + 8] = 9;
                line[start + 12] = 8;
            }
        }
        const std::vector<tagRGBQUAD> colors(256);
        dimmServiceFromMemory(name, RES_BMP, WriteIndexedBmp({width, SPEEDS}, pixels, colors, 8));
    }
}

void MakeHardy(CGameSprite& creature, int times) {
    creature.m_baseStats.m_maxHitPoints = static_cast<int16_t>(creature.m_baseStats.m_maxHitPoints * times);
    creature.m_baseStats.m_hitPoints = creature.m_baseStats.m_maxHitPoints;
}

CGameSprite* Enlist(CGameArea& area, const CResRef& file, CPoint point, uint8_t allegiance, int hardiness) {
    CGameSprite* creature = CGameSprite::Create(file, {.m_startPoint = point}, 0);
    if (!creature) return nullptr;
    CAIObjectType type = creature->GetAIType();
    type.m_nEA = allegiance;
    creature->SetAIType(type, true, true);
    MakeHardy(*creature, hardiness);
    // A full quiver, for every round of the fight.
    if (CItem* arrows = creature->m_equipment.GetItem(FirstSlotOf(SLOT_QUIVER))) arrows->SetUsageCount(0, QUIVER);
    creature->AddToArea(&area, point, 0, creature->GetStartingList());
    return creature;
}

// Rats in the front columns, archers behind them; the left side faces right and the other the left.
bool Muster(CGameArea& area, const CRect& shown, int count, Side (&sides)[2]) {
    const int columns = std::max(1, count / 2 / ROWS);
    const int middle = shown.left + 460;
    for (int side = 0; side < 2; ++side) {
        const uint8_t allegiance = side == 0 ? CAIObjectIds::EA_ENEMY : CAIObjectIds::EA_ALLY;
        const int facing = side == 0 ? -1 : 1;
        for (int i = 0; i < count / 2; ++i) {
            const int column = i / ROWS;
            const bool archer = column >= columns / 2;
            const CPoint point = {middle + facing * (GAP / 2 + column * SPACING.cx),
                                  shown.top + 40 + i % ROWS * SPACING.cy};
            CGameSprite* creature =
                Enlist(area, archer ? "kobold" : "giantrat", point, allegiance, HARDINESS[i % std::size(HARDINESS)]);
            if (!creature) return false;
            sides[side].fighters.push_back(creature);
            if (archer) sides[side].archers.push_back(creature);
        }
    }
    return true;
}

// A projectile keeps the type code of a plain object, as a thing that no script sees.
bool Flying(int32_t id) { return dynamic_cast<const CProjectile*>(FindObject(id)) != nullptr; }

bool Alive(const CGameSprite* creature) { return FindObject<CGameSprite>(creature->GetId()) && !creature->IsDead(); }

// One arrow of the volley, loosed as an archer's own shot is: rolled to hit, carrying its damage if it does. False if
// it is not in the air.
bool Loose(CGameSprite& archer, CGameSprite& target) {
    const int16_t quiver = FirstSlotOf(SLOT_QUIVER);
    CItem* arrow = archer.m_equipment.GetItem(quiver);
    if (!arrow || !archer.GetArea()) return false;
    const Item_ability_st* ability = arrow->GetAbility(0);
    int16_t launcherSlot = NO_SLOT;
    CItem* bow = archer.GetLauncher(ability, launcherSlot);
    CProjectile* missile = CProjectile::DecodeProjectile(ability->projectile, &archer, 1, nullptr);
    if (!missile) return false;
    int critical = 0;
    if (archer.Hit(&target, arrow, 0, critical, 0)) {
        missile->AddEffect(archer.Damage(arrow, bow, 0, critical, target.GetAIType(), target.m_pose.m_nDirection,
                                         archer.GetDirection(target.GetPos()), &target, false));
    }
    return missile->Fire(archer.GetArea(), archer.GetId(), target.GetId(), target.GetPos(),
                         missile->DetermineHeight(&archer), CGameObject::LIST_FRONT);
}

int CountArrows(const CGameArea& area) {
    int arrows = 0;
    for (const int32_t id : area.GetAllObjectsInArea()) arrows += Flying(id);
    return arrows;
}

// Keeps the arrows in the air at the volley's strength, the archers' own shots among them: the archers of the two
// sides take turns, and each shoots at the next enemy of the other side's muster roll.
class Volley {
public:
    explicit Volley(Side (&sides)[2]) : m_sides(sides) {}

    void TopUp(const CGameArea& area) {
        int flying = CountArrows(area);
        for (int tries = 0; tries < 4 * ARROWS_IN_FLIGHT && flying < ARROWS_IN_FLIGHT; ++tries) {
            const Side& from = m_sides[m_turn % 2];
            const Side& at = m_sides[1 - m_turn % 2];
            ++m_turn;
            if (from.archers.empty()) continue;
            CGameSprite* archer = from.archers[m_turn / 2 % from.archers.size()];
            CGameSprite* target = at.fighters[m_turn / 2 % at.fighters.size()];
            if (Alive(archer) && Alive(target) && Loose(*archer, *target)) ++flying;
        }
    }

private:
    Side (&m_sides)[2];
    size_t m_turn = 0;
};

bool Swinging(const CGameSprite& creature) {
    using S = CGameSprite;
    const int16_t shown = creature.m_pose.m_nSequence;
    return shown == S::SEQ_ATTACK || shown == S::SEQ_SHOOT || shown == S::SEQ_ATTACK_SLASH ||
           shown == S::SEQ_ATTACK_BACKSLASH || shown == S::SEQ_ATTACK_JAB;
}

struct Tally {
    int attacking = 0;  // with an attack action, of the living
    int swinging = 0;   // showing a swing or a shot
    int alive = 0;
    int wounds = 0;  // hit points lost
};

Tally Count(const Side (&sides)[2]) {
    Tally tally;
    for (const Side& side : sides) {
        for (const CGameSprite* creature : side.fighters) {
            if (!Alive(creature)) continue;
            ++tally.alive;
            tally.attacking += creature->m_curAction.OfType(CAIAction::ATTACK) ||
                               creature->m_curAction.OfType(CAIAction::ATTACKREEVALUATE);
            tally.swinging += Swinging(*creature);
            tally.wounds += creature->m_baseStats.m_maxHitPoints - creature->m_baseStats.m_hitPoints;
        }
    }
    return tally;
}

// Apart, so that a profiler can count the fight's ticks and nothing else (callgrind --toggle-collect=*FightTick*).
[[gnu::noinline]] void FightTick(CGameArea& area) { WorldTick(area); }

// The sample going on, the party made hardy, the two sides mustered in view and at each other's throats.
class Battle {
public:
    explicit Battle(int count) : m_count(count) {
        if (!ContinueTheSample(m_game)) return;
        GiveRoundsWhereMissing();
        m_village = Game().GetVisibleArea();
        m_shown = CRect::FromSize(m_village->GetView().m_ptViewPos, SCREEN);
        // The party stands among them and is drawn into the fight; it must not fall, or the game would end.
        for (CGameSprite* member : Game().GetPartyMembers()) MakeHardy(*member, 100);
        if (!Muster(*m_village, m_shown, count, m_sides)) return;
        m_village->SortLists();
        Game().m_worldTime.m_bActive = true;
        for (int tick = 0; tick < WARM_UP_TICKS; ++tick) WorldTick(*m_village);
        m_ready = true;
    }

    bool Ready() const { return m_ready; }
    CGameArea& Village() const { return *m_village; }
    void TopUp() { m_volley.TopUp(*m_village); }
    Tally Count() const { return ::Count(m_sides); }

    // Times the step alone, each after the volley's top-up, and adds up the arrows in flight and the fighters with an
    // attack action after it.
    template <typename Step>
    size_t Time(benchmark::State& state, const std::string& name, double& arrows, double& attacking, Step step) {
        return TimeSteps(
            state, name, [&] { TopUp(); }, step,
            [&] {
                arrows += CountArrows(*m_village);
                attacking += Count().attacking;
            });
    }

    // Figures that show the fight, for the benchmark's counters; false if they show none.
    bool Report(benchmark::State& state, double arrows, double attacking) const {
        const Tally after = Count();
        state.counters["fighters"] = m_count;
        state.counters["arrows"] = arrows;        // in flight, on the mean tick
        state.counters["attacking"] = attacking;  // fighters with an attack action, on the mean tick
        state.counters["dead"] = m_count - after.alive;
        state.counters["wounds"] = after.wounds;  // hit points lost by the living
        return attacking >= m_count / 4.0 && after.alive < m_count && arrows >= ARROWS_IN_FLIGHT / 2;
    }

    // The fighters in the view whom the party sees, and so are drawn.
    int Seen() const {
        int seen = 0;
        for (const Side& side : m_sides) {
            for (const CGameSprite* creature : side.fighters)
                seen += FindObject<CGameSprite>(creature->GetId()) && creature->m_nVisibleTimer > 0 &&
                        m_shown.PtInRect(creature->GetPos());
        }
        return seen;
    }

    TestGame m_game;

private:
    int m_count;
    CGameArea* m_village = nullptr;
    CRect m_shown;
    Side m_sides[2];
    Volley m_volley{m_sides};
    bool m_ready = false;
};

void FightInTheVillage(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    if (!battle.Ready()) return state.SkipWithError("the sides are not mustered");
    double arrows = 0;
    double attacking = 0;
    const auto n = double(battle.Time(state, "tick", arrows, attacking, [&] { FightTick(battle.Village()); }));
    // A crowd that does not fight measures nothing.
    if (!battle.Report(state, arrows / n, attacking / n)) state.SkipWithError("the sides do not fight");
}
BENCHMARK(FightInTheVillage)->Arg(80)->Arg(160)->Arg(320)->Iterations(FIGHT_TICKS)->Unit(benchmark::kMillisecond);

// Whole frames of the same fight, once it is in full swing: events, the tick and the drawing, every fighter in view.
void FightInTheVillageFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    if (!battle.Ready()) return state.SkipWithError("the sides are not mustered");
    const int warmUp = FRAME_WARM_UP_TICKS * std::max(1, static_cast<int>(state.range(0)) / FIGHTERS_PER_WARM_UP);
    for (int tick = 0; tick < warmUp; ++tick) {
        battle.TopUp();
        WorldTick(battle.Village());
    }
    double arrows = 0;
    double attacking = 0;
    const auto n = double(battle.Time(state, "frame", arrows, attacking, [&] { battle.m_game.Step(); }));
    KeepPicture("village_fight_" + std::to_string(state.range(0)), battle.m_game.App().GetVideoMode()->ReadScreen());
    state.counters["seen_in_view"] = battle.Seen();
    if (!battle.Report(state, arrows / n, attacking / n)) state.SkipWithError("the sides do not fight");
}
BENCHMARK(FightInTheVillageFrame)->Arg(80)->Arg(160)->Arg(320)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace

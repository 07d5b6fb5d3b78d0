// A fight saved midway: the cellar's vermin and the party, wounded and short of arrows, come back from the save as
// they were, and fight on.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <tuple>

#include "generator/art/places.h"
#include "screens/front/load_screen.h"
#include "screens/world/world_screen.h"
#include "support/game/test_game.h"
#include "support/game/test_objects.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/container.h"
#include "world/projectiles/projectile.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr const char* SLOT = "000000009-Among the vermin";
constexpr uint32_t STRREF_FIGHTING = 0xF00379;
constexpr uint32_t STRREF_CANNOT_SAVE_IN_FLIGHT = 0xF00378;
constexpr int FIGHT_FRAMES = 3000;

int32_t ArrowsOf(const CGameSprite& creature) {
    int32_t arrows = 0;
    for (const InventorySlot& slot : Rules().GetInventorySlots(SLOT_QUIVER)) {
        if (const CItem* item = creature.m_equipment.GetItem(slot.offset)) arrows += item->GetUsageCount(0);
    }
    return arrows;
}

int32_t MaxHitPoints(const CGameSprite& creature) {
    return creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS);
}

// What a save must give back of a creature.
struct Standing {
    std::string name;
    std::string area;  // empty for none
    CPoint at;
    int16_t facing = 0;
    int32_t hitPoints = 0;
    int32_t maxHitPoints = 0;
    uint32_t state = 0;
    int32_t arrows = 0;
    uint8_t list = 0;
    bool inParty = false;

    static Standing Of(const CGameSprite& creature) {
        const CGameArea* area = creature.GetArea();
        return {.name = std::string(creature.m_szScriptName.View()),
                .area = area ? area->m_resRef.GetResRefStr().str() : "",
                .at = creature.GetPos(),
                .facing = creature.m_pose.m_nDirection,
                .hitPoints = creature.m_baseStats.m_hitPoints,
                .maxHitPoints = MaxHitPoints(creature),
                .state = creature.GetActiveStats().m_generalState,
                .arrows = ArrowsOf(creature),
                .list = creature.GetVertListType(),
                .inParty = Game().IsPartyMember(creature.GetId())};
    }
    bool operator==(const Standing&) const = default;
    friend void PrintTo(const Standing& s, std::ostream* out) {
        *out << s.name << " in " << (s.area.empty() ? "no area" : s.area) << " at " << s.at.x << "," << s.at.y
             << " facing " << s.facing << ", " << s.hitPoints << "/" << s.maxHitPoints << " hp, state " << std::hex
             << s.state << std::dec << ", " << s.arrows << " arrows, list " << int(s.list)
             << (s.inParty ? ", of the party" : "");
    }
};

// Every creature of the area, and the party wherever it is, in an order that does not depend on their ids.
std::vector<CGameSprite*> Creatures(const CGameArea& area) {
    std::vector<CGameSprite*> creatures;
    for (const int32_t id : area.GetAllObjectsInArea()) {
        auto* creature = FindObject<CGameSprite>(id);
        if (creature && !Game().IsPartyMember(id)) creatures.push_back(creature);
    }
    for (const int32_t id : Game().m_party.members) creatures.push_back(FindObject<CGameSprite>(id));
    const auto key = [](const CGameSprite* c) {
        return std::tuple(c->m_szScriptName.View(), c->GetPos().x, c->GetPos().y);
    };
    std::ranges::sort(creatures, [&](const CGameSprite* a, const CGameSprite* b) { return key(a) < key(b); });
    return creatures;
}

std::vector<Standing> Census(const std::vector<CGameSprite*>& creatures) {
    std::vector<Standing> census;
    for (const CGameSprite* creature : creatures) census.push_back(Standing::Of(*creature));
    return census;
}

// What they fight with: armour, to-hit and damage bonuses, skills, resistances and the rest.
std::vector<Bytes> Statistics(const std::vector<CGameSprite*>& creatures) {
    std::vector<Bytes> statistics;
    for (const CGameSprite* creature : creatures) statistics.push_back(creature->GetActiveStats().Marshal());
    return statistics;
}

// Where the piles lie, and what lies in each.
std::vector<std::pair<CPoint, std::vector<CString>>> Piles(const CGameArea& area) {
    std::vector<std::pair<CPoint, std::vector<CString>>> piles;
    for (const int32_t id : area.GetAllObjectsInArea()) {
        const auto* pile = FindObject<CGameContainer>(id);
        if (!pile || !pile->IsPile()) continue;
        std::vector<CString> items;
        for (const auto& item : pile->GetSlots()) {
            if (item) items.push_back(item->GetResRef().GetResRefStr() + FormatString(" x%d", item->GetUsageCount(0)));
        }
        piles.emplace_back(pile->GetPos(), std::move(items));
    }
    std::ranges::sort(piles, [](const auto& a, const auto& b) {
        return std::tie(a.first.x, a.first.y) < std::tie(b.first.x, b.first.y);
    });
    return piles;
}

std::vector<const CProjectile*> InFlight(const CGameArea& area) {
    std::vector<const CProjectile*> flying;
    for (const int32_t id : area.GetAllObjectsInArea()) {
        if (const auto* projectile = dynamic_cast<const CProjectile*>(FindObject(id))) flying.push_back(projectile);
    }
    return flying;
}

// As a player would, each who fights is sent at the first foe still standing whenever it has nothing to do.
void KeepAtIt(CGameSprite& attacker, const std::vector<CGameSprite*>& foes) {
    if (attacker.IsDead() || !attacker.IsIdle() || !attacker.m_queuedActions.empty()) return;
    const auto standing = std::ranges::find_if(foes, [](const CGameSprite* foe) { return !foe->IsDead(); });
    if (standing != foes.end()) attacker.AddAction(MakeAimedAction(CAIAction::ATTACK, **standing));
}

bool Harmed(const std::vector<CGameSprite*>& side) {
    return std::ranges::any_of(side,
                               [](const CGameSprite* c) { return c->m_baseStats.m_hitPoints < MaxHitPoints(*c); });
}

class SavedFight : public testing::Test {
protected:
    SavedFight() {
        game.StartIn(SAMPLE_FOLDER);
        Game().NewGame(false, false);
        cellar = Game().LoadArea("CELLAR");
        Game().SetVisibleArea(cellar->m_id);
        // The vermin are out of their hole already, and the party before it.
        Game().GetVariables().SetKeyValue("CellarVermin", 1);
        const std::pair<const char*, CPoint> party[] = {{"fighter", CELLAR_LAIR + CPoint{-10, -70}},
                                                        {"mage", CELLAR_LAIR + CPoint{-70, -90}},
                                                        {"thief", CELLAR_LAIR + CPoint{40, -100}}};
        for (const auto& [file, where] : party) {
            CGameSprite* member = CGameSprite::Create(CResRef(file), {.m_startPoint = where}, 0);
            Game().AddCharacterToParty(member->GetId(), -1);
            // As joining asks, and loading too: a member's statistics are reckoned anew, as the party's.
            member->m_rebuild.m_bEffectsChanged = true;
            member->AddToArea(cellar, where, 0, member->GetStartingList());
            members.push_back(member);
        }
        const std::tuple<const char*, CPoint, int16_t> vermin[] = {
            {"GIANTRAT", {540, 560}, 10}, {"GIANTRAT", {586, 574}, 8}, {"KOBOLD", {720, 580}, 6}};
        for (const auto& [file, where, facing] : vermin) {
            CGameSprite* foe = CGameSprite::Create(CResRef(file), {.m_startPoint = where}, facing);
            foe->AddToArea(cellar, where, 0, foe->GetStartingList());
            foes.push_back(foe);
        }
        cellar->SortLists();
        Game().m_lifecycle.loaded = true;
        WorldScreen().m_pause.m_bPaused = false;
        game.App().GetActiveEngine()->SelectEngine(&WorldScreen());
        uiPop("START");
    }

    // Loaded as the load screen loads it, which then goes back to the world.
    CGameArea* Load() {
        CScreenLoad& load = *game.App().GetEngineLoad();
        load.SelectEngine(&load);
        load.StartLoad(CScreenLoad::MODE_IN_GAME);
        if (!load.LoadGame(SLOT) || !game.App().IsActive(Screen::World)) return nullptr;
        CGameArea* area = Game().GetVisibleArea();
        if (area) area->SortLists();
        return area;
    }

    TestGame game;
    CGameArea* cellar = nullptr;
    std::vector<CGameSprite*> members;  // the fighter, the mage and the thief
    std::vector<CGameSprite*> foes;     // two giant rats and the kobold archer
};

TEST_F(SavedFight, LoadsToTheSameCreaturesHitPointsArrowsAndStatistics) {
    CGameSprite& fighter = *members[0];
    CGameSprite& thief = *members[2];
    CGameSprite& kobold = *foes[2];
    const int32_t thiefArrows = ArrowsOf(thief);
    const int32_t koboldArrows = ArrowsOf(kobold);
    const std::vector<CGameSprite*> rats = {foes[0], foes[1]};
    const std::vector<CGameSprite*> archerFirst = {foes[2], foes[0], foes[1]};

    // The vermin stand long enough for a miss to fly, and both sides have bled already, whatever the dice give.
    for (CGameSprite* foe : foes) {
        foe->m_baseStats.m_maxHitPoints = foe->m_baseStats.m_hitPoints = 200;
        foe->m_rebuild.m_bEffectsChanged = true;
    }
    for (CGameSprite* wounded : {&fighter, foes[0]}) wounded->m_baseStats.m_hitPoints -= 2;

    // Until both quivers are lighter and an arrow that hit, from either bow, has held a save back while it flew.
    bool refusedInFlight = false;
    const auto fightOn = [&] {
        KeepAtIt(fighter, rats);
        KeepAtIt(thief, archerFirst);
        KeepAtIt(kobold, members);
        uint32_t reason = 0;
        if (!Game().CanSaveGame(reason, false, false, false)) refusedInFlight |= reason == STRREF_CANNOT_SAVE_IN_FLIGHT;
        return refusedInFlight && ArrowsOf(thief) < thiefArrows && ArrowsOf(kobold) < koboldArrows;
    };
    ASSERT_TRUE(game.StepUntil(fightOn, FIGHT_FRAMES));
    ASSERT_TRUE(Harmed(members) && Harmed(foes));
    // Then till an arrow that missed, and so carries nothing, is in flight: that one lets the game be saved.
    const auto missInFlight = [&] {
        fightOn();
        uint32_t reason = 0;
        const std::vector<const CProjectile*> flying = InFlight(*cellar);
        return Game().CanSaveGame(reason, false, false, false) && !flying.empty() &&
               std::ranges::all_of(flying, [](const CProjectile* arrow) { return arrow->GetEffects().IsEmpty(); });
    };
    ASSERT_TRUE(game.StepUntil(missInFlight, FIGHT_FRAMES));

    // The player cannot save while the fight goes on; the save screen, once its checks are passed, writes it.
    uint32_t reason = 0;
    EXPECT_FALSE(Game().CanSaveGame(reason, false, false, true));
    EXPECT_EQ(reason, STRREF_FIGHTING);
    const std::vector<Standing> before = Census(Creatures(*cellar));
    const std::vector<Bytes> statistics = Statistics(Creatures(*cellar));
    const auto piles = Piles(*cellar);
    Game().m_lifecycle.saveName = SLOT;
    ASSERT_TRUE(Game().SaveGame(true, false, true, false));
    EXPECT_EQ(Census(Creatures(*cellar)), before) << "saving leaves the fight as it was";

    CGameArea* loaded = Load();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_resRef, CResRef("CELLAR"));
    const std::vector<CGameSprite*> creatures = Creatures(*loaded);
    EXPECT_EQ(Census(creatures), before);
    EXPECT_EQ(Piles(*loaded), piles);
    // The arrow that missed was not kept.
    EXPECT_TRUE(InFlight(*loaded).empty());

    // Each has its statistics back by its first turn, the party members' reckoned as the party's.
    ASSERT_TRUE(game.StepUntil([&] {
        return std::ranges::none_of(creatures, [](const CGameSprite* c) { return c->m_rebuild.m_bEffectsChanged; });
    }));
    EXPECT_EQ(Statistics(creatures), statistics);

    // And the fight goes on: blows land, or arrows fly.
    const auto blowOrArrow = [&] {
        const std::vector<Standing> now = Census(creatures);
        const bool blow = !std::ranges::equal(now, before, {}, &Standing::hitPoints, &Standing::hitPoints);
        return blow || !InFlight(*loaded).empty();
    };
    EXPECT_TRUE(game.StepUntil(blowOrArrow, FIGHT_FRAMES));
}

// Late in the game the party, tired as it is, goes on from its fatigue once loaded, not from the game's start.
TEST_F(SavedFight, ThePartyTiresOnFromItsFatigueOnceLoaded) {
    constexpr uint32_t TICKS_PER_HOUR = 4500;
    constexpr uint32_t TICKS_PER_FATIGUE = 4 * TICKS_PER_HOUR;
    const uint32_t late = 100 * 24 * TICKS_PER_HOUR;  // a hundred days on
    Game().m_worldTime.m_gameTime = late;
    const uint8_t fatigues[] = {0, 2, 5};  // the fighter, the mage and the thief
    for (size_t i = 0; i < members.size(); ++i) {
        members[i]->m_baseStats.m_fatigue = fatigues[i];
        members[i]->m_status.m_nTimeOfLastRest = late - 3 * TICKS_PER_HOUR;
    }
    Game().m_lifecycle.saveName = SLOT;
    ASSERT_TRUE(Game().SaveGame(true, false, true, false));
    ASSERT_NE(Load(), nullptr);
    // The area is activated as the world shows it, which holds the clock back a tick.
    ASSERT_EQ(GameTime(), late - 1);

    for (size_t i = 0; i < members.size(); ++i) {
        auto* member = FindObject<CGameSprite>(Game().m_party.members.at(i));
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->m_baseStats.m_fatigue, fatigues[i]) << i;
        EXPECT_EQ(member->m_status.m_nTimeOfLastRest, late - fatigues[i] * TICKS_PER_FATIGUE) << i;
    }
}

}  // namespace

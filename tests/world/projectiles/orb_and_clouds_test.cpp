#include <algorithm>
#include <map>

#include "campaign/ostravelle.h"
#include "screens/view/zorbelin.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/objects/script_holders.h"
#include "world/projectiles/chromatic_orb.h"
#include "world/projectiles/scenes/cloud_kill.h"
#include "world/rules/game_options.h"
#include "world/visuals/screen_flash.h"

#include "marked_effects.h"

namespace {

constexpr uint16_t CHROMATIC_ORB = 24;
constexpr uint16_t CLOUD_KILL = 230;

class OrbAndClouds : public CreatureTest {
protected:
    CGameSprite& Enemy(CPoint at) { return AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), at); }
    CGameSprite& Friend(CPoint at) { return AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), at); }

    template <class T>
    static size_t CountOf() {
        size_t count = 0;
        for (int32_t id : Game().GetObjectArray().GetIds()) count += dynamic_cast<T*>(FindObject(id)) != nullptr;
        return count;
    }
};

TEST_F(OrbAndClouds, TheOrbsColourFollowsTheLevelAndItsClimbTheStrength) {
    struct Case {
        int16_t level, strength, extra;
        int16_t index;
        int32_t climb;  // pixels a tick, before the fraction
    };
    const Case cases[] = {{0, 0, 0, 0, 0},      {-4, 0, 0, 0, 0},     {1, 18, 0, 0, 72},   {2, 18, 50, 1, 74},
                          {7, 30, 100, 6, 104}, {9, 25, 200, 8, 104}, {12, -3, 99, 11, 3}, {40, 10, -5, 11, 40}};
    for (const Case& c : cases) {
        const COvChromaticOrb orb(c.level, c.strength, c.extra);
        EXPECT_EQ(orb.m_colorIndex, c.index) << c.level;
        EXPECT_EQ(orb.m_climb, c.climb << 10) << c.level;
    }
    EXPECT_EQ(COvChromaticOrb(7, 0, 0).GetColor(), COvChromaticOrb(9, 0, 0).GetColor()) << "the same blue";
    EXPECT_EQ(COvChromaticOrb(12, 0, 0).GetColor(), 0u) << "black";
}

TEST_F(OrbAndClouds, AnOrbThatFindsItsTargetDeadOrItsCasterGoneVanishesWithoutAWord) {
    for (const bool casterGone : {false, true}) {
        CGameSprite& caster = Friend({100, 100});
        CGameSprite& target = Enemy({400, 100});
        const size_t before = Registered();
        if (!casterGone) target.m_derivedStats.m_generalState |= STATE_DEAD;
        CProjectile* orb = CProjectile::DecodeProjectile(CHROMATIC_ORB, &caster, 3, nullptr);
        ASSERT_NE(dynamic_cast<COvChromaticOrb*>(orb), nullptr);
        orb->AddEffect(Marked(1, CGameEffect::TARGET_BY_PROJECTILE));
        ASSERT_TRUE(orb->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        EXPECT_TRUE(Game().m_worldTime.m_bActive);
        Tick(4);
        EXPECT_GT(orb->m_speed, 0) << "formed at once without a picture, and off";
        if (casterGone) caster.Destroy();
        EXPECT_TRUE(TickUntil([&] { return Registered() == before - casterGone; }, 200));
        Tick(2);
        EXPECT_TRUE(MarksIn(target).empty());
        EXPECT_EQ(CountOf<CProjectileOVKGameAnimatingObject>(), 0u) << "no burst and no fizzle";
        target.Destroy();
        if (!casterGone) caster.Destroy();
        Tick();
    }
}

// A caster that is no creature, such as a trap, rolls against the traps' THAC0: 13 - 100 / 25 = 9 at a difficulty of
// 100, which against armour class 5 needs a 4, and the orb's bonus of 3 makes every roll at least that.
TEST_F(OrbAndClouds, AnOrbCastByNoCreatureRollsAgainstTheTrapsThac0) {
    COstravelle rules;
    Options().m_nDifficultyMultiplier = 100;
    Game().InitDifficulty();
    auto& trap = Place<CGameAIArea>({100, 100});
    CGameSprite& target = Enemy({400, 100});
    target.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_ARMORCLASS, 5);
    CProjectile* orb = CProjectile::DecodeProjectile(CHROMATIC_ORB, &trap, 3, nullptr);
    ASSERT_NE(dynamic_cast<COvChromaticOrb*>(orb), nullptr);
    orb->AddEffect(Marked(1, CGameEffect::TARGET_BY_PROJECTILE));
    const size_t before = Registered();
    ASSERT_TRUE(orb->Fire(m_area, trap.GetId(), target.GetId(), target.GetPos(), 0, 0));
    EXPECT_TRUE(TickUntil([&] { return !MarksIn(target).empty(); }, 300));
    EXPECT_EQ(MarksIn(target), std::vector<int32_t>{1});
    EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 100)) << "the orb and its burst are gone";
}

// The sweep starts up and to the right of the place, so those nearer that corner are struck first; an ally, one out
// of reach and a dead one are passed over.
TEST_F(OrbAndClouds, TheCloudKillStrikesTheEnemiesInReachInTheOrderTheSweepReachesThem) {
    CGameSprite& caster = Friend({100, 500});
    const CPoint place{700, 400};
    CGameSprite& far = Enemy({550, 480});
    CGameSprite& near = Enemy({850, 330});
    CGameSprite& middle = Enemy({700, 400});
    CGameSprite& ally = Friend({720, 410});
    CGameSprite& outside = Enemy({700, 900});
    CGameSprite& dead = Enemy({760, 390});
    dead.m_derivedStats.m_generalState |= STATE_DEAD;
    const size_t before = Registered();

    CProjectile* sweep = CProjectile::DecodeProjectile(CLOUD_KILL, &caster, 5, nullptr);
    sweep->AddEffect(Marked(7, CGameEffect::TARGET_BY_PROJECTILE));
    ASSERT_TRUE(sweep->Fire(m_area, caster.GetId(), near.GetId(), place, 0, 0));
    EXPECT_EQ(sweep->GetPos(), CPoint(1279, 196));

    std::map<int32_t, int> struckAt;
    int tick = 0;
    const auto watch = [&](CGameSprite& creature) {
        if (!MarksIn(creature).empty()) struckAt.emplace(creature.GetId(), tick);
    };
    EXPECT_TRUE(TickUntil(
        [&] {
            ++tick;
            for (CGameSprite* creature : {&far, &near, &middle, &ally, &outside, &dead}) watch(*creature);
            return Registered() == before;
        },
        2000));
    Tick(2);
    for (CGameSprite* creature : {&far, &near, &middle}) watch(*creature);
    ASSERT_EQ(struckAt.size(), 3u);
    EXPECT_LT(struckAt[near.GetId()], struckAt[middle.GetId()]);
    EXPECT_LT(struckAt[middle.GetId()], struckAt[far.GetId()]);
    EXPECT_GT(struckAt[near.GetId()], 30) << "only once the sweep has come that far";
    for (CGameSprite* creature : {&ally, &outside, &dead}) EXPECT_TRUE(MarksIn(*creature).empty());
}

TEST_F(OrbAndClouds, ACutSceneThatStartsDuringTheSweepEndsItWithNoFurtherStrikes) {
    CGameSprite& caster = Friend({100, 500});
    CGameSprite& last = Enemy({560, 470});
    const size_t before = Registered();
    CProjectile* sweep = CProjectile::DecodeProjectile(CLOUD_KILL, &caster, 5, nullptr);
    sweep->AddEffect(Marked(7, CGameEffect::TARGET_BY_PROJECTILE));
    ASSERT_TRUE(sweep->Fire(m_area, caster.GetId(), NO_OBJECT, {700, 400}, 0, 0));
    Tick(10);
    ASSERT_NE(m_area->GetView().m_pFlashTint, nullptr) << "the green tint is up";
    Game().m_scene.cutScene = true;
    EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 20));
    Tick(100);
    EXPECT_TRUE(MarksIn(last).empty());
    Game().m_scene = {};
}

// Another scene holds the freeze, so the sweep waits; a cut-scene that begins then ends it as one during the sweep.
TEST_F(OrbAndClouds, ACutSceneThatStartsWhileTheSweepWaitsForTheFreezeEndsIt) {
    ScopedEngineMode campaign(3);
    COstravelle rules;
    CGameSprite& caster = Friend({100, 500});
    CGameSprite& enemy = Enemy({700, 400});
    const int32_t holder = caster.GetId();
    rules.SetGameFreeze(m_area, 1, false, holder);
    const size_t before = Registered();
    CProjectile* sweep = CProjectile::DecodeProjectile(CLOUD_KILL, &caster, 5, nullptr);
    sweep->AddEffect(Marked(7, CGameEffect::TARGET_BY_PROJECTILE));
    ASSERT_TRUE(sweep->Fire(m_area, caster.GetId(), NO_OBJECT, {700, 400}, 0, 0));
    Tick(40);
    ASSERT_EQ(Registered(), before + 1) << "still waiting";
    Game().m_scene.cutScene = true;
    // It asks again only every so often.
    EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 200));
    Tick(100);
    EXPECT_TRUE(MarksIn(enemy).empty());
    EXPECT_EQ(rules.m_freezeOwnerId, holder) << "the other's freeze stays";
    Game().m_scene = {};
    rules.SetGameFreeze(m_area, 0, false, holder);
}

// A cut-scene that held the game before the sweep was made lets it run without the freeze; at its end the sweep leaves
// the markers that the cut-scene hid hidden.
TEST_F(OrbAndClouds, ASweepCastInACutSceneLeavesTheMarkersAsTheCutSceneHasThem) {
    ScopedEngineMode campaign(3);
    COstravelle rules;
    CGameSprite& caster = Friend({100, 500});
    Game().m_scene.cutScene = true;
    m_area->m_bHideMarkers = true;
    const size_t before = Registered();
    CProjectile* sweep = CProjectile::DecodeProjectile(CLOUD_KILL, &caster, 5, nullptr);
    ASSERT_TRUE(sweep->Fire(m_area, caster.GetId(), NO_OBJECT, {700, 400}, 0, 0));
    Tick(10);
    ASSERT_EQ(Registered(), before + 1) << "it runs without the freeze";
    EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 2000));
    EXPECT_TRUE(m_area->m_bHideMarkers);
    Game().m_scene = {};
    m_area->m_bHideMarkers = false;
}

TEST_F(OrbAndClouds, ADriftingCloudComesBackFromTheOtherSideOrStopsAtTheEdge) {
    CZorbelin& view = m_area->GetView();
    for (const bool wraps : {true, false}) {
        auto* cloud = new CGameObjectCloud(CResRef("CLOUD"), {0, 0}, 1);
        cloud->m_wraps = wraps;
        ASSERT_TRUE(cloud->Fire(m_area, {view.m_ptViewPos.x + 20, view.m_ptViewPos.y + 50}, 0, CGameObject::LIST_BACK));
        cloud->m_driftX = -30;
        for (int i = 0; i < 3; ++i) cloud->AIUpdate();
        if (wraps) {
            EXPECT_EQ(cloud->GetPos().x, std::min(view.m_ptViewPos.x + view.m_rectView.Width(), 1023));
            EXPECT_EQ(cloud->m_driftX, -30);
            EXPECT_TRUE(cloud->m_visible);
        } else {
            EXPECT_EQ(cloud->GetPos().x, 0);
            EXPECT_EQ(cloud->m_driftX, 0);
            EXPECT_FALSE(cloud->m_visible);
        }
        cloud->RemoveSelf();
        Tick();
    }
}

}  // namespace

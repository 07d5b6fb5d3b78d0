// The campaign's scenes of the blade ring, the howl and the patient missile, each in a game with the campaign's rules.
#include "campaign/ostravelle.h"
#include "screens/view/zorbelin.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/area/area.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/projectiles/missile.h"
#include "world/projectiles/missile_of_patience.h"
#include "world/projectiles/scenes/bladestorm.h"
#include "world/projectiles/scenes/howl_of_pandemonium.h"
#include "world/visuals/screen_flash.h"

namespace {

class CampaignScenes : public CreatureTest {
protected:
    void SetUp() override {
        CreatureTest::SetUp();
        m_before = std::exchange(g_OVK, &m_rules);
    }
    void TearDown() override {
        g_OVK = m_before;
        CreatureTest::TearDown();
    }

    CGameSprite& Caster(CPoint at = {300, 300}, uint8_t level = 1) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_PC);
        plan.levels = {level, 0, 0};
        return AddCreature(plan, at);
    }
    CGameSprite& Enemy(CPoint at, uint8_t level = 1) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.levels = {level, 0, 0};
        return AddCreature(plan, at);
    }
    // The howl as the caster's spell makes it, not yet fired.
    static COvSpellHowlOfPandemonium* Howl(CGameSprite& caster) {
        return dynamic_cast<COvSpellHowlOfPandemonium*>(CProjectile::DecodeProjectile(231, &caster, 3, nullptr));
    }
    // Ticks until the scene of that id is gone: whether it went in time, and whether a skull flew meanwhile.
    struct Ending {
        bool ended = false;
        bool skulls = false;
    };
    Ending TickUntilGone(int32_t id) {
        Ending ending;
        ending.ended = TickUntil(
            [&] {
                ending.skulls = ending.skulls || !All<CProjectileOVKMissile>().empty();
                return !FindObject(id);
            },
            1200);
        return ending;
    }
    template <class T>
    static std::vector<T*> All() {
        std::vector<T*> found;
        for (int32_t id : Game().GetObjectArray().GetIds()) {
            if (auto* object = dynamic_cast<T*>(FindObject(id))) found.push_back(object);
        }
        return found;
    }
    static size_t Projectiles() { return All<CProjectile>().size(); }

    ScopedEngineMode m_campaign{3};
    COstravelle m_rules;
    COstravelle* m_before = nullptr;
};

// ---- Bladestorm

TEST_F(CampaignScenes, BladestormListsTheEnemiesWithin320PixelsInTheOrderOfTheSearch) {
    CGameSprite& caster = Caster({100, 300});
    const CPoint point{400, 300};
    CGameSprite& edge = Enemy({720, 300});
    CGameSprite& beyond = Enemy({400, 621});
    CGameSprite& near = Enemy({480, 300});
    auto* storm = dynamic_cast<COvSpellBladestorm*>(CProjectile::DecodeProjectile(232, &caster, 6, nullptr));
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(storm->m_diceCount, 6);
    ASSERT_TRUE(storm->Fire(m_area, caster.GetId(), NO_OBJECT, point, 0, 0));
    std::vector<int32_t> listed;
    for (const auto& record : storm->m_targets) listed.push_back(record.id);
    EXPECT_EQ(std::ranges::count(listed, edge.GetId()), 1) << "320 pixels away";
    EXPECT_EQ(std::ranges::count(listed, beyond.GetId()), 0) << "321 pixels away";
    EXPECT_EQ(std::ranges::count(listed, near.GetId()), 1);
    EXPECT_EQ(std::ranges::count(listed, caster.GetId()), 0) << "only the caster's enemies";
}

TEST_F(CampaignScenes, BladestormTakesTwoNearTargetsOnTheTwoUpdatesAfterItsFirstStep) {
    CGameSprite& caster = Caster({100, 300});
    const CPoint point{400, 300};
    Enemy({480, 300});
    Enemy({400, 360});  // 60 down, stretched by 4/3: 80 away on the ring too, and 60 by the list
    auto* storm = dynamic_cast<COvSpellBladestorm*>(CProjectile::DecodeProjectile(232, &caster, 6, nullptr));
    ASSERT_TRUE(storm->Fire(m_area, caster.GetId(), NO_OBJECT, point, 0, 0));
    const int32_t id = storm->GetId();
    ASSERT_TRUE(TickUntil([&] { return storm->m_stage == COvSpellBladestorm::BLADES; }, 400));
    ASSERT_EQ(storm->m_targets.size(), 2u);
    // Driven here update by update, without the area's tick in between.
    storm->AIUpdate();
    EXPECT_EQ(storm->m_radius, 110) << "the first step stands at 70 and widens";
    EXPECT_EQ(storm->m_bladeSoundCount, 1);
    const size_t taken = storm->m_nextTarget;
    storm->AIUpdate();
    EXPECT_EQ(storm->m_nextTarget, taken + 1);
    storm->AIUpdate();
    EXPECT_EQ(storm->m_nextTarget, 2u);
    EXPECT_EQ(storm->m_radius, 110) << "both before the second step";
    EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 1200)) << "the ring runs out and the scene ends";
}

// The view port needs an area with its tiles: the sample's test of Bladestorm has it.
TEST_F(CampaignScenes, BladestormGivesTheZoomAndWallsBackAtItsEndAndAtAnAbort) {
    CZorbelin& view = m_area->GetView();
    for (bool aborted : {false, true}) {
        SCOPED_TRACE(aborted ? "aborted" : "to its end");
        CGameSprite& caster = Caster({100, 300});
        CGameSprite& enemy = Enemy({450, 300});
        const float zoom = view.m_fZoom;
        auto* storm = dynamic_cast<COvSpellBladestorm*>(CProjectile::DecodeProjectile(232, &caster, 6, nullptr));
        ASSERT_TRUE(storm->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
        const int32_t id = storm->GetId();
        ASSERT_TRUE(TickUntil([&] { return storm->m_stage == COvSpellBladestorm::BLADES; }, 400));
        EXPECT_FALSE(view.m_bWallPolys);
        EXPECT_EQ(m_rules.m_freezeOwnerId, id);
        if (aborted) Game().m_scene.cutScene = true;
        EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 1200));
        Game().m_scene.cutScene = false;
        EXPECT_EQ(view.m_fZoom, zoom);
        EXPECT_TRUE(view.m_bWallPolys);
        EXPECT_FALSE(m_rules.m_bGameFrozen);
        EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 200)) << "the blades go with it";
        caster.Destroy();
        enemy.Destroy();
        Tick(2);
    }
}

TEST_F(CampaignScenes, BladestormWaitsAtItsSlowRateWhileAnotherHoldsTheFreeze) {
    CGameSprite& caster = Caster();
    constexpr int32_t OTHER = 9001;
    m_rules.SetGameFreeze(m_area, 1, false, OTHER);
    auto* storm = dynamic_cast<COvSpellBladestorm*>(CProjectile::DecodeProjectile(232, &caster, 6, nullptr));
    ASSERT_TRUE(storm->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 300}, 0, 0));
    Tick(40);
    EXPECT_EQ(storm->m_stage, COvSpellBladestorm::FREEZE);
    EXPECT_EQ(storm->m_nAISpeed, CSpellScene::FREEZE_ASKING_MASK);
    m_rules.SetGameFreeze(m_area, 0, false, OTHER);
    EXPECT_TRUE(TickUntil([&] { return storm->m_stage != COvSpellBladestorm::FREEZE; }, 200));
}

// ---- Howl of Pandemonium

TEST_F(CampaignScenes, TheHowlSendsEightSkullsRoundThreeTargetsAndOnlyTheFirstThreeCarryWhatSuitsThem) {
    CGameSprite& caster = Caster({300, 300});
    // Stunned, confused, and too strong for either below the level limit of 11.
    const int32_t weak = Enemy({400, 300}, 2).GetId();
    const int32_t middling = Enemy({420, 340}, 5).GetId();
    const int32_t strong = Enemy({380, 360}, 11).GetId();
    COvSpellHowlOfPandemonium* howl = Howl(caster);
    ASSERT_NE(howl, nullptr);
    ASSERT_TRUE(howl->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 320}, 0, 0));
    ASSERT_EQ(std::ranges::distance(howl->GetEffects()), 2) << "a stun and a confusion";
    ASSERT_TRUE(TickUntil([&] { return howl->m_dark && howl->m_countdown > COvSpellHowlOfPandemonium::VOLLEY_AT; }));
    for (int i = 0; i < 100 && howl->m_countdown != COvSpellHowlOfPandemonium::VOLLEY_AT; ++i) howl->AIUpdate();
    ASSERT_EQ(howl->m_countdown, COvSpellHowlOfPandemonium::VOLLEY_AT);
    howl->AIUpdate();

    const std::vector<CProjectileOVKMissile*> skulls = All<CProjectileOVKMissile>();
    ASSERT_EQ(skulls.size(), 8u);
    std::map<int32_t, int> perTarget;
    std::map<int32_t, std::vector<int32_t>> carried;
    for (const CProjectileOVKMissile* skull : skulls) {
        ++perTarget[skull->m_targetId];
        for (const auto& effect : skull->GetEffects()) carried[skull->m_targetId].push_back(effect->m_opcode);
        EXPECT_GE(skull->m_amplitudeDecay, 2) << "its swing dies away";
        EXPECT_LE(skull->m_amplitudeDecay, 8);
    }
    EXPECT_EQ(perTarget[weak] + perTarget[middling] + perTarget[strong], 8);
    for (int32_t id : {weak, middling, strong}) EXPECT_GE(perTarget[id], 2) << id;
    EXPECT_EQ(carried[weak], std::vector<int32_t>{OPCODE_STUN});
    EXPECT_EQ(carried[middling], std::vector<int32_t>{OPCODE_CONFUSION});
    EXPECT_TRUE(carried[strong].empty());
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 2000));
    EXPECT_FALSE(m_rules.m_bGameFrozen);
}

TEST_F(CampaignScenes, TheHowlWithNobodyInReachEndsWithoutASkull) {
    CGameSprite& caster = Caster({300, 300});
    COvSpellHowlOfPandemonium* howl = Howl(caster);
    ASSERT_TRUE(howl->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 320}, 0, 0));
    ASSERT_TRUE(TickUntil([&] { return howl->m_dark && howl->m_countdown > COvSpellHowlOfPandemonium::VOLLEY_AT; }));
    for (int i = 0; i < 100 && howl->m_countdown != COvSpellHowlOfPandemonium::VOLLEY_AT; ++i) howl->AIUpdate();
    howl->AIUpdate();
    EXPECT_EQ(howl->m_countdown, 0) << "it ends at its next update, not a hundred later";
    const Ending ending = TickUntilGone(howl->GetId());
    EXPECT_TRUE(ending.ended);
    EXPECT_FALSE(ending.skulls);
    EXPECT_FALSE(m_rules.m_bGameFrozen);
}

TEST_F(CampaignScenes, TheHowlCastJustBeforeACutSceneEndsWithoutASkullInsteadOfAskingForTheFreezeForGood) {
    CGameSprite& caster = Caster({300, 300});
    Enemy({400, 300});
    COvSpellHowlOfPandemonium* howl = Howl(caster);
    ASSERT_TRUE(howl->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 320}, 0, 0));
    const int32_t id = howl->GetId();
    Game().m_scene.cutScene = true;  // the freeze is refused while it runs
    const Ending ending = TickUntilGone(id);
    Game().m_scene.cutScene = false;
    EXPECT_TRUE(ending.ended);
    EXPECT_FALSE(ending.skulls);
    EXPECT_FALSE(m_rules.m_bGameFrozen);
}

TEST_F(CampaignScenes, TheHowlEndsLeavingTheViewsTintAsItFindsIt) {
    CGameSprite& caster = Caster({300, 300});
    Enemy({400, 300});
    COvSpellHowlOfPandemonium* howl = Howl(caster);
    ASSERT_TRUE(howl->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 320}, 0, 0));
    const int32_t id = howl->GetId();
    ASSERT_TRUE(TickUntil([&] { return howl->m_dark && howl->m_countdown < 5; }, 1200));
    CZorbelin& view = m_area->GetView();
    auto tint = std::make_shared<CScreenRangeFlashTint>(&view, RangeFlashType::Hold, 1, 0x808080, 0, 0x808080, -2, -2,
                                                        -2, 0, NO_OBJECT, NO_OBJECT, 0, false);
    view.m_pFlashTint = tint;
    EXPECT_TRUE(TickUntilGone(id).ended);
    EXPECT_EQ(tint->GetType(), RangeFlashType::Hold) << "not turned back toward the light";
    EXPECT_FALSE(m_rules.m_bGameFrozen);
    view.m_pFlashTint.reset();
}

// Only a cut-scene that runs now lets the howl begin without the freeze, not the one that ran when it was cast.
TEST_F(CampaignScenes, TheHowlMadeInACutSceneThatHasEndedAsksForTheFreezeBeforeItBegins) {
    CGameSprite& caster = Caster({300, 300});
    Enemy({400, 300});
    Game().m_scene.cutScene = true;
    COvSpellHowlOfPandemonium* howl = Howl(caster);
    Game().m_scene.cutScene = false;
    ASSERT_TRUE(howl->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 320}, 0, 0));
    const int32_t id = howl->GetId();
    howl->AIUpdate();
    EXPECT_FALSE(howl->m_started);
    EXPECT_EQ(m_rules.m_freezeOwnerId, id);
    EXPECT_EQ(howl->m_nAISpeed, CSpellScene::FREEZE_ASKING_MASK);
    howl->AIUpdate();
    EXPECT_TRUE(howl->m_started) << "with the freeze its own";
    const Ending ending = TickUntilGone(id);
    EXPECT_TRUE(ending.ended);
    EXPECT_FALSE(ending.skulls) << "the cut-scene's change ends it before its volley";
    EXPECT_FALSE(m_rules.m_bGameFrozen);
}

TEST_F(CampaignScenes, TheHowlWhoseCasterGoesJustBeforeTheVolleyFreesEverySkullItCouldNotSend) {
    CGameSprite& caster = Caster({300, 300});
    Enemy({400, 300});
    COvSpellHowlOfPandemonium* howl = Howl(caster);
    ASSERT_TRUE(howl->Fire(m_area, caster.GetId(), NO_OBJECT, {400, 320}, 0, 0));
    const int32_t id = howl->GetId();
    ASSERT_TRUE(TickUntil([&] { return howl->m_dark && howl->m_countdown > COvSpellHowlOfPandemonium::VOLLEY_AT; }));
    for (int i = 0; i < 100 && howl->m_countdown != COvSpellHowlOfPandemonium::VOLLEY_AT; ++i) howl->AIUpdate();
    // With nobody to leave from, each skull's Fire frees it: nothing may touch it after.
    caster.Destroy();
    howl->AIUpdate();
    EXPECT_TRUE(All<CProjectileOVKMissile>().empty());
    EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 400));
    EXPECT_FALSE(m_rules.m_bGameFrozen);
}

// ---- Missile of Patience

TEST_F(CampaignScenes, ThePatientMissileStartsOnlyWhereTheViewHasRoomAndNeverNearItsEdges) {
    const CRect visible{0, 0, 640, 480};
    for (bool thrower : {false, true}) {
        for (int i = 0; i < 200; ++i) {
            const CPoint start = COvSpellMissileOfPatience::ChooseStart({20, 20}, visible, {2000, 2000}, thrower);
            EXPECT_GE(start.x, 60);
            EXPECT_LE(start.x, 580);
            EXPECT_GE(start.y, 70);
            EXPECT_LE(start.y, 450);
            // From the top-left corner only right, down-right, and for the thrower straight down.
            if (!thrower) {
                EXPECT_GT(start.x, 20 + 100);
            }
        }
    }
    // A view with no room on any side offers no angle at all: it starts beside the point, inside the margins.
    const CPoint cramped = COvSpellMissileOfPatience::ChooseStart({75, 75}, {0, 0, 150, 150}, {2000, 2000}, false);
    EXPECT_EQ(cramped.x, 90);
    EXPECT_EQ(cramped.y, 75);
    const CPoint inSmallArea = COvSpellMissileOfPatience::ChooseStart({20, 20}, visible, {100, 90}, false);
    EXPECT_LE(inSmallArea.x, 99);
    EXPECT_LE(inSmallArea.y, 89);
}

TEST_F(CampaignScenes, ThePatientMissileTurnsTheShortWayRound) {
    std::vector<int16_t> path{2};
    while (path.back() != 12 && path.size() < 20)
        path.push_back(COvSpellMissileOfPatience::TurnToward(path.back(), 12));
    EXPECT_EQ(path, (std::vector<int16_t>{2, 1, 0, 15, 14, 13, 12}));
    EXPECT_EQ(COvSpellMissileOfPatience::TurnToward(3, 6), 4);
    EXPECT_EQ(COvSpellMissileOfPatience::TurnToward(14, 1), 15);
}

TEST_F(CampaignScenes, AnArrowOfTheNinthLevelSpeedsUpByFourAnUpdateOnceItsDelayIsOver) {
    CGameSprite& caster = Caster({300, 300});
    CGameSprite& target = Enemy({700, 500});
    auto* arrow = new COvSpellMissileOfPatience(9);
    ASSERT_TRUE(arrow->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    EXPECT_EQ(arrow->m_speed, 20);
    EXPECT_FALSE(arrow->m_visible);
    for (int i = 0; i < 200 && arrow->m_startDelay > 0; ++i) arrow->AIUpdate();
    EXPECT_TRUE(arrow->m_visible);
    arrow->AIUpdate();
    EXPECT_EQ(arrow->m_speed, 24);
    arrow->AIUpdate();
    EXPECT_EQ(arrow->m_speed, 28);
}

TEST_F(CampaignScenes, ABoltThrowerTakenAwayWithItsAreaLowersItsFlagSoThatTheNextOneRuns) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {300, 300});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {600, 300});
    auto* thrower = new COvSpellMissileOfPatience(12);
    ASSERT_TRUE(thrower->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    EXPECT_TRUE(m_rules.m_bPatienceMissileActive);
    auto* second = new COvSpellMissileOfPatience(12);
    EXPECT_FALSE(second->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0)) << "one at a time";
    EXPECT_TRUE(m_rules.m_bPatienceMissileActive) << "the refused one leaves the flag alone";

    // As a rest or an unloaded area takes it: no end path of its own runs.
    thrower->RemoveFromArea();
    Game().GetObjectArray().Delete(thrower->GetId());
    Tick(2);
    EXPECT_FALSE(m_rules.m_bPatienceMissileActive);
    auto* next = new COvSpellMissileOfPatience(12);
    EXPECT_TRUE(next->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    EXPECT_TRUE(m_rules.m_bPatienceMissileActive);
    EXPECT_TRUE(TickUntil([] { return Projectiles() == 0; }, 2000)) << "it ends by its time";
    EXPECT_FALSE(m_rules.m_bPatienceMissileActive);
}

TEST_F(CampaignScenes, APartyCasterWhoLeavesThePickEndsTheBoltThrowerAndTheGameGoesBackToItsNormalPointer) {
    CGameSprite& caster = Caster({300, 300});
    CGameSprite& target = Enemy({600, 300});
    ASSERT_TRUE(Game().AddCharacterToParty(caster.GetId(), -1));
    auto* thrower = new COvSpellMissileOfPatience(12);
    ASSERT_TRUE(thrower->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = thrower->GetId();
    EXPECT_TRUE(thrower->m_casterInParty);
    EXPECT_EQ(caster.m_nMultiFireCount, target.GetId() + 1) << "the first shot goes at the target of the cast";
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
    EXPECT_EQ(Game().m_pointer.iconIndex, COvSpellMissileOfPatience::PICK_MULTI_FIRE);
    ASSERT_TRUE(TickUntil([&] { return thrower->m_startDelay == 0; }, 400));

    Game().SetIconIndex(0);  // the player has gone on to another kind of button
    EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 40));
    EXPECT_FALSE(m_rules.m_bPatienceMissileActive);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal);
}

TEST_F(CampaignScenes, ABoltThrowerStoppedByItsCastersNextSpellLeavesThatSpellsPickAndOneThatTimesOutEndsItsOwn) {
    CGameSprite& caster = Caster({300, 300});
    CGameSprite& target = Enemy({600, 300});
    ASSERT_TRUE(Game().AddCharacterToParty(caster.GetId(), -1));
    const auto fire = [&] {
        auto* thrower = new COvSpellMissileOfPatience(12);
        EXPECT_TRUE(thrower->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        return thrower->GetId();
    };
    const auto tickUntilGone = [&](int32_t id) {
        for (int tick = 0; tick < 1000 && FindObject(id); ++tick) {
            ++Game().m_worldTime.m_gameTime;
            Tick();
        }
        return !FindObject(id);
    };

    // Readying another spell stops her shots and has the pointer wait for that spell's target.
    const int32_t stopped = fire();
    caster.m_nMultiFireCount = 0;
    Game().SetState(PointerMode::PickObject, 0);
    EXPECT_TRUE(tickUntilGone(stopped));
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject) << "the thrower's end took the next spell's pick away";

    // Waiting for her next mark, it ends by its time, and the pointer with it.
    const int32_t waiting = fire();
    caster.m_nMultiFireCount = -1;
    EXPECT_TRUE(tickUntilGone(waiting)) << "it ends by its time";
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal);
}

TEST_F(CampaignScenes, ABoltLeavesFromTheThrowerWithItsEffectsAndOneThatCannotFlyIsLeftAlone) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {300, 300});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {600, 300});
    CGameSprite& gone = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {600, 200});
    auto* thrower = new COvSpellMissileOfPatience(12);
    thrower->AddEffect(CGameEffect::Create({.opcode = OPCODE_STUN, .targetType = 2, .duration = 6}));
    ASSERT_TRUE(thrower->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const std::vector<CProjectileOVKGameAnimatingObject*> before = All<CProjectileOVKGameAnimatingObject>();

    thrower->TransferEffects(0, 0, {});
    std::vector<CProjectileOVKGameAnimatingObject*> bolts = All<CProjectileOVKGameAnimatingObject>();
    std::erase_if(bolts, [&](auto* shown) { return std::ranges::count(before, shown) > 0; });
    ASSERT_EQ(bolts.size(), 1u);
    const CProjectileOVKGameAnimatingObject* bolt = bolts.front();
    EXPECT_EQ(bolt->GetPos(), thrower->GetPos());
    EXPECT_EQ(bolt->m_drift, CPoint(1, 0));
    EXPECT_EQ(bolt->m_speed, 60);
    EXPECT_EQ(std::ranges::distance(bolt->GetEffects()), 1);

    // A pick that has gone by the time of the shot: its bolt's Fire frees it, and nothing is written to it after.
    thrower->m_targetId = gone.GetId();
    gone.Destroy();
    Tick(1);
    const size_t shown = All<CProjectileOVKGameAnimatingObject>().size();
    thrower->TransferEffects(0, 0, {});
    EXPECT_EQ(All<CProjectileOVKGameAnimatingObject>().size(), shown);
}

}  // namespace

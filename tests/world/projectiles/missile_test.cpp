#include <cmath>
#include <functional>

#include "net/messages/effect_messages.h"
#include "screens/view/zorbelin.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "video/frame_picture.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/search_bitmap.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/attached_object.h"
#include "world/projectiles/ball_lightning.h"
#include "world/projectiles/chain.h"
#include "world/projectiles/missile.h"
#include "world/projectiles/multiple_missiles.h"
#include "world/projectiles/raise_dead.h"
#include "world/projectiles/skull_mob.h"
#include "writers/image_writers.h"
#include "writers/projectile_writers.h"

namespace {

constexpr uint16_t FIVE_MAGIC_MISSILES = 72;  // the first of the volleys is one missile, at 68
constexpr uint16_t STORM_OF_THREE = 83;       // the first of the storms is one bolt, at 81
constexpr uint16_t UNKNOWN_LINK = 399;        // no list has it: an instant projectile
constexpr uint16_t RESOURCE_VOLLEY = 12;
constexpr uint16_t RESOURCE_SINGLE = 11;
constexpr int32_t ALONG_THE_LINE = 9;  // a missile's wobble mode that swings it across x alone

CProjectileBAMFileFormat BoltRecord(uint16_t speed = 20) {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = speed;
    record.bam.animation = "BOLT";
    record.bam.directionCount = 1;
    return record;
}

std::unique_ptr<CGameEffect> Marked(int32_t mark) {
    return CGameEffect::Create({.opcode = OPCODE_BLUR,
                                .targetType = static_cast<uint8_t>(CGameEffect::TARGET_BY_PROJECTILE),
                                .param1 = mark,
                                .duration = 60});
}

size_t MarksOn(const CGameSprite& creature) {
    size_t marks = 0;
    for (const auto& effect : creature.m_timedEffectList) marks += effect->m_opcode == OPCODE_BLUR;
    return marks;
}

// A picture of three sequences of two frames each, for the opening, the loop and the closing part.
Bytes ThreePartPicture() {
    AnimationArt art;
    for (uint32_t color : {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u}) {
        art.AddSequence({{Image(4, 4, color), {2, 2}}, {Image(4, 4, color), {2, 2}}});
    }
    return WriteBam(art);
}

class Missiles : public CreatureTest {
protected:
    void SetUp() override {
        // The links of the storm, the volley's missiles and a resource volley over a single missile.
        m_game.AddResource("projectl.ids", "IDS V1.0\n10 SINGLE\n11 VOLLEY\n22 BOLT\n36 MISSILE\n");
        m_game.AddResource("bolt.pro", WritePro(BoltRecord()));
        CProjectileBAMFileFormat missile = BoltRecord();
        missile.common.extendedFlags = CProjectile::EXTENDED_MISSILE;
        m_game.AddResource("missile.pro", WritePro(missile));
        CProjectileBAMFileFormat single = BoltRecord(15);
        m_game.AddResource("single.pro", WritePro(single));
        CProjectileBAMFileFormat volley = BoltRecord(15);
        volley.common.extendedFlags = CProjectile::EXTENDED_MULTIPLE;
        m_game.AddResource("volley.pro", WritePro(volley));
        m_game.AddResource("parts.bam", ThreePartPicture());
        // The raising's picture ends on the frame of the getting up, in front and behind.
        AnimationArt raising;
        std::vector<ArtFrame> frames(CProjectileRaiseDead::GET_UP_FRAME + 1, {Image(4, 4, 0xFFFFFFFFu), {2, 2}});
        raising.AddSequence(frames);
        raising.AddSequence(frames);
        m_game.AddResource("sp62rded.bam", WriteBam(raising));
        // A raising's picture with its front sequence only: the one behind has nothing to play.
        AnimationArt frontOnly;
        frontOnly.AddSequence(std::vector<ArtFrame>(3, {Image(4, 4, 0xFFFFFFFFu), {2, 2}}));
        m_game.AddResource("rdfront.bam", WriteBam(frontOnly));
        CreatureTest::SetUp();
    }

    static std::vector<CProjectile*> Flying() {
        std::vector<CProjectile*> flying;
        for (int32_t id : Game().GetObjectArray().GetIds()) {
            if (auto* projectile = dynamic_cast<CProjectile*>(FindObject(id))) flying.push_back(projectile);
        }
        return flying;
    }
    CGameSprite& Enemy(CPoint at) { return AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), at); }
    CGameSprite& Friend(CPoint at) { return AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), at); }
};

TEST_F(Missiles, AVolleyOfFiveFansOutToBothSidesAndReturnsToItsTarget) {
    CGameSprite& caster = Friend({100, 300});
    CGameSprite& target = Enemy({600, 300});
    CProjectile* volley = CProjectile::DecodeProjectile(FIVE_MAGIC_MISSILES, &caster, 5, nullptr);
    volley->AddEffect(Marked(1));
    EXPECT_FALSE(volley->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0)) << "the carrier goes";
    ASSERT_EQ(Flying().size(), 5u);
    // Each draws a wobble of its own; held to the line of flight, it leaves the fan to show alone.
    for (CProjectile* flying : Flying()) {
        auto* missile = dynamic_cast<CProjectileOVKMissile*>(flying);
        ASSERT_NE(missile, nullptr);
        missile->m_wobbleMode = ALONG_THE_LINE;
    }

    Tick(6);
    // In the order they were made: pairs swing out to opposite sides, the second pair wider, the fifth straight.
    std::vector<int32_t> aside;
    for (CProjectile* missile : Flying()) aside.push_back(missile->GetPos().y - 300);
    ASSERT_EQ(aside.size(), 5u);
    EXPECT_LT(aside[0], 0);
    EXPECT_GT(aside[1], 0);
    EXPECT_LT(aside[2], aside[0]);
    EXPECT_GT(aside[3], aside[1]);
    EXPECT_LE(std::abs(aside[4]), 1);

    // Time stop, set by its message, holds every one of them in the air.
    PostMessage(CMessageSetTimeStop(60, false, caster.GetId(), caster.GetId()));
    m_game.Step();
    ASSERT_TRUE(Game().m_timeStop.IsActive());
    std::vector<CPoint> held;
    for (CProjectile* missile : Flying()) held.push_back(missile->GetPos());
    for (int i = 0; i < 10; ++i) m_area->AIUpdate();
    std::vector<CPoint> after;
    for (CProjectile* missile : Flying()) after.push_back(missile->GetPos());
    EXPECT_EQ(after, held);
    Game().m_timeStop.ticksLeft = 0;

    EXPECT_TRUE(TickUntil([] { return Flying().empty(); }, 600));
    Tick(2);
    EXPECT_EQ(MarksOn(target), 5u);
}

TEST_F(Missiles, AVolleyAtATargetThatHasDiedOrGoneFreesEverything) {
    CGameSprite& caster = Friend({100, 300});
    CGameSprite& target = Enemy({600, 300});
    target.m_baseStats.m_generalState |= STATE_DEAD;
    target.m_derivedStats.m_generalState |= STATE_DEAD;
    target.m_tempStats.m_generalState |= STATE_DEAD;
    for (const int32_t aim : {target.GetId(), int32_t{0x7FFF0001}}) {
        CProjectile* volley = CProjectile::DecodeProjectile(FIVE_MAGIC_MISSILES, &caster, 5, nullptr);
        volley->AddEffect(Marked(1));
        EXPECT_FALSE(volley->Fire(m_area, caster.GetId(), aim, target.GetPos(), 0, 0));
        auto* lone = new CProjectileOVKMissile(CResRef("BOLT"), 0);
        lone->AddEffect(Marked(2));
        EXPECT_FALSE(lone->Fire(m_area, caster.GetId(), aim, target.GetPos(), 0, 0));
    }
    EXPECT_TRUE(Flying().empty()) << "freed, with what they carry";
}

TEST_F(Missiles, AResourceVolleyIsItselfOnceMoreAndTheIdsBelowItDownToTheFirstThatIsNone) {
    CGameSprite& caster = Friend({100, 100});
    std::unique_ptr<CProjectile> made(CProjectile::DecodeProjectile(RESOURCE_VOLLEY, &caster, 1, nullptr));
    auto* volley = dynamic_cast<CProjectileMulti*>(made.get());
    ASSERT_NE(volley, nullptr);
    ASSERT_EQ(volley->m_secondaries.size(), 2u);
    EXPECT_TRUE(dynamic_cast<CProjectileMulti*>(volley->m_secondaries[0].get())->IsMarkedSingle());
    EXPECT_EQ(volley->m_secondaries[1]->GetProjectileType(), RESOURCE_SINGLE - 1);
    std::unique_ptr<CProjectile> alone(CProjectile::DecodeProjectile(RESOURCE_VOLLEY, nullptr, 1, nullptr));
    EXPECT_TRUE(dynamic_cast<CProjectileMulti*>(alone.get())->IsMarkedSingle());
}

TEST_F(Missiles, TheSwingStaysInsideTheWayLeftAndTheArea) {
    struct Case {
        int32_t mode;
        int32_t step;
        bool bounded;
    };
    const Case cases[] = {{4, 30, true}, {5, -30, true}, {0, 30, false}, {11, -30, false}};
    for (const Case& c : cases) {
        CProjectileOVKMissile missile(CResRef("BOLT"), 0);
        missile.m_pArea = m_area;
        missile.m_pos = missile.m_pathPos = {2, 100};
        missile.m_precisePos = missile.m_precisePathPos = {2 << 10, (100 << 10) * 4 / 3};
        missile.m_speed = 2;
        missile.m_wobbleMode = c.mode;
        missile.m_wobbleStep = c.step;
        missile.m_wobbleAmplitude = 40;
        missile.m_boundedByDistance = c.bounded;
        for (int i = 0; i < 40; ++i) {
            missile.Move({4, 100});
            EXPECT_GE(missile.m_wobbleAngle, 0) << c.mode;
            EXPECT_LT(missile.m_wobbleAngle, 360) << c.mode;
            EXPECT_GE(missile.m_wobbleAmplitude, 1) << c.mode;
            EXPECT_GE(missile.GetPos().x, 0) << c.mode << " is held on the area's edge";
            if (c.bounded) {
                EXPECT_LE(missile.m_wobbleAmplitude, 3) << c.mode << " never wider than the way left";
            }
        }
        missile.m_pArea = nullptr;
    }
}

TEST_F(Missiles, AMissileWithNoSpeedPlaysItsLaunchWhereItStandsAndThenClimbsAway) {
    CGameSprite& caster = Friend({100, 300});
    CGameSprite& target = Enemy({600, 300});
    struct Case {
        const char* picture;
        int waits;  // ticks at its start
    };
    // Without a picture there is no launch to wait for.
    for (const Case c : {Case{"PARTS", 1}, Case{"NOSUCH", 0}}) {
        SCOPED_TRACE(c.picture);
        CProjectileBAMFileFormat record = BoltRecord(0);
        record.bam.animation = c.picture;
        auto* missile = new CProjectileOVKMissile(record);
        EXPECT_EQ(missile->m_wobbleMode, CProjectileOVKMissile::CLIMBING);
        EXPECT_EQ(missile->m_wobbleAngle, 0);
        ASSERT_TRUE(missile->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const CPoint start = missile->GetPos();
        for (int tick = 0; tick < c.waits; ++tick) {
            missile->AIUpdate();
            EXPECT_EQ(missile->m_speed, 0);
            EXPECT_EQ(missile->GetPos(), start);
        }
        std::vector<int32_t> rises;
        for (int tick = 0; tick < 3; ++tick) {
            const int32_t before = tick == 0 ? 0 : missile->m_launchHeightOffset;
            missile->AIUpdate();
            rises.push_back(missile->m_launchHeightOffset - before);
        }
        EXPECT_EQ(missile->m_speed, 15);
        EXPECT_EQ(rises, (std::vector<int32_t>{100, 94, 88}));
        EXPECT_GT(missile->GetPos().x, start.x);
        missile->Destroy();
        Tick(1);
    }
}

TEST_F(Missiles, AStormHopsToTheNearestEnemyUpToItsBouncesFromItsFirstCaster) {
    CGameSprite& caster = Friend({100, 100});
    CGameSprite& first = Enemy({300, 100});
    CGameSprite& second = Enemy({400, 100});
    CGameSprite& third = Enemy({480, 100});
    CGameSprite& beyond = Enemy({540, 100});  // nearest to the third, but the bounces are spent
    CGameSprite& ally = Friend({330, 110});   // nearer than any, but no fitting target
    CProjectile* storm = CProjectile::DecodeProjectile(STORM_OF_THREE, &caster, 1, nullptr);
    ASSERT_NE(dynamic_cast<CProjectileLightningStorm*>(storm), nullptr);
    storm->AddEffect(Marked(3));
    ASSERT_TRUE(storm->Fire(m_area, caster.GetId(), first.GetId(), first.GetPos(), 0, 0));
    const int32_t stormId = storm->GetId();

    std::vector<size_t> hitOrder;
    CGameSprite* struck[] = {&first, &second, &third};
    EXPECT_TRUE(TickUntil(
        [&] {
            for (size_t i = 0; i < 3; ++i) {
                if (MarksOn(*struck[i]) > 0 && std::find(hitOrder.begin(), hitOrder.end(), i) == hitOrder.end())
                    hitOrder.push_back(i);
            }
            return !FindObject(stormId);
        },
        1200));
    Tick(2);
    EXPECT_EQ(hitOrder, (std::vector<size_t>{0, 1, 2}));
    for (CGameSprite* creature : struck) EXPECT_EQ(MarksOn(*creature), 1u);
    EXPECT_EQ(MarksOn(beyond), 0u);
    EXPECT_EQ(MarksOn(ally), 0u);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(Missiles, AChainWhoseLinkGoesWithoutCallingBackEndsInsteadOfWaitingForGood) {
    CGameSprite& caster = Friend({100, 100});
    CGameSprite& target = Enemy({300, 100});
    auto* chain = new CProjectileChain(UNKNOWN_LINK - 1, CResRef("BOLT"), 3, 5, true, CAIObjectType::ANYONE);
    chain->AddEffect(Marked(4));
    chain->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0);
    Tick(3);
    EXPECT_TRUE(Flying().empty()) << "it and its unfired link are gone";
    uint32_t reason = 0;
    EXPECT_TRUE(m_area->CanSaveGame(reason, false, false));
}

TEST_F(Missiles, AChainWhoseParentHasGoneStillEndsAndLeaves) {
    CGameSprite& caster = Friend({100, 100});
    CGameSprite& target = Enemy({300, 100});
    constexpr uint16_t BOLT_LINK = 22;
    auto* chain = new CProjectileChain(BOLT_LINK, CResRef("BOLT"), 1, 5, true, CAIObjectType::ANYONE);
    chain->m_callBackId = 0x7FFF0001;  // never issued
    chain->AddEffect(Marked(5));
    ASSERT_TRUE(chain->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = chain->GetId();
    EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 300));
    Tick(2);
    EXPECT_EQ(MarksOn(target), 1u);
    EXPECT_TRUE(Flying().empty());
}

// ---- The animated picture

TEST_F(Missiles, APlayOncePictureWhoseAnimationIsMissingEndsAtOnce) {
    const size_t before = Registered();
    for (auto loop : {PLAY_ONCE_REMOVE, START_LOOP_END, LOOP_COUNTED}) {
        auto* picture = new CProjectileOVKGameAnimatingObject(CResRef("NOSUCH"), false, 0x40, 0, 0, loop);
        picture->m_nLoopLimit = 1;
        picture->AddToArea(m_area, {200, 200}, 0, CGameObject::LIST_FLIGHT, CResRef(), 2, false, 1);
        ASSERT_EQ(Registered(), before + 1) << int(loop);
        for (int i = 0; i < 3; ++i) picture->AIUpdate();
        EXPECT_EQ(Registered(), before) << int(loop);
    }
}

TEST_F(Missiles, APictureFiredWithNowhereToGoIsFreedAndSaysSo) {
    CGameSprite& caster = Friend({200, 200});
    const CGameSprite& target = Enemy({260, 200});
    int slot = 0;
    while (Game().GetAreaInSlot(slot) != m_area) ++slot;
    constexpr uint8_t EMPTY_SLOT = 11;
    ASSERT_EQ(Game().GetAreaInSlot(EMPTY_SLOT), nullptr);
    Game().SetVisibleArea(EMPTY_SLOT);

    const size_t before = Registered();
    auto* atTarget = new CProjectileOVKGameAnimatingObject(CResRef("PARTS"), false, 0, 0, 0, PLAY_ONCE_REMOVE);
    EXPECT_FALSE(atTarget->Fire(nullptr, caster.GetId(), target.GetId(), {}, 0, CGameObject::LIST_FLIGHT));
    auto* between = new CProjectileOVKGameAnimatingObject(CResRef("PARTS"), false, 0, 0, 0, PLAY_ONCE_REMOVE);
    EXPECT_FALSE(between->Fire(nullptr, caster.GetId(), {}, target.GetId(), {}, 0, CGameObject::LIST_FLIGHT));
    EXPECT_EQ(Registered(), before);
    Game().SetVisibleArea(static_cast<uint8_t>(slot));
}

TEST_F(Missiles, APictureOpensLoopsForItsHoldAndClosesOrFadesOut) {
    struct Case {
        const char* what;
        int32_t hold;
        uint32_t loops;
        uint8_t fade;
        int updates;  // worked out by hand, frame by frame
    };
    const Case cases[] = {
        {"held three updates", 3, 0, 0, 7},
        {"nothing to loop: from the opening straight to the close", 0, 0, 0, 3},
        {"looped twice", 0, 2, 0, 9},
        {"closed, then faded by 100 an update", 1, 0, 100, 6},
    };
    for (const Case& c : cases) {
        auto* picture = new CProjectileOVKGameAnimatingObject(CResRef("PARTS"), false, 0, 0, 0, START_LOOP_END);
        EXPECT_EQ(picture->m_partLength, 1);
        picture->m_nDuration = c.hold;
        picture->m_nLoopLimit = c.loops;
        picture->m_fadeStep = c.fade;
        picture->AddToArea(m_area, {200, 200}, 0, CGameObject::LIST_FLIGHT, CResRef(), 2, false, 1);
        const int32_t id = picture->GetId();
        int updates = 0;
        while (FindObject(id) && updates < 50) {
            picture->AIUpdate();
            ++updates;
        }
        EXPECT_EQ(updates, c.updates) << c.what;
    }
}

TEST_F(Missiles, APicturePlacedOutsideTheAreaIsClampedIntoIt) {
    auto made = std::make_unique<CProjectileOVKGameAnimatingObject>(CResRef("PARTS"), CResRef());
    auto* picture = Game().GetObjectArray().Add(std::move(made));
    picture->AddToArea(m_area, {-50, 99999}, 0, CGameObject::LIST_FLIGHT);
    const CSize cells = m_area->GetSearchMap().GetSize();
    EXPECT_EQ(picture->GetPos(), CPoint(0, cells.cy * 12 - 1));
    EXPECT_EQ(picture->m_loopKind, PLAY_ONCE_REMOVE);
    picture->RemoveSelf();
}

// ---- Pictures on creatures

TEST_F(Missiles, AnAttachedPictureCirclesItsCreatureAndEndsWhenItsProtectionIsCleared) {
    ScopedEngineMode campaign(3);
    CGameSprite& creature = Friend({300, 300});
    creature.m_visuals.m_armorPoints = 3;
    auto shield = std::make_unique<CProjectileOVKSpriteAttachedObject>(
        CResRef("PARTS"), 0, 0, LOOP_COUNTED, CProjectileOVKSpriteAttachedObject::KIND_SHIELD, false);
    auto ring = std::make_unique<CProjectileOVKSpriteAttachedObject>(
        CResRef("PARTS"), 0, 0, LOOP_COUNTED, CProjectileOVKSpriteAttachedObject::KIND_CIRCLE, false);
    ring->m_sparkleColor = 40;  // the radius
    CProjectileOVKSpriteAttachedObject* circling = ring.get();
    creature.AddAttachedObject(std::move(shield));
    creature.AddAttachedObject(std::move(ring));
    ASSERT_EQ(creature.m_status.m_attachedObjects.count, 2);

    std::vector<CPoint> places;
    for (int i = 0; i < 25; ++i) {
        circling->AIUpdate(&creature);
        circling->SetPosition(&creature, CRect(0, 0, 10, 10), {5, 5});
        places.push_back(circling->m_pos - creature.GetPos());
    }
    for (const CPoint offset : places) {
        const double across = offset.x;
        const double down = (offset.y + 22) / 0.75;
        EXPECT_NEAR(std::sqrt(across * across + down * down), 40.0, 2.0) << "on its ring";
    }
    EXPECT_EQ(places[0], places[24]) << "a turn in 24 updates of 15 degrees";
    EXPECT_NE(places[0], places[6]);

    creature.UpdateSpriteEffect();
    EXPECT_EQ(creature.m_status.m_attachedObjects.count, 2);
    creature.m_visuals.m_armorPoints = 0;
    creature.UpdateSpriteEffect();
    ASSERT_EQ(creature.m_status.m_attachedObjects.count, 1);
    EXPECT_EQ(creature.m_status.m_attachedObjects.entries[0].get(), circling);
}

// The picture of a protection lives while its count or flag holds, and when its time is up it takes the protection
// with it.
// The ring is laid by the campaign's tables of whole degrees, whose degree falls a hair short of the true one: at 150
// degrees the sine of the table lies just above a half.
TEST_F(Missiles, ACirclingPictureTakesItsPlaceOnTheRingFromTheTablesOfWholeDegrees) {
    ScopedEngineMode campaign(3);
    CGameSprite& creature = Friend({300, 300});
    CProjectileOVKSpriteAttachedObject ring(CResRef("PARTS"), 0, 0, LOOP_COUNTED,
                                            CProjectileOVKSpriteAttachedObject::KIND_CIRCLE, false);
    ring.m_sparkleColor = 40;  // the radius
    CProjectileOVKSpriteAttachedObject::s_circleAngle = 135;
    ring.AIUpdate(&creature);
    EXPECT_EQ(CProjectileOVKSpriteAttachedObject::s_circleAngle, 150);
    ring.SetPosition(&creature, CRect(0, 0, 10, 10), {5, 5});
    // 40 x cos 150 = -34.64; 40 x 0.75 x sin 150 - 22 = -7 and a little above it.
    EXPECT_EQ(ring.m_pos - creature.GetPos(), CPoint(-34, -6));
}

TEST_F(Missiles, AnAttachedPictureLastsWithItsProtectionAndTakesItAlongWhenItsTimeIsUp) {
    ScopedEngineMode campaign(3);
    using Attached = CProjectileOVKSpriteAttachedObject;
    struct Case {
        uint8_t kind;
        std::function<void(CGameSprite&)> give;
        std::function<int32_t(const CGameSprite&)> left;
    };
    const Case cases[] = {
        {Attached::KIND_WARD, [](CGameSprite& c) { c.m_visuals.m_cloakOfWarding = 5; },
         [](const CGameSprite& c) { return c.m_visuals.m_cloakOfWarding; }},
        {Attached::KIND_SHIELD, [](CGameSprite& c) { c.m_visuals.m_armorPoints = 5; },
         [](const CGameSprite& c) { return c.m_visuals.m_armorPoints; }},
        {Attached::KIND_FIRST_AURA, [](CGameSprite& c) { c.m_visuals.m_painMirrorCount = 2; },
         [](const CGameSprite& c) { return c.m_visuals.m_painMirrorCount; }},
        {Attached::KIND_FIRST_AURA_GREATER, [](CGameSprite& c) { c.m_visuals.m_painMirrorCount = 2; },
         [](const CGameSprite& c) { return c.m_visuals.m_painMirrorCount; }},
        {Attached::KIND_SECOND_AURA, [](CGameSprite& c) { c.m_visuals.m_guardianMantle = true; },
         [](const CGameSprite& c) { return int32_t{c.m_visuals.m_guardianMantle}; }},
    };
    for (const Case& c : cases) {
        CGameSprite& creature = Friend({300, 300});
        c.give(creature);
        auto picture = std::make_unique<Attached>(CResRef("PARTS"), 0, 0, LOOP_COUNTED, c.kind, false);
        picture->m_endTime = GameTime() + 10;
        creature.AddAttachedObject(std::move(picture));
        for (int update = 0; update < 3; ++update) creature.UpdateSpriteEffect();
        EXPECT_EQ(creature.m_status.m_attachedObjects.count, 1) << int{c.kind};
        EXPECT_NE(c.left(creature), 0) << int{c.kind};
        Game().m_worldTime.m_gameTime += 10;
        creature.UpdateSpriteEffect();
        EXPECT_EQ(creature.m_status.m_attachedObjects.count, 0) << int{c.kind};
        EXPECT_EQ(c.left(creature), 0) << int{c.kind};
        creature.Destroy();
    }
}

TEST_F(Missiles, AnAttachedPictureAskedToFinishEndsOrFadesOutAtItsNextUpdate) {
    ScopedEngineMode campaign(3);
    for (const uint8_t fade : {uint8_t{0}, uint8_t{100}}) {
        CGameSprite& creature = Friend({300, 300});
        auto picture =
            std::make_unique<CProjectileOVKSpriteAttachedObject>(CResRef("PARTS"), 0, 0, LOOP_COUNTED, 9, false);
        picture->m_fadeStep = fade;
        creature.AddAttachedObject(std::move(picture));
        creature.UpdateSpriteEffect();
        ASSERT_EQ(creature.m_status.m_attachedObjects.count, 1) << "it loops for ever until asked";
        creature.RemoveAllAttachedWithId(CProjectileOVKSpriteAttachedObject::NO_KIND);
        int updates = 0;
        while (creature.m_status.m_attachedObjects.count > 0 && updates < 10) {
            creature.UpdateSpriteEffect();
            ++updates;
        }
        EXPECT_EQ(updates, fade == 0 ? 1 : 3) << "fade step " << int{fade};  // 100, 200, then past 254
    }
}

// A creature shows five of its hidden pictures at most; one that waits shows as soon as a shown one has gone, however
// it goes.
TEST_F(Missiles, AWaitingAttachedPictureShowsOnceAShownOneHasGone) {
    ScopedEngineMode campaign(3);
    using Attached = CProjectileOVKSpriteAttachedObject;
    const auto hidden = [](uint8_t kind) {
        auto picture = std::make_unique<Attached>(CResRef("PARTS"), 0, 0, LOOP_COUNTED, kind, false);
        picture->m_visible = false;
        return picture;
    };
    const std::pair<const char*, std::function<void(CGameSprite&)>> ways[] = {
        {"asked to finish", [](CGameSprite& c) { c.RemoveAllAttachedWithId(6); }},
        {"replaced by one of its kind", [&](CGameSprite& c) { c.AddAttachedObject(hidden(6)); }},
    };
    for (const auto& [how, go] : ways) {
        CGameSprite& creature = Friend({300, 300});
        const SpriteAttachedObjects& attached = creature.m_status.m_attachedObjects;
        for (const uint8_t kind : {6, 9, 11, 12, 20, 21}) creature.AddAttachedObject(hidden(kind));
        const auto shown = [&] {
            int n = 0;
            for (int i = 0; i < attached.count; ++i) n += attached.entries[static_cast<size_t>(i)]->m_visible;
            return n;
        };
        creature.UpdateSpriteEffect();
        creature.UpdateSpriteEffect();
        ASSERT_EQ(shown(), 5) << how;
        EXPECT_FALSE(attached.entries[5]->m_visible) << how << ": the sixth waits";

        go(creature);
        for (int update = 0; update < 3; ++update) creature.UpdateSpriteEffect();
        EXPECT_EQ(shown(), 5) << how;
        EXPECT_EQ(attached.shownCount, 5) << how;
        for (int i = 0; i < attached.count; ++i) {
            const Attached& picture = *attached.entries[static_cast<size_t>(i)];
            if (picture.m_kind == 21) {
                EXPECT_EQ(picture.m_visible, attached.count == 5) << how;
            }
        }
        creature.Destroy();
    }
}

// On a creature the hold counts down in every part, the opening too, and the close is not cut short by an end time:
// two updates open, the hold runs out in the loop part, and two close (the animated picture in an area would open,
// loop twice and close, in eight).
TEST_F(Missiles, AnAttachedPictureCountsItsHoldInEveryPartAndClosesPastItsEndTime) {
    ScopedEngineMode campaign(3);
    using Attached = CProjectileOVKSpriteAttachedObject;
    for (const bool timed : {false, true}) {
        CGameSprite& creature = Friend({300, 300});
        auto picture = std::make_unique<Attached>(CResRef("PARTS"), 0, 0, START_LOOP_END, 9, false);
        picture->m_nDuration = 4;
        if (timed) picture->m_endTime = GameTime();
        creature.AddAttachedObject(std::move(picture));
        int updates = 0;
        while (creature.m_status.m_attachedObjects.count > 0 && updates < 30) {
            creature.UpdateSpriteEffect();
            ++updates;
        }
        EXPECT_EQ(updates, 6) << (timed ? "with its end time passed" : "with no end time");
        creature.Destroy();
    }
}

TEST_F(Missiles, AnAttachedPictureWhoseAnimationIsMissingEndsWhenItPlaysOnce) {
    ScopedEngineMode campaign(3);
    CGameSprite& creature = Friend({300, 300});
    creature.AddAttachedObject(
        std::make_unique<CProjectileOVKSpriteAttachedObject>(CResRef("NOSUCH"), 0, 0, PLAY_ONCE_REMOVE, 9, false));
    creature.UpdateSpriteEffect();
    creature.UpdateSpriteEffect();
    EXPECT_EQ(creature.m_status.m_attachedObjects.count, 0);
}

}  // namespace

namespace {

TEST_F(Missiles, BallLightningRingsItsCasterWithASphereALevelAndNoneForLevelNothing) {
    CGameSprite& caster = Friend({200, 300});
    CGameSprite& target = Enemy({600, 300});
    CProjectile* none = CProjectile::DecodeProjectile(224, &caster, 0, nullptr);
    EXPECT_FALSE(none->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    EXPECT_TRUE(Flying().empty());

    CProjectile* ball = CProjectile::DecodeProjectile(224, &caster, 4, nullptr);
    ball->AddEffect(Marked(5));
    EXPECT_FALSE(ball->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const std::vector<CProjectile*> spheres = Flying();
    ASSERT_EQ(spheres.size(), 4u);
    for (CProjectile* sphere : spheres) {
        const auto* ring = dynamic_cast<CBallLightningSphere*>(sphere);
        ASSERT_NE(ring, nullptr);
        const double across = sphere->GetPos().x - ring->m_centre.x;
        const double down = (sphere->GetPos().y - ring->m_centre.y) / 0.75;
        EXPECT_NEAR(std::sqrt(across * across + down * down), 100.0, 2.0);
    }
    EXPECT_TRUE(TickUntil([] { return Flying().empty(); }, 400));
    Tick(2);
    EXPECT_EQ(MarksOn(target), 4u);
}

}  // namespace

namespace {

TEST_F(Missiles, RaiseDeadOnTheLivingFizzlesAndAppliesNothing) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Friend({200, 300});
    CGameSprite& living = Enemy({300, 300});
    CProjectile* raise = CProjectile::DecodeProjectile(268, &caster, 1, nullptr);
    ASSERT_NE(dynamic_cast<CProjectileRaiseDead*>(raise), nullptr);
    raise->AddEffect(Marked(6));
    EXPECT_FALSE(raise->Fire(m_area, caster.GetId(), living.GetId(), living.GetPos(), 0, 0));
    const std::vector<CProjectile*> left = Flying();
    ASSERT_EQ(left.size(), 1u) << "the fizzle";
    EXPECT_NE(dynamic_cast<CProjectileOVKGameAnimatingObject*>(left[0]), nullptr);
    EXPECT_TRUE(TickUntil([] { return Flying().empty(); }, 10)) << "its picture is missing: it ends at once";
    EXPECT_EQ(MarksOn(living), 0u);
}

// A body for a raising: dead in its own statistics and in those that its effects have made.
void LieDead(CGameSprite& body) {
    body.m_baseStats.m_generalState |= STATE_DEAD;
    body.GetActiveStats().m_generalState |= STATE_DEAD;
}

TEST_F(Missiles, ARaisingWhosePictureEndsOnItsGettingUpStandsTheDeadUpOnceAndGoes) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Friend({200, 300});
    CGameSprite& dead = Enemy({300, 300});
    LieDead(dead);
    ASSERT_TRUE(dead.IsDead());
    // In a cut-scene anybody may be raised, and the view stays where it is.
    Game().m_scene.cutScene = true;
    CProjectile* raise = CProjectile::DecodeProjectile(268, &caster, 1, nullptr);
    ASSERT_TRUE(raise->Fire(m_area, caster.GetId(), dead.GetId(), dead.GetPos(), 0, 0));
    const int32_t id = raise->GetId();
    // What it carried brings the creature back.
    dead.m_baseStats.m_generalState &= ~STATE_DEAD;
    dead.GetActiveStats().m_generalState &= ~STATE_DEAD;
    int gettingUp = 0;
    auto* picture = dynamic_cast<CProjectileRaiseDead*>(raise);
    ASSERT_NE(picture, nullptr);
    // Each update steps one frame: the last one is the getting up, after which the raising is gone. It is drawn on
    // every frame, which brings a looping picture's frame back round.
    for (int i = 0; i < 4 * CProjectileRaiseDead::GET_UP_FRAME && FindObject(id); ++i) {
        dead.m_pose.m_nSequence = CGameSprite::SEQ_DIE;
        dead.m_animation->m_requestedSequence = CGameSprite::SEQ_DIE;
        picture->m_animation->GetPicture(0);
        Tick();
        gettingUp += dead.m_animation->m_requestedSequence == CGameSprite::SEQ_GETUP;
    }
    Game().m_scene.cutScene = false;
    EXPECT_EQ(FindObject(id), nullptr);
    EXPECT_EQ(gettingUp, 1);
}

TEST_F(Missiles, ARaisingWhosePictureHasNoSequenceBehindLeavesNothingInTheArea) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Friend({200, 300});
    CGameSprite& dead = Enemy({300, 300});
    LieDead(dead);
    Game().m_scene.cutScene = true;
    auto* raise = new CProjectileRaiseDead(CResRef("RDFRONT"));
    ASSERT_TRUE(raise->Fire(m_area, caster.GetId(), dead.GetId(), dead.GetPos(), 0, 0));
    ASSERT_EQ(Flying().size(), 2u) << "in front and behind";
    EXPECT_TRUE(TickUntil([] { return Flying().empty(); }, 20)) << "the one behind ends at once";
    Game().m_scene.cutScene = false;
}

}  // namespace

namespace {

TEST_F(Missiles, ASkullMobEndsOnceEverySkullHasBittenAndLeftEvenWhenOneIsLost) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Friend({300, 300});
    CGameSprite& target = Enemy({400, 320});
    CProjectile* made = CProjectile::DecodeProjectile(216, &caster, 2, nullptr);
    auto* mob = dynamic_cast<CSkullMob*>(made);
    ASSERT_NE(mob, nullptr);
    EXPECT_GE(mob->m_missileCount, 2);
    EXPECT_LE(mob->m_missileCount, 8);
    ASSERT_TRUE(mob->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t mobId = mob->GetId();
    // The caster turns to the corner the skulls come from (at once here: its own turning waits on the clock).
    ASSERT_TRUE(TickUntil(
        [&] {
            caster.m_pose.m_nDirection = caster.m_pose.m_nDesiredDirection;
            return !FindObject(mobId) || mob->m_phase >= CSkullMob::BITING;
        },
        400));
    ASSERT_TRUE(FindObject(mobId));
    // One skull is taken away before it bites: the mob counts it as done and gone instead of waiting for it.
    for (CProjectile* skull : Flying()) {
        if (dynamic_cast<CSkullMobChunk*>(skull)) {
            skull->Destroy();
            break;
        }
    }
    EXPECT_TRUE(TickUntil([] { return Flying().empty(); }, 3000));
}

TEST_F(Missiles, ASkullMobEndsWithoutSkullsWhenItsTargetDiesOrItsCasterGoesBeforeTheRelease) {
    ScopedEngineMode campaign(3);
    for (const bool casterGoes : {false, true}) {
        SCOPED_TRACE(casterGoes ? "the caster goes" : "the target dies");
        CGameSprite& caster = Friend({300, 300});
        CGameSprite& target = Enemy({400, 320});
        auto* mob = dynamic_cast<CSkullMob*>(CProjectile::DecodeProjectile(216, &caster, 2, nullptr));
        ASSERT_NE(mob, nullptr);
        ASSERT_TRUE(mob->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const int32_t mobId = mob->GetId();
        if (casterGoes) {
            caster.Destroy();
        } else {
            target.m_derivedStats.m_generalState |= STATE_DEAD;
        }
        // A dead target still lets the caster turn and the view shake: the mob ends where the skulls would go out.
        bool shook = false;
        bool skulls = false;
        ASSERT_TRUE(TickUntil(
            [&] {
                if (!FindObject(mobId)) return true;
                if (!casterGoes) caster.m_pose.m_nDirection = caster.m_pose.m_nDesiredDirection;
                shook = shook || mob->m_phase >= CSkullMob::RELEASING;
                for (CProjectile* flying : Flying()) skulls = skulls || dynamic_cast<CSkullMobChunk*>(flying);
                return false;
            },
            400));
        EXPECT_EQ(shook, !casterGoes);
        EXPECT_FALSE(skulls);
        EXPECT_TRUE(Flying().empty());
        if (!casterGoes) caster.Destroy();
        target.Destroy();
        Tick(2);
    }
}

}  // namespace

namespace {

TEST_F(Missiles, AVolleyWithNoSpeedSendsItsPairsOutWithoutDividingByIt) {
    CGameSprite& caster = Friend({100, 300});
    CGameSprite& target = Enemy({300, 300});
    auto* volley = new CProjectileMagicMissileMulti(4, 1);
    volley->m_speed = 0;
    volley->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0);
    const std::vector<CProjectile*> missiles = Flying();
    ASSERT_EQ(missiles.size(), 4u);
    for (CProjectile* missile : missiles) EXPECT_EQ(missile->m_driftDecay, 0);
    EXPECT_TRUE(TickUntil([] { return Flying().empty(); }, 600));
}

TEST_F(Missiles, ASlantedFallEndsOnItsCreatureAsItWalks) {
    CGameSprite& caster = Friend({100, 100});
    CGameSprite& target = Enemy({300, 300});
    m_area->GetView().m_rectView = CRect(0, 0, 640, 400);
    CProjectile* made = CProjectile::DecodeProjectile(189, &caster, 1, nullptr);
    auto* fall = dynamic_cast<CProjectileFall*>(made);
    ASSERT_NE(fall, nullptr);
    EXPECT_EQ(fall->m_speed, 40);
    fall->m_slanted = true;
    fall->AddEffect(Marked(7));
    ASSERT_TRUE(fall->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    EXPECT_EQ(fall->m_nHeight, 400);
    EXPECT_EQ(fall->GetPos().x, 300 - 400 / 40 * 10) << "starts off to the side by its steps";
    const int32_t id = fall->GetId();
    int32_t lastOffset = INT32_MIN;
    bool closing = true;
    while (FindObject(id)) {
        target.m_pos.x += 2;  // it walks on
        const int32_t height = fall->m_nHeight;
        Tick();
        if (!FindObject(id)) break;
        if (fall->m_nHeight == height) continue;  // not its turn
        const int32_t offset = target.GetPos().x - fall->GetPos().x;
        if (lastOffset != INT32_MIN && offset > lastOffset) closing = false;
        lastOffset = offset;
    }
    EXPECT_TRUE(closing);
    EXPECT_LE(lastOffset, 10) << "its last step lands on the creature";
    Tick(2);
    EXPECT_EQ(MarksOn(target), 1u);
}

}  // namespace

namespace {

TEST_F(Missiles, APictureShowsTheSequenceOfItsHeadingMirroredPastNorth) {
    struct Case {
        int16_t directions;
        bool mirrored;
        int16_t heading;
        uint16_t sequence;
    };
    const Case cases[] = {{16, true, 12, 4}, {16, false, 12, 12}, {8, true, 12, 2},
                          {8, false, 12, 6}, {16, true, 8, 8},    {1, true, 12, 0}};
    for (const Case& c : cases) {
        CProjectileOVKGameAnimatingObject picture(CResRef("PARTS"), false, 0, 0, 0, PLAY_ONCE_HOLD);
        picture.m_directionCount = c.directions;
        picture.SetLRMirroring(c.mirrored);
        picture.SetNewDirection(c.heading);
        picture.SetVidCell();
        EXPECT_EQ(picture.m_animation->m_nCurrentSequence, c.sequence) << c.directions << " " << c.heading;
    }
    // Placed and drawn, in the view and out of it.
    auto* placed = new CProjectileOVKGameAnimatingObject(CResRef("PARTS"), true, 0, 0, 0, PLAY_ONCE_HOLD);
    placed->m_bCentredInView = true;
    placed->AddToArea(m_area, {200, 200}, 0, CGameObject::LIST_FLIGHT, CResRef(), 2, false, 1);
    placed->Render(m_area, nullptr);
    placed->m_bCentredInView = false;
    placed->m_lightSpot = true;
    placed->Render(m_area, nullptr);
    placed->RemoveSelf();
    EXPECT_TRUE(Flying().empty());
}

}  // namespace

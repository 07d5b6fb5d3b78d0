#include <set>
#include <typeinfo>

#include "campaign/ostravelle.h"
#include "net/messages/message_handler.h"
#include "support/engine_mode.h"
#include "support/game/still_animation.h"
#include "support/game/test_creature.h"
#include "world/area/area.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/objects/container.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/cone.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectile_bam.h"
#include "world/projectiles/scenes/fire_and_ice.h"
#include "world/projectiles/scenes/meteor_storm.h"
#include "world/projectiles/scenes/power_words.h"
#include "writers/projectile_writers.h"

#include "marked_effects.h"

namespace {

// Numbers of the rule list; each stands one above its row.
constexpr uint16_t ARROW = 7;
constexpr uint16_t PLAIN = 8;
constexpr uint16_t TOO_SHORT = 9;
constexpr uint16_t BOTH_LISTS = 21;
constexpr uint32_t STRREF_CANNOT_SAVE_IN_FLIGHT = 0xF00378;

CProjectileBAMFileFormat ArrowRecord() {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = 12;
    record.bam.animation = "ARROW";  // with no picture file behind it
    record.bam.directionCount = 9;
    return record;
}

// A figure with an ellipse of the half size given, and no casting offset.
struct Figure : StillAnimation {
    explicit Figure(CSize half) { m_ellipseRect = {-half.cx, -half.cy, half.cx, half.cy}; }
};

// A figure that casts from 70 pixels up.
struct TallCaster : StillAnimation {
    int32_t GetCastHeight() const override { return 70; }
};

class Projectiles : public CreatureTest {
protected:
    void SetUp() override {
        m_game.AddResource("projectl.ids", "IDS V1.0\n6 ARROW\n7 PLAIN\n8 TINY\n20 BOTH\n");
        m_game.AddResource("vefproj.ids", "IDS V1.0\n20 TRAVELLR\n");
        // An arrow's file cut inside its animated part: the rest reads as zeros.
        m_game.AddResource("arrow.pro", WritePro(ArrowRecord(), 300));
        CProjectileBAMFileFormat plain;
        plain.common.kind = CProjectileFileCommon::KIND_PLAIN;
        m_game.AddResource("plain.pro", WritePro(plain));
        m_game.AddResource("both.pro", WritePro(plain));
        m_game.AddResource("tiny.pro", Bytes(8, 2));
        CreatureTest::SetUp();
    }

    static size_t InFlight() {
        const std::vector<int32_t> ids = Game().GetObjectArray().GetIds();
        return std::count_if(ids.begin(), ids.end(), [](int32_t id) { return Flying(id) != nullptr; });
    }
    static CProjectile* Flying(int32_t id) { return dynamic_cast<CProjectile*>(FindObject(id)); }
};

TEST_F(Projectiles, TheFactoryMakesEachNumberOnceAndNeverNothing) {
    CGameSprite& caster = AddCreature();
    struct Case {
        uint16_t id;
        uint16_t type;
        const std::type_info& made;
    };
    const Case cases[] = {
        {1, 0, typeid(CProjectileInstant)},
        {0, 0xFFFF, typeid(CProjectileInstant)},     // row -1, in no list
        {14, 3, typeid(CProjectileInstant)},         // taken as 4, which no list has
        {400, 399, typeid(CProjectileInstant)},      // beyond the table and the lists
        {TOO_SHORT, 8, typeid(CProjectileInstant)},  // a resource of eight bytes is none
        {PLAIN, 7, typeid(CProjectile)},
        {ARROW, 6, typeid(CProjectileBAM)},
        {22, 21, typeid(CProjectileFireHands)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CProjectile> projectile(CProjectile::DecodeProjectile(c.id, &caster, 1, nullptr));
        ASSERT_NE(projectile, nullptr) << c.id;
        EXPECT_EQ(projectile->GetProjectileType(), c.type) << c.id;
        EXPECT_EQ(typeid(*projectile), c.made) << c.id;
    }

    // The visual-effect list wins over the resource list, and its entry is the travel effect.
    std::unique_ptr<CProjectile> travelling(CProjectile::DecodeProjectile(BOTH_LISTS, &caster, 1, nullptr));
    EXPECT_EQ(travelling->m_travelEffect, CResRef("TRAVELLR"));
}

TEST_F(Projectiles, TheBuiltInTableHoldsItsHundredAndThirtySevenNumbersInOrder) {
    size_t count = 0;
    uint16_t previous = 0;
    for (const BuiltInProjectile& row : BuiltInProjectiles::Table()) {
        EXPECT_GT(row.first, previous);
        EXPECT_LE(row.first, row.last);
        EXPECT_NE(row.make, nullptr);
        count += row.last - row.first + 1;
        previous = row.last;
    }
    EXPECT_EQ(count, 137u);
    const std::pair<uint16_t, bool> lookups[] = {{1, true},   {14, false},  {78, true},  {80, false},
                                                 {142, true}, {258, false}, {301, true}, {302, false}};
    for (auto [id, builtIn] : lookups) EXPECT_EQ(BuiltInProjectiles::Find(id) != nullptr, builtIn) << id;

    // The eight-byte resource's row is built in for 22: the list is never asked.
    CGameSprite& caster = AddCreature();
    std::unique_ptr<CProjectile> hands(CProjectile::DecodeProjectile(22, &caster, 1, nullptr));
    EXPECT_TRUE(hands->m_usesCastHeight);
    EXPECT_EQ(hands->m_fireSound, CResRef("TRA_30"));
    EXPECT_FALSE(hands->m_arrivalSound.IsValid());
}

TEST_F(Projectiles, TheHealthTransferCarriesItsEffectWithOrWithoutACaster) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(), {150, 120});
    for (CGameAIBase* who : {static_cast<CGameAIBase*>(&caster), static_cast<CGameAIBase*>(nullptr)}) {
        std::unique_ptr<CProjectile> projectile(CProjectile::DecodeProjectile(226, who, 4, nullptr));
        ASSERT_EQ(std::distance(projectile->GetEffects().begin(), projectile->GetEffects().end()), 1);
        const CGameEffect& effect = **projectile->GetEffects().begin();
        EXPECT_EQ(effect.m_opcode, OPCODE_HEAL_TRANSFER);
        EXPECT_EQ(effect.m_param1, 6);
        EXPECT_EQ(effect.m_special, 2);
        EXPECT_EQ(effect.m_targetType, CGameEffect::TARGET_BY_PROJECTILE);
        EXPECT_EQ(effect.m_sourcePoint, (who ? CPoint{150, 120} : CPoint{0, 0}));
        EXPECT_EQ(effect.m_sourceId, who ? caster.GetId() : NO_OBJECT);
    }
}

TEST_F(Projectiles, OnlyOneThatStartsAtCastHeightLeavesItsCasterAboveTheGround) {
    CGameSprite& creature = AddCreature();
    creature.m_animation.Set(std::make_unique<TallCaster>());
    CGameContainer* pile = CGameContainer::CreatePile(*m_area, {300, 300, 332, 320});
    ASSERT_NE(pile, nullptr);
    // The burning hands start at cast height; the storm's bolts, the instant kind and the sky strike do not.
    const std::tuple<uint16_t, int32_t, int32_t> cases[] = {{22, 70, 32}, {81, 0, 0}, {1, 0, 0}, {66, 0, 0}};
    for (const auto& [id, fromCreature, fromPile] : cases) {
        std::unique_ptr<CProjectile> projectile(CProjectile::DecodeProjectile(id, &creature, 1, nullptr));
        EXPECT_EQ(projectile->DetermineHeight(&creature), fromCreature) << id;
        EXPECT_EQ(projectile->DetermineHeight(pile), fromPile) << id;
    }
}

// Each by its own rule: the storm's bolts by any caster's allegiance, the ice storm and the blinding word by a
// creature's only, the meteors by any caster's selector, or anyone's without one.
TEST_F(Projectiles, TheFactoryAimsTheCampaignsSpellsByTheCasterItHas) {
    ScopedEngineMode campaign(3);
    CGameSprite& friendly = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC));
    CGameSprite& hostile = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY));
    CGameAIBase* pile = CGameContainer::CreatePile(*m_area, {300, 300, 332, 320});
    ASSERT_NE(pile, nullptr);
    ASSERT_EQ(pile->GetAIType().m_nEA, CAIObjectType::EA_INANIMATE);
    const auto made = [](uint16_t id, CGameAIBase* caster) {
        return std::unique_ptr<CProjectile>(CProjectile::DecodeProjectile(id, caster, 5, nullptr));
    };
    const std::pair<CGameAIBase*, uint8_t> bolts[] = {{&friendly, CAIObjectType::EA_EVILCUTOFF},
                                                      {&hostile, CAIObjectType::EA_NOTEVIL},
                                                      {pile, CAIObjectType::EA_EVILCUTOFF},
                                                      {nullptr, CAIObjectType::EA_EVILCUTOFF}};
    for (const auto& [caster, sought] : bolts) {
        for (const uint16_t id : {81, 91}) {
            CAIObjectType expected = CAIObjectType::ANYONE;
            expected.m_nEA = sought;
            EXPECT_EQ(made(id, caster)->GetTargetType(), expected) << id << " " << int{sought};
        }
    }

    CAIObjectType evil = CAIObjectType::ANYONE;
    evil.m_nEA = CAIObjectType::EA_EVILCUTOFF;
    CAIObjectType good = CAIObjectType::ANYONE;
    good.m_nEA = CAIObjectType::EA_GOODCUTOFF;
    EXPECT_EQ(made(249, nullptr)->m_affectedType, evil) << "the meteors, cast by nobody";
    EXPECT_EQ(made(249, pile)->m_affectedType, evil) << "the meteors, cast by the pile";
    EXPECT_EQ(made(248, pile)->m_affectedType, CAIObjectType::ANYONE) << "the ice storm, cast by the pile";
    EXPECT_EQ(made(248, &hostile)->m_affectedType, good) << "the ice storm, cast by a foe";
    EXPECT_EQ(made(252, pile)->m_affectedType, made(252, nullptr)->m_affectedType) << "the blinding word";
    EXPECT_NE(made(252, &hostile)->m_affectedType, made(252, nullptr)->m_affectedType) << "the blinding word";
}

TEST_F(Projectiles, EffectsAreLoadedByTheBitOfTheirTargetTypeAndKeepTheirProjectileType) {
    CProjectileInstant source;
    for (const int32_t type : {0, 2, 9, 34}) {
        std::unique_ptr<CGameEffect> effect = Marked(type, type);
        effect->m_projectileType = 50;
        source.m_effectList.AddTail(std::move(effect));
    }
    const auto marks = [](const CProjectile& projectile) {
        std::vector<int32_t> found;
        for (const auto& effect : projectile.GetEffects()) {
            EXPECT_EQ(effect->m_projectileType, 50);
            found.push_back(effect->m_param1);
        }
        return found;
    };
    const std::pair<uint32_t, std::vector<int32_t>> cases[] = {
        {0, {}}, {UINT32_MAX, {0, 2, 9, 34}}, {1u << 2, {2, 34}}, {1u << 9 | 1u, {0, 9}}};
    for (const auto& [mask, expected] : cases) {
        CProjectileInstant byType;
        byType.LoadEffectsByType(source.GetEffects(), mask);
        CProjectileInstant loaded;
        loaded.LoadEffects(source.GetEffects(), mask);
        EXPECT_EQ(marks(byType), expected) << mask;
        EXPECT_EQ(marks(loaded), expected) << mask;
    }
    EXPECT_EQ(marks(source).size(), 4u) << "the source keeps its own";
}

TEST_F(Projectiles, AnArrowHomesOnAWalkingTargetAndHurtsIt) {
    CGameSprite& archer = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {500, 100});
    const int16_t hitPoints = target.m_baseStats.m_hitPoints;

    CProjectile* arrow = CProjectile::DecodeProjectile(ARROW, &archer, 1, nullptr);
    arrow->AddEffect(Marked(5, CGameEffect::TARGET_BY_PROJECTILE, OPCODE_DAMAGE));
    arrow->AddEffect(Marked(7, CGameEffect::TARGET_BY_PROJECTILE));
    const size_t before = Registered();
    ASSERT_TRUE(arrow->Fire(m_area, archer.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = arrow->GetId();
    EXPECT_EQ(Registered(), before + 1);

    // It takes the walker's new place as its aim each step, and lands where the walker has got to.
    CPoint last;
    const bool landed = TickUntil(
        [&] {
            target.m_pos.y += 3;
            if (CProjectile* flying = Flying(id)) last = flying->GetPos();
            return !Flying(id);
        },
        300);
    ASSERT_TRUE(landed);
    EXPECT_GT(target.GetPos().y, 150);
    EXPECT_LE(std::abs(last.x - target.GetPos().x) + std::abs(last.y - target.GetPos().y), 40);
    EXPECT_EQ(InFlight(), 0u);
    Tick(2);
    EXPECT_EQ(MarksIn(target), std::vector<int32_t>{7});
    const bool hurt = target.m_baseStats.m_hitPoints < hitPoints || !MarksIn(target, OPCODE_DAMAGE).empty();
    EXPECT_TRUE(hurt) << "the damage reaches it";
    EXPECT_TRUE(MarksIn(archer).empty());
}

TEST_F(Projectiles, AnImmuneTargetGetsNothingButTheCasterStillGetsItsOwn) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {200, 100});
    for (const bool immune : {true, false}) {
        target.m_timedEffectList.ClearAll();
        caster.m_timedEffectList.ClearAll();
        CProjectile* projectile = CProjectile::DecodeProjectile(1, &caster, 1, nullptr);
        target.GetActiveStats().m_immunityProjectile.assign(immune ? 1 : 0, projectile->GetProjectileType());
        projectile->AddEffect(Marked(1, CGameEffect::TARGET_BY_PROJECTILE));
        projectile->AddEffect(Marked(2, CProjectile::TARGET_CASTER));
        const size_t before = Registered();
        EXPECT_FALSE(projectile->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        EXPECT_EQ(Registered(), before) << "an instant projectile is never registered";
        Messages().AsynchronousUpdate();
        EXPECT_EQ(MarksIn(target), immune ? std::vector<int32_t>{} : std::vector<int32_t>{1}) << immune;
        EXPECT_EQ(MarksIn(caster), std::vector<int32_t>{2}) << immune;
    }
}

// In the campaign the resource's two target checks decide whether the target gets what the projectile carries, and
// the glow after it; the caster gets its own either way. The checks here ask the allegiance byte.
TEST_F(Projectiles, InTheCampaignTheTwoTargetChecksDecideWhetherTheTargetGetsItsEffectsAndTheGlow) {
    ScopedEngineMode campaign(3);
    COstravelle rules;
    COstravelle* const before = std::exchange(g_OVK, &rules);
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {200, 100});
    constexpr uint16_t ALLEGIANCE = 2;
    constexpr uint16_t MEETS = CAIObjectType::EA_ENEMY, FAILS = CAIObjectType::EA_PC;
    constexpr uint32_t BOTH = CProjectile::EXTENDED_BOTH_CHECKS;
    constexpr uint32_t NOT_FIRST = CProjectile::EXTENDED_INVERT_FIRST_CHECK;
    constexpr uint32_t NOT_SECOND = CProjectile::EXTENDED_INVERT_SECOND_CHECK;
    constexpr uint32_t IN_PASSES = CProjectile::EXTENDED_CHECKS_IN_PASSES;
    struct Case {
        uint16_t firstKind, firstValue, secondKind, secondValue;
        uint32_t flags;
        bool reached;
    };
    const Case cases[] = {
        {0, 0, ALLEGIANCE, FAILS, 0, true},  // no first check: neither is asked
        {ALLEGIANCE, MEETS, 0, 0, 0, true},
        {ALLEGIANCE, FAILS, 0, 0, 0, false},
        {ALLEGIANCE, FAILS, ALLEGIANCE, MEETS, 0, true},
        {ALLEGIANCE, FAILS, 0, 0, NOT_FIRST, true},
        {ALLEGIANCE, FAILS, 0, 0, IN_PASSES, true},  // left to the area's passes
        // Both: a second check of kind 0 is still asked, and no creature meets it unless it is inverted.
        {ALLEGIANCE, MEETS, 0, 0, BOTH, false},
        {ALLEGIANCE, MEETS, 0, 0, BOTH | NOT_SECOND, true},
        {ALLEGIANCE, MEETS, ALLEGIANCE, FAILS, BOTH, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstKind << " " << c.secondKind << " " << std::hex << c.flags);
        target.m_timedEffectList.ClearAll();
        caster.m_timedEffectList.ClearAll();
        target.m_standingPersistantEffects.clear();
        auto* projectile = new CProjectileInstant();
        projectile->m_extendedFlags = c.flags | CProjectile::EXTENDED_GLOW;
        projectile->m_glowColor = 0x123456;
        projectile->m_firstCheckKind = c.firstKind;
        projectile->m_firstCheckValue = c.firstValue;
        projectile->m_secondCheckKind = c.secondKind;
        projectile->m_secondCheckValue = c.secondValue;
        projectile->AddEffect(Marked(1, CGameEffect::TARGET_BY_PROJECTILE, OPCODE_COLOR_GLOW_SOLID));
        projectile->AddEffect(Marked(2, CProjectile::TARGET_CASTER, OPCODE_COLOR_GLOW_SOLID));
        projectile->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0);
        Tick(2);
        EXPECT_EQ(MarksIn(target, OPCODE_COLOR_GLOW_SOLID),
                  c.reached ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        EXPECT_EQ(!target.m_standingPersistantEffects.empty(), c.reached) << "the glow";
        EXPECT_EQ(MarksIn(caster, OPCODE_COLOR_GLOW_SOLID), std::vector<int32_t>{2});
    }
    g_OVK = before;
}

// Both the instant kind and one that flies deliver, and the one that flies leaves the area.
TEST_F(Projectiles, ACallerThatHasGoneStillLetsTheArrivalFinish) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {200, 100});
    for (const bool flies : {false, true}) {
        target.m_timedEffectList.ClearAll();
        CProjectile* projectile =
            flies ? new CProjectileBAM(ArrowRecord()) : CProjectile::DecodeProjectile(1, &caster, 1, nullptr);
        projectile->AddEffect(Marked(3, CGameEffect::TARGET_BY_PROJECTILE));
        projectile->m_callBackId = 0x7FFF0001;  // never issued
        projectile->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0);
        if (flies) {
            const int32_t id = projectile->GetId();
            ASSERT_TRUE(TickUntil([&] { return !Flying(id); }, 100));
            Tick(2);
        }
        Messages().AsynchronousUpdate();
        EXPECT_EQ(MarksIn(target), std::vector<int32_t>{3}) << flies;
    }
}

// In the campaign an arrow leaves its second animation below where it lands, behind the walls in front of it and drawn
// with the arrow's own flags.
TEST_F(Projectiles, InTheCampaignAnArrivalLeavesAPictureDrawnAsTheProjectileWas) {
    ScopedEngineMode campaign(3);
    CGameSprite& archer = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {400, 100});
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 0x20000},
        {CProjectileFileBAM::BAM_UNTINTED | CProjectileFileBAM::BAM_BLEND_INVERSE, 0x48},
        {CProjectileFileBAM::BAM_BLEND_MULTIPLY, 0x20200},
    };
    for (const auto& [bamFlags, renderFlags] : cases) {
        CProjectileBAMFileFormat record = ArrowRecord();
        record.bam.bamFlags = CProjectileFileBAM::BAM_ARRIVAL_ANIMATION | bamFlags;
        record.bam.secondAnimation = "SPLASH";
        auto* arrow = new CProjectileBAM(record);
        ASSERT_TRUE(arrow->Fire(m_area, archer.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const CPoint landing = arrow->GetPos();
        const std::vector<int32_t> before = Game().GetObjectArray().GetIds();
        arrow->OnArrival();
        std::vector<CProjectileOVKGameAnimatingObject*> left;
        for (const int32_t id : Game().GetObjectArray().GetIds()) {
            if (std::find(before.begin(), before.end(), id) != before.end()) continue;
            if (auto* picture = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id)))
                left.push_back(picture);
        }
        ASSERT_EQ(left.size(), 1u) << bamFlags;
        EXPECT_TRUE(left[0]->m_bClippedByWalls) << bamFlags;
        EXPECT_EQ(left[0]->m_renderFlags, renderFlags) << bamFlags;
        EXPECT_EQ(left[0]->GetPos(), landing + CPoint(0, 90)) << bamFlags;
        Tick(4);
    }
}

TEST_F(Projectiles, AnArrowWithEffectsInFlightRefusesSavingUntilItLands) {
    CGameSprite& archer = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {600, 100});
    // Whichever draw list its flags put it in, the area asks it.
    const std::pair<uint32_t, uint8_t> lists[] = {
        {0, CGameObject::LIST_FRONT},
        {CProjectile::FLAG_LIST_BACK, CGameObject::LIST_BACK},
        {CProjectile::FLAG_LIST_FLIGHT, CGameObject::LIST_FLIGHT},
        {CProjectile::FLAG_LIST_FLIGHT | CProjectile::FLAG_LIST_BACK, CGameObject::LIST_UNDER},
    };
    for (const auto& [flags, list] : lists) {
        CProjectileBAMFileFormat record = ArrowRecord();
        record.common.flags = flags;
        auto* arrow = new CProjectileBAM(record);
        arrow->AddEffect(Marked(4, CGameEffect::TARGET_BY_PROJECTILE));
        ASSERT_TRUE(arrow->Fire(m_area, archer.GetId(), target.GetId(), target.GetPos(), 0, 0));
        ASSERT_EQ(arrow->m_drawList, list);
        const int32_t id = arrow->GetId();

        uint32_t reason = 0;
        m_area->SortLists();
        EXPECT_FALSE(m_area->CanSaveGame(reason, false, false)) << int{list};
        EXPECT_EQ(reason, STRREF_CANNOT_SAVE_IN_FLIGHT) << int{list};
        arrow->m_resourceFlags |= CProjectile::FLAG_SAVE_IN_FLIGHT;
        EXPECT_TRUE(arrow->CanSaveGame(reason, false, false));
        arrow->m_resourceFlags &= ~CProjectile::FLAG_SAVE_IN_FLIGHT;

        ASSERT_TRUE(TickUntil([&] { return !Flying(id); }, 300));
        EXPECT_TRUE(m_area->CanSaveGame(reason, false, false)) << int{list};
    }
}

// What the common part of a resource does not give, a projectile made from it has as a new one has it.
TEST_F(Projectiles, AProjectileFromAResourceStartsWhatTheResourceLacksAsANewOne) {
    CProjectileBAMFileFormat record;
    record.common = {.kind = CProjectileFileCommon::KIND_PLAIN,
                     .speed = 7,
                     .flags = 0xFFFFFFFF,
                     .sparkleColor = 3,
                     .extendedFlags = 0xFFFFFFFF,
                     .launchText = 12,
                     .keptValue1 = 5,
                     .keptValue2 = 6};
    const CProjectile made(record);
    const CProjectile fresh;
    EXPECT_EQ(fresh.m_timeLeft, 0);
    EXPECT_EQ(fresh.m_casterId, NO_OBJECT);
    EXPECT_EQ(fresh.m_callBackId, NO_OBJECT);
    EXPECT_EQ(fresh.m_keptValue2, -127);
    EXPECT_EQ(made.m_casterId, fresh.m_casterId);
    EXPECT_EQ(made.m_targetId, fresh.m_targetId);
    EXPECT_EQ(made.m_callBackId, fresh.m_callBackId);
    EXPECT_EQ(made.m_travelEffectId, fresh.m_travelEffectId);
    EXPECT_EQ(made.m_precisePos, fresh.m_precisePos);
    EXPECT_EQ(made.m_velocity, fresh.m_velocity);
    EXPECT_EQ(made.m_drift, fresh.m_drift);
    EXPECT_EQ(made.m_driftDecay, fresh.m_driftDecay);
    EXPECT_EQ(made.m_randomMin, fresh.m_randomMin);
    EXPECT_EQ(made.m_randomMax, fresh.m_randomMax);
    EXPECT_EQ(made.m_tracksTargetHeight, fresh.m_tracksTargetHeight);
    EXPECT_EQ(made.m_targetPoint, fresh.m_targetPoint);
    EXPECT_EQ(made.m_terrainTable, fresh.m_terrainTable);
    EXPECT_EQ(made.m_launchHeightOffset, fresh.m_launchHeightOffset);
    EXPECT_EQ(made.m_heightOffset, fresh.m_heightOffset);
    EXPECT_EQ(made.m_launchDistance, fresh.m_launchDistance);
    EXPECT_EQ(made.m_timeLeft, fresh.m_timeLeft);
    EXPECT_EQ(made.m_shapeValue1, fresh.m_shapeValue1);
    EXPECT_EQ(made.m_shapeValue2, fresh.m_shapeValue2);
    EXPECT_EQ(made.GetDefaultRenderFlags(), fresh.GetDefaultRenderFlags());
    EXPECT_EQ(made.GetLRMirroring(), fresh.GetLRMirroring());
    EXPECT_EQ(made.GetUDMirroring(), fresh.GetUDMirroring());
    EXPECT_EQ(made.m_checkForNonSprites, fresh.m_checkForNonSprites);
    EXPECT_EQ(made.m_sendsHitTrigger, fresh.m_sendsHitTrigger);
    EXPECT_EQ(made.m_spare, fresh.m_spare);
    // And what it gives, it has.
    EXPECT_EQ(made.m_speed, 7);
    EXPECT_EQ(made.m_drawList, CGameObject::LIST_UNDER);
    EXPECT_EQ(made.m_sparkleColor, 3);
    EXPECT_EQ(made.m_secondSpeed, 7) << "none of its own";
    EXPECT_EQ(made.m_keptValue2, 6);
}

TEST_F(Projectiles, AShotLeavesTheEdgeOfItsCastersCircleOnTheSideItFaces) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(), {1000, 1000});
    struct Case {
        CSize ellipse;
        int16_t direction;
        CPoint start;
    };
    // For 20 by 12 the products pass 32767 and k = sqrt(57600 / 544) = 10; for 330 by 198, a*a*b*b passes 2^31 and
    // k = sqrt(4269315600 / 148104) = 169.
    const Case cases[] = {
        {{20, 12}, 0, {1000, 1006}},  {{20, 12}, 3, {980, 1020}},   {{20, 12}, 4, {960, 1001}},
        {{20, 12}, 7, {980, 980}},    {{20, 12}, 8, {1000, 976}},   {{20, 12}, 10, {1020, 980}},
        {{20, 12}, 12, {1040, 1001}}, {{20, 12}, 15, {1020, 1020}}, {{20, 12}, 16, {1000, 1000}},
        {{330, 198}, 2, {662, 1338}}, {{330, 198}, 9, {1000, 604}},
    };
    for (const Case& c : cases) {
        caster.m_animation.Set(std::make_unique<Figure>(c.ellipse));
        caster.m_pose.m_nDirection = c.direction;
        EXPECT_EQ(CProjectile::GetStart(caster.GetId(), {5, 5}, true), c.start) << c.ellipse.cx << " " << c.direction;
        EXPECT_EQ(CProjectile::GetStart(caster.GetId(), {5, 5}, false), (CPoint{1000, 1000}));
    }
    EXPECT_EQ(CProjectile::GetStart(0x7FFF0001, {5, 5}, true), (CPoint{5, 5})) << "from nobody";
}

// Every built-in number, and the arrow of the rule list, fired from a creature at a creature and at a point: left
// alone, and with the caster or the target taken away as it leaves and half way through the flight that it made when
// left alone. No picture file exists for any of them. Whatever a kind does on its way, the registry ends as it began,
// and what has gone is freed at once, so that touching it again is caught. The numbers are dealt out to a few tests
// of their own, each of them short enough for a busy machine.
class EveryBuiltInNumber : public Projectiles, public testing::WithParamInterface<int> {
public:
    static constexpr int SHARDS = 8;
};

TEST_P(EveryBuiltInNumber, EndsWithTheRegistryAsItWas) {
    // Long enough for one that lingers over its place for rounds.
    constexpr int MOST_TICKS = 3000;
    enum class Gone { Nobody, Caster, Target };
    std::vector<uint16_t> all = {ARROW};
    for (const BuiltInProjectile& row : BuiltInProjectiles::Table()) {
        for (uint16_t id = row.first; id <= row.last; ++id) all.push_back(id);
    }
    ASSERT_EQ(all.size(), 1 + 137u);
    std::vector<uint16_t> ids;
    for (size_t i = GetParam(); i < all.size(); i += SHARDS) ids.push_back(all[i]);
    const size_t before = Registered();

    // Fires one and runs the area until nothing but the two creatures, or what is left of them, remains; answers
    // how many ticks that took.
    const auto fly = [&](uint16_t id, bool atPoint, Gone gone, int removal) {
        CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
        CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {300, 200});
        size_t remaining = Registered();
        const auto remove = [&] {
            if (gone == Gone::Nobody) return;
            (gone == Gone::Caster ? caster : target).Destroy();
            --remaining;
        };
        CProjectile* projectile = CProjectile::DecodeProjectile(id, &caster, 5, nullptr);
        projectile->AddEffect(Marked(id, CGameEffect::TARGET_BY_PROJECTILE));
        projectile->AddEffect(Marked(id, CProjectile::TARGET_CASTER));
        // Whether it survived its Fire or not, it belongs to the area now.
        projectile->Fire(m_area, caster.GetId(), atPoint ? NO_OBJECT : target.GetId(), target.GetPos(), 0, 0);
        if (removal == 0) remove();
        int ticks = 0;
        while (ticks < MOST_TICKS && (ticks < removal || Registered() != remaining)) {
            // The clock goes on as the world's update moves it, once in two updates: a creature with no walking
            // pace turns only on the game ticks its id picks, so that a caster waiting to face somewhere would
            // otherwise wait for good whenever its id came out odd.
            Game().m_worldTime.UpdateTime(false);
            Tick();
            if (++ticks == removal) remove();
        }
        EXPECT_LT(ticks, MOST_TICKS) << "it never ends";
        if (gone != Gone::Caster) caster.Destroy();
        if (gone != Gone::Target) target.Destroy();
        Tick(2);
        EXPECT_EQ(Registered(), before);
        return ticks;
    };

    for (const uint16_t id : ids) {
        for (const bool atPoint : {false, true}) {
            SCOPED_TRACE(testing::Message() << "number " << id << (atPoint ? " at a point" : " at a creature"));
            const int flight = fly(id, atPoint, Gone::Nobody, -1);
            if (id == ARROW) {
                EXPECT_GT(flight, 2) << "so that the arrow, at least, loses them in flight";
            }
            for (const Gone gone : {Gone::Caster, Gone::Target}) {
                for (const int removal : std::set<int>{0, flight / 2}) {
                    SCOPED_TRACE(testing::Message() << (gone == Gone::Caster ? "caster" : "target") << " gone on tick "
                                                    << removal << " of " << flight);
                    fly(id, atPoint, gone, removal);
                }
            }
            if (HasFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryBuiltInNumber, testing::Range(0, EveryBuiltInNumber::SHARDS));

TEST_F(Projectiles, APlainProjectileAndOneWithNowhereToGoAreFreedByTheirFire) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    const size_t before = Registered();
    CProjectile* plain = CProjectile::DecodeProjectile(PLAIN, &caster, 1, nullptr);
    plain->AddEffect(Marked(1, CGameEffect::TARGET_BY_PROJECTILE));
    EXPECT_FALSE(plain->Fire(m_area, caster.GetId(), NO_OBJECT, {200, 200}, 0, 0));

    CProjectile* lost = CProjectile::DecodeProjectile(ARROW, &caster, 1, nullptr);
    lost->AddEffect(Marked(2, CGameEffect::TARGET_BY_PROJECTILE));
    EXPECT_FALSE(lost->Fire(m_area, caster.GetId(), 0x7FFF0001, {200, 200}, 0, 0)) << "its target is none";
    CProjectile* orphan = CProjectile::DecodeProjectile(ARROW, nullptr, 1, nullptr);
    EXPECT_FALSE(orphan->Fire(m_area, 0x7FFF0001, NO_OBJECT, {200, 200}, 0, 0)) << "its caster is none";
    EXPECT_EQ(Registered(), before);
}

// Its fire and arrival sounds carry as far as any sound does.
TEST_F(Projectiles, ItsOwnSoundsKeepTheRangeOfTheSound) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    const std::unique_ptr<CProjectile> arrow(CProjectile::DecodeProjectile(ARROW, &caster, 1, nullptr));
    arrow->PlaySound(CResRef("BOOM"), false, true);
    EXPECT_EQ(arrow->m_sound.GetRange(), CSound().GetRange());
}

TEST_F(Projectiles, ABouncingProjectileHurtsWhatItPassesAndKeepsItsEffectsUntilItLeavesTheArea) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& bystander = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {400, 108});
    CProjectileBAMFileFormat record = ArrowRecord();
    record.common.secondSpeed = 31;  // it reaches 30 pixels
    record.common.extendedFlags = CProjectile::EXTENDED_BOUNCING;
    auto* ball = new CProjectileBAM(record);
    ball->AddEffect(Marked(8, CGameEffect::TARGET_BY_PROJECTILE));
    ASSERT_TRUE(ball->Fire(m_area, caster.GetId(), NO_OBJECT, {900, 100}, 0, 0));
    const int32_t id = ball->GetId();
    int carried = 0;
    ASSERT_TRUE(TickUntil(
        [&] {
            if (CProjectile* flying = Flying(id)) {
                carried = static_cast<int>(std::distance(flying->GetEffects().begin(), flying->GetEffects().end()));
            }
            return !Flying(id);
        },
        600))
        << "it flies on past its point, out of the area";
    EXPECT_EQ(carried, 1);
    Tick(2);
    const size_t hits = MarksIn(bystander).size();
    EXPECT_GE(hits, 2u) << "on every other tick while it is near";
    EXPECT_LE(hits, 5u);
}

TEST_F(Projectiles, ASpeedOfNothingStillFliesAndTimesOut) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CProjectileBAMFileFormat record = ArrowRecord();
    record.common.speed = 0;
    record.common.extendedFlags = CProjectile::EXTENDED_TIME_FROM_DISTANCE;
    auto* still = new CProjectileBAM(record);
    ASSERT_TRUE(still->Fire(m_area, caster.GetId(), NO_OBJECT, {150, 100}, 0, 0));
    const int32_t id = still->GetId();
    EXPECT_EQ(still->m_timeLeft, 51) << "the distance at a pixel a tick, and one";
    EXPECT_EQ(still->GetPos(), (CPoint{100, 100}));
    EXPECT_TRUE(TickUntil([&] { return !Flying(id); }, 400));
}

}  // namespace

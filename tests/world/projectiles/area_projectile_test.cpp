#include <algorithm>
#include <string>

#include "net/messages/message_handler.h"
#include "res/dimm.h"
#include "support/engine_mode.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_rules.h"
#include "video/frame_picture.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/area/search/search_bitmap.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/projectiles/projectile_area.h"
#include "world/projectiles/projectile_bam.h"
#include "writers/image_writers.h"
#include "writers/projectile_writers.h"

namespace {

constexpr uint16_t ARROW = 2;  // a number of the rule list, one above its row
constexpr CPoint CENTRE{400, 300};

// Lies where it lands for `delay` ticks between its passes and strikes with instant projectiles.
CProjectileBAMFileFormat AreaRecord(uint16_t flags = 0) {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_AREA;
    record.common.speed = 20;
    record.area.areaFlags = flags;
    record.area.explosionRange = 100;
    record.area.triggerRange = 40;
    record.area.delay = 10;
    record.area.repetitions = 1;
    record.area.hitProjectile = 1;
    record.area.explosionType = CProjectileArea::NO_EXPLOSION;
    return record;
}

std::unique_ptr<CGameEffect> Marked(int32_t mark, int32_t targetType = CGameEffect::TARGET_BY_PROJECTILE) {
    return CGameEffect::Create(
        {.opcode = OPCODE_BLUR, .targetType = static_cast<uint8_t>(targetType), .param1 = mark, .duration = 60});
}

size_t Marks(const CGameSprite& creature) {
    return static_cast<size_t>(std::ranges::count_if(
        creature.m_timedEffectList, [](const auto& effect) { return effect->m_opcode == OPCODE_BLUR; }));
}

class AreaProjectiles : public CreatureTest {
protected:
    void SetUp() override {
        m_game.AddResource("projectl.ids", "IDS V1.0\n1 ARROW\n");
        CProjectileBAMFileFormat arrow;
        arrow.common.kind = CProjectileFileCommon::KIND_BAM;
        arrow.common.speed = 12;
        m_game.AddResource("arrow.pro", WritePro(arrow));
        m_game.AddResource("trap.pro", WritePro(AreaRecord(CProjectileArea::AREA_NEEDS_TARGETS)));
        m_game.AddResource("cloud.pro", WritePro(AreaRecord()));
        CreatureTest::SetUp();
    }

    static bool Exists(int32_t id) { return FindObject(id) != nullptr; }
    static size_t Projectiles() {
        const std::vector<int32_t> ids = Game().GetObjectArray().GetIds();
        return static_cast<size_t>(
            std::ranges::count_if(ids, [](int32_t id) { return dynamic_cast<CProjectile*>(FindObject(id)); }));
    }
    // In the next portrait and that character slot.
    CGameSprite& Member(int slot, CPoint point) {
        CGameSprite& member = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), point);
        Game().m_party.members.push_back(member.GetId());
        Game().m_party.characterSlots.at(static_cast<size_t>(slot)) = member.GetId();
        return member;
    }

    // Fired by the caster at the point, carrying one marked effect.
    CProjectileArea& Cast(const CProjectileBAMFileFormat& record, CGameSprite& caster, CPoint point) {
        auto* projectile = new CProjectileArea(record, &caster, "CLOUD");
        projectile->AddEffect(Marked(1));
        EXPECT_TRUE(projectile->Fire(m_area, caster.GetId(), NO_OBJECT, point, 0, 0));
        return *projectile;
    }
    // Arrived, and waiting without passes until a test runs them.
    CProjectileArea& Placed(CProjectileBAMFileFormat record, CGameSprite& caster, CPoint point) {
        record.area.areaFlags |= CProjectileArea::AREA_DELAYED_FIRST_PASS | CProjectileArea::AREA_NO_PROBE_PASSES;
        record.area.delay = 10000;
        CProjectileArea& projectile = Cast(record, caster, point);
        EXPECT_TRUE(TickUntil([&] { return projectile.IsPlaced(); }));
        return projectile;
    }
    void Deliver() {
        Messages().AsynchronousUpdate();
        m_game.Step();
    }
    // A wall of rows `top` to `bottom` in the column of search cells at x.
    void BuildWall(int column, int top, int bottom) {
        const CSize size = m_area->GetSearchMap().GetSize();
        std::vector<std::string> rows(static_cast<size_t>(size.cy), std::string(static_cast<size_t>(size.cx), '.'));
        for (int row = top; row <= bottom; ++row) rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = '#';
        m_wall.assign(rows.begin(), rows.end());
        DrawMap(m_area->GetSearchMap(), DrawnMap(m_wall.begin(), m_wall.end()));
    }

    std::vector<std::string> m_wall;
};

TEST_F(AreaProjectiles, ABurstAtAPointStrikesTheStretchedCircleInSightOfItsCentreFriendsIncluded) {
    BuildWall((CENTRE.x - 40) / 16, CENTRE.y / 12 - 8, CENTRE.y / 12 + 8);
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    struct Case {
        const char* who;
        CPoint offset;
        uint8_t allegiance;
        bool struck;
    };
    const Case cases[] = {
        {"a friend beside the centre", {60, 0}, CAIObjectType::EA_PC, true},
        {"an enemy 70 below, 93 stretched", {0, 70}, CAIObjectType::EA_ENEMY, true},
        {"an enemy 80 below, 106 stretched", {0, 80}, CAIObjectType::EA_ENEMY, false},
        {"a neutral 95 across", {95, 0}, CAIObjectType::EA_NEUTRAL, true},
        {"an enemy 90 above, 120 stretched", {0, -90}, CAIObjectType::EA_ENEMY, false},
        {"an enemy behind the wall", {-80, 0}, CAIObjectType::EA_ENEMY, false},
        {"an enemy 110 across", {110, 0}, CAIObjectType::EA_ENEMY, false},
    };
    std::vector<CGameSprite*> standing;
    for (const Case& c : cases) standing.push_back(&AddCreature(MakeCreaturePlan(c.allegiance), CENTRE + c.offset));

    const int32_t id = Cast(AreaRecord(), caster, CENTRE).GetId();
    ASSERT_TRUE(TickUntil([&] { return !Exists(id); })) << "one pass, and it goes";
    Deliver();
    EXPECT_EQ(Projectiles(), 0u);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Marks(*standing[i]), cases[i].struck ? 1u : 0u) << cases[i].who;
    EXPECT_EQ(Marks(caster), 0u) << "far from the point";
}

TEST_F(AreaProjectiles, ASmallCircleFindsWhomItLandsOnPastWhoStandsBetweenItAndItsCaster) {
    // The front list, sorted by y, still holds the projectile near its caster when it lands, and its search walks
    // outwards from there: a bystander 40 above the point, 53 stretched, would end the walk short of the target.
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {CENTRE.x, CENTRE.y - 200});
    CGameSprite& bystander = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {CENTRE.x + 300, CENTRE.y - 40});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), CENTRE);
    CProjectileBAMFileFormat record = AreaRecord();
    record.area.explosionRange = 30;
    record.area.delay = 0;
    record.area.repetitions = 3;

    // While the area settles no sort falls due, so that none comes by luck between the landing and the first pass.
    m_area->m_input.m_nInputSettle = 255;
    const int32_t id = Cast(record, caster, CENTRE).GetId();
    ASSERT_TRUE(TickUntil([&] { return !Exists(id); })) << "three passes, and it goes";
    Deliver();
    EXPECT_EQ(Marks(target), 3u) << "struck by every pass, the first included";
    EXPECT_EQ(Marks(bystander), 0u);
    EXPECT_EQ(Marks(caster), 0u);
}

// A picture shown while it waits holds the passes back until its frame 29. A shorter one, drawn on every frame, which
// brings its frame back round, holds them until it has played through once.
TEST_F(AreaProjectiles, AWaitForFrameTwentyNineEndsThereOrWhereAShorterPictureEnds) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE);
    for (const int frames : {10, 40}) {
        SCOPED_TRACE(testing::Message() << frames << " frames");
        const CString name = CString("WAIT") + std::to_string(frames).c_str();
        AnimationArt art;
        std::vector<ArtFrame> row;
        for (int i = 0; i < frames; ++i) row.push_back({Image(4, 4, 0xFF00F000u), {2, 2}});
        art.AddSequence(std::move(row));
        dimmServiceFromMemory(name, RES_BAM, WriteBam(art));
        CProjectileBAMFileFormat record =
            AreaRecord(CProjectileArea::AREA_SHOWN_WHILE_WAITING | CProjectileArea::AREA_WAITS_FOR_FRAME);
        record.bam.animation = name;
        CProjectileArea& cloud = Cast(record, caster, CENTRE);
        ASSERT_TRUE(TickUntil([&] { return cloud.IsPlaced(); }));
        const int32_t id = cloud.GetId();
        int drawn = 0;  // before the update that strikes
        for (int update = 0; update < 200 && Exists(id); ++update) {
            cloud.m_animation->GetPicture(0);
            drawn = cloud.m_animation->m_nCurrentFrame;
            Tick();
        }
        ASSERT_FALSE(Exists(id)) << "it never struck";
        EXPECT_EQ(drawn + 1, frames < 30 ? frames - 1 : 29) << "the frame it strikes on";
    }
}

TEST_F(AreaProjectiles, AProbeSparesWhoStandsCloseInSightUntilTheCountdownEnds) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    CGameSprite& close = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE + CPoint{20, 0});
    CGameSprite& farther = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE + CPoint{70, 0});
    CProjectileBAMFileFormat record = AreaRecord(CProjectileArea::AREA_DELAYED_FIRST_PASS);
    record.area.delay = 6;
    CProjectileArea& cloud = Cast(record, caster, CENTRE);
    ASSERT_TRUE(TickUntil([&] { return cloud.IsPlaced(); }));
    ASSERT_TRUE(TickUntil([&] { return cloud.m_countdown <= 2; }));
    Deliver();
    EXPECT_EQ(Marks(close), 0u);
    EXPECT_GE(Marks(farther), 1u) << "every probe strikes it";

    const int32_t id = cloud.GetId();
    ASSERT_TRUE(TickUntil([&] { return !Exists(id); }));
    Deliver();
    EXPECT_EQ(Marks(close), 1u) << "the full pass strikes everyone";
}

TEST_F(AreaProjectiles, AConeArrivesAtOnceAndStrikesWhatLiesAheadButNeverItsCaster) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), CENTRE);
    CGameSprite& ahead = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE + CPoint{60, 0});
    CGameSprite& behind = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE + CPoint{-60, 0});
    CProjectileBAMFileFormat record = AreaRecord(CProjectileArea::AREA_CONE);
    record.area.coneWidth = 90;
    CProjectileArea& cone = Cast(record, caster, CENTRE + CPoint{200, 0});
    EXPECT_TRUE(cone.IsPlaced()) << "in the call that fired it";
    const int32_t id = cone.GetId();
    ASSERT_TRUE(TickUntil([&] { return !Exists(id); }));
    Deliver();
    EXPECT_EQ(Marks(ahead), 1u);
    EXPECT_EQ(Marks(behind), 0u);
    EXPECT_EQ(Marks(caster), 0u);

    // Clamped into a whole turn less a degree.
    record.area.coneWidth = 720;
    EXPECT_EQ(CProjectileArea(record, nullptr, "CONE").m_coneWidth, 359);
    record.area.coneWidth = 0;
    EXPECT_EQ(CProjectileArea(record, nullptr, "CONE").m_coneWidth, 1);
}

TEST_F(AreaProjectiles, WithNoHitsToSpendTheFirstOneEndsThePassWhichStillExplodes) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    CGameSprite& enemy = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE + CPoint{20, 0});
    CProjectileBAMFileFormat record = AreaRecord(CProjectileArea::AREA_LIMITED_TARGETS);
    // The dice count is the budget, and their size the most hit points that may be struck.
    record.area.areaExtendedFlags =
        CProjectileArea::AREA_EXT_COST_BY_CREATURE | CProjectileArea::AREA_EXT_COST_BY_HIT_POINTS;
    record.area.diceCount = 0;
    CProjectileArea& cloud = Placed(record, caster, CENTRE);
    cloud.m_explosionType = 0;
    EXPECT_TRUE(cloud.AreaEffect(false));
    Deliver();
    EXPECT_EQ(Marks(enemy), 0u);
    EXPECT_EQ(cloud.m_explosionType, CProjectileArea::NO_EXPLOSION) << "it exploded";
    const std::vector<int32_t> ids = Game().GetObjectArray().GetIds();
    EXPECT_TRUE(std::ranges::any_of(ids, [](int32_t id) {
        return FindObject(id)->GetObjectType() == CGameObject::TYPE_FIREBALL;
    })) << "with a fireball";

    // Hit points as the cost: none below nothing, nor above the limit, is ever struck.
    record.area.diceCount = 30;
    record.area.diceSize = 15;
    for (const auto& [hitPoints, struck] : {std::pair{10, true}, {20, false}, {-3, false}}) {
        enemy.m_timedEffectList.ClearAll();
        CProjectileArea& costly = Placed(record, caster, CENTRE);
        enemy.m_baseStats.m_hitPoints = static_cast<int16_t>(hitPoints);
        costly.AreaEffect(false);
        Deliver();
        EXPECT_EQ(Marks(enemy), struck ? 1u : 0u) << hitPoints;
        costly.RemoveSelf();
    }
}

// Without the hit points a creature costs by its level: 1 for the first, 2 for the third, 10 for the fifth, and one
// past the eighth is never struck.
TEST_F(AreaProjectiles, WithLimitedTargetsACreatureCostsByItsLevel) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    struct Target {
        int level;
        CPoint offset;
        bool struck;  // out of a budget of three
    };
    const Target targets[] = {{9, {-20, -10}}, {5, {20, -5}}, {3, {-20, 5}, true}, {1, {20, 10}, true}};
    std::vector<CGameSprite*> enemies;
    for (const Target& t : targets) {
        CGameSprite& enemy = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE + t.offset);
        enemy.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_LEVEL1, t.level);
        enemies.push_back(&enemy);
    }
    CProjectileBAMFileFormat record = AreaRecord(CProjectileArea::AREA_LIMITED_TARGETS);
    record.area.areaExtendedFlags = CProjectileArea::AREA_EXT_COST_BY_CREATURE;
    record.area.diceCount = 3;  // each die of one side adds one
    record.area.diceSize = 1;
    CProjectileArea& cloud = Placed(record, caster, CENTRE);
    ASSERT_EQ(cloud.m_hitBudget, 3u);
    for (size_t i = 0; i < enemies.size(); ++i) {
        ASSERT_EQ(enemies[i]->GetActiveStats().GetAverageLevel(enemies[i]->GetAIType().GetClass()), targets[i].level);
    }
    EXPECT_TRUE(cloud.AreaEffect(false));
    Deliver();
    for (size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(Marks(*enemies[i]), targets[i].struck ? 1u : 0u) << "level " << targets[i].level;
    }
}

TEST_F(AreaProjectiles, ThePassSendsTheCastersOwnEffectsOnceAndEmptyHitsForTheBudgetItSpent) {
    struct Case {
        bool limited;     // every hit spends the budget of five
        bool eachHit;     // the caster's own effects go with every hit
        size_t toCaster;  // of the caster's own effects
        size_t arrows;    // the hits, and one empty hit for each unit spent
    };
    for (const Case c : {Case{true, false, 1, 6}, Case{true, true, 3, 6}, Case{false, false, 1, 3}}) {
        SCOPED_TRACE(testing::Message() << c.limited << c.eachHit);
        CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
        std::vector<CGameSprite*> enemies;
        for (const int dx : {-30, 0, 30}) {
            enemies.push_back(&AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE + CPoint{dx, 10}));
        }
        CProjectileBAMFileFormat record = AreaRecord(c.limited ? CProjectileArea::AREA_LIMITED_TARGETS : 0);
        record.area.hitProjectile = ARROW;
        record.area.areaExtendedFlags = CProjectileArea::AREA_EXT_FAKE_SECONDARIES;
        record.area.diceCount = 5;
        record.area.diceSize = 1;
        if (c.eachHit) record.common.extendedFlags = CProjectileArea::EXTENDED_CASTER_EFFECTS_EACH_HIT;
        CProjectileArea& cloud = Placed(record, caster, CENTRE);
        cloud.AddEffect(Marked(2, CProjectile::TARGET_CASTER));
        const size_t before = Projectiles();
        EXPECT_TRUE(cloud.AreaEffect(false));
        EXPECT_EQ(Projectiles() - before, c.arrows);
        ASSERT_TRUE(TickUntil([&] { return Projectiles() == before; }));
        Deliver();
        EXPECT_EQ(Marks(caster), c.toCaster);
        // The empty hits carry nothing.
        for (const CGameSprite* enemy : enemies) EXPECT_EQ(Marks(*enemy), 1u);
        cloud.RemoveSelf();
        caster.Destroy();
        for (CGameSprite* enemy : enemies) enemy->Destroy();
        Tick(1);
    }
}

TEST_F(AreaProjectiles, TheCampaignsHitLimitEndsThePassOnceMoreHaveBeenConsidered) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    std::vector<CGameSprite*> enemies;
    for (const int dx : {-40, -20, 0, 20, 40}) {
        enemies.push_back(&AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE + CPoint{dx, 10 + dx / 4}));
    }
    const auto struck = [&] {
        return std::ranges::count_if(enemies, [](const CGameSprite* enemy) {
            return std::ranges::any_of(enemy->m_timedEffectList,
                                       [](const auto& effect) { return effect->m_opcode == OPCODE_AC; });
        });
    };
    // With a limit of two the third one considered ends the pass, after it is struck.
    for (const auto& [limit, count] : {std::pair{uint16_t{2}, 3}, {CProjectileArea::NO_HIT_LIMIT, 5}}) {
        SCOPED_TRACE(limit);
        for (CGameSprite* enemy : enemies) enemy->m_timedEffectList.ClearAll();
        CProjectileArea& cloud = Placed(AreaRecord(), caster, CENTRE);
        cloud.AddEffect(CGameEffect::Create({.opcode = OPCODE_AC,
                                             .targetType = static_cast<uint8_t>(CGameEffect::TARGET_BY_PROJECTILE),
                                             .param1 = 1,
                                             .duration = 60}));
        cloud.m_hitLimit = limit;
        cloud.m_hitBudget = 0;
        EXPECT_TRUE(cloud.AreaEffect(false));
        Deliver();
        EXPECT_EQ(struck(), count);
        cloud.RemoveSelf();
        Tick(1);
    }
}

TEST_F(AreaProjectiles, TheTargetChecksOfAPassSpareByEitherOrByBoth) {
    // Rows that every creature meets, and that none does.
    SetRuleTable(CRuleTables::SPELL_PROTECTIONS, R"(STAT   VALUE RELATION
                                                    UNUSED 0xFFFF 0     0
                                                    ALWAYS 0x100  0     0
                                                    NEVER  0xFFFF 0     0)");
    constexpr uint16_t ALWAYS = 1, NEVER = 2;
    constexpr uint32_t BOTH = CProjectile::EXTENDED_BOTH_CHECKS;
    constexpr uint32_t NOT_FIRST = CProjectile::EXTENDED_INVERT_FIRST_CHECK;
    constexpr uint32_t NOT_SECOND = CProjectile::EXTENDED_INVERT_SECOND_CHECK;
    struct Case {
        uint16_t first, second;
        uint32_t flags;
        bool struck;
    };
    const Case cases[] = {
        // Either check: the first alone spares, unless a second one is asked and says no.
        {ALWAYS, 0, 0, false},
        {NEVER, ALWAYS, 0, true},
        {ALWAYS, NEVER, 0, true},
        {ALWAYS, ALWAYS, 0, false},
        {ALWAYS, 0, NOT_FIRST, true},
        // Both checks: either one spares.
        {NEVER, NEVER, BOTH, true},
        {NEVER, ALWAYS, BOTH, false},
        {ALWAYS, NEVER, BOTH, false},
        {NEVER, ALWAYS, BOTH | NOT_SECOND, true},
    };
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    CGameSprite& enemy = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE + CPoint{20, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second << " " << std::hex << c.flags);
        enemy.m_timedEffectList.ClearAll();
        CProjectileArea& cloud = Placed(AreaRecord(), caster, CENTRE);
        cloud.m_extendedFlags |= CProjectile::EXTENDED_CHECKS_IN_PASSES | c.flags;
        cloud.m_firstCheckKind = c.first;
        cloud.m_secondCheckKind = c.second;
        EXPECT_TRUE(cloud.AreaEffect(false));
        Deliver();
        EXPECT_EQ(Marks(enemy), c.struck ? 1u : 0u);
        cloud.RemoveSelf();
        Tick(1);
    }
}

TEST_F(AreaProjectiles, ATrapWaitsWithoutSpendingUntilSomebodyComesNear) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    CProjectileBAMFileFormat record = AreaRecord(CProjectileArea::AREA_NEEDS_TARGETS);
    record.area.repetitions = 2;
    CProjectileArea& trap = Cast(record, caster, CENTRE);
    const int32_t id = trap.GetId();
    // One that looks for any object never counts itself.
    record.area.areaFlags |= CProjectileArea::AREA_CHECKS_NON_SPRITES;
    CProjectileArea& anything = Cast(record, caster, CENTRE + CPoint{400, 300});
    const int32_t anythingId = anything.GetId();
    Tick(300);
    ASSERT_TRUE(Exists(id));
    EXPECT_EQ(trap.m_repetitions, 2) << "nobody came";
    ASSERT_TRUE(Exists(anythingId));
    EXPECT_EQ(anything.m_repetitions, 2);

    // Inside the explosion range but not the trigger range: still nothing.
    CGameSprite& passer = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE + CPoint{80, 0});
    Tick(50);
    EXPECT_EQ(trap.m_repetitions, 2);
    passer.m_pos = CENTRE + CPoint{30, 0};
    m_area->SortLists();
    ASSERT_TRUE(TickUntil([&] { return !Exists(id); }, 100)) << "two passes, a delay and a tick apart";
    Deliver();
    EXPECT_EQ(Marks(passer), 2u);
}

TEST_F(AreaProjectiles, ASkipOfMoreThanAMinuteEndsAllButTheTrapsAndLandsThoseInFlight) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    const size_t before = Projectiles();
    CProjectileArea& cloud = Cast(AreaRecord(), caster, CENTRE);
    auto* trapRecord = new CProjectileArea(AreaRecord(CProjectileArea::AREA_NEEDS_TARGETS), &caster, "TRAP");
    trapRecord->AddEffect(Marked(2));
    ASSERT_TRUE(trapRecord->Fire(m_area, caster.GetId(), NO_OBJECT, CENTRE + CPoint{0, 100}, 0, 0));
    CProjectile* arrow = CProjectile::DecodeProjectile(ARROW, &caster, 1, nullptr);
    arrow->AddEffect(Marked(3));
    ASSERT_TRUE(arrow->Fire(m_area, caster.GetId(), NO_OBJECT, {1000, 300}, 0, 0));
    const int32_t cloudId = cloud.GetId();
    const int32_t trapId = trapRecord->GetId();
    const int32_t arrowId = arrow->GetId();
    Tick(2);
    ASSERT_FALSE(trapRecord->IsPlaced());

    m_area->CompressTime(CProjectileArea::LONGEST_HARMLESS_SKIP);
    EXPECT_TRUE(Exists(cloudId) && Exists(trapId)) << "a minute harms no area projectile";
    EXPECT_FALSE(trapRecord->IsPlaced());
    EXPECT_FALSE(Exists(arrowId)) << "but no arrow stays in the air through a skip";

    m_area->CompressTime(CProjectileArea::LONGEST_HARMLESS_SKIP + 1);
    EXPECT_FALSE(Exists(cloudId));
    ASSERT_TRUE(Exists(trapId));
    EXPECT_TRUE(trapRecord->IsPlaced());
    EXPECT_EQ(trapRecord->GetPos(), (CENTRE + CPoint{0, 100}));
    EXPECT_EQ(Projectiles(), before + 1) << "what went left nothing behind";
}

TEST_F(AreaProjectiles, SavingIsRefusedWhileACloudCarriesEffectsButNotForAPlacedTrap) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    uint32_t reason = 0;
    CProjectileArea& cloud = Placed(AreaRecord(), caster, CENTRE);
    EXPECT_FALSE(cloud.CanSaveGame(reason, false, false));
    EXPECT_EQ(reason, CProjectile::STRREF_CANNOT_SAVE_IN_FLIGHT);
    cloud.m_resourceFlags |= CProjectile::FLAG_SAVE_IN_FLIGHT;
    EXPECT_TRUE(cloud.CanSaveGame(reason, false, false));

    CProjectileArea& trap = Cast(AreaRecord(CProjectileArea::AREA_NEEDS_TARGETS), caster, CENTRE);
    EXPECT_FALSE(trap.CanSaveGame(reason, false, false)) << "not while it flies";
    ASSERT_TRUE(TickUntil([&] { return trap.IsPlaced(); }));
    EXPECT_TRUE(trap.CanSaveGame(reason, false, false));
    EXPECT_TRUE(trap.SaveProjectile());
    EXPECT_FALSE(cloud.SaveProjectile());
}

TEST_F(AreaProjectiles, TheOverrideEffectChangesRangeOrRepetitionsAndIsNeverKept) {
    struct Case {
        int32_t param2;
        int16_t range;
        int16_t repetitions;
    };
    for (const Case& c : {Case{0, 42, 1}, Case{1, 100, 42}, Case{3, 100, 1}}) {
        CProjectileArea cloud(AreaRecord(), nullptr, "CLOUD");
        std::unique_ptr<CGameEffect> effect =
            CGameEffect::Create({.opcode = OPCODE_OVERRIDE_PROJECTILE, .param1 = 42, .param2 = c.param2});
        cloud.AddEffect(std::move(effect));
        EXPECT_TRUE(cloud.GetEffects().IsEmpty()) << c.param2;
        EXPECT_EQ(cloud.m_explosionRange, c.range) << c.param2;
        EXPECT_EQ(cloud.m_repetitions, c.repetitions) << c.param2;
    }
}

TEST_F(AreaProjectiles, WhomItAffectsFollowsTheCastersSide) {
    struct Case {
        uint8_t caster;
        bool casterSide;
        uint8_t affected;
    };
    const Case cases[] = {
        {30, true, CAIObjectType::EA_GOODCUTOFF},   {31, true, CAIObjectType::EA_NEUTRAL},
        {200, true, CAIObjectType::EA_EVILCUTOFF},  {30, false, CAIObjectType::EA_EVILCUTOFF},
        {199, false, CAIObjectType::EA_NOTNEUTRAL}, {200, false, CAIObjectType::EA_GOODCUTOFF},
    };
    for (const Case& c : cases) {
        CGameSprite& caster = AddCreature(MakeCreaturePlan(c.caster));
        const uint16_t flags =
            CProjectileArea::AREA_BY_ALLEGIANCE | (c.casterSide ? CProjectileArea::AREA_CASTER_SIDE : 0);
        const CProjectileArea cloud(AreaRecord(flags), &caster, "CLOUD");
        EXPECT_EQ(cloud.GetTargetType().m_nEA, c.affected) << int{c.caster} << c.casterSide;
    }
    EXPECT_EQ(CProjectileArea(AreaRecord(CProjectileArea::AREA_BY_ALLEGIANCE), nullptr, "CLOUD").GetTargetType().m_nEA,
              CAIObjectType::ANYONE.m_nEA)
        << "without a caster";
}

TEST_F(AreaProjectiles, AnEmptyRectangleExplodesButSpendsNoRepetition) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    CProjectileBAMFileFormat record = AreaRecord();
    record.common.extendedFlags = CProjectileArea::EXTENDED_RECTANGLE;
    record.common.flags = CProjectile::FLAG_LIST_FLIGHT;  // off the lists that the rectangle searches
    record.area.explosionRange = 60;                      // along the line from the caster
    record.area.triggerRange = 20;
    CProjectileArea& strip = Placed(record, caster, CENTRE);
    strip.m_explosionType = 0;
    EXPECT_FALSE(strip.AreaEffect(false));
    EXPECT_EQ(strip.m_explosionType, CProjectileArea::NO_EXPLOSION);
    // Laid across the line from the caster, who stands due west: 120 from north to south, 40 across.
    const auto xs = {strip.m_rectangle[0].x, strip.m_rectangle[1].x, strip.m_rectangle[2].x, strip.m_rectangle[3].x};
    const auto ys = {strip.m_rectangle[0].y, strip.m_rectangle[1].y, strip.m_rectangle[2].y, strip.m_rectangle[3].y};
    EXPECT_NEAR(std::ranges::max(xs) - std::ranges::min(xs), 40, 2);
    EXPECT_NEAR(std::ranges::max(ys) - std::ranges::min(ys), 120, 2);

    CGameSprite& inside = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE + CPoint{5, 40});
    CGameSprite& outside = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), CENTRE + CPoint{40, 0});
    EXPECT_TRUE(strip.AreaEffect(false));
    Deliver();
    EXPECT_EQ(Marks(inside), 1u);
    EXPECT_EQ(Marks(outside), 0u);
}

TEST_F(AreaProjectiles, RaysFireAtPointsRoundTheTargetAndASpeedOfNothingLastsATick) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    for (const uint16_t speed : {uint16_t{10}, uint16_t{0}}) {
        CProjectileBAMFileFormat record = AreaRecord();
        record.area.rayCount = 4;
        record.area.coneWidth = 90;
        record.area.hitProjectile = ARROW;
        CProjectileArea& fan = Placed(record, caster, CENTRE);
        fan.m_speed = static_cast<int16_t>(speed);
        const std::vector<int32_t> before = Game().GetObjectArray().GetIds();
        EXPECT_TRUE(fan.RayAreaEffect());
        std::vector<CProjectileBAM*> rays;
        for (const int32_t id : Game().GetObjectArray().GetIds()) {
            if (std::ranges::find(before, id) != before.end()) continue;
            if (auto* ray = dynamic_cast<CProjectileBAM*>(FindObject(id))) rays.push_back(ray);
        }
        ASSERT_EQ(rays.size(), 4u) << speed;
        for (const CProjectileBAM* ray : rays) {
            EXPECT_EQ(ray->m_timeLeft, speed == 0 ? 1 : 100 / 10 + 1) << speed;
            const CPoint offset = ray->m_targetPoint - CENTRE;
            EXPECT_NEAR(std::abs(offset.x) + std::abs(offset.y), 80, 3) << "the rays reach (40, 40), turned";
            EXPECT_TRUE(ray->GetEffects().begin() != ray->GetEffects().end());
        }
        fan.RemoveSelf();
    }
}

TEST_F(AreaProjectiles, ArrivalGoesOnWhenItsCallBackHasGoneAndNoAreaFreesIt) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    auto* orphan = new CProjectileArea(AreaRecord(), &caster, "CLOUD");
    orphan->m_callBackId = 0x7FFF0001;  // never issued
    orphan->AddEffect(Marked(1));
    ASSERT_TRUE(orphan->Fire(m_area, caster.GetId(), NO_OBJECT, CENTRE, 0, 0));
    const int32_t id = orphan->GetId();
    EXPECT_TRUE(TickUntil([&] { return !Exists(id); })) << "it arrives, passes once and goes";

    const size_t before = Registered();
    auto* nowhere = new CProjectileArea(AreaRecord(), &caster, "CLOUD");
    nowhere->AddEffect(Marked(1));
    EXPECT_FALSE(nowhere->Fire(nullptr, caster.GetId(), NO_OBJECT, CENTRE, 0, 0));
    EXPECT_EQ(Registered(), before);
}

TEST_F(AreaProjectiles, RepetitionsComeFromTheCastersLevelsOrElseTheResource) {
    struct Case {
        uint8_t klass;
        uint16_t flags;
        int16_t repetitions;
    };
    constexpr uint16_t WIZARD = CProjectileArea::AREA_WIZARD_REPETITIONS;
    constexpr uint16_t PRIEST = CProjectileArea::AREA_PRIEST_REPETITIONS;
    const Case cases[] = {
        {CAIObjectType::C_MAGE, WIZARD, 7},
        {CAIObjectType::C_MAGE, WIZARD | PRIEST, 2},  // the priest level wins, and a mage has none
        {CAIObjectType::C_CLERIC, WIZARD | PRIEST, 7},
        {CAIObjectType::C_CLERIC, 0, 2},
    };
    CProjectileBAMFileFormat record = AreaRecord();
    record.area.repetitions = 2;
    for (const Case& c : cases) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.klass = c.klass;
        plan.levels = {7, 0, 0};
        CGameSprite& caster = AddCreature(plan);
        record.area.areaFlags = c.flags;
        EXPECT_EQ(CProjectileArea(record, &caster, "CLOUD").m_repetitions, c.repetitions)
            << int{c.klass} << " " << c.flags;
    }
    record.area.areaFlags = WIZARD | PRIEST;
    EXPECT_EQ(CProjectileArea(record, nullptr, "CLOUD").m_repetitions, 2) << "without a caster";
}

TEST_F(AreaProjectiles, SnaresAreCountedByTheAreaOnEveryTickFlyingOrPlaced) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    for (const auto& [type, counted] : {std::pair<uint16_t, bool>{213, true}, {268, true}, {212, false}}) {
        CProjectileArea& snare = Cast(AreaRecord(CProjectileArea::AREA_NEEDS_TARGETS), caster, CENTRE);
        snare.m_projectileType = type;
        Tick(4);
        const TickTally& tally = m_area->m_activity.areaProjectiles;
        EXPECT_EQ(tally.last + tally.beforeLast > 0, counted) << type;
        snare.RemoveSelf();
        Tick(4);
    }
}

// ---- The area's file

class AreaProjectileFiles : public AreaProjectiles {
protected:
    static SProjectileWrapper Written(CProjectileArea& projectile) {
        SProjectileWrapper wrapper;
        projectile.Marshal(&wrapper);
        return wrapper;
    }
};

TEST_F(AreaProjectileFiles, ATrapInFlightComesBackPlacedAtItsPointCreditedToTheSameSlot) {
    Member(0, {60, 60});
    CGameSprite& layer = Member(1, {100, 300});
    auto* trap = new CProjectileArea(AreaRecord(CProjectileArea::AREA_NEEDS_TARGETS), &layer, "TRAP");
    trap->m_projectileType = 40;
    trap->AddEffect(Marked(5));
    ASSERT_TRUE(trap->Fire(m_area, layer.GetId(), NO_OBJECT, CENTRE, 0, 0));
    Tick(2);
    ASSERT_FALSE(trap->IsPlaced());
    const SProjectileWrapper written = Written(*trap);
    EXPECT_EQ(CPoint(written.record.position), CENTRE) << "where it was going";
    EXPECT_EQ(written.record.casterPortrait, 1);
    EXPECT_EQ(written.record.missile, 41);
    EXPECT_EQ(written.record.effectsSize, CGameEffectBase::SIZE);
    trap->RemoveSelf();

    const size_t before = Registered();
    CProjectileArea* loaded = CProjectileArea::CreateObject(m_area, written.record, written.effects, 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Registered(), before + 1);
    EXPECT_TRUE(loaded->IsPlaced());
    EXPECT_EQ(loaded->GetPos(), CENTRE);
    EXPECT_EQ(loaded->m_targetPoint, CENTRE) << "not the corner of the map";
    EXPECT_EQ(loaded->m_casterId, NO_OBJECT);
    EXPECT_EQ(loaded->GetProjectileType(), 40);
    Tick(2);
    EXPECT_EQ(loaded->m_casterId, layer.GetId()) << "bound again to whoever stands in the slot";
    ASSERT_FALSE(loaded->GetEffects().IsEmpty());
    EXPECT_EQ((*loaded->GetEffects().begin())->m_sourceId, layer.GetId());
}

TEST_F(AreaProjectileFiles, TrapsAndCloudsGoWithTheAreaThatIsCleared) {
    CGameSprite& layer = Member(1, {100, 300});
    auto* trap = new CProjectileArea(AreaRecord(CProjectileArea::AREA_NEEDS_TARGETS), &layer, "TRAP");
    ASSERT_TRUE(trap->Fire(m_area, layer.GetId(), NO_OBJECT, CENTRE, 0, 0));
    auto* cloud = new CProjectileArea(AreaRecord(), &layer, "CLOUD");
    cloud->AddEffect(Marked(1));
    ASSERT_TRUE(cloud->Fire(m_area, layer.GetId(), NO_OBJECT, CENTRE, 0, 0));
    Tick(2);
    const int32_t ids[] = {trap->GetId(), cloud->GetId()};
    m_area->ClearMarshal();
    // The area's file keeps the trap, and loading it makes another: this one would be held by nobody.
    for (const int32_t id : ids) EXPECT_EQ(FindObject(id), nullptr) << id;
}

TEST_F(AreaProjectileFiles, ACasterOutsideThePartyIsNobodyAfterLoading) {
    CGameSprite& stranger = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {100, 300});
    CProjectileArea& trap = Placed(AreaRecord(CProjectileArea::AREA_NEEDS_TARGETS), stranger, CENTRE);
    const SProjectileWrapper written = Written(trap);
    EXPECT_EQ(written.record.casterPortrait, 0xFF);
    CProjectileArea* loaded = CProjectileArea::CreateObject(m_area, written.record, written.effects, 0);
    ASSERT_NE(loaded, nullptr);
    Tick(4);
    EXPECT_EQ(loaded->m_casterId, NO_OBJECT);
}

TEST_F(AreaProjectileFiles, OnlyTrapsOutliveALongAbsenceAndOnlyAreaResourcesComeBack) {
    CAreaFileProjectileObject record;
    record.position = CAreaPoint::From(CENTRE);
    record.repetitions = 3;
    struct Case {
        const char* resource;
        uint32_t elapsed;
        bool rebuilt;
    };
    const Case cases[] = {
        {"CLOUD", 900, true}, {"CLOUD", 901, false}, {"TRAP", 901, true}, {"ARROW", 0, false}, {"NOTHING", 0, false},
    };
    for (const Case& c : cases) {
        record.projectile = c.resource;
        CProjectileArea* loaded = CProjectileArea::CreateObject(m_area, record, {}, c.elapsed);
        EXPECT_EQ(loaded != nullptr, c.rebuilt) << c.resource << " " << c.elapsed;
        if (!loaded) continue;
        EXPECT_TRUE(loaded->GetEffects().IsEmpty());
        EXPECT_EQ(loaded->m_repetitions, 3);
        loaded->RemoveSelf();
    }
}

TEST_F(AreaProjectileFiles, NoMoreEffectsAreWrittenThanTheRecordCanCount) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    auto* trap = new CProjectileArea(AreaRecord(CProjectileArea::AREA_NEEDS_TARGETS), &caster, "TRAP");
    for (int32_t mark = 0; mark < 250; ++mark) trap->AddEffect(Marked(mark));
    ASSERT_TRUE(trap->Fire(m_area, caster.GetId(), NO_OBJECT, CENTRE, 0, 0));
    const SProjectileWrapper written = Written(*trap);
    EXPECT_EQ(written.record.effectsSize, CProjectileArea::MOST_SAVED_EFFECTS * CGameEffectBase::SIZE);
    EXPECT_EQ(written.effects.size(), written.record.effectsSize);
    CProjectileArea* loaded = CProjectileArea::CreateObject(m_area, written.record, written.effects, 0);
    ASSERT_NE(loaded, nullptr);
    std::vector<int32_t> marks;
    for (const auto& effect : loaded->GetEffects()) marks.push_back(effect->m_param1);
    ASSERT_EQ(marks.size(), CProjectileArea::MOST_SAVED_EFFECTS);
    EXPECT_EQ(marks.front(), 0);
    EXPECT_EQ(marks.back(), 247) << "whole records, from the first";
}

}  // namespace

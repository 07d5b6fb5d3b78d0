#include <gtest/gtest.h>

#include "net/messages/message_handler.h"
#include "screens/view/cursor.h"
#include "world/area/file/area_file.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/objects/actor.h"
#include "world/objects/trigger_region.h"
#include "world/rules/game_options.h"
#include "world/rules/spell.h"
#include "writers/item_writers.h"

namespace {

using Region = CGameTrigger;
using Record = CAreaFileTriggerObject;
using Points = std::vector<CPoint>;

class TriggerRegion : public ObjectsTest {
protected:
    static STriggerObjectWrapper Stored(uint16_t kind, uint32_t flags = 0, Points outline = {}) {
        STriggerObjectWrapper stored;
        stored.record.name = "Pit";
        stored.record.type = kind;
        stored.record.flags = flags;
        stored.record.bounds = {{300, 300}, {340, 340}};
        stored.outline = std::move(outline);
        return stored;
    }
    Region& Make(const STriggerObjectWrapper& stored) { return *CGameTrigger::Create(*m_area, stored); }

    static Record Saved(Region& region) {
        AreaContents file;
        region.MarshalInto(file);
        return file.regions.at(0).record;
    }
    // How often the region's script has heard of that trigger; it forgets them then.
    static int Heard(Region& region, int16_t id) {
        const auto count = std::ranges::count(region.m_pendingTriggers, id, &CAITrigger::m_nTriggerID);
        region.m_pendingTriggers.clear();
        return static_cast<int>(count);
    }
    void Tick(Region& region) {
        region.DoAIUpdate(true, 0);
        Messages().AsynchronousUpdate();
    }
};

TEST_F(TriggerRegion, KeepsTheEndsOfEachStraightRunOfItsOutlineButNotAcrossTheWrap) {
    const std::pair<Points, Points> cases[] = {
        // The last point lies on the line from the one before it to the first, and is kept.
        {{{0, 0}, {10, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 5}}, {{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 5}}},
        // 1000 / 3 and 333000 / 1000 are the same slope once divided.
        {{{0, 0}, {3, 1}, {1003, 334}, {0, 500}}, {{0, 0}, {1003, 334}, {0, 500}}},
        {{{0, 0}, {0, 10}, {0, 20}, {0, 30}, {5, 30}}, {{0, 0}, {0, 30}, {5, 30}}},
    };
    for (const auto& [given, kept] : cases) {
        EXPECT_EQ(Make(Stored(Record::PROXIMITY, 0, given)).GetOutline().points, kept) << given.size();
    }
}

TEST_F(TriggerRegion, IsSavedWithTheEntrancesCursorAndTheUsePointOfItsKind) {
    struct Case {
        uint16_t kind;
        uint32_t flags;
        uint32_t cursor;
        uint32_t savedCursor;
        CPoint placed;
        CPoint savedUsePoint;
    };
    const Case cases[] = {
        {Record::INFO, 0, CZorCursor::CURSOR_DOOR, CZorCursor::CURSOR_ENTRANCE, {320, 320}, {320, 320}},
        {Record::INFO,
         Region::FLAG_USE_POINT,
         CZorCursor::CURSOR_TRAVEL,
         CZorCursor::CURSOR_TRAVEL,
         {320, 320},
         {7, 9}},
        {Record::TRAVEL, Region::FLAG_USE_POINT, CZorCursor::CURSOR_DOOR, CZorCursor::CURSOR_ENTRANCE, {7, 9}, {7, 9}},
        {Record::TRAVEL, 0, CZorCursor::CURSOR_TRAVEL, CZorCursor::CURSOR_TRAVEL, {320, 320}, {320, 320}},
        {Record::PROXIMITY, Region::FLAG_USE_POINT, 0, 0, {320, 320}, {320, 320}},
    };
    for (const Case& row : cases) {
        STriggerObjectWrapper stored = Stored(row.kind, row.flags, {{300, 300}, {340, 300}, {320, 340}});
        stored.record.cursor = row.cursor;
        stored.record.usePoint = {7, 9};
        stored.record.dialog = "TALK";
        stored.record.entrance = "Entrance name of thirty-two char";
        Region& region = Make(stored);
        EXPECT_EQ(region.GetPos(), row.placed) << row.kind << " " << row.flags;

        const Record saved = Saved(region);
        EXPECT_EQ(saved.cursor, row.savedCursor);
        EXPECT_EQ(CPoint(saved.usePoint), row.savedUsePoint) << row.kind << " " << row.flags;
        EXPECT_EQ(saved.name.View(), "Pit");
        EXPECT_EQ(saved.type, row.kind);
        EXPECT_EQ(CPoint(saved.bounds.last), CPoint(340, 340));
        EXPECT_EQ(saved.dialog, CResRef("TALK"));
        EXPECT_EQ(saved.entrance.View().size(), 32u);
    }
}

TEST_F(TriggerRegion, TakesInItsRightAndBottomEdges) {
    Region& box = Make(Stored(Record::PROXIMITY));
    EXPECT_TRUE(box.IsOverActivate({340, 340}));
    EXPECT_TRUE(box.IsOverActivate({300, 300}));
    EXPECT_FALSE(box.IsOverActivate({341, 320}));
    EXPECT_FALSE(box.IsOverActivate({320, 341}));
    Region& triangle = Make(Stored(Record::PROXIMITY, 0, {{300, 300}, {340, 300}, {300, 340}}));
    EXPECT_TRUE(triangle.IsOverActivate({305, 305}));
    EXPECT_FALSE(triangle.IsOverActivate({338, 338}));
}

TEST_F(TriggerRegion, SomebodyWhoStaysInIsNoticedOnceAndAgainAfterComingBack) {
    Region& region = Make(Stored(Record::PROXIMITY));
    CGameSprite& member = PlaceMember(0, {320, 320});
    CGameSprite& stranger = PlaceCreature(CAIObjectType::EA_ENEMY, {322, 322});
    Tick(region);
    Tick(region);
    EXPECT_EQ(Heard(region, CAITrigger::ENTEREDUNARMED), 1);

    member.m_pos = {500, 500};
    Tick(region);
    member.m_pos = {318, 318};
    Tick(region);
    EXPECT_EQ(Heard(region, CAITrigger::ENTEREDUNARMED), 1);
    EXPECT_EQ(member.m_regions.regionId, region.GetId());
    EXPECT_EQ(stranger.m_regions.regionId, NO_OBJECT);

    region.SetNoOneOnTrigger();
    EXPECT_EQ(member.m_regions.regionId, NO_OBJECT);
    Tick(region);
    EXPECT_EQ(Heard(region, CAITrigger::ENTEREDUNARMED), 1);
}

TEST_F(TriggerRegion, ATrapThatDoesNotResetIsSprungByTheFirstInItAndAgainOnlyByWhoeverComesBack) {
    STriggerObjectWrapper stored = Stored(Record::PROXIMITY);
    stored.record.trap.armed = 1;
    Region& once = Make(stored);
    // A creature remembers where it last sprang a trap, whichever trap that was: the two lie apart.
    stored.record.flags = Region::FLAG_TRAP_RESETS;
    stored.record.bounds = {{400, 300}, {440, 340}};
    Region& resets = Make(stored);
    CGameSprite& first = PlaceMember(0, {320, 320});
    PlaceMember(1, {324, 324});
    CGameSprite& third = PlaceMember(2, {420, 320});
    PlaceMember(3, {424, 324});
    const auto tick = [&] {
        Tick(once);
        Tick(resets);
        return std::pair(Heard(once, CAITrigger::ENTERED), Heard(resets, CAITrigger::ENTERED));
    };
    EXPECT_EQ(tick(), std::pair(1, 2));
    EXPECT_FALSE(once.IsTrapped());
    EXPECT_TRUE(resets.IsTrapped());

    // The second found the first trap disarmed, and has yet to spring it.
    once.SetTrapActivated(1);
    EXPECT_EQ(tick(), std::pair(1, 0));
    once.SetTrapActivated(1);
    EXPECT_EQ(tick(), std::pair(0, 0));

    first.m_pos = third.m_pos = {600, 600};
    EXPECT_EQ(tick(), std::pair(0, 0));
    first.m_pos = {320, 320};
    third.m_pos = {420, 320};
    EXPECT_EQ(tick(), std::pair(1, 1));
}

TEST_F(TriggerRegion, FindingTrapsNeedsAFindableTrapWithinReachAndRestartsTheOutlineOfAKnownOne) {
    Actor& finder = Place<Actor>();
    struct Case {
        uint32_t flags;
        uint16_t difficulty;
        uint16_t detected;
        bool found;
        int16_t outline;
    };
    const Case cases[] = {
        {Region::FLAG_TRAP_FINDABLE, 99, 0, true, 400},
        {Region::FLAG_TRAP_FINDABLE, 100, 0, false, 0},
        {0, 0, 0, false, 0},
        {Region::FLAG_TRAP_FINDABLE | Region::FLAG_DEACTIVATED, 0, 0, false, 0},
        {Region::FLAG_TRAP_FINDABLE | Region::FLAG_BEHIND_DOOR, 0, 0, false, 0},
        {Region::FLAG_TRAP_FINDABLE, 100, 1, false, 400},  // known already: nobody is told again
    };
    for (const Case& row : cases) {
        STriggerObjectWrapper stored = Stored(Record::PROXIMITY, row.flags);
        stored.record.trap = {.detectionDifficulty = row.difficulty, .armed = 1, .detected = row.detected};
        Region& trap = Make(stored);
        auto effect = CGameEffect::DecodeEffect({.opcode = OPCODE_DETECT_TRAPS});
        effect->m_sourceId = finder.GetId();
        trap.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Messages().AsynchronousUpdate();
        EXPECT_EQ(Heard(trap, CAITrigger::DETECTED), row.found ? 1 : 0) << row.flags << " " << row.difficulty;
        EXPECT_EQ(trap.HasKnownTrap(), row.found || row.detected != 0);
        EXPECT_EQ(trap.m_nOutlineTicks, row.outline) << row.flags << " " << row.difficulty;
    }
}

TEST_F(TriggerRegion, RunsItsUpdateOnlyAsItsKindFlagsAndScriptAllow) {
    struct Case {
        uint16_t kind;
        uint32_t flags;
        const char* script;
        int32_t tutorial;
        bool runs;
    };
    const Case cases[] = {
        {Record::INFO, 0, "", 0, false},
        {Record::INFO, 0, "TELL", 0, true},
        {Record::TRAVEL, 0, "TELL", 0, false},
        {Record::PROXIMITY, 0, "", 0, true},
        {Record::PROXIMITY, Region::FLAG_DEACTIVATED, "TELL", 0, false},
        {Record::INFO, Region::FLAG_BEHIND_DOOR, "TELL", 0, false},
        {Record::PROXIMITY, Region::FLAG_TUTORIAL, "", 0, false},
        {Record::PROXIMITY, Region::FLAG_TUTORIAL, "", 1, true},
    };
    for (const Case& row : cases) {
        STriggerObjectWrapper stored = Stored(row.kind, row.flags);
        stored.record.script = row.script;
        Region& region = Make(stored);
        Options().m_nTutorialState = row.tutorial;
        EXPECT_EQ(region.DoAIUpdate(true, 0), row.runs) << row.kind << " " << row.flags << " " << row.script;
        EXPECT_FALSE(region.DoAIUpdate(false, 0));
    }
}

TEST_F(TriggerRegion, OnlyAProximityRegionCountsItsOutlineDownWhenTimeIsSkipped) {
    for (const uint16_t kind : {Record::PROXIMITY, Record::INFO}) {
        Region& region = Make(Stored(kind));
        region.m_nOutlineTicks = 10;
        EXPECT_TRUE(region.CompressTime(4));
        EXPECT_EQ(region.m_nOutlineTicks, kind == Record::PROXIMITY ? 6 : 10);
        EXPECT_TRUE(region.CompressTime(100));
        EXPECT_EQ(region.m_nOutlineTicks, kind == Record::PROXIMITY ? 0 : 10);
    }
}

// The region itself casts the spell of a cast at a point, and only where the spell reaches from it: here a spell of two
// search cells' reach, whose effect goes to everyone in the area.
TEST_F(TriggerRegion, CastsAtAPointOnlyWithinItsSpellsReach) {
    const Item_effect_st mark{.opcode = OPCODE_LUCK,
                              .targetType = CGameEffect::TARGET_AREA,
                              .param1 = 1,
                              .timing = CGameEffect::EFFECTTYPE_TIME,
                              .duration = 60};
    dimmServiceFromMemory("SPNEAR", RES_SPL,
                          WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1},
                                     {{.record = {.targetType = 4, .range = 2, .minCasterLevel = 1, .projectile = 1},
                                       .effects = {mark}}}));
    CGameSprite& bystander = PlaceCreature(CAIObjectType::EA_NEUTRAL, {600, 600});
    const auto marks = [&] {
        return std::ranges::count(bystander.m_timedEffectList, static_cast<int32_t>(OPCODE_LUCK),
                                  [](const auto& effect) { return effect->m_opcode; });
    };
    const std::pair<CPoint, long> cases[] = {{{16, 0}, 1}, {{160, 0}, 0}};
    for (const auto& [away, expected] : cases) {
        Region& region = Make(Stored(Record::PROXIMITY));
        Item_effect_st cast{.opcode = OPCODE_CAST_SPELL_POINT,
                            .targetType = CGameEffect::TARGET_CREATURE,
                            .param2 = 1,
                            .timing = CGameEffect::EFFECTTYPE_PERMANENT,
                            .resource = "SPNEAR"};
        auto effect =
            CGameEffect::DecodeEffect(cast, region.GetPos(), region.GetId(), region.GetPos() + away, NO_OBJECT);
        region.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Messages().AsynchronousUpdate();
        Messages().AsynchronousUpdate();
        EXPECT_EQ(marks(), expected) << away.x;
        bystander.m_timedEffectList.ClearAll();
    }
}

}  // namespace

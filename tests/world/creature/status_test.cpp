#include <gtest/gtest.h>

#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "support/game/test_rules.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/variable_hash.h"
#include "writers/image_writers.h"

namespace {

class Status : public testing::Test {
protected:
    explicit Status(int concentration = 3) {
        AddRuleTable(m_game, CRuleTables::CONCENTRATION_SETTINGS, FormatString("VALUE\nMODE %d", concentration).View());
        AddRuleTable(m_game, CRuleTables::CHARACTER_STATE_DESCRIPTION, R"(BAM_FILE
                                                                          39 ****
                                                                          40 HASTE)");
        m_game.AddResource("faction.ids", "IDS\n3 GOBLINS\n");
        AnimationArt icons;
        icons.AddSequence({{Image(4, 4, 0xFF0000FF), {2, 2}}});
        for (const char* name : {"haste.bam", "states.bam"}) m_game.AddResource(name, WriteBam(icons));
        m_game.Start();
        m_area = &MakeTestArea("FIELD");
    }

    CGameSprite& Place() {
        auto& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        creature.CGameObject::AddToArea(m_area, {100, 100}, 0, CGameObject::LIST_FRONT);
        return creature;
    }

    std::vector<int> m_gone;  // outlives the game, whose creatures own the pictures
    TestGame m_game;
    CGameArea* m_area = nullptr;
};

class AlwaysDisrupted : public Status {
protected:
    AlwaysDisrupted() : Status(0) {}
};

// Notes its own end.
struct Picture : CProjectileOVKSpriteAttachedObject {
    Picture(uint8_t id, ProjectileOVKAnimObjLoop loop, std::vector<int>& gone, int name) : gone(gone), name(name) {
        m_kind = id, m_loopKind = loop;
    }
    ~Picture() override { gone.push_back(name); }
    std::vector<int>& gone;
    int name;
};

}  // namespace

TEST_F(Status, AStatisticIsSetOrAddedInTheFileAndAnUnknownIdIsRefused) {
    CGameSprite& creature = Place();
    creature.m_baseStats.m_fatigue = 3;
    EXPECT_EQ(creature.SetAtOffset(30, 2, 1), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_baseStats.m_fatigue, 5);
    EXPECT_EQ(creature.SetAtOffset(36, 300, 0), CGameAIBase::ACTION_DONE);  // cut to a byte
    EXPECT_EQ(creature.m_baseStats.m_strength, 44);
    // Armour class is read from its second field, so both change.
    EXPECT_EQ(creature.SetAtOffset(CDerivedStats::OFFSET_ARMORCLASS, 4, 0), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_baseStats.m_naturalArmorClass, 4);
    EXPECT_EQ(creature.m_baseStats.m_armorClass, 4);
    creature.SetAtOffset(CDerivedStats::OFFSET_ARMORCLASS, uint32_t(-2), 1);
    EXPECT_EQ(creature.m_baseStats.m_armorClass, 2);

    const CCreatureFileHeader before = creature.m_baseStats;
    for (uint32_t id : {0u, 50u, 54u, 56u, 67u, 70u})
        EXPECT_EQ(creature.SetAtOffset(id, 9, 0), CGameAIBase::ACTION_ERROR) << id;
    EXPECT_EQ(std::memcmp(&before.m_soundSet, &creature.m_baseStats.m_soundSet, sizeof before.m_soundSet), 0);
    EXPECT_EQ(creature.m_baseStats.m_strength, 44);
}

TEST_F(Status, ASteadyCasterKeepsItsSpellAndAShakenOneLosesIt) {
    // Luck against a fixed difficulty of 15, with a roll of 0 to 19.
    CGameSprite& creature = Place();
    const auto disruptions = [&](int luck) {
        creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_LUCK, luck);
        int count = 0;
        for (int attempt = 0; attempt < 50; ++attempt) count += creature.ConcentrationFailed();
        return count;
    };
    EXPECT_EQ(disruptions(20), 0);
    EXPECT_EQ(disruptions(-5), 50);
    const int even = disruptions(5);  // disrupted on rolls 0 to 10
    EXPECT_GT(even, 5);
    EXPECT_LT(even, 45);
}

TEST_F(AlwaysDisrupted, WithoutConcentrationEverySpellIsDisrupted) {
    CGameSprite& creature = Place();
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_LUCK, 20);
    for (int attempt = 0; attempt < 10; ++attempt) EXPECT_TRUE(creature.ConcentrationFailed());
}

TEST_F(Status, PortraitIconsAreKeptOnceEachInTheOrderTheyCame) {
    CGameSprite& creature = Place();
    for (int icon : {40, 39, 40, 7, 39}) creature.AddPortraitIcon(icon);
    EXPECT_EQ(creature.GetPortraitIconIds(), (std::vector<int32_t>{40, 39, 7}));
    const auto& icons = creature.m_status.m_portraitIcons;
    // The table names a picture of its own for 40; the others come from the common one.
    EXPECT_EQ(icons.front().cell.GetResRef(), CResRef("HASTE"));
    EXPECT_EQ(icons.front().sequence, 0);
    EXPECT_EQ(std::next(icons.begin())->cell.GetResRef(), CResRef("STATES"));
    EXPECT_EQ(std::next(icons.begin())->sequence, 39 + 65);
    creature.RemovePortraitIcon(39);
    EXPECT_FALSE(creature.IsOnPortraitIconList(39));
    EXPECT_TRUE(creature.IsOnPortraitIconList(7));
}

TEST_F(Status, AnAttachedPictureTakesTheEntryOfItsIdOrOfOneThatGivesWay) {
    CGameSprite& creature = Place();
    std::vector<int>& gone = m_gone;
    const auto attach = [&](uint8_t id, bool active, int name) {
        auto picture = std::make_unique<Picture>(id, LOOP_COUNTED, gone, name);
        picture->m_bActive = active;
        creature.AddAttachedObject(std::move(picture));
    };
    SpriteAttachedObjects& attached = creature.m_status.m_attachedObjects;
    attach(1, true, 100);
    attach(1, false, 101);  // the same id: the first goes, and with it its liveliness
    EXPECT_EQ(gone, (std::vector{100}));
    EXPECT_EQ(attached.count, 1);
    EXPECT_EQ(attached.activeCount, 0);

    for (int name = 2; name <= 10; ++name) attach(uint8_t(name), false, name);
    EXPECT_EQ(attached.count, 10);
    attach(50, false, 50);  // full: the first gives way
    EXPECT_EQ(gone, (std::vector{100, 101}));
    EXPECT_EQ(static_cast<Picture*>(attached.entries[0].get())->name, 50);
    EXPECT_EQ(attached.count, 10);
    EXPECT_EQ(creature.RemoveAllAttachedWithId(CProjectileOVKSpriteAttachedObject::NO_KIND), 10);
    for (const auto& entry : attached.entries) EXPECT_TRUE(entry->m_bDone) << "it has no fade step";
}

TEST_F(Status, ADeathChangesItsVariablesOnlyOnce) {
    CGameSprite& creature = Place();
    creature.m_szScriptName = "GOBBO";
    creature.m_baseStats.m_faction = 3;
    creature.m_baseStats.m_goodOnDeath = -2;
    creature.m_baseStats.m_extraFlags = 0x10 | 0x80 | 0x400;
    CVariableHash& globals = Game().GetVariables();
    globals.SetKeyValue("GOOD", 5);
    creature.SetDeathGlobals();
    creature.SetDeathGlobals();
    EXPECT_EQ(globals.PeekValue("GOBBO_Dead_Kaputz"), 1);
    EXPECT_EQ(globals.PeekValue("KILL_GOBLINS"), 1);
    EXPECT_EQ(globals.PeekValue("GOOD"), 3);
}

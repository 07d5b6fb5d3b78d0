#include "world/creature/file/party_record.h"
#include "support/game/test_creature.h"
#include "world/game/object_array.h"

namespace {

using PartyRecord = CreatureTest;

TEST_F(PartyRecord, ValuesComeBackWithoutPlacing) {
    CGameSprite& creature = AddCreature();
    creature.m_baseStats.m_name = UINT32_MAX;
    CSavedGamePartyCreature record;
    record.facing = 0x00050003;
    record.x = record.y = 0xFFFF;
    record.happiness = -4;
    record.timesTalkedTo = 9;
    record.name = "Wren";
    record.strongestKillName = 0;
    record.soundSet = "VOICE1";
    EXPECT_TRUE(creature.Unmarshal(record, false, false));

    EXPECT_TRUE(creature.m_presence.m_bGlobal);
    EXPECT_EQ(creature.m_pose.m_nDirection, 3);
    EXPECT_EQ(creature.GetPos(), CPoint(65535, 65535));
    EXPECT_EQ(creature.m_talk.happiness, -4);
    EXPECT_EQ(creature.m_talk.timesTalkedTo, 9);
    EXPECT_EQ(creature.m_name, "Wren");
    EXPECT_EQ(creature.m_customSoundSet, CResRef("VOICE1"));
    // No kill reads as no name, in the creature and in the record.
    EXPECT_EQ(creature.m_stats.m_strongestKillName, CGameStatsSprite::NO_NAME);
    EXPECT_EQ(record.strongestKillName, CGameStatsSprite::NO_NAME);
}

TEST_F(PartyRecord, AMemberWhoseAreaCannotBeLoadedFailsTheLoad) {
    CGameSprite& creature = AddCreature();
    CSavedGamePartyCreature record;
    record.area = "NOWHERE";
    EXPECT_FALSE(creature.Unmarshal(record, true, false));
}

TEST_F(PartyRecord, ACopyTakesNeitherGoldNorWhatCannotBeDroppedAndLeavesItsSourceAlone) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.gold = 40;
    CGameSprite& source = AddCreature(plan);
    source.m_talk.m_joinDialog = "WRENJ";
    source.m_talk.m_interactionDialog = "BWREN";
    const Bytes before = [&] {
        uint16_t facing = 0;
        return source.Marshal(facing, true);
    }();

    CGameSprite* copy = source.Copy(true, false, false, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->m_bIsCopy);
    EXPECT_FALSE(copy->m_presence.m_bGlobal);
    EXPECT_EQ(copy->GetArea(), nullptr);
    EXPECT_EQ(copy->m_baseStats.m_gold, 0u);
    // A copy is nobody's companion: it neither joins nor banters.
    EXPECT_FALSE(copy->m_talk.m_joinDialog.IsValid());
    EXPECT_FALSE(copy->m_talk.m_interactionDialog.IsValid());
    EXPECT_EQ(source.m_talk.m_joinDialog, CResRef("WRENJ"));
    EXPECT_EQ(source.m_baseStats.m_gold, 40u);
    uint16_t facing = 0;
    EXPECT_EQ(source.Marshal(facing, true), before);

    CGameSprite* rated = source.cloneSpriteForRating();
    ASSERT_NE(rated, nullptr);
    EXPECT_EQ(rated->m_baseStats.m_gold, 40u);
    EXPECT_FALSE(rated->m_talk.m_joinDialog.IsValid());
    EXPECT_FALSE(rated->m_talk.m_interactionDialog.IsValid());
    CGameSprite::CleanUpTempSprites(rated, 0, nullptr);
    EXPECT_EQ(FindObject(rated->GetId()), nullptr);
}

}  // namespace

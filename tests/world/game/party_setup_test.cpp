// A party made on the creation screens comes into the game from its character slots, and what creation offers.
#include <gtest/gtest.h>

#include "foundation/files.h"
#include "res/res_types.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/group.h"

namespace {

class PartySetup : public ObjectsTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::START_AREA_FILE, R"(VALUE
                                                             START_AREA AR0100)");
        AddRuleTable(m_game, CRuleTables::START_POS_FILE, R"(1 2
                                                            START_XPOS 300 400
                                                            START_YPOS 310 410)");
        AddRuleTable(m_game, CRuleTables::REPUTATION_START, R"(VALUE
                                                              L_G 14
                                                              C_E 2)");
        ObjectsTest::SetUp();
    }

    // A character made for a slot stands in no area until the party is set up.
    static CGameSprite& Made() {
        CGameSprite& creature = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        creature.SetAIType(
            CAIObjectType(CAIObjectType::EA_PC, 1, 1, 1, 0, CAIObjectType::SEX_MALE, 0, creature.GetId()));
        return creature;
    }
    static std::vector<int32_t> Members() { return Game().m_party.members; }
};

TEST_F(PartySetup, TheSlotsMakeThePartyAndMembersKeepTheirPortraits) {
    CZorGame& game = Game();
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    CGameSprite& gone = PlaceMember(2);
    game.SwapCharacters(0, 1);
    CGameSprite& newcomer = Made();
    ASSERT_TRUE(game.AddCharacterToAllies(newcomer.GetId()));
    game.SetCharacterSlot(2, NO_OBJECT);
    game.SetCharacterSlot(4, newcomer.GetId());
    game.SetCharacterSlot(5, 123456);

    game.UpdateCharacterSlots();
    EXPECT_EQ(Members(), (std::vector{second.GetId(), first.GetId(), newcomer.GetId()}));
    EXPECT_FALSE(game.IsPartyMember(gone.GetId()));
    EXPECT_FALSE(game.IsAlly(newcomer.GetId()));
    EXPECT_TRUE(newcomer.m_presence.m_bGlobal);
    game.UpdateCharacterSlots();
    EXPECT_EQ(Members().size(), 3u) << "nobody twice";
}

TEST_F(PartySetup, MembersComeToTheirStartPointsWithTheProtagonistsReputation) {
    CZorGame& game = Game();
    CGameSprite& hero = Made();
    hero.SetAIType(CAIObjectType(CAIObjectType::EA_PC, 1, 1, 1, 0, CAIObjectType::SEX_MALE, CAIObjectType::LAWFUL_GOOD,
                                 hero.GetId()));
    CGameSprite& friendly = Made();
    game.SetCharacterSlot(0, hero.GetId());
    game.SetCharacterSlot(1, friendly.GetId());
    game.UpdateCharacterSlots();

    game.SetupCharacters(false);
    EXPECT_EQ(hero.GetArea(), m_area);
    EXPECT_EQ(hero.GetPos(), CPoint(300, 310));
    EXPECT_EQ(friendly.GetPos(), CPoint(400, 410));
    EXPECT_EQ(game.GetVisibleArea(), m_area);
    EXPECT_EQ(game.m_party.reputation, 140);

    // With their places kept, those who stand somewhere stay; without, they go back to the start.
    friendly.RemoveFromArea();
    friendly.AddToArea(m_area, {120, 130}, 0, friendly.GetStartingList());
    game.SetupCharacters(true);
    EXPECT_EQ(friendly.GetPos(), CPoint(120, 130));
    game.SetupCharacters(false);
    EXPECT_EQ(friendly.GetPos(), CPoint(400, 410));
}

TEST_F(PartySetup, AProtagonistTakesTheFirstPortraitAndTheOthersCanBeDeleted) {
    CZorGame& game = Game();
    CGameSprite& first = PlaceMember(0);
    CGameSprite& second = PlaceMember(1);
    CGameSprite& chosen = PlaceMember(2);
    game.MakeCharacterProtagonist(chosen.GetId());
    EXPECT_EQ(Members(), (std::vector{chosen.GetId(), first.GetId(), second.GetId()}));
    EXPECT_EQ(game.GetProtagonist(), chosen.GetId());
    game.MakeCharacterProtagonist(123456);
    EXPECT_EQ(game.GetProtagonist(), chosen.GetId());

    const int32_t others[] = {first.GetId(), second.GetId()};
    game.DeleteCharacters(true);
    EXPECT_EQ(Members(), std::vector{chosen.GetId()});
    EXPECT_EQ(game.GetCharacterSlot(2), chosen.GetId());
    for (const int32_t id : others) {
        EXPECT_EQ(FindObject(id), nullptr);
        EXPECT_EQ(game.GetCharacterSlotFromId(id), -1);
        EXPECT_FALSE(Contains(game.m_party.globalCreatures, id));
    }
    game.DeleteCharacters(false);
    EXPECT_TRUE(Members().empty());
    EXPECT_EQ(FindObject(chosen.GetId()), nullptr);
    EXPECT_EQ(game.GetCharacterSlot(2), NO_OBJECT);
}

TEST_F(PartySetup, OnlyCelestialServantsCountAgainstTheirOwnLimit) {
    const std::tuple<uint8_t, uint16_t, bool> allies[] = {{CAIObjectType::SEX_BOTH, 0x7F3B, true},
                                                          {CAIObjectType::SEX_BOTH, 0x7F3C, false},
                                                          {CAIObjectType::SEX_BOTH, 0x7F3D, true},
                                                          {CAIObjectType::SEX_SUMMONED, 0x7F3B, true}};
    for (const auto& [gender, animation, inArea] : allies) {
        CGameSprite& ally = PlaceCreature(CAIObjectType::EA_ALLY);
        ally.SetAIType(CAIObjectType(CAIObjectType::EA_ALLY, 1, 1, 1, 0, gender, 0, ally.GetId()));
        ally.m_baseStats.m_animationId = animation;
        if (!inArea) ally.CGameObject::RemoveFromArea();
        ASSERT_TRUE(Game().AddCharacterToAllies(ally.GetId()));
    }
    EXPECT_EQ(Game().GetNumSummonedDiva(), 2) << "in an area or not";
}

TEST_F(PartySetup, CreationOffersScriptsSoundSetsAndThePlayersPortraits) {
    for (const char* name : {"WIZARD", "FIGHTER"}) dimmServiceFromMemory(name, RES_BS, "SC\nSC\n");
    for (const char* name : {"ELFM01A", "ELFM01B", "ELFM02A", "X"}) dimmServiceFromMemory(name, RES_WAV, "RIFF");
    EXPECT_EQ(Game().GetScripts(), (CStringList{"FIGHTER", "WIZARD"}));
    EXPECT_EQ(Game().GetSounds(), (CStringList{"ELFM01", "ELFM02"}));

    for (const char* file : {"home:/portraits/mineL.bmp", "home:/portraits/MINEM.BMP", "home:/portraits/notes.txt",
                             "home:/portraits/ninechars.bmp"})
        TestInstallation::Put(file, "BM");
    EXPECT_EQ(Game().GetPortraits(), (CStringList{"MINEL", "MINEM"}));
}

}  // namespace

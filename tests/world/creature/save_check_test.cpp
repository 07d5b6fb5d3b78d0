// Whether a creature lets the game be saved.
#include "support/game/test_objects.h"

namespace {

using CreatureSaveCheck = ObjectsTest;

constexpr uint32_t NO_REASON = UINT32_MAX;
constexpr uint32_t ENEMIES_NEAR = 0xF0037D;
constexpr uint32_t PARTY_UNABLE = 0xF0037E;

TEST_F(CreatureSaveCheck, AFoeInSightOrAHelplessMemberHoldsTheSave) {
    CGameSprite& member = PlaceMember(0);
    CGameSprite& foe = PlaceCreature(255);
    const struct {
        CGameSprite* creature;
        bool enemies;
        uint32_t state;
        int16_t seen;
        bool allowed;
        uint32_t reason;
    } cases[] = {
        {&foe, true, 0, 10, false, ENEMIES_NEAR},
        {&foe, false, 0, 10, true, NO_REASON},
        {&foe, true, 0, 0, true, NO_REASON},
        {&foe, true, STATE_DEAD, 10, true, NO_REASON},
        {&member, true, 0, 10, true, NO_REASON},
        {&member, false, 0x4, 0, false, PARTY_UNABLE},
        {&member, false, STATE_BERSERK, 0, true, NO_REASON},
    };
    for (const auto& c : cases) {
        c.creature->m_derivedStats.m_generalState = c.state;
        c.creature->m_nVisibleTimer = c.seen;
        uint32_t reason = 0;
        EXPECT_EQ(c.creature->CanSaveGame(reason, false, c.enemies), c.allowed) << c.state << " " << c.seen;
        EXPECT_EQ(reason, c.reason) << c.state << " " << c.seen;
        c.creature->m_derivedStats.m_generalState = 0;
    }
}

TEST_F(CreatureSaveCheck, AConversationOrATripOfItsOwnOrPublishedHoldsTheSave) {
    CGameSprite& member = PlaceMember(0);
    const struct {
        int16_t current;
        int16_t published;
        const char* destination;  // the action's text
        bool allowed;
    } cases[] = {
        {8, 0, "", false},         {137, 0, "", false},  {198, 0, "", true},     {334, 0, "", true},
        {0, 198, "", false},       {0, 8, "", false},    {0, 334, "", false},    {0, 179, "", true},
        {108, 108, "AR01", false}, {108, 108, "", true}, {108, 0, "AR01", true}, {207, 0, "", false},
        {0, 207, "", false},
    };
    for (const auto& c : cases) {
        member.m_curAction = CAIAction(c.current);
        member.m_curAction.m_sString1 = c.destination;
        member.m_action.announcedAction = c.published;
        uint32_t reason = 0;
        EXPECT_EQ(member.CanSaveGame(reason, false, false), c.allowed) << c.current << " " << c.published;
        EXPECT_EQ(reason, c.allowed ? NO_REASON : CZorGame::STRREF_CANNOT_SAVE_NOW) << c.current << " " << c.published;
    }
}

TEST_F(CreatureSaveCheck, ACreatureUnderAnothersControlHoldsTheSave) {
    CGameSprite& member = PlaceMember(0);
    CGameSprite& stranger = PlaceCreature(128);
    uint32_t reason = 0;
    ASSERT_TRUE(member.CanSaveGame(reason, false, false));

    member.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID, stranger.GetId());
    EXPECT_FALSE(member.CanSaveGame(reason, false, false));
    EXPECT_EQ(reason, CZorGame::STRREF_CANNOT_SAVE_NOW);
    member.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID, -1);
    EXPECT_TRUE(member.CanSaveGame(reason, false, false));
}

}  // namespace

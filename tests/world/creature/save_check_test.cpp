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

TEST_F(CreatureSaveCheck, ACreatureOnItsWayOrUnderAnothersControlHoldsTheSave) {
    CGameSprite& member = PlaceMember(0);
    CGameSprite& stranger = PlaceCreature(128);
    uint32_t reason = 0;
    ASSERT_TRUE(member.CanSaveGame(reason, false, false));

    member.m_curAction = CAIAction(207);  // travelling
    EXPECT_FALSE(member.CanSaveGame(reason, false, false));
    EXPECT_EQ(reason, CZorGame::STRREF_CANNOT_SAVE_NOW);
    member.m_curAction = CAIAction::NULL_ACTION;

    member.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID, stranger.GetId());
    EXPECT_FALSE(member.CanSaveGame(reason, false, false));
    member.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID, -1);
    EXPECT_TRUE(member.CanSaveGame(reason, false, false));
}

}  // namespace

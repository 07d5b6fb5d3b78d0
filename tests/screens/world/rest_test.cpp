// The world screen's rest button in the village: a night when the game allows one, and nothing at all when it does
// not.
#include <gtest/gtest.h>

#include <functional>

#include "screens/world/world_fixture.h"
#include "world/area/area_header.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"

namespace {

class WorldRest : public OnTheWorldScreen {
protected:
    WorldRest() {
        Options().m_bRestHealParty = 0;
        Game().m_lifecycle.initialized = true;
        Settle();
    }

    CGameSprite& Neighbour() {
        for (auto& [name, creature] : people) {
            if (!Game().IsPartyMember(creature->GetId())) return *creature;
        }
        throw std::runtime_error("the village has nobody but the party");
    }
    static uint32_t Now() { return Game().m_worldTime.m_gameTime; }
};

TEST_F(WorldRest, ANightHealsOneHitPointAndPassesEightHours) {
    CGameSprite& fighter = *people["FIGHTER"];
    fighter.m_baseStats.m_hitPoints = 2;
    const uint32_t before = Now();
    world().OnRestButtonClick();
    EXPECT_EQ(Now(), before + CRuleTables::TIME_RESTING);
    EXPECT_EQ(fighter.m_baseStats.m_hitPoints, 3);
    EXPECT_FALSE(world().CheckIfPaused());
}

TEST_F(WorldRest, IsRefusedWithEnemiesNearOrWhereTheAreaForbidsIt) {
    CGameSprite& fighter = *people["FIGHTER"];
    fighter.m_baseStats.m_hitPoints = 2;
    CGameSprite& neighbour = Neighbour();
    const CAIObjectType friendly = neighbour.GetAIType();
    const std::function<void(bool)> settings[] = {
        [&](bool on) {
            CAIObjectType type = friendly;
            type.m_nEA = on ? CAIObjectType::EA_ENEMY : friendly.m_nEA;
            neighbour.SetAIType(type);
            neighbour.m_nVisibleTimer = on ? 10 : 0;
        },
        [&](bool on) {
            if (on)
                area->m_header.flags |= AreaHeader::FLAG_NO_SAVING;
            else
                area->m_header.flags &= ~AreaHeader::FLAG_NO_SAVING;
        },
    };
    const uint32_t reasons[] = {0xF0037D, CZorGame::STRREF_CANNOT_SAVE_NOW};
    const uint32_t before = Now();
    for (size_t row = 0; row < std::size(settings); ++row) {
        settings[row](true);
        uint32_t reason = 0;
        EXPECT_FALSE(Game().CanRestParty(reason, 0)) << row;
        EXPECT_EQ(reason, reasons[row]) << row;
        world().OnRestButtonClick();
        EXPECT_EQ(Now(), before) << row;
        EXPECT_EQ(fighter.m_baseStats.m_hitPoints, 2) << row;
        settings[row](false);
    }
    uint32_t reason = 0;
    EXPECT_TRUE(Game().CanRestParty(reason, 0)) << "each refusal is lifted with its cause";
}

}  // namespace

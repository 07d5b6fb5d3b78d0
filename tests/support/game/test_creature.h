// Creatures made as the game makes them, from creature files written with the sample's writer, in a running game with
// one area:
//
//     class CreatureUpdate : public CreatureTest {};
//     TEST_F(CreatureUpdate, Walks) {
//         CreatureFilePlan plan = MakeCreaturePlan();
//         plan.hitPoints = 3;
//         CGameSprite& creature = AddCreature(plan, {200, 120});
//         m_game.Step(5);
//     }
#pragma once

#include "support/game/test_objects.h"
#include "writers/creature_writers.h"

// A living human fighter of the first level and that allegiance, with ten hit points and average abilities.
CreatureFilePlan MakeCreaturePlan(uint8_t allegiance = CAIObjectType::EA_NEUTRAL);

class CreatureTest : public ObjectsTest {
protected:
    // Made from the file, registered and standing in the area. The test fails at once if the file is refused.
    CGameSprite& AddCreature(const CreatureFilePlan& plan = MakeCreaturePlan(), CPoint point = {100, 100},
                             int16_t facing = 0);
    // Made and registered, but in no area; null when the file is refused.
    static CGameSprite* MakeCreature(const CreatureFilePlan& plan, const SpritePlacement& placement = {},
                                     int16_t facing = 0);
    static CGameSprite* MakeCreature(ByteSpan file, const SpritePlacement& placement = {}, int16_t facing = 0);
    // Saved as a game saves it and read back in its place, as a load makes it again; the old one leaves the area.
    CGameSprite& Reload(CGameSprite& creature);

    // The objects still registered once those marked for deletion are gone.
    static size_t Registered();
    // The projectiles registered, in flight or playing.
    static size_t Projectiles();
    // The area's tick, then a frame for the messages and the memory of what has gone.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_area->AIUpdate();
            m_game.Step();
        }
    }
    bool TickUntil(auto condition, int frames = 400) {
        while (!condition() && frames-- > 0) Tick();
        return condition();
    }
};

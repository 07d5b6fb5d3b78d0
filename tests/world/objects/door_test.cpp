#include <gtest/gtest.h>

#include "net/messages/message_handler.h"
#include "support/game/test_objects.h"
#include "world/animation/animation_type.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/objects/container.h"
#include "world/objects/door.h"

namespace {

class Doors : public ObjectsTest {
protected:
    const int16_t FOUND_FLASH = static_cast<int16_t>(4 * CGameAnimationType::ROUND_LENGTH);

    CGameDoor& MakeDoor(uint32_t flags) {
        SAreaFileDoorWrapper stored;
        stored.record.name = "Gate";
        stored.record.usePoints = {CAreaPoint::From({10, 10}), CAreaPoint::From({30, 10})};
        auto& door = *Game().GetObjectArray().Add(std::make_unique<CGameDoor>(stored));
        door.CGameObject::AddToArea(m_area, {50, 50}, 0, CGameObject::LIST_FRONT);
        door.m_flags = flags;
        return door;
    }
    CGameContainer& MakeChest() { return *CGameContainer::CreatePile(*m_area, {200, 200, 220, 220}); }
    static void FindTraps(TrappedObject& object) {
        auto effect = std::make_unique<CGameEffect>();
        effect->m_opcode = OPCODE_DETECT_TRAPS;
        object.AddEffect(std::move(effect), 0, false, false);
        Messages().AsynchronousUpdate();
    }
};

TEST_F(Doors, TheNearerTogglePointIsTheApproachAndATieGoesToTheSecond) {
    const CGameDoor& door = MakeDoor(0);
    const std::pair<CPoint, CPoint> cases[] = {
        {{0, 10}, {10, 10}}, {{40, 10}, {30, 10}}, {{19, 40}, {10, 10}}, {{20, 10}, {30, 10}}};
    for (const auto& [from, expected] : cases) EXPECT_EQ(door.GetMoveDest(from), expected) << from.x << "," << from.y;
}

TEST_F(Doors, AForcedToggleOpensALockedDoorAndLeavesItLocked) {
    CGameDoor& door = MakeDoor(CGameDoor::FLAG_LOCKED);
    door.ToggleDoor(CAIObjectType::WithInstance(door.GetId()), true);
    EXPECT_TRUE(door.IsOpen());
    EXPECT_TRUE(door.IsLocked());
    door.ToggleDoor(CAIObjectType::WithInstance(door.GetId()), false);  // locked, and no key to pass it
    EXPECT_TRUE(door.IsOpen());
}

TEST_F(Doors, CloseAndLockUnforcedActsOnlyOnDoorsThatAskForIt) {
    CGameDoor& plain = MakeDoor(CGameDoor::FLAG_OPEN);
    plain.CloseAndLock(false);
    EXPECT_EQ(plain.m_flags, CGameDoor::FLAG_OPEN);
    CGameDoor& asks = MakeDoor(CGameDoor::FLAG_OPEN | CGameDoor::FLAG_LOCKS_ON_LEAVING);
    asks.CloseAndLock(false);
    EXPECT_EQ(asks.m_flags, CGameDoor::FLAG_LOCKED | CGameDoor::FLAG_LOCKS_ON_LEAVING);
    CGameDoor& shut = MakeDoor(0);
    shut.CloseAndLock(true);
    EXPECT_EQ(shut.m_flags, CGameDoor::FLAG_LOCKED);
}

TEST_F(Doors, FindingTrapsFindsATrapOnceAndAfterwardsOnlyFlashesIt) {
    CGameContainer& chest = MakeChest();
    chest.m_trap.armed = 1;
    FindTraps(chest);
    EXPECT_EQ(chest.m_trap.detected, 1);
    EXPECT_EQ(chest.m_nDrawPoly, FOUND_FLASH);
    chest.m_nDrawPoly = 0;
    FindTraps(chest);
    EXPECT_EQ(chest.m_nDrawPoly, FOUND_FLASH);

    // A door's trap must be findable at all; once found by other means, it flashes.
    CGameDoor& door = MakeDoor(0);
    door.m_trap.armed = 1;
    FindTraps(door);
    EXPECT_EQ(door.m_trap.detected, 0);
    EXPECT_EQ(door.m_nDrawPoly, 0);
    door.m_trap.detected = 1;
    FindTraps(door);
    EXPECT_EQ(door.m_nDrawPoly, FOUND_FLASH);

    // Nor is a trap found whose difficulty is out of reach, nor one that is not armed.
    CGameContainer& hard = MakeChest();
    hard.m_trap = {.detectionDifficulty = 100, .armed = 1};
    FindTraps(hard);
    EXPECT_EQ(hard.m_trap.detected, 0);
    CGameContainer& bare = MakeChest();
    FindTraps(bare);
    EXPECT_EQ(bare.m_nDrawPoly, 0);
}

}  // namespace

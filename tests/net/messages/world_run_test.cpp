#include "message_fixture.h"
#include "net/messages/area_messages.h"
#include "net/messages/game_messages.h"
#include "net/messages/sound_messages.h"
#include "support/game/test_area.h"
#include "world/rules/world_map.h"
#include "world/rules/world_map_file.h"
#include "writers/world_map_builder.h"

namespace {

using WorldMessages = MessageTest;
using Area = CWorldMapArea;

TEST_F(WorldMessages, AnAreaFlagOfTheWorldMapChangesItsOwnBitsAlone) {
    WorldMapBuilder map;
    map.AddArea({.m_resRef = "HOME", .m_flags = Area::VISIBLE | Area::EXPLORABLE | Area::ENTERED});
    map.AddArea({.m_resRef = "WOOD", .m_flags = Area::REVEALED_BY_NEIGHBOUR});
    dimmServiceFromMemory("VALLEY", RES_WMP, WriteWorldMaps(std::vector{map.Build()}));
    PostAndRun(CMessageSetWorldmap("VALLEY", NO_OBJECT, NO_OBJECT));
    CWorldMap& world = Game().GetWorldMap();
    ASSERT_EQ(world.GetNumAreas(0), 2u);

    const uint32_t both = Area::EXPLORABLE | Area::ENTERED;
    PostAndRun(CMessageSetWorldmapAreaFlag("home", both, false, NO_OBJECT, NO_OBJECT));
    PostAndRun(CMessageSetWorldmapAreaFlag("WOOD", Area::VISIBLE, true, NO_OBJECT, NO_OBJECT));
    PostAndRun(CMessageSetWorldmapAreaFlag("TOWN", Area::VISIBLE, true, NO_OBJECT, NO_OBJECT));  // not on the map
    EXPECT_EQ(world.GetArea(0, 0)->m_flags, Area::VISIBLE);
    EXPECT_EQ(world.GetArea(0, 1)->m_flags, Area::REVEALED_BY_NEIGHBOUR | Area::VISIBLE);
}

TEST_F(WorldMessages, AnAreaSongIsSetInTheTenSlotsOfALoadedArea) {
    CGameArea& field = MakeTestArea("FIELD");
    PostAndRun(CMessageSetMusic("FIELD", 7, 9, NO_OBJECT, NO_OBJECT));
    PostAndRun(CMessageSetMusic("FIELD", 8, 10, NO_OBJECT, NO_OBJECT));
    PostAndRun(CMessageSetMusic("CAVE", 5, 0, NO_OBJECT, NO_OBJECT));
    EXPECT_EQ(field.m_songs.songs, (std::array<int32_t, 10>{-1, -1, -1, -1, -1, -1, -1, -1, -1, 7}));
}

TEST_F(WorldMessages, AnAreaFlagIsSetByOneAloneAndOnlyInItsMask) {
    CGameArea& field = MakeTestArea("FIELD");
    CGameSprite& creature = Spawn();
    creature.m_pArea = &field;
    field.m_header.flags = 0x11;

    // Only for the others, so run as they receive it.
    CMessageSetAreaFlag(0x6, true, creature.GetId(), creature.GetId()).Run();
    EXPECT_EQ(field.m_header.flags, 0x17u);
    CMessageSetAreaFlag received;
    received.m_targetId = creature.GetId();
    received.m_mask = 0x3;
    received.m_set = 2;
    received.Run();
    EXPECT_EQ(field.m_header.flags, 0x14u);
    creature.m_pArea = nullptr;
}

}  // namespace

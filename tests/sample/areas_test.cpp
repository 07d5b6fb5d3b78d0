// Area files, and the sample's two areas at work.
#include "world/area/file/area_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "net/messages/message_handler.h"
#include "res/2da.h"
#include "res/dimm.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "sound/music_engine.h"
#include "sound/sound_mixer.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/draw.h"
#include "world/area/area.h"
#include "world/area/area_notes.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"
#include "world/area/weather/weather.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/objects/container.h"
#include "world/objects/door.h"
#include "world/objects/placing.h"
#include "world/objects/trigger_region.h"
#include "world/rules/item.h"
#include "world/rules/store.h"
#include "writers/item_writers.h"

namespace {

constexpr uint32_t HOUR = CTimerWorld::TIMESCALE_MSEC_PER_HOUR;

template <class T>
T& Named(CGameArea& area, std::string_view name) {
    return *FindObject<T>(area.m_objectNames.FindKey(name)->m_nValue);
}

class SampleAreas : public testing::Test {
protected:
    SampleAreas() {
        game.StartIn(SAMPLE_FOLDER);
        Game().m_worldTime.m_gameTime = 12 * HOUR;
    }

    static CGameArea& Load(const CResRef& name) {
        CGameArea& area = *Game().LoadArea(name);
        area.SortLists();
        return area;
    }

    // The cellar, with one of every other kind of record too.
    static AreaContents FullCellar() {
        AreaContents file = *AreaContents::Read(CAreaFile("CELLAR").GetData());
        file.sounds.emplace_back().name = "Drip";
        file.statics.emplace_back().name = "Torch";
        file.spawnPoints.emplace_back().name = "Nest";
        file.tiledObjects.push_back({{}, {{3, 3}}, {{4, 4}}});
        file.tiledObjects[0].record.name = "Hatch";
        file.notes.push_back({.position = {40, 50}, .text = 7});
        file.variables.emplace_back().m_szName = "VISITS";
        return file;
    }

    static void Hit(CGameAIBase& object, uint16_t opcode) {
        object.AddEffect(CGameEffect::Create({.opcode = opcode}), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Messages().AsynchronousUpdate();
    }

    static bool Heard(const CGameAIBase& object, int16_t trigger) {
        Messages().AsynchronousUpdate();
        return std::ranges::count(object.m_pendingTriggers, trigger, &CAITrigger::m_nTriggerID) > 0;
    }

    Image Picture(CGameArea& area, std::string_view name) {
        area.GetView().SetViewPosition(150, 100);
        DrawClear();
        area.RenderZoomed();
        const Image picture = game.App().GetVideoMode()->ReadScreen();
        KeepPicture(name, picture);
        return picture;
    }

    TestGame game;
};

TEST_F(SampleAreas, WhatHasChangedIsWrittenAndComesBack) {
    ASSERT_TRUE(dimmServiceFromMemory("VAULT", RES_ARE, *FullCellar().Write()));
    CGameArea* area = &Load("VAULT");
    Named<CGameDoor>(*area, "CELLDOOR").ToggleDoor(CAIObjectType::NOONE, true);
    Hit(Named<CGameContainer>(*area, "Chest"), OPCODE_KNOCK);
    Hit(Named<CGameTrigger>(*area, "Trap"), OPCODE_DETECT_TRAPS);
    area->m_variables.SetKeyValue("VISITS", 3);
    area->GetVisibility().SetRegionExplored({600, 500}, 64, false);
    // Still waiting to be listed.
    CGameContainer::CreatePile(*area, {32, 48, 49, 61})->SetItem(0, std::make_unique<CItem>("MISC07", 9));

    ASSERT_TRUE(area->Marshal());
    const Bytes first = *area->MarshalToBytes(false);
    Game().DeleteArea(area->m_id);
    area = &Load("VAULT");

    EXPECT_TRUE(Named<CGameDoor>(*area, "CELLDOOR").IsOpen());
    EXPECT_FALSE(Named<CGameContainer>(*area, "Chest").IsLocked());
    EXPECT_TRUE(Named<CGameTrigger>(*area, "Trap").HasKnownTrap());
    EXPECT_EQ(area->m_variables.FindKey("VISITS")->m_nValue, 3);
    EXPECT_TRUE(area->GetVisibility().IsExplored({600, 500}));
    EXPECT_FALSE(area->GetVisibility().IsExplored({20, 20}));

    const AreaContents again = *AreaContents::Read(*area->MarshalToBytes(false));
    EXPECT_EQ(again.containers.size(), FullCellar().containers.size() + 1);  // the cellar's own, and the new pile
    EXPECT_EQ(again.sounds.size() + again.statics.size() + again.spawnPoints.size() + again.tiledObjects.size() +
                  again.notes.size(),
              5u);
    const Bytes second = *again.Write();
    EXPECT_EQ(second, first);

    Game().m_worldTime.m_gameTime += TICKS_PER_SECOND;
    AreaContents later = *AreaContents::Read(*area->MarshalToBytes(false));
    EXPECT_EQ(later.header.lastSaved--, again.header.lastSaved + 1);
    EXPECT_EQ(later.Write(), second);
}

TEST_F(SampleAreas, ADamagedFileLosesWhatDoesNotFitOrIsRefused) {
    CGameArea& village = Load("HAMLET");
    ASSERT_EQ(Game().m_pMasterArea, &village);

    const Bytes whole = *FullCellar().Write();
    CGameArea& area = *Game().CreateArea();
    for (size_t size = 0; size < whole.size(); size += 97) area.Unmarshal(ByteSpan(whole).first(size), "CELLAR");
    // Every count and offset of the header, and then a sample of the records' words.
    for (size_t at = 0x54; at + 4 <= whole.size(); at += at < 0xD4 ? 2 : 52) {
        Bytes damaged = whole;
        std::fill_n(damaged.begin() + at, 4, 0xFE);
        EXPECT_TRUE(area.Unmarshal(damaged, "CELLAR")) << at;
    }

    // A master area that fails to load does not take the place of the one there is.
    AreaContents lost = FullCellar();
    lost.header.layout = "NOWHERE";
    area.m_resRef = "HAMLET";
    EXPECT_FALSE(area.Unmarshal(*lost.Write(), "HAMLET"));
    EXPECT_EQ(Game().m_pMasterArea, &village);
    EXPECT_EQ(Game().LoadArea("NOFILE"), nullptr);

    lost.containers[0].items.resize(UINT16_MAX + 1);
    EXPECT_FALSE(lost.Write());
}

TEST_F(SampleAreas, ADoorBlocksItsCellsUntilItIsUnlockedAndOpened) {
    CGameArea& area = Load("CELLAR");
    CGameDoor& door = Named<CGameDoor>(area, "CELLDOOR");
    const AreaPoints cells = area.MarshalToBytes(false)
                                 ? AreaContents::Read(*area.MarshalToBytes(false))->doors[0].closedCells
                                 : AreaPoints();
    const CPoint cell = cells.at(cells.size() / 2);
    const auto blocked = [&] {
        return area.GetSearchMap().GetMobileCost(cell, area.m_terrainTable, 1, false) == SearchGrid::COST_IMPASSABLE;
    };
    EXPECT_TRUE(blocked());

    door.CloseAndLock(true);
    door.ToggleDoor(CAIObjectType::NOONE, false);
    EXPECT_TRUE(Heard(door, CAITrigger::OPENREFUSED));
    EXPECT_FALSE(door.IsOpen());

    door.m_trap.armed = 1;
    Hit(door, OPCODE_KNOCK);
    EXPECT_TRUE(door.IsOpen() && !door.IsLocked());
    EXPECT_FALSE(blocked());
    EXPECT_TRUE(Heard(door, CAITrigger::OPENED));
    EXPECT_FALSE(door.IsTrapped());

    // It does not close on somebody.
    area.GetSearchMap().AddObject(cell, 1, false);
    door.ToggleDoor(CAIObjectType::NOONE, false);
    EXPECT_TRUE(door.IsOpen());
    area.GetSearchMap().RemoveObject(cell, 1, false);
    door.ToggleDoor(CAIObjectType::NOONE, false);
    EXPECT_TRUE(blocked());
}

TEST_F(SampleAreas, ATrapThatResetsSpringsOnceAVisit) {
    CGameArea& area = Load("CELLAR");
    CGameTrigger& trap = Named<CGameTrigger>(area, "Trap");
    trap.m_flags |= CGameTrigger::FLAG_TRAP_RESETS | CGameTrigger::FLAG_ANY_CREATURE;
    CGameSprite& walker = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    walker.CGameObject::AddToArea(&area, {}, 0, CGameObject::LIST_FRONT);
    const auto springsAt = [&](CPoint point) {
        walker.m_pos = point;
        area.SortLists();
        trap.m_pendingTriggers.clear();
        trap.DoAIUpdate(true, 0);
        return Heard(trap, CAITrigger::ENTERED);
    };
    EXPECT_FALSE(springsAt({100, 100}));
    EXPECT_TRUE(springsAt(trap.GetPos()));
    EXPECT_FALSE(springsAt(trap.GetPos() + CPoint{2, 0}));
    EXPECT_FALSE(springsAt({100, 100}));
    EXPECT_TRUE(springsAt(trap.GetPos()));

    trap.m_flags |= CGameTrigger::FLAG_DEACTIVATED;
    springsAt({100, 100});
    EXPECT_FALSE(springsAt(trap.GetPos()));
}

TEST_F(SampleAreas, GoldComesInStacksAndAPileDecaysAfterADay) {
    CGameArea& area = Load("CELLAR");
    CGameContainer& pile = *CGameContainer::CreatePile(area, {32, 48, 48, 60});
    EXPECT_EQ(pile.GetPos(), CPoint(40, 54));
    pile.PlaceAllGold(60000);
    Messages().AsynchronousUpdate();
    EXPECT_EQ(pile.GetNumTrueItems(), 2);

    area.SortLists();
    area.CopyGroundPilesTo("HAMLET", {200, 200});
    EXPECT_EQ(Game().GetTransitionPiles().piles.size(), 1u);

    EXPECT_TRUE(pile.CompressTime(CTimerWorld::TIMESCALE_MSEC_PER_DAY));
    EXPECT_FALSE(pile.CompressTime(CTimerWorld::TIMESCALE_MSEC_PER_DAY + 1));
    const int32_t id = pile.GetId();
    pile.AIUpdate();
    EXPECT_EQ(FindObject(id), nullptr);

    CGameContainer& chest = *area.GetContainer("chest");
    EXPECT_TRUE(chest.CompressTime(UINT32_MAX));
    EXPECT_EQ(chest.TakeAllGold(), 120u);
}

TEST_F(SampleAreas, PilesThatFollowThePartyMakeOneHeapWhereTheyArrive) {
    dimmServiceFromMemory("APPLE", RES_ITM, WriteItem({}));
    CGameArea& cellar = Load("CELLAR");
    CGameArea& hamlet = Load("HAMLET");
    CGameContainer* piles[] = {CGameContainer::CreatePile(cellar, {32, 48, 48, 60}),
                               CGameContainer::CreatePile(cellar, {64, 48, 80, 60}),
                               CGameContainer::CreatePile(cellar, {96, 48, 112, 60})};
    piles[0]->SetItem(0, std::make_unique<CItem>("APPLE"));
    piles[1]->SetItem(0, std::make_unique<CItem>("APPLE"));
    cellar.SortLists();
    // What a pile is given arrives by message.
    const auto heapAt = [&](CPoint point) {
        Messages().AsynchronousUpdate();
        return FindObject<CGameContainer>(hamlet.GetGroundPile(point));
    };

    cellar.CopyGroundPilesTo("HAMLET", {200, 200});
    ASSERT_NE(heapAt({200, 200}), nullptr);
    EXPECT_EQ(heapAt({200, 200})->GetNumTrueItems(), 2) << "the second pile adds to the first";
    cellar.CopyGroundPilesTo("HAMLET", {200, 200});
    EXPECT_EQ(heapAt({200, 200})->GetNumTrueItems(), 4) << "and so does a pile that lies there already";

    cellar.CopyGroundPilesTo("HAMLET", {});
    ASSERT_NE(heapAt(piles[0]->GetPos()), nullptr);
    EXPECT_EQ(heapAt(piles[0]->GetPos())->GetNumTrueItems(), 2) << "where the first lay";
    EXPECT_EQ(heapAt(piles[1]->GetPos()), nullptr);

    cellar.DeleteGroundPiles();
    EXPECT_TRUE(piles[0]->m_bRemoveRequested && piles[1]->m_bRemoveRequested);
    EXPECT_FALSE(piles[2]->m_bRemoveRequested) << "an empty pile is left alone";

    piles[2]->m_szScriptName = "Chest 01";
    EXPECT_EQ(cellar.GetContainer("chest01"), piles[2]);
    EXPECT_EQ(cellar.GetContainer("Chest 01"), nullptr);
}

TEST_F(SampleAreas, PilesSentToAnAreaNotLoadedArriveWhenItLoads) {
    dimmServiceFromMemory("APPLE", RES_ITM, WriteItem({}));
    CGameArea& cellar = Load("CELLAR");
    CGameContainer::CreatePile(cellar, {32, 48, 48, 60})->SetItem(0, std::make_unique<CItem>("APPLE"));
    CGameContainer::CreatePile(cellar, {64, 48, 80, 60})->SetItem(0, std::make_unique<CItem>("APPLE"));
    cellar.SortLists();

    cellar.CopyGroundPilesTo("hamlet", {200, 200});
    EXPECT_EQ(Game().GetTransitionPiles().piles.size(), 2u) << "they wait while the hamlet is not loaded";
    CGameArea& hamlet = Load("HAMLET");
    Messages().AsynchronousUpdate();
    const auto* heap = FindObject<CGameContainer>(hamlet.GetGroundPile({200, 200}));
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(heap->GetNumTrueItems(), 2);
    EXPECT_TRUE(Game().GetTransitionPiles().piles.empty()) << "and arrive once";
}

TEST_F(SampleAreas, InOneAreaAPileIsFoundFromNearBy) {
    CGameArea& area = Load("HAMLET");
    const CGameContainer& pile = *CGameContainer::CreatePile(area, {192, 194, 208, 206});
    area.SortLists();
    const CPoint near = pile.GetPos() - CPoint{150, 0};
    const CPoint far = pile.GetPos() - CPoint{151, 0};
    EXPECT_EQ(area.GetGroundPile(near), NO_OBJECT);
    area.m_resRef = "AR6300";
    EXPECT_EQ(area.GetGroundPile(near), pile.GetId());
    EXPECT_EQ(area.GetGroundPile(far), NO_OBJECT);
}

TEST_F(SampleAreas, ADecayingPileKeepsTheCriticalItemsOfItsBags) {
    dimmServiceFromMemory("SACK", RES_ITM, WriteItem({.type = ITEM_BAG}));
    dimmServiceFromMemory("APPLE", RES_ITM, WriteItem({}));
    dimmServiceFromMemory("RELIC", RES_ITM, WriteItem({.flags = ItemHeader::FLAG_CRITICAL}));
    // The apple has rotted, and leaves the bag's list as soon as it is looked at.
    dimmServiceFromMemory(
        "SACK", RES_STO,
        WriteStore({.header = {.type = StoreHeader::TYPE_CONTAINER}, .items = {{{"APPLE", 256}, 1}, {{"RELIC"}, 1}}}));
    CGameContainer& pile = *CGameContainer::CreatePile(Load("CELLAR"), {32, 48, 48, 60});
    pile.SetItem(0, std::make_unique<CItem>("SACK"));
    const int32_t id = pile.GetId();

    // Time jumps again while the relic is still on its way.
    EXPECT_TRUE(pile.CompressTime(UINT32_MAX));
    pile.CompressTime(UINT32_MAX);
    Messages().AsynchronousUpdate();
    pile.AIUpdate();
    ASSERT_EQ(FindObject(id), &pile);
    EXPECT_EQ(pile.CountItem("RELIC"), 1);

    // A critical item does not save a pile that a script has removed.
    pile.m_bRemoveRequested = true;
    pile.CompressTime(UINT32_MAX);
    pile.AIUpdate();
    EXPECT_EQ(FindObject(id), nullptr);
}

TEST_F(SampleAreas, AContainersItemsExpireByTheirWear) {
    CGameContainer& pile = *CGameContainer::CreatePile(Load("CELLAR"), {32, 48, 48, 60});
    Game().m_worldTime.m_gameTime = 44 * HOUR;
    for (const auto& [wear, lasts] : {std::pair{0, true}, {200, false}, {299, false}, {300, true}}) {
        auto item = std::make_unique<CItem>("MISC07");
        item->m_nWear = static_cast<uint16_t>(wear);
        pile.SetItem(0, std::move(item));
        EXPECT_EQ(pile.GetItem(0) != nullptr, lasts) << wear;
    }
}

TEST_F(SampleAreas, AContainerCanBeAnnouncedBeforeItIsPlaced) {
    const Bytes message = CGameContainer(Load("CELLAR"), {}).MarshalMessage();
    ASSERT_EQ(message.size(), 6u + 197u);
    EXPECT_EQ(AsText(message).substr(1, 6), "CELLAR");
}

TEST_F(SampleAreas, DoorsAndWaysOutAreFoundOnEitherSide) {
    AreaContents file = FullCellar();
    file.doors[0].record.dialog = "KNOCKER";
    ASSERT_TRUE(dimmServiceFromMemory("VAULT", RES_ARE, *file.Write()));
    CGameArea& area = Load("VAULT");
    const CGameDoor& door = Named<CGameDoor>(area, "CELLDOOR");
    CGameTrigger& exit = Named<CGameTrigger>(area, "Exit");
    CGameSprite& seeker = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    seeker.CGameObject::AddToArea(&area, {}, 0, CGameObject::LIST_FRONT);
    const int32_t id = seeker.GetId();

    for (const int below : {-30, 30}) {
        seeker.m_pos = door.GetPos() + CPoint{0, below};
        area.SortLists();
        EXPECT_EQ(area.GetNearestDialogMatch(id, "KNOCKER", 50), door.GetId()) << below;
        EXPECT_EQ(area.GetNearestDialogMatch(id, "KNOCKER", 30), NO_OBJECT) << below;
    }
    // With enough doors for the rank the range does not count.
    EXPECT_EQ(area.GetNearestDoor(id, {.range = 1}, 0), door.GetId());
    EXPECT_EQ(area.GetNearestDoor(id, {.range = 1, .rank = 1}, 0), NO_OBJECT);

    EXPECT_EQ(area.GetNearestTransitionPoint(id, "HAMLET", -1), exit.GetId());
    EXPECT_EQ(area.GetNearestAreaTransition(id, {.range = 5000}, false), exit.GetId());
    exit.m_flags |= CGameTrigger::FLAG_PARTY_ONLY;
    EXPECT_EQ(area.GetNearestAreaTransition(id, {.range = 5000}, false), NO_OBJECT);
}

TEST_F(SampleAreas, RegionsThatRunNoScriptKeepNoTriggers) {
    CGameArea& area = Load("HAMLET");
    for (const char* name : {"Exit", "Sign"}) {
        CGameTrigger& region = Named<CGameTrigger>(area, name);
        region.SetTrigger(CAITrigger(CAITrigger::CLICKED, 0));
        EXPECT_FALSE(Heard(region, CAITrigger::CLICKED)) << name;
    }
}

TEST(ObjectOutline, DropsPointsThatLieBetweenTheirNeighbours) {
    const AreaPoints points = {{0, 0}, {10, 0}, {20, 0}, {20, 10}, {15, 15}, {10, 20}, {0, 10}};
    EXPECT_EQ(ObjectOutline::From({}, points).points, (AreaPoints{{0, 0}, {20, 0}, {20, 10}, {10, 20}, {0, 10}}));
}

TEST_F(SampleAreas, TheVillageIsDarkerInRainAndAtNight) {
    CGameArea& village = Load("HAMLET");
    village.GetVisibility().SetAreaExplored();
    Game().m_presentation.fogOfWar = false;
    village.GetView().SetFogEnabled(false);
    village.OnActivation();
    const auto brightness = [&](std::string_view name) {
        const Image picture = Picture(village, name);
        int64_t sum = 0;
        for (int y = 200; y < 500; y += 5) {
            for (int x = 200; x < 700; x += 5) sum += picture.At(x, y) >> 8 & 0xFF;
        }
        return sum / 6000;
    };
    const int64_t day = brightness("village_day");
    EXPECT_GT(day, 60);

    CWeather& weather = WorldScreen().GetWeather();
    weather.SetCurrentWeather(&village, uint16_t{CWeather::RAIN} | CWeather::HEAVY);
    for (int tick = 0; tick < 8; ++tick, ++Game().m_worldTime.m_gameTime) weather.Update();
    EXPECT_LT(brightness("village_rain"), day * 9 / 10);

    weather.CancelCurrentWeather(&village, GameTime());
    Game().m_worldTime.m_gameTime = 23 * HOUR;
    village.OnActivation();
    Picture(village, "village_night");
    EXPECT_LT(brightness("village_night"), day * 7 / 10);
}

// The area that a game begins in has never been shown: the world screen, when it first comes up, activates it, so that
// its sounds are heard. Coming back to the world later activates nothing again, and holds the clock back no further.
TEST_F(SampleAreas, TheAreaAGameBeginsInIsActivatedByTheWorldOnce) {
    CGameArea& village = Load("HAMLET");
    Game().SetVisibleArea(village.m_id);
    CSoundMixer& mixer = *game.App().GetSoundMixer();
    mixer.SetActiveArea(SOUND_AREA_NOWHERE);
    ASSERT_FALSE(village.m_bFrozen);

    Game().WorldEngineActivated();
    EXPECT_EQ(mixer.GetActiveArea(), village.GetSoundAreaId());
    EXPECT_EQ(Game().m_worldTime.m_gameTime, 12 * HOUR - 1);

    mixer.SetActiveArea(SOUND_AREA_NOWHERE);
    Game().WorldEngineActivated();
    EXPECT_EQ(mixer.GetActiveArea(), SOUND_AREA_NOWHERE);
    EXPECT_EQ(Game().m_worldTime.m_gameTime, 12 * HOUR - 1);
}

// The songs the village asks for by day, by night and in a fight are the list's, whose first sections are there to
// play.
TEST_F(SampleAreas, TheVillagePlaysItsOwnSongsByDayAndByNight) {
    const C2DArray songList("SongList");
    std::vector<CString> names;
    for (int row = 0; row < songList.GetHeight(); ++row) names.push_back(songList.GetAt(1, row));
    const auto rowOf = [&](const char* name) {
        return static_cast<int>(std::ranges::find(names, name) - names.begin());
    };
    const int villageSong = rowOf("VILLAGE.MUS"), nightSong = rowOf("NIGHT.MUS");
    ASSERT_GT(villageSong, 0);
    ASSERT_LT(nightSong, static_cast<int>(names.size()));
    musicInit(nullptr);
    musicSetPath("install:/music/", "acm");
    musicLoadSongList(names.data(), static_cast<int>(names.size()));

    CGameArea& village = Load("HAMLET");
    for (const auto& [hour, expected] : {std::pair{12u, villageSong}, std::pair{23u, nightSong}}) {
        Game().m_worldTime.m_gameTime = hour * HOUR;
        const int song = village.GetSong(CGameArea::SONG_DAY_OR_NIGHT);
        EXPECT_EQ(song, expected) << hour;
        EXPECT_TRUE(musicDoesSongExist(song, 0)) << hour;
    }
    // The cellar below has none of its own, and goes on with the village's.
    EXPECT_EQ(Load("CELLAR").GetSong(CGameArea::SONG_DAY), villageSong);
    EXPECT_EQ(Load("CELLAR").GetSong(CGameArea::SONG_NIGHT), nightSong);

    // A fight above or below strikes up the battle song.
    const int battleSong = village.GetSong(CGameArea::SONG_BATTLE);
    ASSERT_GT(battleSong, 0);
    EXPECT_EQ(names[battleSong], "BATTLE.MUS");
    EXPECT_TRUE(musicDoesSongExist(battleSong, 0));
    EXPECT_EQ(Load("CELLAR").GetSong(CGameArea::SONG_BATTLE), battleSong);
    musicClose();
}

// The battle song that the party brings up from a fight below goes on as it arrives in the village, which has had no
// fight of its own, and gives way to the village's waltz as soon as no fight there keeps it going.
TEST_F(SampleAreas, ABattleSongBroughtFromBelowEndsInTheVillage) {
    CGameArea& village = Load("HAMLET");
    CSoundMixer& mixer = *game.App().GetSoundMixer();
    const int battleSong = village.GetSong(CGameArea::SONG_BATTLE);
    mixer.StartSong(battleSong, SONG_TRANSITION_CUT, true);
    ASSERT_EQ(mixer.GetCurrentSong(), battleSong);

    Game().SetVisibleArea(village.m_id);
    village.OnActivation();
    EXPECT_EQ(mixer.GetCurrentSong(), battleSong);
    EXPECT_EQ(village.m_music.m_nCurrentSongType, CGameArea::SONG_BATTLE);
    Game().m_worldTime.m_bActive = true;
    for (int tick = 0; tick < 2 * AreaMusic::SONG_DELAY_COUNTER && mixer.GetCurrentSong() == battleSong; ++tick)
        village.AIUpdate();
    EXPECT_EQ(village.m_music.m_nCurrentSongType, CGameArea::SONG_DAY_OR_NIGHT);
    EXPECT_EQ(mixer.GetCurrentSong(), village.GetSong(CGameArea::SONG_DAY));
}

}  // namespace

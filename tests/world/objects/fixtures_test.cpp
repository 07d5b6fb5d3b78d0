#include <gtest/gtest.h>

#include "res/wed.h"
#include "sound/sound_mixer.h"
#include "support/engine_mode.h"
#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "support/game/test_view.h"
#include "support/loopback.h"
#include "video/draw.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/search_bitmap.h"
#include "world/objects/ambient_sound.h"
#include "world/objects/floating_text.h"
#include "world/objects/placing.h"
#include "world/objects/static_groups.h"
#include "world/objects/tiled_area_object.h"
#include "world/rules/game_options.h"
#include "writers/image_writers.h"

namespace {

using Sound = CAreaFileSoundObject;
using Static = CAreaFileStaticObject;
using Numbers = std::vector<int>;

class Fixtures : public testing::Test {
protected:
    Fixtures() {
        for (const char* name : {"a.wav", "b.wav", "c.wav"}) m_game.AddResource(name, WriteWav(Tone(440, 200)));
        AnimationArt flame;
        flame.AddSequence(std::vector<ArtFrame>(3, {Image(8, 8, 0xFF0000FF), {4, 4}}));
        m_game.AddResource("flame.bam", WriteBam(flame));
        m_game.Start();
        m_area = &MakeTestArea("FIELD");
    }

    static void SetTime(uint32_t ticks) { Game().m_worldTime.m_gameTime = ticks; }

    // One of the object's own turns.
    static void Update(CGameObject& object, bool clockRuns = true) {
        if (object.DoAIUpdate(clockRuns, object.GetId())) object.AIUpdate();
    }

    // The frame after each of that many turns.
    static Numbers Frames(CGameStatic& object, int turns) {
        Numbers frames;
        while (turns-- > 0) {
            Update(object);
            frames.push_back(object.GetCell().GetCurrentFrame());
        }
        return frames;
    }

    CGameStatic& Flame(uint32_t flags, Static record = {}) {
        record.image = "FLAME";
        record.flags = flags | Static::FLAG_SHOWN | Static::FLAG_FIRST_FRAME;
        return *CGameStatic::Create(*m_area, record);
    }

    static AreaContents Saved(CGameObject& object) {
        AreaContents file;
        object.MarshalInto(file);
        return file;
    }

    LoopbackDevice m_speakers;
    TestGame m_game;
    CGameArea* m_area = nullptr;
};

using AmbientSound = Fixtures;
using StaticAnimation = Fixtures;
using FloatingTextObject = Fixtures;
using TiledObject = Fixtures;

TEST_F(AmbientSound, ASetTakesTurnsFromItsSecondSoundAndIsSavedAsItPlays) {
    CGameSound& birds = *CGameSound::Create(*m_area, {.name = "Birds",
                                                      .volume = 250,
                                                      .sounds = {"A", "B", "C"},
                                                      .soundCount = 3,
                                                      .interval = 10,
                                                      .intervalVariance = 30,
                                                      .flags = Sound::FLAG_ACTIVE | Sound::FLAG_LOOPING});
    for (const char* expected : {"B", "C", "A", "B"}) {
        const CResRef before = birds.GetCurrentSound();
        int turns = 0;
        for (; birds.GetCurrentSound() == before && turns < 1000; ++turns) Update(birds);
        EXPECT_EQ(birds.GetCurrentSound().GetResRefStr(), expected);
        EXPECT_GT(turns, 5 * 15);
        EXPECT_LE(turns, 15 * 15 + 1);
    }

    const Sound saved = Saved(birds).sounds.at(0);
    EXPECT_EQ(saved.flags, Sound::FLAG_ACTIVE);
    EXPECT_EQ(saved.volume, 100);
    EXPECT_EQ(saved.intervalVariance, 5);
    EXPECT_EQ(m_area->m_objectNames.FindKey("birds")->m_nValue, birds.GetId());
}

TEST_F(AmbientSound, PlaysOnlyInItsHours) {
    constexpr uint32_t FIRST_HOUR = 1, BY_DAY = 0x01FFE0, BY_NIGHT = 0xFE001F;
    const std::tuple<uint32_t, uint32_t, bool> cases[] = {
        {FIRST_HOUR, 2249, false}, {FIRST_HOUR, 2250, true},  {FIRST_HOUR, 6749, true},   {FIRST_HOUR, 6750, false},
        {BY_DAY, 6 * 4500, false}, {BY_DAY, 21 * 4500, true}, {BY_NIGHT, 6 * 4500, true}, {BY_NIGHT, 21 * 4500, false}};
    for (const auto& [hours, time, plays] : cases) {
        SetTime(time);
        CGameSound& sound = *CGameSound::Create(
            *m_area, {.sounds = {"A"}, .soundCount = 1, .schedule = hours, .flags = Sound::FLAG_ACTIVE});
        Update(sound);
        EXPECT_EQ(sound.GetCurrentSound().IsValid(), plays) << hours << " at " << time;
    }
}

TEST_F(AmbientSound, ALoopWaitsForItsAreaAndForPeaceAndStopsWhenSwitchedOffOrRemoved) {
    CGameSound& fountain = *CGameSound::Create(
        *m_area,
        {.sounds = {"A"}, .soundCount = 1, .flags = Sound::FLAG_ACTIVE | Sound::FLAG_LOOPING | Sound::FLAG_EVERYWHERE});
    const auto isHeard = [] {
        LoopbackDevice::Render(300);  // longer than the recording
        return LoopbackDevice::Render(100).Level(440) > 0.001;
    };

    Update(fountain);
    m_game.App().GetSoundMixer()->SetActiveArea(m_area->GetSoundAreaId());
    m_area->m_activity.m_nCombatCounter = 1;
    Update(fountain);
    EXPECT_FALSE(isHeard());
    m_area->m_activity.m_nCombatCounter = 0;
    Update(fountain);
    EXPECT_TRUE(isHeard());

    fountain.SetActive(false);
    EXPECT_FALSE(isHeard());
    fountain.SetActive(true);
    Update(fountain);
    EXPECT_TRUE(isHeard());
    fountain.RemoveFromArea();
    EXPECT_FALSE(isHeard());
}

TEST_F(StaticAnimation, LoopsUnlessItIsFrozenOutOfHoursOrSpared) {
    CGameStatic& flame = Flame(0, {.schedule = 1 << 23});  // round midnight
    SetTime(0);
    EXPECT_EQ(Frames(flame, 4), (Numbers{1, 2, 0, 1}));

    flame.SetFlag(Static::FLAG_FROZEN, true);
    EXPECT_EQ(Frames(flame, 1), Numbers{1});
    flame.SetFlag(Static::FLAG_FROZEN, false);
    SetTime(2250);
    EXPECT_EQ(Frames(flame, 1), Numbers{1});
    SetTime(0);
    Options().m_bVeryLowPerformance = true;
    EXPECT_EQ(Frames(flame, 1), Numbers{1});
    flame.SetFlag(Static::FLAG_ESSENTIAL, true);
    EXPECT_EQ(Frames(flame, 1), Numbers{2});
}

TEST_F(StaticAnimation, HoldsItsLastFrameUntilItsOwnTick) {
    CGameStatic& flame = Flame(0, {.skipSeconds = 2});
    const uint32_t ownTick = flame.GetId() % 30;
    SetTime(ownTick);
    Update(flame);
    SetTime(ownTick + 15);
    EXPECT_EQ(Frames(flame, 4).back(), 2);
    EXPECT_EQ(Frames(flame, 1), Numbers{2});
    SetTime(ownTick + 30);
    EXPECT_EQ(Frames(flame, 1), Numbers{0});
}

TEST_F(StaticAnimation, IsSortedByItsFootAndSavedWhereTheFileHadIt) {
    const std::pair<uint32_t, uint8_t> cases[] = {
        {0, CGameObject::LIST_FRONT},
        {Static::FLAG_BACKGROUND, CGameObject::LIST_BACK},
        {Static::FLAG_FLYING, CGameObject::LIST_FLIGHT},
        {Static::FLAG_BACKGROUND | Static::FLAG_FLYING, CGameObject::LIST_UNDER}};
    for (const auto& [flags, list] : cases) {
        CGameStatic& flame = Flame(flags, {.position = {50, 100}, .height = -30});
        EXPECT_EQ(flame.GetVertListType(), list);
        EXPECT_EQ(flame.GetPos(), (CPoint{50, 70}));
        const Static saved = Saved(flame).statics.at(0);
        EXPECT_EQ(saved.position.y, 100);
        EXPECT_EQ(saved.loopChance, 100);
    }
}

TEST_F(StaticAnimation, IsDrawnAtItsPointWhateverItsHeightButNotOnUnexploredGround) {
    CZorbelin& view = m_area->GetView();
    ServePlainTiles("GRASS", {0xFF00FF00});
    dimmServiceFromMemory("FIELD", RES_WED, WriteWed(PlainLayout("GRASS", {40, 30})));
    ASSERT_TRUE(view.AttachWED(dimmGet<CResWED>("FIELD"), 0, CZorbelin::DAY));
    view.InitViewPort(CVidMode::GetScreenRect());
    view.SetViewPosition(0, 0);

    CGameStatic& flame = Flame(0, {.position = {50, 100}, .height = 30});
    const auto drawn = [&] {
        CVidMode& screen = *m_game.App().GetVideoMode();
        DrawClear();
        DrawBeginScaled(view.m_rectView, view.m_rectScreen);
        flame.Render(m_area, &screen);
        DrawEndScaled();
        return screen.ReadScreen();
    };
    const Image shown = drawn();
    EXPECT_TRUE(IsColor(shown.At(50, 100), 0x0000FF, 8));
    EXPECT_TRUE(IsColor(shown.At(50, 130), 0, 8));
    m_area->GetVisibility().SetAreaUnexplored();
    EXPECT_TRUE(IsColor(drawn().At(50, 100), 0, 8));
}

TEST_F(StaticAnimation, AGroupKeepsStepWithItsLeader) {
    const ScopedEngineMode campaign(3);
    constexpr uint32_t LEADS = Static::FLAG_ESSENTIAL, FOLLOWS = Static::FLAG_MOVIE;
    CGameStatic& follower = Flame(FOLLOWS, {.loopChance = 7});
    CGameStatic& leader = Flame(LEADS, {.loopChance = 7});
    CGameStatic& stranger = Flame(FOLLOWS, {.loopChance = 8});
    Update(leader);
    GroupStatics(std::array{&follower, &leader, &stranger});

    EXPECT_EQ(Frames(follower, 2), (Numbers{1, 1}));
    Update(leader);
    EXPECT_EQ(follower.GetCell().GetCurrentFrame(), 2);
    EXPECT_EQ(Frames(stranger, 1), Numbers{1});
}

TEST_F(FloatingTextObject, FadesAndEndsEvenWhileTheGameIsPaused) {
    CGameText& text = *CGameText::Create(*m_area, {.text = "Hail", .ticks = 4, .fadeTicks = 2, .fixedTime = true});
    const int32_t id = text.GetId();
    for (const int grey : {255, 255, 177, 100}) {
        Update(text, false);
        EXPECT_EQ(text.GetColor() & 0xFF, grey);
    }
    ASSERT_TRUE(CGameText::Find(id));
    Update(text, false);
    EXPECT_FALSE(CGameText::Find(id));
}

TEST_F(FloatingTextObject, FollowsItsObjectAndEndsWithIt) {
    CGameStatic& speaker = Flame(0, {.position = {50, 100}});
    CGameText& text = *CGameText::Create(*m_area, {.text = "Hail", .point = {1, 1}, .ticks = -1}, &speaker);
    const int32_t id = text.GetId();
    EXPECT_EQ(text.GetPos(), (CPoint{50, 100}));
    speaker.m_pos = {80, 90};
    Update(text);
    EXPECT_EQ(text.GetPos(), (CPoint{80, 90}));

    speaker.RemoveFromArea();
    Update(text);
    EXPECT_FALSE(CGameText::Find(id));
}

TEST_F(FloatingTextObject, OnlyTheNewestScreenMessageLasts) {
    const ScopedEngineMode campaign(3);
    const auto show = [&] { return CGameText::Create(*m_area, {.text = "Hail", .ticks = 50}, nullptr, true)->GetId(); };
    const int32_t first = show(), second = show();
    for (const int32_t id : {first, second}) Update(*FindObject(id));
    EXPECT_FALSE(CGameText::Find(first));
    EXPECT_TRUE(CGameText::Find(second));
}

TEST_F(TiledObject, SwitchesItsCellsAtOnceAndItsTilesAndWallsWhenDrawn) {
    LayoutSource source = PlainLayout("GRASS", {2, 2});
    source.layers[0].At(1, 0).alternateTile = 1;
    const LayoutSource::Wall wall = {{{0, 0}, {9, 0}, {9, 9}}};
    source.doors = {{"GATE", {1}, {wall}, {wall}}};
    dimmServiceFromMemory("FIELD", RES_WED, WriteWed(source));
    CResWED& layout = *dimmGet<CResWED>("FIELD");
    ASSERT_TRUE(layout.Demand());

    constexpr CPoint PRIMARY = {3, 3}, SECONDARY = {5, 5};
    CGameTiledObject& gate = *CGameTiledObject::Create(
        *m_area, {{.name = "Gate", .tiledObject = "GATE", .flags = CAreaFileTiledObject::FLAG_SECONDARY},
                  {PRIMARY},
                  {SECONDARY}});
    CGameTiledObject::Create(*m_area, {{.tiledObject = "NOSUCH"}})->ToggleState();
    m_area->SetNewResWED(&layout);

    const auto blocks = [&](CPoint cell) {
        return m_area->GetSearchMap().GetCost(cell, CGameObject::DEFAULT_TERRAIN_TABLE, 1) == TERRAIN_BLOCKED;
    };
    const WED_TiledObject_st& record = layout.GetTiledObjects()[0];
    for (const bool secondary : {true, false, true}) {
        EXPECT_EQ(blocks(PRIMARY), !secondary);
        EXPECT_EQ(blocks(SECONDARY), secondary);
        for (CTiledObject* object : m_area->m_lTiledObjects) object->CheckTileState(m_area->GetView());
        EXPECT_EQ(layout.GetTileData(0, 1)->ShowsAlternate(), secondary);
        EXPECT_EQ((layout.GetPrimaryPolygons(record)[0].flags & WedPolygon::DISABLED) != 0, secondary);
        EXPECT_EQ((layout.GetSecondaryPolygons(record)[0].flags & WedPolygon::DISABLED) != 0, !secondary);
        gate.ToggleState();
    }

    EXPECT_EQ(Saved(gate).tiledObjects.at(0).record.flags, 0u);
    m_area->SortLists();
    uint32_t reason = 0;
    EXPECT_TRUE(m_area->CanSaveGame(reason, false, false));
    gate.RemoveFromArea();
    EXPECT_EQ(m_area->m_lTiledObjects.size(), 1u);
}

TEST_F(TiledObject, OneThatIsDeletedLetsGoOfAnAreaThatEndsInTheSameFrame) {
    CGameTiledObject::Create(*m_area, {})->Destroy();
    m_area->ClearMarshal();
    EXPECT_TRUE(m_area->m_lTiledObjects.empty());
}

}  // namespace

// The actions that show lines and move the story on: when they show anything, how long a spoken line holds its
// speaker, and how the chapter counts.
#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "net/messages/message_handler.h"
#include "world/objects/actor.h"
#include "world/objects/floating_text.h"
#include "world/rules/game_options.h"
#include "world/rules/variable_hash.h"

namespace {

class TextActions : public ObjectsTest {
protected:
    void SetUp() override {
        m_hello = m_game.AddString({.text = "Hello there."});
        m_blank = m_game.AddString({.text = "  \t "});
        ObjectsTest::SetUp();
        Messages().ClearMessages();
    }

    static int16_t Step(CGameAIBase& actor, CAIAction action, const CGameObject* target = nullptr) {
        if (target) action.m_target = CAIObjectType::WithInstance(target->GetId());
        actor.SetCurrAction(action);
        return actor.ExecuteAction();
    }

    uint32_t m_hello = 0;
    uint32_t m_blank = 0;
};

TEST_F(TextActions, ALineOfBlanksShowsNothingAndIsDone) {
    Actor& actor = Place<Actor>();
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    for (const int16_t id : {CAIAction::DISPLAYSTRING, CAIAction::DISPLAYSTRINGOVERHEADNAMELESS,
                             CAIAction::DISPLAYSTRINGNAMELESSFORCED, CAIAction::DISPLAYSTRINGOVERHEADONLY}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Step(actor, MakeAction(id, static_cast<int32_t>(m_blank)), &creature), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(Messages().GetCount(), 0u);
        EXPECT_EQ(Step(actor, MakeAction(id, static_cast<int32_t>(m_hello)), &creature), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(Messages().GetCount(), 1u);
        Messages().AsynchronousUpdate();
    }
    // Nobody to say it.
    CAIAction gone = MakeAction(CAIAction::DISPLAYSTRING, static_cast<int32_t>(m_hello));
    gone.m_target = CAIObjectType::WithInstance(0x7FFF0000);
    EXPECT_EQ(Step(actor, gone), CGameAIBase::ACTION_ERROR);
    // Only the party can carry the item of a line for its carriers, and it has nobody.
    CAIAction carriers = MakeAction(CAIAction::DISPLAYSTRINGITEMCARRIER, static_cast<int32_t>(m_hello));
    carriers.m_sString1 = "LETTER";
    EXPECT_EQ(Step(actor, carriers), CGameAIBase::ACTION_ERROR);
}

// Whether a line floats over its target, by the action, the target's allegiance and whether the actor is a creature.
TEST_F(TextActions, ALineFloatsOverItsTargetAsTheActionAndTheSpeakersSay) {
    using A = CAIAction;
    constexpr uint8_t PC = CAIObjectType::EA_PC;
    constexpr uint8_t ENEMY = CAIObjectType::EA_ENEMY;
    const struct {
        int16_t id;
        uint8_t target;
        bool creatureActor;
        bool floats;
    } cases[] = {
        {A::DISPLAYSTRING, PC, true, false},
        {A::DISPLAYSTRINGOVERHEAD, PC, true, true},
        {A::DISPLAYSTRINGOVERHEADONLY, PC, true, false},
        {A::DISPLAYSTRING, PC, false, false},  // the party's rule comes before the actor's
        {A::DISPLAYSTRINGOVERHEADNAMELESS, PC, false, true},
        {A::DISPLAYSTRING, ENEMY, false, true},
        {A::DISPLAYSTRINGOVERHEADONLY, ENEMY, false, true},
        {A::DISPLAYSTRING, ENEMY, true, false},
        {A::DISPLAYSTRINGOVERHEADPLAIN, ENEMY, true, true},
        {A::DISPLAYSTRINGOVERHEADONLY, ENEMY, true, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.id << " " << int{row.target} << " " << row.creatureActor);
        CGameSprite& target = PlaceCreature(row.target, {300, 200});
        CGameAIBase& actor = row.creatureActor ? static_cast<CGameAIBase&>(PlaceCreature(ENEMY, {200, 200}))
                                               : static_cast<CGameAIBase&>(Place<Actor>({200, 200}));
        ASSERT_EQ(Step(actor, MakeAction(row.id, static_cast<int32_t>(m_hello)), &target), CGameAIBase::ACTION_DONE);
        Messages().AsynchronousUpdate();
        EXPECT_EQ(CGameText::Find(target.m_nFloatTextId) != nullptr, row.floats);
    }
}

// Without voices a spoken line holds its speaker for its first tick and a hundred more.
TEST_F(TextActions, ASilentSpokenLineEndsAfterAHundredAndOneTicks) {
    Actor& actor = Place<Actor>();
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    Options().m_soundDialogVolume = 0;
    actor.SetCurrAction([&] {
        CAIAction action = MakeAction(CAIAction::DISPLAYSTRINGWAIT, static_cast<int32_t>(m_hello));
        action.m_target = CAIObjectType::WithInstance(creature.GetId());
        return action;
    }());
    int ticks = 0;
    for (; ticks < 200; ++ticks) {
        actor.m_nActionTicks = static_cast<int16_t>(ticks);
        if (actor.ExecuteAction() != CGameAIBase::ACTION_NORMAL) break;
    }
    EXPECT_EQ(ticks, 101);
    EXPECT_EQ(Messages().GetCount(), 1u);
    Messages().ClearMessages();
}

TEST_F(TextActions, TheChapterCountsOnOnlyWhereItIsCounted) {
    Actor& actor = Place<Actor>();
    CGameSprite& member = PlaceMember(0);
    member.m_stats.m_nChapterKillsCount = 5;
    CTavoshEngine* screen = g_pTavoshMivrel->GetActiveEngine();

    // No variable: chapter 1 is begun, but not written down. No text screen is named, so none shows.
    EXPECT_EQ(Step(actor, MakeAction(CAIAction::INCREMENTCHAPTER)), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(Game().GetVariables().FindKey(CZorGame::CHAPTER_GLOBAL), nullptr);
    EXPECT_EQ(member.m_stats.m_nChapterKillsCount, 0u);
    EXPECT_EQ(g_pTavoshMivrel->GetActiveEngine(), screen);

    Game().GetVariables().SetKeyValue(CZorGame::CHAPTER_GLOBAL, 2);
    Step(actor, MakeAction(CAIAction::INCREMENTCHAPTER));
    EXPECT_EQ(Game().GetVariables().PeekValue(CZorGame::CHAPTER_GLOBAL), 3);
}

TEST_F(TextActions, WhatIsMissingIsAnError) {
    Actor& actor = Place<Actor>();
    CAIAction movie = MakeAction(CAIAction::STARTMOVIE);
    movie.m_sString1 = "NOMOVIE";
    EXPECT_EQ(Step(actor, movie), CGameAIBase::ACTION_ERROR);
    // The area has no script holder to float the line over the point.
    m_area->m_nAIId = NO_OBJECT;
    EXPECT_EQ(Step(actor, MakeAction(CAIAction::DISPLAYSTRINGPOINT, static_cast<int32_t>(m_hello))),
              CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(Messages().GetCount(), 0u);
}

// No action id leads to it: the area's song of the slot is asked for, and an actor outside any area has none.
TEST_F(TextActions, StartMusicPlaysTheSongOfTheSlotInTheActorsArea) {
    Actor& actor = Place<Actor>();
    for (const int16_t slot : {CGameArea::SONG_NIGHT, CGameArea::SONG_DAY}) {
        actor.SetCurrAction(MakeAction(CAIAction::STARTMUSIC, slot, 0));
        EXPECT_EQ(actor.StartMusic(), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(m_area->m_music.m_nCurrentSongType, slot);
    }
    Actor& nowhere = *Game().GetObjectArray().Add(std::make_unique<Actor>());
    nowhere.SetCurrAction(MakeAction(CAIAction::STARTMUSIC, CGameArea::SONG_NIGHT, 0));
    EXPECT_EQ(nowhere.StartMusic(), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(m_area->m_music.m_nCurrentSongType, CGameArea::SONG_DAY);
}

}  // namespace

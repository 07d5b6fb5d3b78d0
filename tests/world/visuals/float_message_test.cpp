#include <gtest/gtest.h>

#include "support/game/test_objects.h"
#include "world/visuals/float_message.h"
#include "writers/image_writers.h"

namespace {

constexpr uint32_t RISING = CFloatMessage::FADE_IN | CFloatMessage::FADE_OUT | CFloatMessage::RISE;

class FloatMessage : public ObjectsTest {
protected:
    void SetUp() override {
        // A font of blocks, six pixels wide, for each character.
        const Image block(6, 10, OPAQUE_WHITE);
        m_game.AddResource("BOOKMANI.bam", WriteBam({.frames = {{block, {0, 10}}},
                                                     .sequences = std::vector<std::vector<uint16_t>>(255, {0})}));
        ObjectsTest::SetUp();
        Game().m_worldTime.m_gameTime = 1000;
    }

    CFloatMessage& Float(const char* text, int32_t owner, uint32_t flags) {
        m_area->AddToFloaterList(
            std::make_unique<CFloatMessage>(text, CPoint{-1, -1}, owner, 0xFFFFFF, flags, FloatType::Normal), false,
            false);
        return *m_area->GetFloaters().back();
    }

    // One tick of the area's floating texts.
    void Tick() {
        ++Game().m_worldTime.m_gameTime;
        for (const auto& floater : m_area->GetFloaters()) floater->Update();
    }
};

TEST_F(FloatMessage, LivesAsLongAsItsTextAsks) {
    const std::pair<const char*, int32_t> cases[] = {{"1234", 15}, {"a line of exactly forty characters, here", 40}};
    for (auto [text, ticks] : cases) {
        const CFloatMessage message(text, {10, 10}, -1, 0xFFFFFF, 0, FloatType::Normal);
        EXPECT_EQ(message.GetDuration(), 1000 + ticks) << text;
    }
    CFloatMessage message("twenty characters !!", {10, 10}, -1, 0xFFFFFF, 0, FloatType::Normal);
    message.SetDuration(3);
    message.SetDuration(-1);
    EXPECT_EQ(message.GetDuration(), 1020);
}

TEST_F(FloatMessage, TwoNumbersOfOneOwnerQueueAndFade) {
    const CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY, {300, 300});
    CFloatMessage& first = Float("12", creature.GetId(), RISING);
    CFloatMessage& second = Float("7", creature.GetId(), RISING);
    first.SetDuration(60);
    second.SetDuration(60);

    // Both are ten pixels high. The second waits, its end moving with it, until the first has risen ten pixels, which
    // takes ten ticks; meanwhile the first fades in by 17 a tick.
    for (int tick = 1; tick <= 9; ++tick) {
        Tick();
        ASSERT_FALSE(second.IsPlaced()) << tick;
    }
    // The second fades in all the same, unseen.
    EXPECT_EQ(first.GetFadeLevel(), 255 - 9 * 17);
    EXPECT_EQ(second.GetFadeLevel(), 255 - 9 * 17);
    Tick();
    EXPECT_TRUE(second.IsPlaced());
    EXPECT_EQ(second.GetDuration(), 1060 + 9);

    for (int tick = 11; tick <= 15; ++tick) Tick();
    EXPECT_EQ(first.GetFadeLevel(), CFloatMessage::OPAQUE);
    EXPECT_FLOAT_EQ(first.GetRise(), 15);
    EXPECT_EQ(second.GetFadeLevel(), CFloatMessage::OPAQUE);

    // Fading out begins 15 ticks before the end, at tick 45, and has come to 14 steps when the end comes.
    for (int tick = 16; tick <= 59; ++tick) Tick();
    EXPECT_EQ(first.GetFadeLevel(), 14 * 17);
    EXPECT_FALSE(first.CheckDestroy());
    Tick();
    EXPECT_TRUE(first.CheckDestroy());
    EXPECT_FALSE(second.CheckDestroy());
    EXPECT_EQ(second.GetFadeLevel(), 6 * 17);
}

// As the area updates them all at once, each owner's texts queue among their own only: a text that does not rise, or
// another owner's, holds up nobody. Twelve owners with two texts each, taking turns: the area walks its list for the
// first few texts that look for their place in a tick, and sorts it by owner for the rest.
TEST_F(FloatMessage, InTheAreasUpdateEachOwnerQueuesApart) {
    constexpr int OWNERS = 12;
    std::vector<int32_t> owners;
    for (int i = 0; i < OWNERS; ++i) owners.push_back(PlaceCreature(CAIObjectType::EA_ENEMY, {300, 300}).GetId());
    Float("9", owners[0], CFloatMessage::FADE_OUT).SetDuration(60);
    std::vector<CFloatMessage*> texts;
    for (const char* text : {"12", "7"}) {
        for (const int32_t owner : owners) texts.push_back(&Float(text, owner, RISING));
    }
    for (CFloatMessage* text : texts) text->SetDuration(60);
    const auto placed = [&] {
        std::vector<bool> each;
        for (const CFloatMessage* text : texts) each.push_back(text->IsPlaced());
        return each;
    };
    const auto areaTick = [&] {
        ++Game().m_worldTime.m_gameTime;
        CFloatMessage::UpdateAll(m_area->GetFloaters());
    };
    std::vector<bool> firstsOnly(2 * OWNERS, false);
    std::fill_n(firstsOnly.begin(), OWNERS, true);
    areaTick();
    EXPECT_EQ(placed(), firstsOnly);
    for (int tick = 2; tick <= 9; ++tick) areaTick();
    EXPECT_EQ(placed(), firstsOnly);
    areaTick();
    EXPECT_EQ(placed(), std::vector<bool>(2 * OWNERS, true));
}

// A creature struck faster than its numbers rise has a queue of them: in the area's update each takes its place in
// turn, once the one before it has risen ten pixels, and a text of another owner between them is not held up.
TEST_F(FloatMessage, ALongQueueOfOneOwnerPlacesOneTextAtATimeInOrder) {
    const int32_t struck = PlaceCreature(CAIObjectType::EA_ENEMY, {300, 300}).GetId();
    const int32_t other = PlaceCreature(CAIObjectType::EA_ENEMY, {300, 300}).GetId();
    std::vector<CFloatMessage*> queue;
    for (const char* text : {"1", "2", "3"}) queue.push_back(&Float(text, struck, RISING));
    CFloatMessage& between = Float("4", other, RISING);
    queue.push_back(&Float("5", struck, RISING));
    for (CFloatMessage* text : queue) text->SetDuration(100);

    std::vector<int> placedAt(queue.size(), 0);
    for (int tick = 1; tick <= 40; ++tick) {
        ++Game().m_worldTime.m_gameTime;
        CFloatMessage::UpdateAll(m_area->GetFloaters());
        for (size_t i = 0; i < queue.size(); ++i) {
            if (placedAt[i] == 0 && queue[i]->IsPlaced()) placedAt[i] = tick;
        }
        if (tick == 1) {
            EXPECT_TRUE(between.IsPlaced());
        }
    }
    EXPECT_EQ(placedAt, (std::vector<int>{1, 10, 19, 28}));
    // Each waited, and ends as much later.
    EXPECT_EQ(queue[3]->GetDuration(), 1100 + 27);
}

// A text held in its owner's queue fades in unseen, and one near its end fades out there, whether the area updates
// its whole list or each text is updated alone: the area's pass takes a shorter way with those whose fade is at rest.
TEST_F(FloatMessage, AHeldTextFadesAndEndsAsOneUpdatedAlone) {
    struct Seen {
        bool placed;
        int32_t fade;
        int32_t endsAfter;  // ticks from the start
        bool ends;
        bool operator==(const Seen&) const = default;
    };
    const auto play = [&](bool wholeList) {
        const int32_t start = static_cast<int32_t>(Game().m_worldTime.m_gameTime);
        const int32_t struck = PlaceCreature(CAIObjectType::EA_ENEMY, {300, 300}).GetId();
        std::vector<CFloatMessage*> queue;
        for (const char* text : {"1", "2", "3", "4"}) queue.push_back(&Float(text, struck, RISING));
        queue[0]->SetDuration(100);
        queue[2]->SetDuration(8);  // its fade-out begins while it waits
        queue[3]->SetDuration(100);
        std::vector<std::vector<Seen>> seen;
        for (int tick = 1; tick <= 40; ++tick) {
            if (wholeList) {
                ++Game().m_worldTime.m_gameTime;
                CFloatMessage::UpdateAll(m_area->GetFloaters());
            } else {
                Tick();
            }
            std::vector<Seen>& now = seen.emplace_back();
            for (const CFloatMessage* text : queue)
                now.push_back(
                    {text->IsPlaced(), text->GetFadeLevel(), text->GetDuration() - start, text->CheckDestroy()});
        }
        return seen;
    };
    const std::vector<std::vector<Seen>> inThePass = play(true);
    EXPECT_EQ(inThePass, play(false));

    // The third, placed at tick 19, fades out from tick 16 on; the last, opaque by then, waits with its end far off.
    EXPECT_EQ(inThePass[17][2], (Seen{false, 2 * 17, 8 + 18, false}));
    EXPECT_EQ(inThePass[18][2], (Seen{true, 3 * 17, 8 + 18, false}));
    EXPECT_EQ(inThePass[26][3], (Seen{false, CFloatMessage::OPAQUE, 100 + 27, false}));
}

TEST_F(FloatMessage, WithoutFadeInStartsOpaqueAndFadesOut) {
    const CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    CFloatMessage& message = Float("hello", creature.GetId(), CFloatMessage::FADE_OUT);
    Tick();
    EXPECT_EQ(message.GetFadeLevel(), CFloatMessage::OPAQUE);
    // It lives 15 ticks: fading out starts on the first and takes 17 a tick from the second on.
    for (int tick = 2; tick <= 14; ++tick) Tick();
    EXPECT_EQ(message.GetFadeLevel(), 13 * 17);
    Tick();
    EXPECT_TRUE(message.CheckDestroy());
}

TEST_F(FloatMessage, EndsWithItsOwnerOrItsHover) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_ENEMY);
    m_area->m_input.m_idUnderPointer = creature.GetId();
    CFloatMessage& hover = Float("a name", creature.GetId(), 0);
    hover.SetFloatType(FloatType::Lasting);
    CFloatMessage& loose = Float("here", -1, RISING);

    Tick();
    EXPECT_FALSE(hover.CheckDestroy());
    m_area->m_input.m_idUnderPointer = NO_OBJECT;
    Tick();
    EXPECT_TRUE(hover.CheckDestroy());

    // One that has not yet found its owner goes when the owner has gone.
    const int32_t owner = creature.GetId();
    creature.Destroy();
    CFloatMessage& late = Float("hit", owner, 0);
    Tick();
    EXPECT_TRUE(late.CheckDestroy());
    // Without an owner it is opaque at once, and waits for nobody.
    EXPECT_TRUE(loose.IsPlaced());
    EXPECT_EQ(loose.GetFadeLevel(), CFloatMessage::OPAQUE);
}

}  // namespace

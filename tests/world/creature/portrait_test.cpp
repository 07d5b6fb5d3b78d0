#include <gtest/gtest.h>

#include "support/game/test_area.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/draw.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "writers/image_writers.h"

namespace {

// A white picture of 40 by 60 in a box of 60 by 90 at the corner: it is drawn in (10, 15) to (50, 75), framed by a
// rectangle from (9, 14).
constexpr CSize BOX{60, 90};

class Portrait : public testing::Test {
protected:
    Portrait() {
        m_game.AddResource("face.bmp", EncodeBmp(Image(40, 60, 0xFFFFFFFF)));
        m_game.Start();
        m_area = &MakeTestArea("FIELD");
        m_creature = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        m_creature->m_baseStats.m_smallPortrait = "FACE";
        m_creature->CGameObject::AddToArea(m_area, {100, 100}, 0, CGameObject::LIST_FRONT);
    }

    Image Draw(int16_t hitPoints, int16_t maximum, bool outline = false) {
        m_creature->m_baseStats.m_hitPoints = hitPoints;
        m_creature->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, maximum);
        DrawClear();
        m_creature->RenderPortrait({0, 0}, BOX, false, false, false, CRect::FromSize({}, BOX), outline);
        return m_game.App().GetVideoMode()->ReadScreen();
    }

    TestGame m_game;
    CGameArea* m_area = nullptr;
    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(Portrait, TheShadeCoversAsMuchOfThePictureAsTheWoundsTake) {
    const Image half = Draw(10, 20);
    EXPECT_TRUE(IsColor(half.At(30, 30), 0xFFFFFF, 8));
    EXPECT_TRUE(IsColor(half.At(30, 60), 0x1E1E78, 8));  // white times the shade
    const Image whole = Draw(20, 20);
    EXPECT_TRUE(IsColor(whole.At(30, 60), 0xFFFFFF, 8));
    const Image healed = Draw(30, 20);  // more than the maximum: no shade at all
    EXPECT_TRUE(IsColor(healed.At(30, 72), 0xFFFFFF, 8));
}

TEST_F(Portrait, AMaximumOfZeroCountsAsOne) {
    const Image shown = Draw(5, 0);
    EXPECT_TRUE(IsColor(shown.At(30, 60), 0xFFFFFF, 8));
}

TEST_F(Portrait, TheSelectedCharacterIsOutlinedOnlyWithTheOutlineSwitch) {
    Game().m_party.members = {m_creature->GetId()};
    EXPECT_TRUE(IsColor(Draw(20, 20, true).At(9, 40), CMarker::PC_SELECTED_COLOR, 8));
    EXPECT_TRUE(IsColor(Draw(20, 20, false).At(9, 40), 0, 8));
}

namespace {

void AddPoses(const char* name) {
    AnimationArt poses;
    for (int pose = 0; pose < CGameSprite::PSEQ_LASTINDEX; ++pose)
        poses.AddSequence(std::vector<ArtFrame>(2, {Image(4, 4, 0xFF0000FF), {2, 2}}));
    dimmServiceFromMemory(name, RES_BAM, WriteBam(poses));
}

}  // namespace

// Character creation names the portrait of a creature that was read without one.
TEST_F(Portrait, TheCampaignsPortraitShowsALargePortraitNamedAfterTheCreatureWasRead) {
    AddPoses("FACES");
    CVidCell& cell = m_creature->m_animatedPortrait.cell;
    m_creature->m_baseStats.m_largePortrait = "FACES";
    EXPECT_TRUE(m_creature->UpdatePortraitOVK());
    EXPECT_EQ(cell.GetResRef(), CResRef("FACES"));
    // A name with no picture leaves the portrait empty.
    m_creature->m_baseStats.m_largePortrait = "NOFACES";
    EXPECT_TRUE(m_creature->UpdatePortraitOVK());
    EXPECT_FALSE(cell.GetResRef().IsValid());
}

TEST_F(Portrait, TheCampaignsPortraitTakesThePoseOfTheCreaturesCondition) {
    AddPoses("FACES");
    CGameSprite& creature = *m_creature;
    creature.m_baseStats.m_largePortrait = "FACES";
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 40);
    const auto pose = [&] {
        creature.UpdatePortraitOVK();
        return int(creature.m_animatedPortrait.cell.m_nCurrentSequence);
    };
    const std::tuple<uint32_t, int16_t, int, int> cases[] = {
        {0, 40, CGameSprite::PSEQ_NORMAL, CGameSprite::PSEQ_NORMAL + 1},
        {STATE_POISONED, 40, CGameSprite::PSEQ_POISONED, CGameSprite::PSEQ_POISONED + 1},
        {0, 9, CGameSprite::PSEQ_NEAR_DEATH, CGameSprite::PSEQ_NEAR_DEATH + 1},
        {STATE_SLEEPING, 40, CGameSprite::PSEQ_UNCONSCIOUS, CGameSprite::PSEQ_UNCONSCIOUS},
        {STATE_STONE, 40, CGameSprite::PSEQ_PETRIFIED, CGameSprite::PSEQ_PETRIFIED},
        {STATE_PANIC, 40, CGameSprite::PSEQ_PARALYZED, CGameSprite::PSEQ_PARALYZED},
    };
    for (const auto& [state, hitPoints, first, last] : cases) {
        creature.m_derivedStats.m_generalState = state;
        creature.m_baseStats.m_hitPoints = hitPoints;
        for (int update = 0; update < 20; ++update) {
            const int shown = pose();
            EXPECT_TRUE(shown >= first && shown <= last) << state << " " << shown;
        }
    }
    creature.m_baseStats.m_generalState = STATE_DEAD;
    EXPECT_EQ(pose(), CGameSprite::PSEQ_DEAD);
}

TEST_F(Portrait, ItsTooltipNamesTheCreatureWithItsHitPointsUnlessTheyAreHidden) {
    CGameSprite& creature = *m_creature;
    creature.m_name = "Wren";
    creature.m_baseStats.m_name = UINT32_MAX;  // no name in the talk table
    creature.m_baseStats.m_hitPoints = 7;
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 12);
    EXPECT_EQ(creature.GetPortraitToolTipText(), "Wren\n7/12");
    EXPECT_FALSE(creature.SuppressHitPointsDisplay());

    creature.m_baseStats.m_flags |= 0x1000;
    EXPECT_TRUE(creature.SuppressHitPointsDisplay());
    EXPECT_EQ(creature.GetPortraitToolTipText(), "Wren");
    creature.m_baseStats.m_flags = 0;
    creature.m_derivedStats.SetSpellState(35);
    EXPECT_TRUE(creature.SuppressHitPointsDisplay()) << "the spell state that hides them";
}

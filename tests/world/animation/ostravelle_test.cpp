// The campaign's figures.
#include "studio.h"
#include "world/animation/types/ostravelle_character.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "writers/image_writers.h"

namespace {

using Figure = CGameAnimationTypeOstravelleCharacter;

class CampaignFigures : public Studio {
protected:
    static void DescribeStates(uint16_t id, std::string_view states, const CString& more = "[sounds]") {
        Serve("SHAPEB");
        CString text = "[general]\nmove_scale=5\n[monster_ostravelle]\ngetup=MISSING\n";
        for (const std::string_view state : Split(states, ' ')) text += CString(state) + "=SHAPE\n";
        Describe(id, text + more);
    }
};

TEST_F(CampaignFigures, ShowTheBestStateTheyHave) {
    DescribeStates(0xF001, "stand walk talk1 attack1 diebackward stancefidget1 misc20");
    const std::tuple<int16_t, int16_t, int, int> cases[] = {
        {SEQ_TALK3, SEQ_TALK1, Figure::TALK1, 2},
        {SEQ_WALK, SEQ_WALK, Figure::WALK, 4},
        {SEQ_SHOOT, SEQ_ATTACK, Figure::ATTACK1, 2},
        {SEQ_ATTACK3, SEQ_ATTACK3, Figure::STAND, 2},
        {SEQ_SPELL3, SEQ_CONJURE, Figure::STAND, 2},
        {SEQ_GETUP, SEQ_GETUP, Figure::STAND, 2},
        {SEQ_TWITCH, SEQ_DIE, Figure::DIE_BACKWARD, 2},
        {SEQ_STANDFIDGET2, SEQ_STANCEFIDGET1, Figure::STANCE_FIDGET1, 2},
        {SEQ_MISC20, SEQ_MISC20, Figure::MISC1 + 19, 2},
        {SEQ_MIMEWALK, SEQ_MIMEWALK, Figure::MIMED + Figure::WALK, 4},
        {SEQ_MIMETALK1, SEQ_MIMETALK1, Figure::MIMED + Figure::TALK1, 2},
    };
    for (const auto& [sequence, answer, state, bamSequence] : cases) {
        Figure figure(0xF001, DIR_E, nullptr, false);
        EXPECT_EQ(figure.SetSequence(sequence), answer);
        EXPECT_EQ(figure.GetCurrentAnimationState(), state) << sequence;
        EXPECT_EQ(figure.GetCurrentVidCell().m_nCurrentSequence, bamSequence) << sequence;
        EXPECT_EQ(figure.IsEndOfSequence(), sequence == SEQ_TWITCH);
    }
}

TEST_F(CampaignFigures, RelaxByWayOfATransitionAndNeverRepeatASoundNeedlessly) {
    DescribeStates(0xF001, "stand stance stance2stand gethit", "[sounds]\nhitsound=OW, OUCH;AH // rare\nhitframe=2");
    Figure figure(0xF001, DIR_S, nullptr, false);
    figure.SetSequence(SEQ_DAMAGE);
    EXPECT_EQ(figure.GetActionSoundFiringFrame(), 2);
    int repeats = 0;
    CResRef last;
    for (int i = 0; i < 100; ++i) {
        const CResRef sound = figure.GetActionSound();
        ASSERT_TRUE(sound == "OW" || sound == "OUCH" || sound == "AH");
        repeats += std::exchange(last, sound) == sound;
    }
    EXPECT_LT(repeats, 8);

    EXPECT_EQ(figure.SetSequence(SEQ_READY), SEQ_READY);
    EXPECT_EQ(figure.GetCurrentAnimationState(), Figure::STANCE);
    EXPECT_FALSE(figure.GetActionSoundExists());
    figure.SetUseStance(false);
    for (int frame = 1; frame < FRAMES; ++frame, figure.IncrementFrame()) {
        ASSERT_EQ(figure.SetSequence(SEQ_READY), SEQ_STANCETOSTAND);
    }
    EXPECT_EQ(figure.SetSequence(SEQ_READY), SEQ_READY);
    EXPECT_EQ(figure.GetCurrentAnimationState(), Figure::STAND);
}

TEST_F(CampaignFigures, SlotsTakeTheCreaturesColoursAndPulse) {
    // Wider than the effect surface, and painted in the palette's last entry.
    FilePalette palette{};
    palette.back() = tagRGBQUAD::FromColor(RGB_WHITE);
    dimmServiceFromMemory("WIDEB", RES_BAM, WriteBam({{{Image(1100, 8, 0xFFFFFFFF), {1022, 8}}}, {}, palette}));
    Describe(0xF001,
             "[general]\n[monster_ostravelle]\nstand=WIDE\nclown=1\ncolor2=178\ncolor9=128\nweapon=99\n[sounds]");
    const AnimColorData colors{.library = 32, .cycleLibrary = 32, .colors = {GREY, RED}};
    Figure figure(0xF001, DIR_S, &colors, false);
    Draw(figure);
    for (int x = 0; x < 4; ++x) EXPECT_TRUE(IsColor(Pixel(x, -4), DYES[RED])) << x;

    EXPECT_FALSE(figure.SetColorRange(1, BLUE)) << "no slot of that number";
    EXPECT_TRUE(figure.SetColorRange(3, BLUE));
    figure.IncrementFrame();
    Draw(figure);
    EXPECT_TRUE(IsColor(Skin(), 0x780000));
}

TEST_F(CampaignFigures, OnlyTheProtagonistHimselfLosesHisDisguise) {
    CGameSprite& protagonist = *Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
    Game().m_party.members = {protagonist.GetId()};
    protagonist.m_animation.Set(Make(0xF05D));
    Game().GetVariables().GetKeyValue(Figure::DISGUISE_VARIABLE, Figure::DISGUISE_ROBE);

    const AnimationPtr copy = Make(0xF05D);
    const CRect ellipse = copy->GetEllipseRect();
    copy->EquipArmor('1', {});
    copy->SetRunning(true, true);
    copy->EquipWeapon("AX", {}, 0, MELEE);
    EXPECT_EQ(copy->GetAnimationId(), 0xF02F);
    EXPECT_EQ(copy->GetEllipseRect(), ellipse);
    EXPECT_EQ(Game().GetZorureziDisguise(), Figure::DISGUISE_ROBE);

    protagonist.m_animation->EquipWeapon("XY", {}, 0, MELEE);
    EXPECT_EQ(protagonist.m_animation->GetAnimationId(), 0xF032);
    EXPECT_EQ(Game().GetZorureziDisguise(), Figure::DISGUISE_NONE);
    protagonist.m_animation->EquipArmor('z', {});
    EXPECT_EQ(protagonist.m_animation->GetAnimationId(), 0xF032) << "outside the mortuary";
    Game().m_party.members.clear();
}

}  // namespace

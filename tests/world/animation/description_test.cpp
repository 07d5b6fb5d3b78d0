// What an id is, by its built-in row or by its description.
#include "studio.h"
#include "world/animation/animation.h"
#include "writers/image_writers.h"

namespace {

using Descriptions = Studio;

CString SectionOf(CGameAnimationType& animation) {
    const CString text = animation.Marshal();
    const CString last = text.Mid(text.ReverseFind('[') + 1);
    return last.Left(last.Find(']'));
}

TEST_F(Descriptions, IdsChooseTheirTypeAndBuiltInRow) {
    const std::tuple<uint16_t, const char*, const char*> cases[] = {
        {0x0000, "effect", "light_source=1 sound_ref=SPRI color_chunks=255"},
        {0x0610, "effect", "delta_z=20"},
        {0x1000, "monster_quadrant", "resref=MWYV quadrants=4 extend_direction=0 path_smooth=1"},
        {0x1100, "monster_quadrant", "resref=MTAN caster=1 extend_direction=1"},
        {0x1205, "monster_multi", "resref=MDR1 quadrants=9 sound_ref=MDR5 palette4=MDR1_BL4 cast_frame=9"},
        {0x1F00, "monster_multi", "resref= quadrants=1"},
        {0x1300, "multi_new", "resref=MDEM quadrants=4 split_bams=1 false_color=0"},
        {0x2100, "monster_layered_spell", "resref=UVOL invulnerable=1 resref_weapon1=MS"},
        {0x3000, "monster_ankheg", "resref=MAKH personal_space=5 sound_death=FAL_03B"},
        {0x4000, "town_static", "resref=SNOMC can_lie_down=0 sound_death= color_chunks=255"},
        {0x4010, "town_static", "resref=SNOWC"},
        {0x4900, "town_static", "resref= sound_death=FAL_02B"},
        {0x5000, "character", "resref=CHMB height_code=WQL resref_armor_specific=C sound_freq=5 sound_ref=CHMB"},
        {0x6114, "character", "resref=CIFB resref_paperdoll=CGFB height_code_shield=WQH sound_death=FAL_01B"},
        {0x5203, "character", "resref=CHMB resref_armor_base=W resref_armor_specific=F"},
        {0x6214, "character", "resref=CDFW resref_paperdoll=CGFW height_code_shield=WQH armor_max_code=4"},
        {0x5303, "character", "resref=CIMT height_code_helmet=WQS height_code_shield=WQH equip_helmet=0"},
        {0x6510, "character", "resref=CHFM armor_max_code=1"},
        {0x6501, "character", "resref=CHMB armor_max_code=4"},
        {0x6403, "character_old", "resref=MSKL height_code=WPM color_blood=37 sound_death=FAL_01B"},
        {0x6A00, "character_old", "resref=USAR can_lie_down=0 sound_ref="},
        {0x7001, "monster_old", "resref=MOGN false_color=1"},
        {0x7002, "monster", "resref=ARAB ellipse=12 split_bams=1 path_smooth=0"},
        {0x7914, "monster_old", "resref=MSLI translucent=1 color_blood=27 sound_ref=MSLM"},
        {0x7314, "monster", "resref=MFIE palette1=MFIEG31 light_source=1 color_blood=50"},
        {0x7F3D, "monster", "animation_type=7000 resref=MMEL personal_space=6 split_bams=0"},
        {0x7F25, "monster", "resref=ARAB color_blood=47 path_smooth=1"},
        {0x8000, "monster_layered", "resref=MGNL resref_weapon1=S1 resref_weapon2=HB"},
        {0x9000, "monster_large", "resref=MOGR false_color=1"},
        {0xA100, "monster_large16", "resref=MCAR color_blood=56 sound_ref=MCWL"},
        {0xB000, "ambient_static", "resref=ACOW false_color=0"},
        {0xB300, "ambient_static", "resref=NBOYL invulnerable=0 sound_death=FAL_01B"},  // gore is on
        {0xC500, "ambient", "resref=ABAT list_type=2"},
        {0xC700, "ambient", "resref=NBOYH invulnerable=0"},  // gore is on
        {0xD300, "flying", "resref=ABIRG1 move_scale=8"},
        {0xE080, "monster_duvalen", "resref=MMum detected_by_infravision=0 color_blood=37"},
        {0xE030, "monster_duvalen", "resref= sound_freq=-1"},
        {0xE350, "monster_duvalen", "resref=MMyc color_blood=66"},
        {0xE130, "monster_duvalen", "resref=MMyc sound_freq=8"},
        {0xE2F0, "monster_duvalen", "resref=MMyc color_chunks=255 sound_death=FAL_01B"},
        {0xE601, "monster_duvalen", "resref=MMyc move_scale=6"},
        {0xE410, "monster_duvalen", "resref=MGo2"},
        {0x1203, "monster_multi", "resref=MDR1 sound_ref=MDR4 palette1=MDR1_GR1 palette5=MDR1_GR5 split_bams=1"},
        {0x1209, "monster_multi", "resref= quadrants=9 split_bams=1"},
        {0xF000, "general", "move_scale=6"},
    };
    for (const auto& [id, section, lines] : cases) {
        const AnimationPtr animation = Make(id);
        EXPECT_EQ(SectionOf(*animation), section) << std::hex << id;
        const CString text = animation->Marshal();
        for (const std::string_view line : Split(lines, ' ')) {
            EXPECT_GE(text.Find("\n" + CString(line) + "\n"), 0) << line << " in " << text.c_str();
        }
    }
    // Bats in the air and birds are too small and too far to give off warmth that shows.
    EXPECT_FALSE(Make(0xC500)->DetectedByInfravision());
    EXPECT_FALSE(Make(0xD000)->DetectedByInfravision());
    EXPECT_TRUE(Make(0xC000)->DetectedByInfravision());
}

TEST_F(Descriptions, TheFirstDigitsChooseTheTypeAndTheDirectionIsTakenAsItsLowBits) {
    const std::pair<uint16_t, const char*> cases[] = {
        {0x0000, "effect"},        {0x1000, "monster_quadrant"}, {0x1100, "monster_quadrant"},
        {0x1200, "monster_multi"}, {0x1300, "multi_new"},        {0x1F00, "monster_multi"},
        {0x5000, "character"},     {0x5400, "character_old"},    {0x6600, "character_old"},
        {0x6500, "character"},     {0x7001, "monster_old"},      {0x7002, "monster"},
        {0x7300, "monster"},       {0x7F00, "monster"},          {0x7600, "monster_old"},
        {0x7800, "monster_old"},   {0x7D00, "monster_old"},      {0xE000, "monster_duvalen"},
        {0xF000, "general"},
    };
    for (const auto& [id, section] : cases) EXPECT_EQ(SectionOf(*Make(id)), section) << std::hex << id;

    Serve("SNOMC");
    const AnimationPtr townsman = Make(0x4000, 0x23);
    townsman->SetSequence(SEQ_READY);
    EXPECT_EQ(Shown(*townsman), "SNOMC 3");
}

TEST_F(Descriptions, EveryIdIsMadeWithoutOneAndAgainFromItsOwn) {
    for (int id = 0; id <= 0xFFFF; ++id) {
        const AnimationPtr builtIn = Make(uint16_t(id), int16_t(id));
        ASSERT_EQ(builtIn->GetAnimationId(), id);
        if (id % 7 != 0) continue;

        const CString text = builtIn->Marshal();
        Describe(uint16_t(id), text);
        const AnimationPtr described = Make(uint16_t(id));
        ASSERT_EQ(described->GetEllipseRect(), builtIn->GetEllipseRect()) << std::hex << id;
        // The death sound is not read back, and the palettes are written only where they count.
        const auto ownKeys = [](const CString& all) { return all.Mid(all.Find("personal_space")).str(); };
        ASSERT_TRUE(ownKeys(text).starts_with(ownKeys(described->Marshal()))) << text.c_str();
    }
}

TEST_F(Descriptions, KeysGoByFourLettersAndTheGeneralSectionCountsAlone) {
    Describe(0x7F00, "[General]\nMOVEMENT=9\ncolor_bloody=1\ncast=300\nsound_death=X\n[monster]\nResRefs=MINE\n");
    const AnimationPtr described = Make(0x7F00);
    EXPECT_EQ(described->GetMoveScale(), 9);
    EXPECT_EQ(described->GetColorBlood(), 47);
    EXPECT_EQ(described->GetCastFrame(), 300);
    EXPECT_EQ(described->GetSndDeath(), "FAL_02B");
    EXPECT_EQ(described->GetAnimationResRef(0), "MINE");

    Describe(0x7F01, "[general]\nmove_scale=1\ncast_frame=2\n");
    EXPECT_EQ(Make(0x7F01)->GetMoveScale(), 8);
    EXPECT_EQ(Make(0x7F01)->GetCastFrame(), 2);
}

TEST_F(Descriptions, TheEllipseFollowsThePersonalSpaceAndOnlyFiguresHaveANeck) {
    EXPECT_EQ(Make(0x5000)->GetEllipseRect(), CRect(-17, -9, 17, 9));
    EXPECT_EQ(Make(0xC000)->GetEllipseRect(), CRect(-1, 0, 1, 0));
    EXPECT_EQ(Make(0xC100)->GetEllipseRect(), CRect(-13, -7, 13, 7));

    EXPECT_EQ(Make(0x5000)->GetNeckOffsets(DIR_NW), CPoint(-10, -10));
    EXPECT_EQ(Make(0x5000)->GetNeckOffsets(DIR_SSE), CPoint(10, 10));
    EXPECT_EQ(Make(0x0200)->GetNeckOffsets(DIR_W), CPoint());

    CGameAnimation holder;
    holder.Set(Make(0x3000));
    holder.m_personalSpace = 9;
    EXPECT_EQ(holder.GetPersonalSpace(), 5);
    holder.m_overrides = CGameAnimation::OVERRIDE_PERSONAL_SPACE;
    EXPECT_EQ(holder.GetPersonalSpace(), 9);
}

TEST_F(Descriptions, AttackFramesComeFromTheRoundsBitmap) {
    const std::vector<tagRGBQUAD> colors(16);
    dimmServiceFromMemory("RBZOMB2", RES_BMP, WriteIndexedBmp({2, 2}, Bytes{1, 2, 3, 4}, colors, 4));
    const AnimationPtr zombie = Make(0x7D00);
    EXPECT_EQ(zombie->GetAttackFrameType(2, 1, 0), 3);
    EXPECT_EQ(zombie->GetAttackFrameType(2, 1, 101), 15);
    EXPECT_EQ(zombie->GetAttackFrameType(2, 11, 101), 0);
    EXPECT_EQ(zombie->GetAttackFrameType(0, 1, 0), 0);
    EXPECT_EQ(zombie->GetAttackFrameType(6, 1, 0), 0);
}

}  // namespace

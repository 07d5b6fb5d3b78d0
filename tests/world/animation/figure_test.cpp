// Poses, directions, equipment, colours and drawing of the layered types.
#include <set>

#include "studio.h"
#include "support/game/test_area.h"
#include "world/area/area.h"
#include "writers/image_writers.h"

namespace {

using Figures = Studio;

constexpr const char* NUMBERED = "G1 G2 G3 G1E G2E G3E";

TEST_F(Figures, ShowTheFileAndSequenceOfTheirPoseAndDirection) {
    Serve("MTRO", "G1 G14 G22");
    Serve("MMEL MOGH MOGR MWYV MGNL ACOW MAKH", NUMBERED);
    Serve("SNOMC MDR12104 MDR14115 MDEMG111 MDEMG213 MWYVG11 MWYVG21 MTANG21 MTANG21E MTANG31 MCYCSC MCYCSCE MCYCA1");
    Serve("CHMB1", "G1 G11 G19 A5");
    Serve("UDRZ1", "G1 W2 G1E");
    // Drawn to be mirrored about north, in every action.
    Describe(0x1001, "[general]\n[monster_quadrant]\nresref=MWYV\nquadrants=1\nextend_direction=0\n"
                     "extend_direction_test=8");

    struct Case {
        uint16_t id;
        bool mirrorOption;
        int16_t direction, sequence, answer;
        const char* shown;
        bool mirrored;
    };
    const Case cases[] = {
        {0x4000, false, 13, SEQ_WALK, SEQ_READY, "SNOMC 13", false},
        {0xB000, true, 12, SEQ_DAMAGE, SEQ_DAMAGE, "ACOWG1 17", true},
        {0xB000, false, 12, SEQ_READY, SEQ_READY, "ACOWG1E 6", false},
        {0x5000, false, 12, SEQ_WALK, SEQ_WALK, "CHMB1G11 4", true},
        {0x5000, false, 8, SEQ_SLEEP, SEQ_SLEEP, "CHMB1G19 98", false},
        {0x5000, false, 1, SEQ_ATTACK_JAB, SEQ_ATTACK, "CHMB1A5 1", false},
        {0x5000, false, 0, SEQ_DEFEND, SEQ_DEFEND, "CHMB1G1 9", false},
        {0x5400, true, 11, SEQ_WALK, SEQ_WALK, "UDRZ1W2 2", true},
        {0x5400, true, 9, SEQ_WALK, SEQ_WALK, "UDRZ1W2 4", false},
        {0x5400, true, 11, SEQ_DAMAGE, SEQ_DAMAGE, "UDRZ1G1 43", true},
        {0x5400, false, 12, SEQ_WALK, SEQ_WALK, "UDRZ1G1E 6", false},
        {0x7F00, false, 12, SEQ_DIE, SEQ_DIE, "MTROG14 40", true},
        {0x7F00, false, 0, SEQ_ATTACK_JAB, SEQ_ATTACK, "MTROG22 18", false},
        {0x7F00, false, 0, SEQ_DEFEND, SEQ_READY, "MTROG1 9", false},
        {0x7F3D, false, 0, SEQ_DIE, SEQ_DIE, "MMELG1 54", false},
        {0x7000, true, 12, SEQ_SHOOT, SEQ_SHOOT, "MOGHG2 18", true},
        {0x7000, false, 12, SEQ_WALK, SEQ_WALK, "MOGHG1E 6", false},
        {0x9000, false, 2, SEQ_SHOOT, SEQ_READY, "MOGRG1 9", false},
        {0xA000, true, 12, SEQ_WALK, SEQ_WALK, "MWYVG1 4", true},
        {0xA000, true, 12, SEQ_READY, SEQ_READY, "MWYVG2 21", true},
        {0xA000, false, 12, SEQ_DIE, SEQ_DIE, "MWYVG2E 60", false},
        {0xA000, false, 3, SEQ_TWITCH, SEQ_TWITCH, "MWYVG2 67", false},
        {0x1200, false, 12, SEQ_HIDE, SEQ_READY, "MDR12104 4", true},
        {0x1200, false, 5, SEQ_DIE, SEQ_DIE, "MDR14115 14", false},
        {0x1300, false, 0, SEQ_WALK, SEQ_WALK, "MDEMG111 0", false},
        {0x1300, false, 12, SEQ_WALK, SEQ_WALK, "MDEMG111 4", true},
        {0x1300, false, 0, SEQ_SHOOT, SEQ_SHOOT, "MDEMG213 27", false},
        {0x1000, true, 12, SEQ_WALK, SEQ_WALK, "MWYVG11 4", true},
        {0x1000, false, 9, SEQ_CAST, SEQ_CAST, "MWYVG21 25", false},
        {0x1001, true, 12, SEQ_READY, SEQ_READY, "MWYVG21 20", true},
        {0x1100, false, 12, SEQ_READY, SEQ_READY, "MTANG21E 28", false},
        {0x1100, true, 12, SEQ_DEFEND, SEQ_READY, "MTANG21 21", true},
        {0x1100, false, 0, SEQ_CAST, SEQ_CAST, "MTANG31 32", false},
        {0x8000, true, 12, SEQ_HEAD_TURN, SEQ_HEAD_TURN, "MGNLG1 18", true},
        {0x8000, false, 9, SEQ_WALK, SEQ_WALK, "MGNLG1 4", false},
        {0x8000, false, 0, 20, 20, "MGNLG1 8", false},
        {0x3000, false, 12, SEQ_ATTACK_SLASH, SEQ_READY, "MAKHG2E 6", false},
        {0xE000, false, 12, SEQ_CAST, SEQ_READY, "MCYCSCE 6", false},
        {0xE000, true, 12, SEQ_ATTACK_JAB, SEQ_ATTACK, "MCYCA1 2", true},
        {0x2200, false, 0, SEQ_SHOOT, SEQ_READY, "-1", false},
        {0xC500, false, 0, SEQ_DIE, SEQ_READY, "-1", false},
        {0xD000, false, 12, SEQ_DIE, SEQ_READY, "-1", true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(FormatString("%04x, sequence %d", each.id, each.sequence).c_str());
        CGameAnimationType::MIRROR_BAM = each.mirrorOption;
        const AnimationPtr figure = Make(each.id, each.direction);
        // The option counts as it was when the figure was made.
        CGameAnimationType::MIRROR_BAM = !each.mirrorOption;
        EXPECT_EQ(figure->SetSequence(each.sequence), each.answer);
        EXPECT_EQ(Shown(*figure), each.shown);
        EXPECT_EQ(figure->IsMirroring(), each.mirrored);
    }
}

TEST_F(Figures, OfEveryTypeTakeEverySequenceAndDirectionAndDraw) {
    Serve("SPFLAMES SNOMC AEAGG1 GHOSTB");
    Serve("ACOW ACAT MOGH MOGR MWYV MGNL MSIR MAKH MAKHD MMEL", NUMBERED);
    Serve("MTANG1 MTANG2 MTANG3 PARTG1 PARTG2 PARTG3 PARTG4 PARTG5", "1 2 1E");
    Serve("CHMB1", "G1 G11 G12 G14 G15 G16 G17 G18 G19 CA A1 A3 A5");
    Serve("UDRZ1", "G1 W2 CA A1 A3 A5 G1E W2E CAE A1E A3E A5E");
    Serve("MCYC", "A1 GU SL DE GH SD SC TW WK A1E GUE SLE DEE GHE SDE SCE TWE WKE");
    Describe(0x1200, "[general]\n[monster_multi]\nresref=PART\nquadrants=2");
    Describe(0x1300, "[general]\n[multi_new]\nresref=PART\nquadrants=2");
    Describe(0x1400, "[general]\n[monster_multi]\nresref=PART\nquadrants=0");
    Describe(0xF001, "[general]\n[monster_ostravelle]\nstand=GHOST\nwalk=GHOST\n[sounds]");

    for (const uint16_t id : {0x0001, 0x1100, 0x1200, 0x1300, 0x2000, 0x3000, 0x4000, 0x5000, 0x5400, 0x7000,
                              0x7F3D, 0x8000, 0x9000, 0xA000, 0xB000, 0xC100, 0xD000, 0xE000, 0x1400, 0xF001}) {
        const AnimationPtr figure = Make(id);
        const bool hasFiles = id != 0x1400;
        for (int16_t sequence = -1; sequence <= SEQ_MIMESTANDTOSTANCE + 1; ++sequence) {
            figure->SetSequence(sequence);
            for (int16_t direction = 0; direction < 16; ++direction) {
                figure->ChangeDirection(direction);
                figure->IncrementFrame();
                ASSERT_EQ(figure->Place(FEET, 0).rFx.Width() >= 8, hasFiles) << std::hex << id << " " << sequence;
                if (sequence <= SEQ_DEFEND) Draw(*figure);
            }
        }
        figure->ChangeDirection(DIR_W);
        Draw(*figure);
        EXPECT_EQ(Skin() != 0, hasFiles) << std::hex << id;
    }
}

TEST_F(Figures, StartAtRandomOnlyOnEnteringAnIdlePoseAndWakeBackwards) {
    Serve("MOGH", NUMBERED);
    const AnimationPtr ogre = Make(0x7000);
    std::set<int> starts;
    for (int i = 0; i < 50; ++i) {
        ogre->SetSequence(SEQ_WALK);
        ogre->SetSequence(SEQ_READY);
        starts.insert(FrameOf(*ogre));
        ogre->SetSequence(SEQ_READY);
        ASSERT_EQ(FrameOf(*ogre), 0);
    }
    EXPECT_EQ(starts, std::set({0, 1, 2, 3}));

    ogre->IncrementFrame();
    ogre->ChangeDirection(DIR_E);
    EXPECT_EQ(FrameOf(*ogre), 1) << "a turn into the other file keeps the frame";
    ogre->SetSequence(SEQ_AWAKE);
    EXPECT_TRUE(ogre->IsEndOfSequence());
}

TEST_F(Figures, GetUpThoughNobodyDrawsThem) {
    Serve("MOGH", NUMBERED);
    const AnimationPtr ogre = Make(0x7000);
    ogre->SetSequence(SEQ_AWAKE);
    for (int frame = FRAMES - 1; frame > 0; --frame) {
        EXPECT_FALSE(ogre->IsBeginningOfSequence());
        ogre->DecrementFrame();
    }
    EXPECT_TRUE(ogre->IsBeginningOfSequence());
}

TEST_F(Figures, ADragonFindsItsPartsAgainAfterAMissingFile) {
    Serve("MDR12100 MDR12102");
    const AnimationPtr dragon = Make(0x1200, DIR_SSW);
    EXPECT_EQ(Shown(*dragon), "1");
    dragon->ChangeDirection(DIR_SW);
    EXPECT_EQ(Shown(*dragon), "MDR12102 2");
    dragon->ChangeDirection(DIR_E);
    EXPECT_EQ(dragon->GetCastingOffset(), CPoint(233, 0));
}

TEST_F(Figures, ADragonOfSplitFilesTakesThePaletteOfEachGroup) {
    Serve("MDR12100 MDR11100 MDR15110");
    for (const auto& [name, color] : {std::pair{"MDR1_BL1", 0x0000F0u}, std::pair{"MDR1_BL5", 0xF00000u}}) {
        const std::vector<tagRGBQUAD> colors(CVidPalette::NUM_ENTRIES, tagRGBQUAD::FromColor(color));
        dimmServiceFromMemory(name, RES_BMP, WriteIndexedBmp({1, 1}, Bytes{0}, colors, 8));
    }
    const AnimationPtr dragon = Make(0x1205);
    EXPECT_EQ(Shown(*dragon), "MDR12100 0");
    EXPECT_EQ(dragon->GetAnimationPalette(CGameAnimationType::RANGE_BODY), nullptr);
    dragon->SetSequence(SEQ_WALK);
    EXPECT_EQ(Shown(*dragon), "MDR11100 0");
    Draw(*dragon);
    EXPECT_TRUE(IsColor(Skin(), 0x0000F0));
    EXPECT_EQ(dragon->SetSequence(SEQ_CAST), SEQ_CAST);
    EXPECT_EQ(Shown(*dragon), "MDR15110 9");
    Draw(*dragon);
    EXPECT_TRUE(IsColor(Skin(), 0xF00000));
}

TEST_F(Figures, ABurrowerMovesBelowTheGroundAndFightsAboveIt) {
    Serve("MAKH", NUMBERED);
    Describe(0x3000, "[general]\nmove_scale=6\n[monster_ankheg]\nresref=MAKH\nmirror=1");
    const AnimationPtr burrower = Make(0x3000, DIR_NNE);
    EXPECT_EQ(burrower->GetMoveScale(), 6);
    EXPECT_EQ(burrower->GetEllipseRect(), CRect());
    EXPECT_EQ(burrower->SetSequence(SEQ_EMERGE), SEQ_EMERGE);
    EXPECT_EQ(Shown(*burrower), "MAKHG2 16");
    EXPECT_EQ(burrower->GetMoveScale(), 0);
    EXPECT_EQ(burrower->SetSequence(SEQ_ATTACK_SLASH), SEQ_ATTACK);
    burrower->SetSequence(SEQ_HIDE);
    EXPECT_FALSE(burrower->GetAboveGround());
}

TEST_F(Figures, ACharactersEquipmentPicksItsFiles) {
    Serve("CHMB1 CHMB3 CHMF4 WQLS1 WQLS2 WQLBW WQLD1 WQLH0", "G1 G11 G13 CA A1 A3 A4 A8 SA SS");
    const AnimationPtr hero = Make(0x5100);
    const auto doing = [&](int16_t sequence) { return hero->SetSequence(sequence), Shown(*hero); };

    hero->SetSequence(SEQ_WALK);
    hero->EquipArmor('3', {});
    EXPECT_EQ(Shown(*hero), "CHMB3G11 0");
    hero->EquipArmor('4', {});
    hero->EquipArmor('5', {});
    hero->EquipHelmet("H0", {});
    hero->EquipShield("D1", {});
    hero->EquipWeapon("S1", {}, 0, MELEE);
    EXPECT_EQ(doing(SEQ_READY), "CHMF4G1 WQLS1G1 WQLD1G1 WQLH0G1 9");
    EXPECT_EQ(doing(SEQ_ATTACK_BACKSLASH), "CHMF4A3 WQLS1A3 WQLD1A3 WQLH0A3 0");
    EXPECT_EQ(hero->GetAnimationResRef(CGameAnimationType::RANGE_BODY), "CHMF4");
    EXPECT_EQ(hero->GetAnimationResRef(CGameAnimationType::RANGE_SHIELD), "WPLD1");

    hero->EquipWeapon("", {}, 0, SLING);
    EXPECT_EQ(doing(SEQ_SHOOT), "CHMF4SS WQLD1SS WQLH0SS 0");
    hero->EquipWeapon("S2", {}, OFF_HAND, MELEE);
    hero->EquipWeapon("S1", {}, 0, MELEE);
    EXPECT_EQ(doing(SEQ_ATTACK_BACKSLASH), "CHMF4A8 WQLS1A8 WQLS2A8 WQLH0A8 0");

    hero->EquipShield("", {});
    hero->EquipHelmet("", {});
    hero->EquipWeapon("S2", {}, TWO_HANDED, MELEE);
    hero->EquipWeapon("BW", {}, 0, {});
    EXPECT_EQ(doing(SEQ_ATTACK_BACKSLASH), "CHMF4A4 WQLS2A4 0");
    EXPECT_EQ(doing(SEQ_READY), "CHMF4G13 WQLS2G1 27");
    hero->EquipWeapon("BW", {}, TWO_HANDED, BOW);
    EXPECT_EQ(doing(SEQ_SHOOT), "CHMF4SA WQLBWSA 0");
}

TEST_F(Figures, ACharacterStrikesWithTwoWeaponsOnlyFromAOneHandedGrip) {
    Serve("CHMB1 WQLS1 WQLS2 WQLBW WQLD1", "G1 A1 A2 A3 A4 A7 A8 SA");
    const AnimationPtr hero = Make(0x5000);
    const auto doing = [&](int16_t sequence) { return hero->SetSequence(sequence), Shown(*hero); };

    // After a bow or a two-handed weapon, the off hand strikes as one of two, but the main weapon keeps its files.
    hero->EquipWeapon("BW", {}, 0, BOW);
    hero->EquipWeapon("S1", {}, OFF_HAND, MELEE);
    EXPECT_EQ(doing(SEQ_ATTACK_SLASH), "CHMB1A7 WQLBWSA WQLS1A7 0");
    hero->EquipWeapon("S2", {}, TWO_HANDED, MELEE);
    EXPECT_EQ(doing(SEQ_ATTACK_BACKSLASH), "CHMB1A4 WQLS2A4 WQLS1A8 0");
    hero->EquipWeapon("S1", {}, OFF_HAND, MELEE);
    EXPECT_EQ(doing(SEQ_ATTACK_BACKSLASH), "CHMB1A8 WQLS2A4 WQLS1A8 0");

    // A one-handed weapon beside the off-hand one joins it.
    hero->EquipWeapon("S2", {}, 0, MELEE);
    EXPECT_EQ(doing(SEQ_ATTACK_BACKSLASH), "CHMB1A8 WQLS2A8 WQLS1A8 0");
    // A shield takes its files for striking only beside one weapon or with a sling.
    hero->EquipShield("D1", {});
    EXPECT_EQ(doing(SEQ_READY), "CHMB1G1 WQLS2G1 WQLD1G1 9");
    EXPECT_EQ(doing(SEQ_ATTACK_BACKSLASH), "CHMB1A8 WQLS2A8 WQLS1A8 0");
}

TEST_F(Figures, AnOldCharacterChangesOnlyTheFilesOfTheBlowsItsWeaponDeals) {
    Serve("UDRZ1 WPMS2 WPMD1", "G1 A1 A2 A3 A4 A5");
    const AnimationPtr old = Make(0x5400);
    const auto doing = [&](int16_t sequence) { return old->SetSequence(sequence), Shown(*old); };

    old->EquipShield("D1", {});
    old->EquipWeapon("S2", {}, TWO_HANDED, {0, 1});
    EXPECT_EQ(doing(SEQ_ATTACK_BACKSLASH), "UDRZ1A4 WPMS2A4 WPMD1A3 0") << "a shield has no part in two hands' blows";
    EXPECT_EQ(doing(SEQ_ATTACK_SLASH), "UDRZ1A1 WPMD1A1 0") << "the weapon has no first blow";
    EXPECT_EQ(doing(SEQ_READY), "UDRZ1G1 WPMS2G1 WPMD1A1 24");

    old->EquipWeapon("S2", {}, TWO_HANDED, {});
    EXPECT_EQ(doing(SEQ_READY), "UDRZ1G1 WPMS2G1 WPMD1G1 8") << "without a blow it is held in one hand";
}

TEST_F(Figures, OldCharactersAndMonstersTakeWeaponsInTheirOwnWays) {
    Serve("UDRZ1 WPMS2 WPMSL", "G1 A1 A2 A3");
    const AnimationPtr old = Make(0x5400);
    old->EquipWeapon("S2", {}, TWO_HANDED, {1});
    old->SetSequence(SEQ_READY);
    EXPECT_EQ(Shown(*old), "UDRZ1G1 WPMS2G1 24");
    old->SetSequence(SEQ_ATTACK_SLASH);
    EXPECT_EQ(Shown(*old), "UDRZ1A2 WPMS2A2 0");
    old->EquipWeapon("SL", {}, 0, SLING);
    old->SetSequence(SEQ_SHOOT);
    EXPECT_EQ(Shown(*old), "UDRZ1A1 WPMSLA1 8");

    Serve("MGNLG2 MGNLHG2 MMELG2 MMELG1SL MMELG2SL MMELG2AX");
    const AnimationPtr raider = Make(0x8000);
    raider->EquipWeapon("HB", {}, 0, MELEE);
    raider->SetSequence(SEQ_ATTACK_SLASH);
    EXPECT_EQ(Shown(*raider), "MGNLG2 MGNLHG2 16");
    raider->EquipWeapon("HX", {}, 0, MELEE);
    EXPECT_EQ(Shown(*raider), "MGNLG2 16");

    const AnimationPtr monster = Make(0x7F3D);
    monster->EquipWeapon("SL", {}, 0, SLING);
    monster->SetSequence(SEQ_SHOOT);
    EXPECT_EQ(Shown(*monster), "MMELG2 MMELG2SL 36");
    monster->EquipWeapon("AX", {}, 0, MELEE);
    EXPECT_EQ(Shown(*monster), "MMELG2 36");
}

TEST_F(Figures, AMonsterOfAFileForEachSequenceHoldsAWeaponOnlyWhereItHasFiles) {
    Serve("MCYC", "SC DE WK A1");
    Serve("MCYCX", "A1 WK SC");
    const AnimationPtr cyclops = Make(0xE000);
    cyclops->SetSequence(SEQ_DIE);
    Draw(*cyclops);
    const uint32_t bare = Skin();
    cyclops->EquipWeapon("XS", {}, 0, MELEE);
    EXPECT_EQ(Shown(*cyclops), "MCYCDE MCYCXWK 0") << "the dead have no weapon files of their own";
    cyclops->SetColorEffect(PaletteAffect::TINT, CGameAnimationType::RANGE_WEAPON, 0x00FF00, 1);
    Draw(*cyclops);
    EXPECT_EQ(Skin(), bare) << "nor do they hold one";

    EXPECT_EQ(cyclops->SetSequence(SEQ_WALK), SEQ_WALK);
    EXPECT_EQ(Shown(*cyclops), "MCYCWK MCYCXWK 0");
    Draw(*cyclops);
    EXPECT_NE(Skin(), bare);
    EXPECT_EQ(cyclops->SetSequence(SEQ_CONJURE), SEQ_READY);
    EXPECT_EQ(Shown(*cyclops), "MCYCSC MCYCXSC 0");

    cyclops->EquipWeapon("YS", {}, 0, MELEE);
    EXPECT_EQ(Shown(*cyclops), "MCYCSC 0") << "without a file for its first blow";

    Describe(0xE001, "[general]\n[monster_duvalen]\nresref=MCYC\nhide_weapons=1");
    const AnimationPtr unarmed = Make(0xE001);
    unarmed->EquipWeapon("XS", {}, 0, MELEE);
    EXPECT_EQ(Shown(*unarmed), "MCYCSC 0");
}

TEST_F(Figures, TheReturningMonsterDiesOnlyOnceTheLastFightHasGoneFarEnough) {
    Serve("MMEL", NUMBERED);
    CGameArea& area = MakeTestArea("AR0100");
    const AnimationPtr monster = Make(0x7F3D);
    const std::tuple<int16_t, int32_t, const char*> cases[] = {
        {SEQ_DIE, 7, "MMELG1 54"}, {SEQ_DIE, 8, "MMELG1 36"}, {SEQ_SLEEP, 8, "MMELG1 54"}, {SEQ_AWAKE, 8, "MMELG1 63"}};
    for (const auto& [sequence, stage, shown] : cases) {
        area.m_variables.SetKeyValue("FINALFIGHT", stage);
        monster->SetSequence(sequence);
        EXPECT_EQ(Shown(*monster), shown) << sequence << " " << stage;
    }
    EXPECT_EQ(FrameOf(*monster), 0) << "it rises forwards";
}

TEST_F(Figures, LendTheirPaperDollByTheirId) {
    const std::tuple<uint16_t, uint8_t, const char*> cases[] = {
        {0x7312, 0, "MFIE"}, {0x7302, 0, ""},     {0x7303, 0, "MEAE"}, {0x7E02, 0, "MGWE"},
        {0x7F0F, 0, "MTRO"}, {0x7F00, 0, "MTRO"}, {0x7F00, 0x10, ""},  {0x7203, 0, "MBER3"},
        {0x7E00, 0, "MGWE"}, {0x7000, 0, "MOGH"}, {0x7000, 0x10, ""},  {0xA000, 0, "MWYV"},
    };
    for (const auto& [id, range, expected] : cases)
        EXPECT_EQ(Make(id)->GetAnimationResRef(range), expected) << std::hex << id;
}

TEST_F(Figures, AMonsterOfSplitFilesTakesThePaletteOfEachGroup) {
    Serve("MFIEG1 MFIEG11 MFIEG2 MFIEG26");
    for (const auto& [name, color] : {std::pair{"MFIEG1B", 0x0000F0u}, std::pair{"MFIEG2B", 0xF00000u}}) {
        const std::vector<tagRGBQUAD> colors(CVidPalette::NUM_ENTRIES, tagRGBQUAD::FromColor(color));
        dimmServiceFromMemory(name, RES_BMP, WriteIndexedBmp({1, 1}, Bytes{0}, colors, 8));
    }
    const AnimationPtr flame = Make(0x7312);
    flame->SetSequence(SEQ_WALK);
    EXPECT_EQ(Shown(*flame), "MFIEG11 0");
    Draw(*flame, 0x404040);
    EXPECT_TRUE(IsColor(Skin(), 0x0000F0)) << "a light is not dimmed";
    flame->SetSequence(SEQ_CAST);
    EXPECT_EQ(Shown(*flame), "MFIEG26 54");
    Draw(*flame);
    EXPECT_TRUE(IsColor(Skin(), 0xF00000));
}

TEST_F(Figures, LayersLieInTheOrderOfTheDirection) {
    Serve("CHMB1 WQLS1 WQLD1 WQLH0", "G1 G13 G16");
    const AnimationPtr hero = Make(0x5000);
    const auto onTop = [&](int16_t direction) { return hero->ChangeDirection(direction), Draw(*hero), Skin(); };

    hero->EquipWeapon("S1", AllIn(RED), 0, MELEE);
    EXPECT_TRUE(IsColor(onTop(DIR_S), DYES[RED]));
    EXPECT_TRUE(IsColor(onTop(DIR_W), DYES[GREY]));
    hero->EquipHelmet("H0", AllIn(GREEN));
    EXPECT_TRUE(IsColor(onTop(DIR_W), DYES[GREEN]));
    hero->EquipShield("D1", AllIn(BLUE));
    EXPECT_TRUE(IsColor(onTop(DIR_SW), DYES[RED]));
    EXPECT_TRUE(IsColor(onTop(DIR_W), DYES[BLUE]));
    EXPECT_TRUE(IsColor(onTop(DIR_N), DYES[GREEN]));
    hero->EquipWeapon("S1", AllIn(RED), TWO_HANDED | LEFT_HAND, MELEE);
    EXPECT_TRUE(IsColor(onTop(DIR_W), DYES[RED]));

    EXPECT_EQ(onTop(DIR_E), 0u);
    EXPECT_TRUE(IsColor(Pixel(-4, -2), DYES[RED])) << "mirrored";
    hero->SetSequence(SEQ_TWITCH);
    EXPECT_TRUE(IsColor(onTop(DIR_S), DYES[GREY])) << "the dead hold nothing";
}

TEST_F(Figures, AColourChangesOnlyItsRange) {
    Serve("CHMB1G1");
    const AnimationPtr hero = Make(0x5000);
    hero->SetColorRange(CVidPalette::RANGE_SKIN, RED);
    for (const uint8_t other : {0x08, 0x10, 0x40}) hero->SetColorRange(other, BLUE);
    Draw(*hero);
    EXPECT_TRUE(IsColor(Skin(), DYES[RED]));
    EXPECT_TRUE(IsColor(Metal(), DYES[GREY]));

    hero->SetColorEffect(PaletteAffect::TINT, CVidPalette::RANGE_METAL, 0x00FF00, 1);
    Draw(*hero);
    EXPECT_TRUE(IsColor(Skin(), DYES[RED]));
    EXPECT_TRUE(IsColor(Metal(), 0x008000));

    hero->EquipArmor('1', AllIn(YELLOW));
    Draw(*hero);
    EXPECT_TRUE(IsColor(Skin(), DYES[RED]));
    EXPECT_TRUE(IsColor(Metal(), DYES[YELLOW])) << "armour brings its own metal, and ends the effect on it";
}

TEST_F(Figures, KeepTheirOwnTintUnderTheAreasLight) {
    Serve("PLAIN1G1");
    Describe(0x5000, "[general]\nnew_palette=WHITE\n[character]\nresref=PLAIN\nfalse_color=0");
    ServeWhitePalette("WHITE");
    const AnimationPtr figure = Make(0x5000);
    // Without false colour there are no ranges to choose from: any range of the body, 7 to 15 as well, tints it
    // whole.
    figure->SetColorEffect(PaletteAffect::TINT, 0, 0, 1);
    figure->SetColorEffect(PaletteAffect::TINT, 7, 0xFFFF80, 1);
    for (int frame = 0; frame < 2; ++frame) Draw(*figure, 0xFF40C0);
    EXPECT_TRUE(IsColor(Skin(), 0xFF4041));
    figure->ClearColorEffectsAll();
    Draw(*figure);
    EXPECT_TRUE(IsColor(Skin(), RGB_WHITE));
}

TEST_F(Figures, ATranslucentMonsterFadesAllTheWayAndALightIgnoresTheDark) {
    Serve("GHOSTG1");
    Describe(0x7F00, "[general]\nlight_source=1\n[monster]\nresref=GHOST\ntranslucent=1");
    const AnimationPtr ghost = Make(0x7F00, DIR_S, RED);
    Draw(*ghost, 0x202020);
    EXPECT_TRUE(IsColor(Skin(), 0x000078));
    Draw(*ghost, RGB_WHITE, 255);
    EXPECT_EQ(Skin(), 0u);
}

// The light brightens what lies under it, the body as well: each of its channels is at least what the body's and the
// light's own are, and where both have some it is more than either.
TEST_F(Figures, AMonstersLightIsAddedToItsBody) {
    Serve("LAMPG1 LITEG1");
    const auto skinOf = [&](uint16_t id, std::string_view description) {
        Describe(id, std::string("[general]\n[monster]\n").append(description));
        Draw(*Make(id, DIR_S, RED));
        return Skin();
    };
    const uint32_t body = skinOf(0x7F01, "resref=LAMP\nfalse_color=1");
    const uint32_t light = skinOf(0x7F02, "resref=LITE\nfalse_color=0");
    const uint32_t lit = skinOf(0x7F00, "resref=LAMP\nglow=LITE\nfalse_color=1");
    ASSERT_TRUE(IsColor(body, DYES[RED]));
    for (int (*channel)(uint32_t) : {RedOf, GreenOf, BlueOf}) {
        EXPECT_GE(channel(lit), std::max(channel(body), channel(light)));
        if (channel(body) > 0 && channel(light) > 0) {
            EXPECT_GT(channel(lit), std::max(channel(body), channel(light)));
        }
    }
    EXPECT_NE(lit, light) << "the light is laid over the body, not in its place";
}

// The wyvern's own row gives it no colour ranges and no files for the east: its files' own colours are drawn, facing
// west and mirrored to the east alike.
TEST_F(Figures, AFigureInQuadrantsWithoutRangesKeepsItsFilesColours) {
    constexpr uint32_t SCALES = 0x20B040;
    FilePalette palette = InkPalette();
    for (int shade = 0; shade < CVidPalette::RANGE_SIZE; ++shade) {
        palette[size_t(CVidPalette::FIRST_RANGE_ENTRY + CVidPalette::RANGE_SKIN * CVidPalette::RANGE_SIZE + shade)] =
            tagRGBQUAD::FromColor(SCALES);
    }
    const Image image(8, 8, SCALES | ALPHA_MASK);
    const Bytes file = WriteBam({{{image, {0, 8}}}, std::vector(100, std::vector<uint16_t>(FRAMES, 0)), palette});
    for (const char* name : {"MWYVG11", "MWYVG21", "MWYVG31"}) dimmServiceFromMemory(name, RES_BAM, file);

    for (const int16_t direction : {DIR_W, DIR_E}) {
        const AnimationPtr wyvern = Make(0x1001, direction, RED);
        ASSERT_FALSE(wyvern->IsFalseColor());
        wyvern->SetColorRange(CVidPalette::RANGE_SKIN, BLUE);
        Draw(*wyvern);
        const int x = direction == DIR_E ? -4 : 4;
        EXPECT_TRUE(IsColor(Pixel(x, -2), SCALES)) << "facing " << direction << ": " << std::hex << Pixel(x, -2);
    }
}

}  // namespace

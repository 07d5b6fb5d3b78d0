// What the game draws into the menus: portraits, health bars and colour choices.
#include <gtest/gtest.h>

#include <tuple>

#include "res/dimm.h"
#include "support/game/test_area.h"
#include "support/game/test_creature.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/draw.h"
#include "video/vid_mode.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/rules/game_options.h"
#include "writers/image_writers.h"

namespace {

// Each pixel of the gradients tells its place: red is the row, green twenty times the shade.
uint32_t GradientColor(int row, int shade) { return MakeColor(row, shade * 20, 0); }

Image Gradients() {
    Image image(CVidPalette::RANGE_SIZE, 256);
    for (int row = 0; row < image.height; ++row)
        for (int shade = 0; shade < image.width; ++shade) image.At(shade, row) = GradientColor(row, shade) | ALPHA_MASK;
    return image;
}

class GameDrawing : public testing::Test {
protected:
    GameDrawing() {
        m_game.AddResource("face.bmp", EncodeBmp(Image(40, 60, 0xFFFFFFFF)));
        m_game.AddResource("mpalette.bmp", EncodeBmp(Gradients()));
        m_game.Start();
        CGameArea& area = MakeTestArea("FIELD");
        m_member = Game().GetObjectArray().Add(std::make_unique<CGameSprite>());
        m_member->m_baseStats.m_smallPortrait = "FACE";
        m_member->CGameObject::AddToArea(&area, {100, 100}, 0, CGameObject::LIST_FRONT);
        Game().m_party.members = {m_member->GetId()};
    }

    void SetHitPoints(int16_t hitPoints, int16_t maximum) {
        m_member->m_baseStats.m_hitPoints = hitPoints;
        m_member->m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, maximum);
    }

    Image Drawn(auto draw) {
        DrawClear();
        draw(Game());
        return m_game.App().GetVideoMode()->ReadScreen();
    }

    TestGame m_game;
    CGameSprite* m_member = nullptr;
};

}  // namespace

TEST_F(GameDrawing, APortraitShowsItsMemberAndAnEmptyOneNothing) {
    SetHitPoints(20, 20);
    const CRect box = CRect::FromSize({0, 0}, {60, 90});
    EXPECT_TRUE(IsColor(Drawn([&](CZorGame& game) { game.RenderPortrait(0, box, true); }).At(30, 40), 0xFFFFFF, 8));
    for (int empty : {1, 5, -1, 99})
        EXPECT_TRUE(IsColor(Drawn([&](CZorGame& game) { game.RenderPortrait(empty, box, true); }).At(30, 40), 0, 8))
            << empty;
}

TEST_F(GameDrawing, AHealthBarFillsWithTheHitPointsLeft) {
    const CRect upright = CRect::FromSize({100, 0}, {10, 40});
    const CRect lying = CRect::FromSize({0, 100}, {40, 10});
    // Hit points, maximum, bar, a point that is filled, a point that is not, the filling's colour.
    const std::tuple<int16_t, int16_t, CRect, CPoint, CPoint, uint32_t> cases[] = {
        {10, 20, upright, {105, 25}, {105, 15}, 0x00E0E0},  // half, from the bottom
        {20, 20, upright, {105, 1}, {105, 1}, 0x00C000},
        {5, 20, lying, {8, 105}, {12, 105}, 0x0080FF},  // a quarter, from the left
        {1, 20, lying, {1, 105}, {4, 105}, 0x0000E0},
        {30, 20, lying, {39, 105}, {39, 105}, 0x00C000},  // more than the maximum fills it, and no more
        {5, 0, lying, {39, 105}, {39, 105}, 0x00C000},    // a maximum of 0 counts as 1
    };
    for (const auto& [hitPoints, maximum, bar, filled, empty, color] : cases) {
        SetHitPoints(hitPoints, maximum);
        const Image shown = Drawn([&](CZorGame& game) { game.RenderHealthbar(0, bar); });
        EXPECT_TRUE(IsColor(shown.At(filled.x, filled.y), color, 8)) << hitPoints << "/" << maximum;
        if (empty != filled) {
            EXPECT_TRUE(IsColor(shown.At(empty.x, empty.y), 0, 8)) << hitPoints << "/" << maximum;
        }
        EXPECT_TRUE(IsColor(shown.At(bar.right + 2, bar.bottom - 1), 0, 8)) << "nothing outside the bar";
    }
}

TEST_F(GameDrawing, AHealthBarKeepsHiddenHitPointsAndTheDeadEmpty) {
    const CRect bar = CRect::FromSize({0, 100}, {40, 10});
    const auto pixel = [&] { return Drawn([&](CZorGame& game) { game.RenderHealthbar(0, bar); }).At(30, 105); };
    SetHitPoints(0, 20);
    EXPECT_TRUE(IsColor(pixel(), 0, 8));
    SetHitPoints(-5, 20);
    EXPECT_TRUE(IsColor(pixel(), 0, 8));

    SetHitPoints(5, 20);
    m_member->m_baseStats.m_flags |= 0x1000;  // hit points not shown
    EXPECT_TRUE(IsColor(pixel(), 0x808080, 8)) << "all grey, as much as to say unknown";
    m_member->m_baseStats.m_flags = 0;

    SetHitPoints(20, 20);
    Game().ToggleHealthbar(0);
    EXPECT_TRUE(IsColor(pixel(), 0, 8)) << "the first setting takes the bars away";
    Game().ToggleHealthbar(0);
    EXPECT_TRUE(IsColor(pixel(), 0x00C000, 8));
    EXPECT_TRUE(IsColor(Drawn([&](CZorGame& game) { game.RenderHealthbar(1, bar); }).At(30, 105), 0, 8));
}

TEST_F(GameDrawing, ToggleHealthbarFlipsOneBitAndGivesTheSettingsAsTheyWere) {
    CZorGame& game = Game();
    uint8_t& settings = Options().m_nHealthBarSettings;
    settings = 0x01;
    EXPECT_EQ(game.ToggleHealthbar(7), 0x01);
    EXPECT_EQ(settings, 0x81);
    EXPECT_EQ(game.ToggleHealthbar(7), 0x81);
    EXPECT_EQ(settings, 0x01);
    for (int outside : {-1, 8, 40}) {
        EXPECT_EQ(game.ToggleHealthbar(outside), 0x01) << outside;
        EXPECT_EQ(settings, 0x01) << outside;
    }
}

TEST_F(GameDrawing, EachKindOfColourHasItsCount) {
    const std::pair<int32_t, int32_t> cases[] = {{1, 126}, {2, 126}, {3, 52}, {4, -1}, {5, -1},
                                                 {6, 32},  {0, -1},  {7, -1}, {-3, -1}};
    for (auto [kind, count] : cases) EXPECT_EQ(Game().GetPaletteSize(kind), count) << kind;
}

TEST_F(GameDrawing, APaletteLaysItsColoursOutInNearlySquareChips) {
    // 32 hair colours in 80 by 40: eight columns of four rows, each chip 10 by 10. Its twelve shades share ten rows
    // of pixels, so that two of them are left out: row 5 is shade 7.
    const Image shown = Drawn([](CZorGame& game) { game.RenderPalette(CRect::FromSize({0, 0}, {80, 40}), 6); });
    const std::span<const int32_t> hair = CGameSprite::GetColorArray(6);
    const std::pair<int, CPoint> chips[] = {{0, {5, 5}}, {7, {75, 5}}, {9, {15, 15}}, {31, {75, 35}}};
    for (auto [index, at] : chips)
        EXPECT_TRUE(IsColor(shown.At(at.x, at.y), GradientColor(hair[index], 7), 2)) << index;
    EXPECT_TRUE(IsColor(shown.At(85, 5), 0, 2));
    EXPECT_TRUE(IsColor(Drawn([](CZorGame& game) {
                            game.RenderPalette(CRect::FromSize({0, 0}, {80, 40}), 4);
                        }).At(5, 5),
                        0, 2))
        << "a kind without colours";
}

TEST_F(GameDrawing, AColourDisplayShowsTheEditedCharactersColour) {
    m_member->m_baseStats.m_colors[CGameSprite::COLOR_HAIR] = 20;
    const CRect chip = CRect::FromSize({0, 0}, {20, 12});
    // With twelve rows, row n is shade n; pressed, the chip sinks by a pixel.
    const Image up = Drawn([&](CZorGame& game) { game.RenderColorDisplay(chip, CGameSprite::COLOR_HAIR, false); });
    EXPECT_TRUE(IsColor(up.At(10, 3), GradientColor(20, 3), 2));
    const Image down = Drawn([&](CZorGame& game) { game.RenderColorDisplay(chip, CGameSprite::COLOR_HAIR, true); });
    EXPECT_TRUE(IsColor(down.At(0, 3), 0, 2));
    EXPECT_TRUE(IsColor(down.At(10, 0), 0, 2));
    EXPECT_TRUE(IsColor(down.At(10, 3), GradientColor(20, 3), 2));
    EXPECT_TRUE(IsColor(Drawn([&](CZorGame& game) { game.RenderColorDisplay(chip, 99, false); }).At(10, 3), 0, 2));
}

namespace {

class Appearance : public CreatureTest {};

}  // namespace

TEST_F(Appearance, TheFigureStandsInTheMiddleOfItsItem) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.animationId = 0x5000;  // a human, whose figure takes the name of its armour
    CGameSprite& creature = AddCreature(plan);
    ASSERT_TRUE(creature.m_animation);
    const CString body = creature.m_animation->GetAnimationResRef(CGameAnimationType::RANGE_BODY);
    ASSERT_FALSE(body.IsEmpty());
    AnimationArt figure;
    figure.AddSequence({{Image(10, 20, 0xFFFFFFFF), {5, 10}}});
    dimmServiceFromMemory(CResRef(body + "INV"), RES_BAM, WriteBam(figure));

    const CRect item = CRect::FromSize({100, 100}, {60, 80});
    // On white, since the figure takes its colours from the creature's.
    const auto drawn = [&](int id) {
        CVidMode& mode = *m_game.App().GetVideoMode();
        mode.FillRect3d(CVidMode::GetScreenRect(), CVidMode::GetScreenRect(), OPAQUE_WHITE);
        Game().RenderAppearance(id, item);
        return mode.ReadScreen();
    };
    const Image shown = drawn(creature.GetId());
    EXPECT_FALSE(IsColor(shown.At(130, 140), 0xFFFFFF, 8)) << "the figure's middle at the item's";
    EXPECT_TRUE(IsColor(shown.At(120, 140), 0xFFFFFF, 8)) << "and no wider than its frame";
    EXPECT_TRUE(IsColor(drawn(NO_OBJECT).At(130, 140), 0xFFFFFF, 8));
}

// The sample's figures and places, as the engine draws them from the generated files.
#include <set>

#include "generator/art/figures.h"
#include "generator/art/places.h"
#include "res/wed.h"
#include "screens/view/zorbelin.h"
#include "support/game/test_game.h"
#include "support/screen.h"
#include "video/draw.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "writers/canvas.h"

namespace {

using enum SpriteDirections::Direction;
using enum SpriteSequences::Sequence;
using Figure = std::unique_ptr<CGameAnimationType>;

constexpr uint32_t LAWN = Rgb(70, 110, 60);
constexpr ColorRangeValues FOLK_COLORS = {DYE_STEEL,   DYE_LINEN, DYE_BLUE, DYE_FAIR_SKIN,
                                          DYE_LEATHER, DYE_STEEL, DYE_BROWN};
constexpr ColorRangeValues BRUTE_COLORS = {DYE_WHITE,   DYE_GOLD,  DYE_RED,  DYE_GREEN_SKIN,
                                           DYE_LEATHER, DYE_STEEL, DYE_BLACK};
constexpr uint32_t TWO_HANDED = 0x2;
constexpr AttackWeights MELEE = {1, 1, 1}, BOW = {0, 0, 0, 1};

constexpr ColorRangeValues RAT_COLORS = {DYE_BLACK,   DYE_WHITE, DYE_BROWN, DYE_FAIR_SKIN,
                                         DYE_LEATHER, DYE_BROWN, DYE_BROWN};

Figure Brute() { return CGameAnimationType::SetAnimationType(ANIMATION_BRUTE, BRUTE_COLORS, DIR_S); }
Figure Rat() { return CGameAnimationType::SetAnimationType(ANIMATION_RAT, RAT_COLORS, DIR_S); }

Figure Person(char armor, const char* weapon = "", uint32_t flags = 0, const AttackWeights& weights = MELEE) {
    Figure person = CGameAnimationType::SetAnimationType(ANIMATION_PERSON, FOLK_COLORS, DIR_S);
    person->EquipArmor(armor, FOLK_COLORS);
    person->EquipWeapon(weapon, FOLK_COLORS, flags, weights);
    return person;
}

Figure Knight() {
    Figure knight = Person('4', LOOK_SWORD);
    knight->EquipShield(LOOK_SHIELD, FOLK_COLORS);
    knight->EquipHelmet(LOOK_HELMET, FOLK_COLORS);
    return knight;
}

constexpr size_t ARCHER = 2;
std::array<Figure, 6> Everybody() {
    return {Knight(), Person('3', LOOK_STAFF, TWO_HANDED), Person('2', LOOK_BOW, TWO_HANDED, BOW), Person('1'), Brute(),
            Rat()};
}

// Of body, weapon, shield and helmet, those that are there and have their file.
std::string FilesOf(const CGameAnimationType& figure) {
    CString names[4];
    figure.GetCurrentResRef(names[0], names[1], names[2], names[3]);
    std::string files;
    for (const CString& name : names) files += name.IsEmpty() ? "" : name.Left(5).str() + " ";
    return files;
}

class SampleArt : public testing::Test {
protected:
    SampleArt() {
        game.StartIn(SAMPLE_FOLDER);
        view = std::make_unique<CZorbelin>();
        view->m_rectView = CVidMode::GetScreenRect();
    }

    void Clear() const { CVidMode::Current()->FillRect3d(view->m_rectView, view->m_rectView, LAWN); }

    void Draw(CGameAnimationType& figure, CPoint feet) {
        AnimationDraw draw = figure.Place(feet, 0);
        draw.flags = RENDER_TINT;
        figure.Render(*view, draw);
    }

    void Enter(const char* layout) {
        ASSERT_TRUE(view->AttachWED(dimmGet<CResWED>(layout), CZorbelin::AREA_WEATHER, CZorbelin::DAY));
        view->InitViewPort(CVidMode::GetScreenRect());
    }

    static Image Screen() { return CVidMode::Current()->ReadScreen(); }

    static int CountDifferences(const Image& a, const Image& b) {
        int count = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
        return count;
    }

    TestGame game;
    std::unique_ptr<CZorbelin> view;
};

TEST_F(SampleArt, FiguresHaveEveryLayerOfEveryActionInEveryDirection) {
    const char* files[] = {"FOLK4 GEASW GEASH GEAHM ", "FOLK3 GEAST ", "FOLK2 GEABW ", "FOLK1 ", "BRUTG ", "RATSG "};
    const std::array figures = Everybody();
    for (size_t i = 0; i < figures.size(); ++i) {
        CGameAnimationType& figure = *figures[i];
        for (const int16_t sequence :
             {SEQ_READY, SEQ_HEAD_TURN, SEQ_WALK, SEQ_ATTACK_SLASH, SEQ_ATTACK_BACKSLASH, SEQ_ATTACK_JAB, SEQ_SHOOT,
              SEQ_CONJURE, SEQ_CAST, SEQ_DAMAGE, SEQ_DIE, SEQ_TWITCH, SEQ_SLEEP, SEQ_AWAKE}) {
            SCOPED_TRACE(FormatString("figure %d, sequence %d", int(i), sequence).c_str());
            figure.SetSequence(sequence);
            // Hands that cast are empty, and a bow has a file for shooting only.
            const bool bowless = i == ARCHER && (sequence == SEQ_ATTACK_BACKSLASH || sequence == SEQ_ATTACK_JAB);
            if (sequence != SEQ_CONJURE && sequence != SEQ_CAST && !bowless) {
                EXPECT_EQ(FilesOf(figure), files[i]);
            }
            for (int16_t direction = 0; direction < SpriteDirections::DIR_COUNT; ++direction) {
                figure.ChangeDirection(direction);
                const CRect picture = figure.Place({}, 0).rFx;
                EXPECT_GT(std::max(picture.Width(), picture.Height()), 32) << "direction " << direction;
            }
        }
    }
}

TEST_F(SampleArt, FiguresLookDifferentInEveryPoseAndDirection) {
    constexpr CSize CELL{60, 90};
    const std::pair<int16_t, int> poses[] = {{SEQ_READY, 0}, {SEQ_WALK, 2}, {SEQ_ATTACK_SLASH, 6},
                                             {SEQ_CAST, 4},  {SEQ_DIE, 4},  {SEQ_TWITCH, 0}};
    int number = 0;
    for (const Figure& figure : Everybody()) {
        Clear();
        std::vector<CRect> cells;
        for (int row = 0; row < int(std::size(poses)); ++row) {
            figure->SetSequence(poses[row].first);
            for (int tick = 0; tick < poses[row].second; ++tick) figure->IncrementFrame();
            for (int16_t direction = 0; direction < SpriteDirections::DIR_COUNT; ++direction) {
                cells.push_back(CRect::FromSize({direction * CELL.cx, row * CELL.cy}, CELL));
                figure->ChangeDirection(direction);
                Draw(*figure, cells.back().TopLeft() + CPoint{CELL.cx / 2, CELL.cy - 15});
            }
        }
        const Canvas sheet(Screen());
        KeepPicture(FormatString("figure%d", number++), sheet);
        std::set<std::vector<uint32_t>> looks;
        for (const CRect& cell : cells) looks.insert(sheet.Cropped(cell).pixels);
        EXPECT_EQ(looks.size(), cells.size());
    }
}

TEST_F(SampleArt, BothFiguresTakeADyeInOneRange) {
    for (const Figure& figure : {Knight(), Brute()}) {
        const auto look = [&] { return Clear(), Draw(*figure, {100, 100}), Screen(); };
        const Image empty = (Clear(), Screen());
        const Image before = look();
        figure->SetColorRange(CVidPalette::RANGE_MAIN_CLOTH, DYE_PURPLE);
        const int dyed = CountDifferences(before, look());
        EXPECT_GT(dyed, 20);
        EXPECT_LT(dyed, CountDifferences(before, empty) / 3);
    }
}

TEST_F(SampleArt, TheGardenWallHidesTheLegsOfWhoStandsBehindIt) {
    constexpr CPoint BEHIND{1030, 536}, IN_FRONT{1030, 570};
    Enter("HAMLET");
    view->SetViewPosition(256, 100);
    const Figure knight = Knight();
    const auto shown = [&](CPoint feet, bool walls) {
        view->m_bWallPolys = walls;
        view->Render(CVidMode::Current());
        const Image ground = Screen();
        Draw(*knight, feet);
        return CountDifferences(ground, Screen());
    };
    for (const int16_t direction : {DIR_SW, DIR_SE}) {
        knight->ChangeDirection(direction);
        EXPECT_EQ(shown(IN_FRONT, true), shown(IN_FRONT, false));
        const int whole = shown(BEHIND, false);
        const int part = shown(BEHIND, true);
        EXPECT_GT(part, whole / 2);
        EXPECT_LT(part, whole * 9 / 10);
        KeepPicture(FormatString("behind_garden_wall%d", direction), Screen());
    }
}

// The paper doll lays each picture by its own centre about the body's, so that the helmet sits on the head rather than
// in the middle of the doll.
TEST_F(SampleArt, ThePaperDollWearsItsHelmetOnItsHead) {
    CGameArea* area = Game().LoadArea("HAMLET");
    ASSERT_NE(area, nullptr);
    CGameSprite* fighter = CGameSprite::Create(CResRef("fighter"), {.m_startPoint = VILLAGE_START}, 0);
    ASSERT_NE(fighter, nullptr);
    fighter->AddToArea(area, VILLAGE_START, 0, fighter->GetStartingList());
    const CRect doll = CRect::FromSize({100, 60}, {200, 300});
    Clear();
    const Image blank = Screen();
    // The first row of the doll that shows anything of it.
    const auto top = [&] {
        Clear();
        Game().RenderAppearance(fighter->GetId(), doll);
        const Image shown = Screen();
        for (int y = doll.top; y < doll.bottom; ++y) {
            for (int x = doll.left; x < doll.right; ++x)
                if (shown.At(x, y) != blank.At(x, y)) return y;
        }
        return doll.bottom;
    };
    const int helmeted = top();
    KeepPicture("paper_doll", Screen());
    fighter->m_animation->EquipHelmet("", FOLK_COLORS);
    const int bareheaded = top();
    ASSERT_LT(bareheaded, doll.bottom) << "no doll at all";
    EXPECT_LT(helmeted, bareheaded - 4) << "the helmet's crest rises over the head";
}

TEST_F(SampleArt, PlacesChangeWithTheirDoorsTheirFiresAndTheRain) {
    for (const char* name : {"HAMLET", "HAMLETN", "CELLAR"}) {
        SCOPED_TRACE(name);
        Enter(name);
        view->SetViewPosition(200, 190);
        const auto look = [&] { return Clear(), view->Render(CVidMode::Current()), Screen(); };
        Image last = look();
        const auto changed = [&] {
            const Image before = std::exchange(last, look());
            return CountDifferences(before, last);
        };

        for (const uint16_t cell : view->m_pResWED->GetTiledObjectList(*view->m_pResWED->GetTiledObject(0)))
            view->m_pResWED->GetTileData(0, cell)->flags ^= WedTileData::USE_ALTERNATE;
        EXPECT_GT(changed(), 500) << "the door";
        Game().m_worldTime.m_gameTime += 2;
        EXPECT_GT(changed(), 50) << "fire and water";
        view->SetCurrentWeather(RGB_WHITE, CZorbelin::WEATHER_RAIN, 8, 0);
        EXPECT_EQ(changed() > 0, name != std::string_view("CELLAR")) << "rain on the pond";
        view->SetCurrentWeather(RGB_WHITE, CZorbelin::WEATHER_NONE, 0, 0);
        KeepPicture(name, last);
    }
}

// The crossroads' folk and beasts, each a figure of another kind, in every direction: a fall ends in a picture of its
// own, not in the one they stood in.
TEST_F(SampleArt, TheCrossroadsFiguresLieDownWhenTheyFall) {
    constexpr int DIFFERENT = 100;  // pixels
    for (const uint16_t id : {0x4200, 0xB000, 0xC200, 0x7000, 0x7B00, 0x7F17, 0x9000, 0xA000, 0x6600}) {
        for (int16_t direction = 0; direction < 16; ++direction) {
            SCOPED_TRACE(FormatString("%04x facing %d", id, direction).c_str());
            const Figure figure = CGameAnimationType::SetAnimationType(id, RAT_COLORS, direction);
            const auto look = [&](int16_t sequence) {
                figure->SetSequence(sequence);
                for (int frame = 0; frame < 100 && !figure->IsEndOfSequence(); ++frame) figure->IncrementFrame();
                return Clear(), Draw(*figure, {100, 100}), Screen();
            };
            const Image standing = look(SEQ_READY);
            look(SEQ_DIE);
            EXPECT_GT(CountDifferences(look(SEQ_TWITCH), standing), DIFFERENT);
        }
    }
}

}  // namespace

// The campaign's animation effects, auras and curse.
#include "res/dimm.h"
#include "res/wed.h"
#include "screens/view/zorbelin.h"
#include "support/engine_mode.h"
#include "support/game/test_objects.h"
#include "support/game/test_view.h"
#include "support/screen.h"
#include "video/draw.h"
#include "video/image.h"
#include "video/vid_mode.h"
#include "world/effects/persistent_effect.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/attached_object.h"
#include "writers/image_writers.h"
#include "writers/wed_writer.h"

namespace {

using Placed = CProjectileOVKGameAnimatingObject;
using Attached = CProjectileOVKSpriteAttachedObject;

class CampaignAnimations : public ObjectsTest {
protected:
    // A picture of that many sequences, under that name.
    void Picture(const char* name, int sequences) {
        const std::vector<uint16_t> sequence = {0};
        dimmServiceFromMemory(name, RES_BAM,
                              WriteBam({{{Image(8, 8, 0xFFFFFFFF), {0, 8}}}, std::vector(sequences, sequence)}));
    }

    std::unique_ptr<CGameEffect> Effect(uint16_t opcode, int32_t param1, int32_t param2, const char* picture) {
        auto effect = CGameEffect::DecodeEffect(
            {.opcode = opcode, .param1 = param1, .param2 = param2, .timing = CGameEffect::EFFECTTYPE_PERMANENT});
        effect->m_resource = CResRef(picture);
        return effect;
    }

    // The pictures placed in the area, with the list each went to.
    std::vector<std::pair<Placed*, uint8_t>> PlacedPictures() {
        m_area->SortLists();
        std::vector<std::pair<Placed*, uint8_t>> found;
        for (uint8_t list = 0; list < m_area->m_lVertical.size(); ++list)
            for (int32_t id : m_area->m_lVertical[list])
                if (auto* picture = dynamic_cast<Placed*>(FindObject(id))) found.emplace_back(picture, list);
        return found;
    }

    std::vector<Attached*> AttachedTo(CGameSprite& creature) {
        std::vector<Attached*> found;
        const SpriteAttachedObjects& attached = creature.m_status.m_attachedObjects;
        for (int i = 0; i < attached.count; ++i)
            if (attached.entries[i]) found.push_back(attached.entries[i].get());
        return found;
    }

    void TearDown() override {
        for (auto [picture, list] : PlacedPictures()) Game().GetObjectArray().Delete(picture->GetId());
    }
};

TEST_F(CampaignAnimations, TheGenericAnimationTakesItsDirectionsAndListFromItsPicture) {
    ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    Picture("NINE", 9);
    Picture("EIGHTEEN", 18);
    Picture("FIVE", 5);
    Picture("SIX", 6);
    Picture("EIGHT", 8);
    Picture("SIXTEEN", 16);
    struct Case {
        const char* picture;
        int32_t bits;
        int16_t directions;
        bool mirrored;
        std::vector<uint8_t> lists;
        ProjectileOVKAnimObjLoop loop;
    };
    const Case cases[] = {
        // A count divisible by three opens, loops and closes.
        {"NINE", 0, 16, true, {0}, START_LOOP_END},
        {"NINE", 0x10000, 16, true, {1}, START_LOOP_END},
        // Two parts: the count is halved, part 0 goes in front and part 1 behind.
        {"EIGHTEEN", 0x30000, 16, true, {2, 1}, START_LOOP_END},
        {"FIVE", 0x20000, 8, true, {2}, PLAY_ONCE_REMOVE},
        {"EIGHT", 0, 8, false, {0}, PLAY_ONCE_REMOVE},
        {"SIXTEEN", 0, 16, false, {0}, PLAY_ONCE_REMOVE},
        {"SIX", 0, 1, false, {0}, START_LOOP_END},
    };
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    creature.m_pose.m_nDirection = 6;
    for (const Case& c : cases) {
        const auto effect = Effect(OPCODE_GENERIC_ANIMATION_1, 0, c.bits, c.picture);
        EXPECT_TRUE(effect->ApplyEffect(&creature));
        EXPECT_TRUE(effect->m_done);
        const auto pictures = PlacedPictures();
        ASSERT_EQ(pictures.size(), c.lists.size()) << c.picture;
        for (size_t i = 0; i < pictures.size(); ++i) {
            auto [picture, list] = pictures[i];
            EXPECT_EQ(picture->m_directionCount, c.directions) << c.picture;
            EXPECT_EQ(picture->GetLRMirroring(), c.mirrored) << c.picture;
            EXPECT_EQ(picture->m_loopKind, c.loop) << c.picture;
            EXPECT_EQ(picture->m_heading, 6);
            EXPECT_EQ(picture->GetPos(), creature.GetPos());
        }
        std::vector<uint8_t> lists;
        for (auto [picture, list] : pictures) lists.push_back(list);
        std::ranges::sort(lists);
        std::vector<uint8_t> expected = c.lists;
        std::ranges::sort(expected);
        EXPECT_EQ(lists, expected) << c.picture;
        if (c.loop == START_LOOP_END) {
            EXPECT_EQ(pictures[0].first->m_nDuration, 45);
        }
        TearDown();
    }
}

TEST_F(CampaignAnimations, TheSecondKindTakesThePaletteAndNoTint) {
    Picture("NINE", 9);
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    Effect(OPCODE_GENERIC_ANIMATION_2, 77, 0x100000, "NINE")->ApplyEffect(&creature);
    Effect(OPCODE_GENERIC_ANIMATION_2, 0x102030, 0x200000, "NINE")->ApplyEffect(&creature);
    const auto pictures = PlacedPictures();
    ASSERT_EQ(pictures.size(), 2u);
    for (auto [picture, list] : pictures) {
        const bool palette = picture->m_translucency == 77;
        EXPECT_EQ(picture->m_animation->GetTintColor(), palette ? RGB_WHITE : 0x102030u) << picture->m_translucency;
        // Outside the campaign the part goes in front whatever the bits.
        EXPECT_EQ(list, CGameObject::LIST_FLIGHT);
    }
}

TEST_F(CampaignAnimations, OnlyALivingCreatureGetsOneAndOnlyOnce) {
    Picture("NINE", 9);
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    creature.m_baseStats.m_hitPoints = -10;
    for (uint16_t opcode : {OPCODE_GENERIC_ANIMATION_3, OPCODE_LUMINOSITY_ANIMATION}) {
        const auto effect = Effect(opcode, 0, 0x2, "NINE");
        effect->ApplyEffect(&creature);
        EXPECT_TRUE(effect->m_done);
        creature.m_baseStats.m_hitPoints = 10;
        effect->ApplyEffect(&creature);
        EXPECT_TRUE(PlacedPictures().empty()) << opcode;
        EXPECT_TRUE(AttachedTo(creature).empty()) << opcode;
        creature.m_baseStats.m_hitPoints = -10;
    }
}

// A figure without a picture has an empty effect rectangle: the offset inside it is none.
TEST_F(CampaignAnimations, ARandomOffsetInAnEmptyFrameIsNone) {
    Picture("NINE", 9);
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    Effect(OPCODE_GENERIC_ANIMATION_4, 0, 0x1, "NINE")->ApplyEffect(&creature);
    Effect(OPCODE_LUMINOSITY_ANIMATION, 0, 0x2, "NINE")->ApplyEffect(&creature);
    const auto pictures = PlacedPictures();
    ASSERT_EQ(pictures.size(), 2u);
    for (auto [picture, list] : pictures) EXPECT_EQ(picture->GetPos(), creature.GetPos());
}

// They take their directions from their pictures as the placed ones do, and the creature's facing.
TEST_F(CampaignAnimations, AttachedPicturesRideOnTheCreature) {
    Picture("NINE", 9);
    Picture("EIGHTEEN", 18);
    Picture("FIVE", 5);
    Picture("EIGHT", 8);
    Picture("SIXTEEN", 16);
    Picture("SEVEN", 7);
    struct Case {
        uint16_t opcode;
        const char* picture;
        int32_t bits;
        int16_t directions;
        bool mirrored;
    };
    const Case cases[] = {
        {OPCODE_GENERIC_ANIMATION_1, "NINE", 0x1000, 16, true},
        {OPCODE_GENERIC_ANIMATION_2, "EIGHTEEN", 0x31000, 16, true},  // two parts: the count is halved
        {OPCODE_GENERIC_ANIMATION_3, "FIVE", 0x1000, 8, true},
        {OPCODE_GENERIC_ANIMATION_4, "EIGHT", 0x1000, 8, false},
        {OPCODE_LUMINOSITY_ANIMATION, "SIXTEEN", 0, 16, false},
        {OPCODE_LUMINOSITY_ANIMATION, "EIGHTEEN", 0x1, 16, true},
        {OPCODE_LUMINOSITY_ANIMATION, "SEVEN", 0, 1, false},
    };
    const CGameSprite& caster = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    for (const Case& c : cases) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
        creature.m_pose.m_nDirection = 4;
        auto effect = Effect(c.opcode, 0x00FF00, c.bits, c.picture);
        effect->m_sourceId = caster.GetId();
        effect->ApplyEffect(&creature);
        EXPECT_TRUE(PlacedPictures().empty());
        const auto attached = AttachedTo(creature);
        ASSERT_EQ(attached.size(), 1u) << c.picture;
        // Its caster is the effect's source and its target the creature; lively from its making.
        EXPECT_EQ(attached[0]->m_casterId, caster.GetId()) << c.picture;
        EXPECT_EQ(attached[0]->m_targetId, creature.GetId()) << c.picture;
        EXPECT_TRUE(attached[0]->m_bActive) << c.picture;
        EXPECT_EQ(creature.m_status.m_attachedObjects.activeCount, 1) << c.picture;
        EXPECT_EQ(attached[0]->GetTintColor(), 0x00FF00u) << c.picture;
        EXPECT_EQ(attached[0]->m_heading, 4) << c.picture;
        EXPECT_EQ(attached[0]->m_directionCount, c.directions) << c.picture;
        EXPECT_EQ(attached[0]->GetLRMirroring(), c.mirrored) << c.picture;
    }
}

// A picture on a creature is drawn in the sequence of its direction, the other side's mirrored past north.
class CampaignAnimationsOnScreen : public CampaignAnimations {
protected:
    static constexpr int WIDTH = 8, HEIGHT = 4;

    void SetUp() override {
        CampaignAnimations::SetUp();
        ServePlainTiles("GROUND", {0xFF000000});
        dimmServiceFromMemory("AR0100", RES_WED, WriteWed(PlainLayout("GROUND", {20, 20})));
        CZorbelin& view = m_area->GetView();
        view.AttachWED(dimmGet<CResWED>("AR0100"), 0, CZorbelin::DAY);
        view.InitViewPort(CVidMode::GetScreenRect());
        view.SetViewPosition(0, 0);
    }

    // The sequences of nine directions, each a frame standing on its middle with the two columns of its left edge in
    // a colour of its own.
    static uint32_t ColorOf(int sequence) { return 0xFF000000 | static_cast<uint32_t>(0x20 + 0x18 * sequence); }
    void Turning(const char* name) {
        AnimationArt art;
        for (int sequence = 0; sequence < 9; ++sequence) {
            Image frame(WIDTH, HEIGHT, 0);
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < 2; ++x) frame.pixels[static_cast<size_t>(y * WIDTH + x)] = ColorOf(sequence);
            art.AddSequence({{frame, {WIDTH / 2, HEIGHT}}});
        }
        dimmServiceFromMemory(name, RES_BAM, WriteBam(art));
    }

    // The columns of the row just above the foot at (x, y) in which the picture draws in the colour.
    std::vector<int> ColumnsIn(Attached& picture, CPoint foot, uint32_t color) {
        CVidMode& screen = *m_game.App().GetVideoMode();
        CZorbelin& view = m_area->GetView();
        DrawClear();
        DrawBeginScaled(view.m_rectView, view.m_rectScreen);
        picture.Render(m_area, &screen, Attached::FRONT);
        DrawEndScaled();
        const Image shown = screen.ReadScreen();
        std::vector<int> columns;
        for (int x = foot.x - WIDTH; x < foot.x + WIDTH; ++x)
            if (IsColor(shown.At(x, foot.y - 2), color, 8)) columns.push_back(x - foot.x);
        return columns;
    }
};

TEST_F(CampaignAnimationsOnScreen, AnAttachedPictureIsDrawnByItsCreaturesFacing) {
    Turning("TURNS");
    struct Case {
        int16_t facing;
        int sequence;
        std::vector<int> columns;  // from the foot
    };
    const Case cases[] = {
        {0, 0, {-4, -3}},  // south
        {4, 4, {-4, -3}},  // west
        {8, 8, {-4, -3}},  // north, the last of its own
        {12, 4, {2, 3}},   // east: the west's, mirrored
        {10, 6, {2, 3}},
    };
    const CPoint foot{200, 150};
    for (const Case& c : cases) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL, foot);
        creature.m_pose.m_nDirection = c.facing;
        Effect(OPCODE_GENERIC_ANIMATION_1, 0, 0x1000, "TURNS")->ApplyEffect(&creature);
        const auto attached = AttachedTo(creature);
        ASSERT_EQ(attached.size(), 1u);
        Attached& picture = *attached[0];
        picture.m_visible = true;
        picture.m_pos = foot;
        EXPECT_EQ(ColumnsIn(picture, foot, ColorOf(c.sequence)), c.columns) << c.facing;
        EXPECT_EQ(picture.m_animation->m_nCurrentSequence, c.sequence) << c.facing;
        creature.Destroy();
    }
}

// A picture in the air trails its copies along its last move, each lifted by its height as the picture itself is.
TEST_F(CampaignAnimationsOnScreen, AMovingPictureInTheAirTrailsItsCopiesAtItsOwnHeight) {
    constexpr uint32_t DOT = 0xFF30C050;
    AnimationArt art;
    art.AddSequence({{Image(2, 2, DOT), {1, 2}}});
    dimmServiceFromMemory("DOT", RES_BAM, WriteBam(art));
    auto* picture =
        new CProjectileOVKGameAnimatingObjectMotionBlur(CResRef("DOT"), false, 0, 0, 0, PLAY_ONCE_HOLD, 3, 0);
    constexpr CPoint FOOT{200, 150};
    constexpr int32_t LIFT = 20;
    ASSERT_TRUE(picture->AddToArea(m_area, FOOT, LIFT, CGameObject::LIST_FLIGHT, CResRef(), 2, false, 1));
    picture->m_previous = FOOT - CPoint{10, 0};
    picture->m_trailCount = 3;

    CVidMode& screen = *m_game.App().GetVideoMode();
    CZorbelin& view = m_area->GetView();
    DrawClear();
    DrawBeginScaled(view.m_rectView, view.m_rectScreen);
    picture->Render(m_area, &screen);
    DrawEndScaled();
    const Image shown = screen.ReadScreen();
    const auto columnsOnRow = [&](int y) {
        std::vector<int> columns;
        for (int x = FOOT.x - 30; x <= FOOT.x + 10; ++x)
            if (IsColor(shown.At(x, y), DOT, 8)) columns.push_back(x - FOOT.x);
        return columns;
    };
    EXPECT_EQ(columnsOnRow(FOOT.y - LIFT - 1), (std::vector<int>{-21, -20, -11, -10, -1, 0}));
    EXPECT_TRUE(columnsOnRow(FOOT.y - 2 * LIFT - 1).empty()) << "lifted twice";
    EXPECT_EQ(picture->GetPos(), FOOT);
    picture->RemoveSelf();
}

TEST_F(CampaignAnimations, TheSavedProtectionComesBackWithItsCount) {
    Picture("WARD", 3);
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    struct Case {
        int32_t id;
        uint32_t tint;
        std::function<int32_t()> protection;
    };
    const Case cases[] = {
        {Attached::KIND_WARD, RGB_WHITE, [&] { return creature.m_visuals.m_cloakOfWarding; }},
        {Attached::KIND_WARD_GREATER, 0x5EC2FE, [&] { return creature.m_visuals.m_cloakOfWarding; }},
        {Attached::KIND_SHIELD, RGB_WHITE, [&] { return creature.m_visuals.m_armorPoints; }},
        {Attached::KIND_FIRST_AURA_GREATER, 0x615AB4, [&] { return creature.m_visuals.m_painMirrorCount; }},
    };
    for (const Case& c : cases) {
        auto effect = Effect(OPCODE_ATTACHED_OBJECT_VFX, 0, 64, "WARD");
        effect->m_school = c.id;
        effect->m_secondaryType = 5;
        effect->m_diceSize = 0xFFFFFF;
        effect->m_duration = 30;
        effect->ApplyEffect(&creature);
        EXPECT_TRUE(effect->m_done);
        EXPECT_EQ(c.protection(), 5) << c.id;
        const auto attached = AttachedTo(creature);
        const auto* picture = *std::ranges::find_if(attached, [&](Attached* a) { return a->m_kind == c.id; });
        EXPECT_EQ(picture->GetTintColor(), c.tint) << c.id;
        EXPECT_EQ(picture->m_endTime, GameTime() + 30);
        EXPECT_EQ(picture->m_targetId, creature.GetId()) << c.id;
        EXPECT_EQ(picture->m_bActive, c.id != Attached::KIND_SHIELD) << c.id;
    }
    auto mantle = Effect(OPCODE_ATTACHED_OBJECT_VFX, 0, 64, "WARD");
    mantle->m_school = Attached::KIND_SECOND_AURA;
    mantle->ApplyEffect(&creature);
    EXPECT_TRUE(creature.m_visuals.m_guardianMantle);
}

TEST_F(CampaignAnimations, AurasStartOnceAndOneCurseBabblesForAll) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    const auto count = [&](CPersistantEffect::Type type) {
        return std::ranges::count_if(creature.m_standingPersistantEffects,
                                     [&](const auto& effect) { return effect->m_type == type; });
    };
    for (uint16_t opcode :
         {OPCODE_DETECT_EVIL, OPCODE_DETECT_EVIL, OPCODE_PRAYER, OPCODE_JUMBLE_CURSE, OPCODE_JUMBLE_CURSE}) {
        auto effect = CGameEffect::DecodeEffect({.opcode = opcode, .param1 = 2});
        effect->m_duration = static_cast<int32_t>(GameTime() + 150);
        for (int application = 0; application < 3; ++application) {
            EXPECT_TRUE(effect->ApplyEffect(&creature));
            EXPECT_FALSE(effect->m_done);
        }
    }
    EXPECT_EQ(count(CPersistantEffect::TYPE_DETECT_EVIL), 2);
    EXPECT_EQ(count(CPersistantEffect::TYPE_PRAYER), 1);
    EXPECT_EQ(count(CPersistantEffect::TYPE_JUMBLE_CURSE), 1);
    for (const auto& effect : creature.m_standingPersistantEffects) {
        if (auto* prayer = dynamic_cast<CPersistantEffectPrayer*>(effect.get())) {
            EXPECT_EQ(prayer->m_amount, 2);
            EXPECT_EQ(prayer->m_remaining, 150);
        }
        if (auto* detection = dynamic_cast<CPersistantEffectDetectEvil*>(effect.get())) {
            EXPECT_TRUE(detection->m_marker);
        }
    }
}

}  // namespace

// The shapes of spells, fired from real creatures in a running area: the kinds that the built-in numbers make, the
// reach of a cone, a lasting beam and a strike from the sky.
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <typeinfo>

#include "net/messages/message_handler.h"
#include "screens/view/zorbelin.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "support/game/test_view.h"
#include "video/draw.h"
#include "world/area/area.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/object_array.h"
#include "world/projectiles/area_fade.h"
#include "world/projectiles/attached_object.h"
#include "world/projectiles/builtin_projectiles.h"
#include "world/projectiles/cone.h"
#include "world/projectiles/scorcher.h"
#include "world/projectiles/sky_strike.h"
#include "world/projectiles/spell_hit.h"
#include "writers/image_writers.h"
#include "writers/projectile_writers.h"
#include "writers/wed_writer.h"

#include "marked_effects.h"

namespace {

// The numbers of the shapes, each with the kind it makes: cones, sprays and clouds, beams, strikes, hits and doors,
// and the fades.
struct ShapeRow {
    uint16_t first;
    uint16_t last;
    const std::type_info& kind;
};
const ShapeRow SHAPES[] = {
    {22, 22, typeid(CProjectileFireHands)},         {25, 26, typeid(CProjectileConeOfCold)},
    {243, 243, typeid(CProjectileConeOfCold)},      {97, 97, typeid(CProjectileColorSpray)},
    {143, 145, typeid(CProjectileMushroom)},        {191, 191, typeid(CProjectileScorcher)},
    {66, 67, typeid(CProjectileSkyStrike)},         {146, 147, typeid(CProjectileSkyStrike)},
    {195, 195, typeid(CProjectileSkyStrike)},       {242, 242, typeid(CProjectileSkyStrike)},
    {255, 255, typeid(CProjectileSkyStrike)},       {119, 142, typeid(CProjectileSpellHit)},
    {148, 148, typeid(CProjectileSpellHit)},        {196, 203, typeid(CProjectileSpellHit)},
    {45, 45, typeid(CProjectileAmbiant)},           {110, 110, typeid(CProjectileTravelDoor)},
    {235, 236, typeid(CProjectileInstantAreaFade)}, {259, 259, typeid(CProjectileInstantAreaFade)},
    {264, 264, typeid(CProjectileInstantAreaFade)}, {269, 269, typeid(CProjectileInstantAreaFade)},
    {278, 278, typeid(CProjectileInstantAreaFade)},
};
constexpr uint16_t BEAM = 31;  // rows of the list: a lasting beam from its resource, and two columns
constexpr uint16_t COLUMN = 32;
constexpr uint16_t TRIPLE_COLUMN = 33;
constexpr uint16_t FROST_CONE = 25;
constexpr uint16_t FLAME_STRIKE = 67;
constexpr uint16_t TRAVEL_DOOR = 110;

// `sequences` sequences of `frames` frames, each a block of that size standing on its foot.
Bytes Picture(int sequences, int frames, CSize size = {24, 16}) {
    AnimationArt art;
    for (int s = 0; s < sequences; ++s) {
        std::vector<ArtFrame> row;
        for (int f = 0; f < frames; ++f) row.push_back({Image(size.cx, size.cy, 0xFF2080F0u), {size.cx / 2, size.cy}});
        art.AddSequence(std::move(row));
    }
    return WriteBam(art);
}

CProjectileBAMFileFormat BeamRecord() {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = 20;
    record.common.extendedFlags = CProjectile::EXTENDED_SCORCHER;
    record.bam.animation = "BEAMPART";
    record.bam.directionCount = 5;
    return record;
}

// A strike from the sky that flies as an animated projectile, with the three strikes' picture.
CProjectileBAMFileFormat ColumnRecord(uint32_t flags) {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_BAM;
    record.common.speed = 20;
    record.common.extendedFlags = CProjectile::EXTENDED_SKY_STRIKE | flags;
    record.bam.animation = "HLYMITE";
    record.bam.directionCount = 1;
    return record;
}

class Shapes : public CreatureTest {
protected:
    void SetUp() override {
        m_game.AddResource("projectl.ids", "IDS V1.0\n30 BEAM\n31 COLUMN\n32 TRIPLE\n");
        m_game.AddResource("beam.pro", WritePro(BeamRecord()));
        m_game.AddResource("column.pro", WritePro(ColumnRecord(0)));
        m_game.AddResource("triple.pro", WritePro(ColumnRecord(CProjectile::EXTENDED_THREE_PHASE)));
        if (WithPictures()) {
            // A direction a sequence where the kind turns, three stacked parts for the strikes, a door of three frames
            // that stands open for two.
            for (const char* name : {"SPBRNHND", "COLRSPRY", "spscoric", "BEAMPART"}) AddPicture(name, 9, 2);
            for (const char* name : {"HLYMITE", "FlmStrk", "SPHOLYMT", "SPgenHLa"}) AddPicture(name, 3, 2);
            for (const char* name : {"SPBOOM", "SHAir", "SHEarth", "SHWater", "SHAREA", "Spsmkjet", "TRAVEL",
                                     "S213HRHD", "S215KNOC", "S015HWAV"}) {
                AddPicture(name, 1, 4);
            }
            AddPicture("SPDimDr2", 1, 3);
            AddPicture("SPDimDr1", 1, 2);
            // The palettes of the spell hits: the element's name and a digit.
            for (const char* element : {"SHAir", "SHEarth", "SHWater"})
                for (char digit = '1'; digit <= '7'; ++digit) AddPalette(element + std::string(1, digit));
            for (char digit = '1'; digit <= '6'; ++digit) AddPalette("SHAREA" + std::string(1, digit));
        }
        CreatureTest::SetUp();
    }
    virtual bool WithPictures() const { return false; }
    // A projectile's own updates come every other tick of the area.
    void Update(int updates = 1) { Tick(2 * updates); }
    void AddPicture(std::string name, int sequences, int frames) {
        m_game.AddResource(name + ".bam", Picture(sequences, frames));
    }
    // A bitmap whose colour table is a ramp of 256 colours.
    void AddPalette(const std::string& name) {
        std::vector<tagRGBQUAD> colors(256);
        for (size_t i = 0; i < colors.size(); ++i) colors[i] = tagRGBQUAD::FromColor(0x010101u * i);
        const std::vector<uint8_t> pixels(16, 0);
        m_game.AddResource(name + ".bmp", WriteIndexedBmp({4, 4}, pixels, colors, 8));
    }

    // Fires every shape from a creature at a creature and at a point, and runs the area until only the two are left.
    void FireEveryShape() {
        constexpr int MOST_TICKS = 1000;
        const size_t before = Registered();
        for (const ShapeRow& row : SHAPES)
            for (uint16_t id = row.first; id <= row.last; ++id)
                for (const bool atPoint : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "number " << id << (atPoint ? " at a point" : " at a creature"));
                    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
                    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {260, 220});
                    const size_t two = Registered();
                    CProjectile* projectile = CProjectile::DecodeProjectile(id, &caster, 5, nullptr);
                    EXPECT_EQ(typeid(*projectile), row.kind);
                    projectile->AddEffect(Marked(id, CGameEffect::TARGET_BY_PROJECTILE));
                    projectile->AddEffect(Marked(id, CProjectile::TARGET_CASTER));
                    projectile->Fire(m_area, caster.GetId(), atPoint ? NO_OBJECT : target.GetId(), target.GetPos(), 0,
                                     0);
                    EXPECT_TRUE(TickUntil([&] { return Registered() == two; }, MOST_TICKS)) << "it never ends";
                    caster.Destroy();
                    target.Destroy();
                    Tick(2);
                    EXPECT_EQ(Registered(), before);
                    if (HasFailure()) return;
                }
    }
};

class ShapesWithPictures : public Shapes {
    bool WithPictures() const override { return true; }
};

// The area's view over black ground, from a corner of the world, with every cell of fog in sight unless told.
class ShapesOnScreen : public ShapesWithPictures {
protected:
    void SetUp() override {
        ShapesWithPictures::SetUp();
        ServePlainTiles("GROUND", {0xFF000000});
        dimmServiceFromMemory("AR0100", RES_WED, WriteWed(PlainLayout("GROUND", {20, 20})));
        CZorbelin& view = m_area->GetView();
        view.AttachWED(dimmGet<CResWED>("AR0100"), 0, CZorbelin::DAY);
        view.InitViewPort(CVidMode::GetScreenRect());
        See([](CPoint) { return true; });
    }
    // Only the cells whose corner passes are in sight.
    void See(const std::function<bool(CPoint)>& seen) {
        CVisibilityMap& fog = m_area->GetVisibility();
        const CSize cells = m_area->GetSearchMap().GetSize();
        fog.Init(m_area, m_area->GetSearchMap(),
                 {cells.cx * SearchGrid::GRID_SQUARE_SIZEX, cells.cy * SearchGrid::GRID_SQUARE_SIZEY}, false);
        for (int y = 0; y < fog.GetSize().cy; ++y) {
            for (int x = 0; x < fog.GetSize().cx; ++x) {
                if (seen(CPoint{x * CVisibilityMap::SQUARE_SIZEX, y * CVisibilityMap::SQUARE_SIZEY}))
                    fog.SetTileVisible({x, y}, 1);
            }
        }
    }
    // What the projectile alone draws over the black ground, with the view's corner at that point of the world.
    struct Drawing {
        Image shown;
        CPoint corner;

        bool At(CPoint world) const {
            const CPoint at = world - corner;
            return at.x >= 0 && at.y >= 0 && at.x < shown.width && at.y < shown.height &&
                   (shown.At(at.x, at.y) & RGB_MASK) != 0;
        }
        // The world's columns in which anything is drawn, and the colour of the first pixel drawn in each.
        std::map<int, uint32_t> Columns() const {
            std::map<int, uint32_t> columns;
            for (int x = 0; x < shown.width; ++x) {
                for (int y = 0; y < shown.height; ++y) {
                    if (const uint32_t colour = shown.At(x, y) & RGB_MASK; colour != 0) {
                        columns[x + corner.x] = colour;
                        break;
                    }
                }
            }
            return columns;
        }
    };
    Drawing Draw(CProjectile& projectile, CPoint corner) {
        CZorbelin& view = m_area->GetView();
        view.SetViewPosition(corner.x, corner.y);
        CVidMode& mode = *m_game.App().GetVideoMode();
        DrawClear();
        view.Render(&mode);
        DrawBeginScaled(view.m_rectView, view.m_rectScreen);
        projectile.Render(m_area, &mode);
        DrawEndScaled();
        return {mode.ReadScreen(), view.GetRenderedRect().TopLeft() - view.m_rectView.TopLeft()};
    }
    std::map<int, uint32_t> DrawnColumns(CProjectile& projectile, CPoint corner) {
        return Draw(projectile, corner).Columns();
    }
};

}  // namespace

TEST_F(Shapes, EveryShapeIsItsOwnKindAndEndsWithoutPictures) { FireEveryShape(); }

TEST_F(ShapesWithPictures, EveryShapeIsItsOwnKindAndEndsWithPictures) { FireEveryShape(); }

// The cone of frost from a caster facing south at a point 200 pixels below its origin: six layers, a triangle 82
// pixels deeper and 37 wider on each side for every layer.
TEST_F(Shapes, AConeReachesEverybodyInItsFanAndNobodyBeyond) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 100});
    const CPoint start = CProjectile::GetStart(caster.GetId(), caster.GetPos(), true);
    const CPoint origin = start + CPoint{0, 10};  // straight below: only y moves
    CGameSprite& near = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), origin + CPoint{0, 60});
    CGameSprite& wide = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), origin + CPoint{-120, 300});
    CGameSprite& immune = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), origin + CPoint{90, 400});
    CGameSprite& friendly = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), origin + CPoint{0, 200});
    CGameSprite& beside = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), origin + CPoint{80, 60});
    CGameSprite& beyond = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), origin + CPoint{0, 520});

    CProjectile* cone = CProjectile::DecodeProjectile(FROST_CONE, &caster, 5, nullptr);
    immune.GetActiveStats().m_immunityProjectile.assign(1, cone->GetProjectileType());
    cone->AddEffect(Marked(1, CGameEffect::TARGET_BY_PROJECTILE));
    cone->AddEffect(Marked(2, CProjectile::TARGET_CASTER));
    cone->AddEffect(Marked(3, CGameEffect::TARGET_BY_PROJECTILE, OPCODE_HOLD_CREATURE));
    for (auto& effect : const_cast<CGameEffectList&>(cone->GetEffects())) {
        if (effect->m_opcode == OPCODE_HOLD_CREATURE) effect->m_special = 7;
    }
    const size_t before = Registered();
    ASSERT_TRUE(cone->Fire(m_area, caster.GetId(), NO_OBJECT, origin + CPoint{0, 200}, 0, 0));
    EXPECT_EQ(cone->GetPos(), origin);
    // Six layers of pieces, 6 x 9 / 2 of them, and the cone.
    EXPECT_EQ(Registered(), before + 27 + 1);
    Messages().AsynchronousUpdate();

    std::vector<int32_t> specials;
    for (CGameSprite* hit : {&near, &wide, &immune, &friendly}) {
        EXPECT_EQ(MarksIn(*hit), std::vector<int32_t>{1}) << "inside, friend and immune alike";
        for (const auto& effect : hit->m_timedEffectList) {
            if (effect->m_opcode == OPCODE_HOLD_CREATURE) specials.push_back(effect->m_special);
        }
    }
    std::ranges::sort(specials);
    EXPECT_EQ(specials, (std::vector<int32_t>{7, 30, 30, 30})) << "the first keeps its hold's value, the rest get 30";
    EXPECT_TRUE(MarksIn(beside).empty());
    EXPECT_TRUE(MarksIn(beyond).empty());
    EXPECT_EQ(MarksIn(caster), std::vector<int32_t>{2}) << "the caster's own go once";

    // Its pieces and itself last 55 updates from their making.
    Update(54);
    EXPECT_EQ(Registered(), before + 28);
    Update();
    EXPECT_EQ(Registered(), before);
}

TEST_F(Shapes, AConeAimedCloseByHasNoLayersAndReachesNobody) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {300, 130});
    CProjectile* cone = CProjectile::DecodeProjectile(FROST_CONE, &caster, 5, nullptr);
    cone->AddEffect(Marked(1, CGameEffect::TARGET_BY_PROJECTILE));
    const size_t before = Registered();
    ASSERT_TRUE(cone->Fire(m_area, caster.GetId(), NO_OBJECT, {300, 125}, 0, 0));
    EXPECT_EQ(Registered(), before + 1) << "no pieces";
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(MarksIn(target).empty());
}

// A lasting beam from its resource, at a target that walks away along its length, with a bystander in the band.
TEST_F(ShapesWithPictures, ALastingBeamFollowsItsTargetAndStrikesItsBandOnTicksOneAndSixtyOne) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 200});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {400, 200});
    CGameSprite& bystander = AddCreature(MakeCreaturePlan(CAIObjectType::EA_NEUTRAL), {250, 205});
    CProjectile* beam = CProjectile::DecodeProjectile(BEAM, &caster, 5, nullptr);
    ASSERT_EQ(typeid(*beam), typeid(CProjectileNewScorcher));
    beam->AddEffect(Marked(1, CGameEffect::TARGET_BY_PROJECTILE));
    beam->AddEffect(Marked(2, CProjectile::TARGET_CASTER));
    ASSERT_TRUE(beam->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = beam->GetId();
    Messages().AsynchronousUpdate();
    EXPECT_TRUE(MarksIn(target).empty()) << "nothing at launch";

    std::vector<int> bandTicks;
    std::vector<int> targetTicks;
    for (int tick = 1; tick <= 100; ++tick) {
        target.m_pos.x += 1;
        Update();
        if (MarksIn(bystander).size() > bandTicks.size()) bandTicks.push_back(tick);
        if (MarksIn(target, OPCODE_BLUR).size() > 2 * targetTicks.size()) targetTicks.push_back(tick);
        if (tick == 50) {
            auto* flying = dynamic_cast<CProjectileNewScorcher*>(FindObject(id));
            ASSERT_NE(flying, nullptr);
            EXPECT_EQ(flying->m_targetPoint, target.GetPos()) << "it follows";
            EXPECT_EQ(flying->m_heading, CGameSprite::DIR_E);
            EXPECT_EQ(caster.m_pose.m_nDesiredDirection, CGameSprite::DIR_E) << "and turns its caster";
        }
    }
    EXPECT_EQ(bandTicks, (std::vector<int>{1, 61}));
    EXPECT_EQ(targetTicks, (std::vector<int>{1, 61})) << "with its caster's own each time";
    for (const auto& effect : target.m_timedEffectList) {
        if (effect->m_opcode == OPCODE_BLUR) {
            EXPECT_EQ(effect->m_reserved1, 1);
        }
    }
    for (const auto& effect : bystander.m_timedEffectList) {
        if (effect->m_opcode == OPCODE_BLUR) {
            EXPECT_EQ(effect->m_reserved1, 2);
        }
    }
    EXPECT_EQ(MarksIn(bystander), (std::vector<int32_t>{1, 1})) << "not the caster's own";
    EXPECT_TRUE(MarksIn(caster).empty()) << "never the caster in the band";
    Update(10);
    EXPECT_NE(FindObject(id), nullptr);
    Update();
    EXPECT_EQ(FindObject(id), nullptr) << "110 updates in all";
}

TEST_F(ShapesWithPictures, ASkyStrikeFollowsItsTargetAndStrikesIt) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {300, 200});
    CProjectile* strike = CProjectile::DecodeProjectile(FLAME_STRIKE, &caster, 5, nullptr);
    strike->AddEffect(Marked(1, CGameEffect::TARGET_BY_PROJECTILE));
    ASSERT_TRUE(strike->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = strike->GetId();
    EXPECT_EQ(strike->GetPos(), (target.GetPos() + CPoint{0, 13}));
    Messages().AsynchronousUpdate();
    EXPECT_EQ(MarksIn(target), std::vector<int32_t>{1}) << "at once";

    int shown = 0;
    while (FindObject(id) && shown < 100) {
        target.m_pos += CPoint{2, 1};
        Update();
        if (const CGameObject* standing = FindObject(id)) {
            EXPECT_EQ(standing->GetPos(), (target.GetPos() + CPoint{0, 13}));
            ++shown;
        }
    }
    EXPECT_EQ(shown, 29) << "drawn for 29 updates; the thirtieth ends it";
}

TEST_F(Shapes, ASkyStrikeWhoseTargetHasGoneLeavesNothingBehind) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {300, 200});
    const int32_t targetId = target.GetId();
    target.Destroy();
    Tick();
    const size_t before = Registered();
    CProjectile* strike = CProjectile::DecodeProjectile(FLAME_STRIKE, &caster, 5, nullptr);
    strike->AddEffect(Marked(1, CGameEffect::TARGET_BY_PROJECTILE));
    EXPECT_FALSE(strike->Fire(m_area, caster.GetId(), targetId, {300, 200}, 0, 0));
    EXPECT_EQ(Registered(), before);
}

// A duration of 0 ends at the first update, as one of 1 does, and does not wrap round to stand for 65535 more.
TEST_F(Shapes, ASkyStrikeOfNoDurationEndsAtItsFirstUpdate) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {300, 200});
    for (const uint16_t duration : {uint16_t{0}, uint16_t{1}}) {
        auto* strike = new CProjectileSkyStrike("FlmStrk", "", CProjectileSkyStrike::NO_PALETTE_COLOR, false, duration);
        ASSERT_TRUE(strike->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0)) << duration;
        const int32_t id = strike->GetId();
        Update();
        EXPECT_EQ(FindObject(id), nullptr) << duration;
    }
}

// The door opens over three frames, stands open four plays of two frames, closes backward and arrives.
TEST_F(ShapesWithPictures, ATravelDoorOpensStandsOpenAndClosesBackward) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CProjectile* door = CProjectile::DecodeProjectile(TRAVEL_DOOR, &caster, 1, nullptr);
    ASSERT_TRUE(door->Fire(m_area, caster.GetId(), caster.GetId(), caster.GetPos(), 0, 0));
    EXPECT_EQ(door->GetPos(), (caster.GetPos() + CPoint{0, -1}));
    const int32_t id = door->GetId();
    std::vector<int> closing;
    int updates = 0;
    while (auto* standing = dynamic_cast<CProjectileTravelDoor*>(FindObject(id))) {
        if (standing->m_phase == CProjectileTravelDoor::CLOSING) closing.push_back(standing->m_cell.m_nCurrentFrame);
        if (++updates > 50) break;
        Update();
    }
    EXPECT_EQ(updates, 11);
    EXPECT_EQ(closing, (std::vector<int>{2, 1, 0}));
}

// A beam of 256 copies once divided by nothing, and a speed of nothing still lays one.
TEST_F(Shapes, ABeamTooLongForItsCountIsCutAtTwoHundredAndFiftyFiveCopies) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {100 + 256 * 4, 100});
    for (const int16_t speed : {int16_t{4}, int16_t{0}}) {
        CProjectile* beam = CProjectile::DecodeProjectile(BEAM, &caster, 1, nullptr);
        beam->m_speed = speed;
        ASSERT_TRUE(beam->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const int32_t id = beam->GetId();
        Update();
        auto* flying = dynamic_cast<CProjectileNewScorcher*>(FindObject(id));
        ASSERT_NE(flying, nullptr);
        EXPECT_EQ(flying->m_segmentCount, 255) << speed;
        EXPECT_NE(flying->m_velocity.x, 0) << speed;
        flying->RemoveSelf();
        Tick();
    }
}

// The beam lies along the row from its caster to its target. Scrolled so that the caster is out of view, the part that
// is in view still shows; a stretch of fog ends it at the first copy it hides, though the fog lifts again beyond.
TEST_F(ShapesOnScreen, ABeamShowsWhereverItIsInViewUpToTheFog) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {1200, 300});
    CProjectile* beam = CProjectile::DecodeProjectile(BEAM, &caster, 5, nullptr);
    ASSERT_TRUE(beam->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    Update();

    const std::map<int, uint32_t> whole = DrawnColumns(*beam, {0, 0});
    ASSERT_FALSE(whole.empty());
    EXPECT_LT(whole.begin()->first, 120);
    EXPECT_GE(whole.rbegin()->first, 1000) << "to the edge of the view";

    const int corner = 250;
    const std::map<int, uint32_t> scrolled = DrawnColumns(*beam, {corner, 0});
    ASSERT_FALSE(scrolled.empty()) << "the caster out of view took the whole beam with it";
    EXPECT_LT(scrolled.begin()->first, corner + 30);
    EXPECT_GT(scrolled.rbegin()->first, 1180);

    See([](CPoint at) { return at.x < 640 || at.x >= 768; });
    const std::map<int, uint32_t> fogged = DrawnColumns(*beam, {0, 0});
    ASSERT_FALSE(fogged.empty());
    EXPECT_GT(fogged.rbegin()->first, 600);
    EXPECT_LT(fogged.rbegin()->first, 640 + 24) << "nothing beyond the first copy in the fog";
}

// A frame 1025 pixels wide, red on its left 512 and blue on the rest, is drawn in two tiles of 512: the last column is
// lost to the division, and mirrored the tiles are laid from the right.
TEST_F(ShapesOnScreen, AFadeWiderThanTheEffectSurfaceIsDrawnInTiles) {
    constexpr uint32_t RED = 0xFF0000FF, BLUE = 0xFFFF0000;
    Image wide(1025, 10, BLUE);
    for (int y = 0; y < wide.height; ++y) {
        for (int x = 0; x < 512; ++x) wide.pixels[y * wide.width + x] = RED;
    }
    AnimationArt art;
    for (int sequence = 0; sequence < 5; ++sequence) art.AddSequence({{wide, {512, 10}}});
    dimmServiceFromMemory("WIDEFADE", RES_BAM, WriteBam(art));
    const auto isRed = [](uint32_t colour) { return (colour & 0xFF) > 0x80 && (colour >> 16) < 0x80; };
    const auto isBlue = [](uint32_t colour) { return (colour >> 16) > 0x80 && (colour & 0xFF) < 0x80; };

    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "as it is");
        CProjectileAreaFade fade(CResRef("WIDEFADE"), 0, 0);
        fade.m_areaLit = fade.m_lightSpot = fade.m_shadow = false;
        fade.m_visible = true;
        fade.m_directionCount = 5;
        fade.m_heading = mirrored ? CGameSprite::DIR_E : CGameSprite::DIR_W;
        fade.SetLRMirroring(mirrored);
        fade.m_pArea = m_area;  // as if placed, without a list to leave
        fade.m_pos = {600, 300};
        std::map<int, uint32_t> drawn = DrawnColumns(fade, {0, 0});
        drawn.merge(DrawnColumns(fade, {256, 0}));
        fade.m_pArea = nullptr;

        // The frame's columns 0 to 1023, from 88 on, or backward from 1111 when mirrored.
        ASSERT_EQ(drawn.size(), 1024u);
        EXPECT_EQ(drawn.begin()->first, 88);
        EXPECT_EQ(drawn.rbegin()->first, 88 + 1023);
        for (const auto& [x, colour] : drawn) {
            const int column = mirrored ? 1111 - x : x - 88;
            EXPECT_TRUE(column < 512 ? isRed(colour) : isBlue(colour)) << "at " << x;
            if (HasFailure()) break;
        }
    }
}

// A tiled fade with a light spot or a shadow is drawn raised by its height above its point, as any picture with
// those is: every row of its frame shows, none of its top and none of its bottom cut away.
TEST_F(ShapesOnScreen, AShadedFadeInTilesIsDrawnRaisedByItsHeightAndWhole) {
    constexpr uint32_t RED = 0xFF0000FF;
    constexpr int WIDTH = 1100, HEIGHT = 40, LIFT = 30;
    AnimationArt art;
    art.AddSequence({{Image(WIDTH, HEIGHT, RED), {WIDTH / 2, HEIGHT}}});
    dimmServiceFromMemory("TALLFADE", RES_BAM, WriteBam(art));
    AnimationArt shadow;
    shadow.AddSequence({{Image(8, 4, 0xFF000000u), {4, 2}}});
    dimmServiceFromMemory("FADESHAD", RES_BAM, WriteBam(shadow));
    const auto isRed = [](uint32_t colour) {
        return (colour & 0xFF) > 0x80 && ((colour >> 8) & 0xFF) < 0x80 && ((colour >> 16) & 0xFF) < 0x80;
    };

    for (const bool lightSpot : {true, false}) {
        SCOPED_TRACE(lightSpot ? "with a light spot" : "with a shadow");
        CProjectileAreaFade fade(CResRef("TALLFADE"), 0, 0);
        fade.m_areaLit = false;
        fade.m_visible = true;
        fade.m_lightSpot = lightSpot;
        fade.m_lightSpotWidth = 16;
        fade.m_lightSpotHeight = 12;
        fade.m_lightSpotIntensity = 255;
        fade.m_shadow = !lightSpot;
        if (!lightSpot) fade.m_shadowCell = std::make_unique<CVidCell>(CResRef("FADESHAD"));
        fade.m_pArea = m_area;  // as if placed, without a list to leave
        fade.m_pos = {600, 300};
        fade.m_nHeight = LIFT;
        const Drawing drawing = Draw(fade, {0, 0});
        fade.m_pArea = nullptr;

        std::set<int> rows;
        for (int y = 0; y < drawing.shown.height; ++y) {
            for (int x = 0; x < drawing.shown.width; ++x) {
                if (isRed(drawing.shown.At(x, y))) {
                    rows.insert(y + drawing.corner.y);
                    break;
                }
            }
        }
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(*rows.begin(), 300 - LIFT - HEIGHT) << "its top";
        EXPECT_EQ(*rows.rbegin(), 300 - LIFT - 1) << "its bottom";
        EXPECT_EQ(rows.size(), static_cast<size_t>(HEIGHT));
    }
}

// A picture on a creature in two parts, the part behind drawn before the creature and the part in front after it, as
// the creature draws them: a part behind of two frames does not hold the part in front of four from its end.
TEST_F(ShapesOnScreen, APairedPictureOnACreatureWhosePartBehindIsShorterPlaysOut) {
    ScopedEngineMode campaign(3);
    using Attached = CProjectileOVKSpriteAttachedObject;
    constexpr uint32_t RED = 0xFF0000FF, GREEN = 0xFF00FF00;
    AnimationArt pair;
    pair.AddSequence(std::vector<ArtFrame>(4, {Image(4, 4, RED), {2, 2}}));
    pair.AddSequence(std::vector<ArtFrame>(2, {Image(4, 4, GREEN), {2, 2}}));
    dimmServiceFromMemory("PAIRED", RES_BAM, WriteBam(pair));
    CGameSprite& creature = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 300});
    creature.AddAttachedObject(std::make_unique<Attached>(CResRef("PAIRED"), 0, 0, PLAY_ONCE_REMOVE, 9, true));
    const SpriteAttachedObjects& attached = creature.m_status.m_attachedObjects;
    CZorbelin& view = m_area->GetView();
    view.SetViewPosition(0, 0);
    CVidMode& mode = *m_game.App().GetVideoMode();
    bool redDrawn = false, greenDrawn = false;
    int updates = 0;
    while (attached.count > 0 && updates < 20) {
        creature.UpdateSpriteEffect();
        ++updates;
        if (attached.count == 0) break;
        Attached& picture = *attached.entries[0];
        picture.SetPosition(&creature, CRect(0, 0, 10, 10), {5, 5});
        DrawClear();
        view.Render(&mode);
        DrawBeginScaled(view.m_rectView, view.m_rectScreen);
        picture.Render(m_area, &mode, Attached::BACK);
        const Image behind = mode.ReadScreen();
        picture.Render(m_area, &mode, Attached::FRONT);
        DrawEndScaled();
        for (const Image& shown : {behind, mode.ReadScreen()}) {
            for (int y = 0; y < shown.height; ++y) {
                for (int x = 0; x < shown.width; ++x) {
                    const uint32_t colour = shown.At(x, y);
                    const uint32_t red = colour & 0xFF, green = (colour >> 8) & 0xFF;
                    redDrawn |= red > 0x80 && green < 0x80;
                    greenDrawn |= green > 0x80 && red < 0x80;
                }
            }
        }
    }
    EXPECT_EQ(updates, 3) << "frames 1, 2 and 3 of the part in front";
    EXPECT_TRUE(redDrawn && greenDrawn) << "both parts drawn";
}

// It stands at its point at once; its picture, when it has one, takes the arrival sound with it.
TEST_F(Shapes, AnInstantFadeStandsAtItsPointAndHandsItsArrivalSoundToItsPicture) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    const CPoint point{333, 250};
    for (const char* picture : {"", "S213HRHD"}) {
        SCOPED_TRACE(picture);
        const size_t before = Registered();
        auto* fade = new CProjectileInstantAreaFade(CResRef(picture), 64, 0, CGameObject::LIST_FLIGHT);
        fade->m_arrivalSound = CResRef("BOOM");
        ASSERT_TRUE(fade->Fire(m_area, caster.GetId(), NO_OBJECT, point, 0, 0));
        EXPECT_EQ(fade->GetPos(), point);
        EXPECT_EQ(fade->m_targetPoint, point);
        EXPECT_EQ(fade->m_precisePos, (CPoint{333 << 10, (250 << 12) / 3}));
        const bool withPicture = *picture != '\0';
        EXPECT_EQ(fade->m_arrivalSound, CResRef(withPicture ? "" : "BOOM"));
        EXPECT_EQ(Registered(), before + (withPicture ? 2 : 1));
        EXPECT_TRUE(TickUntil([&] { return Registered() == before; }, 1000));
    }
}

// Where each stands, by the target's foot point or the aimed point; its effects reach a target as it is fired, even
// when it has no area to stand in.
TEST_F(Shapes, SpellHitsAndDoorsStandByTheirTargetAndDeliverAsTheyAreFired) {
    constexpr uint16_t SPELL_HIT = 119, AMBIENT = 45;
    struct Case {
        uint16_t id;
        bool atPoint;
        CPoint offset;  // from the target's position, or from the point aimed at
    };
    const Case cases[] = {{SPELL_HIT, false, {0, 1}}, {SPELL_HIT, true, {0, 1}},     {AMBIENT, false, {0, 0}},
                          {AMBIENT, true, {0, 0}},    {TRAVEL_DOOR, false, {0, -1}}, {TRAVEL_DOOR, true, {0, 0}}};
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {300, 200});
    const CPoint point{250, 180};
    for (const auto& [id, atPoint, offset] : cases) {
        SCOPED_TRACE(testing::Message() << "number " << id << (atPoint ? " at a point" : " at a creature"));
        for (CGameArea* area : {m_area, static_cast<CGameArea*>(nullptr)}) {
            std::vector<int32_t> marks = MarksIn(target);
            if (!atPoint) marks.push_back(id);
            CProjectile* hit = CProjectile::DecodeProjectile(id, &caster, 1, nullptr);
            hit->AddEffect(Marked(id, CGameEffect::TARGET_BY_PROJECTILE));
            const bool placed = atPoint ? hit->Fire(area, caster.GetId(), NO_OBJECT, point, 0, 0)
                                        : hit->Fire(area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0);
            EXPECT_EQ(placed, area != nullptr);
            if (placed) {
                EXPECT_EQ(hit->GetPos(), (atPoint ? point : target.GetPos()) + offset);
            }
            Messages().AsynchronousUpdate();
            EXPECT_EQ(MarksIn(target), marks) << (area ? "in the area" : "with no area");
            if (placed) hit->RemoveSelf();
            Tick();
        }
    }
}

// The spray from a caster facing south at a target 200 pixels below: the immune and the caster are spared, the target
// is given the copies and then the carried effects, and the spray turns its caster after the target until it goes.
TEST_F(Shapes, AColourSpraySparesTheImmuneAndTurnsItsCasterAfterItsTarget) {
    constexpr uint16_t COLOUR_SPRAY = 97;
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 100});
    const CPoint start = CProjectile::GetStart(caster.GetId(), caster.GetPos(), true);
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), start + CPoint{0, 200});
    CGameSprite& near = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), start + CPoint{0, 60});
    CGameSprite& immune = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), start + CPoint{40, 120});
    CGameSprite& beside = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), start + CPoint{120, 40});

    CProjectile* spray = CProjectile::DecodeProjectile(COLOUR_SPRAY, &caster, 5, nullptr);
    immune.GetActiveStats().m_immunityProjectile.assign(1, spray->GetProjectileType());
    spray->AddEffect(Marked(1, CGameEffect::TARGET_BY_PROJECTILE));
    spray->AddEffect(Marked(2, CProjectile::TARGET_CASTER));
    ASSERT_TRUE(spray->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = spray->GetId();
    Messages().AsynchronousUpdate();
    EXPECT_EQ(MarksIn(near), std::vector<int32_t>{1});
    EXPECT_EQ(MarksIn(target), (std::vector<int32_t>{1, 1})) << "in the fan, and as its target";
    EXPECT_TRUE(MarksIn(immune).empty());
    EXPECT_TRUE(MarksIn(beside).empty());
    EXPECT_EQ(MarksIn(caster), (std::vector<int32_t>{2, 2})) << "with the first in the fan, and with the target's";

    target.m_pos = start + CPoint{200, 0};
    Update();
    ASSERT_NE(FindObject(id), nullptr);
    EXPECT_EQ(caster.m_pose.m_nDesiredDirection, CGameSprite::DIR_E);
    target.Destroy();
    Tick(2);
    Update();
    EXPECT_EQ(FindObject(id), nullptr) << "it goes with its target";
}

// Aimed at a point, the spray goes at its first update, the burning hands play out their 30.
TEST_F(Shapes, AtAPointASprayGoesAtOnceAndTheBurningHandsPlayTheirTime) {
    constexpr uint16_t COLOUR_SPRAY = 97, BURNING_HANDS = 22;
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 100});
    for (const auto& [projectileId, updates] : {std::pair{COLOUR_SPRAY, 1}, {BURNING_HANDS, 30}}) {
        SCOPED_TRACE(projectileId);
        CProjectile* shape = CProjectile::DecodeProjectile(projectileId, &caster, 5, nullptr);
        ASSERT_TRUE(shape->Fire(m_area, caster.GetId(), NO_OBJECT, {300, 300}, 0, 0));
        const int32_t id = shape->GetId();
        Update(updates - 1);
        EXPECT_NE(FindObject(id), nullptr);
        Update();
        EXPECT_EQ(FindObject(id), nullptr);
    }
}

// Three sequences of 16 pixels stacked on the strike's foot, 13 below the target's, up to the fog or the area's top.
TEST_F(ShapesOnScreen, ASkyStrikeIsAColumnOfItsSequencesUpToTheFogOrTheTopOfTheArea) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 100});
    CGameSprite& low = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {300, 300});
    CGameSprite& high = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {600, 10});
    const auto column = [&](CGameSprite& target) {
        CProjectile* strike = CProjectile::DecodeProjectile(FLAME_STRIKE, &caster, 5, nullptr);
        EXPECT_TRUE(strike->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const Drawing drawn = Draw(*strike, {0, 0});
        std::vector<int> rows;
        for (int y = 0; y < 400; ++y) {
            if (drawn.At({strike->GetPos().x, y})) rows.push_back(y);
        }
        strike->RemoveSelf();
        Tick();
        return rows;
    };
    const auto span = [](int from, int to) {
        std::vector<int> rows(static_cast<size_t>(to - from));
        std::iota(rows.begin(), rows.end(), from);
        return rows;
    };

    EXPECT_EQ(column(low), span(313 - 48, 313));
    // From 23 the first reaches up to 7, and the second runs off the top of the area.
    EXPECT_EQ(column(high), span(0, 23));
    // The third stands on 281, in the row of fog cells from 256 to 287.
    See([](CPoint at) { return at.y < 256 || at.y >= 288; });
    EXPECT_EQ(column(low), span(313 - 32, 313));
    See([](CPoint at) { return at.y < 288; });
    EXPECT_TRUE(column(low).empty()) << "its foot is in the fog";
}

// Toward the target on each axis by at most 10 pixels, not along the line to it.
TEST_F(Shapes, AConeStartsTenPixelsFromItsCasterOnEachAxisTowardItsTarget) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 300});
    const CPoint start = CProjectile::GetStart(caster.GetId(), caster.GetPos(), true);
    const std::pair<CPoint, CPoint> cases[] = {
        {{0, 200}, {0, 10}}, {{300, 50}, {10, 10}}, {{5, -200}, {0, -10}}, {{-11, 0}, {-10, 0}}, {{10, -10}, {0, 0}}};
    for (const auto& [toward, moved] : cases) {
        CProjectile* cone = CProjectile::DecodeProjectile(FROST_CONE, &caster, 5, nullptr);
        ASSERT_TRUE(cone->Fire(m_area, caster.GetId(), NO_OBJECT, start + toward, 0, 0));
        EXPECT_EQ(cone->GetPos(), start + moved) << toward.x << "," << toward.y;
        Update(CProjectileConeOfCold::LIFE);
    }
}

// In the campaign a cone from its caster lists only the caster's enemies, and leaves a picture of its own in its place.
TEST_F(Shapes, InTheCampaignTheConeReachesOnlyItsCastersEnemiesAndLeavesAPictureInItsPlace) {
    constexpr uint16_t FROM_ITS_CASTER = 243;
    const ScopedEngineMode campaign(3);
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {300, 100});
    const CPoint origin = CProjectile::GetStart(caster.GetId(), caster.GetPos(), true) + CPoint{0, 10};
    CGameSprite& enemy = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), origin + CPoint{0, 60});
    CGameSprite& friendly = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), origin + CPoint{0, 120});
    CProjectile* cone = CProjectile::DecodeProjectile(FROM_ITS_CASTER, &caster, 5, nullptr);
    cone->AddEffect(Marked(1, CGameEffect::TARGET_BY_PROJECTILE, OPCODE_AC));
    const size_t before = Registered();
    EXPECT_FALSE(cone->Fire(m_area, caster.GetId(), NO_OBJECT, origin + CPoint{0, 200}, 0, 0)) << "it goes at once";
    EXPECT_EQ(Registered(), before + 27 + 1) << "its pieces and the picture";
    Messages().AsynchronousUpdate();
    EXPECT_EQ(MarksIn(enemy, OPCODE_AC), std::vector<int32_t>{1});
    EXPECT_TRUE(MarksIn(friendly, OPCODE_AC).empty());
}

// A copy for every 20 pixels of the beam, the last one part-filled; a beam of no length ends at the next update.
TEST_F(Shapes, ABeamLaysACopyForEachStepOfItsSpeed) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 200});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {400, 200});
    CProjectile* beam = CProjectile::DecodeProjectile(BEAM, &caster, 5, nullptr);
    ASSERT_TRUE(beam->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = beam->GetId();
    Update();
    auto& laid = dynamic_cast<CProjectileNewScorcher&>(*FindObject(id));
    const CPoint start = laid.GetPos();
    for (const auto& [length, copies] : {std::pair{100, 5}, {101, 6}, {20, 1}, {19, 1}}) {
        target.m_pos = start + CPoint{length, 0};
        Update();
        EXPECT_EQ(laid.m_segmentCount, copies) << length;
        EXPECT_EQ(laid.m_velocity.x, (length << 10) / copies) << length;
    }
    target.m_pos = start;
    Update();
    EXPECT_EQ(laid.m_segmentCount, 0);
    Update();
    EXPECT_EQ(FindObject(id), nullptr);
}

// A column in three phases whose pieces above are shorter than the piece at its foot: drawn at every update, it still
// closes when its three seconds are over, long before it would reach its target.
TEST_F(ShapesOnScreen, AColumnInThreePhasesClosesThoughItsUpperPiecesAreShorter) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {500, 300});
    AnimationArt art;
    for (const int frames : {4, 2, 4, 2, 4, 2}) {
        art.AddSequence(std::vector<ArtFrame>(frames, {Image(24, 16, 0xFF2080F0u), {12, 16}}));
    }
    dimmServiceFromMemory("UNEVENCO", RES_BAM, WriteBam(art));
    CProjectileBAMFileFormat record = ColumnRecord(CProjectile::EXTENDED_THREE_PHASE);
    record.bam.animation = "UNEVENCO";
    record.common.speed = 1;
    auto* column = new CProjectileSkyStrikeBAM(record);
    ASSERT_TRUE(column->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
    const int32_t id = column->GetId();
    int updates = 0;
    while (FindObject(id) && updates < 120) {
        Draw(*column, {0, 0});
        Update();
        ++updates;
    }
    EXPECT_LT(updates, 60) << "three seconds, and its close of four frames";
}

// Drawn from its current sequence up, all of them or, in three phases, the first third; it lasts a play of that
// sequence, or three seconds.
TEST_F(ShapesOnScreen, AColumnFromAResourceLastsAndStandsAsItsFlagsSay) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(CAIObjectType::EA_PC), {100, 300});
    CGameSprite& target = AddCreature(MakeCreaturePlan(CAIObjectType::EA_ENEMY), {500, 300});
    for (const auto& [id, timeLeft, rows] : {std::tuple{COLUMN, 1, 48}, {TRIPLE_COLUMN, 45, 16}}) {
        SCOPED_TRACE(id);
        CProjectile* column = CProjectile::DecodeProjectile(id, &caster, 5, nullptr);
        ASSERT_EQ(typeid(*column), typeid(CProjectileSkyStrikeBAM));
        EXPECT_EQ(column->m_timeLeft, timeLeft);
        ASSERT_TRUE(column->Fire(m_area, caster.GetId(), target.GetId(), target.GetPos(), 0, 0));
        const CPoint foot = column->GetPos();
        const Drawing drawn = Draw(*column, {0, 0});
        int shown = 0;
        for (int y = 0; y < 400; ++y) shown += drawn.At({foot.x, y}) ? 1 : 0;
        EXPECT_EQ(shown, rows);
        column->RemoveSelf();
        Tick();
    }
}

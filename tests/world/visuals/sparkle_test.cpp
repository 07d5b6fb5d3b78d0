#include <gtest/gtest.h>

#include "screens/view/zorbelin.h"
#include "support/engine_mode.h"
#include "support/game/test_objects.h"
#include "world/creature/debris/debris.h"
#include "world/objects/placing.h"
#include "world/visuals/portal_effects.h"
#include "world/visuals/sparkle.h"
#include "world/visuals/sparkle_bam.h"
#include "world/visuals/star.h"
#include "writers/image_writers.h"

namespace {

using Cluster = CSparkleCluster;

// Row r holds the colours RGB(r,c,0) for column c, so that a colour shows its cell.
CString SparkleColors() {
    CString table = "2DA V1.0\nRGB(9,9,9)\nC1 C2 C3 C4 C5\n";
    for (int row = 0; row < 12; ++row) {
        table += FormatString("ROW%d", row);
        for (int column = 0; column < 5; ++column) table += FormatString(" RGB(%d,%d,0)", row, column);
        table += "\n";
    }
    return table;
}

constexpr uint32_t Cell(int row, int column) { return uint32_t(row) | uint32_t(column) << 8; }

class Sparkle : public ObjectsTest {
protected:
    void SetUp() override {
        m_game.AddResource("SPRKLCLR.2da", SparkleColors());
        // Four frames of a small star.
        AnimationArt art;
        for (int frame = 0; frame < 4; ++frame) art.frames.push_back({Image(3, 3, OPAQUE_WHITE), {1, 1}});
        m_game.AddResource("SPARK.bam", WriteBam(art));
        ObjectsTest::SetUp();
    }

    template <class Burst>
    Burst* Place(std::unique_ptr<Burst> burst, CPoint point = {400, 300}, int32_t height = 40) {
        return PlaceObject(std::move(burst), *m_area, point, height, CGameObject::LIST_FRONT);
    }

    // Ticks until it has gone; the number of ticks, or -1.
    static int TicksToEnd(CGameObject* object, int limit = 500) {
        const int32_t id = object->GetId();
        for (int tick = 1; tick <= limit; ++tick) {
            object->AIUpdate();
            if (!FindObject(id)) return tick;
        }
        return -1;
    }
};

TEST_F(Sparkle, ColourKindsReadTheirRowsOfTheTable) {
    const std::pair<int16_t, int> kinds[] = {{1, 5}, {2, 0}, {3, 6}, {4, 1},  {5, 8},   {6, 2},
                                             {7, 7}, {8, 9}, {9, 3}, {10, 4}, {11, 10}, {12, 11}};
    for (auto [kind, row] : kinds) {
        const Cluster burst(kind, Cluster::TYPE_TRAVEL, 25, 15, 1000, 10, 10);
        for (int column = 0; column < 5; ++column) EXPECT_EQ(burst.GetColors()[column], Cell(row, column)) << kind;
    }
    // Any other kind takes the table's default.
    for (int16_t kind : {int16_t{0}, int16_t{13}, int16_t{-1}}) {
        const Cluster burst(kind, Cluster::TYPE_TRAVEL, 25, 15, 1000, 10, 10);
        EXPECT_EQ(burst.GetColors()[4], 0x090909u) << kind;
    }
}

TEST_F(Sparkle, TravelBurstFadesAsItFallsAndGoes) {
    Cluster* burst = Place(std::make_unique<Cluster>(2, Cluster::TYPE_TRAVEL, 25, 15, 1000, 10, 10));
    ASSERT_NE(burst, nullptr);
    ASSERT_EQ(burst->GetParticles().size(), 14u);  // one fewer than asked
    EXPECT_EQ(burst->GetBounds(), (CRect{395, 255, 404, 304}));
    for (const CParticle& spark : burst->GetParticles()) {
        const int32_t offset = (spark.m_pos.x >> 10) - 395;
        EXPECT_EQ(spark.m_color, offset % 2 ? Cell(0, 1) : Cell(0, 0));
    }
    // Falling at 50 to 180 units a tick from 40 pixels, the last spark lands within 820 ticks; the lowest sparks
    // are in the fifth colour before they do.
    bool darkest = false;
    const int32_t id = burst->GetId();
    for (int tick = 0; tick < 900 && FindObject(id); ++tick) {
        burst->AIUpdate();
        if (!FindObject(id)) break;
        for (const CParticle& spark : burst->GetParticles()) darkest = darkest || spark.m_color == Cell(0, 4);
    }
    EXPECT_TRUE(darkest);
    EXPECT_EQ(FindObject(id), nullptr);
}

TEST_F(Sparkle, BurstWithoutSparksRemovesItself) {
    for (int32_t count : {0, 1}) {
        Cluster* burst = Place(std::make_unique<Cluster>(2, Cluster::TYPE_TRAVEL, 25, count, 1000, 10, 10));
        EXPECT_TRUE(burst->GetParticles().empty());
        EXPECT_EQ(TicksToEnd(burst), 1) << count;
    }
    // A conjure burst first makes its batches, empty as they are.
    Cluster* conjure = Place(std::make_unique<Cluster>(2, Cluster::TYPE_CONJURE, 5, 1, 1000, 10, 10));
    EXPECT_EQ(TicksToEnd(conjure), 5);
}

// The campaign asks for as many as it says, and may size the box down to nothing.
TEST_F(Sparkle, CampaignBurstsKeepTheirCountAndAnEmptyBoxIsOnePixel) {
    const ScopedEngineMode campaign(3);
    Cluster* burst = Place(std::make_unique<Cluster>(2, Cluster::TYPE_TRAVEL, 25, 15, 1000, 0, 0), {400, 300}, 40);
    ASSERT_EQ(burst->GetParticles().size(), 15u);
    for (const CParticle& spark : burst->GetParticles()) {
        EXPECT_EQ(spark.m_pos.x >> 10, 400);
        EXPECT_EQ(spark.m_pos.y >> 10, 400) << "300 stretched by 4/3";
    }
    Cluster* conjure = Place(std::make_unique<Cluster>(2, Cluster::TYPE_CONJURE, 25, 15, 1000, 10, -3));
    EXPECT_EQ(conjure->GetParticles().size(), 15u);
}

TEST_F(Sparkle, ConjureBurstEmitsABatchATickForItsDuration) {
    Cluster* burst = Place(std::make_unique<Cluster>(2, Cluster::TYPE_CONJURE, 3, 15, 1000, 10, 10), {400, 300}, 90);
    ASSERT_EQ(burst->GetParticles().size(), 14u);
    burst->AIUpdate();
    EXPECT_EQ(burst->GetParticles().size(), 28u);
    // The first batch after the one at placing comes from (3, -5) off the burst's point.
    for (size_t i = 14; i < 28; ++i) {
        const CPoint at{burst->GetParticles()[i].m_pos.x >> 10, 0};
        EXPECT_GE(at.x, 403);
        EXPECT_LT(at.x, 413);
    }
    burst->AIUpdate();
    burst->AIUpdate();
    EXPECT_EQ(burst->GetParticles().size(), 56u);
    burst->AIUpdate();
    EXPECT_EQ(burst->GetParticles().size(), 56u);
}

TEST_F(Sparkle, ExplosionFacesItsPointInEighths) {
    const CPoint from{100, 100};
    const std::pair<CPoint, int16_t> cases[] = {
        {{100, 200}, 0}, {{0, 200}, 2},    {{0, 100}, 4},    {{0, 0}, 6},      {{100, 0}, 8},
        {{200, 0}, 10},  {{200, 100}, 12}, {{200, 200}, 14}, {{150, 110}, 12}, {{103, 40}, 8},
    };
    for (auto [to, direction] : cases) {
        EXPECT_EQ(Cluster::ExplosionDirection(from, to), direction) << to.x << ", " << to.y;
    }

    auto made = std::make_unique<Cluster>(2, Cluster::TYPE_EXPLOSION, 25, 15, 1000, 10, 10);
    made->SetExplosionPoint({400, 500});
    Cluster* burst = Place(std::move(made));
    ASSERT_EQ(burst->GetParticles().size(), 3u * 14);
    // Facing south: the three sprays go south-east, south and south-west, 1000 units up.
    const CParticle* sprays[] = {&burst->GetParticles()[0], &burst->GetParticles()[14], &burst->GetParticles()[28]};
    EXPECT_EQ(sprays[0]->m_velocity.x, 700);
    EXPECT_EQ(sprays[1]->m_velocity.x, 0);
    EXPECT_EQ(sprays[1]->m_velocity.y, 1000);
    EXPECT_EQ(sprays[2]->m_velocity.x, -700);
    EXPECT_EQ(sprays[2]->m_velocity.z, 1000);
    EXPECT_EQ(burst->GetParticles()[1].m_gravity, 60);
}

TEST_F(Sparkle, StarsTwinkleAndWrap) {
    m_area->GetView().m_nAreaWidth = 1000;
    CGameObjectStar* star = CGameObjectStar::Create(*m_area, {3, 200}, CGameObjectStar::STILL_JITTER);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->GetPos(), (CPoint{987, 200}));
    EXPECT_GE(star->GetSpeed(), 1);
    EXPECT_LE(star->GetSpeed(), 9);

    // Standing still, it only twinkles in grey.
    for (int tick = 0; tick < 5; ++tick) {
        star->AIUpdate();
        const uint32_t color = star->GetParticles()[0].m_color;
        EXPECT_EQ(color, (color & 0xFF) * 0x010101u);
        EXPECT_GE(color & 0xFF, 128u);
    }
    EXPECT_EQ(star->GetPos(), (CPoint{987, 200}));

    // Drifting east without wrapping, it stops at the edge, unseen, and stays.
    star->m_direction = {20, 0};
    star->m_bWrap = false;
    for (int tick = 0; tick < 100 && star->m_bActive; ++tick) star->AIUpdate();
    EXPECT_EQ(star->GetPos().x, 995);
    EXPECT_FALSE(star->m_bVisible);
    EXPECT_NE(FindObject(star->GetId()), nullptr);
    star->RemoveSelf();
}

TEST_F(Sparkle, PictureSparksBounceUntilTheirBounceIsSpent) {
    auto made = std::make_unique<CSparkleClusterBam>("SPARK", Cluster::TYPE_EXPLOSION, 25, 0, 2, true);
    made->SetExplosionPoint({400, 400});
    CSparkleClusterBam* burst = Place(std::move(made), {400, 300}, 0);
    ASSERT_EQ(burst->GetSparks().size(), 2u);  // a picture burst has as many as it is asked for
    // A speed of 0 sends them nowhere.
    for (const CParticleBam& spark : burst->GetSparks()) {
        EXPECT_EQ(spark.m_velocity.x, 0);
        EXPECT_EQ(spark.m_velocity.y, 0);
        EXPECT_EQ(spark.m_nBounceSpeed, spark.m_velocity.z);
    }
    // Four frames: the picture's end counts as landing, so they are gone within its length.
    EXPECT_LE(TicksToEnd(burst, 10), 4);

    for (uint16_t type : {Cluster::TYPE_TRAVEL, Cluster::TYPE_CONJURE}) {
        CSparkleClusterBam* sparks = Place(std::make_unique<CSparkleClusterBam>("SPARK", type, 0, 1000, 15, false));
        EXPECT_EQ(sparks->GetSparks().size(), 15u) << type;
    }
    CSparkleClusterBam* none =
        Place(std::make_unique<CSparkleClusterBam>("SPARK", Cluster::TYPE_TRAVEL, 0, 1000, 0, false));
    EXPECT_EQ(TicksToEnd(none), 1);
}

TEST_F(Sparkle, APortalShowsSparksAboveAllAndItsPictureForFiveSeconds) {
    const auto listed = [&]<class T>(uint8_t list, T*) -> T* {
        m_area->SortLists();
        for (int32_t id : m_area->m_lVertical[list])
            if (auto* object = dynamic_cast<T*>(FindObject(id))) return object;
        return nullptr;
    };
    ShowTravelSparkle(*m_area, {300, 200});
    EXPECT_NE(listed(CGameObject::LIST_FLIGHT, static_cast<Cluster*>(nullptr)), nullptr);

    ShowPortalEffect(*m_area, "SPARK", {300, 200}, 12);
    CGameTemporal* portal = listed(CGameObject::LIST_FRONT, static_cast<CGameTemporal*>(nullptr));
    ASSERT_NE(portal, nullptr);
    EXPECT_EQ(portal->GetExactPosition(), (CPoint{300 << 10, 200 << 10}));
    EXPECT_EQ(portal->GetLifetime(), 150);
    uint32_t reason = 0;
    EXPECT_TRUE(portal->CanSaveGame(reason, false, false));
    EXPECT_EQ(TicksToEnd(portal, 200), 150);
}

}  // namespace

#include <algorithm>

#include "support/game/test_creature.h"
#include "world/creature/debris/debris.h"
#include "world/visuals/blood.h"
#include "writers/image_writers.h"

namespace {

constexpr uint16_t PIECE = 0x0100;  // an effect animation that loops
constexpr int PIECE_FRAMES = 4;

class Debris : public CreatureTest {
protected:
    void SetUp() override {
        const Image dot(2, 2, 0xFF0000F0);
        AnimationArt art;
        for (int i = 0; i < PIECE_FRAMES; ++i) art.frames.push_back({dot, {1, 1}});
        m_game.AddResource("piece.bam", WriteBam(art));
        m_game.AddResource("0100.ini", "[general]\n[effect]\nresref=PIECE\n");
        CreatureTest::SetUp();
    }

    static size_t Registered() { return Game().GetObjectArray().GetCount(); }
    size_t TimesListed(int32_t id, uint8_t list = CGameObject::LIST_FRONT) const {
        m_area->SortLists();
        return static_cast<size_t>(std::ranges::count(m_area->m_lVertical[list], id));
    }

    static CGameTemporal::Making Temporal(CPoint pixel, CPoint velocity = {}, int16_t lifetime = -1) {
        CGameTemporal::Making making;
        making.animationId = PIECE;
        making.position1024 = {pixel.x << 10, pixel.y << 10};
        making.velocity1024 = velocity;
        making.lifetime = lifetime;
        return making;
    }
    static CGameChunk::Making Chunk(CPoint pixel, CPoint velocity = {}, int32_t verticalSpeed = 0) {
        CGameChunk::Making making;
        making.animationId = PIECE;
        making.position = pixel;
        making.velocity = velocity;
        making.verticalSpeed = verticalSpeed;
        making.groundTime = 5;
        return making;
    }

    // Updates until the object is gone from the registry; the number of updates it took, or -1.
    static int UpdatesUntilGone(int32_t id, int most = 1000) {
        for (int n = 1; n <= most; ++n) {
            CGameObject* object = Game().GetObjectArray().Find(id);
            if (!object) return -1;
            object->AIUpdate();
            if (!Game().GetObjectArray().Find(id)) return n;
        }
        return -1;
    }
};

TEST_F(Debris, AChunkIsRegisteredAndPlacedOnceAndFreedOnce) {
    const size_t before = Registered();
    CGameChunk* chunk = CGameChunk::Create(*m_area, Chunk({100, 100}));
    ASSERT_NE(chunk, nullptr);
    const int32_t id = chunk->GetId();
    EXPECT_EQ(Registered(), before + 1);
    EXPECT_EQ(TimesListed(id), 1u);
    EXPECT_EQ(chunk->GetArea(), m_area);

    // It bounces, comes to rest and lies out its ground time.
    EXPECT_GT(UpdatesUntilGone(id), 5);
    EXPECT_EQ(Registered(), before);
    EXPECT_EQ(TimesListed(id), 0u);
    Game().GetObjectArray().FreeDeleted();
    EXPECT_EQ(Game().GetObjectArray().Find(id), nullptr);
}

TEST_F(Debris, ATemporalObjectLivesItsTicksOrItsSequence) {
    const std::pair<int16_t, int> cases[] = {{1, 1}, {7, 7}, {0, PIECE_FRAMES}};
    for (auto [lifetime, updates] : cases) {
        CGameTemporal* temporal = CGameTemporal::Create(*m_area, Temporal({100, 100}, {}, lifetime));
        ASSERT_NE(temporal, nullptr);
        EXPECT_EQ(temporal->GetObjectType(), CGameObject::TYPE_TEMPORAL);
        EXPECT_EQ(UpdatesUntilGone(temporal->GetId()), updates) << lifetime;
    }
}

TEST_F(Debris, OnlyAnEndlessTemporalObjectOutlastsSkippedTimeAndAllowsSaving) {
    CGameTemporal& endless = *CGameTemporal::Create(*m_area, Temporal({100, 100}, {}, -1));
    CGameTemporal& timed = *CGameTemporal::Create(*m_area, Temporal({120, 100}, {}, 50));
    CGameChunk& chunk = *CGameChunk::Create(*m_area, Chunk({140, 100}));
    uint32_t reason = 0;
    EXPECT_TRUE(endless.CanSaveGame(reason, false, false));
    EXPECT_EQ(reason, UINT32_MAX);
    EXPECT_FALSE(timed.CanSaveGame(reason, false, false));
    EXPECT_EQ(reason, 0xF00378u);
    EXPECT_TRUE(chunk.CanSaveGame(reason, false, false));

    for (int i = 0; i < 100; ++i) endless.AIUpdate();
    EXPECT_EQ(endless.GetLifetime(), -1);
    const int32_t endlessId = endless.GetId(), timedId = timed.GetId();
    EXPECT_TRUE(endless.CompressTime(10000));
    EXPECT_FALSE(timed.CompressTime(10000));
    EXPECT_NE(Game().GetObjectArray().Find(endlessId), nullptr);
    EXPECT_EQ(Game().GetObjectArray().Find(timedId), nullptr);
}

TEST_F(Debris, ATimeStopHoldsThemAll) {
    CGameTemporal& temporal = *CGameTemporal::Create(*m_area, Temporal({100, 100}, {1024, 0}, 10));
    CGameChunk& chunk = *CGameChunk::Create(*m_area, Chunk({100, 100}, {1, 0}, 4));
    Game().m_timeStop.ticksLeft = 30;
    Game().m_timeStop.casterId = temporal.GetId() + 1;
    temporal.AIUpdate();
    chunk.AIUpdate();
    EXPECT_EQ(temporal.GetLifetime(), 10);
    EXPECT_EQ(temporal.GetPos(), CPoint(100, 100));
    EXPECT_EQ(chunk.GetPos(), CPoint(100, 100));
    EXPECT_EQ(chunk.m_nHeight, 0);
}

class DebrisAtWalls : public Debris {
protected:
    void SetUp() override {
        Debris::SetUp();
        // Cell column 5 is a wall; cell (2, 2) is water.
        m_area = &MakeTestArea("AR0200",
                               {".....#....", ".....#....", "..~..#....", ".....#....", ".....#....", ".....#...."});
    }
};

TEST_F(DebrisAtWalls, ABouncingTemporalObjectTurnsBackOnlyWhereItsCellChanged) {
    struct Case {
        CPoint start, velocity, velocityAfter;
    };
    // Pixel 79 is the last of cell column 4; rows are 12 pixels high.
    const Case cases[] = {
        {{79, 30}, {2048, 1024}, {-2048, 1024}},   // into the wall, same row
        {{79, 35}, {2048, 2048}, {-2048, -2048}},  // into the wall and a new row at once
        {{70, 30}, {1024, 1024}, {1024, 1024}},    // along open ground
    };
    for (const Case& c : cases) {
        CGameTemporal& temporal = *CGameTemporal::Create(*m_area, Temporal(c.start, c.velocity, 20));
        temporal.AIUpdate();
        EXPECT_EQ(temporal.GetVelocity(), c.velocityAfter) << c.start.x << "," << c.start.y;
        EXPECT_LT(temporal.GetPos().x, 80);
        EXPECT_TRUE(temporal.IsShown());
    }
}

TEST_F(DebrisAtWalls, OthersVanishOrPassUnseenThroughWalls) {
    CGameTemporal::Making vanishing = Temporal({79, 30}, {2048, 0}, 20);
    vanishing.wallMode = CGameTemporal::COLLISION_DESTROY;
    EXPECT_EQ(UpdatesUntilGone(CGameTemporal::Create(*m_area, vanishing)->GetId(), 5), 1);

    CGameTemporal::Making ghost = Temporal({79, 30}, {16 << 10, 0}, 20);
    ghost.wallMode = CGameTemporal::COLLISION_PASSTHROUGH;
    CGameTemporal& passing = *CGameTemporal::Create(*m_area, ghost);
    passing.AIUpdate();
    EXPECT_FALSE(passing.IsShown());
    EXPECT_EQ(passing.GetPos().x, 95);
    passing.AIUpdate();
    EXPECT_TRUE(passing.IsShown());
}

TEST_F(DebrisAtWalls, AChunkSinksInWaterAndBouncesThreeTimesElsewhere) {
    // Water at cell (2, 2): pixels 32 to 47 across, 24 to 35 down.
    EXPECT_EQ(UpdatesUntilGone(CGameChunk::Create(*m_area, Chunk({40, 30}, {}, 3))->GetId(), 50), 3 + 3 + 1);

    CGameChunk& chunk = *CGameChunk::Create(*m_area, Chunk({20, 60}, {}, 3));
    int landings = 0;
    for (int i = 0; i < 200 && chunk.IsFlying(); ++i) {
        const uint8_t bounces = chunk.GetBouncesLeft();
        chunk.AIUpdate();
        EXPECT_LE(chunk.m_nHeight, 0);
        if (chunk.GetBouncesLeft() != bounces || !chunk.IsFlying()) ++landings;
    }
    EXPECT_FALSE(chunk.IsFlying());
    EXPECT_EQ(landings, 4);  // three bounces, then it lies still
    EXPECT_EQ(chunk.GetBouncesLeft(), 0);
}

TEST_F(DebrisAtWalls, AChunkGlancesOffAWall) {
    CGameChunk& chunk = *CGameChunk::Create(*m_area, Chunk({78, 60}, {3, 1}, 5));
    chunk.AIUpdate();
    EXPECT_EQ(chunk.GetVelocity(), CPoint(-3, 1));
    EXPECT_EQ(chunk.GetPos(), CPoint(75, 61));
}

using Shattering = Debris;

TEST_F(Shattering, ThrowsItsPiecesByKind) {
    struct Case {
        uint8_t kind;
        size_t fewest, most, blood;
        uint8_t color;
        uint16_t animation;
    };
    const Case cases[] = {
        {0, 10, 25, 0, 71, 0x100}, {1, 10, 25, 0, 72, 0x100}, {2, 7, 7, 1, 70, 0x230}, {3, 0, 0, 0, 72, 0x100}};
    for (const Case& c : cases) {
        CGameSprite& creature = AddCreature();
        const size_t before = Registered();
        creature.Shatter(c.kind);
        EXPECT_GE(Registered() - before, c.fewest) << int{c.kind};
        EXPECT_LE(Registered() - before, c.most) << int{c.kind};
        EXPECT_EQ(creature.m_bloodList.size(), c.blood);
        EXPECT_EQ(creature.m_baseStats.m_animationId, c.animation);
        EXPECT_EQ(creature.m_animation->GetAnimationId(), c.animation);
        for (const uint8_t color : creature.m_baseStats.m_colors) EXPECT_EQ(color, c.color);
        EXPECT_LE(creature.m_nHeight, 0);
        EXPECT_GT(creature.m_pose.m_nFallVelocity, 0);
    }
}

TEST_F(Shattering, PiecesFlyOffAndAreGoneInTime) {
    CGameSprite& creature = AddCreature();
    const std::vector<int32_t> before = Game().GetObjectArray().GetIds();
    creature.Shatter(2);
    std::vector<int32_t> pieces;
    for (const int32_t id : Game().GetObjectArray().GetIds()) {
        if (std::ranges::find(before, id) == before.end()) pieces.push_back(id);
    }
    ASSERT_EQ(pieces.size(), 7u);
    for (const int32_t id : pieces) {
        EXPECT_EQ(TimesListed(id), 1u);
        EXPECT_GT(UpdatesUntilGone(id), 128) << id;
    }
    Game().GetObjectArray().FreeDeleted();
    EXPECT_EQ(Game().GetObjectArray().GetIds(), before);
}

TEST_F(Shattering, ACreatureInNoAreaOnlyFalls) {
    CGameSprite* creature = MakeCreature(MakeCreaturePlan());
    ASSERT_NE(creature, nullptr);
    const size_t before = Registered();
    const uint16_t animation = creature->m_baseStats.m_animationId;
    creature->Shatter(0);
    EXPECT_EQ(Registered(), before);
    EXPECT_EQ(creature->m_baseStats.m_animationId, animation);
}

}  // namespace

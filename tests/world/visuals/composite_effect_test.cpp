#include <algorithm>

#include "effect_fixture.h"

namespace {

class CompositeEffect : public EffectTest {
protected:
    static std::vector<int32_t> Ids() {
        Game().GetObjectArray().FreeDeleted();
        std::vector<int32_t> ids = Game().GetObjectArray().GetIds();
        std::ranges::sort(ids);
        return ids;
    }
};

TEST_F(CompositeEffect, FollowsItsCreatureAndLeavesTheRegistryAsItFoundIt) {
    CGameSprite& creature = AddCreature(MakeCreaturePlan(), {100, 100});
    const std::vector<int32_t> before = Ids();

    const int32_t id = CVisualEffect::Load("halo", m_area, creature.GetPos(), creature.GetId(), {-1, -1}, 0, true, -1);
    ASSERT_NE(id, NO_OBJECT);
    Tick(id);
    ASSERT_NE(OnlyCell(*Effect(id)), nullptr);
    EXPECT_EQ(creature.m_highlight.m_nVisualEffectId, id);

    creature.m_pos = {200, 150};
    Tick(id);
    EXPECT_EQ(Effect(id)->GetPos(), (CPoint{200, 150}));
    EXPECT_EQ(OnlyCell(*Effect(id))->GetPos(), (CPoint{205, 150}));
    EXPECT_EQ(OnlyCell(*Effect(id))->GetArea(), m_area);

    // The effect ends with its creature, and takes its cell with it.
    const int32_t creatureId = creature.GetId();
    creature.Destroy();
    Tick(id);
    std::vector<int32_t> expected = before;
    std::erase(expected, creatureId);
    EXPECT_EQ(Ids(), expected);
}

TEST_F(CompositeEffect, AFollowingEffectFreesTheCreaturesSlotWhenItEnds) {
    CGameSprite& creature = AddCreature();
    const std::vector<int32_t> before = Ids();
    const auto follow = [&](const char* name) {
        return CVisualEffect::Load(name, m_area, creature.GetPos(), creature.GetId(), {-1, -1}, 0, true, -1);
    };

    // A cell that plays its ten frames once.
    const int32_t first = follow("once");
    const int32_t second = follow("ring");
    Tick(first);
    Tick(second);
    EXPECT_EQ(Effect(second), nullptr) << "the slot is taken";
    Tick(first, EffectTest::FRAMES + 1);
    EXPECT_EQ(Effect(first), nullptr);
    EXPECT_EQ(creature.m_highlight.m_nVisualEffectId, NO_OBJECT);
    EXPECT_EQ(Ids(), before);

    const int32_t third = follow("ring");
    Tick(third, 3);
    EXPECT_NE(Effect(third), nullptr);
    EXPECT_EQ(creature.m_highlight.m_nVisualEffectId, third);
}

TEST_F(CompositeEffect, ASlotHeldByAnEffectThatIsGoneIsFree) {
    CGameSprite& creature = AddCreature();
    const auto follow = [&] {
        return CVisualEffect::Load("ring", m_area, creature.GetPos(), creature.GetId(), {-1, -1}, 0, true, -1);
    };
    // Taken away without ending, as a registry purge does: the creature still names it.
    const int32_t lost = follow();
    Tick(lost);
    ASSERT_EQ(creature.m_highlight.m_nVisualEffectId, lost);
    Effect(lost)->Destroy();
    Game().GetObjectArray().FreeDeleted();

    const int32_t next = follow();
    Tick(next);
    ASSERT_NE(Effect(next), nullptr);
    EXPECT_EQ(creature.m_highlight.m_nVisualEffectId, next);
}

TEST_F(CompositeEffect, AComponentFiresOnItsTicksAndAgainEveryPeriod) {
    CVEFEvent sound{.m_startTick = 2, .m_repeat = 5, .m_kind = 0, .m_name = "NOSOUND"};
    CVEFEvent nested{.m_startTick = 1, .m_kind = CVEFEvent::KIND_EFFECT, .m_name = "ONCE"};
    CVisualEffect* placed =
        CVisualEffect::Activate(std::make_unique<CVisualEffect>(), m_area, {300, 300}, 0, CGameObject::LIST_FRONT);
    ASSERT_NE(placed, nullptr);
    placed->m_components = {sound, nested};
    const int32_t id = placed->GetId();
    const size_t objects = Registered();

    std::vector<int32_t> startTicks;
    for (int tick = 0; tick < 13; ++tick) {
        Tick(id);
        startTicks.push_back(Effect(id)->m_components.front().m_startTick);
    }
    EXPECT_EQ(startTicks, (std::vector<int32_t>{2, 2, 7, 7, 7, 7, 7, 12, 12, 12, 12, 12, 17}));
    // The nested effect started here, once, with its own cell.
    EXPECT_EQ(Effect(id)->m_components.size(), 1u);
    EXPECT_EQ(Registered(), objects + 2);
}

TEST_F(CompositeEffect, WithNothingToRunItEndsAtOnceUnlessKept) {
    for (const bool kept : {false, true}) {
        auto made = std::make_unique<CVisualEffect>();
        if (kept) made->m_flags |= CVisualEffect::FLAG_KEEP;
        const int32_t id = CVisualEffect::Activate(std::move(made), m_area, {50, 50}, 0, 0)->GetId();
        Tick(id);
        EXPECT_EQ(Effect(id) != nullptr, kept);
    }
}

TEST_F(CompositeEffect, MovesBySpeedOrJumps) {
    // Heights are kept stretched by 4/3; 120 comes back from that whole.
    const int32_t walking = CVisualEffect::Load("ring", m_area, {100, 120}, NO_OBJECT, {200, 120}, 0, false, 2);
    const int32_t jumping = CVisualEffect::Load("ring", m_area, {100, 120}, NO_OBJECT, {200, 120}, 0, false, -1);
    Tick(walking, 5);
    Tick(jumping);
    EXPECT_EQ(Effect(walking)->GetPos(), (CPoint{110, 120}));
    EXPECT_EQ(Effect(jumping)->GetPos(), (CPoint{200, 120}));
    // Within speed + 1 it stays short of the point.
    Tick(walking, 60);
    EXPECT_GE(Effect(walking)->GetPos().x, 197);
    EXPECT_LT(Effect(walking)->GetPos().x, 200);
}

TEST_F(CompositeEffect, ANameThatIsNoEffectStartsNothing) {
    const size_t objects = Registered();
    EXPECT_EQ(CVisualEffect::Load("nothing", m_area, {10, 10}, NO_OBJECT, {-1, -1}, 0, false, -1), NO_OBJECT);
    EXPECT_EQ(CVisualEffect::Load("glow", m_area, {10, 10}, NO_OBJECT, {-1, -1}, 0, false, -1) != NO_OBJECT, true);
    EXPECT_EQ(Registered(), objects + 2);  // the bare animation and its effect
}

TEST_F(CompositeEffect, ACreatureHoldsEachOverlayOnce) {
    CGameSprite& creature = AddCreature();
    creature.AddVVC("ring");
    creature.AddVVC("RING");
    creature.AddVVC("glow");
    auto* holder = Effect(creature.m_highlight.m_nVisualEffectId);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->m_cellIds.size(), 2u);

    creature.RemoveVVC("ring", 0);
    creature.RemoveVVC("glow", CVEFVidCell::KIND_VVC);
    EXPECT_EQ(holder->m_cellIds.size(), 2u) << "kind 0 removes nothing, and the animation is no VVC";
    creature.RemoveVVC("ring", CVEFVidCell::KIND_VVC);
    creature.RemoveVVC("glow", CVEFVidCell::KIND_BAM);
    EXPECT_TRUE(holder->m_cellIds.empty());

    // What a rebuild does not attach again goes at the next update.
    creature.AddVVC("ring");
    holder->SetAllDelete();
    holder->AIUpdate();
    EXPECT_TRUE(holder->m_cellIds.empty());
    EXPECT_NE(Effect(holder->GetId()), nullptr) << "the holder is kept";
}

}  // namespace

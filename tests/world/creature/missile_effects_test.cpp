#include "equipped_fixture.h"
#include "net/messages/message_handler.h"
#include "world/projectiles/projectile.h"

namespace {

using Effect = CGameEffect;

constexpr uint16_t ARROW_PROJECTILE = 7;

// A projectile of a known type, which the factory would otherwise make from its resource.
struct TestArrow : CProjectile {
    TestArrow() { m_projectileType = ARROW_PROJECTILE; }
};

// Each effect is told apart by its first parameter.
Item_effect_st Marked(int32_t mark, uint8_t targetType) {
    return {.opcode = OPCODE_BLUR, .targetType = targetType, .param1 = mark, .duration = 60};
}

std::vector<int32_t> MarksIn(const CGameEffectList& list) {
    std::vector<int32_t> marks;
    for (const auto& effect : list) marks.push_back(effect->m_param1);
    return marks;
}

class MissileEffects : public EquippedTest {
protected:
    void SetUp() override {
        EquippedTest::SetUp();
        Define("BOW", {.type = ITEM_BOW},
               {{{.attackType = Item_ability_st::ATTACK_LAUNCHER, .usage = Item_ability_st::USAGE_WEAPON},
                 {Marked(20, Effect::TARGET_BY_PROJECTILE), Marked(21, Effect::TARGET_AREA)}}});
        Define("ARROW", {.type = ITEM_ARROW, .maxStack = 40},
               {{{.attackType = Item_ability_st::ATTACK_RANGED,
                  .usage = Item_ability_st::USAGE_WEAPON,
                  .launcher = Item_ability_st::LAUNCHER_BOW},
                 {Marked(10, Effect::TARGET_BY_PROJECTILE), Marked(11, 0), Marked(12, Effect::TARGET_CREATURE),
                  Marked(13, Effect::TARGET_OWN_KIND), Marked(14, 12),
                  Marked(15, Effect::TARGET_PROJECTILE_OR_CREATURE), Marked(16, Effect::TARGET_AREA_BUT_CREATURE)}}});
    }
};

TEST_F(MissileEffects, EachEffectGoesWhereItsTargetTypeSays) {
    CGameSprite& archer = PlaceCreature(CAIObjectType::EA_ENEMY, {100, 100});
    CGameSprite& bystander = PlaceCreature(CAIObjectType::EA_ENEMY, {300, 200});
    Give(archer, WEAPON, "BOW");
    CItem& arrows = Give(archer, QUIVER, "ARROW", 12);
    // Of the ranged-hit effects even one that names nowhere flies; the list itself is left as it was.
    archer.m_derivedStats.m_rangedEffects.push_back(COwnedEffect(Effect::Create(Marked(30, 0))));
    archer.m_derivedStats.m_rangedEffects.push_back(COwnedEffect(Effect::Create(Marked(31, Effect::TARGET_AREA))));
    const int32_t targetId = bystander.GetId();
    const CPoint aim{300, 200};

    TestArrow arrow;
    Messages().ClearMessages();
    archer.LoadProjectile(&arrow, &arrows, 0, aim, targetId);

    EXPECT_EQ(MarksIn(arrow.GetEffects()), (std::vector<int32_t>{10, 15, 20, 30}))
        << "the arrow's, then the bow's, then the archer's own";
    for (const auto& effect : arrow.GetEffects()) {
        EXPECT_EQ(effect->m_projectileType, ARROW_PROJECTILE) << effect->m_param1;
        EXPECT_EQ(effect->m_sourceId, archer.GetId()) << effect->m_param1;
        EXPECT_EQ(effect->m_sourcePoint, archer.GetPos()) << effect->m_param1;
        EXPECT_EQ(effect->m_targetPoint, aim) << effect->m_param1;
        EXPECT_EQ(effect->m_sourceTargetId, targetId) << effect->m_param1;
        const int32_t expected = effect->m_param1 == 15 ? Effect::RESIST_IGNORE_MAGIC_RESISTANCE : 0;
        EXPECT_EQ(effect->m_resistFlags, expected) << effect->m_param1;
    }
    EXPECT_EQ(archer.m_derivedStats.m_rangedEffects.size(), 2u);

    // The others go by message: to the archer itself, or a copy to each in the area (but the archer, for one).
    Messages().AsynchronousUpdate();
    EXPECT_EQ(MarksIn(archer.m_timedEffectList), (std::vector<int32_t>{12, 21, 31}));
    EXPECT_EQ(MarksIn(bystander.m_timedEffectList), (std::vector<int32_t>{16, 21, 31}));
    for (const auto& effect : bystander.m_timedEffectList) {
        EXPECT_EQ(effect->m_resistFlags & Effect::RESIST_AREA_DELIVERY, Effect::RESIST_AREA_DELIVERY)
            << effect->m_param1 << " escapes the protections by level";
    }
    for (const auto& effect : archer.m_timedEffectList) {
        if (effect->m_param1 == 12) {
            EXPECT_EQ(effect->m_resistFlags & Effect::RESIST_AREA_DELIVERY, 0);
        }
    }
}

TEST_F(MissileEffects, OwnSideOfACreatureOutsideThePartyIsItsSpecificKind) {
    Define("SHOT", {.type = ITEM_ARROW},
           {{{.attackType = Item_ability_st::ATTACK_RANGED, .usage = Item_ability_st::USAGE_WEAPON},
             {Marked(40, Effect::TARGET_OWN_SIDE), Marked(41, Effect::TARGET_AREA_BUT_PARTY)}}});
    CGameSprite& archer = PlaceCreature(CAIObjectType::EA_ENEMY, {100, 100});
    CGameSprite& kin = PlaceCreature(CAIObjectType::EA_ENEMY, {200, 100});
    CGameSprite& other = PlaceCreature(CAIObjectType::EA_ENEMY, {300, 100});
    CGameSprite& member = PlaceMember(0, {400, 100});
    CAIObjectType type = archer.GetAIType();
    type.m_nSpecific = 5;
    archer.SetAIType(type, true, true);
    type = kin.GetAIType();
    type.m_nSpecific = 5;
    kin.SetAIType(type, true, true);
    CItem& shot = Give(archer, QUIVER, "SHOT");

    TestArrow arrow;
    Messages().ClearMessages();
    archer.LoadProjectile(&arrow, &shot, 0, {300, 100}, other.GetId());
    Messages().AsynchronousUpdate();

    EXPECT_TRUE(arrow.GetEffects().IsEmpty());
    EXPECT_EQ(MarksIn(archer.m_timedEffectList), (std::vector<int32_t>{40, 41}));
    EXPECT_EQ(MarksIn(kin.m_timedEffectList), (std::vector<int32_t>{40, 41}));
    EXPECT_EQ(MarksIn(other.m_timedEffectList), (std::vector<int32_t>{41}));
    EXPECT_TRUE(member.m_timedEffectList.IsEmpty()) << "the party is spared the second";
}

TEST_F(MissileEffects, NothingIsLoadedWithoutAnAbilityOrAProjectile) {
    CGameSprite& archer = PlaceCreature(CAIObjectType::EA_ENEMY);
    CItem& arrows = Give(archer, QUIVER, "ARROW", 12);
    TestArrow arrow;
    Messages().ClearMessages();
    archer.LoadProjectile(&arrow, &arrows, 1, {0, 0}, NO_OBJECT);
    archer.LoadProjectile(&arrow, nullptr, 0, {0, 0}, NO_OBJECT);
    archer.LoadProjectile(nullptr, &arrows, 0, {0, 0}, NO_OBJECT);
    EXPECT_TRUE(arrow.GetEffects().IsEmpty());
    EXPECT_EQ(Messages().GetCount(), 0u);
}

}  // namespace

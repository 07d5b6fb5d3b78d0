// Mirror images, stone skins, the seven eyes and the wards, on a creature in a running game: how many each gives, how
// blows use them up, and when they end.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "res/dimm.h"
#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "video/image.h"
#include "world/effects/opcodes/damage.h"
#include "world/game/game.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/attached_object.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

using Effect = CGameEffect;
using Stats = CDerivedStats;
using D = CGameEffectDamage;

constexpr int16_t HIT_POINTS = 40;
constexpr char EYE_ABILITY[] = "SPEYE1";

class CountedProtections : public CreatureTest {
protected:
    void SetUp() override {
        m_game.AddResource("SPEYE1.spl", WriteSpell({.type = SpellHeader::TYPE_INNATE, .level = 1}, {{}}));
        CreatureTest::SetUp();
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.hitPoints = plan.maxHitPoints = HIT_POINTS;
        m_creature = &AddCreature(plan);
        m_game.Step();
    }

    Effect* Give(Item_effect_st record, int32_t casterLevel = 0) {
        record.timing = Effect::EFFECTTYPE_TIME;
        record.duration = 600;
        auto effect = Effect::Create(record);
        effect->m_casterLevel = casterLevel;
        Effect* given = effect.get();
        m_creature->AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
        Settle();
        return given;
    }

    // Lets the messages of the last rebuild run, then rebuilds.
    void Settle() {
        m_game.Step();
        m_creature->m_rebuild.m_bEffectsChanged = true;
        m_creature->ProcessEffectList(true);
        m_game.Step();
    }

    void Strike(int32_t amount, uint32_t type = D::TYPE_CRUSHING) {
        m_creature->AddEffect(
            Effect::Create({.opcode = OPCODE_DAMAGE, .param1 = amount, .param2 = static_cast<int32_t>(type)}),
            CGameAIBase::EFFECT_LIST_TIMED, false, true);
        Settle();
    }

    const Effect* Find(uint16_t opcode, int n = 0) const {
        for (const auto& effect : m_creature->m_timedEffectList)
            if (effect->m_opcode == opcode && n-- == 0) return effect.get();
        return nullptr;
    }
    int Listed(uint16_t opcode) const {
        int count = 0;
        for (const auto& effect : m_creature->m_timedEffectList) count += effect->m_opcode == opcode;
        return count;
    }
    int16_t HitPoints() const { return m_creature->m_baseStats.m_hitPoints; }
    int32_t Stat(int16_t id) const { return m_creature->GetActiveStats().GetAtOffset(id); }

    CGameSprite* m_creature = nullptr;
};

}  // namespace

TEST_F(CountedProtections, MirrorImagesAreCountedByCasterLevelAndEachTakesOneBlow) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 2}, {9, 5}, {20, 8}};
    for (const auto& [level, images] : cases) {
        Give({.opcode = OPCODE_MIRROR_IMAGE}, level);
        EXPECT_EQ(Listed(OPCODE_MIRROR_IMAGE), 0) << level << ": the launcher goes at once";
        const Effect* run = Find(OPCODE_MIRROR_IMAGE_RUN);
        ASSERT_TRUE(run) << level;
        EXPECT_EQ(run->m_param1, images) << level;
        EXPECT_EQ(m_creature->m_mirrorImageCount, images) << level;
        EXPECT_TRUE(m_creature->GetActiveStats().HasState(STATE_MIRRORIMAGE));
        m_creature->m_timedEffectList.RemoveAllOfType(m_creature, OPCODE_MIRROR_IMAGE_RUN);
        Settle();
        EXPECT_EQ(m_creature->m_mirrorImageCount, 0) << "gone with their effect";
    }

    Give({.opcode = OPCODE_MIRROR_IMAGE_RUN, .param1 = 3});
    for (int blow = 1; blow <= 3; ++blow) {
        Strike(5);
        EXPECT_EQ(HitPoints(), HIT_POINTS) << "blow " << blow;
        EXPECT_EQ(m_creature->m_mirrorImageCount, 3 - blow);
    }
    EXPECT_EQ(Listed(OPCODE_MIRROR_IMAGE_RUN), 0) << "ended with the last image";
    Strike(5);
    EXPECT_EQ(HitPoints(), HIT_POINTS - 5);
}

TEST_F(CountedProtections, StoneSkinsAreRolledOnceAndTheLastOneLostEndsThem) {
    const Effect* skins = Give({.opcode = OPCODE_STONE_SKINS, .param1 = 2, .param2 = 1, .diceCount = 1, .diceSize = 4});
    const int32_t count = skins->m_param1;
    EXPECT_GE(count, 3);
    EXPECT_LE(count, 6);
    Settle();
    EXPECT_EQ(skins->m_param1, count) << "not rolled again";
    EXPECT_EQ(Stat(Stats::OFFSET_STONESKINS), count);
    EXPECT_TRUE(m_creature->IsOnPortraitIconList(80));

    for (int skin = 1; skin <= count; ++skin) {
        Strike(4, D::TYPE_SLASHING);
        EXPECT_EQ(HitPoints(), HIT_POINTS) << "skin " << skin;
    }
    EXPECT_EQ(Listed(OPCODE_STONE_SKINS), 0);
    EXPECT_FALSE(m_creature->IsOnPortraitIconList(80));
    Strike(4, D::TYPE_FIRE);
    EXPECT_EQ(HitPoints(), HIT_POINTS - 4);

    Give({.opcode = OPCODE_STONE_SKINS, .param1 = 1, .special = 101});
    EXPECT_TRUE(m_creature->IsOnPortraitIconList(101));
    Strike(4, D::TYPE_FIRE);
    EXPECT_EQ(Find(OPCODE_STONE_SKINS)->m_param1, 1) << "fire is not a blow that stone stops";
}

TEST_F(CountedProtections, TheCloakOfWardingTakesHarmFirstAndWearsDown) {
    Give({.opcode = OPCODE_CLOAK_OF_WARDING, .param1 = 10});
    EXPECT_EQ(m_creature->m_visuals.m_cloakOfWarding, 10);
    Strike(4);
    EXPECT_EQ(HitPoints(), HIT_POINTS);
    EXPECT_EQ(Find(OPCODE_CLOAK_OF_WARDING)->m_param1, 6);
    Strike(8);
    EXPECT_EQ(HitPoints(), HIT_POINTS - 2);
    EXPECT_EQ(Listed(OPCODE_CLOAK_OF_WARDING), 0);
    EXPECT_EQ(m_creature->m_visuals.m_cloakOfWarding, 0);
}

// In the campaign every blow at a mirrored creature is thrown back, and the mirror is spent by the blows.
TEST_F(CountedProtections, APainMirrorIsSpentByTheBlowsItThrowsBack) {
    ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    Give({.opcode = OPCODE_PAIN_MIRROR, .param1 = 2});
    ASSERT_EQ(m_creature->m_visuals.m_painMirrorCount, 2);
    Strike(1);
    EXPECT_EQ(m_creature->m_visuals.m_painMirrorCount, 1) << "a rebuild drew the mirror whole again";
    EXPECT_EQ(Find(OPCODE_PAIN_MIRROR)->m_param1, 1);
    Strike(1);
    EXPECT_EQ(m_creature->m_visuals.m_painMirrorCount, 0);
    EXPECT_EQ(Listed(OPCODE_PAIN_MIRROR), 0);
    Strike(1);
    EXPECT_EQ(m_creature->m_visuals.m_painMirrorCount, 0);
}

// The campaign's ward, shield and mirror come with their pictures rather than with the counted effects, and a blow
// wears them down all the same.
TEST_F(CountedProtections, TheCampaignsProtectionsTakeTheBlowsAsTheCountedOnesDo) {
    using Attached = CProjectileOVKSpriteAttachedObject;
    ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
    dimmServiceFromMemory("WARD", RES_BAM, WriteBam({{{Image(8, 8, 0xFFFFFFFF), {0, 8}}}, {{0}}}));
    const auto count = [&](int16_t SpriteVisuals::*member) {
        return [this, member] { return m_creature->m_visuals.*member; };
    };
    struct Case {
        int32_t kind;
        int32_t blow;
        std::function<int32_t()> left;
        int32_t leftAfter;
        int16_t hitPointsAfter;
    };
    const Case cases[] = {
        {Attached::KIND_WARD, 8, count(&SpriteVisuals::m_cloakOfWarding), 0, HIT_POINTS - 3},
        {Attached::KIND_WARD, 2, count(&SpriteVisuals::m_cloakOfWarding), 3, HIT_POINTS},
        {Attached::KIND_SHIELD, 2, count(&SpriteVisuals::m_armorPoints), 3, HIT_POINTS - 2},
        {Attached::KIND_FIRST_AURA, 1, [this] { return int32_t{m_creature->m_visuals.m_painMirrorCount}; }, 4,
         HIT_POINTS - 1},
    };
    for (const Case& c : cases) {
        m_creature->m_baseStats.m_hitPoints = HIT_POINTS;
        m_creature->m_visuals.m_cloakOfWarding = 0;  // what the case before left
        auto picture = Effect::DecodeEffect(
            {.opcode = OPCODE_ATTACHED_OBJECT_VFX, .param2 = 64, .timing = Effect::EFFECTTYPE_PERMANENT});
        picture->m_resource = CResRef("WARD");
        picture->m_school = c.kind;
        picture->m_secondaryType = 5;
        picture->m_duration = 600;
        picture->ApplyEffect(m_creature);
        ASSERT_EQ(c.left(), 5) << c.kind;
        Strike(c.blow);
        EXPECT_EQ(c.left(), c.leftAfter) << c.kind;
        EXPECT_EQ(HitPoints(), c.hitPointsAfter) << c.kind;
    }
}

// A warded creature shows the ward taking the blow: before the creature when the blow comes from in front of it,
// beneath it when it comes from behind, turned to face the blow.
TEST_F(CountedProtections, AWardedBlowShowsTheWardOnTheSideItCameFrom) {
    using Picture = CProjectileOVKGameAnimatingObject;
    Give({.opcode = OPCODE_GUARDIAN_MANTLE});
    ASSERT_TRUE(m_creature->m_visuals.m_guardianMantle);
    const CPoint at = m_creature->GetPos();
    const std::pair<CPoint, uint8_t> cases[] = {
        {at + CPoint{0, -100}, CGameObject::LIST_FLIGHT},
        {at + CPoint{0, 100}, CGameObject::LIST_BACK},
    };
    std::set<int32_t> seen;
    for (const auto& [from, list] : cases) {
        const int16_t direction = m_creature->GetDirection(from);
        auto blow = Effect::Create({.opcode = OPCODE_DAMAGE, .param1 = 1}, from, NO_OBJECT);
        m_creature->AddEffect(std::move(blow), CGameAIBase::EFFECT_LIST_TIMED, false, true);
        m_creature->ProcessEffectList(true);

        m_area->SortLists();
        std::vector<std::pair<const Picture*, uint8_t>> shown;
        for (uint8_t each = 0; each < m_area->m_lVertical.size(); ++each) {
            for (int32_t id : m_area->m_lVertical[each]) {
                const auto* picture = dynamic_cast<const Picture*>(FindObject(id));
                if (picture && seen.insert(id).second) shown.emplace_back(picture, each);
            }
        }
        ASSERT_EQ(shown.size(), 1u) << direction;
        const auto [picture, shownIn] = shown.front();
        EXPECT_EQ(shownIn, list) << direction;
        EXPECT_TRUE(picture->GetLRMirroring());
        EXPECT_EQ(picture->m_heading, direction);
        EXPECT_TRUE(picture->m_bClippedByWalls);
    }
}

TEST_F(CountedProtections, OnlyOneWardOfAKindWorksAndDeathEndsAllButTheArmour) {
    Give({.opcode = OPCODE_PAIN_MIRROR, .param1 = 3});
    Give({.opcode = OPCODE_PAIN_MIRROR, .param1 = 5});
    ASSERT_EQ(Listed(OPCODE_PAIN_MIRROR), 1);
    EXPECT_EQ(Find(OPCODE_PAIN_MIRROR)->m_param1, 3) << "the first keeps working";
    EXPECT_EQ(m_creature->m_visuals.m_painMirrorCount, 3);

    Give({.opcode = OPCODE_CLOAK_OF_WARDING, .param1 = 10});
    Give({.opcode = OPCODE_GUARDIAN_MANTLE});
    Give({.opcode = OPCODE_ARMOR, .param1 = 4});
    EXPECT_TRUE(m_creature->m_visuals.m_guardianMantle);
    EXPECT_EQ(m_creature->m_visuals.m_armorPoints, 4);

    m_creature->m_baseStats.m_generalState |= STATE_DEAD;
    Settle();
    EXPECT_EQ(Listed(OPCODE_PAIN_MIRROR), 0);
    EXPECT_EQ(Listed(OPCODE_CLOAK_OF_WARDING), 0);
    EXPECT_EQ(Listed(OPCODE_GUARDIAN_MANTLE), 0);
    EXPECT_EQ(Listed(OPCODE_ARMOR), 1);
}

TEST_F(CountedProtections, ASpentArmourTakesTheRestOfItsSpellAlong) {
    Effect* armour = Give({.opcode = OPCODE_ARMOR, .param1 = 3});
    armour->m_sourceRes = "SPARMOUR";
    Effect* sameSpell = Give({.opcode = OPCODE_DEX, .param1 = 2});
    sameSpell->m_sourceRes = "SPARMOUR";
    Effect* other = Give({.opcode = OPCODE_CON, .param1 = 2});
    other->m_sourceRes = "SPOTHER";
    Settle();
    EXPECT_EQ(Stat(Stats::OFFSET_DEX), 12);
    EXPECT_EQ(m_creature->m_visuals.m_armorPoints, 3);
    EXPECT_EQ(Listed(OPCODE_ARMOR), 1);

    Strike(5);
    EXPECT_EQ(HitPoints(), HIT_POINTS - 5) << "the armour wears down, and does not lessen the blow";
    EXPECT_EQ(Listed(OPCODE_ARMOR), 0);
    EXPECT_EQ(Listed(OPCODE_DEX), 0);
    EXPECT_EQ(Stat(Stats::OFFSET_DEX), 10);
    EXPECT_EQ(Stat(Stats::OFFSET_CON), 12) << "counted although the removal cut the pass";

    // One that no spell gave takes nothing along.
    Give({.opcode = OPCODE_ARMOR, .param1 = 1});
    Give({.opcode = OPCODE_DEX, .param1 = 2});
    Strike(5);
    EXPECT_EQ(Listed(OPCODE_ARMOR), 0);
    EXPECT_EQ(Stat(Stats::OFFSET_DEX), 12);
}

TEST_F(CountedProtections, ASecondCopyOfAnOpenEyeEndsAndLeavesTheFirstItsAbility) {
    const auto knowsAbility = [&] {
        return m_creature->GetKnownSpellIndex(SpellBook::INNATE, CResRef(EYE_ABILITY), 0) >= 0;
    };
    Give({.opcode = OPCODE_SEVEN_EYES_RUN, .param1 = 7, .resource = "EYES"});
    Give({.opcode = OPCODE_SEVEN_EYES, .param1 = 40, .resource = EYE_ABILITY});
    EXPECT_TRUE(knowsAbility());
    Give({.opcode = OPCODE_SEVEN_EYES, .param1 = 40, .resource = EYE_ABILITY});
    EXPECT_EQ(Listed(OPCODE_SEVEN_EYES), 1);
    EXPECT_TRUE(knowsAbility());
    EXPECT_EQ(Find(OPCODE_SEVEN_EYES_RUN)->m_param1, 7);

    m_creature->m_timedEffectList.RemoveAllOfType(m_creature, OPCODE_SEVEN_EYES);
    EXPECT_FALSE(knowsAbility());
    EXPECT_EQ(Find(OPCODE_SEVEN_EYES_RUN)->m_param1, 6) << "one eye fewer to draw";
}

TEST_F(CountedProtections, ACountBelowNothingGivesNoProtection) {
    for (const uint16_t opcode : {OPCODE_MIRROR_IMAGE_RUN, OPCODE_CLOAK_OF_WARDING, OPCODE_PAIN_MIRROR}) {
        Give({.opcode = opcode, .param1 = -3});
        EXPECT_EQ(Listed(opcode), 0) << opcode;
        Strike(5);
    }
    EXPECT_EQ(HitPoints(), HIT_POINTS - 15) << "every blow landed";
    EXPECT_EQ(m_creature->m_mirrorImageCount, 0);
    EXPECT_EQ(m_creature->m_visuals.m_cloakOfWarding, 0);
}

#include "world/projectiles/touch_spells.h"

#include <algorithm>

#include "support/engine_mode.h"
#include "support/game/test_creature.h"
#include "world/game/object_array.h"
#include "world/projectiles/animating_object.h"
#include "world/projectiles/marked_effects.h"

namespace {

constexpr uint8_t PERSON = 1;  // any general kind but the undead
// The mark of the spell's own effect: blur does not stay on a creature of the campaign.
constexpr uint16_t OWN = OPCODE_COLOR_GLOW_SOLID;

class TouchSpells : public CreatureTest {
protected:
    CGameSprite& Creature(uint8_t general = PERSON, CPoint at = {320, 300}, uint32_t flags = 0) {
        CreatureFilePlan plan = MakeCreaturePlan(CAIObjectType::EA_ENEMY);
        plan.general = general;
        plan.flags = flags;
        return AddCreature(plan, at);
    }
    // The fizzles that show where a spell failed: the only pictures that these spells place.
    static size_t Fizzles() {
        size_t count = 0;
        for (int32_t id : Game().GetObjectArray().GetIds())
            count += dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(id)) != nullptr;
        return count;
    }
    // The fizzles that it showed: with no picture to play they go on the next tick.
    size_t Cast(uint16_t id, int32_t casterId, CGameSprite& target) {
        CProjectile* spell = CProjectile::DecodeProjectile(id, nullptr, 5, nullptr);
        spell->AddEffect(Marked(3, CGameEffect::TARGET_BY_PROJECTILE, OWN));
        const size_t before = Fizzles();
        EXPECT_FALSE(spell->Fire(m_area, casterId, target.GetId(), target.GetPos(), 0, 0));
        const size_t shown = Fizzles() - before;
        Tick(2);
        return shown;
    }
};

TEST_F(TouchSpells, EmbalmingTakesOnlyTheUndeadAndTheClassSwitcherAndFizzlesOnTheLiving) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Creature(PERSON, {280, 300});
    constexpr uint32_t CLASS_SWITCH = 0x08 | 0x10 | 0x40;  // all three, in the creature file's flags
    const struct {
        uint8_t general;
        uint32_t flags;
        bool takes;
    } cases[] = {{CAIObjectType::G_UNDEAD, 0, true},
                 {PERSON, CLASS_SWITCH, true},
                 {PERSON, 0x08 | 0x10, false},
                 {PERSON, 0, false}};
    for (auto [general, flags, takes] : cases) {
        CGameSprite& target = Creature(general, {320, 300}, flags);
        const size_t fizzles = Cast(289, caster.GetId(), target);
        EXPECT_EQ(MarksIn(target, OWN), takes ? std::vector<int32_t>{3} : std::vector<int32_t>{})
            << int{general} << " " << flags;
        EXPECT_EQ(fizzles, takes ? 0u : 1u) << int{general} << " " << flags;
        target.Destroy();
        Tick(2);
    }
}

TEST_F(TouchSpells, ATouchWithNobodyToRollForItFizzlesAtThePoint) {
    ScopedEngineMode campaign(3);
    for (uint16_t id : {263, 288}) {
        CGameSprite& target = Creature();
        const size_t fizzles = Cast(id, NO_OBJECT, target);
        EXPECT_TRUE(MarksIn(target, OWN).empty()) << id;
        EXPECT_EQ(fizzles, 1u) << id;
        target.Destroy();
        Tick(2);
    }
}

TEST_F(TouchSpells, TheLitanyReachesAnOrdinaryCreatureAndIsRefusedByTheUndead) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Creature(PERSON, {280, 300});
    const std::pair<uint8_t, bool> cases[] = {{PERSON, true}, {CAIObjectType::G_UNDEAD, false}};
    for (auto [general, takes] : cases) {
        CGameSprite& target = Creature(general);
        const size_t fizzles = Cast(204, caster.GetId(), target);
        EXPECT_EQ(MarksIn(target, OWN), takes ? std::vector<int32_t>{3} : std::vector<int32_t>{}) << int{general};
        EXPECT_EQ(fizzles, takes ? 0u : 1u) << int{general};
        target.Destroy();
        Tick(2);
    }
}

TEST_F(TouchSpells, TheLitanyFromASilencedCasterOrAtAPartyMemberFizzlesAndDeliversNothing) {
    ScopedEngineMode campaign(3);
    for (bool silenced : {true, false}) {
        SCOPED_TRACE(silenced ? "silenced caster" : "party member");
        CGameSprite& caster = Creature(PERSON, {280, 300});
        CGameSprite& target = Creature();
        if (silenced) {
            caster.m_baseStats.m_generalState |= STATE_SILENCED;
            caster.m_rebuild.m_bEffectsChanged = true;
            caster.ProcessEffectList(true);
        } else {
            ASSERT_TRUE(Game().AddCharacterToParty(target.GetId(), -1));
        }
        Tick(1);
        const size_t fizzles = Cast(204, caster.GetId(), target);
        EXPECT_TRUE(MarksIn(target, OWN).empty());
        EXPECT_EQ(fizzles, 1u) << "at the caster, or at the target that refused it";
        caster.Destroy();
        target.Destroy();
        Tick(2);
    }
}

TEST_F(TouchSpells, EmbalmingAndTheLitanyFizzleAtTheHeightOfATargetThatIsNoCreature) {
    ScopedEngineMode campaign(3);
    CGameSprite& caster = Creature(PERSON, {280, 300});
    constexpr int32_t ALOFT = 30;
    for (uint16_t id : {289, 204}) {
        auto* thing = new CProjectileOVKGameAnimatingObject(CResRef("SE10FIZZ"), false, 0, 0, 0, PLAY_ONCE_HOLD);
        ASSERT_TRUE(thing->AddToArea(m_area, {320, 300}, ALOFT, CGameObject::LIST_FLIGHT, CResRef(), 2, false, 1));
        const std::vector<int32_t> before = Game().GetObjectArray().GetIds();
        CProjectile* spell = CProjectile::DecodeProjectile(id, nullptr, 5, nullptr);
        EXPECT_FALSE(spell->Fire(m_area, caster.GetId(), thing->GetId(), {320, 300}, 0, 0));
        std::vector<int32_t> heights;
        for (int32_t shown : Game().GetObjectArray().GetIds()) {
            auto* picture = dynamic_cast<CProjectileOVKGameAnimatingObject*>(FindObject(shown));
            if (picture && std::ranges::find(before, shown) == before.end()) heights.push_back(picture->m_nHeight);
        }
        EXPECT_EQ(heights, std::vector<int32_t>{ALOFT}) << id;
        thing->RemoveSelf();
        Tick(2);
    }
}

}  // namespace

// The rectangle that a picture's effects widened by two to the right and below is drawn one pixel in from the top
// left: the same size as before, moved down and right by one.
TEST_F(TouchSpells, APictureDrawsTheRectangleItsEffectsWidenedShrunkBackAndMovedByAPixel) {
    CProjectileOVKGameAnimatingObject picture(
        CResRef("SE10FIZZ"), false, CProjectileOVKGameAnimatingObject::RENDER_FADING_CELL, 0, 0, PLAY_ONCE_REMOVE);
    CRect rect{10, 20, 50, 60};
    CPoint centre{30, 40};
    picture.InflateFxRectForEffects(rect, centre);
    EXPECT_EQ(rect, (CRect{10, 20, 52, 62}));
    EXPECT_EQ(centre, (CPoint{31, 41}));
    picture.DeflateFxRectForRender(rect);
    EXPECT_EQ(rect, (CRect{11, 21, 51, 61}));
}

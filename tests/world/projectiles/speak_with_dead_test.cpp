// The campaign's speak with dead: the shadow spirals in, and the creature speaks, or it fizzles.
#include "world/projectiles/speak_with_dead.h"
#include "support/game/test_creature.h"
#include "world/creature/file/creature_file.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/rules/variable_hash.h"

namespace {

using SpeakWithDead = CreatureTest;

// Of the campaign's people, whose file keeps a level for each class.
CreatureFilePlan Speaker() {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.flags |= 0x58;
    return plan;
}

TEST_F(SpeakWithDead, TheCreatureSpeaksForAWhileUnlessSomebodyDoesAlready) {
    CGameSprite& caster = AddCreature(MakeCreaturePlan(), {100, 100});
    CGameSprite& speaker = AddCreature(Speaker(), {400, 300});
    CGameSprite& stranger = AddCreature(MakeCreaturePlan(), {500, 300});
    ASSERT_TRUE(speaker.GetActiveStats().m_perClassXP);
    CVariableHash& variables = Game().GetVariables();

    struct Case {
        CGameSprite* target;
        int32_t speakingBefore;
        bool speaks;
    };
    const Case cases[] = {{&stranger, 0, false}, {&speaker, 1, false}, {&speaker, 0, true}};
    for (const Case& c : cases) {
        variables.SetKeyValue("Speak_with_Dead", c.speakingBefore);
        c.target->m_timedEffectList.RemoveAllOfType(c.target, OPCODE_SPEAK_WITH_DEAD);
        auto* shadow = new CProjectileSpeakWithDead();
        ASSERT_TRUE(shadow->Fire(m_area, caster.GetId(), c.target->GetId(), c.target->GetPos(), 0, 0));
        const int32_t id = shadow->GetId();
        // When it comes in depends on the spiral it draws: the widest closes in 225 frames, and the fade takes 64.
        EXPECT_TRUE(TickUntil([&] { return !FindObject(id); }, 320)) << "the shadow goes";
        EXPECT_EQ(variables.PeekValue("Speak_with_Dead"), c.speaks || c.speakingBefore ? 1 : 0);
        EXPECT_EQ(c.target->m_timedEffectList.IsTypeOnList(OPCODE_SPEAK_WITH_DEAD), c.speaks);
    }
}

}  // namespace

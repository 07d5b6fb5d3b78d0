// Creatures made out of creatures: another's shape for a while, and copies that stand beside the creature copied.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/game/test_creature.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/area/search/search_bitmap.h"
#include "world/game/game.h"
#include "world/script/script.h"
#include "writers/image_writers.h"

namespace {

using T = CAIObjectType;
using D = CDerivedStats;

constexpr uint16_t HUMAN = 0x5000;
constexpr uint16_t BEAST = 0x7000;
constexpr int32_t FULL = 0;
constexpr int32_t LOOK_ONLY = 1;

class Copies : public CreatureTest {
protected:
    void SetUp() override {
        CreatureFilePlan wolf = MakeCreaturePlan(T::EA_NEUTRAL);
        wolf.animationId = BEAST;
        wolf.colors = {20, 21, 22, 23, 24, 25, 26};
        wolf.armorClass = 2;
        wolf.resistances[0] = 50;  // fire
        wolf.abilities[0] = 18;    // strength
        m_game.AddResource("WOLF.cre", WriteCreature(wolf));
        CreatureTest::SetUp();
    }

    static void Offer(CGameSprite& creature, const Item_effect_st& fields) {
        creature.AddEffect(CGameEffect::Create(fields, creature.GetPos(), creature.GetId()),
                           CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }

    void Settle(CGameSprite& creature) {
        for (int tick = 0; tick < 2; ++tick) {
            m_game.Step();
            creature.m_rebuild.m_bEffectsChanged = true;
            creature.ProcessEffectList(false);
        }
    }

    static CreatureFilePlan Human(uint8_t allegiance) {
        CreatureFilePlan plan = MakeCreaturePlan(allegiance);
        plan.animationId = HUMAN;
        plan.colors = {1, 2, 3, 4, 5, 6, 7};
        return plan;
    }

    // The copies standing in the area.
    std::vector<CGameSprite*> CopiesOf(const CGameSprite& copied) const {
        m_area->SortLists();
        std::vector<int32_t> ids;
        for (const auto& list : m_area->m_lVertical)
            for (int32_t id : list) ids.push_back(id);
        std::vector<CGameSprite*> found;
        for (int32_t id : ids) {
            auto* creature = FindObject<CGameSprite>(id);
            if (creature && creature->m_bIsCopy && creature->m_nCopySourceId == copied.GetId())
                found.push_back(creature);
        }
        return found;
    }

    static bool Listed(const CGameSprite& creature, uint16_t opcode, int32_t param2 = CGameEffectList::ANY_PARAM2) {
        return creature.m_timedEffectList.IsTypeOnList(opcode, param2);
    }
};

}  // namespace

// ---- Polymorph

TEST_F(Copies, AFullPolymorphTakesTheNewBodysLookAndDefencesAndGivesThemBack) {
    CGameSprite& creature = AddCreature(Human(T::EA_NEUTRAL));
    Settle(creature);
    ASSERT_EQ(creature.m_animation->GetAnimationId(), HUMAN);

    Offer(creature, {.opcode = OPCODE_POLYMORPH, .param2 = FULL, .duration = 60, .resource = CResRef("WOLF")});
    for (int rebuild = 0; rebuild < 3; ++rebuild) {  // the body is taken again at every rebuild
        Settle(creature);
        const D& stats = creature.GetActiveStats();
        EXPECT_EQ(creature.m_animation->GetAnimationId(), BEAST);
        EXPECT_EQ(stats.GetAtOffset(D::OFFSET_ARMORCLASS), 2);
        EXPECT_EQ(stats.GetAtOffset(D::OFFSET_RESISTFIRE), 50);
        EXPECT_EQ(stats.GetAtOffset(D::OFFSET_STR), 18);
        EXPECT_EQ(stats.GetAtOffset(D::OFFSET_POLYMORPHED), 1);
        EXPECT_TRUE(stats.m_disabledSpellTypes[D::SPELLS_ARCANE] && stats.m_disabledSpellTypes[D::SPELLS_DIVINE]);
        EXPECT_FALSE(stats.m_disabledSpellTypes[D::SPELLS_INNATE]);
        for (int button = 0; button < 8; ++button)
            EXPECT_EQ(stats.m_disabledButtons[button], button >= 2 && button <= 5) << button;
        ASSERT_EQ(stats.m_colorRanges.size(), 7u);
        EXPECT_EQ(stats.m_colorRanges[6].m_color, 26);
    }
    EXPECT_EQ(creature.m_baseStats.m_animationId, HUMAN) << "the stored figure is the creature's own";

    // A polymorph without a file ends every polymorph of its mode.
    Offer(creature, {.opcode = OPCODE_POLYMORPH, .param2 = FULL, .duration = 60});
    Settle(creature);
    EXPECT_FALSE(Listed(creature, OPCODE_POLYMORPH));
    const D& stats = creature.GetActiveStats();
    EXPECT_EQ(creature.m_animation->GetAnimationId(), HUMAN);
    EXPECT_EQ(stats.GetAtOffset(D::OFFSET_ARMORCLASS), 10);
    EXPECT_EQ(stats.GetAtOffset(D::OFFSET_RESISTFIRE), 0);
    EXPECT_EQ(stats.GetAtOffset(D::OFFSET_POLYMORPHED), 0);
    EXPECT_FALSE(stats.m_disabledButtons[2]);
    EXPECT_FALSE(stats.m_disabledSpellTypes[D::SPELLS_ARCANE]);
}

TEST_F(Copies, APolymorphedCreatureReadBackFromItsFileTakesTheNewBodyAgain) {
    CGameSprite& creature = AddCreature(Human(T::EA_NEUTRAL));
    Offer(creature, {.opcode = OPCODE_POLYMORPH, .param2 = FULL, .duration = 60, .resource = CResRef("WOLF")});
    Settle(creature);
    uint16_t facing = 0;
    const Bytes file = creature.Marshal(facing, true);

    CGameSprite* loaded = MakeCreature(file, {.m_startPoint = {300, 300}}, static_cast<int16_t>(facing));
    ASSERT_TRUE(loaded);
    loaded->AddToArea(m_area, {300, 300}, 0, loaded->GetStartingList());
    Settle(*loaded);
    EXPECT_EQ(loaded->m_animation->GetAnimationId(), BEAST);
    EXPECT_EQ(loaded->GetActiveStats().GetAtOffset(D::OFFSET_ARMORCLASS), 2);
    EXPECT_EQ(loaded->m_baseStats.m_animationId, HUMAN);
}

TEST_F(Copies, ANewBodyKeepsAPaceThatAnEarlierEffectSet) {
    CGameSprite& creature = AddCreature(Human(T::EA_NEUTRAL));
    Settle(creature);
    ASSERT_NE(creature.m_animation->GetMoveScaleDefault(), 0);
    constexpr int32_t PACE = 23;
    Offer(creature, {.opcode = OPCODE_MOVEMENT_RATE, .param1 = PACE, .param2 = 1, .duration = 60});
    Offer(creature, {.opcode = OPCODE_POLYMORPH, .param2 = FULL, .duration = 60, .resource = CResRef("WOLF")});
    Settle(creature);
    EXPECT_EQ(creature.m_animation->GetAnimationId(), BEAST);
    EXPECT_EQ(creature.m_animation->GetMoveScale(), PACE);
}

TEST_F(Copies, AnAppearanceOnlyPolymorphChangesTheFigureAloneAndEndsWithItsTime) {
    CGameSprite& creature = AddCreature(Human(T::EA_NEUTRAL));
    Settle(creature);
    Offer(creature, {.opcode = OPCODE_POLYMORPH, .param2 = LOOK_ONLY, .duration = 2, .resource = CResRef("WOLF")});
    Settle(creature);
    EXPECT_EQ(creature.m_animation->GetAnimationId(), BEAST);
    EXPECT_EQ(creature.GetActiveStats().GetAtOffset(D::OFFSET_ARMORCLASS), 10);
    EXPECT_EQ(creature.GetActiveStats().GetAtOffset(D::OFFSET_POLYMORPHED), 0);
    EXPECT_FALSE(creature.GetActiveStats().m_disabledButtons[2]);

    // A polymorph of the other mode is left alone by an ending of this one.
    Offer(creature, {.opcode = OPCODE_POLYMORPH, .param2 = FULL, .duration = 60});
    EXPECT_TRUE(Listed(creature, OPCODE_POLYMORPH, LOOK_ONLY));

    Game().m_worldTime.m_gameTime += 3 * TICKS_PER_SECOND;
    Settle(creature);
    EXPECT_FALSE(Listed(creature, OPCODE_POLYMORPH));
    EXPECT_EQ(creature.m_animation->GetAnimationId(), HUMAN);
}

TEST_F(Copies, APolymorphIntoAFileThatIsMissingChangesNothing) {
    CGameSprite& creature = AddCreature(Human(T::EA_NEUTRAL));
    Settle(creature);
    Offer(creature, {.opcode = OPCODE_POLYMORPH, .param2 = FULL, .duration = 60, .resource = CResRef("NOSUCH")});
    Settle(creature);
    EXPECT_EQ(creature.m_animation->GetAnimationId(), HUMAN);
    EXPECT_EQ(creature.GetActiveStats().GetAtOffset(D::OFFSET_POLYMORPHED), 0);
    EXPECT_TRUE(Listed(creature, OPCODE_POLYMORPH)) << "it waits for its file";
}

// Two monsters whose every sequence has six frames and two.
void AddMonsterFigures() {
    for (const auto& [id, resref, frames] : {std::tuple{"7f00", "GHOST", 6}, std::tuple{"7f01", "WISP", 2}}) {
        const std::vector<uint16_t> sequence(frames, 0);
        const Bytes file = WriteBam({{{Image(8, 8, 0xFFFFFFFF), {0, 8}}}, std::vector(100, sequence), InkPalette()});
        for (const char* suffix : {"G1", "G1E", "G2", "G2E", "G3", "G3E"})
            dimmServiceFromMemory(std::string(resref) + suffix, RES_BAM, file);
        const std::string description = std::string("[general]\n[monster]\nresref=") + resref + "\n";
        dimmServiceFromMemory(id, RES_INI, Bytes(description.begin(), description.end()));
    }
}

int16_t FrameOf(const CGameSprite& creature) {
    int16_t sequence = 0, frame = -1;
    creature.m_animation->GetCurrentSequenceAndFrame(sequence, frame);
    return frame;
}

// A frozen body keeps its frame through a change of shape, but a shorter sequence has no such frame to go to.
TEST_F(Copies, APolymorphIntoAShorterFigureNeverWaitsForAFrameItLacks) {
    AddMonsterFigures();
    CreatureFilePlan wisp = MakeCreaturePlan(T::EA_NEUTRAL);
    wisp.animationId = 0x7F01;
    dimmServiceFromMemory("WISP", RES_CRE, WriteCreature(wisp));
    CreatureFilePlan ghost = MakeCreaturePlan(T::EA_NEUTRAL);
    ghost.animationId = 0x7F00;
    ghost.state = STATE_FROZEN;
    CGameSprite& creature = AddCreature(ghost);
    Settle(creature);
    for (int step = 0; step < 4; ++step) creature.m_animation->IncrementFrame();
    ASSERT_EQ(FrameOf(creature), 4);

    Offer(creature, {.opcode = OPCODE_POLYMORPH, .param2 = LOOK_ONLY, .duration = 60, .resource = CResRef("WISP")});
    EXPECT_EQ(creature.m_animation->GetAnimationId(), 0x7F01);
    EXPECT_EQ(FrameOf(creature), 1) << "the last it has";

    // The other way round the frame is there.
    dimmServiceFromMemory("GHOST", RES_CRE, WriteCreature(ghost));
    wisp.state = STATE_FROZEN;
    CGameSprite& small = AddCreature(wisp, {300, 100});
    Settle(small);
    small.m_animation->IncrementFrame();
    Offer(small, {.opcode = OPCODE_POLYMORPH, .param2 = LOOK_ONLY, .duration = 60, .resource = CResRef("GHOST")});
    EXPECT_EQ(small.m_animation->GetAnimationId(), 0x7F00);
    EXPECT_EQ(FrameOf(small), 1);
}

// A new body that flies keeps off the search map: flying, the creature would never clear the square it was marked on.
TEST_F(Copies, ANewBodyThatFliesLeavesItsSquareFree) {
    AddMonsterFigures();
    const std::string broad = "[general]\npersonal_space=5\n[monster]\nresref=GHOST\n";
    dimmServiceFromMemory("7f00", RES_INI, Bytes(broad.begin(), broad.end()));
    CreatureFilePlan ghost = MakeCreaturePlan(T::EA_NEUTRAL);
    ghost.animationId = 0x7F00;
    CreatureFilePlan bat = MakeCreaturePlan(T::EA_NEUTRAL);
    bat.animationId = 0xC500;
    dimmServiceFromMemory("BAT", RES_CRE, WriteCreature(bat));
    CGameSprite& creature = AddCreature(ghost);
    Settle(creature);
    const CPoint cell = SearchGrid::CellOf(creature.GetPos());
    ASSERT_EQ(creature.GetPersonalSpace(), 5);
    ASSERT_TRUE(m_area->GetSearchMap().HasCreature(cell));

    Offer(creature, {.opcode = OPCODE_POLYMORPH, .param2 = LOOK_ONLY, .duration = 60, .resource = CResRef("BAT")});
    ASSERT_EQ(creature.m_animation->GetListType(), CGameObject::LIST_FLIGHT);
    ASSERT_NE(creature.GetPersonalSpace(), 5);
    EXPECT_FALSE(m_area->GetSearchMap().HasCreature(cell));
    EXPECT_FALSE(creature.m_movement.m_bOnSearchMap);
}

// ---- Copies

TEST_F(Copies, ADecoyOfAPartyMemberIsAnAllyThatCannotFightAndHidesTheOriginal) {
    CreatureFilePlan plan = Human(T::EA_PC);
    plan.hitPoints = 7;
    plan.attacks = 2;
    plan.scripts[1] = "FIGHTER";
    CGameSprite& copied = AddCreature(plan, {200, 200});
    Game().m_party.members.push_back(copied.GetId());
    Game().m_party.characterSlots.at(0) = copied.GetId();
    Offer(copied, {.opcode = OPCODE_LORE, .param1 = 5, .duration = 100});
    Settle(copied);

    Offer(copied, {.opcode = OPCODE_COPY_SELF, .param2 = 1, .duration = 30});
    const auto copies = CopiesOf(copied);
    ASSERT_EQ(copies.size(), 1u);
    CGameSprite& copy = *copies[0];
    EXPECT_NE(copy.GetPos(), copied.GetPos()) << "on a square of its own";
    EXPECT_EQ(copy.GetAIType().m_nEA, T::EA_ALLY);
    EXPECT_EQ(copy.m_startTypeAI.m_nEA, T::EA_ALLY);
    EXPECT_EQ(copy.GetAIType().m_nGender, T::SEX_COPY);
    EXPECT_EQ(copy.m_liveTypeAI.m_nGender, T::SEX_COPY);
    EXPECT_EQ(copy.m_szScriptName.View(), "COPY");
    EXPECT_EQ(copy.m_baseStats.m_hitPoints, 2 * copied.m_baseStats.m_hitPoints);
    EXPECT_FALSE(copy.m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS]) << "a party member's decoy keeps no class script";
    EXPECT_TRUE(Game().IsAlly(copy.GetId()));
    for (uint16_t opcode : {OPCODE_PUPPET_MASTER, OPCODE_DISABLE_SPELL_TYPE, OPCODE_DISABLE_BUTTON})
        EXPECT_TRUE(Listed(copy, opcode)) << opcode;
    EXPECT_EQ(copy.m_baseStats.m_numberOfAttacks, 0) << "no attacks, for good";
    EXPECT_EQ(copied.m_baseStats.m_numberOfAttacks, 2);
    EXPECT_TRUE(Listed(copy, OPCODE_UNSUMMON));
    EXPECT_TRUE(Listed(copy, OPCODE_LORE)) << "what the copied creature was under, as a save keeps it";
    const CGameEffect* master = copy.m_timedEffectList.GetTypeOnList(OPCODE_PUPPET_MASTER);
    EXPECT_EQ(master->m_param1, 0) << "the copied creature's slot";
    EXPECT_EQ(master->m_sourceId, copied.GetId());
    EXPECT_TRUE(Listed(copied, OPCODE_INVISIBLE));
    EXPECT_FALSE(Listed(copied, OPCODE_COPY_SELF));
}

TEST_F(Copies, AnImageOfANeutralKeepsItsSideAndACopyIsMadeOnlyOnce) {
    CGameSprite& copied = AddCreature(Human(T::EA_NEUTRAL), {200, 200});
    Settle(copied);
    Offer(copied, {.opcode = OPCODE_COPY_SELF, .param2 = 2, .duration = 30});
    auto copies = CopiesOf(copied);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->GetAIType().m_nEA, T::EA_NEUTRAL);
    EXPECT_EQ(copies[0]->GetAIType().m_nGender, copied.GetAIType().m_nGender);
    const CGameEffect* master = copies[0]->m_timedEffectList.GetTypeOnList(OPCODE_PUPPET_MASTER);
    ASSERT_TRUE(master);
    EXPECT_EQ(master->m_param3, copied.m_baseStats.m_hitPoints);

    // As if read back from a save: its copy was made before.
    auto loaded = CGameEffect::Create({.opcode = OPCODE_COPY_SELF, .param2 = 2, .duration = 30});
    loaded->m_firstCall = 0;
    copied.AddEffect(std::move(loaded), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    EXPECT_EQ(CopiesOf(copied).size(), 1u);
    EXPECT_FALSE(Listed(copied, OPCODE_COPY_SELF));
}

TEST_F(Copies, AnEvilCreaturesDecoyIsAnEnemyWithAMarkedClassScript) {
    CreatureFilePlan plan = Human(T::EA_ENEMY);
    plan.scripts[1] = "WARRIOR";
    CGameSprite& copied = AddCreature(plan, {200, 200});
    Settle(copied);
    Offer(copied, {.opcode = OPCODE_COPY_SELF, .param2 = 1, .duration = 30});
    const auto copies = CopiesOf(copied);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->GetAIType().m_nEA, T::EA_ENEMY);
    const CAIScript* script = copies[0]->m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS].get();
    ASSERT_TRUE(script);
    EXPECT_EQ(script->m_cResRef, CResRef("WARRIORM"));
}

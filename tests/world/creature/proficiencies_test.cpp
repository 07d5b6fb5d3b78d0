#include "equipped_fixture.h"
#include "net/messages/message_handler.h"
#include "world/effects/opcodes/proficiency.h"

using Proficiencies = EquippedTest;

namespace {

using S = CDerivedStats;

const CGameEffect* StoredFor(const CGameSprite& creature, int32_t statId) {
    for (const auto& effect : creature.m_timedEffectList)
        if (effect->m_opcode == OPCODE_PROFICIENCY && effect->m_param2 == statId) return effect.get();
    return nullptr;
}

}  // namespace

TEST_F(Proficiencies, ReadsTakeTheirBitsAndTheOldGroupsFromTheFile) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    creature.m_baseStats.m_weaponGroupProficiencies[CGameSprite::PROFICIENCIES_SPIKED] = -2;
    creature.m_derivedStats.SetAtOffset(S::OFFSET_PROFICIENCYDAGGER, 0x40 | 3 << 3 | 2);
    const std::pair<int32_t, int32_t> active[] = {{88, -1}, {135, -1}, {8, -1},
                                                  {-1, -1}, {5, -2},   {S::OFFSET_PROFICIENCYDAGGER, 2}};
    for (auto [id, expected] : active) EXPECT_EQ(creature.GetActiveProficiency(id), expected) << id;
    EXPECT_EQ(creature.GetInactiveProficiency(S::OFFSET_PROFICIENCYDAGGER), 3);
    EXPECT_EQ(creature.GetInactiveProficiency(3), -1) << "the old groups have no inactive points";
}

TEST_F(Proficiencies, AWriteChangesEveryStoredEffectOfTheStatisticAndKeepsTheOtherBits) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    creature.m_derivedStats.SetAtOffset(S::OFFSET_PROFICIENCYDAGGER, 0x40 | 2 << 3 | 1);
    auto timed = CGameEffectProficiency::MakeStored(S::OFFSET_PROFICIENCYDAGGER, 0);
    timed->m_timing = CGameEffect::EFFECTTYPE_TIME;
    creature.m_timedEffectList.AddTail(CGameEffectProficiency::MakeStored(S::OFFSET_PROFICIENCYDAGGER, 0x51));
    creature.m_timedEffectList.AddTail(CGameEffectProficiency::MakeStored(S::OFFSET_PROFICIENCYDAGGER, 0x51));
    creature.m_timedEffectList.AddTail(std::move(timed));

    creature.SetActiveProficiency(S::OFFSET_PROFICIENCYDAGGER, 9, false);
    std::vector<int32_t> written;
    for (const auto& effect : creature.m_timedEffectList) written.push_back(effect->m_param1);
    EXPECT_EQ(written, (std::vector<int32_t>{0x40 | 2 << 3 | 1, 0x40 | 2 << 3 | 1, 0})) << "9 keeps its low bits";
}

TEST_F(Proficiencies, PointsWithoutAStoredEffectGetOneAndNoPointsGetNone) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const size_t queued = Messages().GetCount();
    creature.SetActiveProficiency(S::OFFSET_PROFICIENCYWARHAMMER, 0, false);
    creature.SetInactiveProficiency(S::OFFSET_PROFICIENCYWARHAMMER, 8, false);
    EXPECT_EQ(Messages().GetCount(), queued) << "8 is 0 in three bits";
    creature.SetActiveProficiency(S::OFFSET_PROFICIENCYWARHAMMER, 2, false);
    EXPECT_EQ(Messages().GetCount(), queued + 1);
    creature.SetActiveProficiency(200, 2, false);
    EXPECT_EQ(Messages().GetCount(), queued + 1);
}

TEST_F(Proficiencies, CombiningStoresTheMergedPointsInOneWrite) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    creature.m_derivedStats.SetAtOffset(S::OFFSET_PROFICIENCYDAGGER, 3 << 3);
    creature.m_timedEffectList.AddTail(CGameEffectProficiency::MakeStored(S::OFFSET_PROFICIENCYDAGGER, 3 << 3));
    creature.CombineAllActiveInactiveProficiencies();
    ASSERT_NE(StoredFor(creature, S::OFFSET_PROFICIENCYDAGGER), nullptr);
    EXPECT_EQ(StoredFor(creature, S::OFFSET_PROFICIENCYDAGGER)->m_param1, 3) << "active max(0, 3), inactive 0";
}

TEST_F(Proficiencies, AnItemCountsByItsTypeAndTheProficiencyItNames) {
    Define("FIST", {.type = ITEM_FIST});
    Define("ARROW", {.type = ITEM_ARROW});
    // It names a proficiency without points, so its old group counts.
    Define("FLAIL", {.type = ITEM_FLAIL, .proficiency = S::OFFSET_PROFICIENCYFLAILMORNINGSTAR});
    Define("DAGGER", {.type = ITEM_DAGGER, .proficiency = S::OFFSET_PROFICIENCYDAGGER});
    CGameSprite& stranger = PlaceCreature(CAIObjectType::EA_ENEMY);
    CGameSprite& member = PlaceMember(0);
    for (CGameSprite* creature : {&stranger, &member}) {
        creature->m_baseStats.m_weaponGroupProficiencies[CGameSprite::PROFICIENCIES_SPIKED] = -1;
        creature->m_baseStats.m_weaponGroupProficiencies[CGameSprite::PROFICIENCIES_SMALL_SWORD] = 1;
        creature->m_derivedStats.SetAtOffset(S::OFFSET_PROFICIENCYDAGGER, 3);
    }
    const struct {
        const char* item;
        int16_t stranger, member;
    } cases[] = {{"FIST", 1, 1}, {"ARROW", 0, 0}, {"FLAIL", 0, -1}, {"DAGGER", 3, 3}};
    for (const auto& row : cases) {
        const CItem item{CResRef(row.item)};
        EXPECT_EQ(stranger.Proficiencies(&item), row.stranger) << row.item;
        EXPECT_EQ(member.Proficiencies(&item), row.member) << row.item;
    }
}

TEST_F(Proficiencies, TheStyleFollowsWhatBothHandsHold) {
    Define("SWORD", {.type = ITEM_LONG_SWORD}, {Melee(1, 8)});
    Define("GREAT", {.flags = ItemHeader::FLAG_TWO_HANDED, .type = ITEM_LONG_SWORD}, {Melee(2, 6)});
    Define("BUCKLER", {.type = ITEM_SHIELD});
    Define("BOW", {.type = ITEM_BOW}, {{{.attackType = Item_ability_st::ATTACK_RANGED}}});
    const struct {
        const char* hand;
        int16_t slot;
        const char* offHand;
        int32_t style;
    } cases[] = {
        {"GREAT", WEAPON, "", S::OFFSET_PROFICIENCY2HANDED},
        {"SWORD", WEAPON, "BUCKLER", S::OFFSET_PROFICIENCYSWORDANDSHIELD},
        {"SWORD", WEAPON, "SWORD", S::OFFSET_PROFICIENCY2WEAPON},
        {"SWORD", MAGIC, "SWORD", S::OFFSET_PROFICIENCYSINGLEWEAPON},
        {"SWORD", WEAPON, "", S::OFFSET_PROFICIENCYSINGLEWEAPON},
        {"BOW", WEAPON, "", -1},
    };
    for (const auto& row : cases) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
        Give(creature, row.slot, row.hand);
        if (*row.offHand) Give(creature, SHIELD, row.offHand);
        creature.m_equipment.m_selectedWeapon = static_cast<uint8_t>(row.slot);
        creature.m_derivedStats.SetAtOffset(static_cast<int16_t>(std::max(row.style, 0)), 2);
        int32_t level = -7;
        EXPECT_EQ(creature.GetActiveWeaponStyleAndLevel(level), row.style) << row.hand << " " << row.offHand;
        EXPECT_EQ(level, row.style < 0 ? -7 : 2);
    }
}

TEST_F(Proficiencies, TheOpcodeSetsOrAddsTheProficiencyThatItNames) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const auto apply = [&](int32_t param1, int32_t param2, int32_t special = 0) {
        auto effect = CGameEffect::DecodeEffect({.opcode = OPCODE_PROFICIENCY, .param1 = param1, .param2 = param2});
        effect->m_special = special;
        return effect->ApplyEffect(&creature);
    };
    EXPECT_TRUE(apply(0x1A, S::OFFSET_PROFICIENCYBASTARDSWORD));
    EXPECT_EQ(creature.m_derivedStats.GetAtOffset(S::OFFSET_PROFICIENCYBASTARDSWORD), 0x1A);
    EXPECT_TRUE(apply(2, 0x10000 | S::OFFSET_PROFICIENCYBASTARDSWORD));
    EXPECT_EQ(creature.m_bonusStats.GetAtOffset(S::OFFSET_PROFICIENCYBASTARDSWORD), 2);

    // A level to reach counts from what the creature has in that very proficiency.
    creature.m_tempStats.SetAtOffset(S::OFFSET_PROFICIENCYAXE, 1);
    creature.m_tempStats.SetAtOffset(S::OFFSET_PROFICIENCYLONGSWORD, 3);
    EXPECT_TRUE(apply(4, 0x10000 | S::OFFSET_PROFICIENCYAXE, 1));
    EXPECT_EQ(creature.m_bonusStats.GetAtOffset(S::OFFSET_PROFICIENCYAXE), 3);

    // A bad id does nothing; as an increment it stops the rest of its list for the pass.
    EXPECT_FALSE(apply(2, 0x10000));
    EXPECT_FALSE(apply(2, 0x10000 | (S::OFFSET_EXTRAPROFICIENCY20 + 1)));
    EXPECT_TRUE(apply(2, 88));
}

// Each write of a swap rebuilds at once; the rebuild works out the weapon's bonuses, and nothing adds them again.
TEST_F(Proficiencies, SwappingRebuildsAtOnceAndCountsTheWeaponOnce) {
    constexpr int16_t LONG_SWORD = S::OFFSET_PROFICIENCYLONGSWORD;
    Define("BLADE", {.type = ITEM_LONG_SWORD, .proficiency = LONG_SWORD},
           {{{.attackType = Item_ability_st::ATTACK_MELEE,
              .usage = Item_ability_st::USAGE_WEAPON,
              .thac0Bonus = 2,
              .diceCount = 1,
              .diceSides = 8}}});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, WEAPON, "BLADE");
    creature.SelectWeaponAbility(WEAPON, 0, false, true);
    creature.m_timedEffectList.AddTail(CGameEffectProficiency::MakeStored(LONG_SWORD, 3));
    creature.m_rebuild.m_bEffectsChanged = true;
    creature.ProcessEffectList(true);
    const int32_t toHit = creature.m_derivedStats.GetAtOffset(S::OFFSET_THAC0BONUSRIGHT);
    ASSERT_NE(toHit, 0);

    creature.SwapActiveInactiveProficiency(LONG_SWORD);
    EXPECT_EQ(creature.GetActiveProficiency(LONG_SWORD), 0);
    EXPECT_EQ(creature.GetInactiveProficiency(LONG_SWORD), 3);
    creature.SwapActiveInactiveProficiency(LONG_SWORD);
    EXPECT_EQ(creature.GetActiveProficiency(LONG_SWORD), 3);
    EXPECT_EQ(creature.GetInactiveProficiency(LONG_SWORD), 0);
    EXPECT_EQ(creature.m_derivedStats.GetAtOffset(S::OFFSET_THAC0BONUSRIGHT), toHit);
}

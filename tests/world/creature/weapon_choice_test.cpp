#include "equipped_fixture.h"
#include "support/engine_mode.h"
#include "world/rules/game_options.h"

using WeaponChoice = EquippedTest;

namespace {

ItemAbilityPlan Charged(uint16_t charges, uint16_t depletion) {
    return {{.attackType = Item_ability_st::ATTACK_MAGICAL,
             .usage = Item_ability_st::USAGE_ITEM,
             .maxCharges = charges,
             .depletion = depletion}};
}

}  // namespace

TEST_F(WeaponChoice, ACreatedWeaponIsKept) {
    Define("BLADE", {.type = ITEM_LONG_SWORD}, {Melee(1, 8)});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, MAGIC, "BLADE");
    EXPECT_EQ(creature.EquipMostDamagingMelee(), CGameAIBase::ACTION_ERROR);
    EXPECT_EQ(creature.EquipRanged(), CGameAIBase::ACTION_ERROR);
}

TEST_F(WeaponChoice, TheMostDamagingMeleeWeaponIsTakenAndALaterOneWinsATie) {
    Define("FIST", {.type = ITEM_FIST}, {Melee(1, 2)});
    Define("LONG", {.type = ITEM_LONG_SWORD}, {Melee(1, 8)});
    Define("PAIR", {.type = ITEM_MACE}, {Melee(2, 4)});
    Define("GREAT", {.flags = ItemHeader::FLAG_TWO_HANDED, .type = ITEM_LONG_SWORD}, {Melee(2, 10)});
    Define("BUCKLER", {.type = ITEM_SHIELD});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, FIST, "FIST");
    Give(creature, WEAPON, "LONG");
    Give(creature, WEAPON + 1, "PAIR");
    EXPECT_EQ(creature.EquipMostDamagingMelee(), CGameAIBase::ACTION_DONE);
    EXPECT_EQ(creature.m_equipment.m_selectedWeapon, WEAPON + 1);

    Give(creature, WEAPON, "GREAT");
    Give(creature, SHIELD, "BUCKLER");
    creature.EquipMostDamagingMelee();
    EXPECT_EQ(creature.m_equipment.m_selectedWeapon, WEAPON + 1) << "no hand is free for the great sword";
}

TEST_F(WeaponChoice, ASpentItemGoesAndOneWithUsesLeftOrThatStaysDoesNot) {
    Define("POTION", {.type = ITEM_POTION}, {Charged(1, Item_ability_st::DEPLETED_VANISHES)});
    Define("WAND", {.type = ITEM_WAND}, {Charged(5, 3)});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    for (CButtonData& button : creature.m_quickButtons.quickWeapons) button.m_abilityId.m_nSlot = WEAPON;

    Give(creature, QUICK, "POTION", 2);
    EXPECT_EQ(creature.CheckIfUsedUp(QUICK, 0), 0);
    EXPECT_NE(creature.m_equipment.GetItem(QUICK), nullptr);

    creature.m_equipment.GetItem(QUICK)->SetUsageCount(0, 0);
    EXPECT_EQ(creature.CheckIfUsedUp(QUICK, 0), 1);
    EXPECT_EQ(creature.m_equipment.GetItem(QUICK), nullptr);
    for (const CButtonData& button : creature.m_quickButtons.quickWeapons)
        EXPECT_EQ(button.m_abilityId.m_nSlot, WEAPON) << "a potion has no weapon button to clear";

    Give(creature, QUICK, "WAND", 0);
    EXPECT_EQ(creature.CheckIfUsedUp(QUICK, 0), 1);
    EXPECT_NE(creature.m_equipment.GetItem(QUICK), nullptr) << "it stays, and cannot be used";
    EXPECT_EQ(creature.CheckIfUsedUp(QUICK + 1, 0), 1) << "an empty slot";
}

TEST_F(WeaponChoice, ACreatedWeaponWhoseTimeIsOverGivesTheHandBackToTheFist) {
    Define("FIST", {.type = ITEM_FIST}, {Melee(1, 2)});
    Define("BLADE", {.type = ITEM_LONG_SWORD}, {Melee(1, 8)});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, FIST, "FIST");
    CItem& blade = Give(creature, MAGIC, "BLADE");
    Game().m_worldTime.m_gameTime = 3 * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
    blade.m_nWear = 255 + 2;  // an hour that has gone
    creature.m_equipment.m_selectedWeapon = MAGIC;

    creature.CheckExpiredWeapons();
    EXPECT_EQ(creature.m_equipment.GetItem(MAGIC), nullptr);
    EXPECT_EQ(creature.m_equipment.m_selectedWeapon, FIST);
    EXPECT_EQ(creature.m_armament.expiryCountdown, CGameSprite::EXPIRY_TIME);
}

TEST_F(WeaponChoice, AnItemsWearIsTheHourItRunsOut) {
    Define("RING", {.type = ITEM_RING});
    const struct {
        uint16_t wear;
        uint32_t hour;
        bool gone;
    } cases[] = {
        {0, 100, false}, {300, 44, false}, {300, 45, true}, {300, 46, true}, {1, 0, true}, {255, 0, true},
    };
    for (const auto& row : cases) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
        Give(creature, PACK, "RING").m_nWear = row.wear;
        Game().m_worldTime.m_gameTime = row.hour * CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
        creature.CheckExpiredWeapons();
        EXPECT_EQ(creature.m_equipment.GetItem(PACK) == nullptr, row.gone) << row.wear << " in hour " << row.hour;
    }
}

TEST_F(WeaponChoice, AnAttackShowsTheSequenceOfTheWeaponInHand) {
    Define("BOW", {.type = ITEM_LONG_SWORD}, {{{.attackType = Item_ability_st::ATTACK_RANGED}}});
    Define("LONG", {.type = ITEM_LONG_SWORD}, {Melee(1, 8)});
    Define("EMPTY", {.type = ITEM_LONG_SWORD});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, WEAPON, "BOW");
    Give(creature, WEAPON + 1, "LONG");
    Give(creature, MAGIC, "EMPTY");
    using S = CGameSprite;
    const struct {
        int16_t slot;
        uint8_t asked, shown, shownInCampaign;
    } cases[] = {
        {WEAPON, S::SEQ_ATTACK, S::SEQ_SHOOT, S::SEQ_ATTACK},
        {WEAPON, S::SEQ_SHOOT, S::SEQ_SHOOT, S::SEQ_ATTACK},
        {WEAPON + 1, S::SEQ_SHOOT, S::SEQ_ATTACK, S::SEQ_ATTACK},
        {WEAPON + 1, S::SEQ_ATTACK, S::SEQ_ATTACK, S::SEQ_ATTACK},
        {MAGIC, S::SEQ_ATTACK, S::SEQ_READY, S::SEQ_READY},  // an item without the ability chosen
        {QUIVER, S::SEQ_SHOOT, S::SEQ_READY, S::SEQ_READY},  // nothing in the hand
        {WEAPON, S::SEQ_CAST, S::SEQ_CAST, S::SEQ_CAST},
    };
    for (const auto& row : cases) {
        creature.m_equipment.m_selectedWeapon = static_cast<uint8_t>(row.slot);
        creature.m_equipment.m_selectedAbility = 0;
        uint8_t sequence = row.asked;
        creature.CheckSequence(sequence);
        EXPECT_EQ(sequence, row.shown) << row.slot << " " << int(row.asked);
        const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
        sequence = row.asked;
        creature.CheckSequence(sequence);
        EXPECT_EQ(sequence, row.shownInCampaign) << row.slot << " " << int(row.asked) << " in the campaign";
    }
}

namespace {

class Ammunition : public WeaponChoice {
protected:
    void SetUp() override {
        WeaponChoice::SetUp();
        Define("BOW", {.type = ITEM_BOW},
               {{{.attackType = Item_ability_st::ATTACK_LAUNCHER, .usage = Item_ability_st::USAGE_WEAPON}}});
        for (const auto& [name, flags] : {std::pair{"ARROW", 0u}, {"FIRE", 0u}, {"SPARK", ItemHeader::FLAG_MAGICAL}}) {
            Define(name, {.flags = flags, .type = ITEM_ARROW, .maxStack = 40},
                   {{{.attackType = Item_ability_st::ATTACK_RANGED,
                      .usage = Item_ability_st::USAGE_WEAPON,
                      .launcher = Item_ability_st::LAUNCHER_BOW}}});
        }
    }
    CGameSprite& Archer(uint8_t allegiance) {
        CGameSprite& creature = PlaceCreature(allegiance, {100 + 40 * m_archers, 100});
        ++m_archers;
        m_bow = &Give(creature, WEAPON, "BOW");
        return creature;
    }
    const CItem* m_bow = nullptr;
    int m_archers = 0;
};

TEST_F(Ammunition, ThePlayersOwnKeepToTheirKindAndOthersTakeTheFullestStack) {
    for (const uint8_t allegiance : {CAIObjectType::EA_PC, CAIObjectType::EA_ENEMY}) {
        CGameSprite& creature = Archer(allegiance);
        Give(creature, QUIVER, "ARROW", 5);
        Give(creature, QUIVER + 1, "FIRE", 20);
        EXPECT_EQ(creature.EquipNextAmmo(m_bow, "ARROW"), CGameAIBase::ACTION_DONE);
        EXPECT_EQ(creature.m_equipment.m_selectedWeapon, allegiance == CAIObjectType::EA_PC ? QUIVER : QUIVER + 1)
            << int{allegiance};
    }
}

TEST_F(Ammunition, MagicalShotsAreTakenInPlaceOfAnotherKindOnlyWhenTheOptionSaysSo) {
    for (const bool switching : {false, true}) {
        Options().m_bRangedWeaponSwitching = switching;
        CGameSprite& creature = Archer(CAIObjectType::EA_PC);
        Give(creature, QUIVER + 1, "SPARK", 20);
        creature.EquipNextAmmo(m_bow, "ARROW");
        EXPECT_EQ(creature.m_equipment.m_selectedWeapon, switching ? QUIVER + 1 : FIST) << switching;
        // Asked for by name, they are always taken.
        creature.EquipNextAmmo(m_bow, "SPARK");
        EXPECT_EQ(creature.m_equipment.m_selectedWeapon, QUIVER + 1) << switching;
    }
    Options().m_bRangedWeaponSwitching = false;
}

}  // namespace

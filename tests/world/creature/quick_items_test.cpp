#include "equipped_fixture.h"
#include "world/creature/file/party_record.h"
#include "world/script/group.h"

using QuickItems = EquippedTest;

namespace {

std::vector<int16_t> AbilitiesOf(const std::vector<CButtonData>& buttons) {
    std::vector<int16_t> abilities;
    for (const CButtonData& button : buttons) abilities.push_back(button.m_abilityId.m_nAbility);
    return abilities;
}

}  // namespace

TEST_F(QuickItems, AnEmptyHandFightsWithTheFistAndAnEmptyFistOffersNothing) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    EXPECT_TRUE(creature.GetItemUsages(WEAPON, Item_ability_st::USAGE_WEAPON, 0).empty());
    EXPECT_TRUE(creature.GetItemUsages(FIST, Item_ability_st::USAGE_WEAPON, 0).empty());

    Define("FIST", {.type = ITEM_FIST}, {Melee(1, 2)});
    Give(creature, FIST, "FIST");
    const auto usages = creature.GetItemUsages(WEAPON, Item_ability_st::USAGE_WEAPON, 0);
    ASSERT_EQ(usages.size(), 1u);
    EXPECT_EQ(usages[0].m_abilityId.m_nSlot, FIST);
    EXPECT_TRUE(creature.GetItemUsages(WEAPON, Item_ability_st::USAGE_ITEM, 0).empty());
    EXPECT_TRUE(creature.GetItemUsages(99, Item_ability_st::USAGE_WEAPON, 0).empty());
}

TEST_F(QuickItems, AbilitiesFollowTheItemsIdentificationAndAScrollOffersItsFirstOnly) {
    const auto use = [](uint8_t identification) {
        ItemAbilityPlan plan = Melee(1, 4, Item_ability_st::USAGE_ITEM);
        plan.record.identification = identification;
        return plan;
    };
    const std::vector abilities = {use(0), use(Item_ability_st::ONLY_IDENTIFIED),
                                   use(Item_ability_st::ONLY_UNIDENTIFIED)};
    Define("WAND", {.type = ITEM_WAND, .lore = 1}, abilities);
    Define("SCROLL", {.type = ITEM_SCROLL}, abilities);
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    CItem& wand = Give(creature, QUICK, "WAND");
    EXPECT_EQ(AbilitiesOf(creature.GetItemUsages(QUICK, Item_ability_st::USAGE_ITEM, -1)),
              (std::vector<int16_t>{0, 2}));
    wand.m_dwFlags |= CItem::FLAG_IDENTIFIED;
    EXPECT_EQ(AbilitiesOf(creature.GetItemUsages(QUICK, Item_ability_st::USAGE_ITEM, -1)),
              (std::vector<int16_t>{0, 1}));
    Give(creature, QUICK + 1, "SCROLL");
    EXPECT_EQ(AbilitiesOf(creature.GetItemUsages(QUICK + 1, Item_ability_st::USAGE_ITEM, -1)),
              (std::vector<int16_t>{0}));
}

TEST_F(QuickItems, ALauncherOffersTheAmmunitionThatItShoots) {
    Define("BOW", {.type = ITEM_BOW, .icon = "IBOW"},
           {{{.attackType = Item_ability_st::ATTACK_LAUNCHER, .usage = Item_ability_st::USAGE_WEAPON}}});
    const ItemAbilityPlan shot = {{.attackType = Item_ability_st::ATTACK_RANGED,
                                   .usage = Item_ability_st::USAGE_WEAPON,
                                   .icon = "IARROW",
                                   .launcher = Item_ability_st::LAUNCHER_BOW}};
    Define("ARROW", {.type = ITEM_ARROW, .maxStack = 40}, {shot});
    Define("BOLT", {.type = ITEM_BOLT, .maxStack = 40},
           {{{.attackType = Item_ability_st::ATTACK_RANGED,
              .usage = Item_ability_st::USAGE_WEAPON,
              .launcher = Item_ability_st::LAUNCHER_CROSSBOW}}});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, WEAPON, "BOW");
    Give(creature, QUIVER, "ARROW", 12);
    Give(creature, QUIVER + 1, "BOLT", 7);

    const auto usages = creature.GetItemUsages(WEAPON, Item_ability_st::USAGE_WEAPON, 0);
    ASSERT_EQ(usages.size(), 1u) << "the bolts do not fit, and the bow's own ability is no button";
    EXPECT_EQ(usages[0].m_abilityId.m_nSlot, QUIVER);
    EXPECT_EQ(usages[0].m_nCount, 12);
    EXPECT_EQ(usages[0].m_icon, CResRef("IARROW"));
    EXPECT_EQ(usages[0].m_launcherIcon, CResRef("IBOW"));
}

TEST_F(QuickItems, AUseOnTheCreatureItselfIsQueuedFirstUnlessHeldBack) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    creature.InsertAction(CAIAction(CAIAction::NO_ACTION));
    const CButtonData drink = {
        .m_abilityId = {.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = QUICK, .m_nAbility = 0, .m_nTargetType = 5}};

    EXPECT_FALSE(creature.ReadyItem(drink, true));
    EXPECT_EQ(creature.m_queuedActions.size(), 1u);
    EXPECT_FALSE(creature.ReadyItem(drink, false));
    ASSERT_EQ(creature.m_queuedActions.size(), 1u) << "the queue was cleared first";
    const CAIAction& use = creature.m_queuedActions.front();
    EXPECT_EQ(use.m_nActionID, CAIAction::USEITEM);
    EXPECT_EQ(std::pair(use.m_nParam1, use.m_nParam2), std::pair(int32_t{QUICK}, 0));
    EXPECT_EQ(creature.m_quickUse.orderCountdown, SpriteQuickUse::ORDER_COUNTDOWN);

    // One aimed at a creature waits for the player to pick it.
    EXPECT_TRUE(
        creature.ReadyItem(CButtonData{.m_abilityId = {.m_nSlot = QUICK, .m_nAbility = 0, .m_nTargetType = 1}}, false));
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
}

// The order is the next action at once where the running one may be interrupted; once it is current, the next script
// pass leaves it be.
TEST_F(QuickItems, AnOrderTakesOverAtOnceAndStaysOnceItIsCurrent) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const CButtonData drink = {
        .m_abilityId = {.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = QUICK, .m_nAbility = 0, .m_nTargetType = 5}};

    creature.SetCurrAction(CAIAction(CAIAction::WAITINLINE));
    creature.ReadyItem(drink, false);
    creature.DoAction(false);
    EXPECT_TRUE(creature.m_curAction.OfType(CAIAction::USEITEM));

    creature.SetCurrAction(CAIAction(CAIAction::CONTINUE));
    creature.ReadyItem(drink, false);
    creature.DoAction(false);
    ASSERT_TRUE(creature.m_curAction.OfType(CAIAction::USEITEM));
    creature.ProcessPendingTriggers(false);
    EXPECT_TRUE(creature.m_curAction.OfType(CAIAction::USEITEM));
}

TEST_F(QuickItems, ClickingTheWeaponInHandAsksForSomethingToStrike) {
    Define("SWORD", {.type = ITEM_LONG_SWORD}, {Melee(1, 8)});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, WEAPON, "SWORD");
    creature.m_quickButtons.quickWeapons[0] = {
        .m_abilityId = {.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = WEAPON, .m_nAbility = 0}};

    creature.SetSelectedWeaponButton(0);
    EXPECT_EQ(creature.m_equipment.m_selectedWeapon, WEAPON);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::Normal) << "the first click only takes it";
    creature.SetSelectedWeaponButton(0);
    EXPECT_EQ(Game().m_pointer.mode, PointerMode::PickObject);
    EXPECT_EQ(Game().m_pointer.iconIndex, 12);
}

TEST_F(QuickItems, TheWeaponButtonShowsTheWeaponTakenByAnyMeans) {
    Define("SWORD", {.type = ITEM_LONG_SWORD},
           {{{.attackType = Item_ability_st::ATTACK_MELEE,
              .usage = Item_ability_st::USAGE_WEAPON,
              .icon = CResRef("ISWORD")}}});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    EXPECT_EQ(creature.GetSelectedWeaponButton().m_icon, CResRef("NOICON"));
    Give(creature, WEAPON + 1, "SWORD");

    // A script's or a rule's choice, not a click on the bar.
    ASSERT_TRUE(creature.SelectWeaponAbility(WEAPON + 1, 0, true, true));
    const CButtonData button = creature.GetSelectedWeaponButton();
    EXPECT_EQ(button.m_abilityId.m_nSlot, WEAPON + 1);
    EXPECT_EQ(button.m_abilityId.m_nAbility, 0);
    EXPECT_EQ(button.m_icon, CResRef("ISWORD"));
}

TEST_F(QuickItems, ASlotsButtonIsResetWithIt) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    creature.m_quickButtons.quickWeapons[1].m_abilityId.m_nSlot = WEAPON + 1;
    creature.m_quickButtons.quickItems[0].m_abilityId.m_nSlot = QUICK;
    creature.ResetQuickButton(WEAPON + 1);
    creature.ResetQuickButton(QUICK);
    creature.ResetQuickButton(PACK);
    EXPECT_EQ(creature.m_quickButtons.quickWeapons[1].m_abilityId.m_nSlot, -1);
    EXPECT_EQ(creature.m_quickButtons.quickItems[0].m_abilityId.m_nSlot, -1);
}

TEST_F(QuickItems, ARestoredPartyRecordFillsItsButtonsFromTheSlots) {
    Define("SWORD", {.type = ITEM_LONG_SWORD}, {Melee(1, 8)});
    Define("WAND", {.type = ITEM_WAND}, {Melee(1, 4, Item_ability_st::USAGE_ITEM)});
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    Give(creature, WEAPON, "SWORD");
    Give(creature, QUICK, "WAND");
    CSavedGamePartyCreature record;
    record.x = record.y = 0xFFFF;
    record.quickWeaponSlots.fill(-1);
    record.quickWeaponAbilities.fill(-1);
    record.quickItemSlots.fill(-1);
    record.quickItemAbilities.fill(-1);
    record.quickItemSlots45.fill(-1);
    record.quickItemAbilities45.fill(-1);
    record.quickWeaponSlots[0] = WEAPON;
    record.quickWeaponAbilities[0] = 0;
    record.quickItemSlots[0] = QUICK;
    record.quickItemAbilities[0] = 0;
    ASSERT_TRUE(creature.Unmarshal(record, false, false));

    EXPECT_EQ(creature.m_quickButtons.quickWeapons[0].m_abilityId.m_nSlot, WEAPON);
    EXPECT_EQ(creature.m_quickButtons.quickWeapons[0].m_abilityId.m_nKind, CAbilityId::KIND_ITEM);
    EXPECT_EQ(creature.m_quickButtons.quickItems[0].m_abilityId.m_nSlot, QUICK);
    EXPECT_EQ(creature.m_quickButtons.quickWeapons[1].m_abilityId.m_nSlot, -1);
}

TEST_F(QuickItems, AForgottenSpellLeavesTheQuickListOfTheOneCreatureSelected) {
    CGameSprite& creature = PlaceMember(0);
    CGameSprite& other = PlaceMember(1, {140, 100});
    const auto quickSpell = [](const char* name) {
        return CButtonData{.m_abilityId = {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = CResRef(name)}};
    };
    creature.m_quickButtons.quickSpells = {quickSpell("SPWI112"), quickSpell("SPWI304"), quickSpell("SPPR101")};
    const auto names = [&] {
        std::vector<std::string> names;
        for (const CButtonData& entry : creature.m_quickButtons.quickSpells)
            names.emplace_back(entry.m_abilityId.m_resRef.View());
        return names;
    };

    Game().GetGroup().Add(&creature);
    Game().GetGroup().Add(&other);
    creature.RemoveSpellFromQuickList("SPWI112", false);
    EXPECT_EQ(names(), (std::vector<std::string>{"SPWI112", "SPWI304", "SPPR101"})) << "two are selected";

    Game().GetGroup().Remove(&other);
    creature.RemoveSpellFromQuickList("SPWI1", false);
    EXPECT_EQ(names(), (std::vector<std::string>{"SPWI112", "SPWI304", "SPPR101"})) << "a whole name only";
    creature.RemoveSpellFromQuickList("SPWI", true);
    EXPECT_EQ(names(), (std::vector<std::string>{"", "", "SPPR101"}));
}

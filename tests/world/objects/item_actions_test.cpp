#include "world/objects/actor.h"
#include "world/objects/item_fixture.h"
#include "world/rules/variable_hash.h"

namespace {

using A = CAIAction;
constexpr int16_t DONE = CGameAIBase::ACTION_DONE;
constexpr int16_t ERROR = CGameAIBase::ACTION_ERROR;
constexpr int16_t NORMAL = CGameAIBase::ACTION_NORMAL;

class ItemActions : public ItemFixture {
protected:
    static CAIAction Action(int16_t id, const char* first, int32_t param1 = 0, const char* second = "",
                            int32_t param2 = 0) {
        CAIAction action = MakeAction(id, param1, param2);
        action.m_sString1 = first;
        action.m_sString2 = second;
        return action;
    }
    static CAIAction On(CAIAction action, const CGameObject& target) {
        action.m_target = CAIObjectType::WithInstance(target.GetId());
        return action;
    }
};

TEST_F(ItemActions, ALargeCountIsMadeAStackATickAndANegativeOneIsASingleItem) {
    CGameSprite& creature = Stranger();
    creature.SetCurrAction(Action(A::CREATEITEM, "ARROW", 100000));
    EXPECT_EQ(creature.ExecuteAction(), NORMAL);
    EXPECT_EQ(Carried(creature, "ARROW"), 65535);
    EXPECT_EQ(creature.m_curAction.m_nParam1, 34465);
    EXPECT_EQ(creature.ExecuteAction(), DONE);
    EXPECT_EQ(Carried(creature, "ARROW"), 100000);

    CGameSprite& other = Stranger();
    EXPECT_EQ(Run(other, Action(A::CREATEITEM, "ARROW", -1)), DONE);
    const CItem* made = other.m_equipment.GetItem(PACK + PACK_SIZE - 1);
    ASSERT_NE(made, nullptr);  // one item, of no charges
    EXPECT_EQ(made->m_nUsageCount1, 0);
}

TEST_F(ItemActions, AMadeItemGoesWhereTheHolderHasRoom) {
    struct Case {
        const char* holder;
        CAIAction action;
        int16_t result;
        int16_t slot;  // where it lies, or NO_SLOT
        int onGround;
    };
    const Case cases[] = {
        {"stranger", Action(A::CREATEITEM, "SWORD"), DONE, PACK + 3, 0},  // from the back of the pack
        {"member", Action(A::CREATEITEM, "SWORD"), DONE, PACK, 0},        // from its front
        {"full stranger", Action(A::CREATEITEM, "SWORD"), DONE, QUICK + 1, 0},
        {"full member", Action(A::CREATEITEM, "SWORD"), ERROR, NO_SLOT, 1},  // it fell, and still failed
        {"stranger", Action(A::CREATEITEM, "NOSUCH"), ERROR, NO_SLOT, 0},
    };
    for (const Case& row : cases) {
        const std::string holder = row.holder;
        CGameSprite& creature = holder.ends_with("member") ? Member() : Stranger();
        if (holder.starts_with("full")) FillPack(creature);
        EXPECT_EQ(Run(creature, row.action), row.result) << holder;
        m_game.Step();
        if (row.slot != NO_SLOT) {
            EXPECT_NE(creature.m_equipment.GetItem(row.slot), nullptr) << holder;
        }
        EXPECT_EQ(OnGround(creature, "SWORD"), row.onGround) << holder;
    }
}

TEST_F(ItemActions, AVariableGivesTheCountOfTheItemThatTheSecondStringNames) {
    Game().GetVariables().SetKeyValue("ARROWS", 7);
    CGameSprite& creature = Stranger();
    EXPECT_EQ(Run(creature, Action(A::CREATEITEMFROMVARIABLE, "GLOBALarrows", 0, "ARROW")), DONE);
    EXPECT_EQ(Carried(creature, "ARROW"), 7);
    EXPECT_TRUE(creature.m_curAction.OfType(A::CREATEITEM));

    // A debt is no count: one item, made once.
    Game().GetVariables().SetKeyValue("DEBT", -5);
    CGameSprite& other = Stranger();
    EXPECT_EQ(Run(other, Action(A::CREATEITEMFROMVARIABLE, "GLOBALdebt", 0, "ARROW")), DONE);
    const int16_t made = other.FindItemPersonal("ARROW");
    ASSERT_NE(made, NO_SLOT);
    EXPECT_EQ(other.m_equipment.GetItem(made)->m_nUsageCount1, 0);
    EXPECT_EQ(other.FindItemPersonal("ARROW", 1), NO_SLOT);
}

TEST_F(ItemActions, AContainerKeepsWhatItMakesAndAnotherObjectDropsItWhereItCan) {
    CGameContainer& chest = Chest();
    EXPECT_EQ(Run(chest, Action(A::CREATEITEM, "SWORD")), DONE);
    EXPECT_EQ(Inside(chest, "SWORD"), 1);
    Actor& script = Place<Actor>({400, 300});
    EXPECT_EQ(Run(script, Action(A::CREATEITEM, "SWORD")), DONE);
    EXPECT_EQ(OnGround(script, "SWORD"), 1);
    // Outside every area there is no ground to drop it on.
    Actor& nowhere = *Game().GetObjectArray().Add(std::make_unique<Actor>());
    EXPECT_EQ(Run(nowhere, Action(A::CREATEITEM, "SWORD")), ERROR);
}

TEST_F(ItemActions, AGiftToAnAbsentPlayerGoesToTheFirstMember) {
    CGameSprite& first = Member();
    Member();
    Member();
    Actor& giver = Place<Actor>({400, 300});
    // The game's data lists the action among those whose target is left to the action itself.
    const auto give = [&](const CAIObjectType& target) {
        giver.m_curAction = Action(A::GIVEITEMCREATE, "SWORD");
        giver.m_curAction.m_target = target;
        return giver.ExecuteAction();
    };
    EXPECT_EQ(give(MakeSelector({CAIObjectType::PLAYER6})), DONE);
    m_game.Step();
    EXPECT_EQ(Carried(first, "SWORD"), 1);
    EXPECT_EQ(give(MakeSelector({CAIObjectType::NEARESTENEMYOF})), ERROR);
    EXPECT_EQ(Run(giver, On(Action(A::GIVEITEMCREATE, "NOSUCH"), first)), ERROR);
}

TEST_F(ItemActions, AReplacementTakesTheOldItemsPlace) {
    CGameSprite& member = Member();
    Give(member, PACK + 1, "SWORD");
    Actor& giver = Place<Actor>({400, 300});
    EXPECT_EQ(Run(giver, On(Action(A::GIVEITEMREPLACE, "WAND", 0, "SWORD"), member)), DONE);
    m_game.Step();
    EXPECT_EQ(Carried(member, "SWORD"), 0);
    ASSERT_NE(member.m_equipment.GetItem(PACK + 1), nullptr);
    EXPECT_EQ(member.m_equipment.GetItem(PACK + 1)->GetResRef(), CResRef("WAND"));
}

TEST_F(ItemActions, ATransformRenamesTheCreaturesOwnItem) {
    CGameSprite& creature = Stranger();
    Give(creature, PACK, "SWORD");
    EXPECT_EQ(Run(creature, Action(A::TRANSFORMITEM, "SWORD", 0, "WAND")), DONE);
    m_game.Step();
    EXPECT_EQ(Carried(creature, "WAND"), 1);
    EXPECT_EQ(Carried(creature, "SWORD"), 0);
    EXPECT_EQ(Run(creature, Action(A::TRANSFORMITEM, "SWORD", 0, "NOSUCH")), ERROR);
    EXPECT_EQ(Run(Chest(), Action(A::TRANSFORMITEM, "SWORD", 0, "WAND")), ERROR);
}

TEST_F(ItemActions, EquippingIntoASlotChecksBothEnds) {
    CGameSprite& creature = Stranger();
    Give(creature, PACK + 2, "SWORD");
    Actor& script = Place<Actor>({400, 300});
    const std::pair<int32_t, const char*> refused[] = {{-1, "SWORD"}, {99, "SWORD"}, {32767, "SWORD"}, {WEAPON, "AXE"}};
    for (auto [slot, item] : refused) {
        EXPECT_EQ(Run(script, On(Action(A::XEQUIPITEM, item, slot, "", 1), creature)), ERROR) << slot;
    }
    EXPECT_EQ(Run(script, On(Action(A::XEQUIPITEM, "SWORD", WEAPON, "", 1), script)), ERROR);  // no creature

    EXPECT_EQ(Run(script, On(Action(A::XEQUIPITEM, "SWORD", WEAPON, "", 1), creature)), DONE);
    EXPECT_EQ(creature.m_equipment.GetItem(PACK + 2), nullptr);
    ASSERT_NE(creature.m_equipment.GetItem(WEAPON), nullptr);
    EXPECT_EQ(creature.m_equipment.GetItem(WEAPON)->GetResRef(), CResRef("SWORD"));
}

TEST_F(ItemActions, AmmunitionEquippedIntoAQuiverShowsOnTheButtonOfTheLauncherThatShootsIt) {
    Define("BOW", {.type = ITEM_BOW},
           {{{.attackType = Item_ability_st::ATTACK_LAUNCHER, .usage = Item_ability_st::USAGE_WEAPON}}});
    Define("SHAFT", {.type = ITEM_ARROW, .maxStack = 20},
           {{{.attackType = Item_ability_st::ATTACK_RANGED,
              .usage = Item_ability_st::USAGE_WEAPON,
              .launcher = Item_ability_st::LAUNCHER_BOW}}});
    CGameSprite& creature = Stranger();
    Give(creature, WEAPON + 1, "BOW");
    Give(creature, PACK, "SHAFT", 12);
    const auto& buttons = creature.m_quickButtons.quickWeapons;
    Actor& script = Place<Actor>({400, 300});

    EXPECT_EQ(Run(script, On(Action(A::XEQUIPITEM, "SHAFT", QUIVER, "", 1), creature)), DONE);
    EXPECT_EQ(creature.m_equipment.GetItem(PACK), nullptr);
    EXPECT_EQ(creature.m_equipment.m_selectedWeapon, QUIVER);
    EXPECT_EQ(buttons[1].m_abilityId.m_nSlot, QUIVER) << "the bow's button, second of the weapons";
    EXPECT_EQ(buttons[0].m_abilityId.m_nSlot, -1) << "the first weapon's, untouched";
}

TEST_F(ItemActions, DestroyingOnesOwnItemTakesOneFromSlotsThenBags) {
    CGameSprite& creature = Stranger();
    Give(creature, PACK, "SWORD");
    GiveBag(creature, PACK + 1, "BAGA", "SWORD", 2);
    EXPECT_EQ(Run(creature, Action(A::DESTROYITEM, "SWORD")), DONE);
    EXPECT_EQ(Carried(creature, "SWORD"), 0);
    EXPECT_EQ(InBags(creature, "SWORD"), 2);
    EXPECT_EQ(Run(creature, Action(A::DESTROYITEM, "SWORD")), DONE);
    EXPECT_EQ(InBags(creature, "SWORD"), 1);

    CGameContainer& chest = Chest();
    chest.PlaceItemInBlankSlot(std::make_unique<CItem>(CResRef("SWORD")), true, CGameContainer::NEW_SLOT, false);
    EXPECT_EQ(Run(chest, Action(A::DESTROYITEM, "SWORD")), DONE);
    EXPECT_EQ(Run(chest, Action(A::DESTROYITEM, "SWORD")), ERROR);
    EXPECT_EQ(Run(Place<Actor>({400, 300}), Action(A::DESTROYITEM, "SWORD")), ERROR);
}

TEST_F(ItemActions, DestroyingATargetsItemSpendsAStackOneAtATime) {
    struct Case {
        const char* item;
        uint16_t charges;
        int32_t all;
        int left;  // in its slots, a stack counted by its charges
    };
    const Case cases[] = {
        {"ARROW", 5, 0, 4}, {"ARROW", 1, 0, 0}, {"ARROW", 5, 1, 0}, {"SWORD", 1, 0, 1},  // one of two
        {"SWORD", 1, 1, 0},
    };
    Actor& script = Place<Actor>({400, 300});
    for (const Case& row : cases) {
        CGameSprite& creature = Stranger();
        Give(creature, PACK, row.item, row.charges);
        if (std::string(row.item) == "SWORD") Give(creature, PACK + 1, row.item);
        EXPECT_EQ(Run(script, On(Action(A::DESTROYITEMOFOBJECT, row.item, row.all), creature)), DONE);
        m_game.Step();
        EXPECT_EQ(Carried(creature, row.item), row.left) << row.item << " " << row.charges << " " << row.all;
    }
    EXPECT_EQ(Run(script, Action(A::DESTROYITEMOFOBJECT, "SWORD")), DONE);  // nobody
}

TEST_F(ItemActions, DestroyingOneOfThePartysItemsTakesOneFromEachBagOnTheWayToTheFirstOwnCopy) {
    Actor& script = Place<Actor>({400, 300});
    CGameSprite& first = Member();
    CGameSprite& second = Member();
    CGameSprite& third = Member();
    GiveBag(first, PACK, "BAGA", "SWORD", 2);
    Give(second, PACK, "SWORD");
    Give(second, PACK + 1, "WAND", 3);
    Give(third, PACK, "SWORD");
    EXPECT_EQ(Run(script, Action(A::DESTROYITEMOFPARTY, "SWORD")), DONE);
    m_game.Step();
    EXPECT_EQ(InBags(first, "SWORD"), 1) << "a bag's copy does not end the walk";
    EXPECT_EQ(Carried(second, "SWORD"), 0);
    EXPECT_EQ(Carried(third, "SWORD"), 1) << "the first own copy does";

    EXPECT_EQ(Run(script, Action(A::DESTROYITEMOFPARTY, "WAND")), DONE);
    m_game.Step();
    ASSERT_NE(second.m_equipment.GetItem(PACK + 1), nullptr);
    EXPECT_EQ(second.m_equipment.GetItem(PACK + 1)->m_nUsageCount1, 2);  // a charge spent

    // Every own copy goes, and one from a bag.
    Give(third, PACK + 1, "SWORD");
    EXPECT_EQ(Run(script, Action(A::DESTROYITEMOFPARTY, "SWORD", 1)), DONE);
    m_game.Step();
    EXPECT_EQ(InBags(first, "SWORD"), 0);
    EXPECT_EQ(Carried(third, "SWORD"), 0);
}

}  // namespace

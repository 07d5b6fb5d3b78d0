// A creature's own rest: fatigue, spells, innate abilities and the charges of items that recharge.
#include "equipped_fixture.h"
#include "net/messages/message_handler.h"
#include "world/rules/store.h"
#include "world/script/object_ids.h"

namespace {

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;

class Rest : public EquippedTest {
protected:
    void SetUp() override {
        EquippedTest::SetUp();
        for (const char* spell : {"SPWIA", "SPWIB", "SPWIC", "SPPRA", "SPINA"}) DefineSpell(spell);
        const ItemAbilityPlan charges = {{.attackType = Item_ability_st::ATTACK_MAGICAL,
                                          .usage = Item_ability_st::USAGE_ITEM,
                                          .maxCharges = 5,
                                          .flags = Item_ability_st::FLAG_RECHARGES}};
        Define("WAND", {.type = ITEM_WAND}, {charges});
        Define(
            "POTION", {.type = ITEM_POTION},
            {{{.attackType = Item_ability_st::ATTACK_MAGICAL, .usage = Item_ability_st::USAGE_ITEM, .maxCharges = 1}}});
    }

    CGameSprite& Caster(uint8_t classId) {
        CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
        creature.SetAIType(
            CAIObjectType(CAIObjectType::EA_PC, 1, 1, classId, 0, CAIObjectType::SEX_MALE, 0, creature.GetId()));
        creature.m_quickUse.m_bPlayerCharacter = true;
        return creature;
    }
    static void Limit(CGameSprite& creature, SpellBook::Kind book, int level, uint16_t count) {
        CDerivedStats& stats = creature.GetActiveStats();
        (book == SpellBook::MAGE ? stats.m_mageSpellLevels[level] : stats.m_priestSpellLevels[level]).m_baseCount =
            count;
    }
    static std::vector<std::pair<std::string, bool>> Copies(const SpellBookLevel& level) {
        std::vector<std::pair<std::string, bool>> copies;
        for (const auto& copy : level.memorized)
            copies.emplace_back(copy.m_spell.GetResRefStr().str(), copy.m_flags & READY);
        return copies;
    }
    static CButtonData SpellButton(const char* spell, int16_t count) {
        return {.m_nCount = count, .m_abilityId = {.m_nKind = CAbilityId::KIND_SPELL, .m_resRef = spell}};
    }
    static void DefineSpell(const CResRef& name) { dimmServiceFromMemory(name, RES_SPL, WriteSpell({})); }
};

TEST_F(Rest, TheTiredCreatureIsRestedFromNow) {
    CGameSprite& creature = Caster(CAIObjectType::C_FIGHTER);
    creature.m_baseStats.m_fatigue = 9;
    creature.AddPortraitIcon(39);
    Game().m_worldTime.m_gameTime = 50000;
    EXPECT_EQ(creature.Rest(false, false), CGameSprite::ACTION_DONE);
    EXPECT_EQ(creature.m_baseStats.m_fatigue, 0);
    EXPECT_EQ(creature.m_status.m_nTimeOfLastRest, 50000u);
    EXPECT_FALSE(creature.IsOnPortraitIconList(39));
}

// Five copies at a level that holds three: the first three are ready, the last two stay as they were, and the buttons
// count what is ready. Without the spells the buttons keep their counts.
TEST_F(Rest, CopiesAreReadiedInOrderUpToTheLevelsCountAndTheButtonsFollow) {
    for (bool restoreSpells : {true, false}) {
        CGameSprite& mage = Caster(CAIObjectType::C_MAGE);
        Limit(mage, SpellBook::MAGE, 1, 3);
        auto& level = mage.m_spellBook.mage[1].memorized;
        level = {{"SPWIA", 0}, {"SPWIA", 0}, {"SPWIB", READY}, {"SPWIB", 0}, {"SPWIA", READY}};
        mage.m_quickButtons.quickSpells = {SpellButton("SPWIA", 1), SpellButton("SPWIB", 1), {}};

        mage.Rest(restoreSpells, false);
        if (restoreSpells) {
            EXPECT_EQ(Copies(mage.m_spellBook.mage[1]),
                      (std::vector<std::pair<std::string, bool>>{
                          {"SPWIA", true}, {"SPWIA", true}, {"SPWIB", true}, {"SPWIB", false}, {"SPWIA", true}}));
            EXPECT_EQ(mage.m_quickButtons.quickSpells[0].m_nCount, 2);
            EXPECT_EQ(mage.m_quickButtons.quickSpells[1].m_nCount, 1);
        } else {
            EXPECT_FALSE(mage.m_spellBook.mage[1].memorized.front().m_flags & READY);
            EXPECT_EQ(mage.m_quickButtons.quickSpells[0].m_nCount, 1) << "still one ready to cast";
            EXPECT_EQ(mage.m_quickButtons.quickSpells[1].m_nCount, 1);
        }
    }
}

TEST_F(Rest, ASorcererHoldsEveryKnownSpellAsOftenAsTheLevelAllows) {
    CGameSprite& sorcerer = Caster(CAIObjectType::C_SORCERER);
    Limit(sorcerer, SpellBook::MAGE, 0, 4);
    for (const char* spell : {"SPWIA", "SPWIB", "SPWIC"}) sorcerer.m_spellBook.mage[0].known.push_back({spell, 0, 1});
    sorcerer.m_spellBook.mage[0].memorized = {{"SPWIA", 0}};
    sorcerer.m_spellBook.priest[0].memorized = {{"SPPRA", 0}};
    sorcerer.m_spellBook.innate[0].memorized = {{"SPINA", 0}};

    sorcerer.Rest(true, false);
    const auto copies = Copies(sorcerer.m_spellBook.mage[0]);
    ASSERT_EQ(copies.size(), 12u);
    EXPECT_TRUE(std::ranges::all_of(copies, [](const auto& copy) { return copy.second; }));
    EXPECT_EQ(sorcerer.m_spellBook.mage[0].memorization->m_memorizedCount, 12u);
    EXPECT_FALSE(sorcerer.m_spellBook.priest[0].memorized.front().m_flags & READY) << "priest spells are not touched";
    EXPECT_TRUE(sorcerer.m_spellBook.innate[0].memorized.front().m_flags & READY);
}

// A shaman's priest levels are filled like a sorcerer's, and their buttons count each copy once.
TEST_F(Rest, AShamanHoldsEveryKnownPriestSpellAndCountsItOnce) {
    CGameSprite& shaman = Caster(CAIObjectType::C_SHAMAN);
    Limit(shaman, SpellBook::PRIEST, 0, 2);
    shaman.m_spellBook.priest[0].known.push_back({"SPPRA", 0, 0});
    shaman.m_quickButtons.quickSpells[0] = SpellButton("SPPRA", 0);
    shaman.Rest(true, false);
    EXPECT_EQ(Copies(shaman.m_spellBook.priest[0]),
              (std::vector<std::pair<std::string, bool>>{{"SPPRA", true}, {"SPPRA", true}}));
    EXPECT_EQ(shaman.m_quickButtons.quickSpells[0].m_nCount, 2);
}

// Also without the spells. The fist's item is not the creature's to recharge.
TEST_F(Rest, ItemsThatRechargeByRestingAreFullAgainAndTheirButtonShowsIt) {
    CGameSprite& creature = Caster(CAIObjectType::C_FIGHTER);
    Give(creature, QUICK, "WAND", 2);
    Give(creature, QUICK + 1, "POTION", 0);
    Give(creature, PACK, "WAND", 0);
    Give(creature, FIST, "WAND", 1);
    creature.m_quickButtons.quickItems[0] = {
        .m_nCount = 2, .m_abilityId = {.m_nKind = CAbilityId::KIND_ITEM, .m_nSlot = QUICK, .m_nAbility = 0}};

    creature.Rest(false, false);
    EXPECT_EQ(creature.m_equipment.GetItem(QUICK)->GetUsageCount(0), 5);
    EXPECT_EQ(creature.m_quickButtons.quickItems[0].m_nCount, 5);
    EXPECT_EQ(creature.m_quickButtons.quickItems[0].m_abilityId.m_nSlot, QUICK);
    EXPECT_EQ(creature.m_equipment.GetItem(QUICK + 1)->GetUsageCount(0), 0) << "a potion does not recharge";
    EXPECT_EQ(creature.m_equipment.GetItem(PACK)->GetUsageCount(0), 5);
    EXPECT_EQ(creature.m_equipment.GetItem(FIST)->GetUsageCount(0), 1);
}

// An item keeps counts for its first three abilities only; a fourth has none of its own to fill.
TEST_F(Rest, AFourthAbilityDoesNotRefillTheFirstsCount) {
    std::vector<ItemAbilityPlan> abilities;
    for (uint16_t charges : {5, 2, 3, 9}) {
        abilities.push_back({{.attackType = Item_ability_st::ATTACK_MAGICAL,
                              .usage = Item_ability_st::USAGE_ITEM,
                              .maxCharges = charges,
                              .flags = Item_ability_st::FLAG_RECHARGES}});
    }
    Define("STAFF", {.type = ITEM_STAFF}, abilities);
    CGameSprite& creature = Caster(CAIObjectType::C_FIGHTER);
    CItem& staff = Give(creature, PACK, "STAFF", 0);
    creature.Rest(false, false);
    EXPECT_EQ(std::vector({staff.GetUsageCount(0), staff.GetUsageCount(1), staff.GetUsageCount(2)}),
              (std::vector<uint16_t>{5, 2, 3}));
}

TEST_F(Rest, TheItemsInABagRechargeInTheBagsOwnStore) {
    Define("BAG", {.type = ITEM_BAG});
    StoreData bag;
    bag.header.type = StoreHeader::TYPE_CONTAINER;
    CStoreFileItem wand;
    wand.m_itemId = "WAND";
    bag.items = {wand};
    dimmServiceFromMemory("BAG", RES_STO, WriteStore(bag));
    CGameSprite& creature = Caster(CAIObjectType::C_FIGHTER);
    Give(creature, PACK, "BAG");

    creature.Rest(false, false);
    CStore store("BAG");
    ASSERT_EQ(store.GetNumEntries(), 1);
    EXPECT_EQ(store.GetPointerToItem(0)->m_usageCount[0], 5);
}

// The creature tells the others of its new state; the protagonist also asks for the autosave, but only after a rest
// that brought its spells back.
TEST_F(Rest, OnlyTheProtagonistsFullRestWithAutosaveAsksForASave) {
    CGameSprite& protagonist = PlaceMember(0);
    CGameSprite& other = PlaceMember(1);
    // Restore spells, autosave, on the protagonist; the messages posted.
    const auto posted = [&](CGameSprite& creature, bool restoreSpells, bool autosave) {
        Messages().ClearMessages();
        creature.Rest(restoreSpells, autosave);
        return Messages().GetCount();
    };
    const size_t plain = posted(protagonist, false, false);
    EXPECT_EQ(posted(protagonist, true, true), plain + 1);
    EXPECT_EQ(posted(protagonist, false, true), plain);
    EXPECT_EQ(posted(protagonist, true, false), plain);
    EXPECT_EQ(posted(other, true, true), plain);
    Messages().ClearMessages();
}

}  // namespace

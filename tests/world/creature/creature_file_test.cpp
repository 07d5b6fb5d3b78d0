// Creature files: written, read and written again; the equipment they place, and the weapon in hand.
#include <gtest/gtest.h>

#include "app/tavosh_mivrel.h"
#include "res/dimm.h"
#include "screens/ingame/inventory_screen.h"
#include "support/damage.h"
#include "support/engine_mode.h"
#include "support/game/still_animation.h"
#include "support/game/test_creature.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/animation/animation_type.h"
#include "world/area/file/area_file.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/file/party_record.h"
#include "world/game/game.h"
#include "world/projectiles/attached_object.h"
#include "world/projectiles/projectile.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/script/script.h"
#include "writers/image_writers.h"
#include "writers/item_writers.h"

namespace {

using O = CreatureFileOffsets;

// Offsets: armour 0, shield 1, belt 2, fist 3, quiver 4 and 5, quick 6 and 7, pack 8 and 9, created weapon 10,
// weapons 11 and 12. The weapons are saved early, so their slot numbers and save indices differ.
constexpr std::string_view SLOTS = R"(TYPE OFFSET COUNT BUTTON SAVE
    ARMOR    1  0  1 0  0
    WEAPON   14 11 2 10 1
    SHIELD   8  1  1 1  3
    BELT     2  2  1 2  4
    FIST     9  3  1 -1 -1
    QUIVER   10 4  2 3  5
    QUICK    11 6  2 5  7
    PACK     12 8  2 7  9
    CONJURED 13 10 1 -1 11)";
constexpr int SLOT_COUNT = 13;
constexpr int32_t ARMOR = 0, SHIELD = 1, FIST = 3, QUIVER = 4, PACK = 8, CREATED = 10, WEAPON = 11;
// Save indices.
constexpr int SAVE_ARMOR = 0, SAVE_WEAPON = 1, SAVE_QUIVER = 5, SAVE_PACK = 9, SAVE_CREATED = 11;

constexpr uint32_t CURSED = ItemHeader::FLAG_CURSED;

// Shows what it wears as text.
struct Mannequin : StillAnimation {
    void EquipArmor(char level, const ColorRangeValues&) override { armor = level; }
    void EquipWeapon(const CString& code, const ColorRangeValues&, uint32_t, const AttackWeights&) override {
        weapon = code;
    }

    char armor = 0;
    CString weapon;
};

ItemAbilityPlan Use(uint8_t attackType, uint8_t launcher = Item_ability_st::LAUNCHER_NONE) {
    return {{.attackType = attackType, .usage = Item_ability_st::USAGE_WEAPON, .launcher = launcher}};
}

class CreatureFileTest : public CreatureTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, SLOTS);
        Item("FIST", {.type = ITEM_FIST}, {Use(Item_ability_st::ATTACK_MELEE)});
        Item("CHAIN", {.type = ITEM_ARMOR, .animation = {'4', 'A'}});
        Item("SWORD", {.type = ITEM_LONG_SWORD, .animation = {'S', 'W'}}, {Use(Item_ability_st::ATTACK_MELEE)});
        Item("BLADE", {.flags = CURSED, .type = ITEM_LONG_SWORD, .animation = {'S', 'W'}},
             {Use(Item_ability_st::ATTACK_MELEE)});
        Item("BOW", {.type = ITEM_BOW, .animation = {'B', 'W'}}, {Use(Item_ability_st::ATTACK_LAUNCHER)});
        Item("ARROW", {.type = ITEM_ARROW}, {Use(Item_ability_st::ATTACK_RANGED, Item_ability_st::LAUNCHER_BOW)});
        Item("GEM", {.type = ITEM_GEM});
        Item("T2REAL", {.type = ITEM_GEM});
        Spell("SPWI101", SpellHeader::TYPE_WIZARD);
        Spell("SPPR101", SpellHeader::TYPE_PRIEST);
        Spell("SPWI102", SpellHeader::TYPE_WIZARD);
        CreatureTest::SetUp();
    }

    void Item(const char* name, const ItemHeader& header, const std::vector<ItemAbilityPlan>& abilities = {}) {
        m_game.AddResource(FormatString("%s.itm", name), WriteItem(header, abilities));
    }
    void Spell(const char* name, uint16_t type) {
        m_game.AddResource(FormatString("%s.spl", name), WriteSpell({.type = type, .level = 1}));
    }

    // Spells of both books, armour, a bow and its arrows in hand, a sword beside it, a gem in the pack and a timed
    // effect.
    static CreatureFilePlan Outfitted() {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.slotCount = SLOT_COUNT;
        plan.hitPoints = 7;
        plan.knownSpells = {{"SPWI101", 1, CreatureSpellKind::Wizard},
                            {"SPPR101", 1, CreatureSpellKind::Priest},
                            {"SPWI102", 1, CreatureSpellKind::Wizard}};
        plan.spellLevels = {{CreatureSpellKind::Wizard, 1, 2, 2, {{"SPWI101", 1}, {"SPWI101", 0}}}};
        plan.items = {{.item = "CHAIN", .slot = SAVE_ARMOR},
                      {.item = "BOW", .slot = SAVE_WEAPON},
                      {.item = "ARROW", .usages = {20, 0, 0}, .slot = SAVE_QUIVER},
                      {.item = "SWORD", .slot = SAVE_WEAPON + 1},
                      {.item = "GEM", .flags = 1, .slot = SAVE_PACK}};
        plan.selectedWeapon = QUIVER - WEAPON;  // the arrows, shot from the bow
        plan.effects = {{.opcode = OPCODE_BLUR, .target = 1, .timing = 1, .duration = 0}};
        return plan;
    }

    static Bytes Write(CGameSprite& creature, bool full = true) {
        uint16_t facing = 0;
        return creature.Marshal(facing, full);
    }

    static CreatureFileLayout Read(ByteSpan bytes) {
        CreatureFileLayout layout;
        EXPECT_TRUE(layout.Read(bytes));
        return layout;
    }

    static std::vector<std::string> ItemNames(const CGameSprite& creature) {
        std::vector<std::string> names;
        for (const auto& item : creature.m_equipment.m_items) {
            names.emplace_back(item ? item->GetResRef().View() : "");
        }
        return names;
    }

    static uint16_t Word(ByteSpan bytes, size_t offset) {
        return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
    }
    static uint32_t Long(ByteSpan bytes, size_t offset) {
        return Word(bytes, offset) | uint32_t{Word(bytes, offset + 2)} << 16;
    }
};

TEST_F(CreatureFileTest, ComesBackToTheSameBytesButItsInstance) {
    CGameSprite* first = MakeCreature(Outfitted());
    ASSERT_TRUE(first);
    first->m_localVariables.SetKeyValue("MET_THE_MILLER", 4);
    const Bytes written = Write(*first);
    const std::vector<std::string> items = ItemNames(*first);

    CGameSprite* second = MakeCreature(written);
    ASSERT_TRUE(second);
    Bytes again = Write(*second);

    ASSERT_EQ(again.size(), written.size());
    EXPECT_EQ(Long(written, O::INSTANCE), static_cast<uint32_t>(first->GetId()));
    EXPECT_EQ(Long(again, O::INSTANCE), static_cast<uint32_t>(second->GetId()));
    std::copy_n(written.begin() + O::INSTANCE, 4, again.begin() + O::INSTANCE);
    EXPECT_EQ(again, written);

    EXPECT_EQ(second->m_localVariables.PeekValue("MET_THE_MILLER"), 4);
    EXPECT_EQ(second->m_baseStats.m_hitPoints, first->m_baseStats.m_hitPoints);
    EXPECT_EQ(ItemNames(*second), items);
    EXPECT_EQ(second->m_equipment.m_selectedWeapon, QUIVER);
    // Writing left the first as it was.
    EXPECT_EQ(ItemNames(*first), items);
    EXPECT_EQ(Write(*first), written);
}

// A rebuild that runs while the file is half read, as one does when the clock stands, must not stand in for the
// reading's own last one: the creature wears its armour either way, fresh or read back from a save.
TEST_F(CreatureFileTest, IsBuiltWearingItsArmourWhetherTheClockRunsOrNot) {
    constexpr int32_t AC_AT_MOST = 16;
    const Item_effect_st armour{.opcode = OPCODE_AC,
                                .targetType = 1,
                                .param1 = 6,
                                .param2 = AC_AT_MOST,
                                .timing = CGameEffectBase::EFFECTTYPE_EQUIPED};
    dimmServiceFromMemory("LEATHER", RES_ITM, WriteItem({.type = ITEM_ARMOR}, {}, {armour}));
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.slotCount = SLOT_COUNT;
    plan.items = {{.item = "LEATHER", .slot = SAVE_ARMOR}};
    for (const bool running : {true, false}) {
        Game().m_worldTime.m_bActive = running;
        CGameSprite* fresh = MakeCreature(plan);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_ARMORCLASS), 6) << running;
        CGameSprite* read = MakeCreature(Write(*fresh));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_ARMORCLASS), 6) << running;
    }
}

TEST_F(CreatureFileTest, LaysOutTheArraysAfterTheHeader) {
    CGameSprite* creature = MakeCreature(Outfitted());
    ASSERT_TRUE(creature);
    const Bytes bytes = Write(*creature);
    const CreatureFileLayout layout = Read(bytes);

    EXPECT_EQ(Long(bytes, O::KNOWN_SPELLS), O::HEADER_SIZE);
    ASSERT_EQ(layout.knownSpells.size(), 3u);
    // Priests first; a level's spells from its last to its first.
    EXPECT_EQ(layout.knownSpells[0].m_spell, CResRef("SPPR101"));
    const auto wizards =
        std::ranges::find_if(creature->m_spellBook.mage, [](const auto& l) { return !l.known.empty(); });
    ASSERT_NE(wizards, creature->m_spellBook.mage.end());
    ASSERT_EQ(wizards->known.size(), 2u);
    EXPECT_EQ(layout.knownSpells[1].m_spell, wizards->known.back().m_spell);
    EXPECT_EQ(layout.knownSpells[2].m_spell, wizards->known.front().m_spell);
    EXPECT_EQ(layout.memorizedSpells.size(), 2u);
    EXPECT_EQ(layout.slotCount, SLOT_COUNT);
    EXPECT_EQ(layout.equipment.slots.size(), static_cast<size_t>(SLOT_COUNT - 1));
    EXPECT_EQ(layout.equipment.selectedWeapon, QUIVER - WEAPON);
    ASSERT_EQ(layout.items.size(), 5u);
    EXPECT_EQ(layout.items[layout.equipment.slots[SAVE_PACK]].m_itemId, CResRef("GEM"));
    EXPECT_EQ(layout.items[layout.equipment.slots[SAVE_PACK]].m_flags, 1u);
    EXPECT_EQ(layout.header.m_effectFormat, 1);
    EXPECT_EQ(layout.effectCount, 1u);
    EXPECT_EQ(bytes.size(), Long(bytes, O::EFFECTS) + CreatureFileLayout::FULL_EFFECT_SIZE);
}

TEST_F(CreatureFileTest, KeepsWhatTheHeaderDoesNotInterpretAndTheKitHighHalfFirst) {
    CreatureFilePlan plan = Outfitted();
    plan.kit = 0x40000001;
    plan.rawBytes = {{0x2A, 0x5A}, {0x76, 0x11}, {0x91, 0x22}, {0x9A, 0x33}, {0xA3, 0x44}};
    CGameSprite* creature = MakeCreature(plan);
    ASSERT_TRUE(creature);
    EXPECT_EQ(creature->m_baseStats.GetKit(), 0x40000001u);
    const Bytes bytes = Write(*creature);
    EXPECT_EQ(Word(bytes, 0x244), 0x4000);
    EXPECT_EQ(Word(bytes, 0x246), 0x0001);
    for (auto [offset, value] : plan.rawBytes) EXPECT_EQ(bytes[offset], value) << offset;
}

TEST_F(CreatureFileTest, DamagedFilesAreRefused) {
    const Bytes good = WriteCreature(Outfitted());
    const auto read = [](ByteSpan bytes) {
        CGameSprite* creature = MakeCreature(bytes);
        if (!creature) return false;
        Game().GetObjectArray().Delete(creature->GetId());
        return true;
    };
    EXPECT_TRUE(read(good));
    // An array that runs past the end.
    Bytes cut = good;
    cut.resize(good.size() - 1);
    EXPECT_FALSE(read(cut));
    ExpectSurvivesDamage(good, read, {.rounds = 40});
    ExpectFindingsSurvive("cre", read);
}

TEST_F(CreatureFileTest, PlacesEveryLayoutSlotThatTheFileHolds) {
    // A file of old with fewer slots than the layout: the weapons are saved early, so they are still in it.
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.slotCount = 4;
    plan.items = {{.item = "SWORD", .slot = SAVE_WEAPON}, {.item = "GEM", .slot = SAVE_PACK}};
    CGameSprite* creature = MakeCreature(plan);
    ASSERT_TRUE(creature);
    EXPECT_EQ(ItemNames(*creature)[WEAPON], "SWORD");
    // Its save index lies past the file's words.
    EXPECT_EQ(ItemNames(*creature)[PACK], "");
    EXPECT_EQ(creature->m_baseStats.m_itemSlotCount, SLOT_COUNT);
}

TEST_F(CreatureFileTest, TreasureNamesAreRealItemsWithoutATable) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.slotCount = SLOT_COUNT;
    plan.items = {{.item = "T2REAL", .slot = SAVE_PACK}, {.item = "T2LIST", .slot = SAVE_PACK + 1}};
    ServeRuleTable("T2LIST", "A B C D E F\nROW1 GEM 1 0 0 0 0\nROW2 SWORD 1 0 0 0 0");
    CGameSprite* creature = MakeCreature(plan);
    ASSERT_TRUE(creature);
    const std::vector<std::string> names = ItemNames(*creature);
    EXPECT_EQ(names[PACK], "T2REAL");
    // The table's items fill the quick slots first.
    EXPECT_EQ(names[6], "GEM");
    EXPECT_EQ(names[7], "SWORD");
    EXPECT_EQ(names[PACK + 1], "");
}

TEST_F(CreatureFileTest, StoredWeaponChoices) {
    struct Case {
        int16_t stored;
        std::vector<CreatureItem> items;
        int32_t selected;
    };
    const Case cases[] = {
        {CGameSpriteEquipment::NO_WEAPON, {{.item = "SWORD", .slot = SAVE_WEAPON}}, FIST},
        {0, {{.item = "SWORD", .slot = SAVE_WEAPON}}, WEAPON},
        {1, {{.item = "SWORD", .slot = SAVE_WEAPON}}, FIST},    // an empty slot
        {-1, {{.item = "SWORD", .slot = SAVE_WEAPON}}, FIST},   // no created weapon
        {-1, {{.item = "SWORD", .slot = SAVE_CREATED}}, FIST},  // the created weapon takes the fist's place
        {QUIVER + 1 - WEAPON, {{.item = "ARROW", .slot = SAVE_QUIVER + 1}}, QUIVER + 1},
    };
    for (const Case& each : cases) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.slotCount = SLOT_COUNT;
        plan.items = each.items;
        plan.selectedWeapon = each.stored;
        CGameSprite* creature = MakeCreature(plan);
        ASSERT_TRUE(creature);
        EXPECT_EQ(creature->m_equipment.m_selectedWeapon, each.selected) << each.stored;
        EXPECT_TRUE(creature->m_equipment.GetItem(FIST)) << each.stored;
    }
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.slotCount = SLOT_COUNT;
    plan.items = {{.item = "SWORD", .slot = SAVE_CREATED}};
    plan.selectedWeapon = -1;
    CGameSprite* creature = MakeCreature(plan);
    ASSERT_TRUE(creature);
    EXPECT_EQ(ItemNames(*creature)[FIST], "SWORD");
    EXPECT_EQ(ItemNames(*creature)[CREATED], "");
}

TEST_F(CreatureFileTest, WithNothingToWriteTheFistIsInHand) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.slotCount = SLOT_COUNT;
    CGameSprite* creature = MakeCreature(plan);
    ASSERT_TRUE(creature);
    creature->m_equipment.m_selectedWeapon = WEAPON + 1;  // a hand left empty
    creature->m_equipment.m_selectedAbility = 2;
    const CreatureFileLayout layout = Read(Write(*creature));
    EXPECT_TRUE(layout.items.empty());
    EXPECT_TRUE(
        std::ranges::all_of(layout.equipment.slots, [](uint16_t i) { return i == CCreatureFileEquipment::EMPTY; }));
    EXPECT_EQ(layout.equipment.selectedWeapon, CGameSpriteEquipment::NO_WEAPON);
    EXPECT_EQ(layout.equipment.selectedAbility, 0);
}

TEST_F(CreatureFileTest, ExportLeavesOutTheCreatedWeapon) {
    CGameSprite* creature = MakeCreature(Outfitted());
    ASSERT_TRUE(creature);
    creature->m_equipment.m_items[CREATED] = std::make_unique<CItem>(CResRef("GEM"));
    const CreatureFileLayout saved = Read(Write(*creature, true));
    const CreatureFileLayout exported = Read(Write(*creature, false));
    EXPECT_NE(saved.equipment.slots[SAVE_CREATED], CCreatureFileEquipment::EMPTY);
    EXPECT_EQ(exported.equipment.slots[SAVE_CREATED], CCreatureFileEquipment::EMPTY);
    // The weapons, saved just before, are kept.
    EXPECT_EQ(exported.equipment.slots[SAVE_WEAPON], saved.equipment.slots[SAVE_WEAPON]);
    EXPECT_NE(exported.equipment.slots[SAVE_WEAPON], CCreatureFileEquipment::EMPTY);
}

class Nightmare : public CreatureFileTest {};

TEST_F(Nightmare, StrengthensEnemiesAndTheDowngradeUndoesIt) {
    CreatureFilePlan plan = MakeCreaturePlan(255);
    plan.hitPoints = 12;
    plan.maxHitPoints = 12;
    plan.xpValue = 300;
    plan.thac0 = 15;
    plan.saves = {10, 11, 12, 13, 14};
    plan.levels = {3, 0, 12};
    Options().m_bNightmareMode = true;
    Options().m_bNightmareBonusXP = true;
    CGameSprite* creature = MakeCreature(plan);
    ASSERT_TRUE(creature);
    const CCreatureFileHeader& header = creature->m_baseStats;
    EXPECT_EQ(header.m_nightmareApplied, 1);
    EXPECT_EQ(header.m_xpValue, 1600u);
    EXPECT_EQ(header.m_thac0, 10);
    EXPECT_EQ(header.m_numberOfAttacks, 2);
    EXPECT_EQ(header.m_saveVsDeath, 11);
    EXPECT_EQ(header.m_level1, 15);
    EXPECT_EQ(header.m_level2, 0);
    EXPECT_EQ(header.m_maxHitPoints, 116);

    creature->NightmareDowngrade();
    EXPECT_EQ(header.m_nightmareApplied, 0);
    EXPECT_EQ(header.m_xpValue, 300u);
    EXPECT_EQ(header.m_thac0, 15);
    EXPECT_EQ(header.m_saveVsDeath, 10);
    EXPECT_EQ(header.m_level3, 12);
    EXPECT_EQ(header.m_maxHitPoints, 12);
    Options().m_bNightmareMode = false;
}

TEST_F(Nightmare, AWoundedCreatureLivesThroughTheDowngrade) {
    CreatureFilePlan plan = MakeCreaturePlan(255);
    plan.hitPoints = 50;  // less than the 80 that the strengthening added
    plan.maxHitPoints = 116;
    plan.nightmareApplied = 1;
    CGameSprite* creature = MakeCreature(plan);
    ASSERT_TRUE(creature);
    EXPECT_EQ(creature->m_baseStats.m_nightmareApplied, 0);
    EXPECT_EQ(creature->m_baseStats.m_hitPoints, 1);
    EXPECT_EQ(creature->m_baseStats.m_maxHitPoints, 12);
}

TEST_F(Nightmare, OnlyStrangersAndTheWorthlessAreStrengthenedAndNeverTheDeadOrTheExempt) {
    struct Case {
        uint8_t allegiance;
        uint32_t xpValue;
        uint32_t flags;
        int16_t hitPoints;
        uint8_t applied;
    };
    constexpr uint32_t NEVER = 0x400000;
    const Case cases[] = {
        {CAIObjectType::EA_ENEMY, 300, 0, 12, 1},  {CAIObjectType::EA_CONTROLED, 300, 0, 12, 1},
        {CAIObjectType::EA_FAMILIAR, 0, 0, 12, 1}, {CAIObjectType::EA_FAMILIAR, 300, 0, 12, 0},
        {CAIObjectType::EA_PC, 0, 0, 12, 0},       {CAIObjectType::EA_ENEMY, 300, NEVER, 12, 0},
        {CAIObjectType::EA_ENEMY, 300, 0, 0, 0},
    };
    Options().m_bNightmareMode = true;
    for (const Case& each : cases) {
        CreatureFilePlan plan = MakeCreaturePlan(each.allegiance);
        plan.xpValue = each.xpValue;
        plan.flags = each.flags;
        plan.hitPoints = each.hitPoints;
        CGameSprite* creature = MakeCreature(plan);
        ASSERT_TRUE(creature);
        EXPECT_EQ(creature->m_baseStats.m_nightmareApplied, each.applied)
            << int{each.allegiance} << " " << each.xpValue << " " << each.flags << " " << each.hitPoints;
    }
    Options().m_bNightmareMode = false;
}

class Equipping : public CreatureFileTest {
protected:
    CGameSprite& Dressed(std::vector<CreatureItem> items) {
        CreatureFilePlan plan = MakeCreaturePlan();
        plan.slotCount = SLOT_COUNT;
        plan.items = std::move(items);
        CGameSprite* creature = MakeCreature(plan);
        if (!creature) throw std::runtime_error("refused");
        auto mannequin = std::make_unique<Mannequin>();
        m_mannequin = mannequin.get();
        creature->m_animation.Set(std::move(mannequin));
        return *creature;
    }
    Mannequin* m_mannequin = nullptr;
};

TEST_F(Equipping, PuttingOnAndTakingOffChangesTheLook) {
    CGameSprite& creature = Dressed({{.item = "CHAIN", .slot = SAVE_ARMOR}, {.item = "SWORD", .slot = SAVE_WEAPON}});
    creature.EquipAll(false);
    EXPECT_EQ(m_mannequin->armor, '4');
    creature.Unequip(ARMOR, false);
    EXPECT_EQ(m_mannequin->armor, '1');  // none
    creature.Equip(ARMOR);
    EXPECT_EQ(m_mannequin->armor, '4');

    EXPECT_TRUE(creature.SelectWeaponAbility(WEAPON, 0, true, true));
    EXPECT_EQ(m_mannequin->weapon, "SW");
    EXPECT_TRUE(creature.SelectWeaponAbility(FIST, 0, true, true));
    EXPECT_EQ(m_mannequin->weapon, "");
}

TEST_F(Equipping, ACursedWeaponStaysInHand) {
    CGameSprite& creature = Dressed({{.item = "BLADE", .slot = SAVE_WEAPON}});
    ASSERT_TRUE(creature.SelectWeaponAbility(WEAPON, 0, true, true));
    EXPECT_FALSE(creature.SelectWeaponAbility(FIST, 0, true, true));
    EXPECT_EQ(creature.m_equipment.m_selectedWeapon, WEAPON);
    // Without the check it goes.
    EXPECT_TRUE(creature.SelectWeaponAbility(FIST, 0, false, true));
}

TEST_F(Equipping, ALauncherTakesItsAmmunitionOrFallsBack) {
    CGameSprite& creature = Dressed({{.item = "BOW", .slot = SAVE_WEAPON},
                                     {.item = "SWORD", .slot = SAVE_WEAPON + 1},
                                     {.item = "ARROW", .slot = SAVE_QUIVER + 1}});
    EXPECT_TRUE(creature.SelectWeaponAbility(WEAPON, 0, true, true));
    EXPECT_EQ(creature.m_equipment.m_selectedWeapon, QUIVER + 1);
    // Putting the bow away unloads it.
    creature.m_loadedProjectile.reset(new CProjectile());
    ASSERT_TRUE(creature.SelectWeaponAbility(WEAPON + 1, 0, true, true));
    EXPECT_FALSE(creature.m_loadedProjectile);
    ASSERT_TRUE(creature.SelectWeaponAbility(WEAPON, 0, true, true));

    creature.m_equipment.m_items[QUIVER + 1].reset();
    ASSERT_TRUE(creature.SelectWeaponAbility(WEAPON + 1, 0, true, true));
    // No arrows: back to the sword, or with no fall-back to the fist.
    EXPECT_FALSE(creature.SelectWeaponAbility(WEAPON, 0, true, true));
    EXPECT_EQ(creature.m_equipment.m_selectedWeapon, WEAPON + 1);
    EXPECT_FALSE(creature.SelectWeaponAbility(WEAPON, 0, true, false));
    EXPECT_EQ(creature.m_equipment.m_selectedWeapon, FIST);
}

TEST_F(Equipping, AnEmptyFistIsTheLastResort) {
    CGameSprite& creature = Dressed({{.item = "BOW", .slot = SAVE_WEAPON}});
    creature.m_equipment.m_items[FIST].reset();
    // The bow has no arrows, the fist nothing: the fist is taken all the same, and the call ends.
    creature.m_rebuild.m_bStatsChanged = false;
    EXPECT_FALSE(creature.SelectWeaponAbility(WEAPON, 0, true, true));
    EXPECT_EQ(creature.m_equipment.m_selectedWeapon, FIST);
    // What the bow gave has come off, so the statistics are made again.
    EXPECT_TRUE(creature.m_rebuild.m_bStatsChanged);
}

}  // namespace

namespace {

TEST_F(CreatureFileTest, RecordsOfTheGameAndOfTheArea) {
    CGameSprite* member = MakeCreature(Outfitted());
    ASSERT_TRUE(member);
    Game().m_party.members.push_back(member->GetId());
    Game().m_party.characterSlots[0] = member->GetId();
    member->m_talk.timesTalkedTo = 3;

    CSavedGamePartyCreature record;
    Bytes file;
    member->Marshal(record, file, false);
    EXPECT_EQ(WireSize<CSavedGamePartyCreature>(), CSavedGamePartyCreature::SIZE);
    // In the party, but in no area.
    EXPECT_EQ(record.area, CResRef("NO_AREA"));
    EXPECT_EQ(record.flags, CSavedGamePartyCreature::FLAG_NOT_PLACED);
    EXPECT_EQ(record.partyPosition, 0);
    EXPECT_EQ(record.fileSize, file.size());
    EXPECT_EQ(record.timesTalkedTo, 3u);

    CGameSprite& local = AddCreature(Outfitted(), {200, 150});
    local.m_placement.m_removalTime = 4500;
    local.m_placement.m_dwSchedule = 0b101;
    SAreaFileCreatureWrapper actor;
    local.Marshal(actor);
    EXPECT_EQ(actor.record.removalTime, 300u);
    EXPECT_EQ(actor.record.schedule, 0x800002u);  // the reader turns it back
    EXPECT_EQ(actor.record.x, 200);
    EXPECT_EQ(actor.record.name, "Tester");
    EXPECT_EQ(actor.record.fileSize, actor.file.size());
    EXPECT_TRUE(Read(actor.file).items.size() == 5);
}

TEST_F(CreatureFileTest, AnAreaHoldsItsCreaturesNearItsEdges) {
    CGameSprite& stray = AddCreature(Outfitted(), {20, 150});
    stray.m_pos = {-150, 150};  // pushed out by something that does not ask the search map
    stray.m_movement.m_flightLength = 5.0;
    stray.m_movement.m_flightProgress = 0.5;
    SAreaFileCreatureWrapper actor;
    stray.Marshal(actor);
    EXPECT_EQ(actor.record.x, -100);
    EXPECT_EQ(actor.record.y, 150);
    EXPECT_EQ(stray.GetPos(), (CPoint{-100, 150}));
    EXPECT_EQ(stray.m_movement.m_flightLength, 0.0);
    EXPECT_EQ(stray.m_movement.m_flightProgress, 1.0);

    // One between areas is written at the corner and keeps its own place.
    CGameSprite* traveller = MakeCreature(Outfitted());
    ASSERT_TRUE(traveller);
    traveller->m_pos = {300, 200};
    traveller->Marshal(actor);
    EXPECT_EQ(actor.record.x, 0);
    EXPECT_EQ(actor.record.y, 0);
    EXPECT_EQ(traveller->GetPos(), (CPoint{300, 200}));
}

TEST_F(CreatureFileTest, AnEmptyClassScriptStaysUnlessItWasLookedForAmongThePlayers) {
    CGameSprite* creature = MakeCreature(Outfitted());
    ASSERT_TRUE(creature);
    const auto scripts = [&](const char* name, bool partyLoading) {
        Game().m_lifecycle.loadingParty = partyLoading;
        creature->m_baseStats.m_overrideScript = CResRef(name);
        creature->m_baseStats.m_classScript = CResRef(name);
        creature->UnmarshalScripts();
        Game().m_lifecycle.loadingParty = false;
        return std::pair{creature->m_pScripts[CGameAIBase::SCRIPT_LEVEL_OVERRIDE] != nullptr,
                         creature->m_pScripts[CGameAIBase::SCRIPT_LEVEL_CLASS] != nullptr};
    };
    // None of these names has a script behind it, so every read comes back empty.
    EXPECT_EQ(scripts("NOSUCH", false), std::pair(false, true));
    EXPECT_EQ(scripts("NOSUCH", true), std::pair(false, false));
    EXPECT_EQ(scripts("none", true), std::pair(false, true));
}

}  // namespace

namespace {

TEST_F(CreatureFileTest, HoldersServeOnlyFilesBehindTheirSignature) {
    const Bytes good = WriteCreature(MakeCreaturePlan());
    Bytes wrong = good;
    wrong[4] = '2';  // "V2.0"
    dimmServiceFromMemory("GOOD", RES_CRE, good);
    dimmServiceFromMemory("WRONG", RES_CRE, wrong);
    EXPECT_EQ(CCreatureFile(CResRef("GOOD")).GetDataSize(), good.size());
    EXPECT_TRUE(CCreatureFile(CResRef("GOOD")).GetData());
    EXPECT_FALSE(CCreatureFile(CResRef("WRONG")).GetData());
    EXPECT_EQ(CCreatureFile(CResRef("WRONG")).GetDataSize(), 0u);
    EXPECT_EQ(CCreatureFile(CResRef()).GetDataSize(), 0u);

    dimmServiceFromMemory("HERO", RES_CHR, AsBytes("CHR V2.1 and the rest"));
    dimmServiceFromMemory("HERO", RES_BIO, AsBytes("Born in a village."));
    EXPECT_TRUE(CCharacterFile(CResRef("HERO")).GetData());
    EXPECT_EQ(CBiographyFile(CResRef("HERO")).GetDataSize(), 18u);
}

}  // namespace

namespace {

TEST_F(CreatureFileTest, PartyMembersLoseTheElementalsGiftAndOthersKeepIt) {
    dimmServiceFromMemory("FIREELEM", RES_ITM, WriteItem({.type = ITEM_RING}));
    CreatureFilePlan plan = Outfitted();
    plan.items.push_back({.item = "FIREELEM", .slot = SAVE_PACK + 1});
    CGameSprite* member = MakeCreature(plan);
    CGameSprite* stranger = MakeCreature(plan);
    ASSERT_TRUE(member && stranger);
    Game().m_party.members.push_back(member->GetId());

    EXPECT_EQ(Read(Write(*stranger)).items.size(), 6u);
    EXPECT_EQ(ItemNames(*stranger)[PACK + 1], "FIREELEM");
    uint16_t facing = 0;
    EXPECT_EQ(Read(member->Marshal(facing, true, true)).items.size(), 6u);  // a copy of it keeps them
    EXPECT_EQ(Read(Write(*member)).items.size(), 5u);
    EXPECT_EQ(ItemNames(*member)[PACK + 1], "");
}

TEST_F(CreatureFileTest, AnotherPlayersFigureInTheBeltIsStoredAsOfTheOtherSex) {
    dimmServiceFromMemory("BELT05", RES_ITM, WriteItem({.type = ITEM_BELT}));
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.slotCount = SLOT_COUNT;
    plan.items = {{.item = "BELT05", .slot = 4}};
    CGameSprite* creature = MakeCreature(plan);
    ASSERT_TRUE(creature);
    constexpr size_t GENDER = 0x275;
    EXPECT_EQ(Write(*creature)[GENDER], CAIObjectType::SEX_MALE);
    OpenSession(true);
    creature->m_nOwnerPlayerId = LocalPlayerId();
    EXPECT_EQ(Write(*creature)[GENDER], CAIObjectType::SEX_MALE);
    creature->m_nOwnerPlayerId = 2;
    EXPECT_EQ(Write(*creature)[GENDER], CAIObjectType::SEX_FEMALE);
    EXPECT_EQ(creature->GetAIType().m_nGender, CAIObjectType::SEX_MALE);
}

}  // namespace

namespace {

class WithoutSlotLayout : public CreatureTest {};

TEST_F(WithoutSlotLayout, AFileIsStillReadBack) {
    CGameSprite* creature = MakeCreature(MakeCreaturePlan());
    ASSERT_TRUE(creature);
    uint16_t facing = 0;
    const Bytes bytes = creature->Marshal(facing, true);
    EXPECT_EQ(bytes[O::SLOT_COUNT], 1);
    EXPECT_TRUE(MakeCreature(bytes));
}

}  // namespace

namespace {

TEST_F(CreatureFileTest, TheDeadKeepTheirGeneralInTheFile) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.state = STATE_DEAD;
    plan.hitPoints = 0;
    CGameSprite* creature = MakeCreature(plan);
    ASSERT_TRUE(creature);
    EXPECT_EQ(creature->GetAIType().m_nGeneral, CAIObjectType::G_DEAD);
    constexpr size_t GENERAL = 0x271;
    EXPECT_EQ(Write(*creature)[GENERAL], plan.general);
}

}  // namespace

namespace {

TEST_F(CreatureFileTest, TheCampaignStoresTheFistInTheCreatedWeaponsPlaceAndNothingElseChanges) {
    CGameSprite* creature = MakeCreature(Outfitted());
    ASSERT_TRUE(creature);
    creature->m_equipment.m_items[CREATED] = std::make_unique<CItem>(CResRef("GEM"));
    const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);

    const CreatureFileLayout arrows = Read(Write(*creature));
    EXPECT_EQ(arrows.equipment.selectedWeapon, ~0);  // the first ammunition slot, as a complement
    ASSERT_TRUE(creature->SelectWeaponAbility(FIST, 0, false, true));
    const CreatureFileLayout fist = Read(Write(*creature));
    EXPECT_EQ(fist.items[fist.equipment.slots[SAVE_CREATED]].m_itemId, CResRef("FIST"));
    EXPECT_EQ(fist.equipment.selectedWeapon, -1);  // slot 0 is no fist: read back as the created weapon's place
    EXPECT_EQ(ItemNames(*creature)[CREATED], "GEM");
    EXPECT_EQ(ItemNames(*creature)[FIST], "FIST");
}

}  // namespace

namespace {

TEST_F(Equipping, PuttingOnAndTakingOffChangesTheStatistics) {
    const Item_effect_st guarding{
        .opcode = OPCODE_AC, .targetType = 1, .param1 = 4, .timing = CGameEffect::EFFECTTYPE_EQUIPED};
    dimmServiceFromMemory("SILK", RES_ITM, WriteItem({.type = ITEM_ARMOR}, {}, {guarding}));
    CGameSprite& creature = Dressed({{.item = "SILK", .slot = SAVE_ARMOR}});
    const auto armorClass = [&] { return creature.GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_ARMORCLASS); };
    EXPECT_EQ(armorClass(), 6);
    creature.Unequip(ARMOR, false);
    creature.ProcessEffectList(true);
    EXPECT_EQ(armorClass(), 10);
    creature.Equip(ARMOR);
    creature.ProcessEffectList(true);
    EXPECT_EQ(armorClass(), 6);
}

}  // namespace

namespace {

// Engine mode 3's pictures on a creature are written after its timed effects, each as the effect that attaches it
// again.
class AttachedPictures : public CreatureFileTest {
protected:
    static constexpr uint32_t NOW = 9000;
    static constexpr size_t RECORD = CreatureFileLayout::FULL_EFFECT_SIZE;

    struct Picture {
        uint8_t kind = CProjectileOVKSpriteAttachedObject::NO_KIND;
        uint8_t loopMode = 0;
        bool paired = false;
        int32_t translucency = 0;
        uint32_t renderFlags = 0;
        uint32_t endTime = 0;
        uint32_t tint = RGB_WHITE;
        int32_t holdTicks = 0;
        uint32_t loopCount = 0;
        int16_t radius = 0;
        int16_t direction = 0;
    };

    void SetUp() override {
        AnimationArt art;
        art.AddSequence({{Image(4, 4, 0xFF00FF00), {2, 2}}});
        m_game.AddResource("sp24glow.bam", WriteBam(art));
        CreatureFileTest::SetUp();
        Game().m_worldTime.m_gameTime = NOW;
    }

    // With five timed effects of its own.
    static CGameSprite* Warded(const std::vector<Picture>& pictures) {
        CreatureFilePlan plan = MakeCreaturePlan();
        for (int i = 0; i < 5; ++i) plan.effects.push_back({.opcode = OPCODE_BLUR, .target = 1, .timing = 1});
        CGameSprite* creature = MakeCreature(plan);
        if (!creature) return nullptr;
        for (const Picture& picture : pictures) {
            auto object = std::make_unique<CProjectileOVKSpriteAttachedObject>();
            object->m_kind = picture.kind;
            object->m_loopKind = static_cast<ProjectileOVKAnimObjLoop>(picture.loopMode);
            object->m_bPaired = picture.paired;
            object->m_translucency = picture.translucency;
            object->m_renderFlags = picture.renderFlags;
            object->m_endTime = picture.endTime;
            object->m_animation = std::make_unique<CVidCell>(CResRef("SP24GLOW"));
            object->m_animation->SetTintColor(picture.tint);
            object->m_nDuration = picture.holdTicks;
            object->m_nLoopLimit = picture.loopCount;
            object->m_sparkleColor = picture.radius;
            object->m_heading = picture.direction;
            creature->AddAttachedObject(std::move(object));
        }
        return creature;
    }
};

TEST_F(AttachedPictures, FollowTheTimedEffectsAsTheEffectsThatAttachThemAgain) {
    const std::vector<Picture> pictures = {
        {.kind = 7, .loopMode = 2, .translucency = 64, .renderFlags = 0x40, .endTime = NOW + 450, .direction = 4},
        {.kind = 14,
         .loopMode = 3,
         .paired = true,
         .renderFlags = 0x2,
         .tint = 0x5EC2FE,
         .holdTicks = 45,
         .loopCount = 2,
         .radius = -6,
         .direction = 12},
        {.kind = 16, .loopMode = 4, .translucency = 255, .endTime = NOW - 15, .radius = 120},
    };
    CGameSprite* creature = Warded(pictures);
    ASSERT_TRUE(creature);
    creature->m_visuals.m_armorPoints = 12;
    creature->m_visuals.m_cloakOfWarding = -3;
    creature->m_visuals.m_painMirrorCount = 200;

    const Bytes bytes = Write(*creature);
    ASSERT_EQ(Long(bytes, O::EFFECTS + 4), 8u);
    ASSERT_EQ(bytes.size(), Long(bytes, O::EFFECTS) + 8 * RECORD);

    struct Expected {
        int32_t duration;
        uint32_t kept;
    };
    const Expected expected[] = {{450, 12}, {-int32_t{NOW}, static_cast<uint32_t>(-3)}, {-15, 200}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Picture& picture = pictures[i];
        const ByteSpan record = ByteSpan(bytes).subspan(Long(bytes, O::EFFECTS) + (5 + i) * RECORD, RECORD);
        EXPECT_EQ(std::string(record.begin(), record.begin() + 8), "EFF V2.0");
        EXPECT_EQ(Long(record, 0x08), 368u);
        EXPECT_EQ(Long(record, 0x0C), picture.loopMode);
        EXPECT_EQ(Long(record, 0x10), picture.paired ? 1u : 0u);
        EXPECT_EQ(Long(record, 0x14), static_cast<uint32_t>(picture.translucency));
        EXPECT_EQ(Long(record, 0x18), picture.renderFlags);
        EXPECT_EQ(Long(record, 0x1C), 1u);
        EXPECT_EQ(static_cast<int32_t>(Long(record, 0x20)), expected[i].duration);
        EXPECT_EQ(Word(record, 0x24), 100);
        EXPECT_EQ(Word(record, 0x26), 0);
        EXPECT_EQ(std::string(record.begin() + 0x28, record.begin() + 0x30), "SP24GLOW");
        EXPECT_EQ(Long(record, 0x30), static_cast<uint32_t>(picture.holdTicks));
        EXPECT_EQ(Long(record, 0x34), picture.tint);
        EXPECT_EQ(static_cast<int32_t>(Long(record, 0x38)), picture.radius);
        EXPECT_EQ(Long(record, 0x40), static_cast<uint32_t>(picture.direction));
        EXPECT_EQ(Long(record, 0x44), picture.kind);
        EXPECT_EQ(Long(record, 0x4C), picture.loopCount);
        for (size_t offset : {0x78, 0x7C, 0x80, 0x84, 0x9C}) EXPECT_EQ(Long(record, offset), UINT32_MAX) << offset;
        EXPECT_EQ(Long(record, 0xC4), 1u);
        EXPECT_EQ(Long(record, 0xC8), expected[i].kept);
    }

    // The creature keeps its pictures, and writes the same again.
    EXPECT_EQ(creature->m_status.m_attachedObjects.count, 3);
    EXPECT_EQ(Write(*creature), bytes);
}

TEST_F(AttachedPictures, OnlyTheProtectionsCarryWhatTheyHaveLeft) {
    const std::pair<uint8_t, uint32_t> cases[] = {{0, 9}, {14, 9}, {7, 5}, {3, 2}, {16, 2}, {1, 0}, {4, 0}, {10, 0}};
    for (auto [kind, kept] : cases) {
        CGameSprite* creature = Warded({{.kind = kind}});
        ASSERT_TRUE(creature);
        creature->m_visuals.m_cloakOfWarding = 9;
        creature->m_visuals.m_armorPoints = 5;
        creature->m_visuals.m_painMirrorCount = 2;
        const Bytes bytes = Write(*creature);
        EXPECT_EQ(Long(bytes, Long(bytes, O::EFFECTS) + 5 * RECORD + 0xC8), kept) << int{kind};
    }
}

TEST_F(AttachedPictures, ComeBackInTheFileOfTheCreatureReadFromIt) {
    CGameSprite* first = Warded({{.kind = 0, .loopMode = 3, .endTime = NOW + 75, .holdTicks = 45, .direction = 8},
                                 {.kind = 10, .loopMode = 2, .tint = 0x538D90, .radius = 40}});
    ASSERT_TRUE(first);
    first->m_visuals.m_cloakOfWarding = 11;
    const Bytes written = Write(*first);

    CGameSprite* second = MakeCreature(written);
    ASSERT_TRUE(second);
    Bytes again = Write(*second);
    ASSERT_EQ(again.size(), written.size());
    EXPECT_EQ(Long(again, O::EFFECTS + 4), 7u);
    std::copy_n(written.begin() + O::INSTANCE, 4, again.begin() + O::INSTANCE);
    EXPECT_EQ(again, written);
}

}  // namespace

namespace {

TEST_F(CreatureFileTest, ANakedCreatureIsTheHeaderAndItsSlotTable) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.slotCount = SLOT_COUNT;
    CGameSprite* creature = MakeCreature(plan);
    ASSERT_TRUE(creature);
    const Bytes bytes = Write(*creature);
    EXPECT_EQ(bytes.size(), O::HEADER_SIZE + 2 * SLOT_COUNT + 2);
    EXPECT_EQ(Long(bytes, O::SLOT_TABLE), O::HEADER_SIZE);
    for (uint32_t field : {O::KNOWN_SPELLS, O::SPELL_LEVELS, O::MEMORIZED_SPELLS, O::ITEMS, O::EFFECTS}) {
        EXPECT_EQ(Long(bytes, field), 0u) << field;
        EXPECT_EQ(Long(bytes, field + 4), 0u) << field;
    }
    // Written twice, it is the same: what the first write took out for the file came back.
    EXPECT_EQ(Write(*creature), bytes);
}

TEST_F(CreatureFileTest, TheItemInHandIsCopiedFirstAndStaysInHand) {
    CGameSprite* creature = MakeCreature(Outfitted());
    ASSERT_TRUE(creature);
    creature->m_equipment.m_heldItem = std::make_unique<CItem>(CResRef("SWORD"));
    const Bytes bytes = Write(*creature);
    const CreatureFileLayout layout = Read(bytes);
    EXPECT_TRUE(layout.header.m_flags & CREATURE_FLAG_CARRIED_ITEM);
    ASSERT_EQ(layout.items.size(), 6u);
    EXPECT_EQ(layout.items[0].m_itemId, CResRef("SWORD"));
    EXPECT_EQ(std::ranges::count(layout.equipment.slots, 0), 0);
    ASSERT_TRUE(creature->m_equipment.m_heldItem);
    EXPECT_EQ(creature->m_equipment.m_heldItem->GetResRef(), CResRef("SWORD"));

    // Read back outside a session, it goes to the inventory's pointer.
    CGameSprite* read = MakeCreature(bytes);
    ASSERT_TRUE(read);
    CScreenInventory& inventory = *g_pTavoshMivrel->GetEngineInventory();
    ASSERT_TRUE(inventory.GetHeldItem());
    EXPECT_EQ(inventory.TakeHeldItem()->GetResRef(), CResRef("SWORD"));
    EXPECT_FALSE(read->m_equipment.m_heldItem);

    // A file that says so is read with nothing in hand.
    CreatureFilePlan plan = Outfitted();
    plan.flags = CREATURE_FLAG_CARRIED_ITEM | 0x20000;
    CGameSprite* cleared = MakeCreature(plan);
    ASSERT_TRUE(cleared);
    EXPECT_FALSE(cleared->m_baseStats.m_flags & CREATURE_FLAG_CARRIED_ITEM);
    EXPECT_FALSE(cleared->m_equipment.m_heldItem);
    EXPECT_EQ(ItemNames(*cleared)[ARMOR], "CHAIN");
}

TEST_F(CreatureFileTest, HeaderValuesTheReaderSettles) {
    SetRuleTable(CRuleTables::RANDOM_COLORS, "SKIN HAIR\n0 200 201\n1 10 20", "7");
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.colors = {255, 200, 201, 205, 199, 0, 3};
    plan.fieldOfView = 0;
    CGameSprite* creature = MakeCreature(plan);
    ASSERT_TRUE(creature);
    // A colour of none is 0; one of chance is drawn from its column, or is the table's default without one.
    EXPECT_EQ(creature->m_baseStats.m_colors, (std::array<uint8_t, 7>{0, 10, 20, 7, 199, 0, 3}));
    EXPECT_EQ(creature->m_baseStats.m_fieldOfView, 4);  // 0 stands for 4
    plan.fieldOfView = 6;
    {
        const ScopedEngineMode campaign(ENGINE_MODE_CAMPAIGN);
        CGameSprite* kept = MakeCreature(plan);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->m_baseStats.m_colors, plan.colors);
        EXPECT_EQ(kept->m_baseStats.m_fieldOfView, 6);
    }
}

TEST_F(CreatureFileTest, ShortEffectRecordsAreWrittenBackLong) {
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.slotCount = SLOT_COUNT;
    plan.longEffects = false;
    plan.effects.assign(3, {.opcode = OPCODE_BLUR, .target = 1, .timing = 1, .duration = 0});
    CGameSprite* creature = MakeCreature(plan);
    ASSERT_TRUE(creature);
    const Bytes bytes = Write(*creature);
    const CreatureFileLayout layout = Read(bytes);
    EXPECT_EQ(layout.header.m_effectFormat, 1);
    EXPECT_EQ(layout.effectCount, 3u);
    EXPECT_EQ(bytes.size(), Long(bytes, O::EFFECTS) + 3 * CreatureFileLayout::FULL_EFFECT_SIZE);
}

TEST_F(CreatureFileTest, ScriptNamesOfBlanksOrNothingLeaveTheirSlotsEmpty) {
    dimmServiceFromMemory("WALKER", RES_BCS, MakeScript({{{CAITrigger(CAITrigger::AITRUE, 0)}, {}}})->Marshal());
    CGameSprite* creature = MakeCreature(MakeCreaturePlan());
    ASSERT_TRUE(creature);
    const auto loaded = [&](const char* name) {
        creature->m_baseStats.m_defaultScript = CResRef(name);
        creature->UnmarshalScripts();
        return creature->m_pScripts[CGameAIBase::SCRIPT_LEVEL_DEFAULT] != nullptr;
    };
    EXPECT_TRUE(loaded("WALKER"));
    EXPECT_TRUE(loaded("WALKER  "));
    EXPECT_FALSE(loaded("        "));
    EXPECT_FALSE(loaded(""));
}

}  // namespace

namespace {

TEST_F(CreatureFileTest, AFlyerIsReadFacingTheNearestMainDirection) {
    constexpr uint16_t HIGH_BAT = 0xC500;
    CreatureFilePlan plan = MakeCreaturePlan();
    plan.animationId = HIGH_BAT;
    const std::pair<int16_t, int16_t> cases[] = {{7, 8}, {1, 0}, {14, 0}, {10, 12}, {5, 4}};
    for (auto [facing, expected] : cases) {
        CGameSprite* creature = MakeCreature(plan, {}, facing);
        ASSERT_TRUE(creature);
        EXPECT_EQ(creature->m_pose.m_nDirection, expected) << facing;
        EXPECT_EQ(creature->m_pose.m_nDesiredDirection, expected) << facing;
    }
    // Anyone else faces the way it was given.
    CGameSprite* walker = MakeCreature(MakeCreaturePlan(), {}, 7);
    ASSERT_TRUE(walker);
    EXPECT_EQ(walker->m_pose.m_nDirection, 7);
}

}  // namespace

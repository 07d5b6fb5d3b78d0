#include "app/tavosh_mivrel.h"
#include "net/messages/message_handler.h"
#include "res/dimm.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "video/vid_mode.h"
#include "world/game/globals.h"
#include "world/game/object_array.h"
#include "world/objects/floating_text.h"
#include "world/objects/script_holders.h"
#include "world/rules/game_options.h"
#include "world/rules/item.h"
#include "world/rules/spell.h"
#include "writers/item_writers.h"

namespace {

using CreatureServices = ObjectsTest;

TEST_F(CreatureServices, ANamelessMemberIsNamedByItsPartySlot) {
    const std::pair<int, uint32_t> slots[] = {{0, static_cast<uint32_t>(-2)}, {5, static_cast<uint32_t>(-7)}};
    for (auto [slot, reference] : slots) {
        CGameSprite& member = PlaceMember(slot);
        member.m_baseStats.m_name = UINT32_MAX;
        EXPECT_EQ(member.GetNameRef(), reference) << slot;
        member.m_baseStats.m_name = 1234;
        EXPECT_EQ(member.GetNameRef(), 1234u);
    }
}

TEST_F(CreatureServices, OnlyPanicConfusionAndAnActiveRageTakeControl) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const std::tuple<uint32_t, bool, bool> cases[] = {{0, false, false},
                                                      {STATE_PANIC, false, true},
                                                      {STATE_CONFUSED, false, true},
                                                      {STATE_BERSERK, false, false},
                                                      {STATE_BERSERK, true, true}};
    for (auto [state, rage, out] : cases) {
        creature.m_derivedStats.m_generalState = state;
        creature.m_update.berserkActive = rage;
        EXPECT_EQ(creature.OutOfControl(), out) << state;
    }
}

TEST_F(CreatureServices, TheInvisibleAreSeenBySightOrInACutScene) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const std::pair<uint32_t, bool> modes[] = {{CGameSave::MODE_NORMAL, false},
                                               {CGameSave::MODE_CUTSCENE, true},
                                               {CGameSave::MODE_CUTSCENE_LIGHT, false},
                                               {CGameSave::MODE_DIALOG_WATCHING, false}};
    for (auto [mode, seen] : modes) {
        Game().m_gameSave.m_mode = mode;
        EXPECT_EQ(creature.GetCanSeeInvisible(), seen) << mode;
    }
    Game().m_gameSave.m_mode = CGameSave::MODE_NORMAL;
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_SEEINVISIBLE, 1);
    EXPECT_TRUE(creature.GetCanSeeInvisible());
}

TEST_F(CreatureServices, ThePartyAsksToPauseForTheChosenCauses) {
    OpenSession(true);  // in a game of several players any screen may be up
    CGameSprite& member = PlaceMember(0);
    CGameSprite& stranger = PlaceCreature(CAIObjectType::EA_ENEMY);
    Options().m_nAutoPauseState = 2 | 2048;
    WorldPause& asked = WorldScreen().m_pause;
    struct Case {
        CGameSprite* creature;
        uint32_t reason;
        uint32_t message;  // 0: nothing asked
    };
    const Case cases[] = {{&member, 2, 0xF00001}, {&member, 4, 0},   {&member, 256, 0xF00008},
                          {&member, 2048, 17324}, {&stranger, 2, 0}, {&stranger, 256, 0}};
    for (const auto& [creature, reason, message] : cases) {
        asked.m_nAutoPauseId = NO_OBJECT;
        asked.m_nAutoPauseTextRef = 0;
        creature->AutoPause(reason);
        EXPECT_EQ(asked.m_nAutoPauseTextRef, message) << reason;
        EXPECT_EQ(asked.m_nAutoPauseId, message ? creature->GetId() : NO_OBJECT) << reason;
    }
}

TEST_F(CreatureServices, SecretDoorsAreFoundByClassAndRaceOrBySearching) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    const std::tuple<uint8_t, uint8_t, int32_t> cases[] = {{1, 1, 5}, {4, 2, 35}, {13, 4, 25}, {0, 5, 10}, {40, 1, 5}};
    for (auto [klass, race, chance] : cases) {
        creature.m_aiType.m_nClass = klass;
        creature.m_aiType.m_nRace = race;
        EXPECT_EQ(creature.GetSecretDoorDetection(), chance) << int{klass};
    }
    creature.SetModalState(2, false);
    EXPECT_EQ(creature.GetSecretDoorDetection(), 100);
}

}  // namespace

namespace {

class CreatureOrders : public ObjectsTest {};

TEST_F(CreatureOrders, AreRefusedInStatesThatTakeAwayControl) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    creature.m_aiType.m_nEA = CAIObjectType::EA_PC;
    EXPECT_TRUE(creature.Orderable(false));
    const std::tuple<uint32_t, uint8_t, bool> cases[] = {
        {STATE_DEAD, CAIObjectType::EA_PC, false},
        {STATE_STONE, CAIObjectType::EA_PC, false},
        {STATE_SLEEPING, CAIObjectType::EA_PC, false},
        {STATE_CONFUSED, CAIObjectType::EA_PC, false},
        {STATE_FEEBLEMINDED, CAIObjectType::EA_PC, false},
        {STATE_INVISIBLE | STATE_HASTED, CAIObjectType::EA_PC, true},
        {STATE_BERSERK, CAIObjectType::EA_PC, true},  // a rage that is not active leaves it obedient
        {STATE_CHARMED, CAIObjectType::EA_PC, false},
        {STATE_CHARMED, CAIObjectType::EA_CHARMED, true},
        {STATE_CHARMED, CAIObjectType::EA_CONTROLED, true},
        {0, CAIObjectType::EA_NEUTRAL, false},
    };
    for (auto [state, allegiance, orderable] : cases) {
        creature.m_derivedStats.m_generalState = state;
        creature.m_aiType.m_nEA = allegiance;
        EXPECT_EQ(creature.Orderable(false), orderable) << std::hex << state << " " << int{allegiance};
    }
}

TEST_F(CreatureOrders, WaitForATimeStopOfAnother) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    CGameSprite& caster = PlaceCreature(CAIObjectType::EA_PC);
    Game().m_timeStop.ticksLeft = 20;
    Game().m_timeStop.casterId = caster.GetId();
    EXPECT_FALSE(creature.Orderable(false));
    EXPECT_TRUE(caster.Orderable(false));
    creature.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_IMMUNETOTIMESTOP, 1);
    EXPECT_TRUE(creature.Orderable(false));
}

TEST_F(CreatureOrders, ComeOnlyFromTheControllingPlayerUnlessControlIsIgnored) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    OpenSession(true);
    creature.SetRemoteId({2, 77});
    EXPECT_FALSE(creature.Orderable(false));
    EXPECT_TRUE(creature.Orderable(true));
}

TEST_F(CreatureServices, DarknessFollowsTheHourOnlyWhereDayAndNightChange) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    g_pTavoshMivrel->GetVideoMode()->SetGlobalTintColor(0x000000);
    EXPECT_EQ(creature.InDark(), 50);
    m_area->m_header.type = AreaHeader::TYPE_DAY_NIGHT;
    // Luma 0 against the night's 43: (0 - 43) * 100 / 57 = -75, halved downwards.
    EXPECT_EQ(creature.InDark(), -38);
    g_pTavoshMivrel->GetVideoMode()->SetGlobalTintColor(0xFFFFFF);
    EXPECT_EQ(creature.InDark(), 50);
}

TEST_F(CreatureServices, ClassAbilitiesAreDisabledForThoseWhoLackTheClass) {
    CGameSprite& fighter = PlaceCreature(CAIObjectType::EA_PC);
    SpellBookLevel& innate = fighter.m_spellBook.innate[0];
    innate.memorized = {{"SPIN107", 0x1}, {"SPIN109", 0x3}, {"SPWI101", 0x2}};
    fighter.FilterSpecialAbilities();
    const uint16_t flags[] = {0x3, 0x3, 0x0};
    auto copy = innate.memorized.begin();
    for (const uint16_t expected : flags) EXPECT_EQ((copy++)->m_flags, expected);

    fighter.m_aiType.m_nClass = 6;  // a paladin may lay on hands
    fighter.FilterSpecialAbilities();
    EXPECT_EQ(std::next(innate.memorized.begin())->m_flags, 0x1);
}

TEST_F(CreatureServices, ASpellReachesAsFarAsTheAbilityForTheCastersLevel) {
    const auto spell = [&](const char* name, uint16_t minLevel, uint16_t range) {
        Spell_ability_st ability;
        ability.minCasterLevel = minLevel;
        ability.range = range;
        dimmServiceFromMemory(name, RES_SPL, WriteSpell({.type = 1, .level = 1}, {{ability, {}}}));
        return CSpell(name);
    };
    CGameSprite& caster = PlaceCreature(CAIObjectType::EA_PC, {8, 6});  // search cell (0, 0)
    const CSpell near = spell("NEAR", 1, 5);
    const CSpell far = spell("FAR", 1, 0xFFFF);
    const CSpell beyond = spell("BEYOND", 5, 0xFFFF);
    EXPECT_EQ(caster.GetCasterLevel(nullptr, true), 1);
    EXPECT_TRUE(caster.CheckCastingRange(&near, {7 * 16 + 8, 6}));
    EXPECT_FALSE(caster.CheckCastingRange(&near, {8 * 16 + 8, 6}));
    EXPECT_TRUE(caster.CheckCastingRange(&near, {4 * 16, 5 * 12}));   // 16 + 25 is within 7 * 7
    EXPECT_FALSE(caster.CheckCastingRange(&near, {5 * 16, 5 * 12}));  // 25 + 25 is not
    EXPECT_TRUE(caster.CheckCastingRange(&far, {1200, 1200}));
    EXPECT_FALSE(caster.CheckCastingRange(&beyond, {8, 6}));
}

TEST_F(CreatureServices, HitPointsFloatOverAPartyMemberInOneRenewedText) {
    CGameSprite& member = PlaceMember(0);
    CGameSprite& stranger = PlaceCreature(CAIObjectType::EA_NEUTRAL);
    member.m_baseStats.m_hitPoints = 7;
    member.m_derivedStats.SetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS, 12);
    Options().m_bHPOverHead = 0;
    member.FloatingHP(false, 30, 20);
    EXPECT_EQ(CGameText::Find(member.m_update.m_nOverheadTextId), nullptr);

    member.FloatingHP(true, 30, 20);
    const CGameText* shown = CGameText::Find(member.m_update.m_nOverheadTextId);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetText(), "7/12");
    member.m_baseStats.m_hitPoints = 5;
    Options().m_bHPOverHead = 1;
    member.FloatingHP(false, 30, 20);
    EXPECT_EQ(CGameText::Find(member.m_update.m_nOverheadTextId), shown);
    EXPECT_EQ(shown->GetText(), "5/12");

    stranger.FloatingHP(true, 30, 20);
    EXPECT_EQ(CGameText::Find(stranger.m_update.m_nOverheadTextId), nullptr);
    stranger.FloatingText("Hello", 30, 20);
    ASSERT_NE(CGameText::Find(stranger.m_update.m_nOverheadTextId), nullptr);
    EXPECT_EQ(CGameText::Find(stranger.m_update.m_nOverheadTextId)->GetText(), "Hello");
}

TEST_F(CreatureServices, HitPointsFloatOnlyOverAMemberPresentThinkingAndFree) {
    CGameSprite& member = PlaceMember(0);
    member.m_baseStats.m_hitPoints = 7;
    const std::pair<const char*, bool SpritePresence::*> switches[] = {
        {"away by the hour", &SpritePresence::m_bActive},
        {"its AI off", &SpritePresence::m_bActiveAI},
        {"imprisoned", &SpritePresence::m_bActiveImprisonment},
    };
    for (auto [why, flag] : switches) {
        member.m_presence.*flag = false;
        member.FloatingHP(true, 30, 20);
        EXPECT_EQ(CGameText::Find(member.m_update.m_nOverheadTextId), nullptr) << why;
        member.m_presence.*flag = true;
    }
    member.FloatingHP(true, 30, 20);
    EXPECT_NE(CGameText::Find(member.m_update.m_nOverheadTextId), nullptr);
}

class CreatureNames : public ObjectsTest {
protected:
    void SetUp() override {
        m_nameRef = m_game.AddString({"Brannoc"});
        ObjectsTest::SetUp();
    }
    uint32_t m_nameRef = 0;
};

TEST_F(CreatureNames, AreFetchedAnewFromTheirReference) {
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC);
    creature.m_baseStats.m_name = m_nameRef;
    creature.m_name = "old";
    EXPECT_EQ(creature.GetName(false), "Brannoc");
    creature.m_baseStats.m_name = UINT32_MAX;
    creature.m_name = "kept";
    EXPECT_EQ(creature.GetName(false), "kept");
}

}  // namespace

namespace {

// The campaign's layout: no armour slot, only the chest.
class CampaignLightning : public ObjectsTest {
protected:
    void SetUp() override {
        AddRuleTable(m_game, CRuleTables::ITMSLOTS, R"(TYPE OFFSET COUNT BUTTON SAVE
                                                  CHEST 21 0 1 1 1
                                                  FIST  9  1 1 -1 -1)");
        ObjectsTest::SetUp();
    }
};

// Lightning finds its way to what is worn on the chest where there is no armour: a code ending in 4 draws it always.
TEST_F(CampaignLightning, StrikesByWhatIsWornOnTheChest) {
    dimmServiceFromMemory("CHAIN", RES_ITM, WriteItem({.animation = {'C', '4'}}));
    CGameSprite& creature = PlaceCreature(CAIObjectType::EA_PC, {100, 100});
    creature.m_equipment.m_items.at(0) = std::make_unique<CItem>(CResRef("CHAIN"), 1);
    // The area's script casts the bolt.
    auto& holder = Place<CGameAIArea>({0, 0});
    m_area->m_nAIId = holder.GetId();
    CZorbelin& view = m_area->GetView();
    view.m_ptViewPos = {0, 0};
    view.m_rectView = {0, 0, 640, 480};
    Messages().ClearMessages();
    constexpr size_t STRIKES = 20;
    for (size_t n = 0; n < STRIKES; ++n) creature.OnLightningStrike();
    EXPECT_EQ(Messages().GetCount(), STRIKES);
    Messages().AsynchronousUpdate();
    ASSERT_EQ(holder.m_queuedActions.size() + (holder.m_curAction.m_nActionID != CAIAction::NO_ACTION), STRIKES);
    EXPECT_EQ(holder.m_queuedActions.back().m_nActionID, CAIAction::REALLYFORCESPELL);
    EXPECT_EQ(holder.m_queuedActions.back().m_sString1, CString("SpWi938"));

    // Only what the player sees can be struck.
    view.m_ptViewPos = {400, 0};
    creature.OnLightningStrike();
    EXPECT_EQ(Messages().GetCount(), 0u);
}

}  // namespace

// Wild surges: every roll of the surge table with the text of its row and what it casts at whom, the re-rolls, the
// spells that never surge, and when a cast surges at all.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/lua.h"
#include "foundation/random.h"
#include "net/messages/message_handler.h"
#include "net/messages/script_messages.h"
#include "res/tlk_table.h"
#include "support/game/test_objects.h"
#include "support/game/test_rules.h"
#include "world/actions/spell_casting.h"
#include "world/area/area.h"
#include "world/creature/spells/wild_surge.h"
#include "world/creature/stat_ids.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/spell.h"
#include "writers/item_writers.h"

namespace {

using T = CAIObjectType;
using Effect = CGameEffect;
using Stats = CDerivedStats;

constexpr uint16_t INSTANT = 1;
constexpr int32_t SECOND = 15;  // ticks
constexpr int32_t SPELL_MARK = 500;
constexpr int32_t DOUBLED_MARK = 600;  // the cast spell's ability for caster level 2
constexpr int32_t NEIGHBOUR_MARK = 700;
constexpr uint32_t FIRST_TEXT = 1000;  // row r tells text FIRST_TEXT + r
// Far enough above the table that a re-roll's further rolls are plain casts.
constexpr int32_t PAST_THE_TABLE = 200;

Item_effect_st Mark(int32_t mark) {
    return {.opcode = OPCODE_LUCK,
            .targetType = Effect::TARGET_BY_PROJECTILE,
            .param1 = mark,
            .timing = Effect::EFFECTTYPE_TIME,
            .duration = 60};
}

SpellAbilityPlan Ability(uint16_t minLevel, std::vector<Item_effect_st> effects) {
    return {.record = {.range = 30, .minCasterLevel = minLevel, .projectile = INSTANT}, .effects = std::move(effects)};
}

void DefineSpell(const CResRef& name, std::vector<SpellAbilityPlan> abilities) {
    dimmServiceFromMemory(name, RES_SPL,
                          WriteSpell({.type = SpellHeader::TYPE_WIZARD, .level = 1}, std::move(abilities)));
}

CString RowSpell(int row) { return FormatString("SW%03d", row); }

std::vector<int32_t> Marks(const CGameSprite& creature) {
    std::vector<int32_t> marks;
    for (const auto& effect : creature.m_timedEffectList)
        if (effect->m_opcode == OPCODE_LUCK) marks.push_back(effect->m_param1);
    std::ranges::sort(marks);
    return marks;
}

int Visuals(const CGameSprite& creature) {
    return static_cast<int>(std::ranges::count_if(
        creature.m_timedEffectList, [](const auto& effect) { return effect->m_opcode == OPCODE_VISUAL_EFFECT; }));
}

class WildSurge : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        CString table = "SPELL TEXT\n";
        for (int row = 0; row < 100; ++row) {
            table += FormatString("%d %s %u\n", row, RowSpell(row).c_str(), FIRST_TEXT + row);
            DefineSpell(CResRef(RowSpell(row)), {Ability(1, {Mark(row)})});
            TalkTable().m_override.Add(FIRST_TEXT + row, {FormatString("surge %d.", row)});
        }
        SetRuleTable(CRuleTables::WILDMAGIC, table.View(), "*");
        DefineSpell("SPWI101", {Ability(1, {Mark(SPELL_MARK)}), Ability(2, {Mark(DOUBLED_MARK)})});
        for (int spell = 2; spell <= 10; ++spell)
            DefineSpell(CResRef(FormatString("SPWI1%02d", spell)), {Ability(1, {Mark(NEIGHBOUR_MARK)})});

        m_caster = &PlaceCreature(T::EA_PC, {100, 100});
        m_target = &PlaceCreature(T::EA_ENEMY, {160, 100});
        m_caster->GetActiveStats().SetAtOffset(Stats::OFFSET_SURGEMOD, PAST_THE_TABLE);
        m_caster->GetActiveStats().SetAtOffset(Stats::OFFSET_SPELLDURATIONMODMAGE, 100);

        Game().m_lifecycle.initialized = true;
        Options().m_bDisableDisplayText = 0;
        Options().m_nEffectTextLevel = 0xFF;
    }
    void TearDown() override {
        CWildSurge::m_curSurgeNum = 0;
        ObjectsTest::TearDown();
    }

    // The surge of a cast at the target, its first roll forced as the world screen's surge key forces it.
    void Surge(int roll, const char* spell = "SPWI101") {
        for (CGameSprite* creature : {m_caster, m_target}) creature->m_timedEffectList.ClearAll();
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
        CWildSurge::m_curSurgeNum = static_cast<uint8_t>(roll * 2);
        CSpell cast{CResRef(spell)};
        EXPECT_EQ(m_caster->WildSpell(&cast, m_target, m_target->GetPos(), 0), CGameAIBase::ACTION_DONE);
        Messages().AsynchronousUpdate();
    }

    // The surge texts shown, as their rows.
    static std::vector<int> ToldRows() {
        const CString box = LuaGetGlobal<CString>("worldMessageBoxText");
        std::vector<int> rows;
        for (size_t at = box.View().find("surge "); at != std::string_view::npos;
             at = box.View().find("surge ", at + 1)) {
            rows.push_back(ParseInt(box.View().substr(at + 6)));
        }
        return rows;
    }

    CGameSprite* m_caster = nullptr;
    CGameSprite* m_target = nullptr;
};

enum Seen : uint8_t { NONE, CASTER, BOTH };

struct Row {
    std::vector<int> rolls;
    int surgeAtCaster;  // 1: the row's own spell goes off at the caster
    int surgeAtTarget;
    int spellAtCaster;  // times the spell itself goes off there
    int spellAtTarget;
    Seen visual;
};

// The outcomes, read off the surge table by hand. A row's spell leaves its row's mark; the spell itself leaves 500.
const Row SURGE_TABLE[] = {
    {{1, 2, 3, 4, 5, 7, 8, 14, 15, 16, 17, 20, 22, 27, 28, 32, 36, 37, 38, 40, 41, 42, 43, 47, 70, 92, 74},
     1,
     0,
     0,
     0,
     CASTER},
    {{10, 11, 19}, 1, 0, 0, 0, NONE},
    {{12, 23, 29, 30, 44, 45, 50, 54, 57, 59, 61, 62, 64, 87, 98, 83, 84, 25, 34}, 0, 1, 0, 0, BOTH},
    {{33, 71, 76}, 0, 1, 0, 0, NONE},
    {{52, 55}, 0, 1, 0, 1, BOTH},
    // With a creature to aim at, the random aim takes it.
    {{13, 18, 53, 66, 67, 69, 75, 77, 78, 79, 80, 81, 82, 85, 86, 89, 91, 93, 94, 95, 68, 72}, 0, 1, 0, 0, BOTH},
    {{26, 88}, 0, 1, 0, 0, NONE},
    {{21}, 0, 0, 1, 1, NONE},
    {{31}, 0, 0, 1, 0, CASTER},
    {{35}, 0, 0, 0, 0, NONE},  // the spell goes off without its effects
    {{49}, 0, 0, 0, 0, BOTH},  // the caster rests instead
    {{56, 58, 60, 73, 97}, 0, 0, 0, 1, BOTH},
    {{96}, 0, 0, 0, 2, BOTH},
};

// Every roll of 1 to 99 that the table above or the cases below do not name is a mistake in the test.
TEST_F(WildSurge, EveryRollTellsItsRowAndCastsWhatTheRowSays) {
    std::vector<int> named;
    for (const Row& row : SURGE_TABLE) {
        for (const int roll : row.rolls) {
            named.push_back(roll);
            Surge(roll);
            std::vector<int32_t> atCaster(static_cast<size_t>(row.spellAtCaster), SPELL_MARK);
            std::vector<int32_t> atTarget(static_cast<size_t>(row.spellAtTarget), SPELL_MARK);
            if (row.surgeAtCaster) atCaster.insert(atCaster.begin(), roll - 1);
            if (row.surgeAtTarget) atTarget.insert(atTarget.begin(), roll - 1);
            EXPECT_EQ(Marks(*m_caster), atCaster) << roll;
            EXPECT_EQ(Marks(*m_target), atTarget) << roll;
            EXPECT_EQ(Visuals(*m_caster), row.visual == NONE ? 0 : 1) << roll;
            EXPECT_EQ(Visuals(*m_target), row.visual == BOTH ? 1 : 0) << roll;
            EXPECT_EQ(ToldRows(), std::vector<int>{roll - 1}) << roll;
        }
    }

    // Re-rolls: the further rolls land past the table, so each is a plain cast that tells the table's default.
    const std::pair<int, int> rerolls[] = {{24, 2}, {46, 2}, {51, 2}, {63, 4}};
    for (const auto& [roll, further] : rerolls) {
        named.push_back(roll);
        Surge(roll);
        // The test's area is indoors: 51 finds no sky to change, and rolls twice with the text of 46.
        EXPECT_EQ(ToldRows(), std::vector<int>{roll == 51 ? 45 : roll - 1}) << roll;
        EXPECT_EQ(Marks(*m_target), std::vector<int32_t>(static_cast<size_t>(further), SPELL_MARK)) << roll;
        EXPECT_EQ(Visuals(*m_caster), further + (roll == 63 ? 1 : 0)) << roll;
    }

    // The changed casts: half as long, saves changed, the ability of twice the level. A plain cast, a roll of 100,
    // gives what they change.
    const auto markOnTarget = [&]() -> const Effect* {
        for (const auto& effect : m_target->m_timedEffectList)
            if (effect->m_opcode == OPCODE_LUCK) return effect.get();
        return nullptr;
    };
    named.push_back(100);
    Surge(100);
    EXPECT_EQ(Marks(*m_target), std::vector<int32_t>{SPELL_MARK});
    EXPECT_EQ(ToldRows(), std::vector<int>{99});
    ASSERT_TRUE(markOnTarget());
    const int32_t plainSave = markOnTarget()->m_saveBonus;
    EXPECT_EQ(markOnTarget()->m_duration - static_cast<int32_t>(GameTime()), 60 * SECOND);

    Surge(56);
    ASSERT_TRUE(markOnTarget());
    EXPECT_EQ(markOnTarget()->m_duration - static_cast<int32_t>(GameTime()), 30 * SECOND);
    for (const auto& [roll, bonus] : {std::pair{60, -50}, {97, 4}}) {
        Surge(roll);
        ASSERT_TRUE(markOnTarget());
        EXPECT_EQ(markOnTarget()->m_saveBonus, plainSave + bonus) << roll;
    }
    named.push_back(99);
    Surge(99);
    EXPECT_EQ(Marks(*m_target), std::vector<int32_t>{DOUBLED_MARK});
    EXPECT_EQ(ToldRows(), std::vector<int>{98});

    // One of the first ten spells of the cast one's book and level.
    named.push_back(65);
    Surge(65);
    ASSERT_EQ(Marks(*m_target).size(), 1u);
    EXPECT_TRUE(Marks(*m_target)[0] == SPELL_MARK || Marks(*m_target)[0] == NEIGHBOUR_MARK);
    EXPECT_EQ(ToldRows(), std::vector<int>{64});

    // A point on the screen, with a spell of its own; nobody here is struck.
    named.push_back(9);
    Surge(9);
    EXPECT_TRUE(Marks(*m_caster).empty());
    EXPECT_TRUE(Marks(*m_target).empty());
    EXPECT_EQ(ToldRows(), std::vector<int>{8});

    // Another projectile or someone nearby: the row's text, and no row spell.
    for (const int roll : {6, 39, 48, 90}) {
        named.push_back(roll);
        Surge(roll);
        EXPECT_EQ(ToldRows(), std::vector<int>{roll - 1}) << roll;
        for (const CGameSprite* creature : {m_caster, m_target})
            for (const int32_t mark : Marks(*creature)) {
                EXPECT_EQ(mark, SPELL_MARK) << roll;
            }
    }

    // Past the table: a plain cast, and the table's default for its text.
    m_caster->GetActiveStats().SetAtOffset(Stats::OFFSET_SURGEMOD, 0);
    Surge(101);
    EXPECT_EQ(Marks(*m_target), std::vector<int32_t>{SPELL_MARK});
    EXPECT_TRUE(ToldRows().empty());

    std::ranges::sort(named);
    std::vector<int> every(100);
    for (int roll = 1; roll <= 100; ++roll) every[static_cast<size_t>(roll - 1)] = roll;
    EXPECT_EQ(named, every);
}

// A spell that sets up later casts is never changed by a surge: it goes off, and row 99 is told.
TEST_F(WildSurge, ASpellThatSetsUpLaterCastsGoesOffAsItIs) {
    DefineSpell("SPCONT", {Ability(1, {Mark(SPELL_MARK), {.opcode = OPCODE_CONTINGENCY_START, .timing = 1}})});
    Surge(1, "SPCONT");
    EXPECT_EQ(Marks(*m_target), std::vector<int32_t>{SPELL_MARK});
    EXPECT_TRUE(Marks(*m_caster).empty()) << "row 0's spell is not cast";
    EXPECT_EQ(ToldRows(), std::vector<int>{99});
}

// Only the first roll is forced; the re-rolls roll the dice, with the caster's modifier.
TEST_F(WildSurge, ARerollRollsTheDiceWithTheModifier) {
    m_caster->GetActiveStats().SetAtOffset(Stats::OFFSET_SURGEMOD, -200);
    Surge(24);
    // Rolls below 1 are plain casts too, with texts before the table.
    EXPECT_EQ(ToldRows(), std::vector<int>{23});
    EXPECT_EQ(Marks(*m_target), (std::vector<int32_t>{SPELL_MARK, SPELL_MARK}));
}

// A re-roll during the further rolls adds its own: 24, then 46, then three rolls without one make five passes.
TEST_F(WildSurge, ARerollDuringTheFurtherRollsAddsItsRolls) {
    m_caster->GetActiveStats().SetAtOffset(Stats::OFFSET_SURGEMOD, 0);
    // Rolls that draw nothing but their die: a row spell at the caster, unseen.
    const auto quiet = [](int roll) { return roll == 10 || roll == 11 || roll == 19; };
    const auto die = [] { return 1 + static_cast<int>(((Rand() & RANDOM_MAX) * 100) >> 15); };
    uint64_t seed = 0;
    std::vector<int> rolls;
    for (;; ++seed) {
        SeedRandom(seed);
        die();  // the first roll's die is drawn, and then forced
        rolls = {die(), die(), die(), die()};
        if (rolls[0] == 46 && std::ranges::all_of(rolls.begin() + 1, rolls.end(), quiet)) break;
    }
    SeedRandom(seed);
    Surge(24);
    EXPECT_EQ(ToldRows(), (std::vector<int>{23, 45, rolls[1] - 1, rolls[2] - 1, rolls[3] - 1})) << seed;
}

// A wild mage whose surge was forced adds its casting level to every roll of the dice.
TEST_F(WildSurge, AForcedSurgeOfAWildMageAddsItsLevelToTheDice) {
    constexpr int LEVEL = 5;
    constexpr int WANTED = 10;  // a row spell at the caster, unseen: nothing more is drawn
    const auto die = [] { return 1 + static_cast<int>(((Rand() & RANDOM_MAX) * 100) >> 15); };
    uint64_t seed = 0;
    int rolled = 0;
    for (;; ++seed) {
        SeedRandom(seed);
        die();
        rolled = die();
        if (die() == rolled) break;
    }
    m_caster->SetAIType(T(T::EA_PC, 1, 1, T::C_MAGE, 0, 1, 0, m_caster->GetId()), true, true);
    m_caster->m_derivedStats = Stats(CCreatureFileHeader{.m_level1 = LEVEL});
    m_caster->m_baseStats.m_kitHigh = 0x8000;
    const std::pair<int, std::vector<int>> cases[] = {{1, {23, WANTED - 1, WANTED - 1}}, {0, {23, WANTED - LEVEL - 1}}};
    for (const auto& [forced, rows] : cases) {
        m_caster->GetActiveStats().SetAtOffset(Stats::OFFSET_SURGEMOD, WANTED - rolled - LEVEL);
        SeedRandom(seed);
        LuaRun("worldMessageBoxText = '' worldMessageBoxLength = 0");
        CWildSurge::m_curSurgeNum = 24 * 2;
        CSpell cast{CResRef("SPWI101")};
        m_caster->WildSpell(&cast, m_target, m_target->GetPos(), forced);
        Messages().AsynchronousUpdate();
        const std::vector<int> told = ToldRows();
        EXPECT_EQ(std::vector<int>(told.begin(), told.begin() + std::min(told.size(), rows.size())), rows) << forced;
    }
}

// In a session the two outcomes that only this screen could show take their other forms.
TEST_F(WildSurge, InASessionRolls9And34TakeTheirOtherForms) {
    OpenSession(true);
    for (CGameSprite* creature : {m_caster, m_target}) creature->m_nOwnerPlayerId = LocalPlayerId();
    Surge(9);
    EXPECT_EQ(Marks(*m_caster), std::vector<int32_t>{8}) << "row 8's spell at the caster";
    EXPECT_EQ(ToldRows(), std::vector<int>{8});
    Surge(34);
    EXPECT_TRUE(Marks(*m_target).empty()) << "the spell goes off without its effects, and no row spell";
    EXPECT_EQ(Visuals(*m_caster), 0);
    EXPECT_EQ(ToldRows(), std::vector<int>{33});
}

// Under the open sky 51 changes the weather, and rolls no more.
TEST_F(WildSurge, OutdoorsRoll51ChangesTheWeatherInstead) {
    m_area->m_header.type |= AreaHeader::TYPE_OUTDOOR;
    Surge(51);
    EXPECT_EQ(ToldRows(), std::vector<int>{50});
    EXPECT_TRUE(Marks(*m_target).empty());
    EXPECT_EQ(Visuals(*m_target), 1);
}

// Without a creature to strike, the random aim picks someone near the caster.
TEST_F(WildSurge, AtAPointTheRandomAimStrikesSomeoneNearTheCaster) {
    for (CGameSprite* creature : {m_caster, m_target}) creature->m_timedEffectList.ClearAll();
    CWildSurge::m_curSurgeNum = 13 * 2;
    CSpell cast{CResRef("SPWI101")};
    m_caster->WildSpell(&cast, nullptr, {400, 400}, 0);
    Messages().AsynchronousUpdate();
    const size_t struck = Marks(*m_caster).size() + Marks(*m_target).size();
    EXPECT_EQ(struck, 1u);
}

// One forced surge is used up by each surge, whatever it rolls.
TEST_F(WildSurge, EachSurgeUsesUpOneForcedSurge) {
    for (int i = 0; i < 2; ++i) {
        m_caster->AddEffect(
            Effect::DecodeEffect({.opcode = OPCODE_FORCE_SURGE, .param2 = 1, .timing = Effect::EFFECTTYPE_PERMANENT}),
            CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }
    const auto forced = [&] {
        return std::ranges::count_if(m_caster->m_timedEffectList,
                                     [](const auto& effect) { return effect->m_opcode == OPCODE_FORCE_SURGE; });
    };
    CWildSurge::m_curSurgeNum = 100 * 2;
    CSpell cast{CResRef("SPWI101")};
    m_caster->WildSpell(&cast, m_target, m_target->GetPos(), 1);
    EXPECT_EQ(forced(), 1);
}

TEST_F(WildSurge, AForcedSurgeUsedUpLeavesTheNextCastAlone) {
    m_caster->AddEffect(
        Effect::DecodeEffect({.opcode = OPCODE_FORCE_SURGE, .param2 = 1, .timing = Effect::EFFECTTYPE_PERMANENT}),
        CGameAIBase::EFFECT_LIST_TIMED, true, true);
    m_caster->ProcessEffectList(false);
    ASSERT_TRUE(m_caster->WildSurgeDue());
    // A roll that touches nothing of the caster's: its row's spell goes to the target, unseen.
    CWildSurge::m_curSurgeNum = 33 * 2;
    CSpell cast{CResRef("SPWI101")};
    m_caster->WildSpell(&cast, m_target, m_target->GetPos(), 1);
    CWildSurge::m_curSurgeNum = 0;
    m_caster->ProcessEffectList(false);
    EXPECT_FALSE(m_caster->WildSurgeDue());
}

TEST_F(WildSurge, ACastSurgesForTheSelectorAForcedSurgeOrAWildMagesRoll) {
    CWildSurge::m_curSurgeNum = 0;
    m_caster->m_spareRolls[0] = 0;
    EXPECT_FALSE(m_caster->WildSurgeDue()) << "a roll of 0 is nothing to one who is no wild mage";
    CWildSurge::m_curSurgeNum = 2;
    EXPECT_TRUE(m_caster->WildSurgeDue());
    CWildSurge::m_curSurgeNum = 0;
    m_caster->GetActiveStats().SetAtOffset(Stats::OFFSET_FORCESURGE, 1);
    EXPECT_TRUE(m_caster->WildSurgeDue());
    m_caster->GetActiveStats().SetAtOffset(Stats::OFFSET_FORCESURGE, 0);

    // The wild mage's kit is the mask's top bit; its roll of the round surges on a 0.
    m_caster->m_baseStats.m_kitHigh = 0x8000;
    EXPECT_TRUE(m_caster->WildSurgeDue());
    m_caster->m_spareRolls[0] = 5;
    EXPECT_FALSE(m_caster->WildSurgeDue());
}

// An actor that a cut-scene has taken, as its message says, casts as the scene wants it: no surge.
TEST_F(WildSurge, AnActorOfACutSceneNeverSurges) {
    CSpell cast{CResRef("SPWI101")};
    ASSERT_TRUE(spellcast::MaySurge(*m_caster, cast));
    CMessageSetInCutScene(true, m_caster->GetId(), m_caster->GetId()).Run();
    EXPECT_FALSE(spellcast::MaySurge(*m_caster, cast));
}

}  // namespace

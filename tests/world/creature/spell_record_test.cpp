// The spells of a creature's record: its books level by level, the limits, what its contingencies store.
#include <lua.hpp>

#include "foundation/lua.h"
#include "support/game/test_objects.h"
#include "world/effects/contingency.h"
#include "writers/item_writers.h"

namespace {

constexpr uint16_t READY = CCreatureFileMemorizedSpell::FLAG_READY;

class SpellRecord : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        m_creature = &PlaceMember(0);
        for (const char* name : {"SPPR101", "SPPR102", "SPWI301", "SPWI105", "SPWI112"}) {
            dimmServiceFromMemory(name, RES_SPL,
                                  WriteSpell({.name = 700, .type = 1, .level = 1, .icon = name, .description = 701}));
        }
    }

    void SetClass(uint8_t klass) {
        CAIObjectType type = m_creature->GetAIType();
        type.m_nClass = klass;
        m_creature->SetAIType(type);
    }

    void Update() {
        LuaTable record = LuaTable::NewGlobal("record");
        const int before = lua_gettop(g_lua);
        m_creature->UpdateLuaSpells();
        EXPECT_EQ(lua_gettop(g_lua), before);
    }

    template <class T>
    static T Read(std::string_view expression) {
        LuaRun(CString("value = ") + CString(expression));
        return LuaGetGlobal<T>("value");
    }

    CGameSprite* m_creature = nullptr;
};

TEST_F(SpellRecord, AKnownSpellCountsItsCopiesAndThoseStillReady) {
    SpellBook& book = m_creature->m_spellBook;
    book.priest[0].known = {{.m_spell = "SPPR101"}};
    book.priest[0].memorized = {{.m_spell = "SPPR101"},
                                {.m_spell = "SPPR102", .m_flags = READY},
                                {.m_spell = "SPPR101", .m_flags = READY},
                                {.m_spell = "SPPR101"}};
    book.mage[2].known = {{.m_spell = "SPWI301", .m_level = 2, .m_type = 1}};
    m_creature->m_derivedStats.m_priestSpellLevels[0].m_baseCount = 4;
    m_creature->m_derivedStats.m_mageSpellLevels[2].m_baseCount = 2;
    Update();

    struct Case {
        const char* key;
        int value;
    };
    const Case cases[] = {
        {"#record.priestSpells", 7},
        {"#record.mageSpells", 9},
        {"#record.priestSpells[1]", 1},
        {"#record.priestSpells[2]", 0},
        {"record.priestSpells[1][1].memorizedCount", 3},
        {"record.priestSpells[1][1].castableCount", 1},
        {"record.priestSpells[1][1].memorizedIndex", 3},
        {"record.priestSpells[1][1].level", 0},
        {"record.priestSpells[1][1].index", 0},
        {"record.priestSpells[1][1].name", 700},
        {"record.priestSpells[1][1].description", 701},
        // Known, and not memorized.
        {"record.mageSpells[3][1].memorizedCount", 0},
        {"record.mageSpells[3][1].castableCount", 0},
        {"record.mageSpells[3][1].memorizedIndex", -1},
        {"record.mageSpells[3][1].level", 2},
        {"#record.priestDetails", 7},
        {"#record.mageDetails", 9},
        {"record.priestDetails[1].maxMemorized", 4},
        {"record.mageDetails[3].maxMemorized", 2},
        {"record.mageDetails[3].slotsRemaining", 0},
    };
    for (const Case& row : cases) EXPECT_EQ(Read<int>(row.key), row.value) << row.key;
    EXPECT_EQ(Read<CString>("record.priestSpells[1][1].icon"), "SPPR101");
    EXPECT_EQ(Read<CString>("record.priestSpells[1][1].resref"), "SPPR101");
    // A shaman's casts left: the ready copies of the level's first spell that has one.
    EXPECT_EQ(Read<int>("record.priestDetails[1].slotsRemaining"), 1);
}

TEST_F(SpellRecord, ContingenciesAndSequencersShowTheSpellsTheyKeep) {
    CDerivedStats& stats = m_creature->m_derivedStats;
    // One that fires whenever its condition holds, and is never used up, is not listed.
    CContingency& standing = stats.m_contingencies.emplace_back();
    standing.m_spell1 = "SPWI301";
    CContingency& held = stats.m_contingencies.emplace_back();
    held.m_dwFlags = CContingency::SINGLE_USE;
    held.m_spell1 = "SPWI105";
    held.m_spell3 = "SPWI112";
    held.m_nConditionId = 4;
    held.m_nTargetId = 2;
    held.m_effect.m_sourceRes = "SPWI617";
    stats.m_sequencers.emplace_back().m_spell1 = "SPWI301";
    CContingency& sequenced = stats.m_sequencers.emplace_back();
    sequenced.m_dwFlags = CContingency::SINGLE_USE;
    sequenced.m_spell1 = sequenced.m_spell2 = "SPWI112";
    sequenced.m_effect.m_sourceRes = "SPWI420";
    Update();

    EXPECT_EQ(Read<int>("#record.contingencySpells"), 1);
    EXPECT_EQ(Read<int>("record.contingencySpells[1].condition"), 4);
    EXPECT_EQ(Read<int>("record.contingencySpells[1].target"), 2);
    EXPECT_EQ(Read<CString>("record.contingencySpells[1].resref"), "SPWI617");
    EXPECT_TRUE(Read<bool>("record.contingencySpells[1].dispellable"));
    EXPECT_EQ(Read<CString>("record.contingencySpells[1].spells[1].resref"), "SPWI105");
    EXPECT_TRUE(Read<bool>("record.contingencySpells[1].spells[2] == nil")) << "the second is missing";
    EXPECT_EQ(Read<CString>("record.contingencySpells[1].spells[3].resref"), "SPWI112");
    for (const char* key : {"memorizedCount", "castableCount"})
        EXPECT_EQ(Read<int>(CString("record.contingencySpells[1].spells[3].") + key), 1) << key;
    for (const char* key : {"level", "index", "memorizedIndex"})
        EXPECT_EQ(Read<int>(CString("record.contingencySpells[1].spells[3].") + key), 0) << key;

    EXPECT_EQ(Read<int>("#record.sequencerSpells"), 1);
    EXPECT_FALSE(Read<bool>("record.sequencerSpells[1].dispellable"));
    EXPECT_TRUE(Read<bool>("record.sequencerSpells[1].condition == nil"));
    EXPECT_EQ(Read<CString>("record.sequencerSpells[1].spells[2].resref"), "SPWI112");
}

TEST_F(SpellRecord, TheBooksFollowTheClass) {
    struct Case {
        uint8_t klass;
        std::array<bool, 4> books;  // mage, sorcerer, cleric, shaman
    };
    const Case cases[] = {
        {CAIObjectType::C_FIGHTER, {false, false, false, false}},
        {CAIObjectType::C_MAGE, {true, false, false, false}},
        {CAIObjectType::C_BARD, {true, false, false, false}},
        {CAIObjectType::C_SORCERER, {false, true, false, false}},
        {CAIObjectType::C_DRUID, {false, false, true, false}},
        {CAIObjectType::C_PALADIN, {false, false, true, false}},
        {CAIObjectType::C_SHAMAN, {false, false, false, true}},
    };
    for (const Case& row : cases) {
        SetClass(row.klass);
        Update();
        const std::array<bool, 4> books = {Read<bool>("record.hasMageBook"), Read<bool>("record.hasSorcererBook"),
                                           Read<bool>("record.hasClericBook"), Read<bool>("record.hasShamanBook")};
        EXPECT_EQ(books, row.books) << int{row.klass};
        EXPECT_EQ(Read<int>("#record.mageSpells"), 9) << "every creature has the levels";
    }
}

}  // namespace

#include "world/rules/variable_hash.h"

#include "support/game/test_objects.h"

namespace {

TEST(VariableHash, NamesCountWithoutBlanksCaseOrWhatIsPastThirtyTwo) {
    CVariableHash table(16);
    const std::string longName(40, 'n');
    EXPECT_EQ(table.GetKeyValue("my var", 5), 5);
    EXPECT_EQ(table.GetKeyValue("MYVAR", 0), 5);
    table.SetKeyValue(longName, 6);
    EXPECT_EQ(table.GetKeyValue(longName, 0), 6);
    EXPECT_EQ(table.GetKeyValue("  ", 7), 7);
    EXPECT_EQ(table.FindKey(""), nullptr);
    EXPECT_EQ(table.Marshal().size(), 2u);
}

TEST(VariableHash, KeepsItsSlotOrderAndGrowsOnlyWhenFull) {
    // Of 16 slots, A hashes to 8, B to 12, C to 0 and ABC to 1; I collides with A.
    CVariableHash table(16);
    for (const char* name : {"I", "B", "A", "ABC", "C"}) table.SetKeyValue(name, 1);
    CString order;
    for (const CVariable& variable : table.Marshal()) order += CString(variable.m_szName.View()) + " ";
    EXPECT_EQ(order.View(), "C ABC I A B ");

    for (int i = 6; i <= 17; ++i) EXPECT_EQ(table.SetKeyValue(FormatString("V%d", i), i), i < 17);
    for (int i = 6; i <= 17; ++i) EXPECT_EQ(table.PeekValue(FormatString("V%d", i)), i);
}

struct Collector : CGameSprite {
    void AddEffect(std::unique_ptr<CGameEffect> effect, uint8_t, bool, bool) override {
        added.push_back(effect->GetRecord());
    }
    std::vector<CGameEffectBase> added;
};

using LocalVariables = ObjectsTest;

TEST_F(LocalVariables, AreStoredAsEffects) {
    Collector& creature = Place<Collector>();
    CVariable variable = {"seen", -1, 3, 4, 5, -6.9, "abcdefghijk"};
    creature.m_localVariables.AddKey(variable);
    creature.m_localVariables.MarshalToCharacter(&creature);

    ASSERT_EQ(creature.added.size(), 1u);
    const Bytes record = EncodeFields(creature.added[0]);
    const std::pair<size_t, int32_t> fields[] = {{0x08, 187}, {0x14, 5},      {0x18, 4}, {0x1C, 9},
                                                 {0x40, 1},   {0x54, 0xFFFF}, {0x58, 3}, {0x5C, -6}};
    for (const auto& [offset, value] : fields)
        EXPECT_EQ(ByteReader(record).At(offset).Read<int32_t>(), value) << offset;
    EXPECT_EQ(creature.added[0].m_resource2, CResRef("IJK"));
    EXPECT_EQ(creature.added[0].m_resource3, CResRef());
    EXPECT_EQ(creature.added[0].m_variableName.View(), "SEEN");
}

}  // namespace

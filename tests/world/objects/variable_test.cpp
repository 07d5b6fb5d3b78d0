#include "world/objects/variable.h"

#include <gtest/gtest.h>

#include "foundation/bytes.h"
#include "support/game/test_game.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/door.h"

TEST(Variable, IsStoredInEightyFourBytesAndItsNameMayFillItsField) {
    const std::string name(32, 'N');
    const Bytes bytes =
        EncodeFields(CVariable{.m_szName = name + "CUT", .m_nType = 1, .m_nValue = -2, .m_szText = "T"});
    ASSERT_EQ(bytes.size(), 84u);
    EXPECT_EQ(ByteReader(bytes).At(40).Read<int32_t>(), -2);
    EXPECT_EQ(bytes[52], 'T');
    EXPECT_EQ(ByteReader(bytes).Read<CVariable>().m_szName.View(), name);
}

TEST(Variable, AFullNameBeginsWithItsScope) {
    const struct {
        const char *full, *scope, *name;
        VariableScope kind;
    } cases[] = {{"globalX", "GLOBAL", "X", VariableScope::Global},
                 {"LOCALSseen", "LOCALS", "SEEN", VariableScope::Locals},
                 {"MYAREA", "MYAREA", "", VariableScope::MyArea},
                 {"AR0100MY_VAR", "AR0100", "MY_VAR", VariableScope::NamedArea},
                 {"glob", "GLOB", "", VariableScope::NamedArea}};
    for (const auto& row : cases) {
        const ScopedVariableName split = SplitVariableName(row.full);
        EXPECT_EQ(split.scope.View(), row.scope);
        EXPECT_EQ(split.name.View(), row.name);
        EXPECT_EQ(ParseVariableScope(split.scope), row.kind) << row.full;
    }
    EXPECT_EQ(ParseVariableScope("global"), VariableScope::NamedArea);
}

TEST(Variable, IsFoundInTheTableOfItsScope) {
    TestGame program;
    program.Start();
    CZorGame& game = Game();
    CGameArea* loaded = game.CreateArea();
    loaded->m_resRef = "AR0100";
    CGameArea unloaded(1);
    unloaded.m_resRef = "AR0200";
    CGameSprite creature;
    game.GetVariables().SetKeyValue("X", 1);
    creature.m_localVariables.SetKeyValue("X", 2);
    loaded->m_variables.SetKeyValue("X", 3);
    unloaded.m_variables.SetKeyValue("X", 4);
    const auto value = [](const CVariable* variable) { return variable ? variable->m_nValue : -1; };

    EXPECT_EQ(value(creature.GetScriptVariableReference("globalx")), 1);
    EXPECT_EQ(value(creature.GetVariableReference("global", "X")), -1);
    EXPECT_EQ(value(creature.GetVariableReference("LOCALS", "X")), 2);
    EXPECT_EQ(value(creature.GetGlobalVariable("AR0100", "X")), 3);
    EXPECT_EQ(value(creature.GetVariableReference("AR0200", "X")), -1);
    EXPECT_EQ(value(creature.GetVariableReference("MYAREA", "X")), -1);

    creature.CGameObject::AddToArea(&unloaded, {}, 0, CGameObject::LIST_FRONT);
    EXPECT_EQ(value(creature.GetVariableReference("MYAREA", "X")), 4);
    EXPECT_EQ(value(creature.GetGlobalVariable("MYAREA", "X")), -1);

    // Only creatures have local variables, whatever the others' scopes hold.
    CGameDoor door(SAreaFileDoorWrapper{});
    door.CGameObject::AddToArea(&unloaded, {}, 0, CGameObject::LIST_FRONT);
    EXPECT_EQ(value(door.GetVariableReference("LOCALS", "X")), -1);
    EXPECT_EQ(value(door.GetVariableReference("MYAREA", "X")), 4);
}

// A character brought into creation from a character file: what it keeps, what a failed import leaves alone, and the
// choices of the import and export lists.
#include <gtest/gtest.h>

#include "foundation/lua.h"
#include "screens/character/create_char_screen.h"
#include "support/game/test_objects.h"
#include "world/game/object_array.h"

namespace {

// A value of the interface scripts, by a Lua expression.
CString LuaValue(const char* expression) {
    LuaRun(FormatString("luaValue = tostring(%s)", expression).View());
    return LuaGetGlobal<CString>("luaValue");
}

class CharacterImport : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        Game().m_lifecycle.initialized = true;
        hero = &PlaceMember(0);
        hero->m_baseStats.m_flags |= CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
        hero->m_baseStats.m_maxHitPoints = 24;
        hero->m_baseStats.m_hitPoints = 5;
        hero->m_baseStats.m_xp = 1000;
        ASSERT_TRUE(Game().CharacterExport(hero->GetId(), "HERO", 1));
        made = &PlaceCreature(CAIObjectType::EA_PC);
        creation.m_nCharacterId = made->GetId();
        creation.m_nCharacterSlot = 1;
        creation.m_nCurrentStep = 4;
    }

    CGameSprite* hero = nullptr;
    CGameSprite* made = nullptr;
    CScreenCreateChar creation;
};

TEST_F(CharacterImport, AFileThatDoesNotLoadLeavesTheCharacterBeingMadeAndItsStep) {
    creation.ImportCharacter("NOSUCH");
    EXPECT_EQ(creation.m_nCharacterId, made->GetId());
    EXPECT_TRUE(FindObject<CGameSprite>(made->GetId()));
    EXPECT_EQ(creation.m_nCurrentStep, 4);
}

TEST_F(CharacterImport, TheImportedCharacterTakesThePlaceOfTheOneBeingMadeWithItsHitPointsFull) {
    creation.ImportCharacter("HERO");
    const CGameSprite* imported = FindObject<CGameSprite>(creation.m_nCharacterId);
    ASSERT_TRUE(imported);
    EXPECT_NE(imported->GetId(), made->GetId());
    EXPECT_FALSE(FindObject<CGameSprite>(made->GetId()));
    EXPECT_EQ(imported->m_baseStats.m_hitPoints, 24);
    EXPECT_EQ(creation.m_nImportedHitPoints, 24);
    // The second game's file: its experience is raised to the starting experience, and creation goes on at the looks.
    EXPECT_EQ(imported->m_baseStats.m_xp, CGameSprite::EXPERIENCE_STARTING);
    EXPECT_EQ(creation.m_nImportVersion, 32);
    EXPECT_EQ(creation.m_nCurrentStep, 15);
}

TEST_F(CharacterImport, ARowOutsideTheListChoosesNothing) {
    creation.m_nImportSource = CScreenCreateChar::IMPORT_CHARACTER_FILES;
    creation.ResetImportPanel(made);
    ASSERT_TRUE(creation.m_pImportExport);
    EXPECT_EQ(LuaValue("list_GUICG_20_2[1]"), CString("HERO"));
    creation.OnCharacterExportItemSelect(0);
    EXPECT_EQ(LuaGetGlobal<CString>("chargenExportCharacterEdit"), CString("HERO"));
    for (const int32_t row : {1, 40, -7}) {
        creation.OnCharacterExportItemSelect(row);
        EXPECT_EQ(creation.m_nImportExportIndex, -1) << row;
        creation.OnCharacterImportItemSelect(row);
        EXPECT_EQ(creation.m_nImportExportIndex, -1) << row;
    }
}

}  // namespace

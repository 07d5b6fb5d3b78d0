// The sample's village on the world screen, with its three adventurers as the party, in the test's process.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "generator/art/places.h"
#include "screens/view/zorbelin.h"
#include "screens/world/world_screen.h"
#include "support/game/test_game.h"
#include "ui/menu_stack.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

class OnTheWorldScreen : public testing::Test {
protected:
    OnTheWorldScreen() {
        game.StartIn(SAMPLE_FOLDER);
        area = Game().LoadArea("HAMLET");
        Game().SetVisibleArea(area->m_id);
        // The party stands where the sample's first saved game has it; the area holds the neighbours.
        const std::tuple<const char*, CPoint, int16_t> party[] = {{"fighter", VILLAGE_START, 4},
                                                                  {"mage", VILLAGE_START + CPoint{-40, 30}, 2},
                                                                  {"thief", VILLAGE_START + CPoint{40, 30}, 6}};
        for (const auto& [file, where, facing] : party) {
            CGameSprite* member = CGameSprite::Create(CResRef(file), {.m_startPoint = where}, facing);
            // Joined before it is placed, as a saved game has it, so that it looks about itself as it arrives.
            Game().AddCharacterToParty(member->GetId(), -1);
            member->AddToArea(area, where, 0, member->GetStartingList());
            // Known by name in the area, as its own creatures are.
            area->m_objectNames.SetKeyValue(member->m_szScriptName.View(), member->GetId());
        }
        area->SortLists();
        for (int32_t id : area->GetAllObjectsInArea()) {
            if (auto* creature = FindObject<CGameSprite>(id))
                people[creature->m_resRef.GetResRefStr().str()] = creature;
        }
        Game().m_lifecycle.loaded = true;
        world().m_pause.m_bPaused = false;
        game.App().GetActiveEngine()->SelectEngine(&world());
        // The title menu, which the way into the game would have closed.
        uiPop("START");
    }

    static CScreenWorld& world() { return WorldScreen(); }
    CZorbelin& view() const { return area->GetView(); }
    // Frames until the freshly loaded area has settled.
    void Settle() { game.Step(CGameArea::INPUT_SETTLE_TICKS + 2); }
    CPoint OnScreen(CPoint point) const { return view().GetScreenCoordinates(point); }
    // One of the village's own people, in no party slot; null if the village has none.
    const CGameSprite* Neighbour() const {
        for (const auto& [name, person] : people)
            if (Game().GetCharacterPortraitNum(person->GetId()) < 0) return person;
        return nullptr;
    }

    // What a Lua expression of the sample's menus gives, through tostring.
    static CString Lua(std::string_view expression) {
        LuaRun("menuProbe = tostring(" + CString(expression) + ")");
        return LuaGetGlobal<CString>("menuProbe");
    }
    // A click on the named item of an open menu, which the next frame takes.
    static void ClickMenuItem(std::string_view name) {
        LuaRun("Zorbelin_ClickItem(Zorbelin_GetMenuItemByName('" + CString(name) + "'))");
    }

    TestGame game;
    CGameArea* area = nullptr;
    std::map<std::string, CGameSprite*> people;
};

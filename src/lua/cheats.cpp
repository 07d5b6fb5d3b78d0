#include "lua/cheats.h"

#include "lua/console.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/action.h"
#include "world/script/group.h"

namespace {

constexpr uint32_t MIDAS_GOLD = 500;
constexpr int CHICKENS = 10;

void Spawn(const char* creature) { CLUAConsole().CreateCreature(creature); }

// Into the first free pack slot of the party; a count of 0 is the item's full charges.
void Give(const char* item, uint16_t count) { CLUAConsole().CreateItem(item, count, 0, 0, CLUAConsole::UNDER_POINTER); }

}  // namespace

void CLUACheats::RangerAttacks() { Spawn("rngratt"); }

void CLUACheats::RangerDefends() { Spawn("rngrdef"); }

void CLUACheats::Midas() { CLUAConsole().AddGold(MIDAS_GOLD); }

void CLUACheats::CowKill() { Give("scrlzz", 1); }

void CLUACheats::CriticalItems() {
    Give("misc78", 1);
    Give("scrl2k", 1);
    Give("scrl3F", 1);
}

void CLUACheats::FirstAid() {
    Give("potn08", 5);
    Give("potn20", 5);
    Give("scrlpet", 1);
}

void CLUACheats::Pleck() {
    const CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    const CPoint point = area->GetView().GetWorldCoordinates(area->m_input.m_ptLastMouse);
    // A pointer off the world, or over a panel such as the console's own, points at no place to go to.
    if (point == CZorbelin::NO_POINT) return;
    CAIAction jump(CAIAction::JUMPTOPOINT, point, 0, -1);
    Game().GetGroup().GroupAction(jump, true, nullptr);
}

void CLUACheats::ExploreArea() { CLUAConsole().ExploreArea(); }

void CLUACheats::TheGreatQuibbo() {
    for (int n = 0; n < CHICKENS; ++n) Spawn("chickdef");
}

// The world screen's rest button: the party rests when the game allows it, else the player reads why not.
#include "foundation/engine_settings.h"
#include "foundation/lua.h"
#include "screens/world/world_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr uint8_t ANY_DREAM = 255;
// Hit points that each period of the rest heals.
constexpr int32_t REST_HEALING = 1;
constexpr int32_t CAMPAIGN_REST_HEALING = 10;
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t RED = 0x0000FF;
constexpr int32_t TEXT_DURATION = 52;

}  // namespace

void CScreenWorld::OnRestButtonClick() {
    CZorGame& game = Game();
    uint32_t reason = CZorGame::STRREF_NO_REASON;
    if (game.CanRestParty(reason, 0)) {
        game.RestParty(ANY_DREAM, IsCampaignMode() ? CAMPAIGN_REST_HEALING : REST_HEALING, false, true, 0);
        return;
    }
    const CString text = FetchString(reason);
    if (IsCampaignMode()) {
        LuaCall("showBottomMessage", text.View());
        return;
    }
    DisplayText("", text, WHITE, RED, -1, 0, 0, false, 0, NO_OBJECT, false, TEXT_DURATION);
}

// Unloading the areas that nobody is in. Alone, or as the host, the game simply lets such an area go; in a session
// the host first asks every player, one area at a time, and all unload it together.
#include "foundation/clock.h"
#include "foundation/random.h"
#include "net/host/host_messages.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/soul_exodus.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/multiplayer_settings.h"

namespace {

// An area written into the working set when the party left it is still as it was this long afterwards.
constexpr uint32_t WRITTEN_ON_LEAVING_TICKS = 44;

CZorGame& G() { return Game(); }

bool WorthSaving(const CGameArea& area) {
    if ((area.m_header.flags & AreaHeader::FLAG_NO_SAVING) != 0) return false;
    const AreaWriteBack& written = area.m_writeBack;
    return !(written.m_bMarshalled && GameTime() - written.m_nMarshalTime <= WRITTEN_ON_LEAVING_TICKS);
}

bool Unused(const CGameArea& area) { return area.m_census.m_nCharacters == 0 && &area != G().m_pMasterArea; }

// The area where the first of the party stands that is not in this one.
void ShowAnotherArea(const CGameArea& leaving) {
    CZorGame& game = G();
    for (int slot = 0; slot < CMultiplayerSettings::MAX_CHARACTERS; ++slot) {
        const auto* character = FindObject<CGameSprite>(game.GetCharacterSlot(slot));
        if (character && character->GetArea() && character->GetArea() != &leaving) {
            game.SetVisibleArea(character->GetArea()->m_id);
            break;
        }
    }
}

}  // namespace

void CScreenWorld::DeleteArea(CGameArea* area) {
    if (!area) return;
    CZorGame& game = G();
    SendSoulsAfterBodies(*area);
    area->SortLists();
    if (!IsSessionClient() && WorthSaving(*area)) area->Marshal();

    int slot = -1;
    for (int index = 0; index < CZorGame::MAX_AREAS; ++index)
        if (game.GetAreaInSlot(index) == area) slot = index;

    if (area == game.GetVisibleArea()) {
        area->m_input.m_bOverObject = false;
        area->m_input.m_idUnderPointer = NO_OBJECT;
        area->m_input.m_nTooltipWait = 0;
        area->OnDeactivation();
        ShowAnotherArea(*area);
        // With nobody elsewhere, whatever the slot now holds is on view.
        if (CGameArea* shown = game.GetVisibleArea(); shown && shown != area) shown->OnActivation();
    }
    if (slot >= 0) game.DeleteArea(slot);
}

void CScreenWorld::UnloadArea(CGameArea* area) {
    if (!area) return;
    area->ForceChaseCode();
    DeleteArea(area);
}

void CScreenWorld::DeleteAreaMultiplayer() {
    CZorGame& game = G();
    CTavoshMessage& host = HostMessages();
    if (!host.m_bDeleteAreaPollOpen) {
        const int start = RandMod(CZorGame::MAX_AREAS);
        // The slot just before the start is left for a later tick.
        for (int step = 0; step < CZorGame::MAX_AREAS - 1; ++step) {
            CGameArea* area = game.GetAreaInSlot((start + step) % CZorGame::MAX_AREAS);
            if (!area || !Unused(*area)) continue;
            area->m_session.m_bDeletePollMark = false;
            host.DeleteAreaStartPoll(area->m_resRef, false);
            break;
        }
        if (!host.m_bDeleteAreaPollOpen) return;
    }

    const CResRef polled = host.m_sDeleteAreaName;
    CGameArea* area = game.GetArea(polled);
    if (host.DeleteAreaBallotComplete()) {
        const bool agreed = host.DeleteAreaBallotResult();
        const bool unload = area && Unused(*area) && agreed;
        host.DeleteAreaDeleteArea(polled, unload);
        if (unload)
            UnloadArea(area);
        else if (area)
            area->m_session.m_bDeletePollMark = true;
        return;
    }
    if (!area) {
        host.CancelDeleteAreaPoll();
        return;
    }
    // A client that has not answered is asked again.
    if (static_cast<int32_t>(ClockMilliseconds() - host.m_nDeleteAreaPollDeadline) > 0)
        host.DeleteAreaStartPoll(polled, true);
}

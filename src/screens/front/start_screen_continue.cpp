// CScreenStart: continuing the game that was saved last, which each kind of game remembers for itself.
#include <array>

#include "app/mivrel.h"
#include "app/tavosh_mivrel.h"
#include "foundation/options.h"
#include "screens/front/load_screen.h"
#include "screens/front/start_screen.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr const char* GAME_OPTIONS = "Game Options";
// The value is read as into a buffer of this size, terminator included.
constexpr size_t SAVE_NAME_BUFFER = 256;
constexpr int32_t LOAD_FROM_START = 0;

CString RememberedSave() {
    std::array<char, SAVE_NAME_BUFFER> buffer{};
    TQGetPrivateProfileString(GAME_OPTIONS, CScreenStart::GetContinueSaveGameName().View(), "", buffer.data(),
                              static_cast<int>(buffer.size()));
    return CString(buffer.data());
}

}  // namespace

CString CScreenStart::GetContinueSaveGameName() {
    const CampaignState& campaign = Game().m_campaign;
    if (campaign.active) return FormatString("Last Save %s", campaign.name.c_str());
    switch (CMivrel::ENGINE_MODE) {
        case 2: return campaign.m_bExpansionPack ? "Last Save UZM" : "Last Save DVL";
        case 1:
            if (campaign.m_bExpansionPack) return "Last Save MHX";
            return campaign.m_bonusCampaign ? "Last Save ZQJ" : "Last Save KRL";
        default: return campaign.m_bonusCampaign ? "Last Save ZQJ" : "Last Save";
    }
}

bool CScreenStart::HasGameToContinue() const { return Game().SaveGameExists(RememberedSave(), 0); }

bool CScreenStart::OnContinueGame() {
    const CString save = RememberedSave();
    if (save.IsEmpty()) return false;
    CScreenLoad& load = *g_pTavoshMivrel->GetEngineLoad();
    load.StartLoad(LOAD_FROM_START);
    // A remembered save that is gone, or damaged, is no game continued.
    return load.LoadGame(save);
}

void CScreenStart::ClearSaveGameName() {
    TQWritePrivateProfileString(GAME_OPTIONS, GetContinueSaveGameName().View(), "");
}

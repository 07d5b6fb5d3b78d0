// The quick save: one click, into the slot of its own, when the game allows it at this moment.
#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "screens/world/world_screen.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr uint32_t STRREF_QUICK_SAVED = 0xF00000 + 1145;
constexpr uint32_t STRREF_STORY_LOCK = 0xF00000 + 1862;
constexpr uint32_t COLOR_QUICK_SAVE = 0x0CFF3F;
constexpr uint32_t COLOR_REFUSED = 0x0000FF;
constexpr int32_t TEXT_DURATION = 52;

// A moment in the story after which the quick save is kept as it was.
bool StoryLocked() {
    CGameSprite* protagonist = FindObject<CGameSprite>(Game().GetProtagonist());
    if (!protagonist) return false;
    const CVariable* lady = protagonist->GetVariableReference("GLOBAL", "Lady");
    const CVariable* visited = protagonist->GetVariableReference("GLOBAL", "AR1900_Visited");
    return lady && visited && lady->m_nValue > 49 && visited->m_nValue == 1;
}

void ShowQuickSaveText(CScreenWorld& world, uint32_t strref, uint32_t color) {
    const CString text = CTavoshEngine::FetchString(strref);
    if (text.IsEmpty()) return;
    world.DisplayText("", text, 0, color, -1, 0, 0, false, 0, Game().GetCharacterId(0), true, TEXT_DURATION);
}

}  // namespace

void CScreenWorld::OnQuickSaveButtonClick(bool exportFlag) {
    if (StoryLocked()) {
        ShowQuickSaveText(*this, STRREF_STORY_LOCK, COLOR_QUICK_SAVE);
        return;
    }
    CZorGame& game = Game();
    uint32_t reason = CZorGame::STRREF_NO_REASON;
    const bool allowed = game.CanSaveGame(reason, false, false, true);
    CGameArea* area = game.GetVisibleArea();
    // An area that has only just been loaded is not yet what a save would keep.
    const bool settled = !area || area->m_input.m_nInputSettle == 0;
    if (!allowed || !settled) {
        ShowQuickSaveText(*this, reason, IsCampaignMode() ? COLOR_QUICK_SAVE : COLOR_REFUSED);
        return;
    }

    const int slot = game.m_campaign.m_bExpansionPack ? CZorGame::SAVESLOT_QUICK_MHX : CZorGame::SAVESLOT_QUICK;
    game.m_lifecycle.saveName = game.GetSaveGameName(slot, 1);
    if (!game.SaveGame(true, false, true, exportFlag)) return;
    ShowQuickSaveText(*this, STRREF_QUICK_SAVED, COLOR_QUICK_SAVE);
    if (area) area->SetSoundEnvironment();
}

#include "app/tavosh_engine.h"

#include "app/tavosh_mivrel.h"
#include "res/tlk_table.h"
#include "screens/front/multiplayer_screen.h"
#include "screens/front/options_screen.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/view/cursor.h"
#include "sound/sound.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// In the order of LeftPanelButton.
constexpr Screen BUTTON_SCREENS[] = {Screen::World,       Screen::Map,       Screen::Journal,
                                     Screen::Inventory,   Screen::Character, Screen::WizSpell,
                                     Screen::PriestSpell, Screen::Options,   Screen::MultiPlayer};

void StartLobbyInGame(CScreenMultiPlayer& lobby) {
    lobby.m_nEngineState = CScreenMultiPlayer::STATE_IN_GAME;
    lobby.StartMultiPlayer(CScreenMultiPlayer::STATE_IN_GAME);
}

}  // namespace

CString CTavoshEngine::FetchString(uint32_t strref) { return g_pTavoshMivrel->GetTlkTable().FetchText(strref); }

void CTavoshEngine::PlayGUISound(const CResRef& name) {
    CSound sound;
    sound.SetResRef(name);
    if (!sound.GetRes()) return;
    sound.SetChannel(SOUND_CHANNEL_INTERFACE);
    sound.SetFireForget(true);
    sound.Play();
}

int32_t CTavoshEngine::GetSelectedCharacter() {
    if (m_nSelectedCharacter < 0 || m_nSelectedCharacter >= Game().GetNumCharacters()) m_nSelectedCharacter = 0;
    return m_nSelectedCharacter;
}

int32_t CTavoshEngine::UpdateCharacterStatus(int32_t objectId) {
    constexpr uint32_t REFRESH = 1;
    const int16_t portrait = Game().GetCharacterPortraitNum(objectId);
    if (portrait >= 0) Game().UpdatePortrait(portrait, REFRESH);
    return portrait;
}

void CTavoshEngine::UpdateCursorShape(uint8_t shape) {
    const uint8_t wanted = Game().m_pointer.tempCursor;
    g_pTavoshMivrel->GetObjectCursor()->SetCursor(wanted == PointerState::CURSOR_BY_SCREEN ? shape : wanted);
}

void CTavoshEngine::SelectEngine(CWarp* engine) {
    if (!engine) return;
    g_pTavoshMivrel->GetObjectCursor()->SetCursor(CZorCursor::CURSOR_ARROW);

    CString chatText;
    bool chatActive = false;
    if (CTavoshEngine* leaving = g_pTavoshMivrel->GetActiveEngine()) {
        leaving->GetChatEditBoxStatus(chatText, chatActive);
        leaving->CancelEngine();
    }
    g_pTavoshMivrel->SelectEngine(engine);
    g_pTavoshMivrel->GetActiveEngine()->SetChatEditBoxStatus(chatText, chatActive);

    if (!IsCampaignMode() && IsJournalShown() && !Game().GetJournalOpenable()) ShowJournal(false);
}

void CTavoshEngine::OnLeftPanelButtonClick(LeftPanelButton button) {
    CTavoshMivrel& application = *g_pTavoshMivrel;
    const Screen* wanted = ElementAt(BUTTON_SCREENS, static_cast<uint32_t>(button));
    if (!wanted) return;

    // Outside the campaign the journal is a menu over the screen.
    if (*wanted == Screen::Journal && !IsCampaignMode()) {
        if (Game().GetJournalOpenable()) ShowJournal(!IsJournalShown());
        return;
    }

    const Screen screen = application.IsActive(*wanted) ? Screen::World : *wanted;
    CTavoshEngine* const target = application.GetScreen(screen);
    if (!target || application.IsActive(screen)) return;

    const int32_t portrait = application.GetActiveEngine()->GetSelectedCharacter();
    if (screen == Screen::Inventory) {
        target->OnPortraitLClick(static_cast<uint32_t>(portrait));
    } else {
        target->SetSelectedCharacter(portrait);
    }
    if (screen == Screen::MultiPlayer) StartLobbyInGame(*application.GetEngineMultiPlayer());
    // The escape menu opens over the game.
    if (screen == Screen::Options) application.GetEngineOptions()->m_nEngineState = CScreenOptions::STATE_IN_GAME;
    SelectEngine(target);
    if (screen == Screen::Inventory) application.GetEngineInventory()->UnPauseGame();
}

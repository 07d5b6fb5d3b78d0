// The record's voice and biography panels: the sound set that a member speaks with, heard before it is chosen, and
// the text of its biography.
#include "app/tavosh_mivrel.h"
#include "foundation/lua.h"
#include "screens/character/character_screen.h"
#include "screens/character/voice_panel.h"
#include "sound/sound_mixer.h"
#include "ui/menu_stack.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr const char* MENU_SOUND = "CHARACTER_SOUND";
constexpr const char* MENU_BIOGRAPHY = "CHARACTER_BIOGRAPHY";

void EndPreview() {
    CSoundMixer& mixer = *g_pTavoshMivrel->GetSoundMixer();
    mixer.StopAll();
    mixer.QuietMusic(false);
}

}  // namespace

void CScreenCharacter::OnSoundsButtonClick() {
    if (!SelectedCreature()) return;
    m_pSounds = ListSoundSets();
    g_pTavoshMivrel->GetSoundMixer()->QuietMusic(true);
    LuaTable list = LuaTable::NewGlobal("list_GUIREC_20_5");
    for (const CString& set : *m_pSounds) list.Append(set);
    LuaSetGlobal("list_GUIREC_20_5_idx", 1);
    m_nSoundIndex = -1;
    m_nCustomSoundLetter = 'a';
    uiPush(MENU_SOUND);
}

void CScreenCharacter::OnSoundItemSelect(int32_t index) {
    if (!SelectedCreature()) return;
    // A row that the list does not have chooses nothing.
    if (!m_pSounds || index < 0 || index >= std::ssize(*m_pSounds)) index = -1;
    if (index == m_nSoundIndex) return;
    m_nSoundIndex = index;
    m_nCustomSoundLetter = 'a';
}

void CScreenCharacter::OnPlayButtonClick() {
    const CGameSprite* creature = SelectedCreature();
    if (!creature) return;
    PlayNextPreview(m_pSounds.get(), m_nSoundIndex, m_nCustomSoundLetter, PreviewLetters::Record, *creature);
}

void CScreenCharacter::ApplySoundSet(CGameSprite& creature) {
    SetSoundSet(creature, SoundSetAt(m_pSounds.get(), m_nSoundIndex));
    m_pSounds.reset();
    EndPreview();
    creature.FetchCommonStrings();
}

void CScreenCharacter::CancelSoundSet(CGameSprite& creature) {
    m_pSounds.reset();
    EndPreview();
    creature.m_customSoundSet = m_storedAppearance.soundSet;
}

void CScreenCharacter::OnCusomizeBiographyButtonClick() {
    const CGameSprite* creature = SelectedCreature();
    if (!creature) return;
    LuaSetGlobal("recBioEdit", "");
    LuaSetGlobal("recBioEdit", FetchString(creature->m_baseStats.m_soundSet[CZorGame::SOUND_BIOGRAPHY]));
    uiPush(MENU_BIOGRAPHY);
}

void CScreenCharacter::StoreBiography(CGameSprite& creature) {
    const int16_t slot = Game().GetFixedOrderCharacterPortraitNum(creature.GetId());
    if (slot < 0) return;
    Game().ChangeBiography(static_cast<uint8_t>(slot), LuaGetGlobal<CString>("recBioEdit"));
}

#include "foundation/options.h"
#include "app/tavosh_mivrel.h"
#include "net/host/host_messages.h"
#include "screens/view/view_host.h"
#include "sound/sound_mixer.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"

namespace {

constexpr int32_t ROUND_LENGTH = 100;  // ticks
constexpr int32_t CAMPAIGN_ROUND_LENGTH = 51;

bool IsAmbientChannel(int channel) {
    return channel == SOUND_CHANNEL_AREA_AMBIENT || channel == SOUND_CHANNEL_AMBIENT_LOOPING ||
           channel == SOUND_CHANNEL_AMBIENT_OCCASIONAL;
}

bool IsVoiceChannel(int channel) {
    return channel == SOUND_CHANNEL_NARRATION || (channel >= SOUND_CHANNEL_DIALOG && channel <= SOUND_CHANNEL_CREATURE);
}

}  // namespace

void CZorGame::LoadOptions() {
    m_options->Load();
    // Rounds are counted by the remainder of a division, so a length below one is no length.
    const int32_t fallback = IsCampaignMode() ? CAMPAIGN_ROUND_LENGTH : ROUND_LENGTH;
    const int32_t round = TQGetPrivateProfileInt("Game Options", "Round Length", fallback);
    CGameAnimationType::ROUND_LENGTH = round >= 1 ? round : fallback;
    ApplyVolumeSliders();
    HostMessages().SetSignalDefaultSecondsToTimeout();
    // The player keeps the key bindings with the other options.
    LoadKeymap();
}

void CZorGame::SaveOptions() { m_options->Save(); }

void CZorGame::ApplyVolumeSliders(float share) {
    CSoundMixer& mixer = *g_pTavoshMivrel->GetSoundMixer();
    const auto scaled = [&](uint32_t percent) {
        return static_cast<int>(static_cast<float>(std::min<uint32_t>(percent, CSoundChannel::FULL_VOLUME)) * share);
    };
    for (int channel = 0; channel < CTavoshMivrel::SOUND_CHANNELS; ++channel) {
        const uint32_t volume = IsAmbientChannel(channel) ? m_options->m_soundAmbientVolume
                                : IsVoiceChannel(channel) ? m_options->m_soundDialogVolume
                                                          : m_options->m_soundFXVolume;
        mixer.SetChannelVolume(channel, scaled(volume));
    }
    mixer.SetMusicVolume(scaled(m_options->m_soundMusicVolume));
}

// A source in 3D takes no notice of its range once it plays, so a placed ambient would be heard all over its area.
bool CZorGame::Is3DSound(int channel) {
    return !IsAmbientChannel(channel) && channel != SOUND_CHANNEL_NARRATION && channel != SOUND_CHANNEL_INTERFACE &&
           channel != SOUND_CHANNEL_DIALOG;
}

int32_t CZorGame::GetScrollSpeed() const {
    const CGameArea* area = GetVisibleArea();
    const bool byKey = area && area->m_input.m_nKeyScrollState != SCROLL_NONE;
    return static_cast<int32_t>(byKey ? m_options->m_nKeyBoardScrollAmount : m_options->m_scrollSpeed);
}

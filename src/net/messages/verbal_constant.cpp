// A line of a creature's sound set, spoken on every machine.
#include "net/messages/sound_messages.h"
#include "sound/sound.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

// The one entry that is not spoken from the sound set, but heard alike from every creature.
constexpr int32_t SLOT_DYING_SCREAM = 61;
constexpr const char* DYING_SCREAM = "DED196";
// A sound that speaks even where the creature may not otherwise.
constexpr const char* DYING_LINE = "ZOR023";
constexpr int OTHERS_CHANNEL = 7;
constexpr int FIRST_PARTY_CHANNEL = 8;

void PlayInArea(CSound& sound, const CGameSprite& creature, int channel) {
    const CGameArea* area = creature.GetArea();
    sound.SetChannel(channel, area ? area->GetSoundAreaId() : SOUND_AREA_NONE);
    sound.SetFireForget(!sound.GetLooping());
    sound.Play();
}

}  // namespace

void CMessageVerbalConstant::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;

    // Only the machine that made the message knows of a sound in the line's place.
    if (m_sound.IsValid()) {
        uint32_t reason = 0;
        if (!creature->CanSpeak(m_sound == CResRef(DYING_LINE), reason)) return;
        CSound sound(m_sound, 0);
        // Party members speak each on a channel of their own; a portrait number of -1 gives the others'.
        PlayInArea(sound, *creature, FIRST_PARTY_CHANNEL + Game().GetCharacterPortraitNum(creature->GetId()));
        return;
    }
    if (m_slot == SLOT_DYING_SCREAM) {
        CSound scream(DYING_SCREAM, 0);
        PlayInArea(scream, *creature, OTHERS_CHANNEL);
        return;
    }
    creature->VerbalConstant(m_slot, m_overhead);
}

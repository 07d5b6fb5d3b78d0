#include "net/messages/sound_messages.h"

#include "sound/sound.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

CMessage::CommType CMessagePlaySoundRef::GetCommType() const {
    return m_playHere ? BROADCAST_FORCED : BROADCAST_FORCED_OTHERS;
}

// ---- Wire forms

void CMessagePlaySound::Fields(MessageCodec& io) { io(m_group, m_showText, m_setTalkTime); }
void CMessagePlaySoundRef::Fields(MessageCodec& io) { io(ShortName{m_sound}, m_channel, m_positioned); }
void CMessageVerbalConstant::Fields(MessageCodec& io) { io(m_slot, m_overhead); }
void CMessageSetSound::Fields(MessageCodec& io) { io(m_slot, m_textRef); }
void CMessageSetMusic::Fields(MessageCodec& io) { io(m_area, m_song, m_songType); }
void CMessageStartSong::Fields(MessageCodec& io) { io(m_transition, m_songType, Padding{8}); }

// ---- Music

void CMessageSetMusic::Run() {
    if (CGameArea* area = Game().GetArea(m_area)) area->SetMusic(m_songType, m_song);
}

void CMessageStartSong::Run() {
    if (CGameArea* area = Game().GetVisibleArea()) area->PlaySong(m_songType, m_transition, true);
}

void CMessageStartCombatMusic::Run() {
    constexpr uint32_t BATTLE_TRANSITION = 3;
    const CGameObject* object = FindObject(m_targetId);
    if (object && object->GetArea()) object->GetArea()->PlaySong(CGameArea::SONG_BATTLE, BATTLE_TRANSITION, false);
}

// ---- Sounds

void CMessagePlaySound::Run() {
    if (CGameSprite* creature = Target<CGameSprite>()) creature->PlaySound(m_group, m_showText, m_setTalkTime, m_force);
}

// At its object where that is known here, else heard everywhere alike.
void CMessagePlaySoundRef::Run() {
    CSound sound;
    sound.SetResRef(m_sound);
    if (!sound.GetLooping()) sound.SetFireForget(true);
    const CGameObject* object = FindObject(m_targetId);
    if (object && object->GetArea()) {
        sound.SetChannel(m_channel, object->GetArea()->GetSoundAreaId());
        sound.Play(object->GetPos().x, object->GetPos().y, 0);
        return;
    }
    const CGameArea* visible = Game().GetVisibleArea();
    sound.SetChannel(DEFAULT_CHANNEL, visible ? visible->GetSoundAreaId() : SOUND_AREA_NONE);
    sound.Play();
}

// ---- Voices

// The lines that the creature keeps at hand are fetched again if the slot is one of theirs.
void CMessageSetSound::Run() {
    CGameSprite* creature = Target<CGameSprite>();
    if (!creature) return;
    if (m_slot < CGameSprite::SOUND_SLOT_COUNT) creature->m_baseStats.m_soundSet[m_slot] = m_textRef;

    const SoundSlots damage = Rules().GetSoundSlots(CGameSprite::SOUND_DAMAGE);
    const SoundSlots common = Rules().GetSoundSlots(CGameSprite::SOUND_SELECT_COMMON);
    const bool amongDamage = m_slot >= damage.first && m_slot < damage.first + damage.count;
    const bool amongCommon = common.first != 0 && m_slot < common.first + common.count;
    if (amongDamage || amongCommon) creature->FetchCommonStrings();
}

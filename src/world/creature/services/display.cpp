// What a creature shows and sounds of itself on request: a sound at its place or in its voice, a text over its head,
// a line in the message log, and its name.
#include <algorithm>

#include "net/messages/sound_messages.h"
#include "net/transport/network.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "world/area/area.h"
#include "world/creature/services/sprite_services.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/floating_text.h"
#include "world/rules/game_options.h"
#include "world/rules/multiplayer_settings.h"

namespace {

constexpr uint8_t SOUND_CHANNEL = CMessagePlaySoundRef::DEFAULT_CHANNEL;
constexpr uint8_t FEEDBACK_CHANNEL = 52;
constexpr int32_t TEXT_LIFT = 90;  // above the creature's own height
constexpr uint32_t TEXT_COLOR = 0xFFFFFF;

// Party slots -2 to -7 stand for the members that have no name of their own.
constexpr int32_t FIRST_SLOT_NAME = -2;
constexpr int32_t LAST_SLOT_NAME = -7;

// Once, unless it loops, at the creature.
void PlayAt(const CGameSprite& creature, const CResRef& name, int channel) {
    CSound sound;
    sound.SetResRef(name);
    if (!sound.GetLooping()) sound.SetFireForget(true);
    sound.SetChannel(channel, creature.GetArea() ? creature.GetArea()->GetSoundAreaId() : SOUND_AREA_NONE);
    sound.Play(creature.GetPos().x, creature.GetPos().y, 0);
}

// Another player's creature shows its hit points to the host and to those who may see its record, but never in an
// arena game.
bool MayShowHitPoints(const CGameSprite& creature) {
    if (creature.IsControlledHere()) return true;
    const CGamePermission& mine = Game().GetLocalPermissions();
    const bool allowed = IsSessionHost() || mine.GetSinglePermission(CGamePermission::LEADER) ||
                         mine.GetSinglePermission(CGamePermission::CHAR_RECORDS);
    return allowed && InSession() && !Game().m_campaign.m_hostRuleFlag;
}

CString NameFromReference(int32_t nameRef) {
    if (nameRef <= FIRST_SLOT_NAME && nameRef >= LAST_SLOT_NAME) {
        const auto* member = FindObject<CGameSprite>(Game().GetCharacterSlot(FIRST_SLOT_NAME - nameRef));
        return member ? member->GetName() : CString();
    }
    return TalkTable().FetchText(static_cast<uint32_t>(nameRef));
}

// The text object over its head: renewed in place while it lasts in the creature's area, else a new one.
void ShowOverHead(CGameSprite& creature, const CString& text, uint8_t first, uint8_t second) {
    CGameArea* area = creature.GetArea();
    if (!area) return;
    CGameText::Words words;
    words.text = text;
    words.point = creature.GetPos();
    words.lift = creature.m_nHeight + TEXT_LIFT;
    int32_t& shownId = creature.m_update.m_nOverheadTextId;
    if (CGameText* shown = CGameText::Find(shownId); shown && shown->GetArea() == area) {
        words.ticks = second;
        words.fadeTicks = static_cast<uint8_t>(std::max(0, second - 1));
        shown->SetText(words);
        return;
    }
    words.ticks = first;
    words.fadeTicks = static_cast<uint8_t>(std::max(0, first - 1));
    if (CGameText* made = CGameText::Create(*area, words, &creature, false, TEXT_COLOR)) shownId = made->GetId();
}

}  // namespace

void CGameSprite::PlaySound(const CResRef& sound, bool asVoice) {
    CMessagePlaySoundRef forOthers(sound, false, m_nId, m_nId);
    forOthers.m_channel = SOUND_CHANNEL;
    if (!asVoice) {
        PlayAt(*this, sound, SOUND_CHANNEL);
    } else {
        CSound& voice = m_voice.m_voiceSound;
        forOthers.m_channel = GetChannel();
        if (!(voice.GetResRef() == sound && voice.IsSoundPlaying())) {
            voice.Stop();
            voice.SetResRef(sound);
            voice.SetChannel(GetChannel(), m_pArea ? m_pArea->GetSoundAreaId() : SOUND_AREA_NONE);
            voice.Play(m_pos.x, m_pos.y, 0);
        }
    }
    PostMessage(std::move(forOthers));
}

void playSoundRef(CGameSprite& creature, const CResRef& sound) { creature.PlaySound(sound, false); }

void CGameSprite::FloatingHP(bool force, uint8_t first, uint8_t second) {
    // Present by the hour as well as shown, thinking and free.
    if (!m_pArea || !IsFullyActive()) return;
    if (!MayShowHitPoints(*this) || !Game().IsPartyMember(m_nId) || !(force || Options().m_bHPOverHead)) return;
    const int32_t maximum = GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_MAXHITPOINTS);
    const CString text =
        SuppressHitPointsDisplay() ? CString("?/?") : FormatString("%d/%d", m_baseStats.m_hitPoints, maximum);
    ShowOverHead(*this, text, first, second);
}

void CGameSprite::FloatingText(const CString& text, uint8_t first, uint8_t second) {
    ShowOverHead(*this, text, first, second);
}

const CString& CGameSprite::GetName(bool) {
    const uint32_t reference = m_baseStats.m_name;
    if (reference == UINT32_MAX) return m_name;
    STR_RES text;
    if (!TalkTable().Fetch(reference, text)) TalkTable().Fetch(reference, text);
    m_name = text.text;
    return m_name;
}

void CGameSprite::DisplayTextRef(int32_t nameRef, uint32_t textRef, uint32_t nameColor, uint32_t textColor, int channel,
                                 bool asFeedback) {
    const CString name = NameFromReference(nameRef);
    STR_RES line;
    TalkTable().Fetch(textRef, line);
    if (line.sound.IsValid()) PlayAt(*this, line.sound, channel);
    const CString text(Trimmed(line.text.View()));
    if (text.IsEmpty()) return;
    WorldScreen().DisplayText(name, text, nameColor, textColor, m_nId, asFeedback ? FEEDBACK_CHANNEL : 0);
}

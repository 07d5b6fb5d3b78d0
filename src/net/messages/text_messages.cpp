#include "net/messages/text_messages.h"

#include "foundation/engine_settings.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/floating_text.h"
#include "world/rules/game_options.h"

// ---- Wire forms

void CMessageDisplayText::Fields(MessageCodec& io) { io(m_name, m_text, m_style, m_floats, m_showInDialog); }

void CMessageDisplayTextRef::Fields(MessageCodec& io) {
    io(m_nameRef, m_textRef, m_style, m_floatMode, m_playSound, m_showInDialog);
}

void CMessageDisplayTextRefSend::Fields(MessageCodec& io) { io(m_nameRef, m_textRef, m_style, m_floats); }
void CMessageDisplayTextRefPoint::Fields(MessageCodec& io) { io(m_textRef, Padding{4}, m_point); }

// ---- What the three share

namespace {

constexpr int32_t FLOAT_TICKS = 20;
constexpr int32_t FLOAT_TICKS_AFTER_SOUND = 15;
constexpr int32_t SOUND_MS_PER_FLOAT_TICK = 60;
constexpr uint8_t FLOAT_FADE_TICKS = 7;
constexpr int32_t LOG_FLOAT_DURATION = 52;
constexpr int32_t CATEGORY_PLAIN = 0;
constexpr int32_t CATEGORY_SENT = 64;
constexpr int TEXT_SOUND_CHANNEL = 7;
constexpr int SENT_TEXT_SOUND_CHANNEL = 15;

// Name references from -2 to -7 stand for the party members in character slots 0 to 5.
constexpr int32_t FIRST_SLOT_NAME = -2;
constexpr int32_t LAST_SLOT_NAME = -7;

// While the player here leads a conversation, the log is the conversation's.
bool LogTakenByDialog() { return Game().m_gameSave.m_mode == CGameSave::MODE_DIALOG_ANSWERING; }

// A line that floats goes to the log as well only when the player asks for both.
bool DuplicateFloats() { return Options().m_bDuplicateFloatingText; }

struct FetchedLine {
    CString name;
    STR_RES text;
    uint32_t soundTime = 0;  // milliseconds

    bool HasSound() const { return text.sound.IsValid(); }
    // The line lingers for as long as it is spoken.
    int32_t FloatTicks() const {
        return HasSound() ? static_cast<int32_t>(soundTime / SOUND_MS_PER_FLOAT_TICK) + FLOAT_TICKS_AFTER_SOUND
                          : FLOAT_TICKS;
    }
};

CString NameOfReference(uint32_t reference) {
    const auto signedReference = static_cast<int32_t>(reference);
    if (signedReference <= FIRST_SLOT_NAME && signedReference >= LAST_SLOT_NAME) {
        const auto* member = FindObject<CGameSprite>(Game().GetCharacterSlot(FIRST_SLOT_NAME - signedReference));
        return member ? member->GetName() : CString();
    }
    return TalkTable().FetchText(reference);
}

FetchedLine FetchLine(uint32_t nameRef, uint32_t textRef) {
    FetchedLine line{.name = NameOfReference(nameRef)};
    TalkTable().Fetch(textRef, line.text);
    if (line.HasSound()) line.soundTime = CSound(line.text.sound, 0).GetPlayTime();
    return line;
}

FetchedLine FetchText(uint32_t textRef) { return FetchLine(UINT32_MAX, textRef); }

// Fire and forget, unless it loops. Only a positioned sound is heard from where the object stands.
void PlayLineSound(const FetchedLine& line, const CGameObject& object, int channel, bool positioned) {
    CSound sound(line.text.sound, 0);
    const CGameArea* area = object.GetArea();
    sound.SetChannel(channel, area ? area->GetSoundAreaId() : SOUND_AREA_NONE);
    sound.SetFireForget(!sound.GetLooping());
    if (positioned) {
        sound.Play(object.GetPos().x, object.GetPos().y, 0);
    } else {
        sound.Play();
    }
}

// How far a creature's text stands above its feet: the top of its figure, which the reference point lies below, and its
// height off the ground, which is negative in the air.
int32_t LiftOver(CGameObject& object) {
    auto* creature = ObjectAs<CGameSprite>(&object);
    if (!creature || !creature->m_animation) return 0;
    CRect fx;
    CPoint reference;
    creature->m_animation->CalculateFxRect(fx, reference, creature->m_nHeight);
    return reference.y - creature->m_nHeight;
}

// Floats the text over the object, or at `point` when one is given, in the text that the object shows already if that
// still stands in its area. The object keeps the id of the text.
void FloatText(CGameAIBase& object, const CString& text, int32_t ticks, bool spoken,
               std::optional<CPoint> point = std::nullopt) {
    CGameArea* area = object.GetArea();
    const CGameText::Words words{.text = text,
                                 .point = point.value_or(object.GetPos()),
                                 .lift = point ? 0 : LiftOver(object),
                                 .ticks = ticks,
                                 .fadeTicks = FLOAT_FADE_TICKS,
                                 .fixedTime = spoken};
    CGameText* shown = CGameText::Find(object.m_nFloatTextId);
    if (shown && area && shown->GetArea() == area) {
        shown->SetText(words);
        return;
    }
    if (!area) return;
    // An area's script holder stands nowhere that a text could follow.
    const bool followed = !point || object.GetObjectType() != CGameObject::TYPE_AREA_AI;
    if (CGameText* created = CGameText::Create(*area, words, followed ? &object : nullptr)) {
        object.m_nFloatTextId = created->GetId();
    }
}

}  // namespace

// ---- The messages

void CMessageDisplayText::Run() {
    if (m_showInDialog || !LogTakenByDialog()) {
        if (!m_floats || DuplicateFloats()) {
            WorldScreen().DisplayText(m_name, m_text, m_style.nameColor, m_style.textColor, m_style.marker,
                                      m_style.dialogFlag, 0, true, CATEGORY_PLAIN, m_sourceId, m_floatAtTop,
                                      m_hasFloatTime ? LOG_FLOAT_DURATION : 0);
        }
    }
    if (!m_floats) return;
    if (CGameAIBase* object = Target<CGameAIBase>()) FloatText(*object, m_text, FLOAT_TICKS, false);
}

void CMessageDisplayTextRef::Run() {
    const FetchedLine line = FetchLine(m_nameRef, m_textRef);
    CGameAIBase* object = Target<CGameAIBase>();
    if (m_playSound && object && line.HasSound()) PlayLineSound(line, *object, TEXT_SOUND_CHANNEL, false);

    // The log's alone, the object's alone, or any other mode both: then the log only when the player asks for both.
    const bool floats = m_floatMode != LOG_ONLY;
    const bool logs = m_floatMode == LOG_ONLY || (m_floatMode != FLOAT_ONLY && DuplicateFloats());
    if (logs && (m_showInDialog || !LogTakenByDialog())) {
        WorldScreen().DisplayText(line.name, line.text.text, m_style.nameColor, m_style.textColor, m_style.marker,
                                  m_style.dialogFlag, 0, true, CATEGORY_PLAIN, m_sourceId, false, LOG_FLOAT_DURATION);
    }
    if (floats && object) FloatText(*object, line.text.text, line.FloatTicks(), line.HasSound());
}

void CMessageDisplayTextRefSend::Run() {
    const FetchedLine line = FetchLine(m_nameRef, m_textRef);
    CGameAIBase* object = Target<CGameAIBase>();
    if (object && line.HasSound()) PlayLineSound(line, *object, SENT_TEXT_SOUND_CHANNEL, true);

    // Engine mode 3 floats none of these, and so logs them all.
    const bool floats = m_floats && !IsCampaignMode();
    if (!LogTakenByDialog() && (!floats || DuplicateFloats())) {
        WorldScreen().DisplayText(line.name, line.text.text, m_style.nameColor, m_style.textColor, m_style.marker,
                                  m_style.dialogFlag, 0, true, CATEGORY_SENT, m_targetId, false, LOG_FLOAT_DURATION);
    }
    if (floats && object) FloatText(*object, line.text.text, FLOAT_TICKS, line.HasSound());
}

void CMessageDisplayTextRefPoint::Run() {
    CGameAIBase* object = Target<CGameAIBase>();
    if (!object) return;
    const FetchedLine line = FetchText(m_textRef);
    FloatText(*object, line.text.text, line.FloatTicks(), line.HasSound(), m_point);
}

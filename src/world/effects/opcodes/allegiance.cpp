// A creature's object type is rebuilt from its live type at every rebuild, so a timed change lasts exactly as long as
// its effect; a permanent one writes the changed identifier into the live type and the type it was made with as well.
#include "world/effects/opcodes/allegiance.h"

#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "res/tlk_table.h"
#include "sound/sound.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/script/script.h"
#include "world/visuals/float_message.h"

namespace {

using T = CAIObjectType;

// The identifier of the object type that AIChange names, by m_param2; null for a mode that changes nothing.
uint8_t T::*Identifier(int32_t mode) {
    switch (mode) {
        case 0: return &T::m_nEA;
        case 1: return &T::m_nGeneral;
        case 2: return &T::m_nRace;
        case 3: return &T::m_nClass;
        case 4: return &T::m_nSpecific;
        case 5: return &T::m_nGender;
        case 6: return &T::m_nAlignment;
        default: return nullptr;
    }
}

constexpr uint32_t FEEDBACK_COLOR = 0xFFFFFF;
constexpr uint32_t FEEDBACK_FLAGS = 7;
constexpr int32_t FEEDBACK_TICKS = 52;
constexpr int32_t FEEDBACK_ALIGNMENT = 0;
constexpr uint8_t SOUND_CHANNEL = 15;

bool IsPermanent(const CGameEffect& effect) { return effect.m_timing == CGameEffectBase::EFFECTTYPE_PERMANENT; }

// Changes the current and the live type by `change`, and for a permanent effect first the type that every rebuild
// starts from (ResetAIType); `change` receives each type to change in turn and alters only its own identifier. Copied
// whole from the live type, the start type would take every timed change made before this one in the rebuild, and a
// timed hostility or alignment would outlast its effect for good.
void ChangeTypes(CGameEffect& effect, CGameSprite& creature, auto change) {
    if (IsPermanent(effect)) {
        change(creature.m_startTypeAI);
        effect.m_done = true;
    }
    CAIObjectType current = creature.GetAIType();
    change(current);
    creature.SetAIType(current, false, false);
    change(creature.m_liveTypeAI);
}

// The campaign tells the party what the change made of one of its own.
void ShowAlignmentFeedback(CGameSprite& creature) {
    const uint32_t strref = Game().GetFeedback(CString(creature.m_szScriptName.View()), FEEDBACK_ALIGNMENT);
    if (strref == UINT32_MAX) return;
    STR_RES line;
    if (!TalkTable().Fetch(strref, line)) return;
    if (CGameArea* visible = Game().GetVisibleArea()) {
        auto message = std::make_unique<CFloatMessage>(line.text, CPoint{-1, -1}, creature.GetId(), FEEDBACK_COLOR,
                                                       FEEDBACK_FLAGS, FloatType::Plain);
        message->SetDuration(FEEDBACK_TICKS);
        visible->AddToFloaterList(std::move(message), false, false);
    }
    if (line.sound.View().empty()) return;
    CSound sound;
    sound.SetResRef(line.sound);
    sound.SetFireForget(true);
    sound.SetChannel(SOUND_CHANNEL, creature.GetArea() ? creature.GetArea()->GetSoundAreaId() : SOUND_AREA_NONE);
    sound.Play(creature.GetPos().x, creature.GetPos().y, 0, false);
}

bool IsScriptLevel(int32_t level) {
    return level >= CGameAIBase::SCRIPT_LEVEL_OVERRIDE && level <= CGameAIBase::SCRIPT_LEVEL_DEFAULT && level != 3;
}

}  // namespace

bool CGameEffectAIChange::ApplyEffect(CGameSprite* creature) {
    uint8_t T::*identifier = Identifier(m_param2);
    const auto value = static_cast<uint8_t>(m_param1);
    ChangeTypes(*this, *creature, [&](CAIObjectType& type) {
        if (identifier) type.*identifier = value;
    });
    return true;
}

bool CGameEffectAlignmentChange::ApplyEffect(CGameSprite* creature) {
    const bool permanent = IsPermanent(*this);
    ChangeTypes(*this, *creature, [&](CAIObjectType& type) { type.m_nAlignment = static_cast<uint8_t>(m_param2); });
    if (permanent && IsCampaignMode()) ShowAlignmentFeedback(*creature);
    return true;
}

uint8_t CGameEffectAlignmentReversal::Reverse(uint8_t alignment) {
    switch (alignment) {
        case T::LAWFUL_GOOD: return T::CHAOTIC_EVIL;
        case T::LAWFUL_NEUTRAL: return T::CHAOTIC_NEUTRAL;
        case T::LAWFUL_EVIL: return T::CHAOTIC_GOOD;
        case T::NEUTRAL_GOOD: return T::NEUTRAL_EVIL;
        case T::NEUTRAL: return T::NEUTRAL;
        case T::NEUTRAL_EVIL: return T::NEUTRAL_GOOD;
        case T::CHAOTIC_GOOD: return T::LAWFUL_EVIL;
        case T::CHAOTIC_NEUTRAL: return T::LAWFUL_NEUTRAL;
        case T::CHAOTIC_EVIL: return T::LAWFUL_GOOD;
        default: return 0;
    }
}

bool CGameEffectAlignmentReversal::ApplyEffect(CGameSprite* creature) {
    ChangeTypes(*this, *creature,
                [&](CAIObjectType& type) { type.m_nAlignment = Reverse(creature->GetAlignment(type)); });
    return true;
}

// The script stays when the effect has gone.
bool CGameEffectSetAIScript::ApplyEffect(CGameSprite* creature) {
    const CResRef name = m_resource;
    const auto level = static_cast<int16_t>(m_param2);
    if (name.IsValid() && IsScriptLevel(level)) {
        auto script = std::make_unique<CAIScript>();
        script->Read(name, false);
        creature->SetScript(level, std::move(script));
    }
    m_done = true;
    return true;
}

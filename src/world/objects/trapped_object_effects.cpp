// What the effects that reach a door, a container or a region do to it.
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/random.h"
#include "net/messages/action_messages.h"
#include "net/messages/area_messages.h"
#include "net/messages/effect_messages.h"
#include "net/messages/scene_messages.h"
#include "net/messages/sound_messages.h"
#include "net/messages/text_messages.h"
#include "screens/world/world_screen.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/search_bitmap.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/effect_services.h"
#include "world/effects/opcodes.h"
#include "world/effects/opcodes/summoning.h"
#include "world/game/globals.h"
#include "world/objects/trapped_object.h"
#include "world/rules/game_options.h"

namespace {

constexpr int MAX_EFFECT_FILE_DEPTH = 8;
constexpr uint16_t MAX_FINDABLE_DIFFICULTY = 99;
constexpr int FOUND_TRAP_ROUNDS = 4;

constexpr uint32_t TEXT_LEVEL_TRAPS = 0x10;
constexpr uint32_t AUTOPAUSE_TRAP_FOUND = 0x400;
constexpr uint32_t FEEDBACK_MAGIC_FAILS = 86;
constexpr uint32_t LINE_COLOR = 0xD7C8A0;
constexpr uint32_t STRREF_TRAP_FOUND = 0xF000BE;
constexpr uint32_t STRREF_PAUSED_FOR_TRAP = 0xF0000B;
constexpr uint32_t STRREF_NOT_PICKABLE = 0xF0008F;

// A duration that has been started is a time of the clock; one that has not is a number of seconds.
int32_t SecondsLeft(const CGameEffect& effect) {
    const int64_t ticks = int64_t{static_cast<uint32_t>(effect.m_duration)} - GameTime();
    return ticks >= 0 ? static_cast<int32_t>(ticks / TICKS_PER_SECOND) : effect.m_duration;
}

std::optional<uint8_t> AllegianceOfSummons(int32_t mode) {
    if (mode == 0 || mode == 1 || mode == 3) return CAIObjectType::EA_ENEMY;
    return mode == 5 ? std::optional<uint8_t>(CAIObjectType::EA_ALLY) : std::nullopt;
}

void ShakeScreen(const CGameEffect& effect, int32_t id) {
    const auto magnitude = static_cast<int8_t>(effect.m_param1);
    PostMessage(CMessageScreenShake(static_cast<uint16_t>(static_cast<uint16_t>(effect.m_duration) * TICKS_PER_SECOND),
                                    magnitude, static_cast<int8_t>(effect.m_param2 == 1 ? -magnitude : magnitude), true,
                                    id, id));
}

}  // namespace

void TrappedObject::AddEffect(std::unique_ptr<CGameEffect> effect, uint8_t, bool, bool) {
    if (effect) CarryOut(*effect, 0);
}

void TrappedObject::CarryOut(const CGameEffect& effect, int depth) {
    switch (effect.m_opcode) {
        case OPCODE_SUMMON: return Summon(effect);
        case OPCODE_KNOCK: return Knock(effect);
        case OPCODE_RANDOM_SUMMON: return CGameEffectRandomSummon::ApplyEffectNoSprite(effect, *this);
        case OPCODE_CAST_SPELL: return CastSpell(effect, false);
        case OPCODE_CAST_SPELL_POINT: return CastSpell(effect, true);
        case OPCODE_DETECT_TRAPS: return FindTrap(effect);
        case OPCODE_SCREEN_SHAKE:
            if (m_nObjectType == TYPE_TRIGGER) ShakeScreen(effect, m_nId);
            return;
        case OPCODE_CLEAN_AIR:
            if (m_pArea) PostMessage(CMessageCleanAir(m_pArea->m_resRef, effect.m_resource, NO_OBJECT, NO_OBJECT));
            return;
        case OPCODE_APPLY_EFFECT: {
            const auto next =
                effect.m_param1 == 0 && depth < MAX_EFFECT_FILE_DEPTH ? LoadEffectFile(effect.m_resource) : nullptr;
            if (!next) return;
            next->m_sourcePoint = effect.m_sourcePoint;
            next->m_sourceId = effect.m_sourceId;
            next->m_sourceTargetId = effect.m_sourceTargetId;
            next->m_targetPoint = effect.m_targetPoint;
            next->m_duration = effect.m_duration;
            next->m_timing = effect.m_timing;
            return CarryOut(*next, depth + 1);
        }
    }
}

void TrappedObject::Summon(const CGameEffect& effect) {
    CGameSprite* creature = m_pArea ? CGameSprite::Create(effect.m_resource, {}) : nullptr;
    if (!creature) return;
    const CPoint cell = m_pArea->GetSearchMap().GetNearestOpenSquare(SearchGrid::CellOf(effect.m_targetPoint),
                                                                     GetTerrainTable(), creature->GetPersonalSpace());
    creature->AddToArea(m_pArea, SearchGrid::CornerOf(cell), 0, creature->GetStartingList());
    CGameEffectSummon::ApplyVisualEffect(effect.m_resource2, cell, *creature, *m_pArea);

    if (const std::optional<uint8_t> allegiance = AllegianceOfSummons(effect.m_param2)) {
        CAIObjectType type = creature->GetAIType();
        type.m_nEA = *allegiance;
        creature->SetAIType(type, true, true);
    }
    if (effect.m_timing != CGameEffect::EFFECTTYPE_PERMANENT) {
        Item_effect_st unsummon;
        CGameEffect::ClearItemEffect(&unsummon, OPCODE_UNSUMMON);
        unsummon.timing = CGameEffect::EFFECTTYPE_DELAYPERMANENT;
        unsummon.targetType = 1;
        unsummon.duration = SecondsLeft(effect);
        creature->AddEffect(CGameEffect::DecodeEffect(unsummon), EFFECT_LIST_TIMED, true, true);
    }
    creature->SetSequence(CGameSprite::SEQ_AWAKE);
    creature->SetFacing(static_cast<int16_t>(Rand() >> 11));
}

void TrappedObject::CastSpell(const CGameEffect& effect, bool atPoint) {
    const CString spell = effect.m_resource.GetResRefStr();
    if (effect.m_param2 == 0) {
        CAIAction cast(atPoint ? CAIAction::FORCESPELLPOINT : CAIAction::FORCESPELL,
                       atPoint ? effect.m_targetPoint : CPoint(), effect.m_param1, 0);
        cast.m_target = m_aiType;
        cast.m_sString1 = spell;
        PostMessage(CMessageInsertAction(cast, m_nId, effect.m_sourceId));
    } else if (atPoint) {
        FireSpellPoint(effect.m_resource, effect.m_targetPoint);
    } else {
        PostMessage(CMessageFireSpell(spell, effect.m_sourceTargetId, effect.m_sourceTargetId, effect.m_sourceId));
    }
}

void TrappedObject::FindTrap(const CGameEffect& effect) {
    if (!IsTrapped() || (m_nObjectType == TYPE_TRIGGER && !AnswersPointer())) return;
    const bool newlyFound = m_trap.detected == 0;
    if (newlyFound) {
        if (m_trap.detectionDifficulty > MAX_FINDABLE_DIFFICULTY || !CanTrapBeFound()) return;
        if (const CGameObject* finder = FindObject(effect.m_sourceId))
            PostMessage(
                CMessageSetTrigger(CAITrigger(CAITrigger::DETECTED, finder->GetAIType(), 0), finder->GetId(), m_nId));
        m_trap.detected = 1;
        if (Options().m_nEffectTextLevel & TEXT_LEVEL_TRAPS) ShowLine(STRREF_TRAP_FOUND);
        if ((Options().m_nAutoPauseState & AUTOPAUSE_TRAP_FOUND) &&
            (InSession() || g_pTavoshMivrel->IsActive(Screen::World))) {
            WorldPause& pause = WorldScreen().m_pause;
            pause.m_nAutoPauseId = m_nId;
            pause.m_nAutoPauseTextRef = STRREF_PAUSED_FOR_TRAP;
            pause.m_nAutoPauseNameRef = UINT32_MAX;
            pause.m_nAutoPauseNameColor = 0;
        }
        SendStatus();
    }
    SetDrawPoly(static_cast<int16_t>(FOUND_TRAP_ROUNDS * CGameAnimationType::ROUND_LENGTH));
    // Doors and containers tell of the find once more, after the flashing has gone out to the others.
    if (newlyFound && m_nObjectType != TYPE_TRIGGER) SendStatus();
}

void TrappedObject::KnockInCampaign(const CGameEffect& effect, uint32_t lockFlag) {
    CGameObject* caster = FindObject(effect.m_sourceId);
    if (caster && g_OVK && g_OVK->IsInZevezuz(caster)) {
        PostMessage(CMessagePlaySoundRef("MAGIC02", true, effect.m_sourceTargetId, effect.m_sourceTargetId),
                    LOCAL_ONLY);
        if (auto* creature = ObjectAs<CGameSprite>(caster)) creature->FeedBack(FEEDBACK_MAGIC_FAILS);
        return;
    }
    m_flags &= ~lockFlag;
    SetDrawPoly(static_cast<int16_t>(CGameAnimationType::ROUND_LENGTH));
    SendStatus();
}

void TrappedObject::ShowLine(uint32_t strref) const {
    CMessageDisplayTextRef line(UINT32_MAX, strref, {.nameColor = 0, .textColor = LINE_COLOR}, m_nId, m_nId);
    if (m_nObjectType != TYPE_TRIGGER) line.m_floatMode = CMessageDisplayTextRef::LOG_AND_FLOAT;
    line.m_playSound = true;
    PostMessage(std::move(line));
}

void TrappedObject::ShowNotPickable(uint32_t ownText) const {
    ShowLine(ownText == 0 || ownText == UINT32_MAX ? STRREF_NOT_PICKABLE : ownText);
}

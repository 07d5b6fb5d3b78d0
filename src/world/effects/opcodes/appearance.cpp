// A creature's look. The timed changes end by giving the creature back the animation its file names: the animation
// change through the rebuild's own restoration, the sex change by itself.
#include "world/effects/opcodes/appearance.h"

#include "net/messages/appearance_messages.h"
#include "net/messages/movement_messages.h"
#include "video/ranged_palette.h"
#include "world/animation/animation_type.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"

namespace {

using T = CAIObjectType;

constexpr uint16_t SEX_BIT = 0x10;
constexpr int32_t SEX_TOGGLE = 0;
constexpr int32_t SEX_SET = 1;
constexpr int32_t ANIMATION_FROM_SOURCE = 1;
constexpr int32_t ANIMATION_ALONE = 2;
constexpr int32_t PORTRAIT_SMALL = 0;
constexpr int32_t PORTRAIT_LARGE = 1;

bool IsPermanent(const CGameEffect& effect) { return effect.m_timing == CGameEffectBase::EFFECTTYPE_PERMANENT; }

bool OnSearchMap(const CGameSprite& creature) {
    return creature.GetArea() && creature.m_animation &&
           creature.m_animation->GetListType() != CGameObject::LIST_FLIGHT;
}

CPoint CellOf(const CGameSprite& creature) { return SearchGrid::CellOf(creature.GetPos()); }

// Character animations have a male and a female form.
bool IsCharacterAnimation(uint16_t id) {
    const int family = id >> 12;
    return family == 5 || family == 6;
}

uint8_t GenderOf(uint16_t id) { return (id & SEX_BIT) ? T::SEX_FEMALE : T::SEX_MALE; }

// The gender the creature shows for as long as the change lasts: its current and live types.
void SetGender(CGameSprite& creature, uint8_t gender) {
    CAIObjectType current = creature.GetAIType();
    current.m_nGender = gender;
    creature.SetAIType(current, false, false);
    creature.m_liveTypeAI.m_nGender = gender;
}

// A creature lying down is stood up for the new figure and laid down again.
void ReplaceKeepingPose(CGameSprite& creature, uint16_t id) {
    creature.UnequipAll(true);
    SwapAnimation(creature, id, nullptr);
    const int16_t sequence = creature.m_pose.m_nSequence;
    if (sequence == CGameSprite::SEQ_DIE || sequence == CGameSprite::SEQ_SLEEP) {
        creature.SetSequence(CGameSprite::SEQ_READY);
        creature.SetSequence(sequence);
    }
    creature.EquipAll(true);
    PostMessage(CMessageAnimationChange(id, creature.GetId(), creature.GetId()));
}

void AnnouncePortrait(const CGameSprite& creature, int32_t mode, const CResRef& portrait) {
    if (mode == PORTRAIT_SMALL) {
        PostMessage(CMessageSetPortraitSmall(portrait, creature.GetId(), creature.GetId()));
    } else {
        PostMessage(CMessageSetPortraitLarge(portrait, creature.GetId(), creature.GetId()));
    }
}

CResRef& StoredPortrait(CGameSprite& creature, int32_t mode) {
    return mode == PORTRAIT_SMALL ? creature.m_baseStats.m_smallPortrait : creature.m_baseStats.m_largePortrait;
}

}  // namespace

uint8_t PersonalSpaceOf(const CGameSprite& creature, uint16_t id) {
    const auto animation =
        CGameAnimationType::SetAnimationType(id, creature.m_baseStats.m_colors, creature.m_pose.m_nDirection);
    return animation ? animation->GetPersonalSpace() : 0;
}

void SwapAnimation(CGameSprite& creature, uint16_t id, const AnimColorData* colorData) {
    const uint8_t before = creature.GetPersonalSpace();
    const uint8_t after = PersonalSpaceOf(creature, id);
    const bool moveFootprint = before != after && OnSearchMap(creature);
    if (before != after && !creature.m_movement.path.empty())
        PostMessage(CMessageDropPath(creature.GetId(), creature.GetId()));
    if (moveFootprint) creature.RemoveObjectSearch(CellOf(creature));
    creature.m_animation.Set(CGameAnimationType::SetAnimationType(id, creature.m_baseStats.m_colors,
                                                                  creature.m_pose.m_nDirection, colorData, false));
    if (moveFootprint && OnSearchMap(creature)) creature.AddObjectSearch(CellOf(creature), false);
}

// ---- Another animation

void CGameEffectAnimationChange::OnAddSpecific(CGameSprite*) {
    if (m_param2 != ANIMATION_FROM_SOURCE) return;
    if (const auto* source = FindObject<CGameSprite>(m_sourceId)) m_param1 = source->m_baseStats.m_animationId;
}

bool CGameEffectAnimationChange::ApplyEffect(CGameSprite* creature) {
    if (m_param2 == ANIMATION_ALONE) {
        creature->m_timedEffectList.RemoveAllOfType(creature, OPCODE_ANIMATION_CHANGE);
        creature->m_equipedEffectList.RemoveAllOfType(creature, OPCODE_ANIMATION_CHANGE);
    }
    creature->m_rebuild.m_bSendColorReset = true;
    const auto id = static_cast<uint16_t>(m_param1);
    if (IsPermanent(*this)) {
        creature->m_baseStats.m_animationId = id;
        m_done = true;
    } else {
        m_done = false;
    }
    if (!creature->m_animation || creature->m_animation->GetAnimationId() == id) return true;

    creature->SetSequence(CGameSprite::SEQ_READY);
    AnimColorData colors;
    creature->ExtractColorData(colors);
    if (m_firstCall) {
        m_param3 = PersonalSpaceOf(*creature, id);
        m_firstCall = 0;
    }
    creature->UnequipAll(true);
    SwapAnimation(*creature, id, &colors);
    creature->EquipAll(true);
    creature->JumpToPoint(creature->GetPos(), true, true, false);
    PostMessage(CMessageAnimationChange(id, creature->GetId(), creature->GetId()));
    return true;
}

void CGameEffectAnimationChange::OnRemove(CGameSprite* creature) { creature->m_rebuild.m_bRestoreAnimation = true; }

// ---- The other sex

bool CGameEffectSexChange::ApplyEffect(CGameSprite* creature) {
    const uint8_t moveScale = creature->m_animation ? creature->m_animation->GetMoveScale() : 0;
    creature->m_rebuild.m_bSendColorReset = true;
    CCreatureFileHeader& file = creature->m_baseStats;
    if (!IsCharacterAnimation(file.m_animationId)) {
        m_done = true;
        return true;
    }

    CDerivedStats& stats = creature->m_derivedStats;
    uint16_t id = file.m_animationId;
    uint8_t gender = 0;
    if (m_param2 == SEX_TOGGLE) {
        const int32_t changed = stats.GetAtOffset(CDerivedStats::OFFSET_SEXCHANGED) == 0 ? 1 : 0;
        stats.SetAtOffset(CDerivedStats::OFFSET_SEXCHANGED, changed);
        if (changed) id ^= SEX_BIT;
        gender = GenderOf(id);
    } else if (m_param2 == SEX_SET) {
        id = m_param1 == 2 ? (id | SEX_BIT) : (id & ~SEX_BIT);
        gender = static_cast<uint8_t>(m_param1);
    } else {
        return true;
    }

    // Only a permanent change reaches the type the creature is rebuilt from, and only its gender, which becomes the new
    // one unless a male start type is to be female. Taken whole from the live type as it stood, a timed change would
    // leave the start type of the other sex from its second rebuild on, for good; and by the toggle's other rule a
    // woman made a man for good would stay a woman to the scripts.
    if (IsPermanent(*this)) {
        CAIObjectType& start = creature->m_startTypeAI;
        if (m_param2 == SEX_TOGGLE) {
            start.m_nGender = start.m_nGender == T::SEX_MALE || gender == T::SEX_FEMALE ? T::SEX_FEMALE : T::SEX_MALE;
        } else {
            start.m_nGender = gender;
        }
        file.m_animationId = id;
        m_done = true;
    }
    SetGender(*creature, gender);

    ReplaceKeepingPose(*creature, id);
    if (creature->m_animation) creature->m_animation->SetMoveScale(moveScale);
    return true;
}

void CGameEffectSexChange::OnRemove(CGameSprite* creature) {
    const uint16_t id = creature->m_baseStats.m_animationId;
    ReplaceKeepingPose(*creature, id);
    SetGender(*creature, GenderOf(id));
}

// ---- One property of the animation

bool CGameEffectOverrideAnimation::ApplyEffect(CGameSprite* creature) {
    CGameAnimation& animation = creature->m_animation;
    const auto value = static_cast<uint8_t>(m_param1);
    switch (m_param2) {
        case CGameAnimation::OVERRIDE_INFRAVISION: animation.m_detectedByInfravision = value; break;
        case CGameAnimation::OVERRIDE_COLOR_BLOOD: animation.m_colorBlood = value; break;
        case CGameAnimation::OVERRIDE_PERSONAL_SPACE: {
            const bool footprint = m_firstCall && OnSearchMap(*creature);
            if (footprint) creature->RemoveObjectSearch(CellOf(*creature));
            animation.m_personalSpace = value;
            animation.m_overrides |= CGameAnimation::OVERRIDE_PERSONAL_SPACE;
            if (footprint) creature->AddObjectSearch(CellOf(*creature), false);
            m_firstCall = 0;
            return true;
        }
        default: return true;
    }
    animation.m_overrides |= static_cast<uint8_t>(m_param2);
    return true;
}

void CGameEffectOverrideAnimation::OnRemove(CGameSprite* creature) {
    if (m_param2 != CGameAnimation::OVERRIDE_PERSONAL_SPACE || !OnSearchMap(*creature)) return;
    CGameAnimation& animation = creature->m_animation;
    // The footprint that the override put down goes, and the creature's own comes back.
    const uint8_t overrides = animation.m_overrides;
    const uint8_t space = animation.m_personalSpace;
    animation.m_overrides |= CGameAnimation::OVERRIDE_PERSONAL_SPACE;
    animation.m_personalSpace = static_cast<uint8_t>(m_param1);
    creature->RemoveObjectSearch(CellOf(*creature));
    animation.m_overrides = overrides & ~CGameAnimation::OVERRIDE_PERSONAL_SPACE;
    animation.m_personalSpace = space;
    creature->AddObjectSearch(CellOf(*creature), false);
}

// ---- The portrait

bool CGameEffectPortrait::ApplyEffect(CGameSprite* creature) {
    if (m_param2 != PORTRAIT_SMALL && m_param2 != PORTRAIT_LARGE) return true;
    CResRef& stored = StoredPortrait(*creature, m_param2);
    if (!m_resource2.IsValid()) m_resource2 = stored;
    stored = m_resource;
    AnnouncePortrait(*creature, m_param2, stored);
    if (IsPermanent(*this)) m_done = true;
    return true;
}

void CGameEffectPortrait::OnRemove(CGameSprite* creature) {
    if (IsPermanent(*this) || (m_param2 != PORTRAIT_SMALL && m_param2 != PORTRAIT_LARGE)) return;
    CResRef& stored = StoredPortrait(*creature, m_param2);
    stored = m_resource2;
    AnnouncePortrait(*creature, m_param2, stored);
}

// Creatures made out of creatures. A copy stands beside the one it copies, on the strings of a puppet master; a
// replacement takes the old creature's place, and how the old one goes depends on the mode and on the gore option;
// a polymorph gives the creature another's figure, and in full another's body, for as long as it lasts.
#include "world/effects/opcodes/replacements.h"

#include <array>
#include <memory>
#include <optional>

#include "foundation/engine_settings.h"
#include "net/messages/action_messages.h"
#include "net/messages/appearance_messages.h"
#include "net/messages/movement_messages.h"
#include "net/messages/sprite_update.h"
#include "world/animation/animation_type.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/appearance.h"
#include "world/effects/opcodes/summoning.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/variable.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"
#include "world/rules/variable_hash.h"
#include "world/script/action.h"
#include "world/script/script.h"

namespace {

using T = CAIObjectType;
using Stats = CDerivedStats;

constexpr int32_t DEATH_ORDINARY = 4;
constexpr int32_t DEATH_CHUNKED = 8;
constexpr size_t SCRIPT_NAME_LENGTH = 32;

// What becomes of the old creature.
struct Disposal {
    bool leaves = false;   // a party member leaves the party first
    bool removed = false;  // taken out of the area
    int32_t death = -1;    // the kind of death it is given; -1 none
    int32_t deathParam1 = 0;
};

Disposal DisposalOf(bool member, int32_t mode, bool gore) {
    if (!member) {
        if (mode == 0) return {.removed = true};
        if (!gore) return {.removed = true, .death = DEATH_ORDINARY, .deathParam1 = 1};
        if (mode == 1) return {.death = DEATH_CHUNKED, .deathParam1 = 1};
        if (mode == 2) return {.death = DEATH_ORDINARY, .deathParam1 = 1};
        return {};
    }
    if (mode == 0 || !gore) return {.leaves = true, .removed = true};
    if (mode == 1) return {.death = DEATH_CHUNKED, .deathParam1 = 0};
    if (mode == 2) return {.leaves = true, .death = DEATH_CHUNKED, .deathParam1 = 1};
    return {};
}

// On the machine that controls it; another player's creature is asked to leave.
void LeaveParty(CGameSprite& creature) {
    if (InSession() && !creature.IsControlledHere()) {
        PostMessage(CMessageAddAction(CAIAction(CAIAction::LEAVEPARTY), creature.GetId(), creature.GetId()));
    } else {
        creature.LeaveParty();
    }
}

// ---- Copies

constexpr const char* COPY_SCRIPT_NAME = "COPY";
constexpr size_t CLASS_SCRIPT_MARK = 7;  // the eighth letter of a decoy's class script tells it from the original's

enum CopyMode : int32_t { COPY_PLAIN = 0, COPY_DECOY = 1, COPY_IMAGE = 2, COPY_SIMULACRUM = 3 };
constexpr std::array<int32_t, 5> DECOY_DISABLED_BUTTONS = {8, 9, 11, 12, 13};
constexpr int32_t SCHOOL_ILLUSION = 5;

// The spell that each kind of copy casts at itself as it comes.
const char* CopySpellOf(int32_t mode) {
    switch (mode) {
        case COPY_DECOY: return "MISLEAD";
        case COPY_IMAGE: return "PROJIMAG";
        case COPY_SIMULACRUM: return "SIMULACR";
        default: return nullptr;
    }
}

// A copy given to the party joins it; an evil creature's copy is an enemy; any other keeps the copied one's side.
std::optional<uint8_t> CopyAllegiance(uint8_t copiedEA) {
    if (copiedEA <= T::EA_CONTROLCUTOFF) return T::EA_ALLY;
    if (copiedEA >= T::EA_EVILCUTOFF) return T::EA_ENEMY;
    return std::nullopt;
}

// Every effect that a copy is given lasts, and comes from the copied creature.
void GiveCopy(CGameSprite& copy, const CGameSprite& copied, const CGameEffect& cause, Item_effect_st fields,
              int32_t param3) {
    fields.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
    fields.probability1 = 100;
    auto effect = CGameEffect::Create(fields, copied.GetPos(), copied.GetId());
    effect->m_param3 = param3;
    effect->m_sourceTargetId = NO_OBJECT;
    effect->m_targetPoint = cause.m_targetPoint;
    copy.AddEffect(std::move(effect), CGameAIBase::EFFECT_LIST_TIMED, true, true);
}

// A copy knows none of what made the original act, speak or be worth killing.
void EmptyOfMind(CGameSprite& copy) {
    for (int16_t level :
         {CGameAIBase::SCRIPT_LEVEL_OVERRIDE, CGameAIBase::SCRIPT_LEVEL_AREA, CGameAIBase::SCRIPT_LEVEL_SPECIFICS,
          CGameAIBase::SCRIPT_LEVEL_CLASS, CGameAIBase::SCRIPT_LEVEL_RACE, CGameAIBase::SCRIPT_LEVEL_GENERAL,
          CGameAIBase::SCRIPT_LEVEL_DEFAULT}) {
        copy.SetScript(level, nullptr);
    }
    copy.m_talk.m_dialog = CResRef();
    copy.m_talk.m_joinDialog = CResRef();
    copy.m_talk.m_interactionDialog = CResRef();
    copy.m_baseStats.m_flags &= ~CCreatureFileHeader::FLAG_PLAYER_CHARACTER;
    copy.m_baseStats.m_xpValue = 0;
}

void NameCopy(CGameSprite& copy) {
    copy.m_szScriptName = COPY_SCRIPT_NAME;
    const CString name(COPY_SCRIPT_NAME);
    copy.m_startTypeAI.m_sName = copy.m_liveTypeAI.m_sName = name;
    CAIObjectType current = copy.GetAIType();
    current.m_sName = name;
    copy.SetAIType(current, false, false);
}

// The decoy's class script is the original's, marked as a decoy's.
void GiveDecoyScript(CGameSprite& copy, CString classScript) {
    if (classScript.IsEmpty()) return;
    std::string text(classScript.View().substr(0, CLASS_SCRIPT_MARK));
    text += 'M';
    auto script = std::make_unique<CAIScript>();
    script->Read(CResRef(text), false);
    copy.SetScript(CGameAIBase::SCRIPT_LEVEL_CLASS, std::move(script));
}

enum class SexOfCopy { Never, Always, WithSide };

// Written into all three of the copy's types, the start and live ones from its live type.
void TakeSide(CGameSprite& copy, uint8_t copiedEA, SexOfCopy sex) {
    const std::optional<uint8_t> allegiance = CopyAllegiance(copiedEA);
    const bool asCopy = sex == SexOfCopy::Always || (sex == SexOfCopy::WithSide && allegiance);
    if (allegiance == T::EA_ALLY) Game().AddCharacterToAllies(copy.GetId());
    if (!allegiance && !asCopy) return;
    const auto change = [&](CAIObjectType& type) {
        if (allegiance) type.m_nEA = *allegiance;
        if (asCopy) type.m_nGender = T::SEX_COPY;
    };
    CAIObjectType live = copy.m_liveTypeAI;
    change(live);
    copy.m_startTypeAI = live;
    copy.m_liveTypeAI = live;
    CAIObjectType current = copy.GetAIType();
    change(current);
    copy.SetAIType(current, false, false);
}

// ---- Polymorph

constexpr int32_t POLYMORPH_FULL = 0;
constexpr uint8_t TOOLBAR_ALL = 255;
constexpr int MAX_SEQUENCE_FRAMES = 256;
constexpr std::array<int, 4> POLYMORPH_DISABLED_BUTTONS = {2, 3, 4, 5};

// What a full polymorph takes from the new body.
constexpr std::array<int16_t, 22> POLYMORPH_STATS = {
    Stats::OFFSET_ARMORCLASS,
    Stats::OFFSET_ACCRUSHINGMOD,
    Stats::OFFSET_ACMISSILEMOD,
    Stats::OFFSET_ACPIERCINGMOD,
    Stats::OFFSET_ACSLASHINGMOD,
    Stats::OFFSET_DEX,
    Stats::OFFSET_STR,
    Stats::OFFSET_STREXTRA,
    Stats::OFFSET_NUMBEROFATTACKS,
    Stats::OFFSET_RESISTFIRE,
    Stats::OFFSET_RESISTCOLD,
    Stats::OFFSET_RESISTELECTRICITY,
    Stats::OFFSET_RESISTACID,
    Stats::OFFSET_RESISTMAGIC,
    Stats::OFFSET_RESISTMAGICFIRE,
    Stats::OFFSET_RESISTMAGICCOLD,
    Stats::OFFSET_RESISTSLASHING,
    Stats::OFFSET_RESISTCRUSHING,
    Stats::OFFSET_RESISTPIERCING,
    Stats::OFFSET_RESISTMISSILE,
    Stats::OFFSET_MAGICDAMAGERESISTANCE,
    Stats::OFFSET_RESISTPOISON,
};

bool OnSearchMap(const CGameSprite& creature) {
    return creature.GetArea() && creature.m_animation &&
           creature.m_animation->GetListType() != CGameObject::LIST_FLIGHT;
}

// Steps the new figure on to the frame the old one showed. A shorter sequence may have no such frame, so it goes
// round the sequence once at most.
void StepToFrame(CGameAnimationType& animation, int16_t frame) {
    int16_t sequence = 0;
    int16_t current = 0;
    for (int step = 0; step < MAX_SEQUENCE_FRAMES && animation.GetCurrentSequenceAndFrame(sequence, current); ++step) {
        if (current == frame || animation.IsEndOfSequence()) return;
        animation.IncrementFrame();
    }
}

// The polymorphs of the mode go, with the weapons they made.
void EndPolymorphs(const CGameEffect& effect, CGameSprite& creature) {
    for (CGameEffectList* list : {&creature.m_timedEffectList, &creature.m_equipedEffectList})
        list->RemoveAllOfType(&creature, OPCODE_POLYMORPH, effect.m_param2, {}, false);
    const CRuleTables& rules = Rules();
    for (int32_t index = 0; index < rules.GetInventorySlotTotalCountFromType(SLOT_MAGIC_WEAPON); ++index) {
        const auto slot = static_cast<int16_t>(rules.GetInventorySlotEquipmentOffsetFromType(SLOT_MAGIC_WEAPON, index));
        if (creature.m_equipment.GetItem(slot)) creature.DestroyItemInSlot(slot, false);
    }
}

// The figure shown against the new body's, and the creature's own colours against the new body's. A body of other
// colours is therefore put on anew at every rebuild, which is why the frame shown is kept across the change.
bool LooksAlike(const CGameSprite& creature, const CGameSprite& form) {
    return creature.m_animation && creature.m_animation->GetAnimationId() == form.m_baseStats.m_animationId &&
           creature.m_baseStats.m_colors == form.m_baseStats.m_colors;
}

}  // namespace

// ---- A creature in the old one's place

bool CGameEffectReplaceSelf::ApplyEffect(CGameSprite* creature) {
    CGameArea* area = creature->GetArea();
    if (!area || (creature->m_baseStats.m_flags & CCreatureFileHeader::FLAG_WAITING_TO_MOVE)) return true;
    m_done = true;
    if (CCreatureFile{m_resource}.GetBytes().empty()) return true;

    const Disposal disposal = DisposalOf(Game().IsPartyMember(creature->GetId()), m_param2, Options().m_gore != 0);
    if (disposal.leaves) LeaveParty(*creature);
    if (disposal.removed) creature->m_presence.m_bRemoveRequest = true;
    if (disposal.death >= 0) {
        auto death =
            CGameEffect::Create({.opcode = OPCODE_DEATH, .param1 = disposal.deathParam1, .param2 = disposal.death},
                                m_sourcePoint, m_sourceId);
        death->m_sourceTargetId = m_sourceTargetId;
        creature->AddEffect(std::move(death), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }

    CGameSprite* replacement = MakeCreatureFromFile(m_resource);
    if (!replacement) return true;
    replacement->AddToArea(area, creature->GetPos(), 0, replacement->GetStartingList());
    CVariable name;
    name.m_szName = replacement->m_szScriptName.View().substr(0, SCRIPT_NAME_LENGTH);
    name.m_nValue = replacement->GetId();
    area->m_objectNames.AddKey(name);
    return true;
}

// ---- A copy beside the creature

bool CGameEffectCopySelf::ApplyEffect(CGameSprite* copied) {
    CGameArea* area = copied->GetArea();
    if (!area) return true;
    // Made once: an effect read back from a save has made its copy already.
    if (m_firstCall == 0) {
        m_done = true;
        return true;
    }
    m_firstCall = 0;
    m_done = true;
    CGameSprite* copy = copied->Copy(true, false, false, true);
    if (!copy) return true;

    NameCopy(*copy);
    auto unsummon = MakeUnsummon(*this);
    unsummon->m_sourcePoint = copy->GetPos();
    unsummon->m_sourceId = copy->GetId();
    unsummon->m_targetPoint = m_targetPoint;
    copy->AddEffect(std::move(unsummon), CGameAIBase::EFFECT_LIST_TIMED, true, true);

    const CString classScriptName(copy->m_baseStats.m_classScript.View());
    EmptyOfMind(*copy);

    const int32_t slot = Game().GetCharacterSlotFromId(copied->GetId());
    const uint8_t copiedEA = copied->GetAIType().m_nEA;
    const auto give = [&](const Item_effect_st& fields, int32_t param3 = 0) {
        GiveCopy(*copy, *copied, *this, fields, param3);
    };
    switch (m_param2) {
        case COPY_DECOY:
            give({.opcode = OPCODE_PUPPET_MASTER, .param1 = slot, .param2 = COPY_DECOY});
            give({.opcode = OPCODE_ATTACK_NO, .param2 = 1});
            for (int32_t kind : {Stats::SPELLS_ARCANE, Stats::SPELLS_DIVINE, Stats::SPELLS_INNATE})
                give({.opcode = OPCODE_DISABLE_SPELL_TYPE, .param2 = kind});
            for (int32_t button : DECOY_DISABLED_BUTTONS) give({.opcode = OPCODE_DISABLE_BUTTON, .param2 = button});
            copy->m_baseStats.m_hitPoints = static_cast<int16_t>(copy->m_baseStats.m_hitPoints * 2);
            if (copiedEA >= T::EA_NOTGOOD) GiveDecoyScript(*copy, classScriptName);
            TakeSide(*copy, copiedEA, SexOfCopy::Always);
            break;
        case COPY_IMAGE:
            give({.opcode = OPCODE_ATTACK_NO, .param2 = 1});
            give({.opcode = OPCODE_PUPPET_MASTER, .param1 = slot, .param2 = COPY_IMAGE},
                 copied->m_baseStats.m_hitPoints);
            TakeSide(*copy, copiedEA, SexOfCopy::WithSide);
            break;
        case COPY_SIMULACRUM: {
            const int level = copied->GetActiveStats().GetAverageLevel(copied->GetAIType().GetClass());
            give({.opcode = OPCODE_LEVEL_DRAIN, .param1 = level / 2});
            give({.opcode = OPCODE_PUPPET_MASTER, .param1 = slot, .param2 = COPY_SIMULACRUM});
            TakeSide(*copy, copiedEA, SexOfCopy::Never);
            break;
        }
        default: break;
    }
    if (const char* spell = CopySpellOf(m_param2))
        copy->FireSpell(CResRef(spell), copy, false, UINT32_MAX, nullptr, false, false);
    // The decoy stands where the original was seen; the original goes unseen for as long as the decoy lasts.
    if (m_param2 == COPY_DECOY) {
        auto invisible = CGameEffect::Create(
            {.opcode = OPCODE_INVISIBLE, .timing = static_cast<uint16_t>(m_timing), .duration = m_duration},
            copied->GetPos(), copied->GetId());
        invisible->m_school = SCHOOL_ILLUSION;
        copied->AddEffect(std::move(invisible), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }

    const CPoint point =
        NearestOpenPoint(*area, copied->GetPos(), copied->GetTerrainTable(), copied->GetPersonalSpace());
    copy->m_bIsCopy = true;
    copy->m_nCopySourceId = copied->GetId();
    copy->AddToArea(area, point, 0, copy->GetStartingList());
    return true;
}

// ---- Another shape

bool CGameEffectPolymorph::ApplyEffect(CGameSprite* creature) {
    creature->m_rebuild.m_bSendColorReset = true;
    if (!m_resource.IsValid()) {
        EndPolymorphs(*this, *creature);
        m_forceRepass = true;
        m_done = true;
        return true;
    }
    const bool full = m_param2 == POLYMORPH_FULL;
    const bool firstCall = m_firstCall != 0;
    CGameAnimation& figure = creature->m_animation;
    if (!full && !firstCall && figure && figure->GetAnimationId() == static_cast<uint16_t>(m_param4)) return true;
    const CCreatureFile file{m_resource};
    if (file.GetBytes().empty()) return true;

    // The items come off the old body and go on the new; a second polymorph finds the first one's items worn.
    const bool alreadyPolymorphed = creature->m_derivedStats.GetAtOffset(Stats::OFFSET_POLYMORPHED) != 0;
    creature->UnequipAll(!(firstCall && alreadyPolymorphed));
    m_firstCall = 0;
    auto form = std::make_unique<CGameSprite>();
    form->QuickLoad(file.GetBytes());
    form->SetResRef(m_resource);

    Stats& stats = creature->m_derivedStats;
    if (full) {
        stats.m_disabledSpellTypes[Stats::SPELLS_ARCANE] = true;
        stats.m_disabledSpellTypes[Stats::SPELLS_DIVINE] = true;
        for (int button : POLYMORPH_DISABLED_BUTTONS) stats.m_disabledButtons[button] = true;
    }
    const uint16_t id = form->m_baseStats.m_animationId;
    m_param4 = id;
    if (firstCall) m_param3 = PersonalSpaceOf(*creature, id);

    const bool changesLook = !LooksAlike(*creature, *form);
    if (changesLook && figure) {
        const int32_t creatureId = creature->GetId();
        if (figure->GetAnimationId() != id) creature->SetSequence(CGameSprite::SEQ_READY);
        const bool footprint = firstCall && creature->GetPersonalSpace() != m_param3;
        if (footprint && !creature->m_movement.path.empty() && m_param3 != 0)
            PostMessage(CMessageDropPath(creatureId, creatureId));
        // A haste keeps its pace in the new body; the new body's own pace is its own.
        std::optional<uint8_t> moveScale;
        if (!full || figure->GetMoveScale() != figure->GetMoveScaleDefault()) moveScale = figure->GetMoveScale();
        const bool moveFootprint = footprint && OnSearchMap(*creature);
        const CPoint cell = SearchGrid::CellOf(creature->GetPos());
        if (moveFootprint) creature->RemoveObjectSearch(cell);
        for (uint8_t range = 0; range < CCreatureFileHeader::COLOR_COUNT; ++range)
            stats.m_colorRanges.push_back({range, form->m_baseStats.m_colors[range]});
        PostMessage(CMessageAnimationChange(id, creatureId, creatureId));
        PostMessage(CMessageColorChange(form->m_baseStats.m_colors, true, creatureId, creatureId));

        const int16_t sequence = creature->m_pose.m_nSequence;
        int16_t shownSequence = 0;
        int16_t frame = 0;
        const bool knowsFrame = figure->GetCurrentSequenceAndFrame(shownSequence, frame);
        figure.Set(CGameAnimationType::SetAnimationType(id, form->m_baseStats.m_colors, creature->m_pose.m_nDirection,
                                                        nullptr, false));
        // A new form that flies stays off the search map: flying creatures never clear their square there, so the
        // one it was marked on would stay taken once it flew on.
        if (moveFootprint && OnSearchMap(*creature)) creature->AddObjectSearch(cell, false);
        creature->EquipAll(true);
        creature->SetSequence(sequence);
        if (knowsFrame) StepToFrame(*figure.Get(), frame);
        if (moveScale) figure->SetMoveScale(*moveScale);
    } else {
        creature->EquipAll(true);
    }

    if (full) {
        for (int16_t stat : POLYMORPH_STATS) stats.SetAtOffset(stat, form->m_derivedStats.GetAtOffset(stat));
        stats.SetAtOffset(Stats::OFFSET_POLYMORPHED, 1);
        if (changesLook) creature->UpdateToolbar(TOOLBAR_ALL);
    }
    form.reset();
    if (changesLook && creature->IsControlledHere()) {
        PostMessage(CMessageSpriteUpdate(creature, creature->GetId(), creature->GetId()));
        creature->m_network.m_bSendSpriteUpdate = false;
    }
    return true;
}

void CGameEffectPolymorph::OnRemove(CGameSprite* creature) { creature->m_rebuild.m_bRestoreAnimation = true; }

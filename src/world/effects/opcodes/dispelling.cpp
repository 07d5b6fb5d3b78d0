// The opcodes that take other effects off a creature: a dispel against the casters' levels, the removal of a school
// or a secondary type (all of it, or only its strongest source), of what one resource gave, and of one opcode.
//
// Each acts once and goes. The removals go through the creature's two lists, which spare the running effect and keep
// the running pass valid; where a removal ends that pass, the effect asks for another rebuild, so that the effects
// that came after it count again.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "net/messages/message.h"
#include "net/messages/text_messages.h"
#include "video/palette.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/effects/persistent_effect.h"
#include "world/game/globals.h"
#include "world/projectiles/attached_object.h"
#include "world/rules/rule_tables.h"
#include "world/rules/slot_layout.h"

namespace {

using Dispel = CGameEffectList::Dispel;
using Removal = CGameEffectList::Removal;
using Persistent = CPersistantEffect;

constexpr uint32_t FEEDBACK_COLOR = 0xBED7D7;
// The objects attached to a creature that no dispel ends.
constexpr uint8_t UNDISPELLED_ATTACHMENTS[] = {8, 10};

// The fewest chances of a threshold of levels, whichever side is the higher.
int32_t Threshold(int32_t level, int32_t dispelLevel) {
    const int32_t difference = level - dispelLevel;
    return level > dispelLevel ? 50 + 10 * difference : 50 + 5 * difference;
}

void RefreshColours(CGameSprite* creature) {
    SpriteRebuild& rebuild = creature->m_rebuild;
    rebuild.m_bClearColorEffects = rebuild.m_bReloadColorRanges = rebuild.m_bSendColorReset = true;
}

// The weapons that effects have made, in the slots kept for them. A spared weapon is one whose file says so.
void DestroyMagicalWeapons(CGameSprite* creature, bool spareProtected) {
    const CRuleTables& rules = Rules();
    creature->UnequipAll(true);
    for (int32_t index = 0; index < rules.GetInventorySlotTotalCountFromType(SLOT_MAGIC_WEAPON); ++index) {
        const auto slot = static_cast<int16_t>(rules.GetInventorySlotEquipmentOffsetFromType(SLOT_MAGIC_WEAPON, index));
        creature->DestroyItemInSlot(slot, spareProtected);
    }
    creature->EquipAll(true);
}

// ---- The dispel against levels (58)

class CGameEffectDispelEffects final : public CGameEffect {
public:
    // The low half of m_param2.
    enum Mode : int32_t { MODE_ALL = 0, MODE_CASTER_LEVEL = 1 };
    // The high half of m_param2: what becomes of the weapons that effects made.
    enum Weapons : uint32_t { WEAPONS_DESTROYED = 0, WEAPONS_ON_A_ROLL = 2 };

    bool ApplyEffect(CGameSprite* creature) override {
        if (IsCampaignMode()) {
            DispelInCampaign(creature);
        } else {
            DispelByLevels(creature);
        }
        m_done = true;
        return true;
    }

private:
    void DispelByLevels(CGameSprite* creature) {
        const int draw = Rand();
        const CDerivedStats& stats = creature->GetActiveStats();
        const uint8_t klass = creature->GetAIType().m_nClass;
        const int32_t target = std::max<int32_t>({1, stats.GetWizardLevelCast(klass), stats.GetPriestLevelCast(klass)});
        const int32_t mode = m_param2 & 0xFFFF;
        const auto weapons = static_cast<uint32_t>(m_param2) >> 16;

        bool weaponsGo = weapons == WEAPONS_DESTROYED;
        if (mode == MODE_ALL) {
            const Dispel dispel{.onlyDispellable = true};
            creature->m_timedEffectList.RemoveAllEffects(creature, dispel);
            creature->m_equipedEffectList.RemoveAllEffects(creature, dispel);
            weaponsGo = weaponsGo || weapons == WEAPONS_ON_A_ROLL;
        } else {
            const auto roll = static_cast<uint8_t>(((draw & RANDOM_MAX) * 100) >> 15);
            const auto level = static_cast<uint8_t>(mode == MODE_CASTER_LEVEL ? m_casterLevel : m_param1);
            const Dispel dispel{.onlyDispellable = true, .useRoll = true, .roll = roll, .level = level};
            creature->m_timedEffectList.RemoveAllEffects(creature, dispel);
            creature->m_equipedEffectList.RemoveAllEffects(creature, dispel);
            // A weapon goes at its threshold, where an effect needs to pass it.
            weaponsGo = weaponsGo || (weapons == WEAPONS_ON_A_ROLL && roll >= Threshold(target, level));
        }
        if (weaponsGo) DestroyMagicalWeapons(creature, false);
        RefreshColours(creature);
        m_forceRepass = true;
    }

    void DispelInCampaign(CGameSprite* creature) {
        const Dispel dispel{.onlyDispellable = true};
        creature->m_timedEffectList.RemoveAllEffects(creature, dispel);
        creature->m_equipedEffectList.RemoveAllEffects(creature, dispel);
        for (Persistent::Type type : {Persistent::TYPE_COLOR, Persistent::TYPE_PRAYER, Persistent::TYPE_DETECT_EVIL,
                                      Persistent::TYPE_SET_AI_SCRIPT})
            creature->m_standingPersistantEffects.RemoveAllOfType(type);
        EndAttachedObjects(creature);
        creature->m_rebuild.m_bClearColorEffects = creature->m_rebuild.m_bReloadColorRanges = true;
        // The removals ended the running pass: without another, the effects after this one would be missing.
        m_forceRepass = true;
    }

    // One by one: a picture of no kind would, by its id, end every other too.
    static void EndAttachedObjects(CGameSprite* creature) {
        const SpriteAttachedObjects& attached = creature->m_status.m_attachedObjects;
        for (int entry = 0; entry < attached.count; ++entry) {
            auto* object = attached.entries[entry].get();
            if (object &&
                std::ranges::find(UNDISPELLED_ATTACHMENTS, object->m_kind) == std::end(UNDISPELLED_ATTACHMENTS))
                object->AskToFinish();
        }
    }
};

// ---- The removals of a school or a secondary type (220, 221, 229, 230)

struct GroupDispel {
    Removal (CGameEffectList::*remove)(CGameSprite*, int32_t, uint32_t);
    CRuleCatalogue::TableId messages;  // the text to show, by group, in column 0
    bool silentWithoutText;            // a text of -1 shows nothing
};

constexpr int32_t NO_TEXT = -1;

constexpr GroupDispel ALL_OF_SCHOOL{&CGameEffectList::RemoveAllOfSchool, CRuleCatalogue::SCHOOL_MSG, false};
constexpr GroupDispel ALL_OF_SECONDARY_TYPE{&CGameEffectList::RemoveAllOfSecondaryType, CRuleCatalogue::SECTYPE_MSG,
                                            true};
constexpr GroupDispel ONE_OF_SCHOOL{&CGameEffectList::RemoveOneOfSchool, CRuleCatalogue::SCHOOL_MSG, false};
constexpr GroupDispel ONE_OF_SECONDARY_TYPE{&CGameEffectList::RemoveOneOfSecondaryType, CRuleCatalogue::SECTYPE_MSG,
                                            false};

class GroupDispelEffect : public CGameEffect {
public:
    explicit GroupDispelEffect(const GroupDispel& kind) : m_kind(kind) {}

    bool ApplyEffect(CGameSprite* creature) override {
        const auto maxPower = static_cast<uint32_t>(m_param1);
        const Removal timed = (creature->m_timedEffectList.*m_kind.remove)(creature, m_param2, maxPower);
        const Removal equipped = (creature->m_equipedEffectList.*m_kind.remove)(creature, m_param2, maxPower);
        // A made weapon that has lost what would have unmade it goes now, unless its file spares it.
        if (timed.destroyedWeapon || equipped.destroyedWeapon) DestroyMagicalWeapons(creature, true);
        if (timed.any || equipped.any) Tell(creature);
        RefreshColours(creature);
        m_forceRepass = true;
        m_done = true;
        return true;
    }

private:
    void Tell(CGameSprite* creature) const {
        const int32_t text = Rules().Table(m_kind.messages).GetAtLong(0, m_param2);
        if (m_kind.silentWithoutText && text == NO_TEXT) return;
        const LineStyle style{
            .nameColor = CVidPalette::RANGE_COLORS[creature->m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]],
            .textColor = FEEDBACK_COLOR};
        CMessageDisplayTextRef message(creature->GetNameRef(), static_cast<uint32_t>(text), style, creature->GetId(),
                                       creature->GetId());
        message.m_playSound = true;
        PostMessage(std::move(message));
    }

    const GroupDispel& m_kind;
};

class CGameEffectDispelSchool final : public GroupDispelEffect {
public:
    CGameEffectDispelSchool() : GroupDispelEffect(ALL_OF_SCHOOL) {}
};

class CGameEffectDispelSecondaryType final : public GroupDispelEffect {
public:
    CGameEffectDispelSecondaryType() : GroupDispelEffect(ALL_OF_SECONDARY_TYPE) {}
};

class CGameEffectDispelSchoolOne final : public GroupDispelEffect {
public:
    CGameEffectDispelSchoolOne() : GroupDispelEffect(ONE_OF_SCHOOL) {}
};

class CGameEffectDispelSecondaryTypeOne final : public GroupDispelEffect {
public:
    CGameEffectDispelSecondaryTypeOne() : GroupDispelEffect(ONE_OF_SECONDARY_TYPE) {}
};

// ---- What one spell or item gave (321)

class CGameEffectRemoveEffectOfResource final : public CGameEffect {
public:
    enum Lists : int32_t { LISTS_EQUIPPED = 1, LISTS_TIMED = 2 };

    bool ApplyEffect(CGameSprite* creature) override {
        if (m_param2 != LISTS_TIMED) creature->m_equipedEffectList.RemoveAllEffectsFromSourceRes(creature, m_resource);
        if (m_param2 != LISTS_EQUIPPED) creature->m_timedEffectList.RemoveAllEffectsFromSourceRes(creature, m_resource);
        // The removal ended the running pass: without another, the effects after this one would be missing.
        m_forceRepass = true;
        m_done = true;
        return true;
    }
};

// ---- Every effect of one opcode (337)

class CGameEffectRemoveAllOfType final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        const auto opcode = static_cast<uint16_t>(m_param2 & 0xFFFF);
        creature->m_equipedEffectList.RemoveAllOfType(creature, opcode, m_param1);
        creature->m_timedEffectList.RemoveAllOfType(creature, opcode, m_param1);
        // Those that came before it have counted in this pass already: without another, the statistics would keep
        // what the removed effects gave until something else asked for a rebuild.
        m_forceRepass = true;
        m_done = true;
        return true;
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeDispelEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_DISPEL_EFFECTS: return std::make_unique<CGameEffectDispelEffects>();
        case OPCODE_DISPEL_SCHOOL: return std::make_unique<CGameEffectDispelSchool>();
        case OPCODE_DISPEL_SECONDARY_TYPE: return std::make_unique<CGameEffectDispelSecondaryType>();
        case OPCODE_DISPEL_SCHOOL_ONE: return std::make_unique<CGameEffectDispelSchoolOne>();
        case OPCODE_DISPEL_SECONDARY_TYPE_ONE: return std::make_unique<CGameEffectDispelSecondaryTypeOne>();
        case OPCODE_REMOVE_EFFECT_OF_RESOURCE: return std::make_unique<CGameEffectRemoveEffectOfResource>();
        case OPCODE_REMOVE_ALL_OF_TYPE: return std::make_unique<CGameEffectRemoveAllOfType>();
        default: return nullptr;
    }
}

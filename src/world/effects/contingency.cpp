// Firing the stored spells of contingencies and sequencers.
#include "world/effects/contingency.h"

#include "net/messages/text_messages.h"
#include "video/palette.h"
#include "world/animation/animation_type.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"

namespace {

constexpr uint32_t STRREF_OUT_OF_RANGE = 0xF000F5;
constexpr uint32_t STRREF_CONTINGENCY_USED = 0xF000F6;
constexpr uint32_t TEXT_COLOR = 0xBED7D7;

bool InCutScene() { return HasGameObject() && Game().m_gameSave.InCutScene(); }

// The caster that the entry names, which falls back to the owner when it is gone.
CGameAIBase& CasterOf(const CContingency& entry, CGameSprite& owner) {
    if (entry.m_dwFlags & CContingency::CAST_BY_SOURCE) {
        if (auto* source = FindObject<CGameAIBase>(entry.m_effect.m_sourceId)) return *source;
    }
    return owner;
}

void CastAt(const CContingency& entry, CGameSprite& owner, auto cast) {
    CGameAIBase& caster = CasterOf(entry, owner);
    const bool checkRange = !(entry.m_dwFlags & CContingency::IGNORE_RANGE);
    const bool quiet = (entry.m_dwFlags & CContingency::QUIET) != 0;
    for (const CResRef* spell : {&entry.m_spell1, &entry.m_spell2, &entry.m_spell3}) {
        if (spell->IsValid()) cast(caster, *spell, checkRange, !quiet, quiet);
    }
}

void Fire(const CContingency& entry, CGameSprite& owner, CGameObject& target) {
    CastAt(entry, owner, [&](CGameAIBase& caster, const CResRef& spell, bool checkRange, bool announce, bool quiet) {
        caster.FireSpell(spell, &target, checkRange, STRREF_OUT_OF_RANGE, nullptr, announce, quiet);
    });
}

void FireAtPoint(const CContingency& entry, CGameSprite& owner, CPoint point) {
    CastAt(entry, owner, [&](CGameAIBase& caster, const CResRef& spell, bool checkRange, bool announce, bool quiet) {
        caster.FireSpellPoint(spell, point, checkRange, STRREF_OUT_OF_RANGE, nullptr, announce, quiet);
    });
}

CGameObject* ResolveTarget(const CContingency& entry, CGameSprite& owner) {
    CAIObjectType selector = entry.m_targetType;
    selector.Decode(&owner);
    return owner.GetTargetShareType(selector, CGameObject::TYPE_AIBASE);
}

void AnnounceUsedUp(CGameSprite& owner) {
    const LineStyle style{
        .nameColor = CVidPalette::RANGE_COLORS[owner.m_baseStats.m_colors[CGameSprite::COLOR_MAJOR]],
        .textColor = TEXT_COLOR,
    };
    CMessageDisplayTextRef message(owner.GetNameRef(), STRREF_CONTINGENCY_USED, style, owner.GetId(), owner.GetId());
    message.m_playSound = true;
    PostMessage(std::move(message));
}

}  // namespace

CContingency* CContingencyList::OnList(const CAITrigger& trigger) {
    for (CContingency& entry : *this) {
        if (trigger.OfType(entry.m_condition)) return &entry;
    }
    return nullptr;
}

// Its stored effect leaves the owner with it.
CContingencyList::iterator CContingencyList::UseUp(iterator entry, CGameSprite& owner) {
    owner.m_timedEffectList.Remove(entry->m_effect, &owner, true);
    owner.m_equipedEffectList.Remove(entry->m_effect, &owner, true);
    return erase(entry);
}

void CContingencyList::Process(CGameSprite* owner) {
    int32_t& countdown = owner->m_update.contingencyCountdown;
    if (countdown > 0 || InCutScene()) return;
    countdown = CGameAnimationType::ROUND_LENGTH;

    for (auto entry = begin(); entry != end();) {
        if (!entry->m_condition.IsStatusTrigger() || !owner->EvaluateStatusTrigger(entry->m_condition)) {
            ++entry;
            continue;
        }
        if (CGameObject* target = ResolveTarget(*entry, *owner)) Fire(*entry, *owner, *target);
        if (entry->m_dwFlags & CContingency::SINGLE_USE) {
            AnnounceUsedUp(*owner);
            entry = UseUp(entry, *owner);
        } else {
            ++entry;
        }
    }
}

void CContingencyList::ProcessTrigger(CGameSprite* owner, const CAITrigger& trigger) {
    if (InCutScene()) return;
    const uint32_t now = GameTime();

    for (auto entry = begin(); entry != end();) {
        if (entry->m_nLastFireTime == now || !trigger.OfType(entry->m_condition)) {
            ++entry;
            continue;
        }
        const bool singleUse = (entry->m_dwFlags & CContingency::SINGLE_USE) != 0;
        // A creature that hits itself sets off none of its lasting contingencies.
        if (!singleUse && trigger.m_nTriggerID == CAITrigger::HITBY && trigger.m_object.m_nInstance == owner->GetId()) {
            return;
        }
        if (CGameObject* target = ResolveTarget(*entry, *owner)) Fire(*entry, *owner, *target);
        if (singleUse) {
            AnnounceUsedUp(*owner);
            entry = UseUp(entry, *owner);
        } else {
            entry->m_nLastFireTime = now;
            ++entry;
        }
    }
}

void CContingencyList::TriggerSequencer(CGameSprite* owner, const CResRef& name, CGameAIBase* target) {
    for (auto entry = begin(); entry != end();) {
        if (entry->m_effect.m_sourceRes != name) {
            ++entry;
            continue;
        }
        if (target) Fire(*entry, *owner, *target);
        entry = entry->m_dwFlags & CContingency::SINGLE_USE ? UseUp(entry, *owner) : std::next(entry);
    }
}

void CContingencyList::TriggerSequencerPoint(CGameSprite* owner, const CResRef& name, CPoint point) {
    for (auto entry = begin(); entry != end();) {
        if (entry->m_effect.m_sourceRes != name) {
            ++entry;
            continue;
        }
        FireAtPoint(*entry, *owner, point);
        entry = entry->m_dwFlags & CContingency::SINGLE_USE ? UseUp(entry, *owner) : std::next(entry);
    }
}

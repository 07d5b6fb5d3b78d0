// Handling a creature's effects, and finding, changing and removing them while they are being handled.
#include "world/effects/effect_list.h"

#include <algorithm>
#include <vector>

#include "foundation/log.h"
#include "world/creature/sprite.h"
#include "world/effects/effect_services.h"
#include "world/game/globals.h"

namespace {

using Effect = CGameEffect;

bool IsMoreThanPermanent(const Effect& effect) { return effect.m_timing == Effect::EFFECTTYPE_MORETHANPERMANENT; }

bool MatchesType(const Effect& effect, uint16_t opcode, int32_t param2, const CResRef& resource) {
    return effect.m_opcode == opcode && (param2 == CGameEffectList::ANY_PARAM2 || effect.m_param2 == param2) &&
           (!resource.IsValid() || effect.m_resource == resource);
}

// Only these keep working while their creature is imprisoned.
bool WorksInPrison(const Effect& effect) {
    return effect.m_opcode == OPCODE_FREEDOM || effect.m_opcode == OPCODE_MAZE || effect.m_opcode == OPCODE_PROFICIENCY;
}

// Its m_duration holds the tick at which CheckExpiration finds it due.
bool HasDeadline(const Effect& effect) {
    switch (effect.m_timing) {
        case Effect::EFFECTTYPE_STARTEDDELAYTIME:
        case Effect::EFFECTTYPE_STARTEDDELAYPERMANENT:
        case Effect::EFFECTTYPE_STARTEDDELAYEQUIPED:
        case Effect::EFFECTTYPE_EXPIRE: return true;
        default: return false;
    }
}

bool IsImprisoned(const CGameSprite* creature) { return creature && !creature->m_presence.m_bActiveImprisonment; }

// The effect held by the file that an effect of opcode 177 applies, if it matches.
std::unique_ptr<CGameEffect> MatchingFileEffect(const Effect& effect, uint16_t opcode, int32_t param2,
                                                const CResRef& resource) {
    if (effect.m_opcode != OPCODE_APPLY_EFFECT) return nullptr;
    auto inner = LoadEffectFile(effect.m_resource);
    return inner && MatchesType(*inner, opcode, param2, resource) ? std::move(inner) : nullptr;
}

// A die of the dispelling caster's against the effect's caster.
bool IsDispelled(const Effect& effect, const CGameEffectList::Dispel& dispel, bool keepMoreThanPermanent) {
    if (dispel.onlyDispellable && !(effect.m_resistFlags & Effect::RESIST_DISPELLABLE)) return false;
    if (!dispel.useRoll) return true;
    const int32_t difference = effect.m_casterLevel - dispel.level;
    if (keepMoreThanPermanent) return 50 + 5 * difference < dispel.roll;
    if (dispel.roll == 0) return false;
    const int32_t threshold = effect.m_casterLevel > dispel.level ? 50 + 10 * difference : 50 + 5 * difference;
    return dispel.roll > threshold || dispel.roll >= 100;
}

// After they are all unlinked, so that what an OnRemove does to the list meets no half-walked list. What the removed
// effects gave in the running pass stays in the statistics until the next rebuild, so one is asked for: a cure that
// waited for its time, with no other effect left to expire, would otherwise leave its creature held for good.
void Finish(std::vector<std::unique_ptr<CGameEffect>>& removed, CGameSprite* creature) {
    if (removed.empty()) return;
    for (auto& effect : removed) effect->OnRemove(creature);
    removed.clear();
    if (creature) creature->m_rebuild.m_bEffectsChanged = true;
}

}  // namespace

// ---- Unlinking. Every removal goes through these two, which keep the running node and the next one valid.

std::unique_ptr<CGameEffect> CGameEffectList::Unlink(Effects::iterator node) {
    if (node == m_posNext) m_posNext = std::next(node);
    auto effect = std::move(*node);
    m_effects.erase(node);
    return effect;
}

// Calls `select` on every node but the running one; a true answer unlinks it into `removed`, whose effects are still
// to be told.
void CGameEffectList::UnlinkWhere(Removed& removed, auto select, bool onlyOne) {
    for (auto node = m_effects.begin(); node != m_effects.end();) {
        const auto next = std::next(node);
        if (node != m_posCurrent && select(**node)) {
            removed.push_back(Unlink(node));
            if (onlyOne) break;
        }
        node = next;
    }
}

// ---- A pass

bool CGameEffectList::HandleList(CGameSprite* creature) {
    m_quietUntil = 0;
    bool keepResolving = true;
    bool repass = false;
    m_posNext = m_effects.begin();

    while ((m_posCurrent = m_posNext) != m_effects.end()) {
        m_posNext = std::next(m_posCurrent);
        CGameEffect* effect = m_posCurrent->get();
        if (IsImprisoned(creature) && !WorksInPrison(*effect)) continue;

        if (keepResolving) keepResolving = effect->ResolveEffect(creature);
        if (m_posCurrent == m_effects.end()) {
            // The effect started a pass of this list of its own, which has handled and perhaps freed it.
            repass = repass || m_repass;
            break;
        }
        if (effect->m_forceRepass) repass = true;
        if (effect->m_done) {
            auto finished = Unlink(m_posCurrent);
            m_posCurrent = m_effects.end();
            finished->OnRemove(creature);
        }
    }

    m_posCurrent = m_posNext = m_effects.end();
    m_repass = repass;
    m_quietUntil = 0;  // what the effects did to each other's timings
    return keepResolving;
}

bool CGameEffectList::CheckEffects() {
    const uint32_t now = GameTime();
    if (now < m_quietUntil) return false;
    uint32_t quietUntil = UINT32_MAX;
    for (const auto& effect : m_effects) {
        if (effect->CheckExpiration(now)) {
            m_quietUntil = 0;
            return true;
        }
        // Every other timing changes only when the effect is resolved, which a pass does.
        if (HasDeadline(*effect)) quietUntil = std::min(quietUntil, static_cast<uint32_t>(effect->m_duration));
    }
    m_quietUntil = quietUntil;
    return false;
}

void CGameEffectList::FakeExpireCheck(CGameSprite* creature, int32_t ticksAhead) {
    const int64_t until = static_cast<int64_t>(GameTime()) + ticksAhead;
    Removed removed;
    UnlinkWhere(
        removed,
        [&](const Effect& effect) {
            return (effect.m_timing == Effect::EFFECTTYPE_STARTEDDELAYTIME ||
                    effect.m_timing == Effect::EFFECTTYPE_EXPIRE) &&
                   static_cast<uint32_t>(effect.m_duration) <= until;
        },
        false);
    Finish(removed, creature);
}

// ---- Finding and changing

CGameEffect* CGameEffectList::GetTypeOnList(uint16_t opcode, int32_t param2) const {
    m_quietUntil = 0;  // the effect found may be changed
    const auto found = std::ranges::find_if(m_effects, [&](const auto& effect) {
        return effect->m_opcode == opcode && (param2 == ANY_PARAM2 || effect->m_param2 == param2);
    });
    return found == m_effects.end() ? nullptr : found->get();
}

bool CGameEffectList::ModifyAllOfType(uint16_t opcode, int32_t amount, bool add, int32_t param2, bool matchParam2,
                                      bool onlyMoreThanPermanent) {
    bool changed = false;
    for (auto& effect : m_effects) {
        if (effect->m_opcode != opcode || (matchParam2 && effect->m_param2 != param2)) continue;
        if (onlyMoreThanPermanent && !IsMoreThanPermanent(*effect)) continue;
        effect->m_param1 = add ? effect->m_param1 + amount : amount;
        changed = true;
    }
    return changed;
}

void CGameEffectList::ModifyAllOfType(CGameSprite*, uint16_t opcode, int32_t special) {
    for (auto node = m_effects.begin(); node != m_effects.end(); ++node) {
        if (node != m_posCurrent && (*node)->m_opcode == opcode) (*node)->m_special = special;
    }
}

// ---- Removing

bool CGameEffectList::Remove(const CGameEffect& like, CGameSprite* creature, bool strict) {
    const auto found =
        std::ranges::find_if(m_effects, [&](const auto& effect) { return effect->Compare(like, strict); });
    if (found == m_effects.end()) return false;
    if (found == m_posCurrent) {
        // The running effect cannot be freed under its own feet: it goes when its turn ends.
        (*found)->m_done = true;
        return true;
    }
    Unlink(found)->OnRemove(creature);
    return true;
}

void CGameEffectList::RemoveAllOfType(CGameSprite* creature, uint16_t opcode, int32_t param2, const CResRef& resource,
                                      bool keepMoreThanPermanent) {
    Removed removed;
    UnlinkWhere(
        removed,
        [&](const Effect& effect) {
            if (MatchesType(effect, opcode, param2, resource)) {
                return !(keepMoreThanPermanent && IsMoreThanPermanent(effect));
            }
            // The file's effect hears of its end before the one that applied it.
            auto inner = MatchingFileEffect(effect, opcode, param2, resource);
            if (!inner) return false;
            removed.push_back(std::move(inner));
            return true;
        },
        false);
    Finish(removed, creature);
}

bool CGameEffectList::RemoveOneOfType(CGameSprite* creature, uint16_t opcode, int32_t param2, const CResRef& resource) {
    Removed removed;
    UnlinkWhere(
        removed,
        [&](const Effect& effect) {
            return MatchesType(effect, opcode, param2, resource) ||
                   MatchingFileEffect(effect, opcode, param2, resource) != nullptr;
        },
        true);
    const bool any = !removed.empty();
    Finish(removed, creature);
    return any;
}

auto CGameEffectList::RemoveWhere(CGameSprite* creature, auto select) -> Removal {
    Removed removed;
    UnlinkWhere(removed, select, false);
    Removal result{.any = !removed.empty()};
    result.destroyedWeapon =
        std::ranges::any_of(removed, [](const auto& effect) { return effect->m_opcode == OPCODE_DESTROY_WEAPON; });
    Finish(removed, creature);
    return result;
}

auto CGameEffectList::RemoveAllOfSchool(CGameSprite* creature, int32_t school, uint32_t maxPower) -> Removal {
    return RemoveWhere(creature, [&](const Effect& effect) {
        return effect.m_school == school && static_cast<uint32_t>(effect.m_power) <= maxPower &&
               !IsMoreThanPermanent(effect);
    });
}

auto CGameEffectList::RemoveAllOfSecondaryType(CGameSprite* creature, int32_t secondaryType, uint32_t maxPower)
    -> Removal {
    return RemoveWhere(creature, [&](const Effect& effect) {
        return effect.m_secondaryType == secondaryType && static_cast<uint32_t>(effect.m_power) <= maxPower &&
               !IsMoreThanPermanent(effect);
    });
}

// Every effect of the one source that gave the strongest of them, more-than-permanent ones too.
auto CGameEffectList::RemoveStrongestSource(CGameSprite* creature, auto inGroup, uint32_t maxPower) -> Removal {
    const CGameEffect* strongest = nullptr;
    for (auto node = m_effects.begin(); node != m_effects.end(); ++node) {
        const Effect& effect = **node;
        const auto power = static_cast<uint32_t>(effect.m_power);
        if (node == m_posCurrent || !inGroup(effect) || power < 1 || power > maxPower) continue;
        if (!strongest || effect.m_power > strongest->m_power) strongest = &effect;
    }
    const int32_t sourceType = strongest ? strongest->m_sourceType : Effect::SOURCE_OTHER;
    const CResRef sourceRes = strongest ? strongest->m_sourceRes : CResRef();

    return RemoveWhere(creature, [&](const Effect& effect) {
        return inGroup(effect) && static_cast<uint32_t>(effect.m_power) <= maxPower &&
               effect.m_sourceType == sourceType && effect.m_sourceRes == sourceRes;
    });
}

auto CGameEffectList::RemoveOneOfSchool(CGameSprite* creature, int32_t school, uint32_t maxPower) -> Removal {
    return RemoveStrongestSource(
        creature, [&](const Effect& effect) { return effect.m_school == school; }, maxPower);
}

auto CGameEffectList::RemoveOneOfSecondaryType(CGameSprite* creature, int32_t secondaryType, uint32_t maxPower)
    -> Removal {
    return RemoveStrongestSource(
        creature, [&](const Effect& effect) { return effect.m_secondaryType == secondaryType; }, maxPower);
}

// The running effect asks for another rebuild, which meets what is left: this pass ends with it.
void CGameEffectList::RemoveAndEndPass(CGameSprite* creature, auto select) {
    Removed removed;
    UnlinkWhere(removed, select, false);
    m_posNext = m_effects.end();
    Finish(removed, creature);
    m_posNext = m_effects.end();
}

void CGameEffectList::RemoveAllEffects(CGameSprite* creature, const Dispel& dispel) {
    RemoveAndEndPass(creature, [&](const Effect& effect) { return IsDispelled(effect, dispel, false); });
}

void CGameEffectList::RemoveAllEffectsIgnoreMoreThenPermanent(CGameSprite* creature, const Dispel& dispel) {
    RemoveAndEndPass(creature, [&](const Effect& effect) {
        return !IsMoreThanPermanent(effect) && IsDispelled(effect, dispel, true);
    });
}

void CGameEffectList::RemoveAllEffectsFromSourceRes(CGameSprite* creature, const CResRef& source) {
    RemoveAndEndPass(creature, [&](const Effect& effect) { return effect.m_sourceRes == source; });
}

// ---- Storing

Bytes CGameEffectList::Marshal(Form form, Selection selection) const {
    ByteWriter writer;
    for (const auto& effect : m_effects) {
        if (selection == Selection::OnlyMoreThanPermanent && !IsMoreThanPermanent(*effect)) continue;
        if (selection == Selection::SkipEquipped && effect->m_timing == Effect::EFFECTTYPE_EQUIPED) continue;
        if (form == Form::Full) {
            writer(effect->GetRecord());
        } else {
            // The short form keeps the timing word free of the resistance bits.
            Item_effect_st record = effect->GetItemEffect();
            record.timing = static_cast<uint16_t>(effect->m_timing);
            writer(record);
        }
    }
    return writer.Take();
}

void CGameEffectList::Unmarshal(ByteSpan bytes, CGameSprite* creature, Form form) {
    const uint32_t size = form == Form::Full ? CGameEffectBase::SIZE : Item_effect_st::SIZE;
    if (bytes.size() % size != 0)
        Log("The last of %zu stored effects is cut short, and is left out", bytes.size() / size + 1);
    for (ByteReader reader(bytes); reader.Remaining() >= size;) {
        if (form == Form::Full) {
            // Saved effects are already under way: their opcodes' loading work was done when they first came.
            AddTail(CGameEffect::DecodeRecord(reader.Read<CGameEffectBase>()));
        } else {
            auto effect = CGameEffect::DecodeEffect(reader.Read<Item_effect_st>());
            CGameEffect* loaded = effect.get();
            AddTail(std::move(effect));
            if (creature) loaded->OnLoad(creature);
        }
    }
}

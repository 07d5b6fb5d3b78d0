#include "world/effects/immunity_lists.h"

#include "foundation/containers.h"

namespace {

bool Matches(const CGameEffect& pattern, const CGameEffect& effect) {
    if (pattern.m_opcode != effect.m_opcode) return false;
    return pattern.m_matchOpcode || (pattern.m_matchParam1 && pattern.m_param1 == effect.m_param1) ||
           (pattern.m_matchParam2 && pattern.m_param2 == effect.m_param2) ||
           (pattern.m_matchResource && pattern.m_resource == effect.m_resource) || pattern == effect;
}

}  // namespace

bool CIdList::OnList(int32_t id) const { return Contains(*this, id); }

bool CImmunitiesEffect::OnList(const CGameEffect& effect) const {
    return FindIf(*this, [&](const CGameEffect& pattern) { return Matches(pattern, effect); });
}

bool CImmunitiesAIType::OnList(const CAIObjectType& creature) const {
    return FindIf(*this, [&](const CAIObjectType& kind) { return creature.OfType(kind); });
}

bool CImmunitiesAIType::operator==(const CImmunitiesAIType& other) const {
    return std::ranges::equal(*this, other, &CAIObjectType::IsSameObject);
}

bool CImmunitiesWeapon::OnList(const CWeaponIdentification& weapon) const {
    return FindIf(*this, [&](const CWeaponIdentification& entry) { return weapon.OfType(entry); });
}

const CImmunitySpell* CImmunitiesSpellList::FindRes(const CResRef& spell, bool nonSpell) const {
    return FindIf(*this, [&](const CImmunitySpell& entry) {
        return entry.m_spell == spell && (entry.m_alsoNonSpell || !nonSpell);
    });
}

bool CImmunitiesSchoolAndSecondaryDecrementing::OnList(int32_t id) const {
    return FindIf(*this, [&](const CSchoolAndSecondaryDecrementing& entry) { return entry.m_id == id; });
}

template <class Key>
const CItemRestriction<Key>* CItemRestrictionList<Key>::Find(const Key& item) const {
    return FindIf(*this, [&](const CItemRestriction<Key>& entry) { return entry.m_item == item; });
}

template <class Key>
bool CItemRestrictionList<Key>::OnList(const Key& item, int32_t& message, std::unique_ptr<CGameEffect>& effect) const {
    const CItemRestriction<Key>* entry = Find(item);
    message = entry ? entry->m_message : NO_MESSAGE;
    effect = entry ? entry->m_effect.Copy() : nullptr;
    return entry != nullptr;
}

template struct CItemRestrictionList<CResRef>;
template struct CItemRestrictionList<int32_t>;

// Making an item, and what it says of itself.
#include "world/rules/item.h"

#include "foundation/engine_settings.h"
#include "sound/sound.h"
#include "world/creature/sprite.h"
#include "world/effects/weapon_identification.h"
#include "world/game/globals.h"
#include "world/rules/spell.h"
#include "world/rules/timer_world.h"

namespace {

// A wear above this is this plus the game hour at which the item is used up.
constexpr uint16_t MOST_DAYS_OF_WEAR = 255;

constexpr uint16_t CItem::*USAGE_COUNT_FIELDS[] = {&CItem::m_nUsageCount1, &CItem::m_nUsageCount2,
                                                   &CItem::m_nUsageCount3};

auto UsageCountField(int ability) { return USAGE_COUNT_FIELDS[ability < CItem::USAGE_COUNTS ? ability : 0]; }

uint16_t GameHour() { return static_cast<uint16_t>(GameTime() / CTimerWorld::TIMESCALE_MSEC_PER_HOUR); }

}  // namespace

CItem::CItem() = default;
CItem::CItem(CItem&&) noexcept = default;
CItem& CItem::operator=(CItem&&) noexcept = default;
CItem::~CItem() = default;

CItem::CItem(const CResRef& name, uint16_t count1, uint16_t count2, uint16_t count3, uint16_t wear, uint32_t flags)
    : CItem(CCreatureFileItem{name, wear, {count1, count2, count3}, flags}) {}

CItem::CItem(const CCreatureFileItem& record) {
    Initialize(record);
    if (!IsStackable()) return;
    for (const auto field : USAGE_COUNT_FIELDS) this->*field = std::max<uint16_t>(this->*field, 1);
}

CItem::CItem(const CItem& other) : CResHelper() { Initialize(other.GetItemFile()); }

void CItem::Initialize(const CCreatureFileItem& record) {
    for (int i = 0; i < USAGE_COUNTS; ++i) this->*UsageCountField(i) = record.m_usageCount[i];
    ResolveRandomItem(record.m_itemId);
    SetWear(record.m_wear);
    m_dwFlags = record.m_flags | (GetLoreValue() == 0 ? FLAG_IDENTIFIED : 0);
    LoadUsability();
}

CCreatureFileItem CItem::GetItemFile() const {
    return {GetResRef(), m_nWear, {m_nUsageCount1, m_nUsageCount2, m_nUsageCount3}, m_dwFlags};
}

int CItem::LoadUsability() {
    DeleteUsability();
    const auto records = GetEquipedEffects();
    for (const Item_effect_st& record : records) {
        if (record.opcode == OPCODE_USABILITY) m_lUsability.push_back(CGameEffect::DecodeEffect(record));
    }
    return static_cast<int>(records.size());
}

void CItem::DeleteUsability() { m_lUsability.clear(); }

CResRef CItem::GetGroundIcon() const {
    if (Header().groundIcon.IsValid()) return Header().groundIcon;
    return IsCampaignMode() ? "wmtrezr" : "gsack01";
}

void CItem::LoadWeaponIdentification(CWeaponIdentification& weapon) const {
    if (!Demand()) return;
    weapon = {.m_itemType = static_cast<int16_t>(GetItemType()),
              .m_flags = GetFlagsFile(),
              .m_enchantment = Header().enchantment};
}

uint16_t CItem::GetAnimationType() const {
    const auto [first, second] = Header().animation;
    return static_cast<uint16_t>(static_cast<uint8_t>(first) << 8 | static_cast<uint8_t>(second));
}

void CItem::SetAnimationType(char first, char second) {
    if (CResItem* file = DemandRes()) file->SetAnimationType(first, second);
}

uint32_t CItem::GetGenericName() const {
    const ItemHeader& header = Header();
    return IsIdentified() && header.identifiedName != ItemHeader::NO_TEXT ? header.identifiedName : header.name;
}

uint32_t CItem::GetDescription() const {
    const ItemHeader& header = Header();
    const bool known = IsIdentified() && header.identifiedDescription != ItemHeader::NO_TEXT;
    return known ? header.identifiedDescription : header.description;
}

uint32_t CItem::GetWeight() const {
    return Header().weight * (IsStackable() ? std::max<uint32_t>(m_nUsageCount1, 1) : 1);
}

void CItem::SetWear(uint16_t wear) {
    m_nWear = wear;
    if (wear == 0 || wear > MOST_DAYS_OF_WEAR) return;
    m_nWear = static_cast<uint16_t>(wear * CTimerWorld::TIMESCALE_HOUR_PER_DAY + GameHour() + MOST_DAYS_OF_WEAR);
}

bool CItem::HasExpired(uint16_t wear) { return wear > MOST_DAYS_OF_WEAR && GameHour() >= wear - MOST_DAYS_OF_WEAR; }

const Item_ability_st* CItem::GetAbility(int index) const {
    const Item_ability_st* ability = File().GetAbility(index);
    return ability && ability->attackType != Item_ability_st::ATTACK_NONE ? ability : nullptr;
}

std::unique_ptr<CGameEffect> CItem::GetAbilityEffect(int ability, int index, CGameObject* user) const {
    const Item_effect_st* record = File().GetAbilityEffect(ability, index);
    if (!record) return nullptr;

    auto effect = CGameEffect::DecodeEffect(*record);
    if (const Item_ability_st* source = GetAbility(ability)) {
        effect->m_school = source->school;
        effect->m_secondaryType = source->secondaryType;
        effect->m_sourceType = CGameEffect::SOURCE_ITEM;
        effect->m_sourceRes = GetResRef();
        effect->m_casterLevel = CASTER_LEVEL;
        effect->m_sourceFlags = static_cast<int32_t>(source->flags);
    }
    if (const CGameSprite* creature = ObjectAs<CGameSprite>(user)) ApplySpecialistBonus(*effect, *creature);
    return effect;
}

bool CItem::HasUsageCount(int ability) const {
    return ability >= 0 && (ability < GetAbilityCount() || (ability == 0 && IsStackable()));
}

uint16_t CItem::GetUsageCount(int ability) const {
    return HasUsageCount(ability) ? this->*UsageCountField(ability) : 0;
}

uint16_t CItem::GetMaxUsageCount(int ability) const {
    const Item_ability_st* record = GetAbility(ability);
    return record && !IsStackable() ? record->maxCharges : 0;
}

void CItem::SetUsageCount(int ability, uint16_t count) {
    if (HasUsageCount(ability)) this->*UsageCountField(ability) = count > MOST_USES ? 0 : count;
}

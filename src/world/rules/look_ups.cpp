// The rules that are one cell each: of item types, banter, animations and statistics.
#include "app/platform.h"
#include "foundation/engine_settings.h"
#include "screens/world/world_screen.h"
#include "world/rules/item.h"
#include "world/rules/rule_tables.h"

namespace {

enum ProtectionColumn { PROTECTION_STAT, PROTECTION_VALUE, PROTECTION_RELATION };
constexpr int BASE_FROM_PREFIX = 0;

// Items of engine mode 3 name their own sounds, in fields that they have no other use for.
CResRef ItemSound(const C2DArray& types, const CItem& item, CRuleKeys::Key column, const CResRef& ownSound) {
    if (IsCampaignMode() && ownSound.IsValid()) return ownSound;
    return types.GetAt(column, std::to_string(item.GetItemType()));
}

int BanterTiming(const CRuleTables& rules, CRuleKeys::Key row, int present) {
    const int value = rules.Table(CRuleTables::BANTER_TIMINGS).GetAtLong(CRuleKeys::VALUE, row);
    return value > 0 ? value : present;
}

}  // namespace

int CRuleTables::GetItemTypeSlot(int itemType) const {
    return Table(ITEM_TYPE).GetAtLong("SLOT", std::to_string(itemType));
}

CResRef CRuleTables::GetItemTakeSound(const CItem& item) const {
    return ItemSound(Table(ITEM_TYPE), item, "TAKESOUND", item.GetDescriptionPicture());
}

CResRef CRuleTables::GetItemDropSound(const CItem& item) const {
    return ItemSound(Table(ITEM_TYPE), item, "DROPSOUND", item.GetUsedUpItemId());
}

CString CRuleTables::GetItemUseUser(std::string_view item) const { return Table(ITEM_USE).GetAt(ITEM_USE_USER, item); }

uint32_t CRuleTables::GetItemUseString(std::string_view item) const {
    return Table(ITEM_USE).GetAtLong(ITEM_USE_STRREF, item);
}

int CRuleTables::GetItemUseFlag(std::string_view item) const { return Table(ITEM_USE).GetAtLong(ITEM_USE_FLAG, item); }

int CRuleTables::GetBanterFrequency() const {
    return BanterTiming(*this, "FREQUENCY", CScreenWorld::INTERACTION_FREQUENCY);
}

int CRuleTables::GetBanterProbability() const {
    return BanterTiming(*this, "PROBABILITY", CScreenWorld::INTERACTION_PROBABILITY);
}

int CRuleTables::GetBanterReplayDelay() const {
    return BanterTiming(*this, "REPLAYDELAY", CScreenWorld::INTERACTION_REPLY_DELAY);
}

int CRuleTables::GetBanterSpecialProbability() const {
    return BanterTiming(*this, "SPECIALPROBABILITY", CScreenWorld::INTERACTION_SPECIALPROBABILITY);
}

int CRuleTables::GetAnimationSpeed(uint16_t animation, int defaultSpeed) const {
    const C2DArray& table = Table(EXTRA_ANIMATION_SPEEDS);
    const CString& speed = table.GetAt("SPEED", std::to_string(animation));
    return speed != table.GetDefault() ? ParseInt(speed) : defaultSpeed;
}

int CRuleTables::GetExtraAnimation(uint16_t, const ExtraAnimationFields&) const { return 0; }

CString CRuleTables::GetAchievement(std::string_view variable) const {
    return Table(ACHIEVEMENTS).GetAt(CPlatform::GetAchievementName(), variable);
}

float CRuleTables::GetStatValue(std::string_view statName) const {
    return Table(STAT_VALUES).GetAtFloat(VALUE, statName);
}

CString CRuleTables::GetStatName(int id) const {
    const CAIId* entry = List(STATS).Find(id);
    return entry ? entry->m_name : CString();
}

int32_t CRuleTables::GetSpellProtectionStat(int row) const {
    return ParseInt(Table(SPELL_PROTECTIONS).GetAt(PROTECTION_STAT, row), BASE_FROM_PREFIX);
}

int32_t CRuleTables::GetSpellProtectionValue(int row) const {
    return ParseInt(Table(SPELL_PROTECTIONS).GetAt(PROTECTION_VALUE, row), BASE_FROM_PREFIX);
}

int32_t CRuleTables::GetSpellProtectionRelation(int row) const {
    return Table(SPELL_PROTECTIONS).GetAtLong(PROTECTION_RELATION, row);
}

bool CRuleTables::Compare(uint32_t value, uint32_t reference, int relation) {
    const uint32_t shared = value & reference;
    switch (relation) {
        case RELATION_LESS_OR_EQUAL: return value <= reference;
        case RELATION_EQUAL: return value == reference;
        case RELATION_LESS: return value < reference;
        case RELATION_GREATER: return value > reference;
        case RELATION_GREATER_OR_EQUAL: return value >= reference;
        case RELATION_NOT_EQUAL: return value != reference;
        case RELATION_BITS_WITHIN: return shared == value;
        case RELATION_HAS_ALL_BITS: return shared == reference;
        case RELATION_HAS_ANY_BIT: return shared != 0;
        case RELATION_HAS_NO_BIT: return shared == 0;
        case RELATION_BITS_BEYOND: return shared != value;
        case RELATION_LACKS_A_BIT: return shared != reference;
        default: return false;
    }
}

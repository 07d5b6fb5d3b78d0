// Loading the rule tables, and the values that are worked out from them once.
#include "world/rules/rule_tables.h"

#include <cmath>

#include "foundation/engine_settings.h"
#include "res/dimm.h"

namespace {

constexpr CResRef GOLD = "MISC07";
constexpr CResRef CAMPAIGN_GOLD = "COPPER";

constexpr int MOST_KIT_TABLES = 256;
// Outside engine mode 3, the slots of a sound set from here on are not sounds.
constexpr int SOUND_SLOT_LIMIT = 74;

// A shade under the true value. The paths of projectiles depend on it.
constexpr double RADIANS_PER_DEGREE = 3.1415926535 / 180;
constexpr double VERTICAL_SCALE = 0.75;

// These are asked about every action of every creature.
constexpr CRuleTables::ListId INDEXED_LISTS[] = {CRuleTables::INSTANT_ACTIONS,
                                                 CRuleTables::ALLOW_WHILE_SLEEPING_ACTIONS, CRuleTables::CHASE_ACTIONS};

}  // namespace

CResRef CITEM_RANDOM_GOLD_RESREF = GOLD;

CRuleTables::CRuleTables() {
    CITEM_RANDOM_GOLD_RESREF = IsCampaignMode() ? CAMPAIGN_GOLD : GOLD;

    for (int table = 0; table < TABLE_COUNT; ++table) m_tables[table].Load(GetResourceName(TableId(table)));
    for (int list = 0; list < LIST_COUNT; ++list) {
        m_lists[list].LoadList(GetResourceName(ListId(list)), Contains(INDEXED_LISTS, list));
    }
    LoadListedTables();
    ReadSettings();
    ReadSoundSlots();
    ComputeAngles();
    InitializeSlotData();
}

void CRuleTables::LoadListedTables() {
    const C2DArray& summons = Table(SUMMONING_TABLES);
    for (int row = 0; row < summons.GetHeight(); ++row) m_summoningTables.emplace_back(summons.GetAt(0, row));

    const C2DArray& kits = Table(KIT_LIST);
    for (int row = 1; row < kits.GetHeight() && row <= MOST_KIT_TABLES; ++row) {
        m_kitAbilityTables.emplace_back(kits.GetAt(KITLIST_ABILITIES, row));
    }
}

void CRuleTables::ReadSettings() {
    for (int option = 0; IsIndexOf(m_pickPocketOptions, option); ++option) {
        m_pickPocketOptions[option] = static_cast<uint8_t>(Table(PICKPOCKET_SETTINGS).GetAtLong(0, option));
    }
    m_concentration = Table(CONCENTRATION_SETTINGS).GetAtLong(0, CONCENTRATION_MODE);

    const C2DArray& types = Table(DAMAGETYPES);
    for (int row = 0; row < std::min(types.GetHeight(), DAMAGE_TYPE_COUNT); ++row) {
        m_damageTypes[row] = {types.GetAt(0, row), types.GetAt(1, row), types.GetAt(2, row),
                              static_cast<uint32_t>(types.GetAtLong(3, row))};
    }
}

void CRuleTables::ReadSoundSlots() {
    const C2DArray& speech = Table(SPEECH);
    for (int kind = 0; kind < std::min(speech.GetHeight(), SOUND_KIND_COUNT); ++kind) {
        const SoundSlots slots{speech.GetAtLong(0, kind), speech.GetAtLong(1, kind)};
        if (slots.first < 0 || slots.count < 0) continue;
        if (IsCampaignMode() || slots.count <= SOUND_SLOT_LIMIT - slots.first) m_soundSlots[kind] = slots;
    }
}

void CRuleTables::ComputeAngles() {
    for (int degrees = 0; degrees < DEGREES; ++degrees) {
        const double sine = std::sin(degrees * RADIANS_PER_DEGREE);
        const double cosine = std::cos(degrees * RADIANS_PER_DEGREE);
        m_angles[degrees] = {sine, sine * VERTICAL_SCALE, cosine, cosine * VERTICAL_SCALE};
    }
}

const C2DArray& CRuleTables::NamedTable(const CResRef& name) const {
    static const C2DArray missing;
    if (const C2DArray* table = FindValue(m_namedTables, name)) return *table;
    return dimmResourceExists(name, RES_2DA) ? m_namedTables.try_emplace(name, name).first->second : missing;
}

DamageTypeInfo CRuleTables::GetDamageType(int type) const {
    return IsIndexOf(m_damageTypes, type) ? m_damageTypes[type] : DamageTypeInfo{};
}

SoundSlots CRuleTables::GetSoundSlots(int soundKind) const {
    return IsIndexOf(m_soundSlots, soundKind) ? m_soundSlots[soundKind] : SoundSlots{};
}

const AngleValues& CRuleTables::GetAngle(int degrees) const {
    return m_angles[(degrees % DEGREES + DEGREES) % DEGREES];
}

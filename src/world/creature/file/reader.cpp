// Reading a creature file into a creature that is being made.
#include <algorithm>

#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "res/2da.h"
#include "video/ranged_palette.h"
#include "world/animation/animation_type.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/sprite.h"
#include "world/game/globals.h"
#include "world/rules/game_options.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr uint32_t FLAG_CARRIED_ITEM_CLEAR = 0x20000;
constexpr uint32_t FLAG_NEVER_NIGHTMARE = 0x400000;
constexpr uint32_t EXTRA_ANIMATION_FLAG = 0x2;
constexpr uint8_t DEFAULT_FIELD_OF_VIEW = 4;
constexpr uint8_t NO_COLOR = 0xFF;
constexpr uint8_t FIRST_RANDOM_COLOR = 200;
constexpr uint32_t NO_NAME_REFERENCE = UINT32_MAX;

// A colour of 200 and up names a column of the random colours, from whose other rows one is drawn.
uint8_t DrawRandomColor(uint8_t value) {
    const C2DArray& table = Rules().Table(CRuleTables::RANDOM_COLORS);
    for (int column = 0; column < table.GetWidth(); ++column) {
        if (table.GetAtLong(column, 0) != value || table.GetHeight() < 2) continue;
        const int row = ((Rand() & 0x7FFF) * (table.GetHeight() - 1) >> 15) + 1;
        return static_cast<uint8_t>(table.GetAtLong(column, row));
    }
    return static_cast<uint8_t>(ParseInt(table.GetDefault()));
}

AnimColorData ColorDataOf(const CCreatureFileHeader& header) {
    AnimColorData data{.library = AnimColorData::DEFAULT_LIBRARY, .cycleLibrary = AnimColorData::DEFAULT_LIBRARY};
    for (size_t i = 0; i < header.m_colors.size(); ++i) {
        if (header.m_colors[i] != 0) data.colors[i] = header.m_colors[i];
    }
    return data;
}

// The book that a stored kind fills, with the number of its levels; none for another kind.
std::span<SpellBookLevel> LevelsOf(SpellBook& book, uint16_t kind) {
    switch (kind) {
        case SpellBook::PRIEST: return book.priest;
        case SpellBook::MAGE: return book.mage;
        case SpellBook::INNATE: return book.innate;
        default: return {};
    }
}

template <size_t COUNT>
std::array<const CCreatureFileMemorizedSpellLevel*, COUNT> MemorizationOf(
    const std::array<SpellBookLevel, COUNT>& levels) {
    std::array<const CCreatureFileMemorizedSpellLevel*, COUNT> records{};
    for (size_t i = 0; i < COUNT; ++i) records[i] = levels[i].memorization ? &*levels[i].memorization : nullptr;
    return records;
}

// The first use of each quick weapon and quick item, as its slot offers it. A button past the layout's slots of the
// kind stays as it is, where the layout's queries would name the last slot once more.
void FillQuickButtons(CGameSprite& creature) {
    const CAIObjectType& type = creature.GetAIType();
    const CGameSpriteEquipment& equipment = creature.m_equipment;
    CGameSaveCharacter& buttons = creature.m_quickButtons;

    uint8_t active = 0;
    uint8_t inactive = 0;
    type.GetActiveInactiveClasses(active, inactive);
    const int weapons = std::min(
        {Rules().GetNumQuickWeaponSlots(type.GetClass(), active, inactive, type.IsUsableSubClass(inactive),
                                        creature.m_baseStats.GetKit(), type.m_sName.View()),
         static_cast<int>(buttons.quickWeapons.size()), Rules().GetInventorySlotTotalCountFromType(SLOT_WEAPON)});
    for (int i = 0; i < weapons; ++i) {
        const int32_t slot = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_WEAPON, i);
        const int32_t ability = slot == equipment.m_selectedWeapon ? equipment.m_selectedAbility : 0;
        const std::vector<CButtonData> usages = creature.GetItemUsages(slot, 1, ability);
        if (!usages.empty()) buttons.quickWeapons[i] = usages.front();
    }
    const int items = std::min(static_cast<int>(buttons.quickItems.size()),
                               Rules().GetInventorySlotTotalCountFromType(SLOT_QUICK_ITEM));
    for (int i = 0; i < items; ++i) {
        const int32_t slot = Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_QUICK_ITEM, i);
        const std::vector<CButtonData> usages = creature.GetItemUsages(slot, 3, -1);
        if (!usages.empty()) buttons.quickItems[i] = usages.front();
    }
}

}  // namespace

void CGameSprite::SettleStoredColors() {
    if (IsCampaignMode()) return;
    for (uint8_t& color : m_baseStats.m_colors) {
        if (color == NO_COLOR) {
            color = 0;
        } else if (color >= FIRST_RANDOM_COLOR) {
            color = DrawRandomColor(color);
        }
    }
}

bool CGameSprite::Unmarshal(ByteSpan data, uint16_t facing) {
    CreatureFileLayout layout;
    if (!layout.Read(data)) {
        Log("Creature %s: the file is damaged", m_resRef.GetResRefStr().c_str());
        return false;
    }

    m_rebuild.m_bUnmarshalling = true;
    ClearMarshal(true);

    m_baseStats = layout.header;
    if (m_baseStats.m_flags & FLAG_CARRIED_ITEM_CLEAR) m_baseStats.m_flags &= ~CREATURE_FLAG_CARRIED_ITEM;
    if (m_baseStats.m_fieldOfView == 0) m_baseStats.m_fieldOfView = DEFAULT_FIELD_OF_VIEW;

    const AnimColorData colorData = ColorDataOf(m_baseStats);
    SettleStoredColors();
    // Named before its items and effects are taken in, since what they tell the player at once says whose they are. A
    // file that refers to no name leaves the creature the one that it was made with.
    if (m_baseStats.m_name != NO_NAME_REFERENCE || m_name.IsEmpty()) UnmarshalStrRefs();

    m_animation.Set(nullptr);
    m_animation.Set(CGameAnimationType::SetAnimationType(m_baseStats.m_animationId, m_baseStats.m_colors,
                                                         static_cast<int16_t>(facing), &colorData,
                                                         (m_baseStats.m_extraFlags & EXTRA_ANIMATION_FLAG) != 0));
    if (m_animation->GetListType() == LIST_FLIGHT) {
        // A flying figure faces one of the four main directions only.
        m_pose.m_nDirection = m_pose.m_nDesiredDirection = static_cast<int16_t>((facing + 2) & 0x0C);
        m_animation->ChangeDirection(m_pose.m_nDirection);
        if (m_visuals.blur) InitBlur();
    }

    const FixedString<32>& scriptName = layout.scriptName;
    CAIObjectType type(layout.selector.allegiance, layout.selector.general, layout.selector.race, layout.selector.klass,
                       layout.selector.specific, layout.selector.gender, layout.selector.alignment, GetId(),
                       layout.selector.objectFunctions, CString(scriptName.View()));
    SetAIType(type, true, true);
    m_szScriptName = scriptName;
    if (m_baseStats.m_generalState & STATE_DEAD) {
        m_aiType.m_nGeneral = CAIObjectType::G_DEAD;
        m_liveTypeAI.m_nGeneral = CAIObjectType::G_DEAD;
    }

    for (const CCreatureFileKnownSpell& spell : layout.knownSpells) {
        if (spell.m_type <= SpellBook::INNATE) {
            AddKnownSpell(SpellBook::Kind(spell.m_type), spell.m_spell, spell.m_level);
        }
    }
    for (const CCreatureFileMemorizedSpellLevel& record : layout.spellLevels) {
        std::span<SpellBookLevel> levels = LevelsOf(m_spellBook, record.m_type);
        if (record.m_level >= levels.size()) continue;
        SpellBookLevel& level = levels[record.m_level];
        level.memorization = record;
        const auto spells = std::span(layout.memorizedSpells).subspan(record.m_firstMemorized, record.m_memorizedCount);
        // A second record for the level replaces the first, and the spells of both stay.
        level.memorized.insert(level.memorized.end(), spells.begin(), spells.end());
        level.RecountCopies();
    }

    const auto mage = MemorizationOf(m_spellBook.mage);
    const auto priest = MemorizationOf(m_spellBook.priest);
    m_derivedStats.Reload(m_baseStats, mage, priest);

    m_timedEffectList.Unmarshal(
        layout.effects, this,
        layout.header.m_effectFormat ? CGameEffectList::Form::Full : CGameEffectList::Form::Short);

    m_baseStats.m_itemSlotCount = static_cast<uint8_t>(layout.slotCount);
    m_equipment.Unmarshal(layout.equipment, layout.items, this,
                          (m_baseStats.m_flags & CREATURE_FLAG_CARRIED_ITEM) != 0);
    m_baseStats.m_itemSlotCount =
        static_cast<uint8_t>(std::min<int32_t>(Rules().GetInventorySlotTotalCountFromType(SLOT_ALL), UINT8_MAX));

    FillQuickButtons(*this);
    m_rebuild.m_bUnmarshalling = false;

    if (Options().m_bNightmareMode && m_baseStats.m_hitPoints > 0) {
        const uint8_t allegiance = layout.selector.allegiance;
        const bool strengthen =
            (allegiance > CAIObjectType::EA_FULLCONTROLCUTOFF || allegiance == CAIObjectType::EA_CONTROLED ||
             (m_baseStats.m_xpValue == 0 && allegiance != CAIObjectType::EA_PC)) &&
            (m_baseStats.m_flags & FLAG_NEVER_NIGHTMARE) == 0;
        if (strengthen && m_baseStats.m_nightmareApplied == 0) NightmareUpgrade();
        if (!strengthen && m_baseStats.m_nightmareApplied != 0) NightmareDowngrade();
    } else if (m_baseStats.m_hitPoints > 0 && m_baseStats.m_nightmareApplied != 0) {
        NightmareDowngrade();
    }

    m_talk.m_dialog = layout.dialog;

    m_derivedStats.Reload(m_baseStats, mage, priest);
    m_bonusStats.BonusInit();
    ProcessEffectList(true);
    return true;
}

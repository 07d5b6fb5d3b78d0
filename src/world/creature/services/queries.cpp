// Questions that actions and other parts of the game ask of a creature: whether it takes orders, its kit, its name, its
// light, its reach with a spell, its eye for secret doors, its pack, the mode it fights in and its class abilities.
#include <algorithm>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "res/2da.h"
#include "screens/view/zorbelin.h"
#include "screens/world/button_array.h"
#include "video/color.h"
#include "video/vid_mode.h"
#include "world/area/area.h"
#include "world/area/search/grid.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/class_table.h"
#include "world/rules/rule_tables.h"
#include "world/rules/spell.h"
#include "world/script/group.h"

namespace {

// By class 1 to 21; every other class, 0 among them, has the first.
constexpr int32_t SECRET_DOOR_CHANCES[] = {5,  5,  10, 10, 15, 15, 10, 10, 10, 15, 15,
                                           10, 10, 15, 10, 15, 10, 10, 10, 5,  15, 10};

int32_t RaceBonusForSecretDoors(uint8_t race) {
    switch (race) {
        case 2: return 20;
        case 4: return 10;
        case 5: return 5;
        default: return 0;
    }
}

enum ModalState : uint8_t {
    MODAL_NONE,
    MODAL_BATTLESONG,
    MODAL_DETECTTRAPS,
    MODAL_STEALTH,
    MODAL_TURNUNDEAD,
    MODAL_SONG
};

using enum SpriteFeedbackIds::Feedback;
constexpr uint32_t NO_FEEDBACK = UINT32_MAX;

uint32_t EndFeedback(uint8_t state) {
    switch (state) {
        case MODAL_BATTLESONG:
        case MODAL_SONG: return FEEDBACK_BATTLESONGEND;
        case MODAL_DETECTTRAPS: return FEEDBACK_TRAPDETECTEND;
        case MODAL_STEALTH: return FEEDBACK_LEAVING_SHADOWS;
        case MODAL_TURNUNDEAD: return FEEDBACK_TURNUNDEADEND;
        default: return NO_FEEDBACK;
    }
}

uint32_t BeginFeedback(uint8_t state) {
    switch (state) {
        case MODAL_BATTLESONG:
        case MODAL_SONG: return FEEDBACK_BATTLESONGBEGIN;
        case MODAL_TURNUNDEAD: return FEEDBACK_TURNUNDEADBEGIN;
        default: return NO_FEEDBACK;
    }
}

// The states in which nobody can give the creature orders.
constexpr uint32_t STATES_BEYOND_ORDERS = STATE_STONE | STATE_FROZEN | STATE_HELPLESS | STATE_STUNNED | STATE_PANIC |
                                          STATE_SLEEPING | STATE_FEEBLEMINDED | STATE_CONFUSED;

// Whether the global light of the hour falls on the area.
bool TakesGlobalLighting(const CGameArea& area) {
    const AreaHeader& header = area.m_header;
    if (IsCampaignMode()) return header.Is(AreaHeader::TYPE_CAMPAIGN_DAY_NIGHT);
    if (!header.Is(AreaHeader::TYPE_DAY_NIGHT)) return false;
    return !(header.Is(AreaHeader::TYPE_EXTENDED_NIGHT) && (area.GetView().m_nDayNight & CZorbelin::NIGHT));
}

// 0 to 100.
constexpr int32_t Luma(uint32_t color) {
    return (RedOf(color) * 299 + GreenOf(color) * 587 + BlueOf(color) * 114) / 2550;
}

// The column of the wild-mage table: the roll of the round that the caster's level wavers by.
constexpr size_t CASTER_LEVEL_ROLL = 1;

struct ClassAbility {
    const char* spell;
    uint8_t klass;
};
constexpr ClassAbility CLASS_ABILITIES[] = {
    {CGameSprite::RESSPELL_SHAPECHANGE1, 11}, {CGameSprite::RESSPELL_SHAPECHANGE2, 11},
    {CGameSprite::RESSPELL_SHAPECHANGE3, 11}, {CGameSprite::RESSPELL_CHARMANIMAL, 12},
    {CGameSprite::RESSPELL_LAYONHANDS, 6},
};
constexpr uint16_t ABILITY_DISABLED = 0x2;

}  // namespace

bool CGameSprite::Orderable(bool ignoreControl) const {
    if (!m_presence.m_bActiveAI || !m_presence.m_bActiveImprisonment) return false;
    if (!ignoreControl && !IsControlledHere()) return false;
    const CDerivedStats& stats = GetActiveStats();
    const uint8_t allegiance = m_aiType.m_nEA;
    if (stats.HasState(STATE_DEAD) || m_update.m_unselectableTime > 0 || allegiance > CAIObjectType::EA_GOODCUTOFF ||
        m_update.moraleFailure || stats.HasState(STATES_BEYOND_ORDERS)) {
        return false;
    }
    if (stats.HasState(STATE_BERSERK) && m_update.berserkActive) return false;
    if (stats.HasState(STATE_CHARMED) && allegiance != CAIObjectType::EA_CHARMED &&
        allegiance != CAIObjectType::EA_CONTROLED) {
        return false;
    }
    const TimeStopState& timeStop = Game().m_timeStop;
    return !timeStop.IsActive() || timeStop.casterId == m_nId ||
           stats.GetAtOffset(CDerivedStats::OFFSET_IMMUNETOTIMESTOP) != 0;
}

bool CGameSprite::OutOfControl() const {
    const CDerivedStats& stats = GetActiveStats();
    return stats.HasState(STATE_CONFUSED | STATE_PANIC) || (stats.HasState(STATE_BERSERK) && m_update.berserkActive);
}

uint32_t CGameSprite::GetKitIDS() const {
    constexpr uint32_t KIT_FLAG = 0x4000;
    const uint32_t kit = m_baseStats.GetKit();
    const int row = KitListRow(kit);
    if (row == 0) return kit;
    const C2DArray& table = Rules().Table(CRuleTables::KIT_LIST);
    // A short table, a row beyond it or a negative high word read the table's default.
    const bool outside = table.GetWidth() <= CRuleTables::KITLIST_KITIDS || row >= table.GetHeight() ||
                         (m_baseStats.m_kitHigh & 0x8000) != 0;
    const CString& cell = outside ? table.GetDefault() : table.GetAt(CRuleTables::KITLIST_KITIDS, row);
    return ParseInt(cell.View(), 16) & ~KIT_FLAG;
}

uint32_t CGameSprite::GetNameRef() const {
    if (m_baseStats.m_name != UINT32_MAX) return m_baseStats.m_name;
    const int16_t slot = std::max<int16_t>(Game().GetCharacterSlotFromId(m_nId), 0);
    return static_cast<uint32_t>(-slot - 2);
}

int32_t CGameSprite::GetSecretDoorDetection() const {
    if (m_nModalState == MODAL_DETECTTRAPS) return 100;
    const uint8_t klass = m_aiType.m_nClass;
    const int32_t base = klass < std::size(SECRET_DOOR_CHANCES) ? SECRET_DOOR_CHANCES[klass] : SECRET_DOOR_CHANCES[0];
    return base + RaceBonusForSecretDoors(m_aiType.m_nRace);
}

int32_t CGameSprite::GetNumInventoryPersonalSlots(int32_t& used, int32_t& total) const {
    const CRuleTables& rules = Rules();
    total = rules.GetInventorySlotTotalCountFromType(SLOT_INVENTORY);
    used = 0;
    for (int32_t i = 0; i < total; ++i) {
        if (m_equipment.GetItem(rules.GetInventorySlotEquipmentOffsetFromType(SLOT_INVENTORY, i))) ++used;
    }
    return total;
}

void CGameSprite::SetModalState(uint8_t state, bool updateButtons) {
    if (state == m_nModalState) return;
    if (const uint32_t end = EndFeedback(m_nModalState); end != NO_FEEDBACK) FeedBack(end);
    if (const uint32_t begin = BeginFeedback(state); begin != NO_FEEDBACK) FeedBack(begin);
    m_nModalState = state;
    if (updateButtons && Game().GetGroup().GetGroupLeader() == m_nId) Game().GetButtonArray().UpdateButtons();
}

int32_t CGameSprite::InDark() const {
    if (!m_pArea) return 0;
    const CPoint lit = {m_pos.x, m_pos.y + m_pArea->GetHeightOffset(m_pos, m_nVertListType) + m_nHeight};
    uint32_t tint = m_pArea->GetTintColor(lit, m_nVertListType);
    if (TakesGlobalLighting(*m_pArea)) {
        const uint32_t global = g_pTavoshMivrel->GetVideoMode()->GetGlobalTintColor();
        tint = MakeColor(RedOf(tint) * RedOf(global) / 255, GreenOf(tint) * GreenOf(global) / 255,
                         BlueOf(tint) * BlueOf(global) / 255);
    }
    constexpr int32_t NIGHT = Luma(CZorbelin::RGB_NIGHT_COLOR);
    return ((Luma(tint) - NIGHT) * 100 / (100 - NIGHT)) >> 1;
}

int16_t CGameSprite::GetCasterLevel(const CSpell* spell, bool withKitBonus) const {
    constexpr uint16_t CASTER_WIZARD = 1;
    constexpr uint16_t CASTER_PRIEST = 2;
    if (!spell) return 1;
    const CDerivedStats& stats = GetActiveStats();
    const uint8_t klass = m_aiType.m_nClass;
    switch (spell->GetCasterType()) {
        case CASTER_PRIEST: return std::max<int16_t>(1, stats.GetPriestLevelCast(klass));
        case CASTER_WIZARD: {
            const int32_t level = std::max<int32_t>(1, stats.GetWizardLevelCast(klass));
            // The wild mage's kit is the mask's top bit.
            if (!withKitBonus || (GetKitMask() & 0x80000000u) == 0) return static_cast<int16_t>(level);
            const C2DArray& table = Rules().Table(CRuleTables::LEVEL_MOD_WILD_MAGE);
            const int32_t wavering = ParseInt(table.GetAt(m_spareRolls[CASTER_LEVEL_ROLL], level - 1).View());
            return static_cast<int16_t>(std::max(level + wavering, GetMinCasterLevel(spell->GetLevel(), 1)));
        }
        default: return std::max<int16_t>(1, static_cast<int16_t>(stats.GetAverageLevel(klass)));
    }
}

bool CGameSprite::CheckCastingRange(const CSpell* spell, CPoint point) const {
    constexpr uint16_t UNLIMITED = 0xFFFF;
    if (!spell || !spell->Demand()) return false;
    const Spell_ability_st* ability = spell->GetAbility(spell->GetAbilityForLevel(GetCasterLevel(spell, true)));
    if (!ability) return false;
    if (ability->range == UNLIMITED) return true;
    const CPoint from = SearchGrid::CellOf(m_pos);
    const CPoint to = SearchGrid::CellOf(point);
    const int64_t dx = to.x - from.x, dy = to.y - from.y;
    const int64_t reach = ability->range + 2;
    return reach * reach >= dx * dx + dy * dy;
}

void CGameSprite::FilterSpecialAbilities() {
    const CAIObjectType& type = GetAIType();
    for (SpellBookLevel& level : m_spellBook.innate) {
        for (CCreatureFileMemorizedSpell& ability : level.memorized) {
            const auto row = std::ranges::find_if(
                CLASS_ABILITIES, [&](const ClassAbility& entry) { return ability.m_spell == CResRef(entry.spell); });
            const bool enabled = row == std::end(CLASS_ABILITIES) || type.IsUsableSubClass(row->klass);
            ability.m_flags = enabled ? ability.m_flags & ~ABILITY_DISABLED : ability.m_flags | ABILITY_DISABLED;
        }
    }
}

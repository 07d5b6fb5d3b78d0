// Questions that actions and other parts of the game ask of a creature: whether it is its own master, its kit, its
// name, its eye for secret doors, its pack, and the mode it fights in.
#include "res/2da.h"
#include "screens/world/button_array.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/class_table.h"
#include "world/rules/rule_tables.h"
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

constexpr uint32_t FEEDBACK_LEAVING_SHADOWS = 23;
constexpr uint32_t FEEDBACK_TRAPDETECTEND = 53;
constexpr uint32_t FEEDBACK_TURNUNDEADBEGIN = 54;
constexpr uint32_t FEEDBACK_TURNUNDEADEND = 55;
constexpr uint32_t FEEDBACK_BATTLESONGBEGIN = 57;
constexpr uint32_t FEEDBACK_BATTLESONGEND = 58;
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

}  // namespace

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

// Emptying a creature of what a file gave it, and the quick reading of a file's header alone.
#include "foundation/bytes.h"
#include "foundation/engine_settings.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "res/2da.h"
#include "res/tlk_table.h"
#include "world/area/fog_of_war/visibility_map.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/script/script.h"

namespace {

constexpr uint32_t HEADER_OFFSET = 8;
constexpr uint32_t IDENTITY_OFFSET = 0x270;
constexpr uint32_t SCRIPT_NAME_OFFSET = 0x280;
constexpr uint32_t IMAGE_SIZE = SCRIPT_NAME_OFFSET + 32;
constexpr uint32_t FLAG_RESERVED_ON_LOAD = 0x80000000;

// The identity bytes of a creature file, in their order.
struct StoredIdentity {
    uint8_t allegiance = 0;
    uint8_t general = 0;
    uint8_t race = 0;
    uint8_t klass = 0;
    uint8_t specific = 0;
    uint8_t gender = 0;
    CAIObjectType::SpecialCase objectFunctions = {};
    uint8_t alignment = 0;

    static void Fields(auto& io, auto& self) {
        io(self.allegiance, self.general, self.race, self.klass, self.specific, self.gender, self.objectFunctions,
           self.alignment);
    }
};

void ClearLevels(auto& levels) {
    for (SpellBookLevel& level : levels) {
        level.known.clear();
        level.memorization.reset();
        level.memorized.clear();
    }
}

}  // namespace

void CGameSprite::ClearMarshal(bool unequip) {
    ClearLevels(m_spellBook.priest);
    ClearLevels(m_spellBook.mage);
    ClearLevels(m_spellBook.innate);
    m_equipment.m_owner = this;
    m_equipment.ClearMarshal(unequip);
    m_baseStats = {};
    m_timedEffectList.ClearAll();
    m_equipedEffectList.ClearAll();
    m_pScripts[SCRIPT_LEVEL_OVERRIDE].reset();
    // The written file carries the attached pictures as effects, and the next one read brings its own.
    m_status.m_attachedObjects.count = m_status.m_attachedObjects.activeCount = m_status.m_attachedObjects.shownCount =
        0;
}

void CGameSprite::QuickLoad(ByteSpan image) {
    if (image.size() < IMAGE_SIZE) Log("A creature is read from an image of only %zu bytes", image.size());

    m_nObjectType = TYPE_SPRITE;
    m_resRef = {};
    m_quickUse.m_bPlayerCharacter = false;
    m_curAction = CAIAction::NULL_ACTION;
    SetAIType(CAIObjectType::ANYONE, true, true);
    m_quickButtons = {};
    RollSaves();
    m_terrainTable = DEFAULT_TERRAIN_TABLE;
    m_visibleTerrainTable = m_flightTerrainTable = DEFAULT_VISIBLE_TERRAIN_TABLE;
    m_highlight.arrowColor = m_highlight.m_rgbCycle = SpriteHighlight{}.arrowColor;
    m_presence.m_bActive = Game().m_worldTime.IsScheduledNow(m_placement.m_dwSchedule);
    m_presence.m_bActiveAI = m_presence.m_bActiveImprisonment = true;
    m_localVariables.ClearAll();
    m_quickUse.m_internalList.clear();

    ClearMarshal(true);

    const ByteReader reader(image);
    reader.At(HEADER_OFFSET)(m_baseStats);
    SettleStoredColors();

    StoredIdentity stored;
    reader.At(IDENTITY_OFFSET)(stored);
    FixedString<32> scriptName;
    reader.At(SCRIPT_NAME_OFFSET)(scriptName);
    CAIObjectType identity(stored.allegiance, stored.general, stored.race, stored.klass, stored.specific, stored.gender,
                           stored.alignment, GetId(), stored.objectFunctions, CString(scriptName.View()));
    SetAIType(identity, true, true);
    if (m_baseStats.m_generalState & STATE_DEAD) m_liveTypeAI.m_nGeneral = m_aiType.m_nGeneral = CAIObjectType::G_DEAD;
    m_szScriptName = scriptName;

    m_derivedStats.Reload(m_baseStats);
    UnmarshalScripts();
    UnmarshalStrRefs();

    m_equipment.m_selectedWeapon = static_cast<uint8_t>(Rules().GetInventorySlotEquipmentOffsetFromType(SLOT_FIST, 0));
    m_equipment.m_selectedAbility = 0;
    m_lastSelectedWeapon = m_equipment.m_selectedWeapon;
    m_lastSelectedWeaponAbility = 0;
    m_quickUse.groupTriggerId = -1;
    m_rebuild.m_bStatsChanged = true;
    if (m_baseStats.m_generalState != 0) restoreStateVisuals();
    m_network.m_bLocalControlLast = IsControlledHere();
    m_baseStats.m_flags &= ~FLAG_RESERVED_ON_LOAD;

    ApplyConstitutionHitPoints();
    MarkDeadWithoutHitPoints();
    ResetLoadValues();
}

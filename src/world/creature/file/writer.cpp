// Writing a creature as a creature file, and as the record of an area that holds it.
#include <algorithm>
#include <span>
#include <type_traits>

#include "app/tavosh_mivrel.h"
#include "foundation/util.h"
#include "screens/ingame/inventory_screen.h"
#include "screens/view/zorbelin.h"
#include "world/area/area.h"
#include "world/area/file/area_file.h"
#include "world/area/search/grid.h"
#include "world/creature/equipment/slots.h"
#include "world/creature/file/creature_file.h"
#include "world/creature/file/party_record.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/projectiles/attached_object.h"
#include "world/rules/item.h"
#include "world/script/script.h"

namespace {

// A party member never keeps the fire elemental's gift across a save.
const CResRef SUMMONED_ONLY_ITEM("FIREELEM");
// Another player's figure wearing this belt is shown, and so stored, as of the other sex.
const CResRef CHANGING_BELT("BELT05");
// A creature may stand this far outside its area, in pixels, and is brought back to it when the area is written.
constexpr int32_t AREA_MARGIN = 100;
constexpr uint8_t SCHEDULE_HOURS = 24;

// Each level's known spells go last one first: the reader puts each spell in front of those of an equal name, so
// only this order reads back as it was.
template <size_t COUNT>
void CollectBook(std::array<SpellBookLevel, COUNT>& levels, CreatureFileLayout& layout) {
    for (const SpellBookLevel& level : levels) {
        layout.knownSpells.insert(layout.knownSpells.end(), level.known.rbegin(), level.known.rend());
    }
}

// Each level's record points at its spells, counted over all the books; the creature's records learn it too.
template <size_t COUNT>
void CollectMemorized(std::array<SpellBookLevel, COUNT>& levels, CreatureFileLayout& layout) {
    for (SpellBookLevel& level : levels) {
        if (!level.memorization) continue;
        level.memorization->m_firstMemorized = static_cast<uint32_t>(layout.memorizedSpells.size());
        level.memorization->m_memorizedCount = static_cast<uint32_t>(level.memorized.size());
        layout.spellLevels.push_back(*level.memorization);
        layout.memorizedSpells.insert(layout.memorizedSpells.end(), level.memorized.begin(), level.memorized.end());
    }
}

bool WearsChangingBelt(const CGameSprite& creature) {
    return std::ranges::any_of(Rules().GetInventorySlots(SLOT_BELT), [&](const InventorySlot& slot) {
        const CItem* item = creature.m_equipment.GetItem(slot.offset);
        return item && item->GetResRef() == CHANGING_BELT;
    });
}

uint8_t StoredGender(const CGameSprite& creature, uint8_t gender) {
    if (!InSession() || creature.m_nOwnerPlayerId == LocalPlayerId() || !WearsChangingBelt(creature)) return gender;
    if (gender == CAIObjectType::SEX_MALE) return CAIObjectType::SEX_FEMALE;
    if (gender == CAIObjectType::SEX_FEMALE) return CAIObjectType::SEX_MALE;
    return gender;
}

// The item on the pointer goes with the creature that the inventory screen shows, or else with its own.
const CItem* HeldItemToWrite(const CGameSprite& creature) {
    CScreenInventory* screen = g_pTavoshMivrel ? g_pTavoshMivrel->GetEngineInventory() : nullptr;
    if (screen && screen->GetHeldItem() && HasGameObject() &&
        screen->GetSelectedCharacter() == Game().GetCharacterPortraitNum(creature.GetId())) {
        return screen->GetHeldItem();
    }
    return creature.m_equipment.m_heldItem.get();
}

void DropSummonedOnlyItems(CGameSprite& creature) {
    std::vector<std::unique_ptr<CItem>>& items = creature.m_equipment.m_items;
    for (int32_t slot = 0; slot < static_cast<int32_t>(items.size()); ++slot) {
        if (!items[slot] || items[slot]->GetResRef() != SUMMONED_ONLY_ITEM) continue;
        creature.ReleaseSlotForRemoval(slot);
        items[slot].reset();
    }
}

// "*" in place of the first letter, which is kept apart.
CResRef StoredName(const CGameSprite& creature, char& firstLetter) {
    const std::string_view name = creature.m_resRef.View();
    firstLetter = name.empty() || name[0] == '*' ? creature.m_resRefFirstLetter : name[0];
    return CResRef("*" + std::string(name.empty() ? name : name.substr(1)));
}

// A picture of a protection carries what the protection has left, so that the effect that attaches it again sets that
// once more.
int32_t KeptForPicture(const SpriteVisuals& counts, uint8_t kind) {
    using Attached = CProjectileOVKSpriteAttachedObject;
    switch (kind) {
        case Attached::KIND_SHIELD: return counts.m_armorPoints;
        case Attached::KIND_WARD:
        case Attached::KIND_WARD_GREATER: return counts.m_cloakOfWarding;
        case Attached::KIND_FIRST_AURA:
        case Attached::KIND_FIRST_AURA_GREATER: return counts.m_painMirrorCount;
        default: return 0;
    }
}

CGameEffectBase AttachingEffect(const CProjectileOVKSpriteAttachedObject& object, const SpriteVisuals& counts,
                                uint32_t now) {
    CGameEffectBase record;
    record.m_opcode = OPCODE_ATTACHED_OBJECT_VFX;
    record.m_param1 = object.GetTranslucency();
    record.m_param2 = static_cast<int32_t>(object.GetDefaultRenderFlags());
    record.m_timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
    // What is left of its time, which the effect adds to the time it is read at.
    record.m_duration = static_cast<int32_t>(object.m_endTime - now);
    record.m_probability1 = 100;
    record.m_probability2 = 0;
    record.m_resource = object.GetAnimation();
    record.m_diceSize = static_cast<int32_t>(object.GetTintColor());
    record.m_school = object.m_kind;
    record.m_sourcePoint = record.m_targetPoint = CGameEffectBase::NO_POINT;
    record.m_itemSlot = -1;
    record.m_firstCall = 1;
    record.m_secondaryType = KeptForPicture(counts, object.m_kind);
    const auto out = [](const auto& value, auto& field) {
        field = static_cast<std::remove_cvref_t<decltype(field)>>(value);
    };
    CProjectileOVKSpriteAttachedObject::SavedFields(out, object, record);
    return record;
}

}  // namespace

std::vector<CGameEffectBase> CGameSprite::MarshalAttachedObjects() const {
    const SpriteAttachedObjects& attached = m_status.m_attachedObjects;
    const uint32_t now = HasGameObject() ? Game().m_worldTime.m_gameTime : 0;
    std::vector<CGameEffectBase> records;
    for (const auto& object : std::span(attached.entries).first(attached.count)) {
        if (object) records.push_back(AttachingEffect(*object, m_visuals, now));
    }
    return records;
}

Bytes CGameSprite::Marshal(uint16_t& facing, bool full, bool forCopy) {
    CreatureFileLayout layout;

    // A copy takes neither the item on the pointer nor anything from the creature it copies.
    const CItem* held = forCopy ? nullptr : HeldItemToWrite(*this);
    if (held) {
        m_baseStats.m_flags |= CREATURE_FLAG_CARRIED_ITEM;
    } else if (!forCopy) {
        m_baseStats.m_flags &= ~CREATURE_FLAG_CARRIED_ITEM;
    }
    if (m_presence.m_bActiveAI) {
        m_baseStats.m_generalState &= ~CREATURE_STATE_AI_INACTIVE;
    } else {
        m_baseStats.m_generalState |= CREATURE_STATE_AI_INACTIVE;
    }
    m_baseStats.m_effectFormat = 1;

    layout.header = m_baseStats;
    if (forCopy) layout.header.m_flags &= ~CREATURE_FLAG_CARRIED_ITEM;
    // The file keeps hit points without what Constitution adds.
    layout.header.m_hitPoints = static_cast<int16_t>(m_baseStats.m_hitPoints - m_hpBonus);
    layout.header.m_maxHitPoints = static_cast<int16_t>(m_baseStats.m_maxHitPoints - m_hpBonus);
    facing = static_cast<uint16_t>(m_pose.m_nDirection);

    CollectBook(m_spellBook.priest, layout);
    CollectBook(m_spellBook.mage, layout);
    CollectBook(m_spellBook.innate, layout);
    CollectMemorized(m_spellBook.priest, layout);
    CollectMemorized(m_spellBook.mage, layout);
    CollectMemorized(m_spellBook.innate, layout);

    if (!forCopy && HasGameObject() && Game().IsPartyMember(GetId())) DropSummonedOnlyItems(*this);

    CGameSpriteEquipment::Written equipment = m_equipment.Marshal(full, held);
    // A count of 0 would be read as the old 39; with no slot layout at all the table holds only the weapon in hand.
    layout.slotCount = std::clamp(static_cast<int>(equipment.table.slots.size()), 1, UINT8_MAX);
    layout.header.m_itemSlotCount = static_cast<uint8_t>(layout.slotCount);
    if (full) {
        m_localVariables.MarshalToCharacter(this);
    } else {
        // A created weapon does not leave the game with an exported character.
        for (const InventorySlot& slot : Rules().GetInventorySlots(SLOT_MAGIC_WEAPON)) {
            if (IsIndexOf(equipment.table.slots, slot.saveIndex)) {
                equipment.table.slots[slot.saveIndex] = CCreatureFileEquipment::EMPTY;
            }
        }
    }
    layout.equipment = std::move(equipment.table);
    layout.items = std::move(equipment.items);

    layout.effects = m_timedEffectList.Marshal(
        CGameEffectList::Form::Full,
        full ? CGameEffectList::Selection::SkipEquipped : CGameEffectList::Selection::OnlyMoreThanPermanent);
    for (const CGameEffectBase& record : MarshalAttachedObjects()) {
        const Bytes bytes = EncodeFields(record);
        layout.effects.insert(layout.effects.end(), bytes.begin(), bytes.end());
    }

    const CAIObjectType& type = m_aiType;
    // The allegiance it returns to, as for the general: a charm or another timed change comes back with its effect.
    layout.selector = {.allegiance = m_startTypeAI.m_nEA,
                       .general = m_startTypeAI.m_nGeneral,
                       .race = type.m_nRace,
                       .klass = type.m_nClass,
                       .specific = type.m_nSpecific,
                       .gender = StoredGender(*this, type.m_nGender),
                       .objectFunctions = type.m_nSpecialCase,
                       .alignment = GetAlignment(type),
                       .instance = static_cast<uint32_t>(type.m_nInstance)};
    layout.scriptName = FixedString<32>(type.m_sName.View());
    layout.dialog = m_talk.m_dialog;

    Bytes bytes = layout.Write();
    if (full) m_timedEffectList.RemoveAllOfType(this, OPCODE_SET_LOCAL_VARIABLE);
    return bytes;
}

void CGameSprite::Marshal(SAreaFileCreatureWrapper& actor) {
    m_baseStats.m_flags &= ~CREATURE_FLAG_WRITTEN_TO_AREA;

    // One that stands in no area is written as standing at the corner of the game's current one.
    CPoint written;
    if (CGameArea* area = GetArea()) {
        const CZorbelin& view = area->GetView();
        const CPoint limit{view.m_nAreaWidth + AREA_MARGIN, view.m_nAreaHeight + AREA_MARGIN};
        const CPoint clamped{std::clamp(m_pos.x, -AREA_MARGIN, std::max(-AREA_MARGIN, limit.x)),
                             std::clamp(m_pos.y, -AREA_MARGIN, std::max(-AREA_MARGIN, limit.y))};
        if (clamped != m_pos) {
            // Exactly there: a jump would look for open ground inside the area.
            RemoveObjectSearch(SearchGrid::CellOf(m_pos));
            m_pos = clamped;
            SetExactPosition();
            AddObjectSearch(SearchGrid::CellOf(m_pos), true);
            m_movement.m_flightLength = 0.0;
            m_movement.m_flightProgress = 1.0;
        }
        written = m_pos;
    }

    CAreaFileCreature& record = actor.record;
    record = {};
    record.name = FixedString<32>(m_aiType.m_sName.View());
    record.x = static_cast<int16_t>(written.x);
    record.y = static_cast<int16_t>(written.y);
    record.destination = CAreaPoint::From(m_placement.m_homePoint);
    record.spawned = m_placement.m_areaFlag;
    record.creature = StoredName(*this, record.firstLetter);
    record.removalTime = m_placement.m_removalTime == SpritePlacement::NEVER
                             ? CAreaFileCreature::NEVER_REMOVED
                             : m_placement.m_removalTime / TICKS_PER_SECOND;
    record.wanderRange = m_placement.m_randomWalkLimit;
    record.followRange = m_placement.m_moveLimit;
    // The reader turns it back.
    record.schedule = CUtil::BarrelShiftRight(m_placement.m_dwSchedule, SCHEDULE_HOURS, 1);
    record.timesTalkedTo = m_talk.timesTalkedTo;
    if (const CAIScript* script = m_pScripts[SCRIPT_LEVEL_SPECIFICS].get()) record.specificsScript = script->m_cResRef;

    uint16_t facing = 0;
    actor.file = Marshal(facing, true);
    record.facing = facing;
    record.fileSize = static_cast<uint32_t>(actor.file.size());
}

void CGameSprite::Marshal(CSavedGamePartyCreature& record, Bytes& file, bool partyFlag, bool forCopy) {
    record.flags = m_presence.m_bSelected ? CSavedGamePartyCreature::FLAG_SELECTED : 0;
    if (partyFlag) record.flags |= CSavedGamePartyCreature::FLAG_NOT_PLACED;
    record.partyPosition = HasGameObject() ? Game().GetCharacterPortraitNum(GetId()) : -1;
    record.creature = StoredName(*this, record.firstLetter);

    uint16_t facing = 0;
    file = Marshal(facing, true, forCopy);
    record.fileSize = static_cast<uint32_t>(file.size());
    record.facing = facing;

    const bool inSlot = HasGameObject() && Contains(Game().m_party.characterSlots, GetId());
    record.viewX = record.viewY = 0;
    if (CGameArea* area = GetArea()) {
        record.area = area->m_resRef;
        int x = 0;
        int y = 0;
        area->GetView().GetViewPosition(x, y);
        record.viewX = static_cast<int16_t>(x);
        record.viewY = static_cast<int16_t>(y);
    } else if (inSlot) {
        record.area = CResRef(CSavedGamePartyCreature::NO_AREA);
        record.flags |= CSavedGamePartyCreature::FLAG_NOT_PLACED;
    } else {
        record.area = m_presence.m_savedAreaName;
    }

    record.x = static_cast<uint16_t>(m_pos.x);
    record.y = static_cast<uint16_t>(m_pos.y);
    record.modalState = m_nModalState;
    record.happiness = m_talk.happiness;
    record.interactions = m_talk.interactions;
    for (size_t i = 0; i < m_quickButtons.quickWeapons.size(); ++i) {
        record.quickWeaponSlots[i] = m_quickButtons.quickWeapons[i].m_abilityId.m_nSlot;
        record.quickWeaponAbilities[i] = m_quickButtons.quickWeapons[i].m_abilityId.m_nAbility;
    }
    for (size_t i = 0; i < m_quickButtons.quickSpells.size(); ++i) {
        record.quickSpells[i] = m_quickButtons.quickSpells[i].m_abilityId.m_resRef;
    }
    for (size_t i = 0; i < m_quickButtons.quickItems.size(); ++i) {
        const CAbilityId& button = m_quickButtons.quickItems[i].m_abilityId;
        const size_t first = record.quickItemSlots.size();
        (i < first ? record.quickItemSlots[i] : record.quickItemSlots45[i - first]) = button.m_nSlot;
        (i < first ? record.quickItemAbilities[i] : record.quickItemAbilities45[i - first]) = button.m_nAbility;
    }
    record.name = FixedString<32>(m_baseStats.m_name == UINT32_MAX ? m_name.View() : std::string_view());
    record.timesTalkedTo = static_cast<uint32_t>(m_talk.timesTalkedTo);

    const CGameStatsSprite& stats = m_stats;
    record.strongestKillName = stats.m_strongestKillName;
    record.strongestKillXPValue = stats.m_strongestKillXPValue;
    record.previousTimeWithParty = stats.m_previousTimeWithParty;
    record.joinPartyTime = stats.m_joinPartyTime;
    record.inParty = stats.m_bInParty ? 1 : 0;
    record.chapterKillsXPValue = stats.m_nChapterKillsXPValue;
    record.chapterKillsCount = stats.m_nChapterKillsCount;
    record.gameKillsXPValue = stats.m_nGameKillsXPValue;
    record.gameKillsCount = stats.m_nGameKillsCount;
    for (int i = 0; i < CGameStatsSprite::FAVOURITE_COUNT; ++i) {
        record.favouriteSpells[i] = stats.m_favouriteSpells[i].m_resRef;
        record.favouriteSpellCounts[i] = stats.m_favouriteSpells[i].m_nTimesUsed;
        record.favouriteWeapons[i] = stats.m_favouriteWeapons[i].m_resRef;
        record.favouriteWeaponCounts[i] = stats.m_favouriteWeapons[i].m_nTimesUsed;
    }
    record.soundSet = m_customSoundSet;
}

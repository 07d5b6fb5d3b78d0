#include "writers/creature_writers.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace {

constexpr uint32_t KNOWN_SPELL_SIZE = 12;
constexpr uint32_t SPELL_LEVEL_SIZE = 16;
constexpr uint32_t MEMORIZED_SPELL_SIZE = 12;
constexpr uint32_t ITEM_SIZE = 20;
constexpr uint32_t SHORT_EFFECT_SIZE = 48;
constexpr uint32_t LONG_EFFECT_SIZE = 264;
constexpr int OLDEST_SLOT_COUNT = 39;
constexpr uint16_t EMPTY_SLOT = 0xFFFF;

// `size` bytes of text, cut or padded with zeros; resource names are upper-cased as well.
void WriteFixed(ByteWriter& writer, const std::string& text, size_t size, bool upperCase) {
    std::string field = text.substr(0, size);
    if (upperCase) {
        std::transform(field.begin(), field.end(), field.begin(), [](unsigned char c) { return std::toupper(c); });
    }
    field.resize(size, '\0');
    writer.WriteText(field);
}
void WriteName(ByteWriter& writer, const std::string& name) { WriteFixed(writer, name, 8, true); }

void WriteHeader(ByteWriter& w, const CreatureFilePlan& p) {
    w.WriteText("CRE V1.0");
    w(p.name, p.shortName, p.flags, p.xpValue, p.xp, p.gold, p.state, p.hitPoints, p.maxHitPoints, p.animationId,
      Padding{2}, p.colors, static_cast<uint8_t>(p.longEffects ? 1 : 0));
    WriteName(w, p.smallPortrait);
    WriteName(w, p.largePortrait);
    w(p.reputation, p.hideInShadows, p.naturalArmorClass, p.armorClass, p.armorClassMods, p.thac0, p.attacks, p.saves,
      p.resistances, p.detectIllusions, p.setTraps, p.skills, p.luck, p.proficiencies, Padding{5},
      p.unspentProficiencies, p.slotCount, p.nightmareApplied, p.translucency, p.murderOnDeath, p.reputationOnJoin,
      p.reputationOnLeave, p.turnUndeadLevel, p.tracking, p.thiefXP, p.mageXP, p.onDeath, p.faction, p.team, Padding{1},
      p.minPersonalSpace, Padding{1}, p.attachedObjectFlags, p.fieldOfView, p.extraFlags, Padding{10}, p.soundSet,
      p.levels, p.sex, p.abilities, p.morale, p.moraleBreak, p.hatedRace, p.moraleRecoveryTime,
      static_cast<uint16_t>(p.kit >> 16), static_cast<uint16_t>(p.kit & 0xFFFF));
    for (const std::string& script : p.scripts) WriteName(w, script);
    w(p.allegiance, p.general, p.race, p.klass, p.specific, p.gender, p.objectFunctions, p.alignment, p.instance);
    WriteFixed(w, p.scriptName, 32, false);
}

void WriteEffect(ByteWriter& w, const CreatureEffect& e, bool longForm) {
    if (!longForm) {
        w(static_cast<uint16_t>(e.opcode), static_cast<uint8_t>(e.target), static_cast<uint8_t>(e.power), e.param1,
          e.param2, static_cast<uint16_t>(e.timing), e.duration, static_cast<uint8_t>(e.probability1),
          static_cast<uint8_t>(e.probability2));
        WriteName(w, e.resource);
        w(e.diceCount, e.diceSize, e.saveType, e.saveBonus, e.special);
        return;
    }
    w.WriteText("EFF V2.0");
    w(e.opcode, e.target, e.power, e.param1, e.param2, e.timing, e.duration, e.probability1, e.probability2);
    WriteName(w, e.resource);
    w(e.diceCount, e.diceSize, e.saveType, e.saveBonus, e.special, e.school, Padding{4}, e.minLevel, e.maxLevel,
      e.resistFlags, e.param3, e.param4, e.param5, e.creationTime);
    WriteName(w, e.resource2);
    WriteName(w, e.resource3);
    w(e.sourceX, e.sourceY, e.targetX, e.targetY, e.sourceType);
    WriteName(w, e.sourceResource);
    w(e.sourceFlags, e.projectileType, e.itemSlot);
    WriteFixed(w, e.variableName, 32, false);
    w(e.casterLevel, e.firstCall, e.secondaryType, Padding{60});
}

struct Table {
    uint32_t offset = 0;
    uint32_t count = 0;
};
Table Place(uint32_t& position, size_t count, uint32_t recordSize) {
    if (count == 0) return {};
    const Table table{position, static_cast<uint32_t>(count)};
    position += table.count * recordSize;
    return table;
}

}  // namespace

Bytes WriteCreature(const CreatureFilePlan& plan) {
    using O = CreatureFileOffsets;
    const int slotWords = (plan.slotCount == 0 ? OLDEST_SLOT_COUNT : plan.slotCount) - 1;
    size_t memorizedCount = 0;
    for (const CreatureSpellLevel& level : plan.spellLevels) memorizedCount += level.memorized.size();

    uint32_t position = O::HEADER_SIZE;
    const Table known = Place(position, plan.knownSpells.size(), KNOWN_SPELL_SIZE);
    const Table levels = Place(position, plan.spellLevels.size(), SPELL_LEVEL_SIZE);
    const Table memorized = Place(position, memorizedCount, MEMORIZED_SPELL_SIZE);
    const uint32_t slotTable = position;
    position += 2 * slotWords + 4;
    const Table items = Place(position, plan.items.size(), ITEM_SIZE);
    const Table effects = Place(position, plan.effects.size(), plan.longEffects ? LONG_EFFECT_SIZE : SHORT_EFFECT_SIZE);

    ByteWriter w;
    WriteHeader(w, plan);
    w(known.offset, known.count, levels.offset, levels.count, memorized.offset, memorized.count, slotTable,
      items.offset, items.count, effects.offset, effects.count);
    WriteName(w, plan.dialog);
    if (w.Position() != O::HEADER_SIZE) throw std::logic_error("creature header of the wrong size");

    for (const CreatureKnownSpell& spell : plan.knownSpells) {
        WriteName(w, spell.spell);
        w(static_cast<uint16_t>(spell.level - 1), static_cast<uint16_t>(spell.kind));
    }
    uint32_t first = 0;
    for (const CreatureSpellLevel& level : plan.spellLevels) {
        const auto count = static_cast<uint32_t>(level.memorized.size());
        w(static_cast<uint16_t>(level.level - 1), level.baseCount, level.count, static_cast<uint16_t>(level.kind),
          first, count);
        first += count;
    }
    for (const CreatureSpellLevel& level : plan.spellLevels) {
        for (const CreatureMemorizedSpell& spell : level.memorized) {
            WriteName(w, spell.spell);
            w(spell.flags, Padding{2});
        }
    }

    std::vector<uint16_t> slots(slotWords, EMPTY_SLOT);
    for (size_t i = 0; i < plan.items.size(); ++i) {
        const int slot = plan.items[i].slot;
        if (slot >= 0 && slot < slotWords) slots[slot] = static_cast<uint16_t>(i);
    }
    w.WriteRecords(slots);
    w(plan.selectedWeapon, plan.selectedAbility);
    for (const CreatureItem& item : plan.items) {
        WriteName(w, item.item);
        w(item.wear, item.usages, item.flags);
    }
    for (const CreatureEffect& effect : plan.effects) WriteEffect(w, effect, plan.longEffects);

    Bytes bytes = w.Take();
    for (auto [offset, byte] : plan.rawBytes) {
        if (offset < bytes.size()) bytes[offset] = byte;
    }
    return bytes;
}

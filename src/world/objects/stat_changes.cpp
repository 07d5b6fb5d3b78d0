// Permanent changes that scripts and dialogue make to a creature's stored statistics, and the experience that a
// change of level takes.
#include <algorithm>
#include <array>
#include <span>
#include <type_traits>

#include "net/messages/effect_messages.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "sound/sound.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/effects/opcodes.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/ai_base.h"
#include "world/rules/rule_tables.h"
#include "world/script/ai_util.h"
#include "world/script/object_type.h"
#include "world/visuals/float_message.h"

namespace {

using Header = CCreatureFileHeader;
using Stats = CDerivedStats;
using Ids = CAIObjectType;

constexpr int32_t DICE_CODE_BITS = 0xF000;
constexpr int32_t NO_FEEDBACK = -1;
constexpr uint32_t NO_STRREF = UINT32_MAX;
constexpr uint32_t LOG_COLOR = 0xC8FFC8;
constexpr uint32_t FLOAT_COLOR = 0xBED7D7;
constexpr uint32_t FLOAT_FLAGS = CFloatMessage::FADE_IN | CFloatMessage::FADE_OUT | CFloatMessage::RISE;
constexpr int32_t FLOAT_TICKS = 52;
// Levels are bytes; past the last one the tables know, no threshold is reached.
constexpr int32_t LAST_LEVEL = UINT8_MAX;

// A stored statistic of the header, and the range that keeps it within what the statistic means and the field holds.
struct StatField {
    int16_t id;
    int32_t (*read)(const Header&);
    void (*write)(Header&, int32_t);
    int32_t min;
    int32_t max;
    bool drainFloor = false;  // the least is 1 while drain cannot kill the creature
    int32_t raised = NO_FEEDBACK;
    int32_t lowered = NO_FEEDBACK;
    uint32_t strref = NO_STRREF;
};

template <auto FIELD>
int32_t Read(const Header& header) {
    return header.*FIELD;
}

template <auto FIELD>
void Write(Header& header, int32_t value) {
    header.*FIELD = static_cast<std::remove_reference_t<decltype(header.*FIELD)>>(value);
}

template <auto FIELD>
constexpr StatField Field(int16_t id, int32_t min, int32_t max) {
    return {id, Read<FIELD>, Write<FIELD>, min, max};
}

// Abilities fall to 0, or to 1 while drain cannot kill; each has its words for a raise and a fall.
template <auto FIELD>
constexpr StatField Ability(int16_t id, int32_t raised, int32_t lowered, uint32_t strref) {
    return {id, Read<FIELD>, Write<FIELD>, 0, 25, true, raised, lowered, strref};
}

// A resistance may range over +-150 by the rules, but its field is one signed byte, and a value beyond would flip.
constexpr int32_t RESIST_MIN = INT8_MIN;
constexpr int32_t RESIST_MAX = INT8_MAX;
constexpr int32_t SKILL_MAX = 125;

constexpr StatField STAT_FIELDS[] = {
    Field<&Header::m_saveVsDeath>(Stats::OFFSET_SAVEVSDEATH, 0, 20),
    Field<&Header::m_saveVsWands>(Stats::OFFSET_SAVEVSWANDS, 0, 20),
    Field<&Header::m_saveVsPoly>(Stats::OFFSET_SAVEVSPOLY, 0, 20),
    Field<&Header::m_saveVsBreath>(Stats::OFFSET_SAVEVSBREATH, 0, 20),
    Field<&Header::m_saveVsSpell>(Stats::OFFSET_SAVEVSSPELL, 0, 20),
    Field<&Header::m_resistFire>(Stats::OFFSET_RESISTFIRE, RESIST_MIN, RESIST_MAX),
    Field<&Header::m_resistCold>(Stats::OFFSET_RESISTCOLD, RESIST_MIN, RESIST_MAX),
    Field<&Header::m_resistElectricity>(Stats::OFFSET_RESISTELECTRICITY, RESIST_MIN, RESIST_MAX),
    Field<&Header::m_resistAcid>(Stats::OFFSET_RESISTACID, RESIST_MIN, RESIST_MAX),
    Field<&Header::m_resistMagic>(Stats::OFFSET_RESISTMAGIC, RESIST_MIN, RESIST_MAX),
    Field<&Header::m_resistMagicFire>(Stats::OFFSET_RESISTMAGICFIRE, RESIST_MIN, RESIST_MAX),
    Field<&Header::m_resistMagicCold>(Stats::OFFSET_RESISTMAGICCOLD, RESIST_MIN, RESIST_MAX),
    Field<&Header::m_resistSlashing>(Stats::OFFSET_RESISTSLASHING, RESIST_MIN, RESIST_MAX),
    Field<&Header::m_resistCrushing>(Stats::OFFSET_RESISTCRUSHING, RESIST_MIN, RESIST_MAX),
    Field<&Header::m_resistPiercing>(Stats::OFFSET_RESISTPIERCING, RESIST_MIN, RESIST_MAX),
    Field<&Header::m_resistMissile>(Stats::OFFSET_RESISTMISSILE, RESIST_MIN, RESIST_MAX),
    Field<&Header::m_lore>(Stats::OFFSET_LORE, 0, UINT8_MAX),
    Field<&Header::m_lockPicking>(Stats::OFFSET_LOCKPICKING, 0, SKILL_MAX),
    Field<&Header::m_moveSilently>(Stats::OFFSET_MOVESILENTLY, 0, SKILL_MAX),
    Field<&Header::m_findTraps>(Stats::OFFSET_TRAPS, 0, SKILL_MAX),
    Field<&Header::m_pickPocket>(Stats::OFFSET_PICKPOCKET, 0, SKILL_MAX),
    Field<&Header::m_luck>(Stats::OFFSET_LUCK, -20, 20),
    Ability<&Header::m_strength>(Stats::OFFSET_STR, 1, 58, 15730469),
    Field<&Header::m_strengthExtra>(Stats::OFFSET_STREXTRA, 0, 100),
    Ability<&Header::m_intelligence>(Stats::OFFSET_INT, 2, 59, 15730470),
    Ability<&Header::m_wisdom>(Stats::OFFSET_WIS, 3, 60, 15730471),
    Ability<&Header::m_dexterity>(Stats::OFFSET_DEX, 4, 61, 15730472),
    Ability<&Header::m_constitution>(Stats::OFFSET_CON, 5, 62, 15730473),
    Ability<&Header::m_charisma>(Stats::OFFSET_CHR, 6, 63, 15730474),
    Field<&Header::m_reputation>(Stats::OFFSET_REPUTATION, 10, 200),
};

// Hit points are read as signed 16-bit numbers, so a maximum above 32767 would turn negative.
constexpr StatField HIT_POINTS = {Stats::OFFSET_MAXHITPOINTS, nullptr, nullptr, 1, INT16_MAX, false, 7, 64, 15730468};
constexpr StatField ARMOR_CLASS = {Stats::OFFSET_ARMORCLASS, nullptr, nullptr, -20, 20, false, 8, 65, 15730475};

int32_t NewValue(int32_t old, int32_t mode, int32_t amount, int32_t signedAmount, const StatField& field,
                 int32_t least) {
    const int64_t wanted = mode == CGameAIBase::STAT_MODE_SET ? amount : int64_t{old} + signedAmount;
    return static_cast<int32_t>(std::clamp<int64_t>(wanted, std::max(field.min, least), field.max));
}

// The part that wisdom plays in luck.
int32_t WisdomBracket(int32_t wisdom) {
    if (wisdom <= 14) return 0;
    return wisdom <= 17 ? 1 : wisdom <= 24 ? 2 : 3;
}

// The spell levels that the base statistics take from the book.
template <size_t COUNT>
std::array<const CCreatureFileMemorizedSpellLevel*, COUNT> Memorization(const std::array<SpellBookLevel, COUNT>& book) {
    std::array<const CCreatureFileMemorizedSpellLevel*, COUNT> levels{};
    for (size_t i = 0; i < COUNT; ++i) levels[i] = book[i].memorization ? &*book[i].memorization : nullptr;
    return levels;
}

// The classes that a multi-class creature combines, in the order of its level fields.
std::span<const uint8_t> ComponentClasses(uint8_t classId) {
    static constexpr uint8_t FM[] = {Ids::C_FIGHTER, Ids::C_MAGE};
    static constexpr uint8_t FC[] = {Ids::C_FIGHTER, Ids::C_CLERIC};
    static constexpr uint8_t FT[] = {Ids::C_FIGHTER, Ids::C_THIEF};
    static constexpr uint8_t FMT[] = {Ids::C_FIGHTER, Ids::C_MAGE, Ids::C_THIEF};
    static constexpr uint8_t MT[] = {Ids::C_MAGE, Ids::C_THIEF};
    static constexpr uint8_t CM[] = {Ids::C_CLERIC, Ids::C_MAGE};
    static constexpr uint8_t CT[] = {Ids::C_CLERIC, Ids::C_THIEF};
    static constexpr uint8_t FD[] = {Ids::C_FIGHTER, Ids::C_DRUID};
    static constexpr uint8_t FMC[] = {Ids::C_FIGHTER, Ids::C_MAGE, Ids::C_CLERIC};
    static constexpr uint8_t CR[] = {Ids::C_CLERIC, Ids::C_RANGER};
    switch (classId) {
        case Ids::C_FIGHTER_MAGE: return FM;
        case Ids::C_FIGHTER_CLERIC: return FC;
        case Ids::C_FIGHTER_THIEF: return FT;
        case Ids::C_FIGHTER_MAGE_THIEF: return FMT;
        case Ids::C_MAGE_THIEF: return MT;
        case Ids::C_CLERIC_MAGE: return CM;
        case Ids::C_CLERIC_THIEF: return CT;
        case Ids::C_FIGHTER_DRUID: return FD;
        case Ids::C_FIGHTER_MAGE_CLERIC: return FMC;
        case Ids::C_CLERIC_RANGER: return CR;
        default: return {};
    }
}

constexpr uint8_t FIRST_NON_CLASS = 19;

// The experience that one level up (delta 1) or down (delta -1) takes, by the creature's class.
int64_t ExperienceForLevelChange(const CGameSprite& creature, int32_t delta) {
    const CDerivedStats& stats = creature.GetActiveStats();
    const uint8_t classId = creature.GetAIType().GetClass();
    const std::array<int32_t, 3> levels = {stats.GetAtOffset(Stats::OFFSET_LEVEL1),
                                           stats.GetAtOffset(Stats::OFFSET_LEVEL2),
                                           stats.GetAtOffset(Stats::OFFSET_LEVEL3)};
    const int32_t xp = stats.GetAtOffset(Stats::OFFSET_XP);

    if (stats.m_perClassXP) {
        // Each class keeps its own level and its own experience.
        const auto need = [&](int32_t level, int32_t classXp) {
            return int64_t{ModifyStatGetNextLevelBase(classId, level, classXp, delta)} - classXp;
        };
        switch (classId) {
            case Ids::C_MAGE: return need(levels[1], stats.m_mageXP);
            case Ids::C_FIGHTER:
            case Ids::C_CLERIC: return need(levels[0], xp);
            case Ids::C_THIEF: return need(levels[2], stats.m_thiefXP);
            default: return 0;
        }
    }
    if (classId == 0 || classId >= FIRST_NON_CLASS) return 0;

    const std::span<const uint8_t> parts = ComponentClasses(classId);
    if (parts.empty()) return int64_t{ModifyStatGetNextLevelBase(classId, levels[0], xp, delta)} - xp;
    // The experience is shared equally, so the class that is nearest its next level decides.
    const auto shares = static_cast<int32_t>(parts.size());
    int64_t least = INT64_MAX;
    for (size_t i = 0; i < parts.size(); ++i) {
        least = std::min(least, int64_t{ModifyStatGetNextLevelBase(parts[i], levels[i], xp, delta)} - xp / shares);
    }
    return shares * least;
}

// Through an effect of experience, so that the level follows as it does for experience of any kind.
void ChangeLevel(CGameSprite& creature, int32_t mode) {
    if (mode == CGameAIBase::STAT_MODE_SET) return;
    const int32_t delta = mode == CGameAIBase::STAT_MODE_SUBTRACT ? -1 : 1;
    Item_effect_st record;
    CGameEffect::ClearItemEffect(&record, OPCODE_XP);
    record.param1 =
        static_cast<int32_t>(std::clamp<int64_t>(ExperienceForLevelChange(creature, delta), INT32_MIN, INT32_MAX));
    record.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
    if (std::unique_ptr<CGameEffect> effect = CGameEffect::DecodeEffect(record)) {
        PostMessage(CMessageAddEffect(std::move(effect), creature.GetId(), creature.GetId()));
    }
}

// The words over the creature, and its sound, both once.
void FloatChange(CGameSprite& creature, const STR_RES& message) {
    if (CGameArea* area = Game().GetVisibleArea()) {
        auto text = std::make_unique<CFloatMessage>(message.text, CPoint{-1, -1}, creature.GetId(), FLOAT_COLOR,
                                                    FLOAT_FLAGS, FloatType::Plain);
        text->SetDuration(FLOAT_TICKS);
        area->AddToFloaterList(std::move(text), false, true);
    }
    if (message.sound.IsValid()) {
        CSound sound;
        sound.SetResRef(message.sound);
        sound.SetFireForget(true);
        const CGameArea* own = creature.GetArea();
        sound.SetChannel(creature.GetChannel(), own ? own->GetSoundAreaId() : SOUND_AREA_NONE);
        sound.Play(creature.GetPos().x, creature.GetPos().y, 0);
    }
}

}  // namespace

int32_t ModifyStatGetNextLevelBase(int32_t classId, int32_t level, int32_t xp, int32_t delta) {
    const auto threshold = [classId](int32_t at) {
        return Rules().GetNextLevelXP(static_cast<uint8_t>(classId),
                                      static_cast<uint8_t>(std::clamp(at, 0, LAST_LEVEL)));
    };
    int32_t next = level + delta;
    uint32_t needed = threshold(next);
    if (delta > 0) {
        // Counts on while the experience reaches the next threshold too, up to the table's last level: beyond it the
        // thresholds stop growing.
        while (int64_t{xp} >= int64_t{needed} && next < LAST_LEVEL) {
            const uint32_t after = threshold(++next);
            if (after <= needed) break;
            needed = after;
        }
    }
    return static_cast<int32_t>(needed);
}

int32_t CGameAIBase::ModifySpriteStat(CGameSprite* creature, int32_t stat, int32_t mode, int32_t amount,
                                      uint32_t* outRef) {
    if (outRef) *outRef = NO_STRREF;
    if (!creature) return 0;
    if ((amount & DICE_CODE_BITS) != 0) amount = CAIUtil::ExecuteIDSDiceRoll(static_cast<uint32_t>(amount));
    const auto signedAmount = static_cast<int32_t>(mode == STAT_MODE_SUBTRACT ? -int64_t{amount} : int64_t{amount});

    Header& header = creature->m_baseStats;
    const int32_t least = creature->GetActiveStats().GetAtOffset(Stats::OFFSET_IGNOREDRAINDEATH) != 0 ? 1 : 0;
    const StatField* changed = nullptr;
    if (stat == Stats::OFFSET_MAXHITPOINTS) {
        changed = &HIT_POINTS;
        const int32_t maximum = NewValue(header.m_maxHitPoints, mode, amount, signedAmount, HIT_POINTS, 0);
        const int32_t current = static_cast<int32_t>(std::clamp<int64_t>(
            int64_t{header.m_hitPoints} + maximum - header.m_maxHitPoints, HIT_POINTS.min, HIT_POINTS.max));
        header.m_maxHitPoints = static_cast<int16_t>(maximum);
        header.m_hitPoints = static_cast<int16_t>(current);
    } else if (stat == Stats::OFFSET_ARMORCLASS) {
        changed = &ARMOR_CLASS;
        for (int16_t* armor : {&header.m_naturalArmorClass, &header.m_armorClass}) {
            *armor = static_cast<int16_t>(NewValue(*armor, mode, amount, signedAmount, ARMOR_CLASS, INT32_MIN));
        }
    } else if (stat == Stats::OFFSET_LEVEL1) {
        ChangeLevel(*creature, mode);
    } else if (const auto* field = std::ranges::find(STAT_FIELDS, stat, &StatField::id);
               field != std::end(STAT_FIELDS)) {
        changed = field;
        const int32_t old = field->read(header);
        const int32_t value = NewValue(old, mode, amount, signedAmount, *field, field->drainFloor ? least : INT32_MIN);
        field->write(header, value);
        if (stat == Stats::OFFSET_WIS) {
            const int32_t change = WisdomBracket(value) - WisdomBracket(old);
            header.m_luck = static_cast<int8_t>(header.m_luck + change);
        }
    }

    STR_RES message;
    bool told = false;
    if (changed && changed->raised != NO_FEEDBACK) {
        if (outRef) *outRef = changed->strref;
        const int32_t kind = mode == STAT_MODE_SUBTRACT ? changed->lowered : changed->raised;
        const uint32_t text = Game().GetFeedback(CString(creature->m_szScriptName.View()), kind);
        told = text != NO_STRREF && TalkTable().Fetch(text, message) && !message.text.IsEmpty();
        if (told) WorldScreen().DisplayColoredText(CString(), message.text, LOG_COLOR, LOG_COLOR);
    }

    creature->m_derivedStats.Reload(header, Memorization(creature->m_spellBook.mage),
                                    Memorization(creature->m_spellBook.priest));
    creature->m_rebuild.m_bStatsChanged = true;
    creature->m_rebuild.m_bEffectsChanged = true;
    creature->ProcessEffectList(true);

    if (told) FloatChange(*creature, message);
    return signedAmount;
}

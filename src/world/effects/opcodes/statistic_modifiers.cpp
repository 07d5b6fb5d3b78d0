// The opcodes that change one statistic, or a small fixed group of them.
//
// Two rules cover nearly all of them. A stored modifier writes the creature file's own value when its timing is
// PERMANENT, and then ends and asks for another rebuild, which reads the change back; otherwise it adds into the bonus
// block or sets the rebuilt value, again on every rebuild while it lasts. A rebuild modifier never touches the file.
// The rows below give each opcode's statistic, its stored field and its bounds; the columns keep their differences.
#include <algorithm>
#include <optional>
#include <span>
#include <type_traits>

#include "foundation/engine_settings.h"
#include "foundation/numbers.h"
#include "foundation/util.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/script/object_type.h"

namespace {

using enum CStatIds::StatId;
using Header = CCreatureFileHeader;
using StatId = CStatIds::StatId;

enum Mode : int32_t { INCREMENT = 0, SET = 1, PERCENTAGE = 2, SAVE_AT_ONCE = 3 };

// A field of the creature file, read as a number and written back cut to its width.
struct StoredField {
    int32_t (*read)(const Header&) = nullptr;
    void (*write)(Header&, int32_t) = nullptr;
    int32_t (*truncate)(int32_t) = nullptr;
};

template <auto member>
constexpr StoredField FIELD{
    .read = [](const Header& header) { return static_cast<int32_t>(header.*member); },
    .write = [](Header& header,
                int32_t value) { header.*member = static_cast<std::remove_cvref_t<decltype(header.*member)>>(value); },
    .truncate =
        [](int32_t value) {
            return static_cast<int32_t>(static_cast<std::remove_cvref_t<decltype(Header{}.*member)>>(value));
        },
};

struct Range {
    int32_t min = INT32_MIN;
    int32_t max = INT32_MAX;

    int32_t Clamp(int64_t value) const { return static_cast<int32_t>(std::clamp<int64_t>(value, min, max)); }
};

int32_t Percent(int64_t amount, int64_t of) { return static_cast<int32_t>(amount * of / 100); }

// ---- Stored modifiers

enum class StoredKind : uint8_t {
    Plain,
    Save,         // lower is better, and mode 3 takes the amount off at once as well
    Thac0,        // lower is better, and at least 1 in the campaign
    Resistance,   // a PERMANENT write is not bounded, only cut to the field
    Physical,     // as Resistance, and the bonus stops at 150 outside the campaign
    Luck,         // rolls its amount once, and sets as a signed byte
    Traps,        // a percentage of the value built so far
    Tracking,     // a percentage below 0 is 0
    MoraleBreak,  // does nothing to a berserk creature
};

struct StoredRow {
    Opcode opcode;
    StatId stat;
    StoredField field;
    std::optional<Range> bounds;  // none: cut to the field's width
    StoredKind kind = StoredKind::Plain;
    StatId moreThanPermanent{};  // the skill's own bonus, which a MORETHANPERMANENT increment goes to
};

constexpr Range SKILL{0, 125};
constexpr Range PERCENTILE{0, 100};
constexpr Range SAVE{0, 20};
constexpr Range WIDE_RESISTANCE{-150, 150};
constexpr Range LUCK_RANGE{-20, 20};
constexpr Range BREATH_INCREMENT{0, 25};
constexpr Range CAMPAIGN_THAC0{1, 25};
constexpr int32_t PHYSICAL_BONUS_CAP = 150;

constexpr StoredRow STORED_ROWS[] = {
    {OPCODE_LORE, OFFSET_LORE, FIELD<&Header::m_lore>, PERCENTILE},
    {OPCODE_LUCK, OFFSET_LUCK, FIELD<&Header::m_luck>, LUCK_RANGE, StoredKind::Luck},
    {OPCODE_RESIST_ACID, OFFSET_RESISTACID, FIELD<&Header::m_resistAcid>, WIDE_RESISTANCE, StoredKind::Resistance},
    {OPCODE_RESIST_COLD, OFFSET_RESISTCOLD, FIELD<&Header::m_resistCold>, WIDE_RESISTANCE, StoredKind::Resistance},
    {OPCODE_RESIST_ELECTRICITY, OFFSET_RESISTELECTRICITY, FIELD<&Header::m_resistElectricity>, WIDE_RESISTANCE,
     StoredKind::Resistance},
    {OPCODE_RESIST_FIRE, OFFSET_RESISTFIRE, FIELD<&Header::m_resistFire>, WIDE_RESISTANCE, StoredKind::Resistance},
    {OPCODE_SAVE_VS_DEATH, OFFSET_SAVEVSDEATH, FIELD<&Header::m_saveVsDeath>, SAVE, StoredKind::Save},
    {OPCODE_SAVE_VS_WANDS, OFFSET_SAVEVSWANDS, FIELD<&Header::m_saveVsWands>, SAVE, StoredKind::Save},
    {OPCODE_SAVE_VS_POLY, OFFSET_SAVEVSPOLY, FIELD<&Header::m_saveVsPoly>, SAVE, StoredKind::Save},
    {OPCODE_SAVE_VS_BREATH, OFFSET_SAVEVSBREATH, FIELD<&Header::m_saveVsBreath>, SAVE, StoredKind::Save},
    {OPCODE_SAVE_VS_SPELL, OFFSET_SAVEVSSPELL, FIELD<&Header::m_saveVsSpell>, SAVE, StoredKind::Save},
    {OPCODE_THAC0, OFFSET_THAC0, FIELD<&Header::m_thac0>, Range{0, 25}, StoredKind::Thac0},
    {OPCODE_SKILL_STEALTH, OFFSET_MOVESILENTLY, FIELD<&Header::m_moveSilently>, SKILL, StoredKind::Plain,
     OFFSET_MOVESILENTLYMTPBONUS},
    {OPCODE_RESIST_MAGIC_FIRE, OFFSET_RESISTMAGICFIRE, FIELD<&Header::m_resistMagicFire>, WIDE_RESISTANCE,
     StoredKind::Resistance},
    {OPCODE_RESIST_MAGIC_COLD, OFFSET_RESISTMAGICCOLD, FIELD<&Header::m_resistMagicCold>, WIDE_RESISTANCE,
     StoredKind::Resistance},
    {OPCODE_RESIST_SLASHING, OFFSET_RESISTSLASHING, FIELD<&Header::m_resistSlashing>, WIDE_RESISTANCE,
     StoredKind::Physical},
    {OPCODE_RESIST_CRUSHING, OFFSET_RESISTCRUSHING, FIELD<&Header::m_resistCrushing>, WIDE_RESISTANCE,
     StoredKind::Physical},
    {OPCODE_RESIST_PIERCING, OFFSET_RESISTPIERCING, FIELD<&Header::m_resistPiercing>, WIDE_RESISTANCE,
     StoredKind::Physical},
    {OPCODE_RESIST_MISSILE, OFFSET_RESISTMISSILE, FIELD<&Header::m_resistMissile>, WIDE_RESISTANCE,
     StoredKind::Physical},
    {OPCODE_SKILL_LOCK_PICKING, OFFSET_LOCKPICKING, FIELD<&Header::m_lockPicking>, SKILL, StoredKind::Plain,
     OFFSET_LOCKPICKINGMTPBONUS},
    {OPCODE_SKILL_TRAPS, OFFSET_TRAPS, FIELD<&Header::m_findTraps>, SKILL, StoredKind::Traps, OFFSET_TRAPSMTPBONUS},
    {OPCODE_SKILL_PICK_POCKET, OFFSET_PICKPOCKET, FIELD<&Header::m_pickPocket>, SKILL, StoredKind::Plain,
     OFFSET_PICKPOCKETMTPBONUS},
    {OPCODE_FATIGUE, OFFSET_FATIGUE, FIELD<&Header::m_fatigue>, PERCENTILE},
    {OPCODE_INTOXICATION, OFFSET_INTOXICATION, FIELD<&Header::m_intoxication>, PERCENTILE},
    {OPCODE_SKILL_TRACKING, OFFSET_TRACKING, FIELD<&Header::m_tracking>, std::nullopt, StoredKind::Tracking},
    {OPCODE_STR_EXTRA, OFFSET_STREXTRA, FIELD<&Header::m_strengthExtra>, PERCENTILE},
    {OPCODE_MORALE_BREAK, OFFSET_MORALEBREAK, FIELD<&Header::m_moraleBreak>, SAVE, StoredKind::MoraleBreak},
};

// The five saves that one opcode changes together, in this order.
constexpr StoredRow ALL_SAVES[] = {STORED_ROWS[6], STORED_ROWS[7], STORED_ROWS[8], STORED_ROWS[9], STORED_ROWS[10]};
static_assert(ALL_SAVES[0].stat == OFFSET_SAVEVSDEATH && ALL_SAVES[4].stat == OFFSET_SAVEVSSPELL);

bool LowerIsBetter(const StoredRow& row) { return row.kind == StoredKind::Save || row.kind == StoredKind::Thac0; }

// The bounds of a value that is set or a percentage, and that of a PERMANENT increment.
std::optional<Range> BoundsOf(const StoredRow& row, bool permanent, bool increment) {
    switch (row.kind) {
        case StoredKind::Resistance:
        case StoredKind::Physical: return permanent ? std::nullopt : row.bounds;
        case StoredKind::Thac0: return IsCampaignMode() ? CAMPAIGN_THAC0 : row.bounds;
        case StoredKind::Save:
            return permanent && increment && row.opcode == OPCODE_SAVE_VS_BREATH ? BREATH_INCREMENT : row.bounds;
        default: return row.bounds;
    }
}

int32_t Bound(const StoredRow& row, int64_t value, bool permanent, bool increment) {
    if (const auto bounds = BoundsOf(row, permanent, increment)) return bounds->Clamp(value);
    return row.field.truncate(static_cast<int32_t>(value));
}

// One mode of the stored-value rule on one statistic. Answers whether it wrote the file.
bool ApplyStored(const StoredRow& row, CGameEffect& effect, CGameSprite& creature, int32_t mode) {
    const bool permanent = effect.m_timing == CGameEffect::EFFECTTYPE_PERMANENT;
    const int64_t amount = effect.m_param1;
    const int32_t stored = row.field.read(creature.m_baseStats);
    const auto write = [&](int64_t value, bool increment) {
        const int32_t bounded = Bound(row, value, permanent, increment);
        if (permanent) {
            row.field.write(creature.m_baseStats, bounded);
        } else {
            creature.m_derivedStats.SetAtOffset(row.stat, bounded);
            effect.m_done = false;
        }
        return permanent;
    };

    switch (mode) {
        case INCREMENT: {
            if (row.moreThanPermanent && effect.m_timing == CGameEffect::EFFECTTYPE_MORETHANPERMANENT) {
                creature.m_bonusStats.AddAtOffset(row.moreThanPermanent, effect.m_param1);
                effect.m_done = false;
                return false;
            }
            const int64_t change = LowerIsBetter(row) ? -amount : amount;
            if (permanent) return write(stored + change, true);
            CDerivedStats& bonus = creature.m_bonusStats;
            bonus.AddAtOffset(row.stat, static_cast<int32_t>(change));
            if (row.kind == StoredKind::Physical && !IsCampaignMode()) {
                bonus.SetAtOffset(row.stat, std::min(bonus.GetAtOffset(row.stat), PHYSICAL_BONUS_CAP));
            }
            effect.m_done = false;
            return false;
        }
        case SET:
            // Read unsigned, a luck set to -1 would be 255, and so the best luck there is.
            if (row.kind == StoredKind::Luck && !permanent) {
                return write(std::min<int32_t>(static_cast<int8_t>(effect.m_param1), LUCK_RANGE.max), false);
            }
            return write(amount, false);
        case PERCENTAGE: {
            if (row.kind == StoredKind::Traps && !permanent) {
                return write(Percent(amount, creature.m_derivedStats.GetAtOffset(row.stat)), false);
            }
            int32_t value = Percent(static_cast<int16_t>(effect.m_param1), stored);
            if (row.kind == StoredKind::Tracking && !permanent) value = std::max(value, 0);
            return write(value, false);
        }
        default: return false;
    }
}

class CGameEffectStoredModifier : public CGameEffect {
public:
    explicit CGameEffectStoredModifier(std::span<const StoredRow> rows) : m_rows(rows) {}

    bool ApplyEffect(CGameSprite* creature) override {
        const StoredRow& first = m_rows.front();
        if (first.kind == StoredKind::MoraleBreak && creature->GetActiveStats().HasState(STATE_BERSERK)) return true;
        if (first.kind == StoredKind::Luck && m_firstCall) RollLuck(*creature);

        int32_t mode = m_param2;
        if (mode == SAVE_AT_ONCE && first.kind == StoredKind::Save) {
            if (m_firstCall) {
                m_firstCall = 0;
                for (const StoredRow& row : m_rows) creature->m_derivedStats.AddAtOffset(row.stat, -m_param1);
            }
            mode = INCREMENT;
        }

        bool wroteFile = false;
        for (const StoredRow& row : m_rows) wroteFile |= ApplyStored(row, *this, *creature, mode);
        if (wroteFile) {
            m_done = true;
            m_forceRepass = true;
        }
        return true;
    }

private:
    // The dice are rolled once, and their total is kept in the amount, which is saved with the effect.
    void RollLuck(CGameSprite& creature) {
        const int32_t luck = creature.m_tempStats.GetAtOffset(OFFSET_LUCK);
        // The total stops at the largest amount: a file may ask for any number of dice.
        for (int32_t die = 0; die < m_diceCount && m_param1 < INT32_MAX; ++die) {
            m_param1 = SaturatedSum(m_param1, 1 + CUtil::UtilRandInt(m_diceSize, luck));
        }
        m_firstCall = 0;
    }

    std::span<const StoredRow> m_rows;
};

// Armour class: the second parameter names the kind of armour class, or 16 for "at most".
class CGameEffectAC final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        static constexpr Range BOUNDS{-20, 20};
        static constexpr int32_t AT_MOST = 16;
        const bool permanent = m_timing == EFFECTTYPE_PERMANENT;
        Header& file = creature->m_baseStats;

        if (m_param2 == AT_MOST) {
            if (permanent) {
                file.m_armorClass = static_cast<int16_t>(BOUNDS.Clamp(std::min<int32_t>(file.m_armorClass, m_param1)));
                return Stored();
            }
            CDerivedStats& stats = creature->m_derivedStats;
            stats.SetAtOffset(OFFSET_ARMORCLASS, std::min(stats.GetAtOffset(OFFSET_ARMORCLASS), m_param1));
            m_done = false;
            return true;
        }

        struct Kind {
            int32_t selector;
            StatId stat;
            int16_t Header::*field;
        };
        static constexpr Kind KINDS[] = {{0, OFFSET_ARMORCLASS, &Header::m_armorClass},
                                         {1, OFFSET_ACCRUSHINGMOD, &Header::m_acCrushingMod},
                                         {2, OFFSET_ACMISSILEMOD, &Header::m_acMissileMod},
                                         {4, OFFSET_ACPIERCINGMOD, &Header::m_acPiercingMod},
                                         {8, OFFSET_ACSLASHINGMOD, &Header::m_acSlashingMod}};
        const auto* kind = std::ranges::find(KINDS, m_param2, &Kind::selector);
        if (kind == std::end(KINDS)) return true;
        if (permanent) {
            file.*kind->field = static_cast<int16_t>(BOUNDS.Clamp(int64_t{file.*kind->field} - m_param1));
            return Stored();
        }
        creature->m_bonusStats.AddAtOffset(kind->stat, -m_param1);
        m_done = false;
        return true;
    }

private:
    bool Stored() {
        m_done = true;
        m_forceRepass = true;
        return true;
    }
};

// ---- Rebuild modifiers

enum class Block : uint8_t { None, Bonus, Derived };
enum class Amount : uint8_t { Whole, LowByte, SignedLowByte, LowWord };
enum class PercentOf : uint8_t { None, Previous, SoFar, StoredField };
// Which writes clear m_done, so that the effect stays in its list.
enum class KeepsRunning : uint8_t { Never, OnIncrement, Always };

struct RebuildRow {
    Opcode opcode;
    StatId stat;
    Block increment;  // where mode 0 adds
    Amount incrementAmount = Amount::Whole;
    bool sets = true;  // mode 1
    Amount setAmount = Amount::Whole;
    PercentOf percentOf = PercentOf::None;  // mode 2
    std::optional<Range> setBounds{};       // of modes 1 and 2
    KeepsRunning keepsRunning = KeepsRunning::Never;
    StatId moreThanPermanent{};  // where a MORETHANPERMANENT increment goes
    StoredField stored{};        // for PercentOf::StoredField
};

int32_t AmountOf(int32_t param, Amount form) {
    switch (form) {
        case Amount::LowByte: return static_cast<uint8_t>(param);
        case Amount::SignedLowByte: return static_cast<int8_t>(param);
        case Amount::LowWord: return static_cast<int16_t>(param);
        default: return param;
    }
}

constexpr RebuildRow REBUILD_ROWS[] = {
    {OPCODE_RESIST_MAGIC, OFFSET_MAGICDAMAGERESISTANCE, Block::Bonus, Amount::Whole, true, Amount::Whole,
     PercentOf::Previous, WIDE_RESISTANCE, KeepsRunning::Always},
    {OPCODE_DAMAGE_MOD, OFFSET_DAMAGEBONUS, Block::Bonus, Amount::Whole, true, Amount::Whole, PercentOf::Previous},
    // Magic resistance is a signed byte: read unsigned, a lowering by 10 would add 246 and all but shield the creature
    // from magic.
    {OPCODE_RESISTANCE_TO_MAGIC, OFFSET_RESISTMAGIC, Block::Derived, Amount::SignedLowByte, true,
     Amount::SignedLowByte},
    {OPCODE_MISSILE_THAC0_BONUS, OFFSET_MISSILETHAC0BONUS, Block::Derived, Amount::Whole, true, Amount::Whole,
     PercentOf::Previous},
    {OPCODE_VISUAL_RANGE, OFFSET_VISUALRANGE, Block::Bonus, Amount::Whole, true, Amount::Whole, PercentOf::None,
     std::nullopt, KeepsRunning::OnIncrement},
    {OPCODE_BACKSTAB_MOD, OFFSET_BACKSTABDAMAGEMULTIPLIER, Block::Bonus, Amount::Whole, true, Amount::Whole,
     PercentOf::SoFar, std::nullopt, KeepsRunning::OnIncrement},
    {OPCODE_HIDE_IN_SHADOWS, OFFSET_HIDEINSHADOWS, Block::Bonus, Amount::LowWord, true, Amount::LowByte,
     PercentOf::StoredField, std::nullopt, KeepsRunning::Never, OFFSET_HIDEINSHADOWSMTPBONUS,
     FIELD<&Header::m_hideInShadows>},
    {OPCODE_DETECT_ILLUSION, OFFSET_DETECTILLUSIONS, Block::Bonus, Amount::LowWord, true, Amount::LowByte,
     PercentOf::StoredField, std::nullopt, KeepsRunning::Never, OFFSET_DETECTILLUSIONSMTPBONUS,
     FIELD<&Header::m_detectIllusions>},
    {OPCODE_SET_TRAP, OFFSET_SETTRAPS, Block::Bonus, Amount::LowWord, true, Amount::LowByte, PercentOf::StoredField,
     std::nullopt, KeepsRunning::Never, OFFSET_SETTRAPSMTPBONUS, FIELD<&Header::m_setTraps>},
    {OPCODE_HIT_MOD, OFFSET_HITBONUS, Block::Bonus, Amount::Whole, true, Amount::Whole, PercentOf::Previous,
     std::nullopt, KeepsRunning::Always},
    {OPCODE_SURGE_MOD, OFFSET_SURGEMOD, Block::Bonus, Amount::LowWord, true, Amount::LowByte, PercentOf::Previous,
     std::nullopt, KeepsRunning::Always},
    {OPCODE_MELEE_THAC0_BONUS, OFFSET_MELEETHAC0BONUS, Block::Derived, Amount::Whole, true, Amount::Whole,
     PercentOf::Previous},
    {OPCODE_MELEE_DAMAGE_BONUS, OFFSET_MELEEDAMAGEBONUS, Block::Derived, Amount::Whole, true, Amount::Whole,
     PercentOf::Previous},
    {OPCODE_MISSILE_DAMAGE_BONUS, OFFSET_MISSILEDAMAGEBONUS, Block::Derived, Amount::Whole, true, Amount::Whole,
     PercentOf::Previous},
    {OPCODE_FIST_THAC0_BONUS, OFFSET_FISTTHAC0BONUS, Block::Derived, Amount::Whole, true, Amount::Whole,
     PercentOf::Previous},
    {OPCODE_FIST_DAMAGE_BONUS, OFFSET_FISTDAMAGEBONUS, Block::Derived, Amount::Whole, true, Amount::Whole,
     PercentOf::Previous},
    {OPCODE_THAC0_LEFT, OFFSET_THAC0BONUSLEFT, Block::Bonus, Amount::Whole, true, Amount::Whole, PercentOf::Previous,
     std::nullopt, KeepsRunning::Always},
    {OPCODE_THAC0_RIGHT, OFFSET_THAC0BONUSRIGHT, Block::Bonus, Amount::Whole, true, Amount::Whole, PercentOf::Previous,
     std::nullopt, KeepsRunning::Always},
};

constexpr const RebuildRow& RebuildRowOf(Opcode opcode) {
    for (const RebuildRow& row : REBUILD_ROWS) {
        if (row.opcode == opcode) return row;
    }
    return REBUILD_ROWS[0];
}

class CGameEffectRebuildModifier : public CGameEffect {
public:
    explicit CGameEffectRebuildModifier(const RebuildRow& row) : m_row(row) {}

    bool ApplyEffect(CGameSprite* creature) override {
        CDerivedStats& stats = creature->m_derivedStats;
        switch (m_param2) {
            case INCREMENT: {
                const bool lasting = m_row.moreThanPermanent && m_timing == EFFECTTYPE_MORETHANPERMANENT;
                CDerivedStats& block = m_row.increment == Block::Bonus || lasting ? creature->m_bonusStats : stats;
                block.AddAtOffset(lasting ? m_row.moreThanPermanent : m_row.stat,
                                  AmountOf(m_param1, m_row.incrementAmount));
                break;
            }
            case SET:
                if (!m_row.sets) return true;
                stats.SetAtOffset(m_row.stat, Bounded(AmountOf(m_param1, m_row.setAmount)));
                break;
            case PERCENTAGE: {
                int64_t of = 0;
                switch (m_row.percentOf) {
                    case PercentOf::None: return true;
                    case PercentOf::Previous: of = creature->m_tempStats.GetAtOffset(m_row.stat); break;
                    case PercentOf::SoFar: of = stats.GetAtOffset(m_row.stat); break;
                    case PercentOf::StoredField: of = m_row.stored.read(creature->m_baseStats); break;
                }
                stats.SetAtOffset(m_row.stat, Bounded(Percent(m_param1, of)));
                break;
            }
            default: return true;
        }
        if (m_row.keepsRunning == KeepsRunning::Always ||
            (m_row.keepsRunning == KeepsRunning::OnIncrement && m_param2 == INCREMENT)) {
            m_done = false;
        }
        return true;
    }

protected:
    int32_t Bounded(int32_t value) const { return m_row.setBounds ? m_row.setBounds->Clamp(value) : value; }

    const RebuildRow& m_row;
};

// Magic damage resistance: outside the campaign, a full resistance is not lowered by an increment.
class CGameEffectResistMagic final : public CGameEffectRebuildModifier {
public:
    CGameEffectResistMagic() : CGameEffectRebuildModifier(RebuildRowOf(OPCODE_RESIST_MAGIC)) {}

    bool ApplyEffect(CGameSprite* creature) override {
        static constexpr int32_t FULL = 100;
        if (m_param2 == INCREMENT && m_param1 < 0 && !IsCampaignMode() &&
            creature->m_tempStats.GetAtOffset(OFFSET_MAGICDAMAGERESISTANCE) == FULL) {
            return true;
        }
        return CGameEffectRebuildModifier::ApplyEffect(creature);
    }
};

// In the campaign every mode sets the damage bonus.
class CGameEffectDamageMod final : public CGameEffectRebuildModifier {
public:
    CGameEffectDamageMod() : CGameEffectRebuildModifier(RebuildRowOf(OPCODE_DAMAGE_MOD)) {}

    bool ApplyEffect(CGameSprite* creature) override {
        if (!IsCampaignMode()) return CGameEffectRebuildModifier::ApplyEffect(creature);
        creature->m_derivedStats.SetAtOffset(OFFSET_DAMAGEBONUS, LUCK_RANGE.Clamp(m_param1));
        m_done = false;
        return true;
    }
};

// A PERMANENT change of the backstab multiplier is kept as one that outlasts even PERMANENT ones.
class CGameEffectBackStabMod final : public CGameEffectRebuildModifier {
public:
    CGameEffectBackStabMod() : CGameEffectRebuildModifier(RebuildRowOf(OPCODE_BACKSTAB_MOD)) {}

    bool ApplyEffect(CGameSprite* creature) override {
        if (m_timing == EFFECTTYPE_PERMANENT) m_timing = EFFECTTYPE_MORETHANPERMANENT;
        return CGameEffectRebuildModifier::ApplyEffect(creature);
    }
};

// Each mode sets one of the three duration modifiers, in percent.
class CGameEffectDurationCasting final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        CDerivedStats& stats = creature->m_derivedStats;
        const auto percent = static_cast<int16_t>(m_param1);
        switch (m_param2) {
            case 0: stats.SetAtOffset(OFFSET_SPELLDURATIONMODMAGE, percent); break;
            case 1: stats.SetAtOffset(OFFSET_SPELLDURATIONMODPRIEST, percent); break;
            case 2: stats.m_castingDurationMod = percent; break;
            default: break;
        }
        return true;
    }
};

// Casting speed. A set wins over an increment, and an "at most" over both.
class CGameEffectMentalSpeed final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        CDerivedStats& stats = creature->m_derivedStats;
        switch (m_param2) {
            case INCREMENT:
                if (stats.m_mentalSpeedMode == CDerivedStats::MENTAL_SPEED_SUBTRACT) {
                    stats.AddAtOffset(OFFSET_MENTALSPEED, m_param1);
                }
                break;
            case SET:
                if (stats.m_mentalSpeedMode == CDerivedStats::MENTAL_SPEED_AT_MOST) break;
                stats.SetAtOffset(OFFSET_MENTALSPEED, m_param1);
                stats.m_mentalSpeedMode = CDerivedStats::MENTAL_SPEED_SET;
                break;
            case PERCENTAGE:
                stats.SetAtOffset(OFFSET_MENTALSPEED, m_param1);
                stats.m_mentalSpeedMode = CDerivedStats::MENTAL_SPEED_AT_MOST;
                break;
            default: break;
        }
        return true;
    }
};

// Opcodes that treat every mode alike.
class CGameEffectEveryMode : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        static constexpr int32_t FULL_POISON_RESISTANCE = 100;
        CDerivedStats& stats = creature->m_derivedStats;
        switch (m_opcode) {
            case OPCODE_RESISTANCE_TO_POISON:
                stats.SetAtOffset(OFFSET_RESISTPOISON, static_cast<int32_t>(std::min<int64_t>(
                                                           int64_t{stats.GetAtOffset(OFFSET_RESISTPOISON)} + m_param1,
                                                           FULL_POISON_RESISTANCE)));
                break;
            case OPCODE_PHYSICAL_SPEED: stats.SetAtOffset(OFFSET_PHYSICALSPEED, static_cast<int8_t>(m_param1)); break;
            case OPCODE_DAMAGE_LUCK: stats.AddAtOffset(OFFSET_DAMAGELUCK, m_param1); break;
            case OPCODE_CASTING_LEVEL_BONUS:
                // The mode says which kind of caster, and the value is set, not added.
                if (m_param2 == 0) stats.SetAtOffset(OFFSET_CASTINGLEVELBONUSMAGE, static_cast<int8_t>(m_param1));
                if (m_param2 == 1) stats.SetAtOffset(OFFSET_CASTINGLEVELBONUSCLERIC, static_cast<int8_t>(m_param1));
                break;
            default: break;
        }
        return true;
    }
};

// Turning level, which may count from the creature's highest class level.
class CGameEffectTurnUndeadModifier final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        int64_t amount = m_param1;
        if (m_special != 0) {
            amount += creature->GetActiveStats().GetMaximumLevel(creature->GetAIType().GetClass());
            m_firstCall = 0;
        }
        CDerivedStats& bonus = creature->m_bonusStats;
        if (m_param2 == INCREMENT) bonus.AddAtOffset(OFFSET_TURNUNDEADLEVEL, static_cast<int32_t>(amount));
        if (m_param2 == SET) bonus.SetAtOffset(OFFSET_TURNUNDEADLEVEL, static_cast<int32_t>(amount));
        if (m_param2 == INCREMENT || m_param2 == SET) m_done = false;
        return true;
    }
};

// A modifier of the damage of one type, which the damage opcode reads.
class CGameEffectSpecificDamageMod final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        auto& mods = creature->m_bonusStats.m_specificDamageMod;
        if (m_param2 >= 0 && m_param2 < std::ssize(mods)) {
            mods[m_param2] = static_cast<int16_t>(mods[m_param2] + m_param1);
        }
        return true;
    }
};

// A bonus to saving throws against one school. A school that does not exist stops the list for this pass.
class CGameEffectSaveVsSchoolMod final : public CGameEffect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        auto& bonus = creature->m_bonusStats.m_schoolSaveMod;
        if (m_special < 0 || m_special >= std::ssize(bonus)) return false;
        if (m_param2 == INCREMENT) bonus[m_special] = static_cast<int16_t>(bonus[m_special] + m_param1);
        if (m_param2 == SET) creature->m_derivedStats.m_schoolSaveMod[m_special] = static_cast<int16_t>(m_param1);
        return true;
    }
};

// ---- Each opcode a class of its own, by the name it is known by; its row gives its rule.

constexpr std::span<const StoredRow> StoredRowOf(Opcode opcode) {
    for (const StoredRow& row : STORED_ROWS) {
        if (row.opcode == opcode) return std::span(&row, 1);
    }
    return {};
}

template <Opcode OPCODE>
class StoredModifierOf final : public CGameEffectStoredModifier {
public:
    static_assert(!StoredRowOf(OPCODE).empty());
    StoredModifierOf() : CGameEffectStoredModifier(StoredRowOf(OPCODE)) {}
};

template <Opcode OPCODE>
class RebuildModifierOf final : public CGameEffectRebuildModifier {
public:
    static_assert(RebuildRowOf(OPCODE).opcode == OPCODE);
    RebuildModifierOf() : CGameEffectRebuildModifier(RebuildRowOf(OPCODE)) {}
};

template <Opcode OPCODE>
class EveryModeOf final : public CGameEffectEveryMode {};

class CGameEffectSavingThrowChange final : public CGameEffectStoredModifier {
public:
    CGameEffectSavingThrowChange() : CGameEffectStoredModifier(ALL_SAVES) {}
};

using CGameEffectLore = StoredModifierOf<OPCODE_LORE>;
using CGameEffectLuck = StoredModifierOf<OPCODE_LUCK>;
using CGameEffectResistAcid = StoredModifierOf<OPCODE_RESIST_ACID>;
using CGameEffectResistCold = StoredModifierOf<OPCODE_RESIST_COLD>;
using CGameEffectResistElectricity = StoredModifierOf<OPCODE_RESIST_ELECTRICITY>;
using CGameEffectResistFire = StoredModifierOf<OPCODE_RESIST_FIRE>;
using CGameEffectSaveVsDeath = StoredModifierOf<OPCODE_SAVE_VS_DEATH>;
using CGameEffectSaveVsWands = StoredModifierOf<OPCODE_SAVE_VS_WANDS>;
using CGameEffectSaveVsPoly = StoredModifierOf<OPCODE_SAVE_VS_POLY>;
using CGameEffectSaveVsBreath = StoredModifierOf<OPCODE_SAVE_VS_BREATH>;
using CGameEffectSaveVsSpell = StoredModifierOf<OPCODE_SAVE_VS_SPELL>;
using CGameEffectThac0 = StoredModifierOf<OPCODE_THAC0>;
using CGameEffectSkillStealth = StoredModifierOf<OPCODE_SKILL_STEALTH>;
using CGameEffectResistMagicFire = StoredModifierOf<OPCODE_RESIST_MAGIC_FIRE>;
using CGameEffectResistMagicCold = StoredModifierOf<OPCODE_RESIST_MAGIC_COLD>;
using CGameEffectResistSlashing = StoredModifierOf<OPCODE_RESIST_SLASHING>;
using CGameEffectResistCrushing = StoredModifierOf<OPCODE_RESIST_CRUSHING>;
using CGameEffectResistPiercing = StoredModifierOf<OPCODE_RESIST_PIERCING>;
using CGameEffectResistMissile = StoredModifierOf<OPCODE_RESIST_MISSILE>;
using CGameEffectSkillLockPicking = StoredModifierOf<OPCODE_SKILL_LOCK_PICKING>;
using CGameEffectSkillTraps = StoredModifierOf<OPCODE_SKILL_TRAPS>;
using CGameEffectSkillPickPocket = StoredModifierOf<OPCODE_SKILL_PICK_POCKET>;
using CGameEffectFatigue = StoredModifierOf<OPCODE_FATIGUE>;
using CGameEffectIntoxication = StoredModifierOf<OPCODE_INTOXICATION>;
using CGameEffectSkillTracking = StoredModifierOf<OPCODE_SKILL_TRACKING>;
using CGameEffectSTRExtra = StoredModifierOf<OPCODE_STR_EXTRA>;
using CGameEffectMoraleBreak = StoredModifierOf<OPCODE_MORALE_BREAK>;

using CGameEffectResistanceToMagic = RebuildModifierOf<OPCODE_RESISTANCE_TO_MAGIC>;
using CGameEffectMissileTHAC0Bonus = RebuildModifierOf<OPCODE_MISSILE_THAC0_BONUS>;
using CGameEffectVisualRange = RebuildModifierOf<OPCODE_VISUAL_RANGE>;
using CGameEffectHideInShadows = RebuildModifierOf<OPCODE_HIDE_IN_SHADOWS>;
using CGameEffectDetectIllusion = RebuildModifierOf<OPCODE_DETECT_ILLUSION>;
using CGameEffectSetTrap = RebuildModifierOf<OPCODE_SET_TRAP>;
using CGameEffectHitMod = RebuildModifierOf<OPCODE_HIT_MOD>;
using CGameEffectSurgeMod = RebuildModifierOf<OPCODE_SURGE_MOD>;
using CGameEffectMeleeTHAC0Bonus = RebuildModifierOf<OPCODE_MELEE_THAC0_BONUS>;
using CGameEffectMeleeDamageBonus = RebuildModifierOf<OPCODE_MELEE_DAMAGE_BONUS>;
using CGameEffectMissileDamageBonus = RebuildModifierOf<OPCODE_MISSILE_DAMAGE_BONUS>;
using CGameEffectFistTHAC0Bonus = RebuildModifierOf<OPCODE_FIST_THAC0_BONUS>;
using CGameEffectFistDamageBonus = RebuildModifierOf<OPCODE_FIST_DAMAGE_BONUS>;
using CGameEffectThac0Left = RebuildModifierOf<OPCODE_THAC0_LEFT>;
using CGameEffectThac0Right = RebuildModifierOf<OPCODE_THAC0_RIGHT>;

using CGameEffectResistanceToPoison = EveryModeOf<OPCODE_RESISTANCE_TO_POISON>;
using CGameEffectPhysicalSpeed = EveryModeOf<OPCODE_PHYSICAL_SPEED>;
using CGameEffectDamageLuck = EveryModeOf<OPCODE_DAMAGE_LUCK>;
using CGameEffectCastingLevelBonus = EveryModeOf<OPCODE_CASTING_LEVEL_BONUS>;

template <class Effect>
std::unique_ptr<CGameEffect> Make() {
    return std::make_unique<Effect>();
}

struct Maker {
    Opcode opcode;
    std::unique_ptr<CGameEffect> (*make)();
};

constexpr Maker MAKERS[] = {
    {OPCODE_AC, Make<CGameEffectAC>},
    {OPCODE_LORE, Make<CGameEffectLore>},
    {OPCODE_LUCK, Make<CGameEffectLuck>},
    {OPCODE_RESIST_ACID, Make<CGameEffectResistAcid>},
    {OPCODE_RESIST_COLD, Make<CGameEffectResistCold>},
    {OPCODE_RESIST_ELECTRICITY, Make<CGameEffectResistElectricity>},
    {OPCODE_RESIST_FIRE, Make<CGameEffectResistFire>},
    {OPCODE_RESIST_MAGIC, Make<CGameEffectResistMagic>},
    {OPCODE_SAVE_VS_DEATH, Make<CGameEffectSaveVsDeath>},
    {OPCODE_SAVE_VS_WANDS, Make<CGameEffectSaveVsWands>},
    {OPCODE_SAVE_VS_POLY, Make<CGameEffectSaveVsPoly>},
    {OPCODE_SAVE_VS_BREATH, Make<CGameEffectSaveVsBreath>},
    {OPCODE_SAVE_VS_SPELL, Make<CGameEffectSaveVsSpell>},
    {OPCODE_THAC0, Make<CGameEffectThac0>},
    {OPCODE_SKILL_STEALTH, Make<CGameEffectSkillStealth>},
    {OPCODE_DAMAGE_MOD, Make<CGameEffectDamageMod>},
    {OPCODE_RESIST_MAGIC_FIRE, Make<CGameEffectResistMagicFire>},
    {OPCODE_RESIST_MAGIC_COLD, Make<CGameEffectResistMagicCold>},
    {OPCODE_RESIST_SLASHING, Make<CGameEffectResistSlashing>},
    {OPCODE_RESIST_CRUSHING, Make<CGameEffectResistCrushing>},
    {OPCODE_RESIST_PIERCING, Make<CGameEffectResistPiercing>},
    {OPCODE_RESIST_MISSILE, Make<CGameEffectResistMissile>},
    {OPCODE_SKILL_LOCK_PICKING, Make<CGameEffectSkillLockPicking>},
    {OPCODE_SKILL_TRAPS, Make<CGameEffectSkillTraps>},
    {OPCODE_SKILL_PICK_POCKET, Make<CGameEffectSkillPickPocket>},
    {OPCODE_FATIGUE, Make<CGameEffectFatigue>},
    {OPCODE_INTOXICATION, Make<CGameEffectIntoxication>},
    {OPCODE_SKILL_TRACKING, Make<CGameEffectSkillTracking>},
    {OPCODE_STR_EXTRA, Make<CGameEffectSTRExtra>},
    {OPCODE_DURATION_CASTING, Make<CGameEffectDurationCasting>},
    {OPCODE_MORALE_BREAK, Make<CGameEffectMoraleBreak>},
    {OPCODE_RESISTANCE_TO_MAGIC, Make<CGameEffectResistanceToMagic>},
    {OPCODE_MISSILE_THAC0_BONUS, Make<CGameEffectMissileTHAC0Bonus>},
    {OPCODE_RESISTANCE_TO_POISON, Make<CGameEffectResistanceToPoison>},
    {OPCODE_MENTAL_SPEED, Make<CGameEffectMentalSpeed>},
    {OPCODE_PHYSICAL_SPEED, Make<CGameEffectPhysicalSpeed>},
    {OPCODE_CASTING_LEVEL_BONUS, Make<CGameEffectCastingLevelBonus>},
    {OPCODE_DAMAGE_LUCK, Make<CGameEffectDamageLuck>},
    {OPCODE_VISUAL_RANGE, Make<CGameEffectVisualRange>},
    {OPCODE_BACKSTAB_MOD, Make<CGameEffectBackStabMod>},
    {OPCODE_HIDE_IN_SHADOWS, Make<CGameEffectHideInShadows>},
    {OPCODE_DETECT_ILLUSION, Make<CGameEffectDetectIllusion>},
    {OPCODE_SET_TRAP, Make<CGameEffectSetTrap>},
    {OPCODE_HIT_MOD, Make<CGameEffectHitMod>},
    {OPCODE_SURGE_MOD, Make<CGameEffectSurgeMod>},
    {OPCODE_MELEE_THAC0_BONUS, Make<CGameEffectMeleeTHAC0Bonus>},
    {OPCODE_MELEE_DAMAGE_BONUS, Make<CGameEffectMeleeDamageBonus>},
    {OPCODE_MISSILE_DAMAGE_BONUS, Make<CGameEffectMissileDamageBonus>},
    {OPCODE_FIST_THAC0_BONUS, Make<CGameEffectFistTHAC0Bonus>},
    {OPCODE_FIST_DAMAGE_BONUS, Make<CGameEffectFistDamageBonus>},
    {OPCODE_THAC0_LEFT, Make<CGameEffectThac0Left>},
    {OPCODE_THAC0_RIGHT, Make<CGameEffectThac0Right>},
    {OPCODE_TURN_UNDEAD_MODIFIER, Make<CGameEffectTurnUndeadModifier>},
    {OPCODE_SAVING_THROW_CHANGE, Make<CGameEffectSavingThrowChange>},
    {OPCODE_SPECIFIC_DAMAGE_MOD, Make<CGameEffectSpecificDamageMod>},
    {OPCODE_SAVE_VS_SCHOOL_MOD, Make<CGameEffectSaveVsSchoolMod>},
};

}  // namespace

std::unique_ptr<CGameEffect> MakeStatisticEffect(Opcode opcode) {
    if (const auto* maker = std::ranges::find(MAKERS, opcode, &Maker::opcode); maker != std::end(MAKERS))
        return maker->make();
    return std::make_unique<CGameEffect>();
}

// The modifiers whose rules go beyond those of one statistic: maximum and current hit points, attacks in a round,
// morale, the six attributes with their feedback and the strength and dexterity spells, and the bonuses that count
// once however often they are cast.
#include <algorithm>
#include <cmath>

#include "app/tavosh_mivrel.h"
#include "foundation/engine_settings.h"
#include "foundation/random.h"
#include "foundation/util.h"
#include "res/tlk_table.h"
#include "screens/world/world_screen.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/families.h"
#include "world/effects/opcodes/hit_points.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

using Stats = CDerivedStats;
using Header = CCreatureFileHeader;
using Effect = CGameEffect;

enum Mode : int32_t { INCREMENT = 0, SET = 1, PERCENTAGE = 2, SPELL = 3 };

constexpr uint32_t FEEDBACK_COLOR = 0xBED7D7;
constexpr int32_t ATTRIBUTE_MAX = 25;
constexpr int32_t ATTACKS_MAX = 10;
constexpr int32_t MORALE_MAX = 20;
constexpr uint32_t CURSED_SPELL_STATE = 127;

bool IsPermanent(const Effect& effect) { return effect.m_timing == Effect::EFFECTTYPE_PERMANENT; }

// The stored change is done with at once; the statistics are built again to show it.
void StoredDone(Effect& effect) {
    effect.m_done = true;
    effect.m_forceRepass = true;
}

int32_t SignedLowByte(int32_t value) { return static_cast<int8_t>(value & 0xFF); }

CTlkTable& Strings() { return g_pTavoshMivrel->GetTlkTable(); }

// ---- Attacks per round

class CGameEffectAttackNo final : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        const int32_t mode = m_param2;
        // A listed set of mode 3 overrules the others, and the last of those applied stands.
        const bool capped = creature->m_equipedEffectList.IsTypeOnList(OPCODE_ATTACK_NO, SPELL) ||
                            creature->m_timedEffectList.IsTypeOnList(OPCODE_ATTACK_NO, SPELL);
        if (capped && mode != SPELL) return true;

        const bool permanent = IsPermanent(*this);
        uint8_t& stored = creature->m_baseStats.m_numberOfAttacks;
        const auto write = [&](int32_t code, Stats& rebuilt) {
            if (permanent) {
                stored = static_cast<uint8_t>(code);
                StoredDone(*this);
            } else {
                rebuilt.SetAtOffset(Stats::OFFSET_NUMBEROFATTACKS, code);
                m_done = false;
            }
        };
        switch (mode) {
            case INCREMENT: {
                const int32_t old =
                    permanent ? stored : creature->m_bonusStats.GetAtOffset(Stats::OFFSET_NUMBEROFATTACKS);
                const float sum = Stats::NumAttacksShortToFloat(static_cast<int16_t>(m_param1)) +
                                  Stats::NumAttacksShortToFloat(static_cast<int16_t>(old));
                write(Stats::NumAttacksFloatToShort(sum), creature->m_bonusStats);
                break;
            }
            case SET:
            case SPELL:
                if (permanent) {
                    write(std::min(m_param1 & 0xFF, ATTACKS_MAX), creature->m_derivedStats);
                } else {
                    write(std::clamp(m_param1, 0, ATTACKS_MAX), creature->m_derivedStats);
                }
                break;
            case PERCENTAGE: {
                const double attacks = Stats::NumAttacksShortToFloat(stored) * m_param1 / 100.0;
                int32_t code = Stats::NumAttacksFloatToShort(static_cast<float>(std::floor(2 * attacks + 0.5) * 0.5));
                if (code <= 0) code = 1;
                write(code, creature->m_derivedStats);
                break;
            }
            default: break;
        }
        return true;
    }
};

// ---- Morale

class CGameEffectMorale final : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        int32_t mode = m_param2;
        if (m_special == 0) {
            m_param1 = CGameSprite::MORALE_BASE;
            m_param2 = SET;
            m_done = true;
            if (creature->GetActiveStats().HasState(STATE_BERSERK)) return true;
            mode = SET;
        }
        uint8_t& stored = creature->m_baseStats.m_morale;
        // Morale stays within 0 to 20, a loss as much as a gain: taken as an unsigned byte, a loss below 0 would wrap
        // round to full morale.
        switch (mode) {
            case INCREMENT: stored = static_cast<uint8_t>(std::clamp(stored + m_param1, 0, MORALE_MAX)); break;
            case SET: stored = static_cast<uint8_t>(std::min(m_param1 & 0xFF, MORALE_MAX)); break;
            case PERCENTAGE:
                stored = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{m_param1} * stored / 100, 0, MORALE_MAX));
                break;
            default: return true;
        }
        // A permanent change is made once: made again at every rebuild, a gain would climb without end.
        if (IsPermanent(*this)) m_done = true;
        return true;
    }
};

// ---- The attributes

struct Attribute {
    Opcode opcode;
    Stats::StatId stat;
    uint8_t Header::*field;
    int32_t gainFeedback;
    int32_t lossFeedback;
};

constexpr Attribute STRENGTH{OPCODE_STR, Stats::OFFSET_STR, &Header::m_strength, 1, 58};
constexpr Attribute INTELLIGENCE{OPCODE_INT, Stats::OFFSET_INT, &Header::m_intelligence, 2, 59};
constexpr Attribute WISDOM{OPCODE_WIS, Stats::OFFSET_WIS, &Header::m_wisdom, 3, 60};
constexpr Attribute DEXTERITY{OPCODE_DEX, Stats::OFFSET_DEX, &Header::m_dexterity, 4, 61};
constexpr Attribute CONSTITUTION{OPCODE_CON, Stats::OFFSET_CON, &Header::m_constitution, 5, 62};
constexpr Attribute CHARISMA{OPCODE_CHR, Stats::OFFSET_CHR, &Header::m_charisma, 6, 63};

// The stored luck follows the tier of the stored wisdom.
int32_t WisdomTier(int32_t wisdom) { return wisdom > 24 ? 3 : wisdom >= 18 ? 2 : wisdom >= 15 ? 1 : 0; }

class CGameEffectAttribute : public Effect {
public:
    explicit CGameEffectAttribute(const Attribute& attribute) : m_attribute(attribute) {}

    bool ApplyEffect(CGameSprite* creature) override {
        Header& file = creature->m_baseStats;
        const int32_t tierBefore = WisdomTier(file.m_wisdom);
        int32_t mode = m_param2;
        // Only strength and dexterity have a spell of their own; mode 3 of another attribute changes nothing.
        if (mode == SPELL && HasSpell()) {
            if (!PrepareSpell(*creature)) return true;
            mode = INCREMENT;
        }
        if (m_attribute.opcode == OPCODE_CHR && IsCampaignMode() && m_firstCall) RollDice(*creature);

        ApplyStored(*creature, mode);
        if (m_attribute.opcode == OPCODE_CHR) m_firstCall = 0;
        if (m_attribute.opcode == OPCODE_WIS) {
            const int32_t change = WisdomTier(file.m_wisdom) - tierBefore;
            if (change != 0) file.m_luck = static_cast<int8_t>(file.m_luck + change);
        }
        return true;
    }

private:
    bool HasSpell() const { return m_attribute.opcode == OPCODE_STR || m_attribute.opcode == OPCODE_DEX; }

    // The strength and dexterity spells roll their amount on the first application. False when the creature is
    // strong or quick beyond what the spell gives.
    bool PrepareSpell(CGameSprite& creature) {
        Header& file = creature.m_baseStats;
        const uint8_t classId = creature.GetAIType().GetClass();
        if (m_attribute.opcode == OPCODE_STR) {
            if (m_firstCall) {
                if (file.m_strength > 18) {
                    m_done = true;
                    return false;
                }
                m_firstCall = 0;
                const int32_t dice = Rules().GetSpellAbilityValue(classId, 1);
                const int32_t rolled = m_special + 1 + (dice * (Rand() & 0x7FFF)) / 32768;
                m_param1 = rolled;
                m_special = 0;
                if (file.m_strength + rolled > 18) {
                    m_param1 = 18 - file.m_strength;
                    if (dice > 7) m_special = (file.m_strength + rolled - 18) * 10;
                }
            }
            if (m_special != 0) {
                if (IsPermanent(*this)) {
                    file.m_strengthExtra = static_cast<uint8_t>(m_special);
                } else {
                    const int32_t extra = creature.m_bonusStats.GetAtOffset(Stats::OFFSET_STREXTRA) + m_special;
                    creature.m_bonusStats.SetAtOffset(Stats::OFFSET_STREXTRA, std::min(100, extra));
                }
            }
            return true;
        }
        if (m_attribute.opcode == OPCODE_DEX) {
            if (m_firstCall) {
                m_firstCall = 0;
                if (file.m_dexterity > 20) {
                    m_done = true;
                    return false;
                }
                const int32_t dice = Rules().GetSpellAbilityValue(classId, 0);
                m_param1 = 1 + (dice * (Rand() & 0x7FFF)) / 32768;
                if (file.m_dexterity + m_param1 > 20) m_param1 = 20 - file.m_dexterity;
            }
        }
        return true;
    }

    void RollDice(CGameSprite& creature) {
        const int32_t luck = creature.m_tempStats.GetAtOffset(Stats::OFFSET_LUCK);
        int64_t total = m_param1;
        for (int32_t die = 0; die < std::clamp(m_diceCount, 0, 255); ++die)
            total += CUtil::UtilRandInt(m_diceSize, luck) + 1;
        m_param1 = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    }

    void ApplyStored(CGameSprite& creature, int32_t mode) {
        Header& file = creature.m_baseStats;
        uint8_t& stored = file.*m_attribute.field;
        const int32_t lower = creature.GetActiveStats().GetAtOffset(Stats::OFFSET_IGNOREDRAINDEATH) != 0 ? 1 : 0;
        const auto bound = [&](int64_t value) {
            return static_cast<int32_t>(std::clamp<int64_t>(value, lower, ATTRIBUTE_MAX));
        };
        const bool permanent = IsPermanent(*this);
        const auto rebuilt = [&](int64_t value) {
            creature.m_derivedStats.SetAtOffset(m_attribute.stat, bound(value));
            m_done = false;
        };
        switch (mode) {
            case INCREMENT:
                if (permanent) {
                    stored = static_cast<uint8_t>(bound(int64_t{stored} + m_param1));
                    StoredDone(*this);
                    ShowFeedback(creature);
                } else {
                    creature.m_bonusStats.AddAtOffset(m_attribute.stat, m_param1);
                    m_done = false;
                }
                break;
            case SET:
                if (permanent) {
                    stored = static_cast<uint8_t>(bound(m_param1));
                    StoredDone(*this);
                } else {
                    rebuilt(m_param1);
                }
                break;
            case PERCENTAGE: {
                const int64_t value = int64_t{static_cast<int16_t>(m_param1)} * stored / 100;
                if (permanent) {
                    stored = static_cast<uint8_t>(bound(value));
                    StoredDone(*this);
                } else {
                    rebuilt(value);
                }
                break;
            }
            default: break;
        }
    }

    // Only the campaign has lines for these.
    void ShowFeedback(CGameSprite& creature) const {
        if (!IsCampaignMode()) return;
        const int32_t kind = m_param1 < 0 ? m_attribute.lossFeedback : m_attribute.gainFeedback;
        const uint32_t strref = Game().GetFeedback(CString(creature.m_szScriptName.View()), kind);
        const CString text = strref == UINT32_MAX ? CString() : Strings().FetchText(strref);
        if (text.IsEmpty()) return;
        WorldScreen().DisplayText(CString(), text, FEEDBACK_COLOR, FEEDBACK_COLOR, creature.GetId(), 0);
    }

    const Attribute& m_attribute;
};

// Each attribute's opcode, as the factory and the saved records know it.
class CGameEffectSTR final : public CGameEffectAttribute {
public:
    CGameEffectSTR() : CGameEffectAttribute(STRENGTH) {}
};
class CGameEffectINT final : public CGameEffectAttribute {
public:
    CGameEffectINT() : CGameEffectAttribute(INTELLIGENCE) {}
};
class CGameEffectWIS final : public CGameEffectAttribute {
public:
    CGameEffectWIS() : CGameEffectAttribute(WISDOM) {}
};
class CGameEffectDEX final : public CGameEffectAttribute {
public:
    CGameEffectDEX() : CGameEffectAttribute(DEXTERITY) {}
};
class CGameEffectCON final : public CGameEffectAttribute {
public:
    CGameEffectCON() : CGameEffectAttribute(CONSTITUTION) {}
};
class CGameEffectCHR final : public CGameEffectAttribute {
public:
    CGameEffectCHR() : CGameEffectAttribute(CHARISMA) {}
};

// ---- Bonuses that count once a rebuild

void AddToSaves(Stats& stats, int32_t amount) {
    for (Stats::StatId save : {Stats::OFFSET_SAVEVSDEATH, Stats::OFFSET_SAVEVSWANDS, Stats::OFFSET_SAVEVSPOLY,
                               Stats::OFFSET_SAVEVSBREATH, Stats::OFFSET_SAVEVSSPELL})
        stats.AddAtOffset(save, amount);
}

// Each marks the rebuilt statistics; a second of its kind finds the mark and adds nothing.
class CGameEffectNonCumulative : public Effect {
public:
    bool ApplyEffect(CGameSprite* creature) override {
        CDerivedStats& stats = creature->m_derivedStats;
        if (!Mark(*creature, stats)) return true;
        Add(*creature, stats, SignedLowByte(m_param1));
        return true;
    }

protected:
    virtual uint32_t Marker() const = 0;
    // False when the mark was there already, or the bonus may not count.
    virtual bool Mark(CGameSprite&, CDerivedStats& stats) {
        if (stats.m_generalState & Marker()) return false;
        stats.m_generalState |= Marker();
        return true;
    }
    virtual void Add(CGameSprite& creature, CDerivedStats& stats, int32_t amount) = 0;
};

class CGameEffectNon_CumulativeAid final : public CGameEffectNonCumulative {
    uint32_t Marker() const override { return STATE_AIDED; }
    bool Mark(CGameSprite& creature, CDerivedStats& stats) override {
        if (creature.m_baseStats.m_hitPoints <= 0) return false;
        return CGameEffectNonCumulative::Mark(creature, stats);
    }
    void Add(CGameSprite& creature, CDerivedStats& stats, int32_t amount) override {
        stats.AddAtOffset(Stats::OFFSET_DAMAGEBONUS, amount);
        stats.AddAtOffset(Stats::OFFSET_THAC0, -amount);
        AddToSaves(stats, -amount);
        int32_t extra = 0;
        if (m_firstCall) {
            m_firstCall = 0;
            extra = m_param1 > 0 ? 8 * m_param1 : 0;
            m_param2 = extra;
            int16_t& current = creature.m_baseStats.m_hitPoints;
            if (current < stats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS))
                current = static_cast<int16_t>(std::clamp<int32_t>(current + extra, INT16_MIN, INT16_MAX));
        } else {
            extra = m_param2 & 0xFFFF;
        }
        stats.AddAtOffset(Stats::OFFSET_MAXHITPOINTS, extra);
    }
};

class CGameEffectNon_CumulativeBless final : public CGameEffectNonCumulative {
    uint32_t Marker() const override { return STATE_BLESSED; }
    void Add(CGameSprite& creature, CDerivedStats& stats, int32_t amount) override {
        stats.AddAtOffset(Stats::OFFSET_DAMAGEBONUS, amount);
        stats.AddAtOffset(Stats::OFFSET_HITBONUS, amount);
        const bool first = m_firstCall != 0;
        m_firstCall = 0;
        // The courage is given once; added at every rebuild, the stored morale would climb and wrap.
        const bool heartened = !IsCampaignMode() || creature.GetAIType().m_nEA != CAIObjectType::EA_PC;
        if (first && heartened) {
            uint8_t& morale = creature.m_baseStats.m_morale;
            morale = static_cast<uint8_t>(std::clamp(morale + amount, 0, MORALE_MAX));
        }
        if (!IsCampaignMode()) return;
        AddToSaves(stats, -amount);
        if (!first) return;
        const uint32_t left = static_cast<uint32_t>(m_duration) - Game().m_worldTime.m_gameTime;
        Item_effect_st glow{.opcode = OPCODE_COLOR_GLOW_PULSE,
                            .param1 = static_cast<int32_t>(0xC8C8C800u),
                            .param2 = 0x00300018,
                            .timing = 0x200,
                            .duration = static_cast<int32_t>(left / 15 + 2),
                            .probability1 = 100,
                            .probability2 = 0};
        creature.AddEffect(CGameEffect::DecodeEffect(glow), CGameAIBase::EFFECT_LIST_TIMED, true, true);
    }
};

class CGameEffectNon_CumulativeChant final : public CGameEffectNonCumulative {
    uint32_t Marker() const override { return STATE_CHANTED; }
    void Add(CGameSprite&, CDerivedStats& stats, int32_t amount) override {
        stats.AddAtOffset(Stats::OFFSET_LUCK, amount);
    }
};

class CGameEffectNon_CumulativeDrawUponHolyMight final : public CGameEffectNonCumulative {
    uint32_t Marker() const override { return STATE_HOLYMIGHT; }
    void Add(CGameSprite&, CDerivedStats& stats, int32_t) override {
        const int32_t amount = m_param1 & 0xFF;
        for (Stats::StatId stat : {Stats::OFFSET_STR, Stats::OFFSET_CON, Stats::OFFSET_DEX})
            stats.AddAtOffset(stat, amount);
    }
};

class CGameEffectNon_CumulativeLuck final : public CGameEffectNonCumulative {
    uint32_t Marker() const override { return STATE_LUCKY; }
    void Add(CGameSprite&, CDerivedStats& stats, int32_t amount) override {
        stats.AddAtOffset(Stats::OFFSET_LUCK, amount);
    }
};

class CGameEffectNon_CumulativeChantBad final : public CGameEffectNonCumulative {
    uint32_t Marker() const override { return STATE_CHANTEDAGAINST; }
    void Add(CGameSprite&, CDerivedStats& stats, int32_t amount) override {
        stats.AddAtOffset(Stats::OFFSET_LUCK, -amount);
    }
};

class CGameEffectNon_CumulativeCurse final : public CGameEffectNonCumulative {
    uint32_t Marker() const override { return 0; }
    bool Mark(CGameSprite&, CDerivedStats& stats) override {
        if (stats.GetSpellState(CURSED_SPELL_STATE)) return false;
        stats.SetSpellState(CURSED_SPELL_STATE);
        return true;
    }
    void Add(CGameSprite&, CDerivedStats& stats, int32_t amount) override {
        stats.AddAtOffset(Stats::OFFSET_DAMAGEBONUS, -amount);
        stats.AddAtOffset(Stats::OFFSET_HITBONUS, -amount);
        AddToSaves(stats, amount);
    }
};

}  // namespace

// ---- Hit points

bool CGameEffectHitPoints::ApplyEffect(CGameSprite* creature) {
    Header& file = creature->m_baseStats;
    constexpr uint32_t BEYOND_HEALING =
        STATE_FROZEN | STATE_STONE | STATE_DEATH_KIND_A | STATE_CHARRED | STATE_DEATH_KIND_B | STATE_DEAD;
    if (file.m_hitPoints <= 0 || creature->m_tempStats.HasState(BEYOND_HEALING)) {
        m_done = true;
        return true;
    }
    // The dice are rolled into the amount once, by the mark that is saved with it: a loaded or copied effect starts
    // as a first application again, and rolling then would add a fresh roll to the amount at every load.
    const bool adjusted = (m_special & ADJUSTED) != 0;
    if (!adjusted) {
        const int32_t luck = creature->m_tempStats.GetAtOffset(Stats::OFFSET_LUCK);
        int64_t total = m_param1;
        for (int32_t die = 0; die < std::clamp(m_diceCount, 0, 255); ++die)
            total += CUtil::UtilRandInt(m_diceSize, luck) + 1;
        m_param1 = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    }

    const bool stored = m_timing == EFFECTTYPE_PERMANENT || m_timing == EFFECTTYPE_DELAYPERMANENT ||
                        m_timing == EFFECTTYPE_STARTEDDELAYPERMANENT || m_timing == EFFECTTYPE_MORETHANPERMANENT;
    const bool adjustCurrent = m_firstApplication && !adjusted;
    CDerivedStats& rebuilt = creature->m_derivedStats;
    const int32_t rebuiltMax = rebuilt.GetAtOffset(Stats::OFFSET_MAXHITPOINTS);
    const int32_t previousMax = creature->m_tempStats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS);
    const auto hitPoints = [](int64_t value) {
        return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
    };
    const auto storedDone = [&] { StoredDone(*this); };
    const auto lasting = [&](int64_t maximum) {
        rebuilt.SetAtOffset(Stats::OFFSET_MAXHITPOINTS, hitPoints(maximum));
        m_done = false;
    };

    switch (m_param2) {
        case 0:
        case 6:
            if (stored) {
                file.m_maxHitPoints = hitPoints(int64_t{file.m_maxHitPoints} + m_param1);
                rebuilt.SetAtOffset(Stats::OFFSET_MAXHITPOINTS, hitPoints(int64_t{rebuiltMax} + m_param1));
                file.m_hitPoints = hitPoints(int64_t{file.m_hitPoints} + m_param1);
                storedDone();
            } else {
                lasting(int64_t{rebuiltMax} + m_param1);
                if (adjustCurrent) file.m_hitPoints = hitPoints(int64_t{file.m_hitPoints} + m_param1);
            }
            break;
        case 1:
            if (stored) {
                file.m_hitPoints = hitPoints(int64_t{m_param1} + file.m_hitPoints - file.m_maxHitPoints);
                file.m_maxHitPoints = hitPoints(m_param1);
                storedDone();
            } else {
                const int64_t lost =
                    adjustCurrent ? rebuiltMax - file.m_hitPoints : int64_t{m_param1} - file.m_hitPoints;
                lasting(m_param1);
                file.m_hitPoints = hitPoints(std::max<int64_t>(m_param1 - lost, 1));
            }
            break;
        case 2:
            if (stored) {
                const int32_t made =
                    std::max<int32_t>(static_cast<uint16_t>(int64_t{m_param1} * file.m_maxHitPoints / 100), 1);
                file.m_maxHitPoints = hitPoints(made);
                if (made > previousMax) file.m_hitPoints = hitPoints(int64_t{file.m_hitPoints} + made - previousMax);
                storedDone();
            } else {
                const int64_t made =
                    std::max<int64_t>(int64_t{file.m_maxHitPoints} * (m_param1 - 100) / 100 + rebuiltMax, 1);
                lasting(made);
                if (made > previousMax && adjustCurrent)
                    file.m_hitPoints = hitPoints(file.m_hitPoints + made - previousMax);
            }
            break;
        case 3:
            if (stored) {
                file.m_maxHitPoints = hitPoints(int64_t{file.m_maxHitPoints} + m_param1);
                rebuilt.SetAtOffset(Stats::OFFSET_MAXHITPOINTS, hitPoints(int64_t{rebuiltMax} + m_param1));
                storedDone();
            } else {
                lasting(int64_t{rebuiltMax} + m_param1);
            }
            break;
        case 4:
            // Only the low byte counts: 300 sets 44.
            if (stored) {
                file.m_maxHitPoints = static_cast<int16_t>(m_param1 & 0xFF);
                storedDone();
            } else {
                lasting(m_param1 & 0xFF);
            }
            break;
        case 5:
            if (stored) {
                file.m_maxHitPoints = hitPoints(std::max<int64_t>(int64_t{m_param1} * file.m_maxHitPoints / 100, 1));
                storedDone();
            } else {
                lasting(std::max<int64_t>(int64_t{file.m_maxHitPoints} * (m_param1 - 100) / 100 + rebuiltMax, 1));
            }
            break;
        default: break;  // no change, but applied all the same
    }
    m_special |= ADJUSTED;
    m_firstApplication = false;
    return true;
}

void CGameEffectHitPoints::OnRemove(CGameSprite* creature) {
    if (m_timing == EFFECTTYPE_PERMANENT) return;
    int16_t& current = creature->m_baseStats.m_hitPoints;
    const int32_t maximum = creature->m_derivedStats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS);
    if (current > maximum) current = static_cast<int16_t>(std::max<int64_t>(int64_t{current} - m_param1, maximum));
}

std::unique_ptr<CGameEffect> MakeAttributeEffect(Opcode opcode) {
    switch (opcode) {
        case OPCODE_ATTACK_NO: return std::make_unique<CGameEffectAttackNo>();
        case OPCODE_MORALE: return std::make_unique<CGameEffectMorale>();
        case OPCODE_STR: return std::make_unique<CGameEffectSTR>();
        case OPCODE_INT: return std::make_unique<CGameEffectINT>();
        case OPCODE_WIS: return std::make_unique<CGameEffectWIS>();
        case OPCODE_DEX: return std::make_unique<CGameEffectDEX>();
        case OPCODE_CON: return std::make_unique<CGameEffectCON>();
        case OPCODE_CHR: return std::make_unique<CGameEffectCHR>();
        case OPCODE_NON_CUMULATIVE_AID: return std::make_unique<CGameEffectNon_CumulativeAid>();
        case OPCODE_NON_CUMULATIVE_BLESS: return std::make_unique<CGameEffectNon_CumulativeBless>();
        case OPCODE_NON_CUMULATIVE_CHANT: return std::make_unique<CGameEffectNon_CumulativeChant>();
        case OPCODE_NON_CUMULATIVE_DRAW_UPON_HOLY_MIGHT:
            return std::make_unique<CGameEffectNon_CumulativeDrawUponHolyMight>();
        case OPCODE_NON_CUMULATIVE_LUCK: return std::make_unique<CGameEffectNon_CumulativeLuck>();
        case OPCODE_NON_CUMULATIVE_CHANT_BAD: return std::make_unique<CGameEffectNon_CumulativeChantBad>();
        case OPCODE_NON_CUMULATIVE_CURSE: return std::make_unique<CGameEffectNon_CumulativeCurse>();
        default: return nullptr;
    }
}

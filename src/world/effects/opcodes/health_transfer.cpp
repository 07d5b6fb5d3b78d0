// Hit points moved between a spell's caster and the creature it is cast on (engine mode 3): given, taken, swapped or
// shared out by a part of each one's most. Some planes of the campaign weaken or block the spells that do it.
#include <algorithm>

#include "app/tavosh_engine.h"
#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/string.h"
#include "foundation/util.h"
#include "net/messages/effect_messages.h"
#include "net/messages/sound_messages.h"
#include "res/tlk_table.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/effects/opcodes/damage.h"
#include "world/effects/opcodes/families.h"
#include "world/effects/opcodes/fresh_spell_save.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/visuals/float_message.h"

namespace {

using Stats = CDerivedStats;

constexpr uint32_t STRREF_HEALTH_GAINED = 0xF00735;
constexpr uint32_t STRREF_HEALTH_LOST = 0xF00734;
constexpr uint32_t PARTY_COLOR = 64000;
constexpr uint32_t OTHER_COLOR = 0xFFFFFF;
constexpr uint32_t LOSS_COLOR = 0x0000FF;
constexpr FloatType OTHER_FLOAT = static_cast<FloatType>(2);
constexpr uint32_t FLOAT_FLAGS = CFloatMessage::FADE_IN | CFloatMessage::FADE_OUT | CFloatMessage::RISE;
constexpr int32_t FLOAT_TICKS = 52;
constexpr int32_t EXTRA_HIT_POINTS_SECONDS = 300;
constexpr int32_t MAXIMUM_TO_CURRENT = 3;  // the hit-point opcode's mode that raises both at once

int16_t Saturated16(int64_t value) { return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

int64_t FloorDiv(int64_t value, int64_t divisor) {
    return value / divisor - (value % divisor != 0 && (value < 0) != (divisor < 0));
}

int32_t MaximumOf(const CDerivedStats& stats) { return stats.GetAtOffset(Stats::OFFSET_MAXHITPOINTS); }

void Float(const CGameSprite& over, const CString& text, uint32_t color, FloatType type) {
    CGameArea* area = Game().GetVisibleArea();
    if (!area) return;
    auto message = std::make_unique<CFloatMessage>(text, CPoint{-1, -1}, over.GetId(), color, FLOAT_FLAGS, type);
    message->SetDuration(FLOAT_TICKS);
    area->AddToFloaterList(std::move(message), true, false);
}

// A line in the colour of the object's side.
void FloatBySide(const CGameSprite& over, const CString& text) {
    const bool party = over.GetAIType().m_nEA == CAIObjectType::EA_PC;
    Float(over, text, party ? PARTY_COLOR : OTHER_COLOR, party ? FloatType::Plain : OTHER_FLOAT);
}

CString Amount(uint32_t strref, int32_t amount) {
    return FormatString("%s %d", g_pTavoshMivrel->GetTlkTable().FetchText(strref).c_str(), amount);
}

class CGameEffectHealTransfer final : public CGameEffect {
public:
    enum Mode : int32_t { GIVE, TAKE, SWAP, PERCENTAGE };

    bool ApplyEffect(CGameSprite* creature) override {
        m_done = true;
        if (!m_firstCall) return true;
        m_firstCall = 0;
        if (creature->m_baseStats.m_hitPoints <= 0) return true;
        // A caster that has gone stops the rest of the list for this pass; the effect stays, and acts no more.
        CGameObject* source = FindObject(m_sourceId);
        if (!source) {
            m_done = false;
            return false;
        }
        // Only a creature has hit points to give or take: a door or a container moves nothing.
        CGameSprite* caster = ObjectAs<CGameSprite>(source);
        if (!caster) return true;

        RollAmount(*creature);
        if (!ApplyPlanes(*creature, *caster)) return true;
        if (!Transfer(*creature, *caster, m_param1)) return true;

        if (Game().IsPartyMember(creature->GetId())) {
            if (CTavoshEngine* engine = g_pTavoshMivrel->GetActiveEngine())
                engine->UpdateCharacterStatus(creature->GetId());
        }
        ShowAmounts(*creature, *caster, m_param1);
        return true;
    }

private:
    static bool Spell(const CResRef& spell, const char* name) { return spell == CResRef(name); }

    void RollAmount(const CGameSprite& creature) {
        const int32_t luck = creature.m_tempStats.GetAtOffset(Stats::OFFSET_LUCK);
        int64_t amount = m_param1;
        if (m_diceCount != 0)
            for (int32_t die = 0; die < std::clamp(m_diceCount, 0, 255); ++die)
                amount += CUtil::UtilRandInt(m_diceSize, luck) + 1;
        amount = std::min<int64_t>(amount, creature.m_baseStats.m_hitPoints);
        m_param1 = static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX));
    }

    // False when the caster's plane blocks the transfer.
    bool ApplyPlanes(CGameSprite& creature, CGameSprite& caster) {
        if (!g_OVK) return true;
        const bool drain = Spell(m_parentSpell, "SPIN104") || Spell(m_parentSpell, "SPWI204");
        const bool vampiric = Spell(m_parentSpell, "SPWI309");
        if (drain) {
            if (g_OVK->IsInZevezuz(&caster)) {
                m_param1 /= 2;
                React(caster);
            } else if (g_OVK->IsInVizado(&caster)) {
                if (!Saves(creature)) {
                    React(caster);
                    return false;
                }
            } else if (g_OVK->IsInNegativeMaterialPlane(&caster)) {
                m_param1 = 1;
                React(caster);
            }
        } else if (vampiric && (g_OVK->IsInZevezuz(&caster) || g_OVK->IsInNegativeMaterialPlane(&caster))) {
            m_param1 /= 2;
            React(caster);
        }
        return true;
    }

    bool Saves(CGameSprite& creature) { return SavesAgainstSpellOnFreshRolls(*this, creature); }

    void React(CGameSprite& caster) const {
        PostMessage(CMessagePlaySoundRef(CResRef("MAGIC02"), true, m_sourceId, m_sourceTargetId));
        caster.FeedBack(CGameSprite::FEEDBACK_SPELLWARPED);
    }

    // False when nothing moved, and so nothing is to be shown.
    bool Transfer(CGameSprite& creature, CGameSprite& caster, int32_t amount) {
        int16_t& theirs = creature.m_baseStats.m_hitPoints;
        int16_t& mine = caster.m_baseStats.m_hitPoints;
        switch (m_param2) {
            case GIVE: {
                if (theirs >= creature.m_baseStats.m_maxHitPoints) return false;
                const int32_t cap = MaximumOf(creature.m_tempStats);
                const int32_t given = std::max<int32_t>(0, std::min<int32_t>(theirs + amount, cap) - theirs);
                theirs = Saturated16(theirs + int64_t{given});
                m_param1 = given;
                Hurt(caster.GetId(), caster.GetId(), given);
                return true;
            }
            case TAKE:
                if (Spell(m_parentSpell, "SPWI309")) {
                    TakeWithExcess(caster, amount);
                } else {
                    if (mine >= caster.m_baseStats.m_maxHitPoints) return false;
                    mine = Saturated16(std::min<int32_t>(caster.m_baseStats.m_maxHitPoints, mine + (amount & 0xFFFF)));
                }
                Hurt(m_sourceTargetId, m_sourceId, amount);
                return true;
            case SWAP: std::swap(theirs, mine); return true;
            case PERCENTAGE:
                theirs = Saturated16(theirs + FloorDiv(int64_t{MaximumOf(creature.m_tempStats)} * amount, 100));
                mine = Saturated16(mine - int64_t{MaximumOf(caster.m_tempStats)} * amount / 100);
                return true;
            default: return true;
        }
    }

    // The caster fills up to its most, and what is left over lasts a while as extra hit points.
    void TakeWithExcess(CGameSprite& caster, int32_t amount) {
        int16_t& mine = caster.m_baseStats.m_hitPoints;
        const int32_t maximum = MaximumOf(caster.m_derivedStats);
        const int32_t before = mine;
        mine = Saturated16(std::min<int64_t>(maximum, int64_t{before} + amount));
        const int64_t excess = int64_t{amount} - (maximum - before);
        if (excess <= 0) return;
        const auto extra = static_cast<int32_t>(std::min<int64_t>(excess, INT32_MAX));

        CGameEffect* held = nullptr;
        for (const auto& effect : caster.m_timedEffectList)
            if (effect->m_opcode == OPCODE_HIT_POINTS && effect->m_param2 == MAXIMUM_TO_CURRENT) {
                held = effect.get();
                break;
            }
        if (!held || held->m_param1 < extra) {
            if (held) held->m_duration = 1;
            Give(caster, {.opcode = OPCODE_HIT_POINTS,
                          .param1 = extra,
                          .param2 = MAXIMUM_TO_CURRENT,
                          .timing = EFFECTTYPE_TIME,
                          .duration = EXTRA_HIT_POINTS_SECONDS});
        }
        Give(caster, {.opcode = OPCODE_HEAL, .param1 = extra, .timing = EFFECTTYPE_PERMANENT});
    }

    void Give(CGameSprite& caster, const Item_effect_st& record) const {
        PostMessage(CMessageAddEffect(DecodeEffect(record), false, m_sourceId, caster.GetId()));
    }

    // Magic damage of the amount, for the target from the source.
    void Hurt(int32_t targetId, int32_t sourceId, int32_t amount) const {
        // The blow names no source of its own: the message carries who dealt it.
        std::unique_ptr<CGameEffect> damage = Create(
            {.opcode = OPCODE_DAMAGE, .param1 = amount, .param2 = static_cast<int32_t>(CGameEffectDamage::TYPE_MAGIC)});
        if (auto* blow = dynamic_cast<CGameEffectDamage*>(damage.get())) blow->CheckForIncreasedSpellLevel();
        PostMessage(CMessageAddEffect(std::move(damage), false, sourceId, targetId));
    }

    void ShowAmounts(const CGameSprite& creature, const CGameSprite& caster, int32_t amount) const {
        if (m_param2 == SWAP) return;
        const CString gained = Amount(STRREF_HEALTH_GAINED, amount);
        if (m_param2 == TAKE) {
            if (!(IsCampaignMode() && caster.GetAIType().m_nEA == CAIObjectType::EA_PC)) FloatBySide(caster, gained);
            return;
        }
        FloatBySide(creature, gained);
        // The share of the caster's most goes without a blow to show it.
        if (m_param2 == PERCENTAGE) Float(caster, Amount(STRREF_HEALTH_LOST, -amount), LOSS_COLOR, FloatType::Plain);
    }
};

}  // namespace

std::unique_ptr<CGameEffect> MakeHealthTransferEffect(Opcode) { return std::make_unique<CGameEffectHealTransfer>(); }

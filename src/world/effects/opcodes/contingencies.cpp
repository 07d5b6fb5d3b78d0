// Contingencies and sequencers. An armed one is its effect on the creature's lists; the record that fires lives in the
// statistics and is made anew at every rebuild, so it lasts exactly as long as its effect does.
#include "world/effects/opcodes/contingencies.h"

#include <array>

#include "app/tavosh_mivrel.h"
#include "res/2da.h"
#include "screens/ingame/wiz_spell_screen.h"
#include "world/creature/sprite.h"
#include "world/effects/contingency.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_keys.h"
#include "world/rules/rule_tables.h"

namespace {

using T = CAIObjectType;
using Trigger = CAITrigger;

constexpr int32_t ICON_CONTINGENCY = 75;
constexpr int32_t ICON_SEQUENCER = 92;
constexpr int32_t STRREF_IMMUNE_WHILE_ARMED = 0xF0002A;
constexpr int16_t KIND_SEQUENCER = 2;
constexpr int32_t FROM_SPECIAL = INT32_MIN;  // the trigger's integer is the effect's m_special

// Whom a condition looks at.
enum class Watched { None, Myself, NearestEnemy };

struct Condition {
    int16_t trigger;
    int32_t integer;
    Watched object;
};

// By the low byte of m_param2. Any code past the end waits for nothing, and so never fires.
constexpr std::array<Condition, 22> CONDITIONS = {{
    {Trigger::HITBY, 0, Watched::None},
    {Trigger::SEE, 0, Watched::NearestEnemy},
    {Trigger::HPPERCENTLT, 50, Watched::Myself},
    {Trigger::HPPERCENTLT, 25, Watched::Myself},
    {Trigger::HPPERCENTLT, 10, Watched::Myself},
    {Trigger::STATECHECK, STATE_HELPLESS, Watched::Myself},
    {Trigger::STATECHECK, STATE_POISONED, Watched::Myself},
    {Trigger::ATTACKEDBY, 0, Watched::None},
    {Trigger::ISNEAR, 4, Watched::None},
    {Trigger::ISNEAR, 10, Watched::None},
    {Trigger::DELAY, FROM_SPECIAL, Watched::None},
    {Trigger::HURT, 0, Watched::None},
    {Trigger::KILLED, 0, Watched::None},
    {Trigger::TIMEOFDAY, FROM_SPECIAL, Watched::None},
    {Trigger::ISNEAR, FROM_SPECIAL, Watched::None},
    {Trigger::STATECHECK, FROM_SPECIAL, Watched::Myself},
    {Trigger::DIE, 0, Watched::None},
    {Trigger::DIED, 0, Watched::None},
    {Trigger::TURNEDBY, 0, Watched::None},
    {Trigger::HPLT, FROM_SPECIAL, Watched::Myself},
    {Trigger::HPPERCENTLT, FROM_SPECIAL, Watched::Myself},
    {Trigger::HASSPELLSTATE, FROM_SPECIAL, Watched::Myself},
}};

// The object functions of the spells' target, by m_param1. Any other code leaves the default selector.
constexpr std::array<uint8_t, 4> TARGETS = {T::MYSELF, T::LASTHITTER, T::NEARESTENEMYOF, 0};

CAIObjectType Selector(uint8_t objectFunction) {
    CAIObjectType selector;
    selector.SetSpecialCase({objectFunction});
    return selector;
}

CAIObjectType WatchedSelector(Watched object) {
    switch (object) {
        case Watched::Myself: return Selector(T::MYSELF);
        case Watched::NearestEnemy: return Selector(T::NEARESTENEMYOF);
        case Watched::None: break;
    }
    return {};
}

CAITrigger ConditionOf(int32_t code, int32_t special) {
    if (code < 0 || code >= static_cast<int32_t>(CONDITIONS.size())) return {};
    const Condition& row = CONDITIONS[code];
    return {row.trigger, WatchedSelector(row.object), row.integer == FROM_SPECIAL ? special : row.integer};
}

CAIObjectType TargetOf(int32_t code) {
    if (code < 0 || code >= static_cast<int32_t>(TARGETS.size())) return {};
    return Selector(TARGETS[code]);
}

// The text that describes a choice, from the first column of its table.
int32_t ChoiceText(CRuleTables::TableId table, int32_t row) {
    return Rules().Table(table).GetAtLong(CRuleKeys::CONTINGENCY_TARGET_STRREF, row & 0xFFFF);
}

// The spells and the note of the effect that every record holds.
CContingency RecordOf(const CGameEffect& effect) {
    CContingency record;
    record.m_spell1 = effect.m_resource;
    record.m_spell2 = effect.m_resource2;
    record.m_spell3 = effect.m_resource3;
    record.m_effect = effect;
    return record;
}

// While it is armed, the spell that armed it cannot strike the creature again.
void ShieldFromArmingSpell(const CGameEffect& effect, CGameSprite& creature) {
    if (effect.m_sourceType != CGameEffectBase::SOURCE_SPELL || !effect.m_sourceRes.IsValid()) return;
    const bool partySide = creature.GetAIType().m_nEA <= T::EA_CONTROLCUTOFF;
    creature.m_derivedStats.m_immunitySpell.push_back(
        {.m_spell = effect.m_sourceRes, .m_message = partySide ? STRREF_IMMUNE_WHILE_ARMED : -1});
}

// The spell book opens for the player to choose; nothing opens in a cut-scene, and an open book is waited for.
void OpenSpellBook(CGameEffect& effect, CGameSprite& creature, int16_t kind, const CResRef& sourceSpell,
                   bool portraitOfMaster) {
    if (Game().m_gameSave.InCutScene()) {
        effect.m_done = true;
        return;
    }
    if (g_pTavoshMivrel && g_pTavoshMivrel->IsActive(Screen::WizSpell)) {
        creature.m_rebuild.m_bEffectsChanged = true;
        return;
    }

    CScreenWizSpell* book = g_pTavoshMivrel ? g_pTavoshMivrel->GetEngineWizSpell() : nullptr;
    int16_t portrait = Game().GetCharacterPortraitNum(creature.GetId());
    // A puppet chooses in its master's book.
    if (portraitOfMaster && portrait < 0) {
        portrait =
            Game().GetCharacterPortraitNum(creature.m_derivedStats.GetAtOffset(CDerivedStats::OFFSET_PUPPETMASTERID));
    }
    if (book && (!portraitOfMaster || portrait >= 0)) book->SetSelectedCharacter(portrait);
    if (book) {
        book->OnContingency(static_cast<uint8_t>(effect.m_param1), static_cast<uint8_t>(effect.m_param2), kind,
                            CString(sourceSpell.View()));
    }
    effect.m_done = true;
}

}  // namespace

// ---- Choosing

bool CGameEffectContingencyStart::ApplyEffect(CGameSprite* creature) {
    const CResRef source = m_sourceType == SOURCE_SPELL ? m_sourceRes : CResRef();
    OpenSpellBook(*this, *creature, static_cast<int16_t>(m_param2 >> 16), source, true);
    return true;
}

bool CGameEffectSequencerStart::ApplyEffect(CGameSprite* creature) {
    // Its release is named after whatever made it, a spell or an item alike.
    OpenSpellBook(*this, *creature, KIND_SEQUENCER, m_sourceRes, false);
    return true;
}

// ---- Holding

bool CGameEffectContingencyInstance::ApplyEffect(CGameSprite* creature) {
    CContingency record = RecordOf(*this);
    record.m_condition = ConditionOf(m_param2 & 0xFF, m_special);
    record.m_targetType = TargetOf(m_param1);
    record.m_dwFlags = static_cast<uint32_t>(m_special);
    if (m_param3 != 0) {
        record.m_dwFlags |= CContingency::SINGLE_USE;
        creature->AddPortraitIcon(ICON_CONTINGENCY);
    }
    record.m_nTargetId = ChoiceText(CRuleTables::CONTINGENCY_TARGETS, m_param1);
    record.m_nConditionId = ChoiceText(CRuleTables::CONTINGENCY_CONDITIONS, m_param2);
    creature->m_derivedStats.m_contingencies.push_back(std::move(record));
    ShieldFromArmingSpell(*this, *creature);
    return true;
}

bool CGameEffectSequencerInstance::ApplyEffect(CGameSprite* creature) {
    CContingency record = RecordOf(*this);
    record.m_dwFlags = m_param3 != 0 ? CContingency::SINGLE_USE : 0;
    creature->AddPortraitIcon(ICON_SEQUENCER);
    creature->m_derivedStats.m_sequencers.push_back(std::move(record));
    ShieldFromArmingSpell(*this, *creature);
    return true;
}

// ---- Releasing, from the statistics of the last complete rebuild

bool CGameEffectSequencerFire::ApplyEffect(CGameSprite* creature) {
    if (auto* target = FindObject<CGameAIBase>(m_sourceTargetId))
        creature->m_tempStats.m_sequencers.TriggerSequencer(creature, m_resource, target);
    m_done = true;
    return true;
}

bool CGameEffectSequencerFirePoint::ApplyEffect(CGameSprite* creature) {
    creature->m_tempStats.m_sequencers.TriggerSequencerPoint(creature, m_resource, m_targetPoint);
    m_done = true;
    return true;
}

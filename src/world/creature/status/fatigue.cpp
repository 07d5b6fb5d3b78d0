// A party member tires in the hours since it last rested, and its luck suffers for it.
#include "world/creature/status/fatigue.h"

#include "campaign/ostravelle.h"
#include "net/messages/effect_messages.h"
#include "net/messages/sound_messages.h"
#include "res/2da.h"
#include "screens/world/world_screen.h"
#include "world/creature/sprite.h"
#include "world/effects/effect.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"
#include "world/rules/timer_world.h"

namespace {

// One look in so many AI passes, each creature at its own time.
constexpr uint32_t FATIGUE_PERIOD = CGameAIBase::REACTION_RATE * 128 + 3;
// Four hours of game time make one level of fatigue.
constexpr uint32_t TICKS_PER_FATIGUE =
    4 * CTimerWorld::TIMESCALE_MSEC_PER_SEC * CTimerWorld::TIMESCALE_SEC_PER_MIN * CTimerWorld::TIMESCALE_MIN_PER_HOUR;
constexpr int32_t ICON_FATIGUED = 39;
constexpr uint8_t TIRED_ALOUD = 7;

bool MayShowFatigue() {
    const CGameSave& save = Game().m_gameSave;
    return !save.InDialog() && !save.InCutScene();
}

void SayTired(const CGameSprite& creature) {
    if (MayShowFatigue() && WorldScreen().CanPartyInteract())
        PostMessage(CMessagePlaySound(CGameSprite::SOUND_TIRED, true, true, true, creature.GetId(), creature.GetId()));
}

}  // namespace

void CGameSprite::CheckFatigue() {
    if (!Game().IsPartyMember(GetId())) return;
    if (m_nAITick % FATIGUE_PERIOD != static_cast<uint32_t>(GetId()) % FATIGUE_PERIOD) return;
    // Of the campaign's characters, only these two tire.
    const auto character = COstravelle::OVGetCharacterIDFromScriptName(m_szScriptName.View());
    if (character != COstravelle::CHARACTER_NONE && character != COstravelle::CHARACTER_ROVOV &&
        character != COstravelle::CHARACTER_VEZERI) {
        m_baseStats.m_fatigue = 0;
        return;
    }

    const CRuleTables& rules = Rules();
    const uint32_t hours = (GameTime() - m_status.m_nTimeOfLastRest) / TICKS_PER_FATIGUE;
    const uint8_t constitution = static_cast<uint8_t>(GetActiveStats().GetAtOffset(CDerivedStats::OFFSET_CON));
    const int64_t fatigue = std::max<int64_t>(0, int64_t{hours} - rules.GetConFatigueBonus(constitution));
    const int64_t stored = m_baseStats.m_fatigue;

    if (fatigue > stored) {
        Item_effect_st record;
        CGameEffect::ClearItemEffect(&record, OPCODE_FATIGUE);
        record.param1 = static_cast<int32_t>(fatigue);
        record.param2 = 1;
        record.timing = CGameEffectBase::EFFECTTYPE_PERMANENT;
        std::unique_ptr<CGameEffect> effect = CGameEffect::DecodeEffect(&record, GetPos(), GetId(), {-1, -1}, -1);
        if (!effect || GetActiveStats().m_immunityEffect.OnList(*effect)) return;
        PostMessage(CMessageAddEffect(std::move(effect), GetId(), GetId()));

        const C2DArray& modifiers = rules.Table(CRuleTables::FATIGUE_MODIFIERS);
        const int32_t luck = modifiers.GetAtLong(0, static_cast<int>(fatigue));
        m_derivedStats.AddAtOffset(CDerivedStats::OFFSET_LUCK, luck);
        if (luck != 0 && MayShowFatigue() && !IsOnPortraitIconList(ICON_FATIGUED)) {
            AddPortraitIcon(ICON_FATIGUED);
            FeedBack(FEEDBACK_FATIGUED, 0, 0, 0, UINT32_MAX, 0, {});
        }
        if (fatigue >= TIRED_ALOUD) SayTired(*this);
    } else if (fatigue < stored) {
        // Something else has tired it more: its rest is taken to lie that much further back.
        if (MayShowFatigue()) m_status.m_nTimeOfLastRest = RestTimeForFatigue(static_cast<uint8_t>(stored));
        if (stored >= TIRED_ALOUD) SayTired(*this);
    }
}

uint32_t RestTimeForFatigue(uint8_t fatigue) { return GameTime() - uint32_t{fatigue} * TICKS_PER_FATIGUE; }

// The triggers that ask about script variables, the timers kept in them, the clock, chance, and the party.
#include <optional>

#include "app/tavosh_mivrel.h"
#include "campaign/ostravelle.h"
#include "foundation/engine_settings.h"
#include "foundation/options.h"
#include "foundation/random.h"
#include "screens/ingame/world_map_screen.h"
#include "world/actions/trigger_table.h"
#include "world/area/area.h"
#include "world/creature/sprite.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/objects/variable.h"
#include "world/rules/game_options.h"
#include "world/rules/variable_hash.h"

namespace {

constexpr int SCOPE_LENGTH = 6;
constexpr const char* INI_SECTION = "Script";
// Hours are counted from half an hour before the full hour.
constexpr uint32_t HALF_HOUR = CTimerWorld::TIMESCALE_MSEC_PER_HOUR / 2;

// ---- Variables

// A trigger names a variable in one of three ways.
enum class Naming : uint8_t {
    Split,   // "GLOBALname" in the first string
    Scoped,  // the name in the first string, the scope in the second
    Global,  // the name in the first string, in the game's table
};

struct VariableName {
    CString scope;
    CString name;
};

VariableName NameOf(const CAITrigger& trigger, Naming naming) {
    switch (naming) {
        case Naming::Split: {
            const ScopedVariableName split = SplitVariableName(trigger.m_sString1.View());
            return {split.scope, split.name};
        }
        case Naming::Scoped: return {ToUpper(trigger.m_sString2.Left(SCOPE_LENGTH).View()), trigger.m_sString1};
        case Naming::Global: return {"GLOBAL", ToUpper(trigger.m_sString1.View())};
    }
    return {};
}

// Null when the scope names no table that the asker can see: "LOCALS" of anything but a creature, or an area that is
// not loaded. The asker's own area counts only while it is loaded, under its name.
CVariableHash* TableOf(CGameAIBase& asker, const CString& scope) {
    if (ParseVariableScope(scope.View()) != VariableScope::MyArea) return FindVariableTable(scope, &asker);
    CGameArea* own = asker.GetArea() ? Game().GetArea(asker.GetArea()->m_resRef) : nullptr;
    return own ? &own->m_variables : nullptr;
}

// Nothing when there is no table; a missing variable in a table counts as `missing`.
std::optional<int32_t> ValueOf(CGameAIBase& asker, const VariableName& variable, std::optional<int32_t> missing) {
    CVariableHash* table = TableOf(asker, variable.scope);
    if (!table) return std::nullopt;
    const CVariable* found = table->FindKey(variable.name.View());
    return found ? std::optional(found->m_nValue) : missing;
}

template <Naming NAMING>
bool VariableIs(const TriggerQuery& query) {
    const std::optional<int32_t> value = ValueOf(query.asker, NameOf(query.trigger, NAMING), 0);
    return value && query.Compares(*value);
}

// A timer variable holds the time at which it runs out.
uint32_t WorldTime() { return Game().m_worldTime.m_gameTime; }
uint32_t RealTime() { return Game().m_realTimeTicks; }

template <uint32_t (*CLOCK)()>
bool TimerIs(const TriggerQuery& query) {
    const std::optional<int32_t> value = ValueOf(query.asker, NameOf(query.trigger, Naming::Scoped), std::nullopt);
    if (!value) return false;
    // Exact: the timer runs out now; Greater: it has run out; Less: it is still running.
    return query.Compares(CLOCK(), static_cast<uint32_t>(*value));
}

std::optional<int32_t> DeathCount(const CAITrigger& trigger) {
    const CString name = trigger.m_sString1 + CGameAIBase::DEAD_KAPUTZ_GLOBAL_SUFFIX;
    const CVariable* found = Game().GetVariables().FindKey(name.View());
    return found ? std::optional(found->m_nValue) : std::nullopt;
}

bool IsDead(const TriggerQuery& query) { return DeathCount(query.trigger).value_or(0) > 0; }
bool DeathsAre(const TriggerQuery& query) { return query.Compares(DeathCount(query.trigger).value_or(0)); }

bool GlobalsCompare(const TriggerQuery& query) {
    const CVariableHash& globals = Game().GetVariables();
    return query.Compares(globals.PeekValue(query.trigger.m_sString1.View()),
                          globals.PeekValue(query.trigger.m_sString2.View()));
}

bool LocalsCompare(const TriggerQuery& query) {
    const auto* creature = ObjectAs<CGameSprite>(&query.asker);
    if (!creature) return false;
    const CVariableHash& locals = creature->m_localVariables;
    return query.Compares(locals.PeekValue(query.trigger.m_sString1.View()),
                          locals.PeekValue(query.trigger.m_sString2.View()));
}

bool HasBits(const TriggerQuery& query) {
    const VariableName variable = {query.trigger.m_sString2, query.trigger.m_sString1};
    const std::optional<int32_t> value = ValueOf(query.asker, variable, std::nullopt);
    return value && (*value & query.trigger.m_nParam1) != 0;
}

// The weighted choice among a block's responses then takes the variable's value.
bool ChooseResponseBy(const TriggerQuery& query) {
    query.asker.m_nResponseChoice = ValueOf(query.asker, NameOf(query.trigger, Naming::Scoped), 0).value_or(0);
    return true;
}

bool RollIntoVariable(const TriggerQuery& query) {
    const CAITrigger& trigger = query.trigger;
    // In 64 bits, so that the largest range does not overflow; the result is cut to the variable's width.
    const auto rolled = static_cast<int32_t>(((int64_t{trigger.m_nParam1} + 1) * (Rand() & 0x7FFF)) >> 15);
    CString name = trigger.m_sString1;
    name.MakeLower();
    const CString scope = ToUpper(trigger.m_sString2.View());
    switch (ParseVariableScope(scope.View())) {
        case VariableScope::Global: Game().GetVariables().SetKeyValue(name.View(), rolled); break;
        case VariableScope::Locals:
            if (auto* creature = ObjectAs<CGameSprite>(&query.asker)) {
                creature->m_localVariables.SetKeyValue(name.View(), rolled);
            }
            break;
        default: break;
    }
    return true;
}

// ---- Time and chance

bool HourIs(const TriggerQuery& query) {
    const uint32_t hour =
        (WorldTime() + HALF_HOUR) % CTimerWorld::TIMESCALE_MSEC_PER_DAY / CTimerWorld::TIMESCALE_MSEC_PER_HOUR;
    return static_cast<uint8_t>(hour) == query.trigger.m_nParam1;
}

// The campaign counts hours from the full hour.
bool HourCompares(const TriggerQuery& query) {
    const uint32_t time = IsCampaignMode() ? WorldTime() : WorldTime() + HALF_HOUR;
    const auto hour =
        static_cast<int32_t>(time % CTimerWorld::TIMESCALE_MSEC_PER_DAY / CTimerWorld::TIMESCALE_MSEC_PER_HOUR);
    return query.Compares(hour);
}

bool TimeOfDayIs(const TriggerQuery& query) {
    const uint32_t time = Game().m_worldTime.GetTimeOfDay();
    switch (query.trigger.m_nParam1) {
        case 0: return time >= CTimerWorld::TIME_DAY && time < CTimerWorld::TIME_DUSK;
        case 1: return time >= CTimerWorld::TIME_DUSK && time < CTimerWorld::TIME_NIGHT;
        case 2: return time < CTimerWorld::TIME_DAWN || time >= CTimerWorld::TIME_NIGHT;
        case 3: return time >= CTimerWorld::TIME_DAWN && time < CTimerWorld::TIME_DAY;
        default: return false;
    }
}

bool DayIs(const TriggerQuery& query) {
    return query.Compares(static_cast<int64_t>(WorldTime() / CTimerWorld::TIMESCALE_MSEC_PER_DAY) + 1,
                          query.trigger.m_nParam1);
}

// True on one pass in every p1 and on the passes skipped since; with no period, on every pass.
bool Delay(const TriggerQuery& query) {
    const int32_t period = query.trigger.m_nParam1;
    return period == 0 || query.asker.m_nScriptPasses % period <= query.asker.m_nSkippedPasses;
}

// A number from 1 to p1, the same one all through a script pass; a die of no sides shows 1.
bool RandomIs(const TriggerQuery& query) {
    const int32_t sides = query.trigger.m_nParam1;
    const int32_t pass = query.asker.m_nRandom;
    int64_t shown = 0;
    if (!IsCampaignMode()) {
        shown = sides == 0 ? 1 : pass % sides + 1;
    } else if (static_cast<uint32_t>(sides) < 0x7FFFFFFF) {
        shown = pass % (int64_t{sides} + 1);
    }
    return query.Compares(shown, query.trigger.m_nParam2);
}

// ---- The game and the party

bool GoldIs(const TriggerQuery& query) { return query.Compares(int64_t{Game().m_party.gold}, query.trigger.m_nParam1); }
bool PartySizeIs(const TriggerQuery& query) { return query.Compares(Game().GetNumCharacters()); }

bool LivingMembersAre(const TriggerQuery& query) {
    int32_t living = 0;
    for (const CGameSprite* member : Game().GetPartyMembers()) living += member->IsDead() ? 0 : 1;
    return query.Compares(living);
}

bool PartyLevelIs(const TriggerQuery& query) { return query.Compares(Game().GetAveragePartyLevel()); }

bool InParty(const TriggerQuery& query) { return COstravelle::IsCharacterInParty(query.selector); }

// Without an instance, the living member in fixed-order slot p1 of the selector's kind; with one, whether that object
// is alive in slot p1.
bool InFixedSlot(const TriggerQuery& query) {
    const int32_t slot = query.trigger.m_nParam1;
    if (query.selector.m_nInstance == CAIObjectType::INSTANCE_NONE) {
        if (slot < 0 || slot >= MAX_PARTY_SIZE) return false;
        const auto* member = FindObject<CGameSprite>(Game().GetCharacterSlot(slot));
        return member && member->GetAIType().OfType(query.selector) && !member->IsDead();
    }
    const auto* object = FindObject<CGameSprite>(query.selector.m_nInstance);
    return object && Game().GetFixedOrderCharacterPortraitNum(object->GetId()) == slot && !object->IsDead();
}

bool ForcedEncounterActive(const TriggerQuery& query) {
    const CScreenWorldMap* map = g_pTavoshMivrel->GetEngineWorldMap();
    return map && map->IsForcedRandomEncounterActive(query.trigger.m_sString1);
}

bool KillsAre(const TriggerQuery& query) {
    return query.Compares(Game().GetTotalPartyKillsNumber(), static_cast<uint32_t>(query.trigger.m_nParam1));
}

bool DifficultyIs(const TriggerQuery& query) { return query.Compares(Options().GetDifficulty()); }
bool NightmareMode(const TriggerQuery&) { return Options().m_bNightmareMode; }
bool StoryMode(const TriggerQuery&) { return Options().m_bStoryMode; }
bool PartyAIOn(const TriggerQuery&) { return Game().m_party.partyAI; }

bool IniIs(const TriggerQuery& query) {
    return TQGetPrivateProfileInt(INI_SECTION, query.trigger.m_sString1.View(), 0) == query.trigger.m_nParam1;
}

bool TouchInterface(const TriggerQuery&) { return g_pTavoshMivrel && g_pTavoshMivrel->IsTouchUI(); }

constexpr Compare EQ = Compare::Equal;
constexpr Compare GT = Compare::Greater;
constexpr Compare LT = Compare::Less;
constexpr TriggerSubject NONE = TriggerSubject::None;

constexpr TriggerRow ROWS[] = {
    {CAITrigger::GLOBAL, VariableIs<Naming::Split>, NONE, EQ},
    {CAITrigger::GLOBALGT, VariableIs<Naming::Split>, NONE, GT},
    {CAITrigger::GLOBALLT, VariableIs<Naming::Split>, NONE, LT},
    {CAITrigger::GAMEVARIABLE, VariableIs<Naming::Global>, NONE, EQ},
    {CAITrigger::GAMEVARIABLEGT, VariableIs<Naming::Global>, NONE, GT},
    {CAITrigger::GAMEVARIABLELT, VariableIs<Naming::Global>, NONE, LT},
    {CAITrigger::GLOBALTIMEREXACT, TimerIs<WorldTime>, NONE, EQ},
    {CAITrigger::GLOBALTIMEREXPIRED, TimerIs<WorldTime>, NONE, GT},
    {CAITrigger::GLOBALTIMERNOTEXPIRED, TimerIs<WorldTime>, NONE, LT},
    {CAITrigger::REALTIMETIMEREXACT, TimerIs<RealTime>, NONE, EQ},
    {CAITrigger::REALTIMETIMEREXPIRED, TimerIs<RealTime>, NONE, GT},
    {CAITrigger::REALTIMETIMERNOTEXPIRED, TimerIs<RealTime>, NONE, LT},
    {CAITrigger::DEAD, IsDead},
    {CAITrigger::NUMDEAD, DeathsAre, NONE, EQ},
    {CAITrigger::NUMDEADGT, DeathsAre, NONE, GT},
    {CAITrigger::NUMDEADLT, DeathsAre, NONE, LT},
    {CAITrigger::COMPAREDGLOBALS, GlobalsCompare, NONE, EQ},
    {CAITrigger::COMPAREDGLOBALSGT, GlobalsCompare, NONE, GT},
    {CAITrigger::COMPAREDGLOBALSLT, GlobalsCompare, NONE, LT},
    {CAITrigger::COMPAREDLOCALS, LocalsCompare, NONE, EQ},
    {CAITrigger::COMPAREDLOCALSGT, LocalsCompare, NONE, GT},
    {CAITrigger::COMPAREDLOCALSLT, LocalsCompare, NONE, LT},
    {CAITrigger::GLOBALHASBITS, HasBits},
    {CAITrigger::CHOOSERESPONSEBY, ChooseResponseBy},
    {CAITrigger::ROLLINTOVARIABLE, RollIntoVariable},

    {CAITrigger::TIME, HourIs},
    {CAITrigger::TIMEGT, HourCompares, NONE, GT},
    {CAITrigger::TIMELT, HourCompares, NONE, LT},
    {CAITrigger::TIMEOFDAY, TimeOfDayIs},
    {CAITrigger::DAYNUMBER, DayIs, NONE, EQ},
    {CAITrigger::DAYNUMBERGT, DayIs, NONE, GT},
    {CAITrigger::DAYNUMBERLT, DayIs, NONE, LT},
    {CAITrigger::DELAY, Delay},
    {CAITrigger::RANDOMNUM, RandomIs, NONE, EQ},
    {CAITrigger::RANDOMNUMGT, RandomIs, NONE, GT},
    {CAITrigger::RANDOMNUMLT, RandomIs, NONE, LT},

    {CAITrigger::PARTYGOLD, GoldIs, NONE, EQ},
    {CAITrigger::PARTYGOLDGT, GoldIs, NONE, GT},
    {CAITrigger::PARTYGOLDLT, GoldIs, NONE, LT},
    {CAITrigger::NUMINPARTY, PartySizeIs, NONE, EQ},
    {CAITrigger::NUMINPARTYGT, PartySizeIs, NONE, GT},
    {CAITrigger::NUMINPARTYLT, PartySizeIs, NONE, LT},
    {CAITrigger::NUMLIVINGMEMBERS, LivingMembersAre, NONE, EQ},
    {CAITrigger::NUMLIVINGMEMBERSGT, LivingMembersAre, NONE, GT},
    {CAITrigger::NUMLIVINGMEMBERSLT, LivingMembersAre, NONE, LT},
    {CAITrigger::PARTYLEVEL, PartyLevelIs, NONE, EQ},
    {CAITrigger::PARTYLEVELGT, PartyLevelIs, NONE, GT},
    {CAITrigger::PARTYLEVELLT, PartyLevelIs, NONE, LT},
    {CAITrigger::INPARTY, InParty, TriggerSubject::Selector},
    {CAITrigger::INPARTYALIVE, InParty, TriggerSubject::Selector},
    {CAITrigger::INFIXEDSLOT, InFixedSlot, TriggerSubject::Selector},
    {CAITrigger::FORCEDENCOUNTERACTIVE, ForcedEncounterActive},
    {CAITrigger::NUMKILLEDBYPARTY, KillsAre, NONE, EQ},
    {CAITrigger::NUMKILLEDBYPARTYGT, KillsAre, NONE, GT},
    {CAITrigger::NUMKILLEDBYPARTYLT, KillsAre, NONE, LT},
    {CAITrigger::DIFFICULTYLEVEL, DifficultyIs, NONE, EQ},
    {CAITrigger::DIFFICULTYLEVELGT, DifficultyIs, NONE, GT},
    {CAITrigger::DIFFICULTYLEVELLT, DifficultyIs, NONE, LT},
    {CAITrigger::NIGHTMAREMODE, NightmareMode},
    {CAITrigger::STORYMODE, StoryMode},
    {CAITrigger::PARTYAION, PartyAIOn},
    {CAITrigger::INI, IniIs},
    {CAITrigger::TOUCHINTERFACE, TouchInterface},
};

}  // namespace

TriggerRows VariableTriggers() { return ROWS; }

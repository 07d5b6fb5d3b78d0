// The texts and settings that the screens, the sound and the areas take from the rule tables.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/tavosh_mivrel.h"
#include "res/dimm.h"
#include "res/tlk_table.h"
#include "video/color.h"
#include "world/area/search/search_request.h"
#include "world/game/game.h"
#include "world/game/globals.h"
#include "world/rules/rule_tables.h"

namespace {

constexpr int32_t UNSET = -1;
constexpr int32_t LAST_SOUND_ENVIRONMENT = 25;
constexpr int32_t DEFAULT_FOG_CONTRAST = 85;
constexpr float DEFAULT_FOG_ALPHA = 0.85f;
constexpr uint8_t GENDER_FEMALE = 2;

template <class T>
T ByCampaign(T usual, T expansion) {
    return Game().m_campaign.m_bExpansionPack ? expansion : usual;
}

float ToFloat(const CString& cell) { return std::strtof(cell.c_str(), nullptr); }
CString Decimal(int32_t number) { return FormatString("%d", number); }

uint32_t ToStrRef(const CString& cell) {
    int32_t strref = 0;
    return TryParseInt(cell, strref) ? static_cast<uint32_t>(strref) : CTlkTable::STRREF_NONE;
}

CString ToText(const CString& cell) { return CTavoshEngine::FetchString(ToStrRef(cell)); }

// Red, green and blue: the columns of one colour of FOG_AREA_SETTINGS.
using FogColorColumns = std::array<const char*, 3>;
constexpr FogColorColumns INNER_FOG = {"INNER_RED", "INNER_GREEN", "INNER_BLUE"};
constexpr FogColorColumns OUTER_FOG = {"OUTER_RED", "OUTER_GREEN", "OUTER_BLUE"};

uint32_t FogColor(const C2DArray& table, std::string_view area, const FogColorColumns& columns) {
    uint32_t color = 0;
    for (int part = 0; part < std::ssize(columns); ++part) {
        const int32_t value = table.GetAtLong(columns[part], area);
        if (value == UNSET) return RGB_WHITE;
        color |= uint32_t{static_cast<uint8_t>(value)} << (8 * part);
    }
    return color;
}

}  // namespace

// ---- Loading hints

uint32_t CRuleTables::GetLoadingHint(int index) const {
    return ToStrRef(Table(ByCampaign(LOADING_HINTS, LOADING_HINTS25)).GetAt(0, index));
}

int CRuleTables::GetNumLoadingHints() const {
    return std::max(Table(ByCampaign(LOADING_HINTS, LOADING_HINTS25)).GetHeight() - 1, 0);
}

// ---- Areas

std::optional<SoundEnvironmentPreset> CRuleTables::GetSoundEnvironment(std::string_view name) const {
    const C2DArray& names = Table(SOUND_ENVIRONMENT_RESREFS);
    const C2DArray& presets = Table(SOUND_ENVIRONMENT_ENVIRONMENTS);
    const CString& preset = names.GetAt(SOUNDREF_ENVIRONMENT, name);
    const CString& environment = presets.GetAt(SOUNDREF_ENVIRONMENT, preset);
    if (preset == names.GetDefault() || environment == presets.GetDefault()) return std::nullopt;

    const auto read = [&](std::string_view column, float lowest = 0, float highest = 1) {
        return std::clamp(ToFloat(presets.GetAt(column, preset)), lowest, highest);
    };
    return SoundEnvironmentPreset{.environment = std::clamp(ParseInt(environment), 0, LAST_SOUND_ENVIRONMENT),
                                  .damping = read(SOUNDREF_DAMPING),
                                  .decay = read(SOUNDREF_DECAY, 0.1f, 100),
                                  .volume = read(SOUNDREF_VOLUME),
                                  .reverbLevel = read(SOUNDREF_REVERB_LEVEL)};
}

FogAreaSettings CRuleTables::GetWedFogAreaSettings(const CResRef& area) const {
    const C2DArray& table = Table(FOG_AREA_SETTINGS);
    const int32_t contrast = table.GetAtLong("CONTRAST", area.View());
    const float alpha = ToFloat(table.GetAt("ALPHA", area.View()));
    return {.contrast = contrast == UNSET ? DEFAULT_FOG_CONTRAST : contrast,
            .innerColor = FogColor(table, area.View(), INNER_FOG),
            .outerColor = FogColor(table, area.View(), OUTER_FOG),
            .alpha = alpha < 0 ? DEFAULT_FOG_ALPHA : alpha,
            .preDisperseSeconds = table.GetAtLong("PRE_DISPERSE_SECONDS", area.View())};
}

bool CRuleTables::GetWedFogPointSettings(const CResRef& area, FogPointSettings& settings) const {
    const C2DArray& table = Table(FOG_POINT_SETTINGS);
    const auto read = [&](std::string_view column, int32_t& value) {
        value = table.GetAtLong(column, area.View());
        return value != UNSET;
    };
    if (!read("AMOUNT", settings.amount) || !read("DURATION", settings.duration)) return false;
    if (!read("X", settings.point.x) || !read("Y", settings.point.y)) return false;
    settings.u = ToFloat(table.GetAt("U_VEC", area.View()));
    settings.v = ToFloat(table.GetAt("V_VEC", area.View()));
    return true;
}

int32_t CRuleTables::GetAreaCreatureNodeCount(const CResRef& area) const {
    const int32_t nodes = Table(AREA_CREATURE_NODES).GetAtLong(VALUE, area.View());
    return nodes != 0 ? nodes : CSearchRequest::MAXNODES;
}

// ---- Companions

CString CRuleTables::GetPostDialogFile(std::string_view name) const {
    return Table(POST_DIALOG).GetAt(ByCampaign(POST_DIALOG_FILE, POST_DIALOG_FILE25), name);
}

CString CRuleTables::GetJoinDialogFile(std::string_view name) const {
    return Table(POST_DIALOG).GetAt(ByCampaign(JOIN_DIALOG_FILE, JOIN_DIALOG_FILE25), name);
}

CString CRuleTables::GetDreamFile(std::string_view name) const {
    return Table(POST_DIALOG).GetAt(ByCampaign(DREAM_SCRIPT_FILE, DREAM_SCRIPT_FILE25), name);
}

CString CRuleTables::GetBanterDialogFile(std::string_view name) const {
    return Table(INTERACTION_DIALOG).GetAt(ByCampaign(INTERACTION_FILE, INTERACTION_FILE25), name);
}

CString CRuleTables::GetDefaultScript(std::string_view name) const { return Table(PARTYAI).GetAt("AI_SCRIPT", name); }

const C2DArray& CRuleTables::GetNPCChart() const { return Table(ByCampaign(NPC_LEVEL, NPC_LEVEL25)); }

const C2DArray& CRuleTables::GetSummoningTable(int index) const {
    return IsIndexOf(m_summoningTables, index) ? m_summoningTables[index] : Table(MONSTER_SUMMON_1);
}

// ---- Descriptions and chances

ScriptDescription CRuleTables::GetScriptDescription(std::string_view script) const {
    const C2DArray& table = Table(SCRIPT_DESCRIPTION);
    const std::string_view row = ToStrRef(table.GetAt(TITLE, script)) == CTlkTable::STRREF_NONE ? CUSTOM : script;
    g_pTavoshMivrel->GetTlkTable().m_tokens[TOKEN_SCRIPT] = script;
    return {ToText(table.GetAt(TITLE, row)), ToText(table.GetAt(DESCRIPTION, row))};
}

CString CRuleTables::GetCharacterStateDescription(int state) const {
    return ToText(Table(CHARACTER_STATE_DESCRIPTION).GetAt(DESCRIPTION, Decimal(state)));
}

CString CRuleTables::GetMovieDescription(const CResRef& movie) const {
    return ToText(Table(MOVIE_DESCRIPTION).GetAt(DESCRIPTION, movie.View()));
}

CString CRuleTables::GetSpellDescription(const CResRef& spell) const {
    return ToText(Table(SPELL_DESCRIPTION).GetAt(DESCRIPTION, spell.View()));
}

CString CRuleTables::GetSpellSoundEffect(const CResRef& spell) const {
    return Table(SPELL_DESCRIPTION).GetAt("SOUND_EFFECT", spell.View());
}

uint32_t CRuleTables::GetReputationDescription(int16_t reputation) const {
    return ToStrRef(Table(REPUTATION_DESCRIPTION).GetAt(0, reputation));
}

int32_t CRuleTables::GetDonateRumorChance(int32_t amount) const {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{amount} * Table(DONATE_RUMOR).GetAtLong(0, 0), 100));
}

int32_t CRuleTables::GetBountyChance(int16_t row) const { return Table(BOUNTY_CHANCE).GetAtLong(VALUE, Decimal(row)); }

// ---- Voices

bool CRuleTables::GetCustomSound(CString& name, uint8_t index) const {
    const CString& cell = Table(CUSTOM_SOUND).GetAt(0, index);
    const bool marked = cell[0] == '!';
    name = cell.Mid(marked ? 1 : 0);
    return marked;
}

uint32_t CRuleTables::GetCharacterSound(std::string_view soundSet, uint8_t index, uint8_t gender) const {
    if (EqualsNoCase(soundSet, DEFAULT)) soundSet = gender == GENDER_FEMALE ? FEMALE : MALE;

    const C2DArray& voices = Table(CHARACTER_SOUNDS);
    if (CString column, row; voices.Find(soundSet, column, row, true))
        return ToStrRef(voices.GetAt(column, Decimal(index)));

    CString suffix;
    GetCustomSound(suffix, index);
    const CString sound = CString(soundSet) + Trimmed(suffix);
    return dimmResourceExists(sound, RES_WAV) && !sound.View().ends_with('*') ? 0 : CTlkTable::STRREF_NONE;
}

// A spawn entry, from its section of the area's description.
#include "world/area/spawning/spawn.h"

#include "foundation/engine_settings.h"
#include "res/mem_ini.h"
#include "world/objects/ai_base.h"

namespace {

constexpr size_t NONE = std::string_view::npos;

// In the order of CAIObjectType::Identifiers.
constexpr const char* IDENTIFIER_KEYS[] = {CSpawn::EAKey,       CSpawn::GeneralKey,   CSpawn::RaceKey,
                                           CSpawn::ClassKey,    CSpawn::SpecificsKey, CSpawn::GenderKey,
                                           CSpawn::AlignmentKey};

constexpr std::pair<const char*, int16_t> SCRIPT_KEYS[] = {
    {CSpawn::OverrideScriptKey, CGameAIBase::SCRIPT_LEVEL_OVERRIDE},
    {CSpawn::ClassScriptKey, CGameAIBase::SCRIPT_LEVEL_CLASS},
    {CSpawn::RaceScriptKey, CGameAIBase::SCRIPT_LEVEL_RACE},
    {CSpawn::GeneralScriptKey, CGameAIBase::SCRIPT_LEVEL_GENERAL},
    {CSpawn::DefaultScriptKey, CGameAIBase::SCRIPT_LEVEL_DEFAULT},
    {CSpawn::AreaScriptKey, CGameAIBase::SCRIPT_LEVEL_AREA},
    {CSpawn::SpecificsScriptKey, CGameAIBase::SCRIPT_LEVEL_SPECIFICS},
};

// The key's value as a T, if there is such a key.
template <class T>
std::optional<T> Optional(const CMemINISection& section, const char* key) {
    const CMemINIValue* entry = section.Get(key);
    if (!entry) return std::nullopt;
    if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(ParseInt(entry->value));
    } else {
        return T(entry->value.View());
    }
}

std::string_view Text(const CMemINISection& section, const char* key) {
    return Optional<std::string_view>(section, key).value_or("");
}

std::vector<int32_t> ParseNumbers(std::string_view text) {
    std::vector<int32_t> numbers;
    for (const std::string_view piece : ReadValues(text)) numbers.push_back(ParseInt(piece));
    return numbers;
}

std::vector<CResRef> ParseNames(std::string_view text) {
    std::vector<CResRef> names;
    for (const std::string_view piece : ReadValues(text)) names.emplace_back(piece);
    return names;
}

std::optional<SpawnCount> ReadCount(const CMemINISection& section, const char* key) {
    if (const auto variable = CSpawnVar::IfScoped(Text(section, key))) return *variable;
    return Optional<int32_t>(section, key);
}

// A script name, or identifiers in brackets.
std::optional<CAIObjectType> ParseSpec(std::string_view text) {
    const size_t open = text.find('[');
    if (open == NONE) return CAIObjectType::WithName(Trimmed(text));
    const size_t close = text.find(']', open);
    if (close == NONE || close == open + 1) return std::nullopt;

    const std::vector<int32_t> numbers = ParseNumbers(text.substr(open + 1, close - open - 1));
    // The campaign writes a faction and a team after the allegiance.
    const size_t skipped = IsCampaignMode() ? 2 : 0;
    CAIObjectType::Identifiers identifiers = {};
    for (size_t i = 0; i < identifiers.size(); ++i) {
        const size_t place = i == 0 ? 0 : i + skipped;
        if (place < numbers.size()) identifiers[i] = static_cast<uint8_t>(numbers[place]);
    }
    CAIObjectType type;
    type.SetIdentifiers(identifiers);
    return type;
}

std::optional<SpawnCensus> ReadCensus(const CMemINISection& section) {
    const auto type = section.Get(CSpawn::SpecKey) ? ParseSpec(Text(section, CSpawn::SpecKey)) : std::nullopt;
    if (!type) return std::nullopt;

    const std::vector<int32_t> n = ParseNumbers(Text(section, CSpawn::SpecRegionKey));
    switch (n.size()) {
        case 2: return SpawnCensus{*type, SpawnCensus::Circle{{n[0], n[1]}, 0}};
        case 3: return SpawnCensus{*type, SpawnCensus::Circle{{n[0], n[1]}, n[2]}};
        case 4: return SpawnCensus{*type, CRect{n[0], n[1], n[2], n[3]}};
        default: return SpawnCensus{*type, SpawnCensus::Everywhere{}};
    }
}

std::optional<SpawnRecipe> ReadRecipe(const CMemINISection& section) {
    SpawnRecipe recipe;
    recipe.files = ParseNames(Text(section, CSpawn::CreFileKey));
    if (recipe.files.empty()) return std::nullopt;

    recipe.dialogs = ParseNames(Text(section, CSpawn::DialogFileKey));
    recipe.scriptName = Optional<CString>(section, CSpawn::ScriptNameKey);
    for (size_t i = 0; i < recipe.identifiers.size(); ++i)
        recipe.identifiers[i] = Optional<uint8_t>(section, IDENTIFIER_KEYS[i]).value_or(0);
    for (const auto& [key, level] : SCRIPT_KEYS) {
        if (const auto name = Optional<CResRef>(section, key)) recipe.scripts.push_back({level, *name});
    }
    if (const CMemINIValue* hours = section.Get(CSpawn::CreatureTimesKey))
        recipe.schedule = ParseSpawnHours(hours->value);
    recipe.disableRenderer = section.Get(CSpawn::DisableRendererKey);

    recipe.good = Optional<int8_t>(section, CSpawn::DeathGoodKey);
    recipe.law = Optional<int8_t>(section, CSpawn::DeathLawKey);
    recipe.lady = Optional<int8_t>(section, CSpawn::DeathLadyKey);
    recipe.murder = Optional<int8_t>(section, CSpawn::DeathMurderKey);
    recipe.countsDeath = section.Get(CSpawn::ObitScripnameKey);
    return recipe;
}

SpawnPlaces::Selection ParseSelection(std::string_view text) {
    switch (text.empty() ? 'r' : ToLower(text.front())) {
        case 's': return SpawnPlaces::Selection::Sequential;
        case 'i': return SpawnPlaces::Selection::ByVariable;
        case 'e': return SpawnPlaces::Selection::Explicit;
        default: return SpawnPlaces::Selection::Random;
    }
}

std::optional<SpawnPlaces> ReadPlaces(const CMemINISection& section) {
    SpawnPlaces places;
    places.selection = ParseSelection(Text(section, CSpawn::PointSelectKey));
    if (places.selection == SpawnPlaces::Selection::Explicit) {
        places.explicitPoint = Optional<CSpawnPointVar>(section, CSpawn::SpawnFromPointVarKey);
        places.explicitFacing = CSpawnVar::IfScoped(Text(section, CSpawn::FacePointVarKey));
        if (!places.explicitPoint) return std::nullopt;
        return places;
    }

    places.points = ParseSpawnPoints(Text(section, CSpawn::SpawnPointsKey));
    if (places.points.empty()) return std::nullopt;
    places.preferSafest = section.Get(CSpawn::SafeSpotKey);
    places.mayBeSeen = section.Get(CSpawn::CanSeeKey);

    if (places.selection == SpawnPlaces::Selection::ByVariable) {
        if (!section.Get(CSpawn::PointVarKey)) return std::nullopt;
        // Unlike the other variables this one is no global by default: without a scope it is never found.
        places.indexVariable = CSpawnVar::IfScoped(Text(section, CSpawn::PointVarKey)).value_or(CSpawnVar());
        places.incrementIndex = section.Get(CSpawn::IncrementPointIndexKey);
    }
    return places;
}

}  // namespace

std::optional<CSpawn> CSpawn::Read(const CMemINISection& section) {
    auto census = ReadCensus(section);
    auto recipe = ReadRecipe(section);
    auto places = ReadPlaces(section);
    if (!census || !recipe || !places) return std::nullopt;

    CSpawn spawn;
    spawn.m_census = std::move(*census);
    spawn.m_recipe = std::move(*recipe);
    spawn.m_places = std::move(*places);
    spawn.m_switch = Optional<CSpawnVar>(section, SpecVarKey);
    spawn.m_wanted = ReadCount(section, SpecQtyKey).value_or(1);
    spawn.m_createCount = ReadCount(section, CreateQtyKey);
    spawn.m_savedPoint = Optional<CSpawnPointVar>(section, SavePointVarKey);
    spawn.m_holdPoint = section.Get(HoldSelectedPointKey);
    spawn.m_onlyChoosePoint = section.Get(DontSpawnKey);
    return spawn;
}

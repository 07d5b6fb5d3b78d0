// The campaign's party members.
#include "campaign/ostravelle.h"
#include "foundation/string.h"

namespace {

constexpr const char* SCRIPT_NAMES[COstravelle::CHARACTER_COUNT] = {"ZORUREZI", "ROVOV", "VUZAR", "ZEZAR",
                                                                    "DEDEZA",   "VEVOV", "ZODEZ", "VEZERI"};

}  // namespace

COstravelle::CharacterId COstravelle::OVGetCharacterIDFromScriptName(std::string_view scriptName) {
    for (int id = 0; id < CHARACTER_COUNT; ++id) {
        if (EqualsNoCase(scriptName, SCRIPT_NAMES[id])) return CharacterId(id);
    }
    return CHARACTER_NONE;
}

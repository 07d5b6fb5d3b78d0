// Makes the talk tables from sample/strings/LANGUAGE/TOPIC.txt.
#include "foundation/containers.h"
#include "foundation/files.h"
#include "generator/sample.h"
#include "res/tlk_table.h"

namespace {

constexpr std::string_view ENGINE_STRING = "engine:";
constexpr std::string_view FIXED_STRING = "strref:";
constexpr std::string_view BASE_LANGUAGE = InstallationBuilder::BASE_LANGUAGE;

uint32_t NumberIn(const CString& name) { return ParseInt(name.Mid(name.Find(':') + 1)); }

}  // namespace

// "greeting.female = Well met." in the topic "village" has the name "village.greeting" and the field "female".
struct Sample::StringLine {
    CString language;
    CString name;
    CString field;
    CString value;
};

std::vector<Sample::StringLine> Sample::ReadStringLines() {
    std::vector<StringLine> lines;
    for (const CString& path : ListSources("strings", "*.txt")) {
        const Bytes bytes = ReadSource(path);
        for (std::string_view rest = AsText(bytes); !rest.empty();) {
            const std::string_view line = Trimmed(TakeLine(rest));
            if (line.empty() || line.starts_with('#')) continue;
            const size_t equals = line.find('=');
            const std::string_view key = Trimmed(line.substr(0, equals));
            const std::string_view field = ExtensionOf(key);
            if (equals == line.npos || !(field.empty() || field == "female" || field == "sound")) {
                Fail("%s: cannot make sense of \"%s\"", path.c_str(), CString(line).c_str());
                continue;
            }

            const bool isNumbered = key.starts_with(ENGINE_STRING) || key.starts_with(FIXED_STRING);
            const CString name = isNumbered ? CString(StemOf(key)) : CString(StemOf(path)) + '.' + StemOf(key);
            CString value = Trimmed(line.substr(equals + 1));
            value.Replace("\\n", "\n");
            value.Replace("\\s", " ");
            lines.push_back({FileNameOf(FolderOf(path)), name, field, value});
        }
    }
    return lines;
}

// The base language says which strings there are. Those with a fixed reference come first, and the rest fill the gaps.
void Sample::NumberStrings(const std::vector<StringLine>& lines) {
    for (const bool fixed : {true, false}) {
        for (const auto& [language, name, field, value] : lines) {
            if (language != BASE_LANGUAGE || !field.IsEmpty() || name.View().starts_with(FIXED_STRING) != fixed)
                continue;
            if (m_strRefs.contains(name)) Log("sample: the string %s is written twice; the last holds", name.c_str());

            if (fixed) m_installation.SetString(NumberIn(name), {});
            const uint32_t strref = m_strRefs[name] = fixed ? NumberIn(name) : m_installation.AddString({});
            if (!name.View().starts_with(ENGINE_STRING)) continue;
            if (NumberIn(name) >= CTlkTable::ENGINE_STRING_COUNT) Fail("The engine has no string %s", name.c_str());
            m_installation.MapEngineString(NumberIn(name), strref);
        }
    }
}

void Sample::AddStrings() {
    const std::vector<StringLine> lines = ReadStringLines();
    NumberStrings(lines);

    // Every language has its own recording under the same name, so a sound is named once.
    std::map<uint32_t, CResRef> sounds;
    for (const StringLine& line : lines) {
        if (line.field == "sound") sounds[StrRef(line.name)] = line.value;
    }
    for (const auto& [language, name, field, value] : lines) {
        if (field == "sound") continue;
        const uint32_t strref = StrRef(name);
        m_installation.SetString(strref, {value, sounds[strref]}, language, field == "female");
    }
}

uint32_t Sample::StrRef(std::string_view name) {
    const uint32_t* strref = FindValue(m_strRefs, name);
    if (!strref) Fail("There is no string %s in %s", CString(name).c_str(), InstallationBuilder::BASE_LANGUAGE);
    return strref ? *strref : 0;
}

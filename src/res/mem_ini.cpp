#include "res/mem_ini.h"

#include "res/dimm.h"
#include "res/mount.h"
#include "res/res_text.h"

namespace {

bool IsComment(std::string_view line) { return line.starts_with(';') || line.starts_with("//"); }

}  // namespace

const CMemINIValue* CMemINISection::Get(std::string_view key) const {
    return FindIf(m_values, [&](const CMemINIValue& entry) { return EqualsNoCase(entry.key, key); });
}

bool CMemINI::Load(const CResRef& name) {
    Parse(dimmLoadText(name, RES_INI));
    return dimmResourceExists(name, RES_INI);
}

bool CMemINI::LoadFile(std::string_view path) {
    const ResBytes bytes = dimmLoadFile(path);
    Parse(TextOfFile(bytes));
    return !bytes.empty();
}

void CMemINI::Parse(std::string_view text) {
    ClearINI();
    CMemINISection* section = nullptr;
    while (!text.empty()) {
        const std::string_view line = Trimmed(TakeLine(text));
        if (line.starts_with('[')) {
            // A name that comes again goes on with its section.
            const std::string_view name = Trimmed(line.substr(1, line.find(']') - 1));
            section = &m_sections.try_emplace(name, name).first->second;
        } else if (const size_t equals = line.find('='); section && equals != line.npos && !IsComment(line)) {
            section->m_values.push_back({Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))});
        }
    }
}

const CMemINISection* CMemINI::GetSection(std::string_view name) const { return FindValue(m_sections, name); }

const CMemINIValue* CMemINI::GetFast(std::string_view section, std::string_view key) const {
    const CMemINISection* found = GetSection(section);
    return found ? found->Get(key) : nullptr;
}

#include "writers/installation_builder.h"

#include "foundation/containers.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "res/res_types.h"

void InstallationBuilder::AddResource(std::string_view fileName, ByteSpan bytes) {
    const int type = chExtToType(ExtensionOf(fileName));
    const bool isResourceName = type != RES_NONE && StemOf(fileName).size() <= CResRef::SIZE;
    if (!isResourceName) Log("%s is not eight characters and a known extension", CString(fileName).c_str());
    ENGINE_ASSERT(isResourceName);
    AddResource({StemOf(fileName), type, ToBytes(bytes)});
}

void InstallationBuilder::AddResource(PackedResource resource) {
    const std::pair key(resource.type, resource.name);
    m_resources[key] = std::move(resource);
}

uint32_t InstallationBuilder::AddString(TalkEntry entry) {
    while (m_languages[BASE_LANGUAGE].common.contains(m_nextString)) ++m_nextString;
    SetString(m_nextString, std::move(entry));
    return m_nextString;
}

void InstallationBuilder::SetString(uint32_t strref, TalkEntry entry, std::string_view language, bool female) {
    Language& tables = m_languages[language];
    (female ? tables.female : tables.common)[strref] = std::move(entry);
}

// One archive for each type, or several where one cannot hold them all.
std::vector<BifContents> InstallationBuilder::Archives() const {
    auto resources = m_resources;
    resources.try_emplace({RES_2DA, "ENGINEST"},
                          PackedResource{"ENGINEST", RES_2DA, ToBytes(EngineStringTable().View())});

    std::vector<BifContents> archives;
    int type = RES_NONE;
    size_t count = 0;
    for (auto& [key, resource] : resources) {
        if (std::exchange(type, resource.type) != resource.type) count = 0;
        const size_t room = type == RES_TIS ? BifContents::MOST_TILE_SETS : BifContents::MOST_FILES;
        if (count % room == 0)
            archives.push_back({FormatString("data/%s%zu.bif", chTypeToExt(type), count / room), {}});
        archives.back().resources.push_back(std::move(resource));
        ++count;
    }
    return archives;
}

CString InstallationBuilder::EngineStringTable() const {
    CString table = "2DA V1.0\n-1\nSTRREF\n";
    const uint32_t count = m_engineStrings.empty() ? 0 : m_engineStrings.rbegin()->first + 1;
    for (uint32_t number = 0; number < count; ++number) {
        const uint32_t* strref = FindValue(m_engineStrings, number);
        table += strref ? FormatString("%u %u\n", number, *strref) : FormatString("%u -1\n", number);
    }
    return table;
}

// A later layer wins.
Bytes InstallationBuilder::TalkTable(std::initializer_list<const Strings*> layers) {
    std::vector<TalkEntry> entries(1);
    for (const Strings* layer : layers) {
        for (const auto& [strref, entry] : *layer) {
            if (strref >= entries.size()) entries.resize(strref + 1);
            entries[strref] = entry;
        }
    }
    return WriteTalkTable(entries);
}

bool InstallationBuilder::Write(std::string_view folder) const {
    std::map<CString, Bytes> files = m_files;

    const std::vector<BifContents> archives = Archives();
    files.try_emplace("enhutd.ffo", WriteKeyFile(archives));
    for (const BifContents& archive : archives) files.try_emplace(archive.path, WriteBif(archive));

    const Strings* base = &m_languages.at(BASE_LANGUAGE).common;
    for (const auto& [name, language] : m_languages) {
        files.try_emplace("lang/" + name + "/dialog.tlk", TalkTable({base, &language.common}));
        if (language.female.empty()) continue;
        files.try_emplace("lang/" + name + "/dialogf.tlk", TalkTable({base, &language.common, &language.female}));
    }

    return std::all_of(files.begin(), files.end(),
                       [&](const auto& file) { return WriteFile(JoinPath(folder, file.first), file.second); });
}

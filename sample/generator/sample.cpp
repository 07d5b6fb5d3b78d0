#include "generator/sample.h"

#include "foundation/containers.h"
#include "foundation/files.h"
#include "res/dimm.h"

namespace {

std::map<CString, Sample::Topic>& Topics() {
    static std::map<CString, Sample::Topic> topics;
    return topics;
}

}  // namespace

bool Sample::RegisterTopic(const char* name, Topic topic) {
    const bool isNew = Topics().emplace(name, topic).second;
    ENGINE_ASSERT(isNew, name);
    return true;
}

bool Sample::Generate(std::string_view outputFolder) {
    AddStrings();
    AddCheckedInFiles();
    for (const auto& [name, topic] : Topics()) Need(name);
    return !m_failed && m_installation.Write(outputFolder);
}

void Sample::Need(std::string_view name) {
    const Topic* topic = FindValue(Topics(), name);
    if (!topic) return Fail("There is no topic %s", CString(name).c_str());
    if (m_topicsRun.emplace(name).second) (*topic)(*this);
}

// A file of sample/data that is no resource is the source of one, and is left to the topic that compiles it.
void Sample::AddCheckedInFiles() {
    constexpr std::string_view LOOSE_FILES = "install/";
    for (const CString& path : ListSources(LOOSE_FILES))
        AddFile(path.View().substr(LOOSE_FILES.size()), ReadText(path));
    for (const CString& path : ListSources("data")) {
        if (chExtToType(ExtensionOf(path)) != RES_NONE) AddResource(FileNameOf(path), ReadText(path));
    }
}

void Sample::AddResource(std::string_view fileName, ByteSpan bytes) {
    const CResRef name = StemOf(fileName);
    const int type = chExtToType(ExtensionOf(fileName));
    if (m_installation.HasResource(name, type)) return Fail("There are two of %s", CString(fileName).c_str());
    m_installation.AddResource(fileName, bytes);
    dimmServiceFromMemory(name, type, bytes);
}

std::vector<CString> Sample::ListSources(std::string_view folder, std::string_view pattern) const {
    std::vector<CString> paths;
    for (const FileInfo& entry : CFileFind(JoinPath(JoinPath(m_source, folder), "*"))) {
        const CString path = JoinPath(folder, entry.name);
        if (entry.isFolder) {
            for (CString& deeper : ListSources(path, pattern)) paths.push_back(std::move(deeper));
        } else if (MatchesWildcard(entry.name, pattern)) {
            paths.push_back(path);
        }
    }
    return paths;
}

Bytes Sample::ReadSource(std::string_view path) {
    const auto bytes = ReadFile(JoinPath(m_source, path));
    if (!bytes) Fail("Unable to read %s", CString(path).c_str());
    return bytes.value_or(Bytes());
}

CString Sample::ReadText(std::string_view path) {
    const Bytes bytes = ReadSource(path);
    std::string_view rest = AsText(bytes);
    CString text;
    for (size_t open; (open = rest.find("${")) != rest.npos;) {
        text += rest.substr(0, open);
        rest.remove_prefix(open + 2);
        const size_t close = rest.find('}');
        if (close == rest.npos) {
            Fail("%s has a ${ without its }", CString(path).c_str());
            break;
        }
        text += std::to_string(StrRef(rest.substr(0, close)));
        rest.remove_prefix(close + 1);
    }
    return text += rest;
}

void Sample::Fail(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    Log("sample: %s", FormatStringV(format, arguments).c_str());
    va_end(arguments);
    m_failed = true;
}

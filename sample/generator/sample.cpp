#include "generator/sample.h"

#include "foundation/containers.h"
#include "foundation/files.h"
#include "res/dimm.h"

namespace {

struct RegisteredTopic {
    Sample::Topic make = nullptr;
    CString game;  // empty for the first sample's
};

std::map<CString, RegisteredTopic>& Topics() {
    static std::map<CString, RegisteredTopic> topics;
    return topics;
}

}  // namespace

bool Sample::RegisterTopic(const char* name, Topic topic, const char* game) {
    const bool isNew = Topics().emplace(name, RegisteredTopic{topic, game}).second;
    ENGINE_ASSERT(isNew, name);
    return true;
}

bool Sample::Generate(std::string_view outputFolder) {
    AddStrings();
    AddCheckedInFiles();
    // The game's own topics come last, so that what they replace is there.
    for (const bool ofTheGame : {false, true}) {
        for (const auto& [name, topic] : Topics()) {
            if (!topic.game.IsEmpty() == ofTheGame && (!ofTheGame || topic.game == m_game)) Need(name);
        }
    }
    return !m_failed && m_installation.Write(outputFolder);
}

void Sample::Need(std::string_view name) {
    const RegisteredTopic* topic = FindValue(Topics(), name);
    if (!topic || !(topic->game.IsEmpty() || topic->game == m_game))
        return Fail("There is no topic %s", CString(name).c_str());
    if (m_topicsRun.emplace(name).second) topic->make(*this);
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

void Sample::ReplaceResource(std::string_view fileName, ByteSpan bytes) {
    const CResRef name = StemOf(fileName);
    const int type = chExtToType(ExtensionOf(fileName));
    if (!m_installation.HasResource(name, type)) return Fail("There is no %s to replace", CString(fileName).c_str());
    m_installation.AddResource(fileName, bytes);
    dimmServiceFromMemory(name, type, bytes);
}

namespace {

void ListFiles(std::string_view root, std::string_view folder, std::string_view pattern, std::vector<CString>& paths) {
    for (const FileInfo& entry : CFileFind(JoinPath(JoinPath(root, folder), "*"))) {
        const CString path = JoinPath(folder, entry.name);
        if (entry.isFolder) {
            ListFiles(root, path, pattern, paths);
        } else if (MatchesWildcard(entry.name, pattern) && std::ranges::find(paths, path) == paths.end()) {
            paths.push_back(path);
        }
    }
}

}  // namespace

std::vector<CString> Sample::ListSources(std::string_view folder, std::string_view pattern) const {
    std::vector<CString> paths;
    ListFiles(m_source, folder, pattern, paths);
    if (!m_game.IsEmpty()) ListFiles(JoinPath(m_source, m_game), folder, pattern, paths);
    return paths;
}

CString Sample::SourceOf(std::string_view path) const {
    if (m_game.IsEmpty()) return m_source;
    const CString game = JoinPath(m_source, m_game);
    return FileExists(JoinPath(game, path)) ? game : m_source;
}

Bytes Sample::ReadSource(std::string_view path) {
    const auto bytes = ReadFile(JoinPath(SourceOf(path), path));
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

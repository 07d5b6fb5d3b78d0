// The sample game while it is being made. Each topic is one file, which adds what it generates:
//
//     SAMPLE_TOPIC(Items) {
//         sample.AddResource("sword.itm", WriteItem({.name = sample.StrRef("items.sword")}));
//     }
//
// The strings and the files of sample/data are there before any topic runs. sample/README.md describes them.
#pragma once

#include <map>
#include <set>

#include "foundation/log.h"
#include "writers/installation_builder.h"

class Sample {
public:
    using Topic = void (*)(Sample& sample);

    static bool RegisterTopic(const char* name, Topic topic);

    explicit Sample(std::string_view sourceFolder) : m_source(sourceFolder) {}

    // Makes the whole installation. False after any Fail.
    bool Generate(std::string_view outputFolder);

    // Goes into the archives, and is served by the resource manager from now on, so that the engine's own code can be
    // used to make what depends on it. No two resources may share a name.
    void AddResource(std::string_view fileName, ByteSpan bytes);
    void AddResource(std::string_view fileName, std::string_view text) { AddResource(fileName, AsBytes(text)); }

    // A loose file, by its path from the installation's root.
    void AddFile(std::string_view path, ByteSpan bytes) { m_installation.AddFile(path, bytes); }
    void AddFile(std::string_view path, std::string_view text) { m_installation.AddFile(path, text); }

    // The reference of "topic.name" from sample/strings.
    uint32_t StrRef(std::string_view name);

    // The paths, from sample/, of the files at any depth of one of its folders.
    std::vector<CString> ListSources(std::string_view folder, std::string_view pattern = "*") const;
    Bytes ReadSource(std::string_view path);
    // With the reference in the place of each ${topic.name}.
    CString ReadText(std::string_view path);

    // Runs another topic now, unless it has run. Otherwise topics run in the order of their names.
    void Need(std::string_view topic);

    // Logs, and fails the build once everything has had its turn.
    void Fail(const char* format, ...) PRINTF_LIKE(2);

private:
    struct StringLine;

    void AddStrings();
    std::vector<StringLine> ReadStringLines();
    void NumberStrings(const std::vector<StringLine>& lines);
    void AddCheckedInFiles();

    CString m_source;
    InstallationBuilder m_installation;
    std::map<CString, uint32_t> m_strRefs;
    std::set<CString> m_topicsRun;
    bool m_failed = false;
};

#define SAMPLE_TOPIC(Name)                                                           \
    static void Make##Name(Sample& sample);                                          \
    static const bool g_registered##Name = Sample::RegisterTopic(#Name, Make##Name); \
    static void Make##Name(Sample& sample)

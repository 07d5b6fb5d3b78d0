// The sample game while it is being made. Each topic is one file, which adds what it generates:
//
//     SAMPLE_TOPIC(Items) {
//         sample.AddResource("sword.itm", WriteItem({.name = sample.StrRef("items.sword")}));
//     }
//
// The strings and the files of sample/data are there before any topic runs. sample/README.md describes them.
//
// A game of its own, such as the one in sample/ovk/, is made over the first: its files take the place of those of the
// same path, and its topics, written with GAME_TOPIC, run after the others and only for it.
#pragma once

#include <map>
#include <set>

#include "foundation/log.h"
#include "writers/installation_builder.h"

class Sample {
public:
    using Topic = void (*)(Sample& sample);

    static bool RegisterTopic(const char* name, Topic topic, const char* game = "");

    // The game is a folder of sourceFolder, or empty for the first sample alone.
    explicit Sample(std::string_view sourceFolder, std::string_view game = {}) : m_source(sourceFolder), m_game(game) {}

    const CString& Game() const { return m_game; }

    // Makes the whole installation. False after any Fail.
    bool Generate(std::string_view outputFolder);

    // Goes into the archives, and is served by the resource manager from now on, so that the engine's own code can be
    // used to make what depends on it. No two resources may share a name.
    void AddResource(std::string_view fileName, ByteSpan bytes);
    void AddResource(std::string_view fileName, std::string_view text) { AddResource(fileName, AsBytes(text)); }
    // A game's own version of a resource that the first sample has made already.
    void ReplaceResource(std::string_view fileName, ByteSpan bytes);

    // A loose file, by its path from the installation's root.
    void AddFile(std::string_view path, ByteSpan bytes) { m_installation.AddFile(path, bytes); }
    void AddFile(std::string_view path, std::string_view text) { m_installation.AddFile(path, text); }

    // The reference of "topic.name" from sample/strings.
    uint32_t StrRef(std::string_view name);

    // The paths, from sample/ or from the game's folder, of the files at any depth of one of their folders, in that
    // order; a path of the game's stands for the first sample's.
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
    // The folder that a path of ListSources is read from.
    CString SourceOf(std::string_view path) const;

    CString m_source;
    CString m_game;
    InstallationBuilder m_installation;
    std::map<CString, uint32_t> m_strRefs;
    std::set<CString> m_topicsRun;
    bool m_failed = false;
};

#define SAMPLE_TOPIC(Name)                                                           \
    static void Make##Name(Sample& sample);                                          \
    static const bool g_registered##Name = Sample::RegisterTopic(#Name, Make##Name); \
    static void Make##Name(Sample& sample)

// Named "game.Name" for Need.
#define GAME_TOPIC(Game, Name)                                                                                    \
    static void Make##Game##Name(Sample& sample);                                                                 \
    static const bool g_registered##Game##Name = Sample::RegisterTopic(#Game "." #Name, Make##Game##Name, #Game); \
    static void Make##Game##Name(Sample& sample)

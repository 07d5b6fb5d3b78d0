// Gathers resources, loose files and strings, and writes them out as an installation.
#pragma once

#include <map>

#include "writers/archive_writer.h"
#include "writers/talk_table_writer.h"

class InstallationBuilder {
public:
    static constexpr const char* BASE_LANGUAGE = "en_US";

    // Goes into the key file's archives, under the name and type that "sword.itm" spells. One that is there already is
    // replaced.
    void AddResource(std::string_view fileName, ByteSpan bytes);
    void AddResource(std::string_view fileName, std::string_view text) { AddResource(fileName, AsBytes(text)); }
    void AddResource(PackedResource resource);
    bool HasResource(const CResRef& name, int type) const { return m_resources.contains({type, name}); }

    // A loose file, by its path from the installation's root: "engine.lua", "override/sword.itm".
    void AddFile(std::string_view path, ByteSpan bytes) { m_files[path] = ToBytes(bytes); }
    void AddFile(std::string_view path, std::string_view text) { AddFile(path, AsBytes(text)); }

    // Adds a text in the base language under the first free string reference, and returns that.
    uint32_t AddString(TalkEntry entry);
    // What another language or the female table leaves unsaid is filled in from the base language.
    void SetString(uint32_t strref, TalkEntry entry, std::string_view language = BASE_LANGUAGE, bool female = false);
    // Fills a row of "ENGINEST".
    void MapEngineString(uint32_t number, uint32_t strref) { m_engineStrings[number] = strref; }

    [[nodiscard]] bool Write(std::string_view folder) const;

private:
    using Strings = std::map<uint32_t, TalkEntry>;

    struct Language {
        Strings common;
        Strings female;
    };

    std::vector<BifContents> Archives() const;
    CString EngineStringTable() const;
    static Bytes TalkTable(std::initializer_list<const Strings*> layers);

    std::map<std::pair<int, CResRef>, PackedResource> m_resources;
    std::map<CString, Bytes> m_files;
    std::map<CString, Language> m_languages = {{BASE_LANGUAGE, {}}};
    std::map<uint32_t, uint32_t> m_engineStrings;
    uint32_t m_nextString = 1;
};

// The songs, as their description files give them: the sections of each, and what follows each section.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "foundation/string.h"

struct SongSection {
    static constexpr std::string_view TAG_NONE = "none";  // leads straight to the top of the song asked for
    static constexpr std::string_view TAG_END = "end";    // the music ends

    CString name;
    // The closing piece, played when the song asked for is not among the exits. Empty when there is none.
    CString tag;
    // By song asked for, the section of it that follows. The song's own entry is its way on.
    std::map<int, int> exits;
};

struct Song {
    CString name;  // also its folder, and how the names of its files begin
    std::vector<SongSection> sections;
};

class SongTable {
public:
    static constexpr int NOT_FOUND = -1;
    using NameMangler = CString (*)(const CString& name);

    // Applied to the name of every file before it is opened.
    static void SetNameMangler(NameMangler mangler);

    void SetPath(std::string_view folder, std::string_view extension);

    // A description that is missing gives a song without a name or sections.
    void Load(std::span<const CString> fileNames);
    void Clear() { m_songs.clear(); }

    int GetCount() const { return static_cast<int>(m_songs.size()); }
    std::span<const Song> GetSongs() const { return m_songs; }
    // Null when there is no such song or section.
    const Song* GetSong(int song) const;
    const SongSection* GetSection(int song, int section) const;
    int GetSongIndex(std::string_view name) const;
    int GetSectionIndex(int song, std::string_view name) const;

    // The file of a section or tag. Empty when the names would lead out of the music folder.
    CString GetFilePath(const Song& song, const CString& piece) const;

    // Two forms of a list of description files, for Load: a name on each line of the list in that folder, which is
    // taken to lie in a folder of that name in the music folder; and a count followed by that many names.
    std::vector<CString> ReadNameList(std::string_view folder, std::string_view listName) const;
    static std::vector<CString> ReadCountedList(std::string_view path);

private:
    CString UnderFolder(const CString& relativePath) const;
    void ReadExits(int song, SongSection& section, std::string_view words);

    CString m_folder;
    CString m_extension = "acm";
    std::vector<Song> m_songs;
};

#include "sound/song_table.h"

#include <algorithm>

#include "foundation/files.h"
#include "sound/audio_file_access.h"

namespace {

constexpr size_t NAME_LENGTH = 7;
constexpr int MAX_SECTIONS = 255;
constexpr size_t MAX_LISTED_SONGS = 75;

// Lines of a description.
constexpr size_t NAME_LINE = 0;
constexpr size_t COUNT_LINE = 1;
constexpr size_t FIRST_SECTION_LINE = 2;

constexpr int LONGEST_LINE = 255;
constexpr size_t LONGEST_LISTED_NAME = 80;  // in a counted list

CString SameName(const CString& name) { return name; }

SongTable::NameMangler g_mangler = SameName;

CString ToName(std::string_view word) { return ToLower(word.substr(0, NAME_LENGTH)); }

// Through the audio file functions, line by line. A line is kept to its first `longest` characters: the line reader
// hands back the rest of a longer one as a line of its own, which would be read as another name or section.
std::vector<CString> ReadRawLines(std::string_view path, size_t longest) {
    std::vector<CString> lines;
    if (path.empty()) return lines;
    const AudioFileIO& io = audioGetFileIO();
    AudioFile* file = io.open(g_mangler(CString(path)).c_str(), "r");
    if (!file) return lines;
    char piece[LONGEST_LINE + 1];
    bool continues = false;
    while (io.readLine(piece, sizeof piece, file)) {
        std::string_view text = piece;
        const bool ends = text.ends_with('\n');
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
        if (!continues) lines.push_back(text.substr(0, longest));
        continues = !ends;
    }
    io.close(file);
    return lines;
}

// A description's lines, trimmed, and without the comments. None for a missing file.
std::vector<CString> ReadLines(std::string_view path) {
    std::vector<CString> lines;
    for (const CString& line : ReadRawLines(path, LONGEST_LINE)) {
        const std::string_view text = Trimmed(line);
        if (!text.starts_with('#')) lines.push_back(text);
    }
    return lines;
}

int FindByName(const auto& items, std::string_view name) {
    const CString wanted = ToName(name);
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.name == wanted; });
    return found == items.end() ? SongTable::NOT_FOUND : static_cast<int>(found - items.begin());
}

// Fills in the names, and gives what is left of each section's line.
std::vector<CString> ReadNames(const std::vector<CString>& lines, Song& song) {
    if (lines.size() > NAME_LINE) song.name = ToName(lines[NAME_LINE]);
    if (lines.size() > COUNT_LINE) song.sections.resize(std::clamp(ParseInt(lines[COUNT_LINE]), 0, MAX_SECTIONS));

    std::vector<CString> exitWords;
    for (SongSection& section : song.sections) {
        const size_t lineNumber = FIRST_SECTION_LINE + exitWords.size();
        if (lineNumber >= lines.size() || lines[lineNumber].IsEmpty()) break;
        std::string_view rest = lines[lineNumber];
        section.name = ToName(TakeWord(rest));
        exitWords.push_back(rest);
    }
    return exitWords;
}

}  // namespace

void SongTable::SetNameMangler(NameMangler mangler) { g_mangler = mangler ? mangler : SameName; }

void SongTable::SetPath(std::string_view folder, std::string_view extension) {
    m_folder = folder;
    if (!folder.ends_with('/') && !folder.ends_with('\\')) m_folder += '/';
    m_extension = extension;
}

CString SongTable::UnderFolder(const CString& relativePath) const {
    return IsPlainRelativePath(relativePath) ? m_folder + relativePath : CString();
}

CString SongTable::GetFilePath(const Song& song, const CString& piece) const {
    // Pieces whose names begin so are shared by every song, and lie in the music folder itself.
    const bool sharedBySongs = StartsWithNoCase(piece, "SPC");
    const CString path = sharedBySongs ? FormatString("%s%s.%s", m_folder.c_str(), piece.c_str(), m_extension.c_str())
                                       : FormatString("%s%s/%s%s.%s", m_folder.c_str(), song.name.c_str(),
                                                      song.name.c_str(), piece.c_str(), m_extension.c_str());
    return IsPlainRelativePath(CString(path.str().substr(m_folder.GetLength()))) ? path : CString();
}

// Exits name other songs and their sections, so all names are read before any exit.
void SongTable::Load(std::span<const CString> fileNames) {
    m_songs.clear();
    std::vector<std::vector<CString>> exitWords;
    for (const CString& fileName : fileNames) {
        exitWords.push_back(ReadNames(ReadLines(UnderFolder(ToLower(fileName))), m_songs.emplace_back()));
    }

    for (int song = 0; song < GetCount(); ++song) {
        std::vector<SongSection>& sections = m_songs[song].sections;
        for (size_t i = 0; i < exitWords[song].size(); ++i) {
            sections[i].exits[song] = static_cast<int>((i + 1) % sections.size());
            ReadExits(song, sections[i], exitWords[song][i]);
        }
    }
}

void SongTable::ReadExits(int song, SongSection& section, std::string_view words) {
    for (;;) {
        const std::string_view first = TakeWord(words);
        const CString second = ToName(TakeWord(words));
        if (second.IsEmpty()) return;

        if (StartsWithNoCase(first, "@tag")) {
            section.tag = second;
            if (second == SongSection::TAG_END) section.exits.erase(song);
        } else if (const int other = GetSongIndex(first); other != NOT_FOUND) {
            const bool closed = second == SongSection::TAG_NONE || second == SongSection::TAG_END;
            const int target = closed ? NOT_FOUND : GetSectionIndex(other, second);
            section.exits.erase(other);
            if (target != NOT_FOUND) section.exits[other] = target;
        }
    }
}

const Song* SongTable::GetSong(int song) const { return song >= 0 && song < GetCount() ? &m_songs[song] : nullptr; }

const SongSection* SongTable::GetSection(int song, int section) const {
    const Song* found = GetSong(song);
    return found && static_cast<size_t>(section) < found->sections.size() ? &found->sections[section] : nullptr;
}

int SongTable::GetSongIndex(std::string_view name) const { return FindByName(m_songs, name); }

int SongTable::GetSectionIndex(int song, std::string_view name) const {
    return GetSong(song) ? FindByName(GetSong(song)->sections, name) : NOT_FOUND;
}

std::vector<CString> SongTable::ReadNameList(std::string_view folder, std::string_view listName) const {
    std::vector<CString> names;
    // A blank line is a song too, one without a description, so that the songs after it keep their numbers.
    for (std::string_view line : ReadLines(JoinPath(folder, listName))) {
        if (names.size() < MAX_LISTED_SONGS) names.push_back(JoinPath(folder, TakeWord(line)));
    }
    return names;
}

std::vector<CString> SongTable::ReadCountedList(std::string_view path) {
    const std::vector<CString> lines = ReadRawLines(path, LONGEST_LISTED_NAME);
    if (lines.empty()) return {};
    const int count = std::clamp(ParseInt(lines.front()), 0, static_cast<int>(lines.size()) - 1);
    return {lines.begin() + 1, lines.begin() + 1 + count};
}

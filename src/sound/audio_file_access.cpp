#include "sound/audio_file_access.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/log.h"
#include "res/audio_file.h"
#include "sound/audio_decoder.h"
#include "sound/music_debug.h"
#include "sound/pcm_format.h"
#include "sound/sound_stream.h"

namespace {

enum EntryFlags : uint32_t { IN_USE = 1, DECODED = 2, OGG = 4 };

constexpr uint32_t MAGIC_OGG = 0x4F676753;   // "OggS"
constexpr uint32_t MAGIC_DAFS = 0x44414653;  // "DAFS": raw samples that stand in for the first decoded ones
constexpr int SKIP_PIECE_AHEAD = 1024;
constexpr int SKIP_PIECE_FROM_START = 4096;
// The prefix is read in pieces, so that a damaged count costs no more than the file holds.
constexpr size_t PREFIX_PIECE = 65536;

struct Entry {
    uint32_t flags = 0;
    AudioFile* stream = nullptr;
    AudioDecoder* decoder = nullptr;
    size_t prefixReadPosition = 0;
    std::vector<uint8_t> prefix;
    int size = 0;
    int sampleRate = 0;
    int channels = 0;
    int position = 0;
};

long SeekAndTell(AudioFile* stream, long offset, int whence) {
    return audio_fseek(stream, offset, whence) == 0 ? audio_ftell(stream) : -1;
}

// The open files, a handle being its index plus one. Whatever is still open when the table goes at the program's end,
// a song that was playing for one, is closed with it.
struct FileTable : std::vector<Entry> {
    FileTable() = default;
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;
    ~FileTable();

    void CloseAll();
};

AudioFileIO g_io = {audio_fopen, audio_fread, audio_fgets, SeekAndTell, audio_fclose};
AudioDecodeCheck g_decodeCheck = audioDefaultDecodeCheck;
FileTable g_files;  // after the functions that close what it holds

Entry* Find(int handle) {
    if (handle <= 0 || static_cast<size_t>(handle) > g_files.size()) return nullptr;
    Entry& entry = g_files[static_cast<size_t>(handle) - 1];
    return entry.flags & IN_USE ? &entry : nullptr;
}

int ReadStream(void* stream, void* destination, int length) {
    if (length <= 0) return 0;
    return static_cast<int>(g_io.read(destination, 1, static_cast<size_t>(length), static_cast<AudioFile*>(stream)));
}

bool ReadBigEndian(AudioFile* stream, uint32_t& value) {
    std::array<uint8_t, 4> bytes{};
    if (ReadStream(stream, bytes.data(), 4) != 4) return false;
    value = uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
    return true;
}

void ReadPrefix(Entry& entry, uint32_t size) {
    entry.prefix.clear();
    entry.prefixReadPosition = 0;
    while (entry.prefix.size() < size) {
        const size_t wanted = std::min<size_t>(size - entry.prefix.size(), PREFIX_PIECE);
        const size_t at = entry.prefix.size();
        entry.prefix.resize(at + wanted);
        const int got = ReadStream(entry.stream, entry.prefix.data() + at, static_cast<int>(wanted));
        entry.prefix.resize(at + static_cast<size_t>(std::max(got, 0)));
        if (static_cast<size_t>(got) < wanted) break;
    }
}

// From the start of the stream: looks at the first four bytes and puts the decoder that they call for in place.
void StartDecoder(Entry& entry) {
    entry.flags = IN_USE | DECODED;
    entry.decoder = nullptr;
    uint32_t magic = 0;
    const bool magicRead = ReadBigEndian(entry.stream, magic);
    if (magicRead && magic == MAGIC_OGG) {
        g_io.seek(entry.stream, 0, SEEK_SET);
        entry.flags |= OGG;
        entry.prefix.clear();
        int size = 0;
        entry.decoder = Create_AudioDecoderOgg(ReadStream, entry.stream, &entry.channels, &entry.sampleRate, &size);
        entry.size = AudioDecoder_SizeOgg(entry.decoder);
        return;
    }
    uint32_t prefixSize = 0;
    if (magicRead && magic == MAGIC_DAFS && ReadBigEndian(entry.stream, prefixSize)) {
        ReadPrefix(entry, prefixSize);
    } else {
        entry.prefix.clear();
        g_io.seek(entry.stream, 0, SEEK_SET);
    }
    int samples = 0;
    entry.decoder = Create_AudioDecoder(ReadStream, entry.stream, &entry.channels, &entry.sampleRate, &samples);
    entry.size = static_cast<int>(std::min<int64_t>(int64_t{samples} * 2, INT32_MAX));
}

void CloseDecoder(Entry& entry) {
    if (entry.flags & OGG) {
        AudioDecoder_CloseOgg(entry.decoder);
    } else {
        AudioDecoder_Close(entry.decoder);
    }
    entry.decoder = nullptr;
}

// Reads and drops bytes until the position reaches the target or the file ends.
void SkipTo(Entry& entry, int64_t target, int piece) {
    std::vector<uint8_t> dropped(static_cast<size_t>(piece));
    while (entry.position < target) {
        const int wanted = static_cast<int>(std::min<int64_t>(target - entry.position, piece));
        if (audioRead(static_cast<int>(&entry - g_files.data()) + 1, dropped.data(), wanted) < wanted) break;
    }
}

void CloseEntry(Entry& entry) {
    if (entry.flags & OGG) CloseDecoder(entry);
    if (entry.stream) g_io.close(entry.stream);
    if (entry.decoder) CloseDecoder(entry);
    entry = {};
}

void FileTable::CloseAll() {
    for (Entry& entry : *this) {
        if (entry.flags & IN_USE) CloseEntry(entry);
    }
    clear();
}

FileTable::~FileTable() { CloseAll(); }

}  // namespace

// ---- Set-up ----

bool audioDefaultDecodeCheck(CString& name) {
    const size_t dot = name.str().rfind('.');
    if (dot != std::string::npos) name = CString(name.str().substr(0, dot + 1)) + "raw";
    return false;
}

void audioInit(AudioDecodeCheck check) {
    audioClose();
    if (check) g_decodeCheck = check;
    soundSetDefaultFileIO(audioOpen, audioCloseFile, audioRead, audioWrite, audioSeek, audioTell, audioFileSize);
}

// A file still open would be lost with its handle, so it is closed.
void audioClose() { g_files.CloseAll(); }

void audioSetFileIO(AudioFile* (*open)(const char*, const char*), size_t (*read)(void*, size_t, size_t, AudioFile*),
                    char* (*readLine)(char*, int, AudioFile*), long (*seek)(AudioFile*, long, int),
                    int (*close)(AudioFile*)) {
    if (open) g_io.open = open;
    if (read) g_io.read = read;
    if (readLine) g_io.readLine = readLine;
    if (seek) g_io.seek = seek;
    if (close) g_io.close = close;
}

const AudioFileIO& audioGetFileIO() { return g_io; }

CString audioOpenMode(int flags) {
    CString mode = flags & AUDIO_OPEN_WRITE ? "w" : flags & AUDIO_OPEN_UPDATE ? "w+" : "r";
    if (flags & AUDIO_OPEN_TEXT) {
        mode += "t";
    } else if (flags & AUDIO_OPEN_BINARY) {
        mode += "b";
    }
    return mode;
}

// ---- Files ----

int audioOpen(const char* name, int flags) {
    if (!name || std::strlen(name) > AUDIO_LONGEST_NAME) return -1;
    CString opened = name;
    const bool decoded = g_decodeCheck(opened);
    AudioFile* stream = g_io.open(opened.c_str(), audioOpenMode(flags).c_str());
    if (!stream) return -1;

    auto free = std::find_if(g_files.begin(), g_files.end(), [](const Entry& entry) { return entry.flags == 0; });
    if (free == g_files.end()) free = g_files.insert(free, Entry{});
    Entry& entry = *free;
    entry.flags = IN_USE;
    entry.stream = stream;
    if (decoded) {
        StartDecoder(entry);
        const PcmFormat format{static_cast<uint16_t>(entry.channels), static_cast<uint32_t>(entry.sampleRate)};
        if (!entry.decoder || !format.IsPlayable()) {
            Log("Sound file %s is damaged or of an unsupported kind", opened.c_str());
        }
    } else {
        const long here = g_io.seek(stream, 0, SEEK_CUR);
        entry.size = static_cast<int>(std::max(g_io.seek(stream, 0, SEEK_END), 0L));
        g_io.seek(stream, here, SEEK_SET);
    }
    entry.position = 0;
    return static_cast<int>(free - g_files.begin()) + 1;
}

int audioRead(int handle, void* destination, int length) {
    Entry* entry = Find(handle);
    if (!entry || !entry->stream || !destination || length <= 0) return 0;
    int count = 0;
    if (entry->flags & DECODED) {
        if (!entry->decoder) return 0;
        count = entry->flags & OGG ? AudioDecoder_ReadOgg(entry->decoder, destination, length)
                                   : AudioDecoder_Read(entry->decoder, destination, length);
        count = std::max(count, 0);
        // The prefix stands in for as many decoded bytes as it holds.
        const size_t replaced = std::min(static_cast<size_t>(count), entry->prefix.size() - entry->prefixReadPosition);
        if (replaced > 0) std::memcpy(destination, entry->prefix.data() + entry->prefixReadPosition, replaced);
        entry->prefixReadPosition += replaced;
    } else {
        count = ReadStream(entry->stream, destination, length);
    }
    entry->position += count;
    return count;
}

int audioWrite(int, const void*, int) { return 0; }

int audioSeek(int handle, int offset, int whence) {
    musicDebug("audioSeek: %d %d %d\n", handle, offset, whence);
    Entry* entry = Find(handle);
    if (!entry || !entry->stream) return 0;
    const int64_t base = whence == SEEK_CUR ? entry->position : whence == SEEK_END ? entry->size : 0;
    const int64_t target = std::max<int64_t>(base + offset, 0);

    if (!(entry->flags & DECODED)) {
        const long answer = g_io.seek(entry->stream, offset, whence);
        if (answer >= 0) entry->position = static_cast<int>(answer);
        return static_cast<int>(answer);
    }
    if (target > entry->position) {
        SkipTo(*entry, target, SKIP_PIECE_AHEAD);
    } else {
        // A decoder only goes forward, so the file starts over.
        CloseDecoder(*entry);
        g_io.seek(entry->stream, 0, SEEK_SET);
        StartDecoder(*entry);
        entry->position = 0;
        SkipTo(*entry, target, SKIP_PIECE_FROM_START);
    }
    return entry->position;
}

int audioTell(int handle) {
    const Entry* entry = Find(handle);
    return entry ? entry->position : 0;
}

int audioFileSize(int handle) {
    const Entry* entry = Find(handle);
    return entry ? entry->size : 0;
}

int audioChannels(int handle) {
    const Entry* entry = Find(handle);
    return entry ? entry->channels : 0;
}

int audioFrequency(int handle) {
    const Entry* entry = Find(handle);
    return entry ? entry->sampleRate : 0;
}

int audioCloseFile(int handle) {
    if (Entry* entry = Find(handle)) CloseEntry(*entry);
    return 0;
}

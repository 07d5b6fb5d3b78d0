#include "res/audio_file.h"

#include <cstdio>

#include "res/resource_manager.h"

struct AudioFile {
    ResBytes bytes;
    size_t position = 0;

    std::string_view Rest() const { return bytes.Text().substr(position); }

    size_t Take(void* destination, size_t most) {
        const size_t taken = Rest().copy(static_cast<char*>(destination), most);
        position += taken;
        return taken;
    }
};

AudioFile* audio_fopen(const char* path, const char*) {
    const auto file = ResourceManager::Get().OpenFile(path);
    return file ? new AudioFile{file->Read()} : nullptr;
}

size_t audio_fread(void* destination, size_t size, size_t count, AudioFile* file) {
    return file->Take(destination, size * count);
}

char* audio_fgets(char* destination, int maximum, AudioFile* file) {
    if (maximum <= 0) return nullptr;
    const std::string_view fitting = file->Rest().substr(0, maximum - 1);
    const size_t end = fitting.find('\n');
    const size_t length = file->Take(destination, end == fitting.npos ? fitting.size() : end + 1);
    destination[length] = '\0';
    return length > 0 ? destination : nullptr;
}

int audio_fseek(AudioFile* file, long offset, int whence) {
    const auto size = static_cast<int64_t>(file->bytes.size());
    const int64_t from = whence == SEEK_END ? size : whence == SEEK_CUR ? static_cast<int64_t>(file->position) : 0;
    file->position = static_cast<size_t>(from + std::clamp<int64_t>(offset, -from, size - from));
    return 0;
}

long audio_ftell(AudioFile* file) { return static_cast<long>(file->position); }

int audio_fclose(AudioFile* file) {
    delete file;
    return 0;
}

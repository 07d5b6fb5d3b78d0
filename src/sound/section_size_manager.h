// Says which song and section each stretch of the music stream came from. Music is read seconds ahead of what is
// heard, so the place to resume from has to be looked up.
#pragma once

#include <cstdint>
#include <vector>

class yfSectionSizeManager {
public:
    // `length` bytes from `start` in the stream are those from `offset` in the section. Replaces what it overlaps.
    void Add(int song, int section, int64_t start, int64_t length, int64_t offset);
    // Forgets the stretches that end at or before the position.
    void DropBefore(int64_t position);
    void Clear() { m_records.clear(); }
    // The map has nothing to say for itself.
    void Debug() const {}

    // All three answer -1 for a position that no stretch holds; GetSong also does for a tag.
    int GetSong(int64_t position) const;
    int GetSection(int64_t position) const;
    int64_t GetSectionOffset(int64_t position) const;

private:
    struct Record {
        int song = 0;
        int section = 0;
        int64_t start = 0;
        int64_t end = 0;
        int64_t offset = 0;
    };

    const Record* Find(int64_t position) const;

    std::vector<Record> m_records;  // disjoint
};

// The same on a map pointer; a null map answers -1.
yfSectionSizeManager* sectionsizeCreate();
void sectionsizeDestroy(yfSectionSizeManager* map);
void sectionsizeClear(yfSectionSizeManager* map);
void sectionsizeAdd(yfSectionSizeManager* map, int song, int section, int start, int length, int offset);
int sectionsizeGetSong(const yfSectionSizeManager* map, int position);
int sectionsizeGetSection(const yfSectionSizeManager* map, int position);
int sectionsizeGetSectionOffset(const yfSectionSizeManager* map, int position);
void sectionsizeDebug(const yfSectionSizeManager* map);

#include "sound/section_size_manager.h"

#include <algorithm>

void yfSectionSizeManager::Add(int song, int section, int64_t start, int64_t length, int64_t offset) {
    if (length <= 0) return;
    const int64_t end = start + length;

    std::vector<Record> records;
    for (const Record& old : m_records) {
        if (old.start < start) {
            records.push_back({old.song, old.section, old.start, std::min(old.end, start), old.offset});
        }
        if (old.end > end) {
            const int64_t from = std::max(old.start, end);
            records.push_back({old.song, old.section, from, old.end, old.offset + from - old.start});
        }
    }
    records.push_back({song, section, start, end, offset});
    m_records = std::move(records);
}

void yfSectionSizeManager::DropBefore(int64_t position) {
    std::erase_if(m_records, [&](const Record& record) { return record.end <= position; });
}

const yfSectionSizeManager::Record* yfSectionSizeManager::Find(int64_t position) const {
    for (const Record& record : m_records) {
        if (position >= record.start && position < record.end) return &record;
    }
    return nullptr;
}

int yfSectionSizeManager::GetSong(int64_t position) const {
    const Record* record = Find(position);
    return record && record->section >= 0 ? record->song : -1;
}

int yfSectionSizeManager::GetSection(int64_t position) const {
    const Record* record = Find(position);
    return record ? record->section : -1;
}

int64_t yfSectionSizeManager::GetSectionOffset(int64_t position) const {
    const Record* record = Find(position);
    return record ? position - record->start + record->offset : -1;
}

// ---- On a map pointer ----

yfSectionSizeManager* sectionsizeCreate() { return new yfSectionSizeManager; }

void sectionsizeDestroy(yfSectionSizeManager* map) { delete map; }

void sectionsizeClear(yfSectionSizeManager* map) {
    if (map) map->Clear();
}

void sectionsizeAdd(yfSectionSizeManager* map, int song, int section, int start, int length, int offset) {
    if (map) map->Add(song, section, start, length, offset);
}

int sectionsizeGetSong(const yfSectionSizeManager* map, int position) { return map ? map->GetSong(position) : -1; }

int sectionsizeGetSection(const yfSectionSizeManager* map, int position) {
    return map ? map->GetSection(position) : -1;
}

int sectionsizeGetSectionOffset(const yfSectionSizeManager* map, int position) {
    return map ? static_cast<int>(map->GetSectionOffset(position)) : -1;
}

void sectionsizeDebug(const yfSectionSizeManager* map) {
    if (map) map->Debug();
}

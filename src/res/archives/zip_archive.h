// A zip archive being read. Its directory is walked once; stored entries are then read in place.
#pragma once

#include "foundation/containers.h"
#include "res/archives/file_region.h"

struct ZipEntry {
    CString path;  // with "/" between its names, as yet unchecked; a folder's ends in one
    uint32_t headerOffset = 0;
    uint32_t packedSize = 0;
    uint32_t size = 0;
    uint32_t checksum = 0;
    uint16_t method = 0;
    bool isEncrypted = false;
    bool isLink = false;

    bool IsFolder() const { return path.View().ends_with('/'); }
};

class ZipArchive {
public:
    // Nothing, with a line in the log, when the file is missing or is no sound archive.
    static std::optional<ZipArchive> Open(std::string_view path);

    const CString& Path() const { return m_path; }
    const std::vector<ZipEntry>& Entries() const { return m_entries; }

    // Nothing, with a line in the log, when the entry is broken or packed by another method than deflation.
    std::optional<FileRegion> OpenEntry(const ZipEntry& entry) const;

    // The same, read whole and held against its checksum.
    std::optional<ResBytes> Extract(const ZipEntry& entry) const;

private:
    bool ReadDirectory();
    std::optional<FileRegion> PackedBytesOf(const ZipEntry& entry) const;
    std::nullopt_t Refuse(const ZipEntry& entry) const;

    CString m_path;
    FileRegion m_file;
    std::vector<ZipEntry> m_entries;
};

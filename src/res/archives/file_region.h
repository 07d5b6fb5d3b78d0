// A run of bytes that is read piece by piece: a file, an entry stored in an archive, or one unpacked into memory.
#pragma once

#include <optional>

#include "foundation/string.h"
#include "res/res_bytes.h"

class FileRegion {
public:
    FileRegion() = default;
    explicit FileRegion(ResBytes bytes) : m_size(bytes.size()), m_memory(std::move(bytes)) {}
    static std::optional<FileRegion> OfFile(std::string_view path);

    uint64_t Size() const { return m_size; }

    // Nothing when the part does not lie inside.
    std::optional<FileRegion> Part(uint64_t offset, uint64_t size) const;

    // Bytes of the caller's own, free to be changed. Empty when they do not lie inside or cannot be read.
    ResBytes Read(uint64_t offset, uint64_t size) const;
    ResBytes Read() const { return Read(0, m_size); }

private:
    // The file is opened for each read: an installation has more archives than a process has descriptors.
    CString m_path;
    uint64_t m_offset = 0;
    uint64_t m_size = 0;
    ResBytes m_memory;
};

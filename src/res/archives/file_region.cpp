#include "res/archives/file_region.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/files.h"
#include "foundation/log.h"

namespace {

// Below this a copy is cheaper than a mapping, of which a process can have only so many.
constexpr size_t SMALLEST_MAPPING = 16 * 1024;
constexpr uint64_t LARGEST_READ = INT32_MAX;

ResBytes Copy(int descriptor, uint64_t offset, size_t size) {
    Bytes bytes(size);
    if (pread(descriptor, bytes.data(), size, static_cast<off_t>(offset)) != static_cast<ssize_t>(size)) return {};
    return ResBytes(std::move(bytes));
}

ResBytes Map(int descriptor, uint64_t offset, size_t size) {
    const auto lead = static_cast<size_t>(offset % sysconf(_SC_PAGESIZE));
    const size_t length = lead + size;
    void* pages =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE, descriptor, static_cast<off_t>(offset - lead));
    if (pages == MAP_FAILED) return {};
    return {{static_cast<uint8_t*>(pages) + lead, [pages, length](uint8_t*) { munmap(pages, length); }}, size};
}

ResBytes ReadFromFile(const CString& path, uint64_t offset, size_t size) {
    ResBytes bytes;
    if (const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); descriptor >= 0) {
        // The file may have shrunk since it was mounted, and touching a mapped page past its end is fatal.
        struct stat status;
        if (fstat(descriptor, &status) == 0 && offset + size <= static_cast<uint64_t>(status.st_size)) {
            bytes = size < SMALLEST_MAPPING ? Copy(descriptor, offset, size) : Map(descriptor, offset, size);
        }
        close(descriptor);
    }
    if (bytes.empty()) Log("Unable to read %s", path.c_str());
    return bytes;
}

}  // namespace

std::optional<FileRegion> FileRegion::OfFile(std::string_view path) {
    FileRegion region;
    region.m_path = ResolvePath(path);
    const auto info = GetFileInfo(region.m_path);
    if (!info || info->isFolder) return std::nullopt;
    region.m_size = info->size;
    return region;
}

std::optional<FileRegion> FileRegion::Part(uint64_t offset, uint64_t size) const {
    if (offset > m_size || size > m_size - offset) return std::nullopt;
    FileRegion part = *this;
    part.m_offset += offset;
    part.m_size = size;
    return part;
}

ResBytes FileRegion::Read(uint64_t offset, uint64_t size) const {
    const auto part = Part(offset, size);
    if (!part || size == 0 || size > LARGEST_READ) return {};
    const auto length = static_cast<size_t>(size);
    if (m_memory.empty()) return ReadFromFile(m_path, part->m_offset, length);
    return ResBytes(ToBytes(m_memory.Span().subspan(static_cast<size_t>(part->m_offset), length)));
}

#include "res/archives/zip_archive.h"

#include <sys/stat.h>
#include <zlib.h>

#include "foundation/log.h"
#include "foundation/util.h"

namespace {

constexpr std::string_view END_SIGNATURE = "PK\x05\x06";
constexpr uint32_t DIRECTORY_SIGNATURE = 0x02014B50;
constexpr uint32_t LOCAL_SIGNATURE = 0x04034B50;

constexpr uint16_t METHOD_STORED = 0;
constexpr uint16_t METHOD_DEFLATED = 8;
constexpr uint16_t FLAG_ENCRYPTED = 0x1;

constexpr uint64_t LONGEST_COMMENT = UINT16_MAX;
constexpr uint32_t LARGEST_DEFLATED_ENTRY = 1 << 30;

struct EndRecord {
    uint16_t entryCount = 0;
    uint32_t directorySize = 0;
    uint32_t directoryOffset = 0;

    static void Fields(auto& io, auto& self) {
        io(Padding{10}, self.entryCount, self.directorySize, self.directoryOffset, Padding{2});
    }
};

struct DirectoryHeader {
    uint32_t signature = 0;
    uint16_t flags = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
    uint16_t commentLength = 0;
    uint16_t unixMode = 0;
    ZipEntry entry;

    static void Fields(auto& io, auto& self) {
        io(self.signature, Padding{4}, self.flags, self.entry.method, Padding{4}, self.entry.checksum);
        io(self.entry.packedSize, self.entry.size, self.nameLength, self.extraLength, self.commentLength);
        io(Padding{6}, self.unixMode, self.entry.headerOffset);
    }
};

struct LocalHeader {
    uint32_t signature = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;

    static void Fields(auto& io, auto& self) { io(self.signature, Padding{22}, self.nameLength, self.extraLength); }
};

// Only a comment can follow the end record.
std::optional<EndRecord> FindEndRecord(const FileRegion& file) {
    const uint64_t tailSize = std::min(file.Size(), WireSize<EndRecord>() + LONGEST_COMMENT);
    const ResBytes tail = file.Read(file.Size() - tailSize, tailSize);
    if (tail.size() < WireSize<EndRecord>()) return std::nullopt;

    const size_t at = tail.Text().rfind(END_SIGNATURE, tail.size() - WireSize<EndRecord>());
    if (at == std::string_view::npos) return std::nullopt;
    return ByteReader(tail).At(at).Read<EndRecord>();
}

uint32_t ChecksumOf(ByteSpan bytes) { return static_cast<uint32_t>(crc32_z(0, bytes.data(), bytes.size())); }

std::optional<ResBytes> Inflate(const ResBytes& packed, uint32_t size) {
    if (size == 0) return ResBytes();
    if (size > LARGEST_DEFLATED_ENTRY || size > packed.size() * CUtil::BEST_DEFLATE_RATIO) return std::nullopt;

    Bytes bytes(size);
    z_stream stream{};
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = bytes.data();
    stream.avail_out = size;
    // A negative window size asks for a bare stream, without zlib's own header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    const bool complete = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_out == 0;
    inflateEnd(&stream);
    if (!complete) return std::nullopt;
    return ResBytes(std::move(bytes));
}

}  // namespace

std::optional<ZipArchive> ZipArchive::Open(std::string_view path) {
    ZipArchive archive;
    archive.m_path = path;
    archive.m_file = FileRegion::OfFile(path).value_or(FileRegion());
    if (archive.ReadDirectory()) return archive;
    Log("Unable to read the zip archive %s", archive.m_path.c_str());
    return std::nullopt;
}

bool ZipArchive::ReadDirectory() {
    const auto end = FindEndRecord(m_file);
    if (!end) return false;

    const ResBytes directory = m_file.Read(end->directoryOffset, end->directorySize);
    if (directory.size() != end->directorySize) return false;

    // The directory's size is the measure: its count has only 16 bits, and a large mod has more entries than that.
    uint64_t packedTotal = 0;
    for (ByteReader reader(directory); !reader.AtEnd();) {
        auto header = reader.Read<DirectoryHeader>();
        ZipEntry& entry = header.entry;
        entry.path = reader.ReadText(header.nameLength);
        if (!reader.Skip(header.extraLength + header.commentLength) || header.signature != DIRECTORY_SIGNATURE)
            return false;

        entry.path.Replace("\\", "/");
        entry.isEncrypted = header.flags & FLAG_ENCRYPTED;
        entry.isLink = S_ISLNK(header.unixMode);
        packedTotal += entry.packedSize;
        m_entries.push_back(std::move(entry));
    }
    // Entries that share their bytes would let a small archive unpack without bound.
    return m_entries.size() >= end->entryCount && packedTotal <= m_file.Size();
}

std::optional<FileRegion> ZipArchive::PackedBytesOf(const ZipEntry& entry) const {
    const auto header = ByteReader(m_file.Read(entry.headerOffset, WireSize<LocalHeader>())).Read<LocalHeader>();
    if (header.signature != LOCAL_SIGNATURE || entry.isEncrypted) return std::nullopt;
    const uint64_t offset =
        uint64_t{entry.headerOffset} + WireSize<LocalHeader>() + header.nameLength + header.extraLength;
    return m_file.Part(offset, entry.packedSize);
}

std::optional<FileRegion> ZipArchive::OpenEntry(const ZipEntry& entry) const {
    const auto packed = PackedBytesOf(entry);
    if (packed && entry.method == METHOD_STORED && entry.size == entry.packedSize) return packed;
    if (packed && entry.method == METHOD_DEFLATED) {
        const auto bytes = Inflate(packed->Read(), entry.size);
        if (bytes && ChecksumOf(*bytes) == entry.checksum) return FileRegion(*bytes);
    }
    return Refuse(entry);
}

std::optional<ResBytes> ZipArchive::Extract(const ZipEntry& entry) const {
    const auto region = OpenEntry(entry);
    if (!region) return std::nullopt;
    const ResBytes bytes = region->Read();
    if (bytes.size() != entry.size || ChecksumOf(bytes) != entry.checksum) return Refuse(entry);
    return bytes;
}

std::nullopt_t ZipArchive::Refuse(const ZipEntry& entry) const {
    Log("Unable to read %s in %s", entry.path.c_str(), m_path.c_str());
    return std::nullopt;
}

#include "writers/projectile_writers.h"

#include <algorithm>

Bytes WritePro(const CProjectileBAMFileFormat& record, size_t size) {
    Bytes bytes(CProjectileBAMFileFormat::FILE_SIZE, 0);
    const auto place = [&](uint32_t offset, const Bytes& part) { std::ranges::copy(part, bytes.begin() + offset); };
    place(0, ToBytes("PRO V1.0"));
    place(CProjectileBAMFileFormat::COMMON_OFFSET, EncodeFields(record.common));
    place(CProjectileBAMFileFormat::BAM_OFFSET, EncodeFields(record.bam));
    place(CProjectileBAMFileFormat::AREA_OFFSET, EncodeFields(record.area));
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

#include "res/projectile_file.h"

#include <algorithm>

#include "foundation/bytes.h"
#include "foundation/log.h"

bool CResPRO::Parse(std::span<uint8_t> data) {
    if (data.size() <= CProjectileBAMFileFormat::HEADER_SIZE) {
        Log("The projectile %s is too short", GetResRef().GetResRefStr().c_str());
        return false;
    }
    // A record cut short holds zeros where it ends, even in the middle of a field; beyond the area part nothing is
    // read.
    std::array<uint8_t, CProjectileBAMFileFormat::FILE_SIZE> padded = {};
    std::copy_n(data.begin(), std::min(data.size(), padded.size()), padded.begin());
    const ByteReader file(padded);
    m_record = {};
    file.At(CProjectileBAMFileFormat::COMMON_OFFSET)(m_record.common);
    file.At(CProjectileBAMFileFormat::BAM_OFFSET)(m_record.bam);
    file.At(CProjectileBAMFileFormat::AREA_OFFSET)(m_record.area);
    return true;
}

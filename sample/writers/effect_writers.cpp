#include "writers/effect_writers.h"

namespace {

constexpr size_t SIGNATURE_SIZE = 8;
constexpr size_t VEF_HEADER_SIZE = 24;
constexpr size_t VVC_FILE_SIZE = SIGNATURE_SIZE + CVEFVidCellBase::RECORD_SIZE;

}  // namespace

Bytes WriteVvc(const CVEFVidCellBase& cell) {
    ByteWriter writer;
    writer.WriteText("VVC V1.0");
    CVEFVidCellBase record = cell;
    CVEFVidCellBase::Fields(writer, record);
    Bytes bytes = writer.Take();
    bytes.resize(VVC_FILE_SIZE);
    return bytes;
}

Bytes WriteVef(const std::vector<CVEFEvent>& components) {
    ByteWriter writer;
    const auto count = static_cast<uint32_t>(components.size());
    const auto end = static_cast<uint32_t>(VEF_HEADER_SIZE + count * CVEFEvent::RECORD_SIZE);
    writer.WriteText("VEF V1.0");
    writer(uint32_t{VEF_HEADER_SIZE}, count, end, uint32_t{0});
    Bytes bytes = writer.Take();
    for (CVEFEvent event : components) {
        ByteWriter record;
        CVEFEvent::Fields(record, event);
        Bytes written = record.Take();
        written.resize(CVEFEvent::RECORD_SIZE);
        bytes.insert(bytes.end(), written.begin(), written.end());
    }
    return bytes;
}

Bytes WriteEff(const CGameEffectBase& effect) { return EncodeFields(FixedString<8>("EFF V2.0"), effect); }

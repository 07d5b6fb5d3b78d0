#include <gtest/gtest.h>

#include "res/dimm.h"
#include "res/projectile_file.h"
#include "res/res_helper.h"
#include "writers/projectile_writers.h"

namespace {

const CProjectileBAMFileFormat* Read(const Bytes& bytes) {
    dimmServiceFromMemory("READ", RES_PRO, bytes);
    static CResHelper<CResPRO> holder;
    holder = CResHelper<CResPRO>();
    holder.SetResRef("READ");
    const CResPRO* resource = holder.DemandRes();
    return resource ? &resource->GetRecord() : nullptr;
}

CProjectileBAMFileFormat Full() {
    CProjectileBAMFileFormat record;
    record.common.kind = CProjectileFileCommon::KIND_AREA;
    record.common.speed = 15;
    record.common.extendedFlags = 0x11223344;
    record.bam.bamFlags = 0xA1B2C3D4;
    record.bam.animation = "ARROW";
    record.bam.directionCount = 9;
    record.bam.sparkleCount = 7;
    record.area.coneWidth = 90;
    record.area.granularityDivider = 0x0103;
    return record;
}

TEST(ProjectileFile, ReadsEachPartAtItsPlace) {
    const CProjectileBAMFileFormat* record = Read(WritePro(Full()));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->common.speed, 15);
    EXPECT_EQ(record->common.extendedFlags, 0x11223344u);
    EXPECT_EQ(record->bam.animation, CResRef("ARROW"));
    EXPECT_EQ(record->bam.sparkleCount, 7);
    EXPECT_EQ(record->area.coneWidth, 90);
    EXPECT_EQ(record->area.granularityDivider, 0x0103);
}

TEST(ProjectileFile, ARecordCutShortReadsZerosFromWhereItEnds) {
    struct Case {
        size_t size;
        uint32_t bamFlags;
        uint8_t directionCount;
        uint16_t divider;
    };
    const Case cases[] = {
        {588, 0xA1B2C3D4, 9, 0x0103},
        {587, 0xA1B2C3D4, 9, 0x0003},  // the last field keeps the byte that is there
        {346, 0xA1B2C3D4, 9, 0},       // what a kind-2 projectile reads, and no more
        {300, 0xA1B2C3D4, 0, 0},       // the direction count, at 307, is gone
        {258, 0x0000C3D4, 0, 0},       // the BAM flags keep the two bytes that are there
        {100, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const CProjectileBAMFileFormat* record = Read(WritePro(Full(), c.size));
        ASSERT_NE(record, nullptr) << c.size;
        EXPECT_EQ(record->common.kind, CProjectileFileCommon::KIND_AREA) << c.size;
        EXPECT_EQ(record->bam.bamFlags, c.bamFlags) << c.size;
        EXPECT_EQ(record->bam.directionCount, c.directionCount) << c.size;
        EXPECT_EQ(record->area.granularityDivider, c.divider) << c.size;
    }
}

TEST(ProjectileFile, EightBytesOrFewerAreNoProjectileWhateverTheyHold) {
    EXPECT_EQ(Read(Bytes(8, 0xFF)), nullptr);
    EXPECT_EQ(Read(Bytes(3, 0)), nullptr);
    const CProjectileBAMFileFormat* nine = Read(Bytes{'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 2});
    ASSERT_NE(nine, nullptr) << "the header is never looked at";
    EXPECT_EQ(nine->common.kind, 2);
}

}  // namespace

// The area file's layout as the writer lays it out, and what the reader makes of parts that do not fit.
#include "world/area/file/area_file.h"

#include <gtest/gtest.h>

#include "foundation/bytes.h"

namespace {

constexpr size_t FIXED_PART = 656;
constexpr size_t SONGS_AT = 0x11C;
constexpr size_t REST_AT = 0x1AC;

uint32_t WordAt(const Bytes& file, size_t at) {
    uint32_t word = 0;
    ByteReader(file).At(at)(word);
    return word;
}

void PutWord(Bytes& file, size_t at, uint32_t word) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(word >> (8 * i));
}

}  // namespace

TEST(AreaFile, AnEmptyAreaIsItsFixedPartWithBothBlocksInPlace) {
    const Bytes file = *AreaContents{.header = {.layout = "FIELD"}}.Write();
    ASSERT_EQ(file.size(), FIXED_PART);
    EXPECT_EQ(AsText(ByteSpan(file).first(8)), "AREAV1.0");
    EXPECT_EQ(WordAt(file, 0xBC), SONGS_AT);
    EXPECT_EQ(WordAt(file, 0xC0), REST_AT);
    EXPECT_EQ(WordAt(file, SONGS_AT), UINT32_MAX);  // no song of its own

    // Without the two blocks, the area has the defaults: no songs and no encounters.
    Bytes bare = file;
    PutWord(bare, 0xBC, 0);
    PutWord(bare, 0xC0, 0);
    std::fill(bare.begin() + SONGS_AT, bare.end(), 0xEE);
    const AreaContents read = *AreaContents::Read(bare);
    EXPECT_EQ(read.songs.songs, AreaSongs().songs);
    EXPECT_EQ(read.restEncounters.creatureCount, 0);
    EXPECT_EQ(read.header.layout, CResRef("FIELD"));
}

TEST(AreaFile, APartThatDoesNotFitIsLeftOutAndTheRestIsRead) {
    AreaContents area{.header = {.layout = "FIELD"}};
    area.entrances.push_back({.name = "Gate", .x = 10, .y = 20, .facing = 4});
    area.variables.emplace_back().m_szName = "VISITS";
    auto& door = area.doors.emplace_back();
    door.openCells = {{1, 2}, {3, 4}};
    const Bytes whole = *area.Write();

    // The entrances run past the end; a door's cells reach beyond the vertices.
    Bytes damaged = whole;
    PutWord(damaged, 0x6C, 1000);
    const AreaContents cut = *AreaContents::Read(damaged);
    EXPECT_TRUE(cut.entrances.empty());
    ASSERT_EQ(cut.variables.size(), 1u);
    EXPECT_EQ(cut.doors.at(0).openCells.size(), 2u);

    const AreaContents all = *AreaContents::Read(whole);
    ASSERT_EQ(all.entrances.size(), 1u);
    EXPECT_EQ(all.entrances[0].facing, 4);
    EXPECT_EQ(*all.Write(), whole);

    AreaContents beyond = all;
    Bytes moved = *beyond.Write();
    const uint32_t doorsAt = WordAt(moved, 0xA8);
    PutWord(moved, doorsAt + 72, 1);  // the open cells from vertex 1: one too many for a table of two
    EXPECT_TRUE(AreaContents::Read(moved)->doors.at(0).openCells.empty());
    EXPECT_FALSE(AreaContents::Read(ByteSpan(whole).first(0x11B)));
}

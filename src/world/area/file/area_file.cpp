#include "world/area/file/area_file.h"

#include <utility>

#include "foundation/log.h"

namespace {

constexpr std::string_view SIGNATURE = "AREAV1.0";

template <class Count>
struct Section {
    uint32_t offset = 0;
    Count count = 0;
};

struct FileHeader {
    FixedString<8> signature = SIGNATURE;
    AreaHeader area;
    CResRef script, extraName1, extraName2;
    uint32_t songsOffset = 0, restOffset = 0;
    Section<uint16_t> actors, regions, containers, items, vertices, sounds, variables;
    Section<uint32_t> spawnPoints, entrances, explored, doors, statics, tiledObjects, notes, projectileTraps;

    static void Fields(auto& io, auto& h) {
        io(h.signature, h.area, h.actors.offset, h.actors.count, h.regions.count, h.regions.offset,
           h.spawnPoints.offset, h.spawnPoints.count, h.entrances.offset, h.entrances.count, h.containers.offset,
           h.containers.count, h.items.count, h.items.offset, h.vertices.offset, h.vertices.count, h.sounds.count,
           h.sounds.offset, h.variables.offset, h.variables.count, Padding{6}, h.script, h.explored.count,
           h.explored.offset, h.doors.count, h.doors.offset, h.statics.count, h.statics.offset, h.tiledObjects.count,
           h.tiledObjects.offset, h.songsOffset, h.restOffset, h.notes.offset, h.notes.count, h.projectileTraps.offset,
           h.projectileTraps.count, h.extraName1, h.extraName2, Padding{56});
    }
};

struct SharedTables {
    std::vector<CAreaPoint> vertices;
    std::vector<CCreatureFileItem> items;
};

// The sections in the order they are written. `payloads` is told where a section's records keep bytes of their own.
void ForEachSection(auto& header, auto& area, auto& shared, auto section, auto payloads) {
    section(header.explored, area.explored);
    payloads(area.projectileTraps, &SProjectileWrapper::effects, &CAreaFileProjectileObject::effectsOffset,
             &CAreaFileProjectileObject::effectsSize);
    section(header.projectileTraps, area.projectileTraps);
    section(header.statics, area.statics);
    section(header.sounds, area.sounds);
    section(header.spawnPoints, area.spawnPoints);
    payloads(area.actors, &SAreaFileCreatureWrapper::file, &CAreaFileCreature::fileOffset,
             &CAreaFileCreature::fileSize);
    section(header.actors, area.actors);
    section(header.vertices, shared.vertices);
    section(header.doors, area.doors);
    section(header.regions, area.regions);
    section(header.items, shared.items);
    section(header.containers, area.containers);
    section(header.variables, area.variables);
    section(header.entrances, area.entrances);
    section(header.notes, area.notes);
    section(header.tiledObjects, area.tiledObjects);
}

// Every run of a shared table that a record owns, in the table's order.
void ForEachRun(AreaContents& area, SharedTables& shared, auto run) {
    for (auto& [record, outline, items] : area.containers) {
        run(shared.vertices, outline, record.firstVertex, record.vertexCount);
        run(shared.items, items, record.firstItem, record.itemCount);
    }
    for (auto& door : area.doors) {
        run(shared.vertices, door.openOutline, door.record.firstOpenVertex, door.record.openVertexCount);
        run(shared.vertices, door.closedOutline, door.record.firstClosedVertex, door.record.closedVertexCount);
        run(shared.vertices, door.openCells, door.record.firstOpenCell, door.record.openCellCount);
        run(shared.vertices, door.closedCells, door.record.firstClosedCell, door.record.closedCellCount);
    }
    for (auto& [record, outline] : area.regions) run(shared.vertices, outline, record.firstVertex, record.vertexCount);
    for (auto& [record, primary, secondary] : area.tiledObjects) {
        run(shared.vertices, primary, record.firstPrimaryCell, record.primaryCellCount);
        run(shared.vertices, secondary, record.firstSecondaryCell, record.secondaryCellCount);
    }
}

auto& RecordOf(auto& element) {
    if constexpr (requires { element.record; }) {
        return element.record;
    } else {
        return element;
    }
}

CAreaPoint Stored(CPoint point) { return CAreaPoint::From(point); }
const CCreatureFileItem& Stored(const CCreatureFileItem& item) { return item; }

}  // namespace

bool CResArea::Parse(std::span<uint8_t> data) { return AsText(data).starts_with(SIGNATURE); }

std::optional<AreaContents> AreaContents::Read(ByteSpan file) {
    ByteReader reader(file);
    FileHeader header;
    if (!reader(header) || header.signature != SIGNATURE) {
        Log("This is no area file");
        return std::nullopt;
    }

    AreaContents area{.header = header.area,
                      .script = header.script,
                      .extraName1 = header.extraName1,
                      .extraName2 = header.extraName2};
    bool whole = true;
    const auto block = [&](uint32_t offset, auto& record) {
        if (offset == 0 || reader.At(offset)(record)) return;
        record = {};
        whole = false;
    };
    block(header.songsOffset, area.songs);
    block(header.restOffset, area.restEncounters);

    SharedTables shared;
    const auto readSection = [&](const auto& section, auto& elements) {
        using Record = std::remove_reference_t<decltype(RecordOf(elements[0]))>;
        ByteReader at(file);
        for (const Record& record : at.ReadRecordsAt<Record>(section.offset, section.count))
            elements.push_back({record});
        whole &= at.Ok();
    };
    ForEachSection(header, area, shared, readSection, [](auto&&...) {});

    // Records may share what they point to, but not so often that a small file becomes a great deal of memory.
    constexpr uint64_t MOST_SHARING = 16;
    uint64_t budget = file.size() * MOST_SHARING;
    const auto copyRun = [&](const auto& table, auto& elements, uint64_t first, uint64_t count) {
        const uint64_t size = count * sizeof table[0];
        if (count == 0) return;
        if (first + count > table.size() || size > budget) return void(whole = false);
        budget -= size;
        elements.assign(table.begin() + static_cast<ptrdiff_t>(first),
                        table.begin() + static_cast<ptrdiff_t>(first + count));
    };
    ForEachRun(area, shared, copyRun);
    ForEachSection(
        header, area, shared, [](auto&&...) {},
        [&](auto& wrappers, auto bytes, auto offset, auto size) {
            for (auto& wrapper : wrappers) copyRun(file, wrapper.*bytes, wrapper.record.*offset, wrapper.record.*size);
        });

    if (!whole)
        Log("Parts of the area file on the layout %s do not fit it, and are left out",
            header.area.layout.GetResRefStr().c_str());
    return area;
}

std::optional<Bytes> AreaContents::Write() const {
    AreaContents area = *this;  // its records get their places filled in
    bool fits = true;
    const auto setCount = [&](auto& count, size_t value) {
        count = static_cast<std::remove_reference_t<decltype(count)>>(value);
        fits &= count == value;
    };

    SharedTables shared;
    ForEachRun(area, shared, [&](auto& table, const auto& elements, uint32_t& first, auto& count) {
        first = elements.empty() ? 0 : static_cast<uint32_t>(table.size());
        setCount(count, elements.size());
        for (const auto& element : elements) table.push_back(Stored(element));
    });

    FileHeader fileHeader{.area = header, .script = script, .extraName1 = extraName1, .extraName2 = extraName2};
    ByteWriter writer;
    writer(fileHeader);
    fileHeader.songsOffset = writer.Position();
    writer(songs);
    fileHeader.restOffset = writer.Position();
    writer(restEncounters);

    const auto writeSection = [&](auto& section, const auto& elements) {
        section.offset = elements.empty() ? 0 : writer.Position();
        setCount(section.count, elements.size());
        for (const auto& element : elements) writer(RecordOf(element));
    };
    ForEachSection(fileHeader, area, shared, writeSection, [&](auto& wrappers, auto bytes, auto offset, auto size) {
        for (auto& wrapper : wrappers) {
            wrapper.record.*offset = (wrapper.*bytes).empty() ? 0 : writer.Position();
            setCount(wrapper.record.*size, (wrapper.*bytes).size());
            writer.WriteBytes(wrapper.*bytes);
        }
    });

    if (!fits) {
        Log("The area on the layout %s holds more than its file can count", header.layout.GetResRefStr().c_str());
        return std::nullopt;
    }
    writer.Patch(0, fileHeader);
    return writer.Take();
}

-- Reading what a saved game holds: the resources of its archive, each a zlib stream, unpacked here so that a script
-- can look at what the game wrote without loading it.

local menus = require "menus"
local play = require "play"

local saved = {}

-- ---- Deflated data, read a bit at a time from the lowest

local function bitReader(data, position)
    local buffer, count = 0, 0
    local reader = {}
    function reader.bits(n)
        while count < n do
            local byte = play.check(data:byte(position), "the packed data is cut short")
            position = position + 1
            buffer = buffer + byte * 2 ^ count
            count = count + 8
        end
        local scale = 2 ^ n
        local value = buffer % scale
        buffer = (buffer - value) / scale
        count = count - n
        return value
    end
    -- A stored block begins at a byte.
    function reader.align() reader.bits(count % 8) end
    return reader
end

-- A canonical code from the length of each symbol's code, 0 for a symbol that has none.
local function code(lengths, symbols)
    local counts, offsets, sorted = {}, {}, {}
    for length = 0, 15 do counts[length] = 0 end
    for symbol = 0, symbols - 1 do
        local length = lengths[symbol] or 0
        counts[length] = counts[length] + 1
    end
    offsets[1] = 0
    for length = 1, 14 do offsets[length + 1] = offsets[length] + counts[length] end
    for symbol = 0, symbols - 1 do
        local length = lengths[symbol] or 0
        if length ~= 0 then
            sorted[offsets[length]] = symbol
            offsets[length] = offsets[length] + 1
        end
    end
    return {counts = counts, symbols = sorted}
end

local function decode(reader, huffman)
    local value, first, index = 0, 0, 0
    for length = 1, 15 do
        value = value + reader.bits(1)
        local count = huffman.counts[length]
        if value - count < first then return huffman.symbols[index + value - first] end
        index = index + count
        first = (first + count) * 2
        value = value * 2
    end
    error("a code that the data's codes do not hold")
end

local LENGTH_BASE = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163,
                     195, 227, 258}
local LENGTH_EXTRA = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0}
local DISTANCE_BASE = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049,
                       3073, 4097, 6145, 8193, 12289, 16385, 24577}
local DISTANCE_EXTRA = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13}
local LENGTHS_ORDER = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15}

local fixedLengths, fixedDistances
do
    local lengths, distances = {}, {}
    for symbol = 0, 287 do
        lengths[symbol] = symbol < 144 and 8 or symbol < 256 and 9 or symbol < 280 and 7 or 8
    end
    for symbol = 0, 29 do distances[symbol] = 5 end
    fixedLengths, fixedDistances = code(lengths, 288), code(distances, 30)
end

local function dynamicCodes(reader)
    local literals, distances, codeLengths = reader.bits(5) + 257, reader.bits(5) + 1, reader.bits(4) + 4
    local lengths = {}
    for n = 1, codeLengths do lengths[LENGTHS_ORDER[n]] = reader.bits(3) end
    local lengthCode = code(lengths, 19)
    lengths = {}
    local n = 0
    while n < literals + distances do
        local symbol = decode(reader, lengthCode)
        if symbol < 16 then
            lengths[n], n = symbol, n + 1
        else
            local value, times = 0, 0
            if symbol == 16 then
                value, times = play.check(lengths[n - 1], "a repeat with nothing before it"), 3 + reader.bits(2)
            elseif symbol == 17 then
                times = 3 + reader.bits(3)
            else
                times = 11 + reader.bits(7)
            end
            for _ = 1, times do lengths[n], n = value, n + 1 end
        end
    end
    local distanceLengths = {}
    for symbol = 0, distances - 1 do distanceLengths[symbol] = lengths[literals + symbol] end
    return code(lengths, literals), code(distanceLengths, distances)
end

-- The bytes of a zlib stream.
function saved.inflate(data)
    local reader, out = bitReader(data, 3), {} -- past the stream's two bytes of header
    repeat
        local last, kind = reader.bits(1), reader.bits(2)
        if kind == 0 then
            reader.align()
            local length = reader.bits(16)
            reader.bits(16)
            for _ = 1, length do out[#out + 1] = reader.bits(8) end
        else
            play.check(kind ~= 3, "a block of an unknown kind")
            local literals, distances = fixedLengths, fixedDistances
            if kind == 2 then literals, distances = dynamicCodes(reader) end
            while true do
                local symbol = decode(reader, literals)
                if symbol < 256 then
                    out[#out + 1] = symbol
                elseif symbol == 256 then
                    break
                else
                    local n = symbol - 256
                    local length = LENGTH_BASE[n] + reader.bits(LENGTH_EXTRA[n])
                    local d = decode(reader, distances) + 1
                    local distance = DISTANCE_BASE[d] + reader.bits(DISTANCE_EXTRA[d])
                    local from = #out - distance
                    for i = 1, length do out[#out + 1] = out[from + i] end
                end
            end
        end
    until last == 1
    local chunks = {}
    for i = 1, #out, 4096 do chunks[#chunks + 1] = string.char(table.unpack(out, i, math.min(i + 4095, #out))) end
    return table.concat(chunks)
end

-- ---- The archive

-- The little-endian 32-bit number at a byte, counted from 1.
function saved.word(bytes, at)
    local a, b, c, d = bytes:byte(at, at + 3)
    return ((d * 256 + c) * 256 + b) * 256 + a
end

-- The bytes of the resource of that file name (such as "WORLDMAP.WMP") in the archive of a slot folder, or nil.
function saved.resource(folder, fileName)
    local archive = play.check(play.read(folder .. "/TAVOSH.SAV"), "no archive in " .. folder)
    play.equal(archive:sub(1, 8), "SAV V1.0", "the archive's signature")
    local at = 9
    while at <= #archive do
        local nameLength = saved.word(archive, at)
        local name = archive:sub(at + 4, at + 3 + nameLength):match("^[^%z]*")
        local packedAt = at + 4 + nameLength
        local size, packed = saved.word(archive, packedAt), saved.word(archive, packedAt + 4)
        if name:upper() == fileName:upper() then
            local bytes = saved.inflate(archive:sub(packedAt + 8, packedAt + 7 + packed))
            play.equal(#bytes, size, "the unpacked size of " .. name)
            return bytes
        end
        at = packedAt + 8 + packed
    end
end

-- A quick save by its key, once the game has said that it saved; the folder that it wrote.
local quickSaves = 0
function saved.quick()
    local function count()
        local _, found = (_G.worldMessageBoxText or ""):gsub("Game saved%.", "")
        return found
    end
    quickSaves = math.max(quickSaves, count())
    menus.press("q")
    play.waitFor("the quick save", function() return count() > quickSaves end)
    quickSaves = count()
    return play.home("save/000000001-Quicksave")
end

-- The effect records that some bytes of a save hold, such as its game file with the party's creatures in it: for
-- each, its opcode, its timing, its resource and its school, in the order written.
local EFFECT_SIGNATURE = "EFF V2.0"
local OPCODE_AT, TIMING_AT, RESOURCE_AT, SCHOOL_AT = 8, 28, 40, 68 -- bytes into the record
function saved.effects(bytes)
    local found = {}
    local at = bytes:find(EFFECT_SIGNATURE, 1, true)
    while at do
        found[#found + 1] = {
            opcode = saved.word(bytes, at + OPCODE_AT),
            timing = saved.word(bytes, at + TIMING_AT),
            resource = bytes:sub(at + RESOURCE_AT, at + RESOURCE_AT + 7):match("^[^%z]*"),
            school = saved.word(bytes, at + SCHOOL_AT),
        }
        at = bytes:find(EFFECT_SIGNATURE, at + 1, true)
    end
    return found
end

-- The name of the master area that the game file of a save folder holds.
local MASTER_AREA_AT = 49 -- after the signature, the version, the times, the formations, reputation, gold and flags
function saved.masterArea(folder)
    local game = play.check(play.read(folder .. "/TAVOSH.GAM"), "no game file in " .. folder)
    return game:sub(MASTER_AREA_AT, MASTER_AREA_AT + 7):match("^[^%z]*")
end

-- The folder names of the saves that the load and save screens list, sorted and joined by commas.
function saved.listed()
    local names = {}
    for _, save in ipairs(_G.gameSaves.files) do names[#names + 1] = save.fileName end
    table.sort(names)
    return table.concat(names, ", ")
end

return saved

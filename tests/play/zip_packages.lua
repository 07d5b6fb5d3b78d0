-- A zip package in the player's folder is taken in at the next start, its paths as the installation's: it names the
-- village anew in the table of area names, and of its two copies of the table the one in the player's language's
-- folder holds. The save menu proposes a name from it. Once that copy's checksum no longer matches its bytes, it is
-- refused, and the proposed name has no place in it.
-- display
-- start:
-- start:
-- start:

local display = require "display"
local menus = require "menus"
local play = require "play"
local shell = require "shell"

local PACKAGE = "fr_pack.zip"
local CELLAR, CROSSROADS = "The Old Cellar", "The Crossroads"
local STRINGS_LOOKED_AT = 100000

-- The string reference of a text of the talk table.
local function strrefOf(text)
    for strref = 0, STRINGS_LOOKED_AT do
        if Zorbelin_FetchString(strref) == text then return strref end
    end
    error("no string reads " .. text)
end

-- Rows enough that the package packs the table, and so holds it against its checksum when it is read.
local PACKED_ROWS = 40

local function writeTable(path, strref)
    local rows = {("HAMLET  %d"):format(strref)}
    for row = 1, PACKED_ROWS do rows[#rows + 1] = ("NR5ROW%02d %d"):format(row, strref) end
    assert(io.open(path, "w")):write("2DA V1.0\n-1\n        STRING\n" .. table.concat(rows, "\n") .. "\n"):close()
end

-- A file's record in a zip's directory: its signature, and the offsets of its checksum, of its name's length (two
-- bytes, low first) and of its name, the record's fixed part.
local DIRECTORY_ENTRY, CHECKSUM_AT, NAME_LENGTH_AT, NAME_AT = "PK\1\2", 16, 28, 46

-- The package with one byte of the checksum that its directory gives a file changed.
local function spoilChecksum(package, file)
    local whole = play.check(play.read(package), "no package")
    local at = 1
    while true do
        at = play.check(whole:find(DIRECTORY_ENTRY, at, true), "no entry for " .. file)
        local nameLength = whole:byte(at + NAME_LENGTH_AT) + 256 * whole:byte(at + NAME_LENGTH_AT + 1)
        if whole:sub(at + NAME_AT, at + NAME_AT + nameLength - 1) == file then break end
        at = at + #DIRECTORY_ENTRY
    end
    local checksum = at + CHECKSUM_AT
    local changed = string.char((whole:byte(checksum) + 1) % 256)
    assert(io.open(package, "wb")):write(whole:sub(1, checksum - 1) .. changed .. whole:sub(checksum + 1)):close()
end

menus.waitForTop("START")

if play.start == 1 then
    local folder = os.getenv("PLAY_SCREEN") .. "/fr_pack"
    play.check(shell.run("mkdir -p %s", folder .. "/lang/en_US"), "mkdir failed")
    writeTable(folder .. "/mapname.2da", strrefOf(CROSSROADS))
    writeTable(folder .. "/lang/en_US/mapname.2da", strrefOf(CELLAR))
    play.check(shell.run("cd %s && zip -q -r -Z deflate %s .", folder, play.home(PACKAGE)), "zip failed")
    play.quit()
end

menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()
display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escSave")
menus.waitForTop("SAVE")
if play.start == 2 then
    play.check(_G.defaultSaveName and _G.defaultSaveName:find("^" .. CELLAR .. " %- day %d+, hour %d+$"),
        "the proposed name is " .. tostring(_G.defaultSaveName))
    spoilChecksum(play.home(PACKAGE), "lang/en_US/mapname.2da")
else
    -- The refused copy is not read in its place: the table has no name for the village.
    play.check(_G.defaultSaveName and _G.defaultSaveName:find("^ %- day %d+, hour %d+$"),
        "the proposed name with the package's table spoilt is " .. tostring(_G.defaultSaveName))
end
play.quit()

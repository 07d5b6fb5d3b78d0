-- A zip package in the player's folder is taken in at the next start, its paths as the installation's: it names the
-- village anew in the table of area names, and of its two copies of the table the one in the player's language's
-- folder holds. The save menu proposes a name from it.
-- display
-- start:
-- start:

local display = require "display"
local menus = require "menus"
local play = require "play"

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

local function writeTable(path, strref)
    assert(io.open(path, "w")):write(("2DA V1.0\n-1\n        STRING\nHAMLET  %d\n"):format(strref)):close()
end

menus.waitForTop("START")

if play.start == 1 then
    local folder = os.getenv("PLAY_SCREEN") .. "/fr_pack"
    play.check(os.execute(("mkdir -p '%s/lang/en_US'"):format(folder)), "mkdir failed")
    writeTable(folder .. "/mapname.2da", strrefOf(CROSSROADS))
    writeTable(folder .. "/lang/en_US/mapname.2da", strrefOf(CELLAR))
    play.check(os.execute(("cd '%s' && zip -q -r '%s' ."):format(folder, play.home(PACKAGE))), "zip failed")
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
play.check(defaultSaveName and defaultSaveName:find("^" .. CELLAR .. " %- day %d+, hour %d+$"),
    "the proposed name is " .. tostring(defaultSaveName))
play.quit()

-- Packages dropped on the window: a saved game is unpacked into a slot of its own, which the title's load menu lists
-- and loads; an override package fills the override folder; a file of no package kind changes nothing.
-- display

local display = require "display"
local menus = require "menus"
local play = require "play"
local shell = require "shell"
local saved = require "saved_game"

local SAMPLE_SAVE = "000000001-Alder Ford"
-- A dropped save's slot is numbered above any the player makes.
local DROPPED_SLOT = "100000000-fr_keep"

local work = os.getenv("PLAY_SCREEN")

local function pack(package, ...)
    local files = {}
    for _, file in ipairs({...}) do files[#files + 1] = shell.quote(file) end
    play.check(os.execute(shell.command("zip -q -j %s ", work .. "/" .. package) .. table.concat(files, " ")),
        "zip failed")
    return work .. "/" .. package
end

menus.waitForTop("START")

-- A saved game, packed as a player would send it to another.
local save = play.home("save/" .. SAMPLE_SAVE)
display.drop(pack("fr_keep.tq1save", save .. "/TAVOSH.GAM", save .. "/TAVOSH.SAV", save .. "/Tavosh.BMP"))
local dropped = play.home("save/" .. DROPPED_SLOT)
play.equal(play.read(dropped .. "/TAVOSH.GAM"), play.read(save .. "/TAVOSH.GAM"), "the dropped save's game file")
play.equal(play.read(dropped .. "/TAVOSH.SAV"), play.read(save .. "/TAVOSH.SAV"), "the dropped save's archive")

-- An override package, and a file that is no package at all.
local note = work .. "/fr_note.txt"
assert(io.open(note, "w")):write("A note from another player\n"):close()
display.drop(pack("fr_notes.tq1override", note))
play.equal(play.read(play.home("override/fr_note.txt")), "A note from another player\n", "the dropped override")
display.drop(note)
play.equal(play.read(play.home("save/100000001-fr_note/fr_note.txt")), nil, "a slot for a file of no package")

-- The load menu lists the dropped save beside the player's own, and loads it.
menus.click("startLoad")
menus.waitForTop("LOAD")
play.equal(saved.listed(), SAMPLE_SAVE .. ", " .. DROPPED_SLOT, "the saves listed")
for row, listedSave in ipairs(_G.gameSaves.files) do
    if listedSave.fileName == DROPPED_SLOT then menus.select(_G.saveRowText(row)) end
end
-- With the player's own save spoilt, only the dropped one can be what is played.
assert(io.open(save .. "/TAVOSH.SAV", "wb")):write("SAV V1.0", ("\255"):rep(64)):close()
menus.click("loadConfirm")
menus.waitForTop("WORLD_ACTIONBAR")
play.quit()

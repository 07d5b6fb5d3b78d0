-- Saved games of the campaign of engine mode 3: the protagonist's quick save, by its key, is listed in the load menu
-- with what the campaign tells of a save, where he was, his class and the marks of his alignment and
-- of the faction that he joined.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Keeper"
local PATIENCE = 300 -- frames
local ANARCHISTS_FRAME = 4 -- of the faction marks

campaign_start.newGame(NAME)
display.focus()
C:Eval('SetGlobal("Join_Anarchists", "GLOBAL", 1)', 0)
play.frames(5)
display.send("key q")
local slot = play.waitFor("the quick save", function()
    local last = Zorbelin_GetINIString("Game Options", "Last Save", "")
    return last ~= "" and last
end, PATIENCE)

display.send("key Escape")
menus.waitForTop("ESC_MENU")
menus.click("escLoad")
menus.waitForTop("LOAD")
local listed = play.check(_G.gameSaves.files[1], "no save listed")
play.equal(listed.fileName, slot, "the save listed")
play.check((listed.areaName or "") ~= "", "the save tells no area")
local class = Zorbelin_FetchString(listed.class or -1)
play.check(class:find("Fighter", 1, true), "the save's class is " .. class)
play.check(listed.alignmentFrame, "the save has no mark of alignment")
play.equal(listed.factionFrame, ANARCHISTS_FRAME, "the mark of the faction that he has joined")
play.quit()

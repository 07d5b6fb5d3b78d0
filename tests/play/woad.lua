-- The draught of woad, by clicks, in the village. The thief drinks it from his pack, and the screen shows him blue:
-- the light of his figure keeps its blue and loses most of its red. A minute later he has his own colours again.
-- display

local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local MINUTE = 60 * 15 -- game ticks
local function colours() return member.redAndBlue("thief") end

quest.begin()
local red, blue = colours()
display.keep("woad_before")
member.useFromPack(THIEF, "POTWOAD")
local drunk = timer:GetCurrentTime()
play.frames(10)
local woadRed, woadBlue = colours()
display.keep("woad_blue")
play.check(woadRed * 2 < red, ("the red of his figure went from %d to %d"):format(red, woadRed))
play.check(woadBlue * 4 > blue * 3, ("the blue of his figure went from %d to %d"):format(blue, woadBlue))

play.waitFor("the woad to wear off", function()
    play.frames(30)
    local now = colours()
    return now * 4 > red * 3
end, 3 * MINUTE)
play.check(timer:GetCurrentTime() - drunk > MINUTE - 30, "the woad wore off early")
play.quit()

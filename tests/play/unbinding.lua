-- The scroll of unbinding, by clicks, in the village. The thief drinks a draught of woad and the screen shows him
-- blue; the priest readies the scroll in place of the scroll of lifting and reads it at him, and his own colours come
-- back at once, long before the woad's minute is out.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, PRIEST = 2, 3 -- the portrait slots
local QUICK_SLOT = "personal2" -- the priest's third
local SCROLL = "Scroll of unbinding"
local MINUTE = 60 * 15 -- game ticks

quest.begin()
member.readyFromPack(PRIEST, QUICK_SLOT, "UNBIND", "the scroll of unbinding", "UNCURSE", "the scroll of lifting")
local red = member.redAndBlue("thief")
member.useFromPack(THIEF, "POTWOAD")
local drunk = timer:GetCurrentTime()
play.frames(10)
local blue = member.redAndBlue("thief")
play.check(blue * 2 < red, ("the red of the thief's figure went from %d to %d with the woad"):format(red, blue))

member.useAt(PRIEST, SCROLL, function() play.clickOn("thief", true) end, member.holding(PRIEST, QUICK_SLOT), 90)
play.waitFor("the woad to go", function()
    play.frames(10)
    return member.redAndBlue("thief") * 4 > red * 3
end, 30)
play.check(timer:GetCurrentTime() - drunk < MINUTE / 2, "the woad went only with its minute")
display.keep("unbinding_undone")
play.quit()

-- The scroll of wishing, by clicks, in the village. The fighter readies it from his pack in place of the scroll of the
-- stone ward and reads it, and the message log tells of
-- the boon that his wish was granted: never one that the engine keeps for the wiser or for the foolish alone, for his
-- wisdom is middling.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, FIGHTER_NAME = 0, "Brann" -- the portrait slot
local QUICK_SLOT = "personal2" -- his third
local SCROLL = "Scroll of wishing"
local GRANTED = FIGHTER_NAME .. ": The wish is granted! "
-- Boons by row of the engine's table of wishes, the first row 1; those that his wisdom may not draw are marked.
local BOONS = {
    {"Strength floods his arms."}, {"His hands grow deft."}, {"He feels hale and hardy."}, {"His thoughts run clear."},
    {"His wounds close."}, {"He sees the world more wisely."}, {"Gold clinks in his purse."},
    {"Fortune smiles on him.", wiser = true}, {"He carries himself with grace."}, {"The world slows about him."},
    {"His skin hardens like bark."}, {"A few scratches mend."}, {"His eyes pierce the dark."},
    {"A handful of coins falls from the sky."}, {"Wisdom of ages fills him.", wiser = true},
    {"A little luck comes his way."}, {"A bruise fades."}, {"A single coin turns up in his boot."},
    {"His arms go weak as a child's.", foolish = true}, {"His fingers turn to thumbs."}, {"A black cat crosses his path."},
    {"A boil swells upon his nose.", foolish = true}, {"He forgets where he put his boots.", foolish = true},
    {"His armour sits askew.", foolish = true}, {"He learns a little of the ways of the world."},
}

quest.begin()
local wisdom = member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.attr.wis.current end)
play.check(wisdom >= 10 and wisdom < 15, "the fighter's wisdom is " .. wisdom)

member.readyFromPack(FIGHTER, QUICK_SLOT, "WISHSCR", "the scroll of wishing", "STNWARD", "the scroll of the stone ward")
play.choose(FIGHTER)
menus.click(play.actionBarButton(SCROLL))
local boon = play.waitFor("the wish granted", function()
    for _, row in ipairs(BOONS) do
        if log.said(GRANTED .. row[1]) then return row end
    end
end, 150)
display.keep("wishing_granted")
play.check(not boon.wiser and not boon.foolish, ("his wisdom of %d drew \"%s\""):format(wisdom, boon[1]))
play.equal(log.linesWith(GRANTED), 1, "the wishes granted")
play.quit()

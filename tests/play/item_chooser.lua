-- The action bar's Use an Item, where the quick items are not kept apart from the rest ("Quick Item Mapping" 0): a
-- button of the bar that lists what the fighter may use, his belt's draughts and scroll among them. A click on the
-- draught of the stone in the list has him drink it, and the bar comes back.
-- display
-- start: --set "Game Options" "Quick Item Mapping" 0

local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0
local USE_AN_ITEM = "Use an Item"
local FIGHTER_NAME = "Brann"
local STONE = "Draught of the stone"
local STONE_ICON = "80" -- the stone skin's, among the record's status icons

local function stoneShows()
    return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.statusEffects[STONE_ICON] ~= nil end)
end

local function tooltip(slot) return _G.actionBarTooltip and _G.actionBarTooltip[slot] or "" end

local function buttonOf(text)
    for slot = 0, 11 do
        if tooltip(slot):find(text, 1, true) then return slot end
    end
end

quest.begin()
play.check(not stoneShows(), "the fighter is stone before the draught")
play.choose(FIGHTER)
play.frames(10)

-- The belt's items are the bar's last buttons but one, and the list holds them in the same order.
local use = play.check(buttonOf(USE_AN_ITEM), "no button to use an item")
local onTheBelt = play.check(buttonOf(STONE), "no draught of the stone on the belt") - (use + 1)
menus.click("actionBar" .. use)
play.waitFor("the list of what he may use", function() return not tooltip(0):find("Talk", 1, true) end, 60)
menus.click("actionBar" .. onTheBelt)
play.waitFor("the draught drunk", stoneShows, 60)
play.waitFor("the bar back", function() return buttonOf(USE_AN_ITEM) end, 60)
play.quit()

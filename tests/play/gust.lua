-- Moving magic, by clicks, in the village. The priest readies the scroll of the long stride in place of the scroll of
-- lifting and reads it at a spot down the street: she stands there at once. Then she readies the wand of the gust and
-- points it at the smith by her fire, and the wind drives the smith from where she stood.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PRIEST = 3 -- the portrait slot
local PRIEST_NAME, SMITH_NAME = "Maren", "Hilde the Smith"
local QUICK_SLOT = "personal2" -- her third
local DOWN_THE_STREET = {x = 640, y = 860}
local BY_THE_FIRE = {x = 330, y = 680} -- where the smith keeps
local STRIDE, GUST = "Scroll of the long stride", "Wand of the gust"

local function charges(what) return member.charges(PRIEST, QUICK_SLOT, what) or 0 end

quest.begin()
play.check(not play.standsNear(PRIEST_NAME, DOWN_THE_STREET), "the priest is down the street already")
member.readyFromPack(PRIEST, QUICK_SLOT, "STRIDE", "the scroll of the long stride", "UNCURSE", "the scroll of lifting")
-- The scroll goes once it is read, and the slot is empty.
local function strideLeft()
    play.choose(PRIEST)
    inventory.open()
    local left = inventory.itemIn(QUICK_SLOT) ~= nil
    inventory.close()
    return left and 1 or 0
end
member.useAt(PRIEST, STRIDE, function() play.clickGround(DOWN_THE_STREET) end, strideLeft, 90)
play.check(play.standsNear(PRIEST_NAME, DOWN_THE_STREET), "the priest is not where she read the scroll at")
display.keep("gust_strode")

member.moveItem(PRIEST, "GUST", "the wand of the gust", member.findInPack(PRIEST, "GUST", "the wand of the gust"), QUICK_SLOT)
local smith = play.check(play.whereNear(SMITH_NAME, BY_THE_FIRE, 2), "the smith by her fire")
member.useAt(PRIEST, GUST, function() play.clickOn("smith", true) end,
    function() return charges("the wand of the gust") end, 30)
play.check(play.whoIsAt(smith) ~= SMITH_NAME, "the smith still stands where she stood")
display.keep("gust_blown")
play.quit()

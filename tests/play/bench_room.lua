-- Orla the teller, by clicks: asked to make room on her bench, she shifts along it to the west, four cells of the
-- ground; the pointer finds her there and no longer where she sat, and she talks as before.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0 -- the portrait slot
local ROOM = "Make a little room on the bench for me, mother."
local BYE = "Another time, mother."
local NAME = "Orla"
local WHERE = {x = 745, y = 625} -- by the east lamp, where she sits
local OFFSET = {x = -4 * 16, y = 0} -- four cells west, a cell being 16 pixels wide
local MOVED = {x = WHERE.x + OFFSET.x, y = WHERE.y + OFFSET.y}

local function repliesAre() return "the replies are " .. table.concat(villagers.replies(), " | ") end

local function whoIsAt(point)
    Zorbelin_LookAtObjectInWorld("teller")
    play.frames(3)
    return play.whoIsAt(point)
end

quest.begin()
play.equal(whoIsAt(WHERE), NAME, "who the pointer finds where Orla sits")
play.check(whoIsAt(MOVED) ~= NAME, "the pointer finds Orla west of her seat before she moves")

villagers.talk(FIGHTER, "teller")
play.check(villagers.offered(ROOM), repliesAre())
villagers.leave(ROOM)
play.waitFor("Orla on the bench to the west", function() return whoIsAt(MOVED) == NAME end, 300)
play.check(whoIsAt(WHERE) ~= NAME, "the pointer still finds Orla where she sat")

-- She talks as before, from her new place.
villagers.talk(FIGHTER, "teller")
play.check(villagers.offered(ROOM) and villagers.offered(BYE), repliesAre())
villagers.leave(BYE)
play.quit()

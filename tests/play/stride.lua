-- The scroll of the long stride, by clicks, in the village. The priest readies it from her pack in her third quick
-- slot, reads it and points down the street: a door through space opens there, and she stands in it at once, while
-- the scroll is gone.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local PRIEST = 3 -- the portrait slot
local PRIEST_NAME = "Maren"
local SCROLL, LIFTING = "STRIDE", "UNCURSE"
local STRIDE = "Scroll of the long stride"
local QUICK_SLOT = "personal2" -- her third quick slot
local DOWN_THE_STREET = {x = 640, y = 860}
local PICK_POINT = 1
local DOOR = 20 -- frames: the door has opened

quest.begin()
-- Her scroll of lifting makes room for it.
member.readyFromPack(PRIEST, QUICK_SLOT, SCROLL, "the scroll of the long stride", LIFTING, "the scroll of lifting")

play.choose(PRIEST)
menus.click(play.actionBarButton(STRIDE))
play.frames(3)
play.equal(game:GetState(), PICK_POINT, "the pointer's mode for the scroll")
play.clickGround(DOWN_THE_STREET)
play.frames(DOOR)
display.keep("stride_door")
play.check(play.standsNear(PRIEST_NAME, DOWN_THE_STREET), "the priest stands down the street")
play.choose(PRIEST)
inventory.open()
play.check(inventory.itemIn(QUICK_SLOT) == nil, "the scroll read")
inventory.close()
play.quit()

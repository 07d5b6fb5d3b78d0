-- The badge of the watch, by clicks, in the village. The mage puts it on from her pack: her record names her by the
-- watch's title instead of her class. Taken off, it leaves her a mage again.
-- display

local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local MAGE = 1 -- the portrait slot
local MAGE_NAME = "Isolde"
local TITLE = "Watchman of the Ford"

local function class() return member.fromRecord(MAGE, MAGE_NAME, function(record) return record.class end) end

quest.begin()
local own = class()
play.check(own ~= TITLE, "the mage's class before the badge")

local BADGE_PLACE = member.findInPack(MAGE, "WATCHBD", "the badge")
member.moveItem(MAGE, "WATCHBD", "the badge", BADGE_PLACE, "amulet0")
play.frames(5)
play.equal(class(), TITLE, "the mage's class with the badge on")
member.openRecord(MAGE, MAGE_NAME)
display.keep("badge_worn")
member.leaveRecord()

member.moveItem(MAGE, "WATCHBD", "the badge", "amulet0", BADGE_PLACE)
play.frames(5)
play.equal(class(), own, "the mage's class once the badge is off")
play.quit()

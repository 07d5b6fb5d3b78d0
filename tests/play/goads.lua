-- The scrolls that set whom they are read at going, from the conjurer's barrel by the inn, read by the thief from his
-- third quick slot, by clicks. The scroll of dread, read at the priest's portrait, sends her running from him: some
-- seconds on she no longer stands where she stood. The scroll of the goad, read at the mage's, sets her at him, and the
-- log tells that she attacks him.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local MAGE, THIEF, PRIEST = 1, 2, 3 -- the portrait slots
local THIEF_NAME, MAGE_NAME, PRIEST_NAME = "Corvin", "Isolde", "Maren"
local QUICK_SLOT = "personal2" -- the thief's third quick slot
local DREAD, GOAD = "Scroll of dread", "Scroll of the goad"
local PRIEST_START = {x = 620, y = 616} -- where the first saved game puts her
local READ = 15 -- frames for the scroll to land once it is gone
local RUNNING = 120 -- frames: time for her to have run off
local PATIENCE = 400 -- frames: the goaded mage's run up to him, and her blow

local function scrollsHeld() return member.scrollsIn(THIEF, QUICK_SLOT) end

local function lookAtTheStreet()
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(5)
end

local function readAtPortrait(scroll, slot) member.useAtPortrait(THIEF, scroll, slot, scrollsHeld, READ) end

quest.begin()

-- Readied in place of the basilisk's eyes.
barrel.fetch(THIEF, "SCDREAD", "the scroll of dread")
member.readyFromPack(THIEF, QUICK_SLOT, "SCDREAD", "the scroll of dread", "BASILSK", "the basilisk's eyes")
lookAtTheStreet()
local stood = play.check(play.whereNear(PRIEST_NAME, PRIEST_START, 2), "the priest about her start")
readAtPortrait(DREAD, PRIEST)
play.frames(RUNNING)
play.whoIsAt({x = 900, y = 640})
play.check(play.whoIsAt(stood) ~= PRIEST_NAME, "the priest still stands where she stood, for all her dread")

-- The goad, in the slot that the dread left empty.
barrel.fetch(THIEF, "SCGOAD", "the scroll of the goad")
member.moveItem(THIEF, "SCGOAD", "the scroll of the goad", member.findInPack(THIEF, "SCGOAD", "the scroll of the goad"),
    QUICK_SLOT)
lookAtTheStreet()
readAtPortrait(GOAD, MAGE)
play.waitFor("the goaded mage to attack the thief", function()
    play.frames(5)
    return log.said(MAGE_NAME .. ": Attacks " .. THIEF_NAME)
end, PATIENCE / 5)
play.quit()

-- The mage's scroll of ember burst, by clicks, in the cellar's fight. In the village she readies it in place of her
-- wand of the snail; down at the vermin's hole she reads it at the ground where a giant rat stands, and the burst
-- there hits a rat with her fire, as the log tells.
-- display
-- start: --set "Program Options" Tooltips 1

local cellar = require "cellar"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local MAGE, MAGE_NAME = 1, "Isolde" -- the portrait slot
local QUICK_SLOT = "personal2" -- her third
local SCROLL, SCROLL_RES = "Scroll of Ember Burst", "SCROLL"
local HIT = "Giant rat: Hit by " .. MAGE_NAME
local READING = 90 -- frames: the walk into reach, the reading and the burst's flight
local BURNING = 300 -- frames: the burst's landing

quest.begin()
member.readyFromPack(MAGE, QUICK_SLOT, SCROLL_RES, "the scroll of ember burst", "SLOWAND", "the wand of the snail")
cellar.downToTheLair()
local hits = log.linesWith(HIT)
member.useAt(MAGE, SCROLL, cellar.atAStandingRat, member.holding(MAGE, QUICK_SLOT), READING)
play.waitFor("the burst to hit a rat", function() return log.linesWith(HIT) > hits end, BURNING)
play.quit()

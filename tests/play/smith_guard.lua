-- Hilde the smith at a visitor's side, by clicks: asked to walk with the mage, she keeps beside her with her dagger in
-- hand, and when the fighter sets upon her she strikes back at him, blow for blow, as the combat log tells.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local log = require "log"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, MAGE = 0, 1 -- portrait slots
local WALK = "Walk with me a while, Hilde."
local SWORD = "Long sword"
local STRUCK = "Brann: Attacks Hilde the Smith"
local HER_BLOW = "Hilde the Smith: Roll:" -- the roll of each of her blows, hit or miss
local FIGHT = 900 -- frames: a few rounds

quest.begin()
villagers.talk(MAGE, "smith")
villagers.leave(WALK)

play.choose(FIGHTER)
menus.click(play.actionBarButton(SWORD))
play.frames(3)
play.clickOn("smith", true)
play.waitFor("the fighter's blow", function() return log.said(STRUCK) end, FIGHT)
play.waitFor("the smith's blow back", function() return log.said(HER_BLOW) end, FIGHT)
play.quit()

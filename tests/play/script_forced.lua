-- A script of the fighter's gives the gardener the watchman's script over his own: he keeps watch as the watchman does,
-- and hails the party in his sight with the watchman's words.
-- display

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0 -- portrait slot
local HAIL = "Tobin: Halt there! Who comes over the fields?" -- the gardener's name, and the watchman's words
local OVERRIDE = 0 -- the script level that comes first
local PATIENCE = 300 -- frames

quest.begin()
play.frames(30)
play.check(not villagers.said(HAIL), "the watchman's hail is in the log before the gardener keeps watch")
C:Eval(('ForceAIScript("WATCHMAN", "gardener", %d)'):format(OVERRIDE), FIGHTER)
play.waitFor("the gardener to hail the party", function() return villagers.said(HAIL) end, PATIENCE)
play.quit()

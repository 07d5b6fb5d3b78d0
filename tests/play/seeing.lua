-- The seer's wand and the draught of the hound, by clicks. In the village the mage readies the wand in place of the wand
-- of the snail and points it at the smith, whose heart the message log calls neutral, and at the elder, whose heart
-- it calls good; nobody there is called evil. The thief drinks a draught of the hound from his pack: the log tells
-- what the village's tracks say. In the cellar he drinks the other, and the log names the giant rats that left the
-- tracks there.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Effect Text Level" 63

local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local MAGE, THIEF = 1, 2 -- the portrait slots
local WAND = "Seer's wand"
local WAND_SLOT = "personal2" -- the mage's third quick slot
local FLIGHT = 60 -- frames: the walk up to whom she points at, and the wand's work
local VILLAGE_TRACKS = "Corvin: Boots, carts and dogs, all over the green."
local CELLAR_TRACKS = "Corvin: Tracks of giant rats all about."

local function charges() return member.charges(MAGE, WAND_SLOT, "the seer's wand in the mage's quick slot") end

local function pointAt(who)
    member.useAt(MAGE, WAND, function() play.clickOn(who, true) end, charges, FLIGHT)
end

local function drinkTheDraught(where)
    member.useFromPack(THIEF, "POTHOUN")
    play.waitFor("the tracks of " .. where, function()
        play.frames(5)
        return log.said(where == "the village" and VILLAGE_TRACKS or CELLAR_TRACKS)
    end, 60)
end

quest.begin()
member.readyFromPack(MAGE, WAND_SLOT, "SEEWAND", "the seer's wand", "SLOWAND", "the wand of the snail")

pointAt("smith")
play.waitFor("the smith's heart", function()
    play.frames(5)
    return log.said("Hilde the Smith: Neutral")
end, 60)
display.keep("seeing_smith")
pointAt("elder")
play.waitFor("the elder's heart", function()
    play.frames(5)
    return log.said("Old Aldous: Good")
end, 60)
play.equal(log.linesWith(": Evil"), 0, "the hearts called evil")
play.equal(log.linesWith("Hilde the Smith: Good"), 0, "the smith's heart called good")

drinkTheDraught("the village")
display.keep("seeing_tracks")
quest.travel("the cellar")
drinkTheDraught("the cellar")
play.quit()

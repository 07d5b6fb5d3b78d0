-- The draughts whose magic is not done when they are drunk, from the conjurer's barrel by the inn, by clicks. The
-- thief drinks the wayfarer's draught standing by the barrel, and his record shows no ward against fire; with his
-- first steps down the street the ward settles on him, and his record shows it. The mage drinks the leech's draught,
-- and her wand of the snail has two charges fewer. The thief drinks the draught of the restless night: the quick save's
-- key says that the game cannot be saved now, and the rest's key that something keeps the party from resting, and the
-- night does not pass.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local log = require "log"
local menus = require "menus"
local member = require "member"
local play = require "play"
local quest = require "quest"

local MAGE, THIEF = 1, 2 -- the portrait slots
local THIEF_NAME = "Corvin"
local WAND_SLOT = "personal2" -- the mage's third quick slot, with the wand of the snail
local FIRE_WARD = "Fire: 50" -- of the spell's resistance, as the record lists it
local LEECHED = 2 -- charges
local CANNOT_SAVE, CANNOT_REST = "You cannot save the game now.", "Something keeps you from resting."
local HOUR = 4500 -- game ticks

local AT_THE_START = {x = 660, y = 590} -- where the first saved game puts the thief
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local PATIENCE = 900 -- frames: a walk across the village
local PROBE = 12 -- frames

local function drink(slot, res, what)
    barrel.open(slot)
    barrel.take(res, what)
    barrel.close()
    member.useFromPack(slot, res)
    play.frames(10)
    -- Back to the view of the village street that the game starts with, about the fighter.
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(5)
end

local function resistances()
    return member.fromRecord(THIEF, THIEF_NAME, function(record) return record.proficiencies.resistances end)
end

quest.begin()

-- The ward waits for his first step.
drink(THIEF, "POTWAYF", "the wayfarer's draught")
play.frames(60)
play.check(not resistances():find(FIRE_WARD, 1, true), "the ward is on the thief before he takes a step")
member.framesToWalk(THIEF, THIEF_NAME, AT_THE_START, NOWHERE, PATIENCE, PROBE)
local warded = resistances()
play.check(warded:find(FIRE_WARD, 1, true), "the thief's resistances once he walks are " .. warded)

-- The leech drinks from the wand.
local function charges() return member.charges(MAGE, WAND_SLOT, "the wand in the mage's quick slot") end
local before = charges()
drink(MAGE, "POTLECH", "the leech's draught")
play.equal(charges(), before - LEECHED, "the wand's charges once the leech's draught is drunk")
display.keep("hidden_magic_leeched")

-- The restless night: neither a quick save nor a rest.
drink(THIEF, "POTUNRS", "the draught of the restless night")
display.focus()
display.send("key q")
play.waitFor("the save's refusal", function() return log.said(CANNOT_SAVE) end, 120)
local before = timer:GetCurrentTime()
menus.press("r")
play.waitFor("the rest's refusal", function() return log.said(CANNOT_REST) end, 120)
play.frames(60)
play.equal(Zorbelin_GetCurrentScreenName(), "WORLD_ACTIONBAR", "the screen after the rest's key")
play.check(timer:GetCurrentTime() < before + HOUR, "the party rested through the restless night")
display.keep("hidden_magic_restless")
play.quit()

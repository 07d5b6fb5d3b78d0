-- The scrolls that put someone elsewhere, by clicks, in the village. The thief takes each from the conjurer's barrel
-- and reads it from his third quick slot. The sleeping word, read at the fighter's portrait, leaves him awake, for he
-- has thirty hit points, and he walks down the street; read at the mage's, who has six, it sends her to sleep, and an
-- order to walk off goes unheeded. The maze, read at the priest's, takes her out of the world: her record shows the
-- maze's icon and the pointer finds her nowhere, until six seconds later she stands where she stood, the icon gone.
-- Changing places, read from the thief's start at the fighter down the street, puts each where the other was, and the
-- friend's side, read from the barrel at the fighter, puts the thief back beside him. The blind step, read at a spot of
-- open ground, sets the thief down about it. Imprisonment, read at the mage, takes her from the party for good: one
-- portrait fewer. Freedom, read at a spot of open ground, lets her out: she stands where she stood, found by the pointer
-- again, but the party stays three.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF, PRIEST = 0, 1, 2, 3 -- the portrait slots
local FIGHTER_NAME, MAGE_NAME, THIEF_NAME, PRIEST_NAME = "Brann", "Isolde", "Corvin", "Maren"
local QUICK_SLOT = "personal2" -- the thief's third quick slot
local SLEEPING_WORD, MAZE = "Scroll of the sleeping word", "Scroll of the maze"
local CHANGING_PLACES, BLIND_STEP = "Scroll of changing places", "Scroll of the blind step"
local FRIENDS_SIDE = "Scroll of the friend's side"
local IMPRISONMENT = "Scroll of imprisonment"
local FREEDOM = "Scroll of freedom"
local MAZE_ICON = "78"
local SLEEP_BELOW = 20 -- hit points

local THIEF_START = {x = 660, y = 590} -- where the first saved game puts him
local MAGE_START = {x = 580, y = 590}
local PRIEST_START = {x = 620, y = 616}
local DOWN_THE_STREET = {x = 640, y = 860}
local OFF_THE_STREET = {x = 760, y = 700} -- where the mage is sent, and does not go while she sleeps
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local OPEN_GROUND = {x = 780, y = 460} -- where the blind step is read at
local STEP_REACH = 3 -- of the pointer's looks about a point: the blind step lands within sixty pixels either way
local PATIENCE = 900 -- frames: a walk down the village street
local PROBE = 12 -- frames
local READ = 15 -- frames for the word to land once the scroll is gone
local INTO_REACH = 240 -- frames: his walk from down the street into the scroll's reach of the spot, and the reading
local UNHEEDED = 240 -- frames: time for her walk to have taken her well away, were she awake
local MAZE_STAY = 6 * 15 -- its six seconds, in game ticks
local LANDED_BEFORE = 2 * 15 -- ticks: the word lands some while before the reading is seen to be done
local LOOKS_FOR_HER = 60 -- at 12 frames each: twice the stay, with the looks at her record

-- How many scrolls the thief still holds in his quick slot.
local function scrollsHeld() return member.scrollsIn(THIEF, QUICK_SLOT) end

-- Back to the view of the village street that the game starts with, about the fighter's start.
local function lookAtTheStreet()
    Zorbelin_LookAtObjectInWorld("fighter")
    play.frames(5)
end

local function fromTheBarrel(res, what)
    barrel.open(THIEF)
    barrel.take(res, what)
    barrel.close()
    lookAtTheStreet()
end

-- The thief takes the scroll from the barrel and readies it in his empty quick slot.
local function takeAndReady(res, what)
    fromTheBarrel(res, what)
    member.moveItem(THIEF, res, what, member.findInPack(THIEF, res, what), QUICK_SLOT)
end

local function readAtPortrait(scroll, slot) member.useAtPortrait(THIEF, scroll, slot, scrollsHeld, READ) end

local function walk(slot, name, point) return member.framesToWalk(slot, name, point, NOWHERE, PATIENCE, PROBE) end

local function whereIs(name, point) return play.check(play.whereNear(name, point, 2), name .. " about " .. point.x) end

local function priestIsMazed()
    return member.recordThrough(THIEF, THIEF_NAME, PRIEST, PRIEST_NAME).statusEffects[MAZE_ICON] ~= nil
end

quest.begin()

-- The sleeping word: two scrolls, the first of them readied in place of the basilisk's eyes.
fromTheBarrel("SCSLEPW", "the scrolls of the sleeping word")
member.readyFromPack(THIEF, QUICK_SLOT, "SCSLEPW", "the scrolls of the sleeping word", "BASILSK", "the basilisk's eyes")
play.check(select(1, play.hitPoints(FIGHTER)) >= SLEEP_BELOW, "the fighter is strong enough not to hear the word")
play.check(select(1, play.hitPoints(MAGE)) < SLEEP_BELOW, "the mage is weak enough to hear the word")
readAtPortrait(SLEEPING_WORD, FIGHTER)
walk(FIGHTER, FIGHTER_NAME, DOWN_THE_STREET)

local sleeper = whereIs(MAGE_NAME, MAGE_START)
readAtPortrait(SLEEPING_WORD, MAGE)
play.choose(MAGE)
play.clickGround(OFF_THE_STREET)
play.frames(UNHEEDED)
play.whoIsAt(NOWHERE)
play.equal(play.whoIsAt(sleeper), MAGE_NAME, "who stands where the sleeping mage was sent off from")
display.keep("elsewhere_asleep")

-- The maze.
takeAndReady("SCMAZE", "the scroll of the maze")
local stood = whereIs(PRIEST_NAME, PRIEST_START)
readAtPortrait(MAZE, PRIEST)
local readAt = timer:GetCurrentTime()
play.check(priestIsMazed(), "the maze's icon on the priest's record")
play.whoIsAt(NOWHERE)
play.check(play.whoIsAt(stood) ~= PRIEST_NAME, "the priest still stands there in the maze")
play.check(not play.standsNear(PRIEST_NAME, PRIEST_START), "the pointer finds the priest in the maze")
play.waitFor("the priest back from the maze", function()
    play.whoIsAt(NOWHERE)
    return play.whoIsAt(stood) == PRIEST_NAME
end, LOOKS_FOR_HER)
local stay = timer:GetCurrentTime() - readAt
play.check(stay >= MAZE_STAY - LANDED_BEFORE, "the priest came out of the maze after " .. stay .. " ticks")
play.check(not priestIsMazed(), "the maze's icon is still on the priest's record")

-- Changing places, from the thief's start with the fighter down the street.
takeAndReady("SCPLACE", "the scroll of changing places")
walk(THIEF, THIEF_NAME, THIEF_START)
readAtPortrait(CHANGING_PLACES, FIGHTER)
play.check(play.standsNear(THIEF_NAME, DOWN_THE_STREET), "the thief stands where the fighter was")
play.check(play.standsNear(FIGHTER_NAME, THIEF_START), "the fighter stands where the thief was")
display.keep("elsewhere_changed_places")

-- The friend's side, read from the barrel at the fighter, who stands at the thief's start now.
takeAndReady("SCSIDE", "the scroll of the friend's side")
play.check(not play.whereNear(THIEF_NAME, THIEF_START, 2), "the thief stands at the fighter's side before he reads")
readAtPortrait(FRIENDS_SIDE, FIGHTER)
play.check(play.whereNear(THIEF_NAME, THIEF_START, 2), "the thief stands at the fighter's side")

-- The blind step.
takeAndReady("SCSCATR", "the scroll of the blind step")
member.useAt(THIEF, BLIND_STEP, function() play.clickGround(OPEN_GROUND) end, scrollsHeld, INTO_REACH)
play.check(play.whereNear(THIEF_NAME, OPEN_GROUND, STEP_REACH), "the thief stands about the spot of the blind step")

-- Imprisonment, for good.
takeAndReady("SCPRISN", "the scroll of imprisonment")
local party = game:GetNumCharacters()
play.choose(THIEF)
menus.click(play.actionBarButton(IMPRISONMENT))
play.frames(3)
Zorbelin_OnPortraitLClick(MAGE)
play.waitFor("the mage gone from the party", function() return game:GetNumCharacters() == party - 1 end, PATIENCE)
play.frames(READ)
local portraits = {}
for slot = 0, party - 2 do portraits[#portraits + 1] = (Zorbelin_GetPortraitTooltip(slot) or ""):match("^[^\n]*") end
play.equal(table.concat(portraits, ", "), table.concat({FIGHTER_NAME, THIEF_NAME, PRIEST_NAME}, ", "), "the portraits")
play.check(not play.standsNear(MAGE_NAME, sleeper), "the pointer finds the imprisoned mage")
display.keep("elsewhere_imprisoned")

-- Freedom lets her out, and leaves her out of the party. The thief's portrait has moved up into hers.
THIEF = MAGE
takeAndReady("SCFREE", "the scroll of freedom")
member.useAt(THIEF, FREEDOM, function() play.clickGround(OPEN_GROUND) end, scrollsHeld, INTO_REACH)
play.waitFor("the mage let out", function()
    play.whoIsAt(NOWHERE)
    return play.standsNear(MAGE_NAME, sleeper)
end, LOOKS_FOR_HER)
play.equal(game:GetNumCharacters(), party - 1, "the party once the mage is let out")
display.keep("elsewhere_freed")
play.quit()

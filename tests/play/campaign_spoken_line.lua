-- In the campaign of engine mode 3 the protagonist's script gives a place of his voice a line, and another call of it
-- has him say that place: the line floats over him, and the combat log, which keeps what floats in the campaign, has it
-- under his name. The area's script does the same with a second place of his voice.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local play = require "play"

local NAME = "Speaker"
local PROTAGONIST = 0 -- the portrait slot, whose actions the console gives
local AREA = -1 -- the console gives the area's script its actions
local OWN_LINE = "A string of curses that the speaker's foes take to heart."
local AREA_LINE = "The dead tell what they saw."
local FIRST_PLACE, SECOND_PLACE = 40, 41 -- places of a voice that the campaign leaves empty
local LOOKS = 120 -- frames

local function logged(line)
    return _G.combatLogText():find(NAME .. ": " .. line, 1, true) ~= nil
end

local function sayThrough(actor, who, line, place)
    play.check(not logged(line), "the line is in the combat log before it was said: " .. line)
    C:Eval(('SetSoundSlot(%s, %d, %d)'):format(who, play.strrefOf(line), place), actor)
    play.frames(5)
    C:Eval(('VerbalConstant(%s, %d)'):format(who, place), actor)
    play.waitFor("the protagonist to say " .. line, function() return logged(line) end, LOOKS)
end

campaign_start.newGame(NAME)
play.frames(20)
sayThrough(PROTAGONIST, "Myself", OWN_LINE, FIRST_PLACE)
sayThrough(AREA, "Player1", AREA_LINE, SECOND_PLACE)
play.quit()

-- A scene's cues, as a village script gives them, in the village: the fighter speaks a line and holds the scene until
-- it has been heard, and only then does the next cue come; the cellar's key says it too, under its own name, once for
-- the one member who carries it; the party is paid in experience from what a variable of the game holds, which each
-- one's record shows as a share; gold is thrown away from the purse, never more than it holds; and when every one in
-- the area is told to stop what he does, a member on his way across the square stops where he stands, while the one
-- who gave the word goes on.
-- display

local display = require "display"
local log = require "log"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, PRIEST, THIEF = 0, 1, 2 -- the portrait slots
local NAMES = {"Brann", "Isolde", "Corvin", "Maren"}
local LINE = "Wibble, wobble, fennick sprot!"
local LINE_REF = 46633
local HELD = 90 -- ticks at the least that a line without a voice holds its speaker
local PURSE = 4000
local TOLL = 25 -- gold
local FAR = {x = 330, y = 420} -- by the inn, across the square from where the party starts

local function record() return _G.characters[_G.currentID] end

-- The experience in the record of the one in that portrait slot.
local function experienceOf(slot)
    play.choose(slot)
    display.send("key c")
    menus.waitForTop("CHARACTER")
    local xp = play.waitFor("the record", function() return record() and record().name == NAMES[slot + 1] and record() end)
        .level.xp
    display.click("recordBack")
    menus.waitForTop("WORLD_ACTIONBAR")
    return xp
end

-- Where the one of that name is on the screen, with the view where it is.
local function onScreen(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(2)
    local x, y = Zorbelin_GetMousePosition()
    return {x = x, y = y}
end

local function moved(from, to) return math.abs(from.x - to.x) + math.abs(from.y - to.y) end

quest.begin()

-- ---- A line that holds the scene

C:Eval(('DisplayStringWait(Myself, %d)\nSetGlobal("Cue_Heard", "GLOBAL", 1)'):format(LINE_REF), FIGHTER)
play.waitFor("the line in the log", function() return log.said(NAMES[1] .. ": " .. LINE) end)
local spoken = Zorbelin_GetGameTicks()
display.keep("cues_line")
play.equal(Zorbelin_GetScriptVarInt("Cue_Heard"), 0, "the next cue while the line is spoken")
play.waitFor("the next cue", function() return Zorbelin_GetScriptVarInt("Cue_Heard") == 1 end, 600)
play.check(Zorbelin_GetGameTicks() - spoken >= HELD,
    ("the line held the scene for %d ticks only"):format(Zorbelin_GetGameTicks() - spoken))

-- ---- The line spoken by whatever the cellar's key is carried by, under the key's name: the thief's alone

local KEY_LINE = "Cellar key: " .. LINE
C:Eval(('DisplayStringItemCarrier("CELLKEY", %d)'):format(LINE_REF), FIGHTER)
play.waitFor("the key's line", function() return log.said(KEY_LINE) end, 60)
play.frames(10)
play.equal(log.linesWith(KEY_LINE), 1, "the key's lines, which the thief alone carries")

-- ---- Experience from a variable

local before = {experienceOf(FIGHTER), experienceOf(PRIEST)}
C:Eval(('SetGlobal("Cue_Purse", "GLOBAL", %d)\nAddExperiencePartyGlobal("Cue_Purse", "GLOBAL")'):format(PURSE), FIGHTER)
local share = math.floor(PURSE / game:GetNumCharacters())
play.waitFor("the fighter's share", function() return experienceOf(FIGHTER) >= before[1] + share end, 20)
play.check(experienceOf(PRIEST) >= before[2] + share, "the priest's share")

-- ---- Gold thrown away: the purse loses it, at most all there is, and the cues go on

local gold = game:GetPartyGold()
C:Eval(('DiscardPartyGold(%d)\nSetGlobal("Cue_Paid", "GLOBAL", 1)'):format(TOLL), FIGHTER)
play.waitFor("the toll paid", function() return game:GetPartyGold() == gold - TOLL end, 60)
play.waitFor("the cue after the toll", function() return Zorbelin_GetScriptVarInt("Cue_Paid") == 1 end, 60)
C:Eval(('DiscardPartyGold(%d)'):format(gold * 2), FIGHTER)
play.waitFor("the purse empty", function() return game:GetPartyGold() == 0 end, 60)

-- ---- Every one stops

local name = "thief" -- his script name
Zorbelin_LookAtObjectInWorld(name)
play.frames(2)
local start = onScreen(name)
play.choose(THIEF)
play.clickGround(FAR)
play.waitFor("the thief on his way", function() return moved(start, onScreen(name)) > 4 end, 60)
C:Eval('ClearAllActions()\nSetGlobal("Cue_Stop", "GLOBAL", 1)', FIGHTER)
-- He stops once the word reaches him, and then stays.
local last = onScreen(name)
local stopped = play.waitFor("the thief to stop", function()
    play.frames(10)
    local now = onScreen(name)
    local still = moved(last, now) == 0
    last = now
    return still and now
end, 30)
play.frames(60)
play.equal(moved(stopped, onScreen(name)), 0, "how far the thief went on after he stopped")
play.equal(Zorbelin_GetScriptVarInt("Cue_Stop"), 1, "the fighter's own next cue")
display.keep("cues_stopped")
play.quit()

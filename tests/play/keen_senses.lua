-- The draughts of the keen senses, of the lifted veil and of the steady mind, and the wand of doubt, from the
-- conjurer's barrel by the inn, drunk by the fighter by clicks. He is given the script EFSENSE, which keeps a global for
-- each of his senses that it reads and for whether he is unseen: 1 once it is so, 2 once it is over.
-- The draught of the hidden makes him unseen, and the lifted veil does not find him out while the same draught keeps
-- him from being found; once the open face has ended that, a second lifted veil makes him seen.
-- The hunter's draught sharpens his tracking, his sight, his swing and his wild magic for a minute, as the log says,
-- and then they are as they were.
-- The thief points the wand of doubt at the fighter's portrait. With the steady hand in him, whose saving throw
-- against spells is 15, its bolt stings him for three all the same, for it is twenty the harder to save against;
-- with the steady mind too, he saves against it every time, the log says so, and it stings nobody.
-- display

local barrel = require "barrel"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, THIEF = 0, 2 -- the portrait slots
local FIGHTER_NAME = "Brann"
local DOUBT, DOUBT_RES, DOUBT_QUICK = "Wand of doubt", "EFDOUB", "personal0"
local DOUBT_HARM = 3
local SAVED = FIGHTER_NAME .. ": Saved against spells"
local SECOND = 15 -- game ticks
local SENSES = 60 * SECOND
local SENSES_SWITCHES = {"TRACKING", "VISUALRANGE", "PHYSICALSPEED", "SURGEMOD"}
local NEVER, ON, OFF = 0, 1, 2
local READ = 300 -- frames: the script's passes come every second or so
local LOOK_AGAIN = 30 -- frames between looks at what the script keeps
local LOOKS = 2000 / LOOK_AGAIN -- more than a minute
local BOLTS = 2 -- tries of the wand at the steady mind, well within the steady hand's half minute

local function now() return timer:GetCurrentTime() end
local function switch(name) return Zorbelin_GetScriptVarInt("Ef" .. name) end
local function doubtCharges() return member.charges(THIEF, DOUBT_QUICK, "the wand of doubt in a quick slot") end

local function allAt(value)
    for _, name in ipairs(SENSES_SWITCHES) do
        if switch(name) ~= value then return false, name end
    end
    return true
end

local function waitAllAt(what, value)
    local first
    local ok = pcall(play.waitFor, what, function()
        play.frames(LOOK_AGAIN)
        local all
        all, first = allAt(value)
        return all
    end, LOOKS)
    play.check(ok, ("waited in vain for %s: %s is %s"):format(what, tostring(first), tostring(first and switch(first))))
end

-- Drinks, and lets the script read him a few times over.
local function drinkAndLook(res, unseen, what)
    member.useFromPack(FIGHTER, res)
    play.waitFor("the script to read the fighter " .. what, function()
        play.frames(LOOK_AGAIN)
        return switch("UNSEEN") == unseen
    end, READ / LOOK_AGAIN)
    play.frames(READ)
    play.equal(switch("UNSEEN"), unseen, "whether the fighter is unseen " .. what)
end

quest.begin()
C:Eval('ChangeAIScript("EFSENSE",0)', FIGHTER)
barrel.open(FIGHTER)
barrel.take("POTHIDE", "the draughts of the hidden")
barrel.take("EFSHOW", "the draughts of the lifted veil")
barrel.take("POTOPEN", "the draught of the open face")
barrel.take("EFHUNT", "the hunter's draught")
barrel.take("EFMIND", "the draught of the steady mind")
barrel.take("POTSTDY", "the draught of the steady hand")
barrel.close()
play.frames(READ)
play.equal(switch("UNSEEN"), NEVER, "whether the fighter is unseen before the draughts")

-- ---- The lifted veil
drinkAndLook("POTHIDE", ON, "after the draught of the hidden")
drinkAndLook("EFSHOW", ON, "after the lifted veil, while nothing may find him out")
drinkAndLook("POTOPEN", ON, "after the open face")
drinkAndLook("EFSHOW", OFF, "after the second lifted veil")

-- ---- The hunter's senses
play.check(allAt(NEVER), "the fighter's senses before the hunter's draught")
member.useFromPack(FIGHTER, "EFHUNT")
local drunk = now()
waitAllAt("the hunter's senses", ON)
play.check(log.said(FIGHTER_NAME .. ": Keen as a hunter"), "the log tells nothing of the hunter's senses")
waitAllAt("the hunter's senses to dull", OFF)
play.check(now() - drunk >= SENSES - SECOND, "the hunter's senses dulled before their minute")

-- ---- The wand of doubt and the steady mind
barrel.fetch(THIEF, DOUBT_RES, "the wand of doubt")
member.readyFromPack(THIEF, DOUBT_QUICK, DOUBT_RES, "the wand of doubt", "VANISH", "the draught of vanishing")

-- Without a saving throw below 20 nobody saves at all: the steady hand gives him one, for half a minute.
member.useFromPack(FIGHTER, "POTSTDY")
local pointing = member.pointings(THIEF, FIGHTER)
local before = pointing.aim(DOUBT, doubtCharges, FIGHTER, -1, "at the fighter")
play.equal(play.hitPoints(FIGHTER), before[FIGHTER] - DOUBT_HARM, "the fighter's hit points after the bolt of doubt")
play.equal(log.linesWith(SAVED), 0, "the log's lines of the fighter's saves without the steady mind")

-- A save made with the roll of one before it is not told again, so the log tells of one at least.
member.useFromPack(FIGHTER, "EFMIND")
for _ = 1, BOLTS do pointing.aim(DOUBT, doubtCharges, nil, -1, "at the steady mind") end
play.waitFor("the log to tell of a save", function() return log.linesWith(SAVED) >= 1 end, READ)
play.quit()

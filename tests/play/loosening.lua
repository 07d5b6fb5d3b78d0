-- The dispels that take off only the strongest source of a kind of magic, and the one that takes off a whole kind of
-- ward, by clicks, in the village. The thief drinks the wayfarer's draught and walks, and the mage's fire ward, of
-- abjuration and of the second circle's power, settles on him; he drinks the draught of the frost ward, of abjuration
-- too but weaker: his record shows both wards. He reads the scroll of lesser unwarding: the log says that his spells
-- of abjuration are dispelled, and his record shows the fire ward gone and the frost ward still on him. He drinks the
-- draught of the spark ward, of alteration and stronger than the frost ward, both being specific protections, and
-- reads the scroll of loosening: the log says that his specific protections are dispelled, and only the spark ward has
-- gone. Then the scroll of unshielding takes off every specific protection, and the frost ward goes with it.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
-- Of the wards' resistances, as the record lists them.
local FIRE, COLD, SPARK = "Fire: 50", "Cold: 50", "Electricity: 50"
local UNWARDED = THIEF_NAME .. ": Spells of abjuration dispelled"
local LOOSENED = THIEF_NAME .. ": Specific protections dispelled"

local AT_THE_START = {x = 660, y = 590} -- where the first saved game puts him
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local PATIENCE = 900 -- frames: a walk across the village
local PROBE = 12 -- frames
local TOLD = 60 -- frames: the log's line once the scroll is read

local function drink(res, what) barrel.drink(THIEF, res, what) end

local function resistances()
    return member.fromRecord(THIEF, THIEF_NAME, function(shown) return shown.proficiencies.resistances end)
end

-- The record lists the wards that are named, and none of the others.
local function wards(after, on)
    local shown = resistances()
    for _, ward in ipairs({FIRE, COLD, SPARK}) do
        local want = on[ward] == true
        play.check(shown:find(ward, 1, true) ~= nil == want,
            ("%s: the thief's resistances are %s, %s %s"):format(after, shown, want and "without" or "with", ward))
    end
end

-- Fetches the scroll, readies it in his third quick slot, where the first one takes the basilisk's eyes' place, reads
-- it and waits for the log to tell of it once more than it had.
local QUICK_SLOT = "personal2"
local readied = false
local function read(res, name, what, line)
    barrel.fetch(THIEF, res, what)
    if readied then
        member.moveItem(THIEF, res, what, member.findInPack(THIEF, res, what), QUICK_SLOT)
    else
        member.readyFromPack(THIEF, QUICK_SLOT, res, what, "BASILSK", "the basilisk's eyes")
        readied = true
    end
    local before = log.linesWith(line)
    member.readAtOnce(THIEF, name, QUICK_SLOT)
    play.waitFor(line .. " in the log", function() return log.linesWith(line) > before end, TOLD)
end

quest.begin()
drink("POTWAYF", "the wayfarer's draught")
member.framesToWalk(THIEF, THIEF_NAME, AT_THE_START, NOWHERE, PATIENCE, PROBE)
drink("POTFROW", "the draught of the frost ward")
wards("with both wards of abjuration", {[FIRE] = true, [COLD] = true})

play.check(not log.said(UNWARDED), "the log told of a dispel before the scroll")
read("SCUNWR1", "Scroll of lesser unwarding", "the scroll of lesser unwarding", UNWARDED)
display.keep("loosening_unwarded")
wards("after the scroll of lesser unwarding", {[COLD] = true})

drink("POTSPKW", "the draught of the spark ward")
wards("with the spark ward", {[COLD] = true, [SPARK] = true})
read("SCLOOSE", "Scroll of loosening", "the scroll of loosening", LOOSENED)
wards("after the scroll of loosening", {[COLD] = true})

read("SCUNSHD", "Scroll of unshielding", "the scroll of unshielding", LOOSENED)
wards("after the scroll of unshielding", {})
play.quit()

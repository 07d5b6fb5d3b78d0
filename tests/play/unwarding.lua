-- The scroll of unwarding, by clicks, in the village. The thief drinks the wayfarer's draught and the draught of many
-- virtues from the conjurer's barrel, and with his first steps the wayfarer's fire ward, a spell of abjuration,
-- settles on him: his record shows the ward, and his intelligence two up. He reads the scroll at himself: the message
-- log says that his spells of abjuration are dispelled, and his record shows the ward gone while his wits stay sharp,
-- for the draught of many virtues is no spell. Then he reads the scroll of undoing, which takes off whatever that
-- draught gave him, and his intelligence is as it was.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local QUICK_SLOT = "personal2" -- his third quick slot
local UNWARDING, UNDOING = "Scroll of unwarding", "Scroll of undoing"
local FIRE_WARD = "Fire: 50" -- of the spell's resistance, as the record lists it
local WITS = 2 -- of the draught of many virtues, to intelligence
local DISPELLED = THIEF_NAME .. ": Spells of abjuration dispelled"

local AT_THE_START = {x = 660, y = 590} -- where the first saved game puts him
local NOWHERE = {x = 900, y = 640} -- open ground where nobody stands
local PATIENCE = 900 -- frames: a walk across the village
local PROBE = 12 -- frames

local function take(res, what) barrel.fetch(THIEF, res, what) end
local function drink(res, what) barrel.drink(THIEF, res, what) end

local function record()
    return member.fromRecord(THIEF, THIEF_NAME, function(shown)
        return {resistances = shown.proficiencies.resistances, int = shown.attr.int.current}
    end)
end

quest.begin()
local before = record()
drink("POTWAYF", "the wayfarer's draught")
drink("POTVIRT", "the draught of many virtues")
member.framesToWalk(THIEF, THIEF_NAME, AT_THE_START, NOWHERE, PATIENCE, PROBE)
local warded = record()
play.check(warded.resistances:find(FIRE_WARD, 1, true), "the thief's resistances once he walks are " .. warded.resistances)
play.equal(warded.int, before.int + WITS, "the thief's intelligence with the draught of many virtues")

take("SCUNWRD", "the scroll of unwarding")
member.readyFromPack(THIEF, QUICK_SLOT, "SCUNWRD", "the scroll of unwarding", "BASILSK", "the basilisk's eyes")
play.check(not log.said(DISPELLED), "the log told of a dispel before the scroll")
member.readAtOnce(THIEF, UNWARDING, QUICK_SLOT)
play.waitFor("the dispel in the log", function() return log.said(DISPELLED) end, 60)
display.keep("unwarding_read")
local unwarded = record()
play.check(not unwarded.resistances:find(FIRE_WARD, 1, true),
    "the thief's resistances after the scroll are " .. unwarded.resistances)
play.equal(unwarded.int, before.int + WITS, "the thief's intelligence after the scroll")

-- The scroll of undoing takes the draught of many virtues off him, and with it his sharper wits.
take("SCUNDO", "the scroll of undoing")
member.moveItem(THIEF, "SCUNDO", "the scroll of undoing", member.findInPack(THIEF, "SCUNDO", "the scroll of undoing"),
    QUICK_SLOT)
member.readAtOnce(THIEF, UNDOING, QUICK_SLOT)
play.equal(record().int, before.int, "the thief's intelligence after the scroll of undoing")
play.quit()

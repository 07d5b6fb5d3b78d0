-- A paladin's fall, by clicks and keys. A new game's paladin, made on creation's panels, stands in the first area as
-- a paladin on his record. While the party keeps a name of seven he holds to his oath; once it sinks below, he falls
-- from grace, as the log says, and his record names him a fallen paladin. A good name won back does not raise him.
-- A script's word of the party's standing adds a tenth of a point for each whole one of its name, nine at most: twice
-- from a name of nine makes one of ten on his record. A script that casts him out of his class says the fall again.
-- display

local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local chargen_ = require "chargen"

local PALADIN, NAME = 0, "Aldric" -- the portrait slot
local FALLS = NAME .. ": Has fallen from grace"
local SWORN, FALLEN = "Paladin", "Fallen Paladin"

local function look(name) display.keep("paladin_fall_" .. name) end

local function classOnRecord() return member.fromRecord(PALADIN, NAME, function(record) return record.class end) end

local function reputationOnRecord()
    return member.fromRecord(PALADIN, NAME, function(record)
        return tonumber(record.proficiencies.reputation.current:match("%((%-?%d+)%)"))
    end)
end

-- The party's name, set as a script of the world would set it.
local function reputation(points)
    C:Eval(("ReputationSet(%d)"):format(points), 0)
    play.frames(20)
end

chargen_.newGame()
chargen_.make("Human", "Paladin", "Lawful good", NAME)
chargen_.accept()
menus.waitForTop("WORLD_ACTIONBAR")
display.focus()
play.equal(classOnRecord(), SWORN, "the new paladin's class")

reputation(7)
play.check(not log.said(FALLS), "the paladin falls with a name of seven")
play.equal(classOnRecord(), SWORN, "the paladin's class at a name of seven")

reputation(6)
play.waitFor("the fall", function()
    play.frames(10)
    return log.said(FALLS)
end, 30)
look("fallen")
play.equal(classOnRecord(), FALLEN, "the class after the fall")

reputation(18)
play.equal(classOnRecord(), FALLEN, "the class with a good name won back")
play.equal(log.linesWith(FALLS), 1, "the times the paladin falls")

-- The party's standing, by a script's word: nine and nine tenths, then ten and eight tenths.
reputation(9)
C:Eval("ReputationByStanding()", 0)
play.frames(20)
play.equal(reputationOnRecord(), 9, "the name after the first word of its standing")
C:Eval("ReputationByStandingAlternate()", 0)
play.frames(20)
play.equal(reputationOnRecord(), 10, "the name after the second word of its standing")

-- Cast out of his class by a script, he is told so again.
C:Eval("FallFromClass()", PALADIN)
play.waitFor("the fall told again", function()
    play.frames(10)
    return log.linesWith(FALLS) == 2
end, 30)
play.equal(classOnRecord(), FALLEN, "the class after a script's fall")
play.quit()

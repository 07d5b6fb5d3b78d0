-- The party's banter in the village, as the scripts that wait for it set it up: the mage and the thief go to stand
-- together on the grass, away from the others, who are too far off for either to turn to, and the two ways a banter
-- of theirs can go, each a line and its answer, by sample/strings/en_US/banter.txt.

local log = require "log"
local play = require "play"

local banter = {}

local MAGE, THIEF = 1, 2 -- the portrait slots
local MAGE_NAME, THIEF_NAME = "Isolde", "Corvin"
local ON_THE_GRASS = {x = 660, y = 450} -- world points of the village, some paces from the well where the others stand
local BESIDE_HER = {x = 700, y = 450}
local LOOKS = 6 -- each look about takes some 150 frames

banter.TEASE = {first = MAGE_NAME .. ": Corvin, the whole village counts its spoons whenever you walk by.",
    answer = THIEF_NAME .. ": Let them count. I only ever take the silver ones."}
banter.PRAISE = {first = THIEF_NAME .. ": That was fine work with the wand back there, Isolde.",
    answer = MAGE_NAME .. ": Flattery will not buy you a share of my supper."}

-- Where the log has the text first, or nil.
function banter.at(text) return log.text():find(text, 1, true) end

local function walkTo(slot, point)
    Zorbelin_LookAtObjectInWorld("mage")
    play.frames(2)
    play.choose(slot)
    play.clickGround(point)
end

-- The mage and then the thief walk to the grass, and stand there.
function banter.together()
    walkTo(MAGE, ON_THE_GRASS)
    walkTo(THIEF, BESIDE_HER)
    play.waitFor("the mage on the grass", function() return play.standsNear(MAGE_NAME, ON_THE_GRASS) end, LOOKS)
    play.waitFor("the thief beside her", function() return play.standsNear(THIEF_NAME, BESIDE_HER) end, LOOKS)
end

-- The exchange whose first line the log has, or nil.
function banter.begun()
    if banter.at(banter.TEASE.first) then return banter.TEASE end
    if banter.at(banter.PRAISE.first) then return banter.PRAISE end
end

return banter

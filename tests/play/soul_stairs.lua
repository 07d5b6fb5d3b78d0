-- The wand of the wraith on the cellar's stairs, by clicks. The party goes down into the inn's cellar, where the mage
-- points the wand at the fighter's portrait; his spirit rises over him, and the party goes straight back up into the
-- village; the cellar, left empty, goes. The spirit follows him up the stairs and strikes him
-- there, a blow that no one in the log deals.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local FIGHTER_NAME = "Brann"
local WAND, WAND_SLOT = "Wand of the wraith", "personal2" -- her third quick slot
local BETWEEN_STRIKES = 400 -- frames, with room to spare: 76 updates of the spirit's, of two frames each

local function charges() return member.charges(MAGE, WAND_SLOT, "the wand of the wraith in the mage's quick slot") end

-- The blows that nobody dealt the fighter, and what the last of them took.
local function strikes()
    local count, last = 0, nil
    for amount in log.text():gmatch(FIGHTER_NAME .. ": Damage %((%d+)%)") do count, last = count + 1, tonumber(amount) end
    return count, last
end

quest.begin()
member.readyFromPack(MAGE, WAND_SLOT, "WRAITH", "the wand of the wraith", "SLOWAND", "the wand of the snail")
quest.travel("the cellar")
Zorbelin_LookAtObjectInWorld("fighter")
member.useAtPortrait(MAGE, WAND, FIGHTER, charges, 20)
display.keep("soul_stairs_rising")
play.equal(strikes(), 0, "the spirit's blows while it rises")

quest.travel("the village")
-- Its first blow may fall on the way to the stairs; one falls in the village.
local before = strikes()
local full = play.hitPoints(FIGHTER)
play.waitFor("the spirit's blow in the village", function()
    play.frames(10)
    return strikes() > before
end, 2 * BETWEEN_STRIKES / 10)
Zorbelin_LookAtObjectInWorld("fighter")
display.keep("soul_stairs_struck")
local _, blow = strikes()
play.waitFor("the fighter's hit points to show the blow", function()
    play.frames(5)
    return play.hitPoints(FIGHTER) == full - blow
end, 12)
play.quit()

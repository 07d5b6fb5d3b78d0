-- The wand of the wraith, by clicks, in the village. The mage points it at the fighter's portrait: his spirit, in his
-- own figure, rises over him, dogs his steps and strikes him, a blow that no one in the log deals; he drinks his
-- potion after the first. Torn out by a mage of the second level, the spirit strikes twice in its time and then
-- sinks home, and strikes no more.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local FIGHTER_NAME = "Brann"
local WAND, WAND_SLOT = "Wand of the wraith", "personal2" -- her third quick slot
local POTION = "Healing draught"
local HEALED = 10
local STRIKES = 2 -- of a spirit torn out by a caster of the second level
local BETWEEN_STRIKES = 400 -- frames, with room to spare: 76 updates of the spirit's, of two frames each

local function charges() return member.charges(MAGE, WAND_SLOT, "the wand of the wraith in the mage's quick slot") end

-- The blows that nobody dealt the fighter, and what each took.
local function strikes()
    local found = {}
    for amount in log.text():gmatch(FIGHTER_NAME .. ": Damage %((%d+)%)") do found[#found + 1] = tonumber(amount) end
    return found
end

quest.begin()
member.readyFromPack(MAGE, WAND_SLOT, "WRAITH", "the wand of the wraith", "SLOWAND", "the wand of the snail")
Zorbelin_LookAtObjectInWorld("fighter")
local full = play.hitPoints(FIGHTER)
member.useAtPortrait(MAGE, WAND, FIGHTER, charges, 20)
display.keep("wraith_rising")
play.frames(100)
display.keep("wraith_following")
play.equal(#strikes(), 0, "the spirit's blows while it rises")

play.waitFor("the spirit's first blow", function()
    play.frames(10)
    return #strikes() == 1
end, BETWEEN_STRIKES / 10)
display.keep("wraith_strikes")
local first = strikes()[1]
play.check(first >= 4 and first <= 24, "the blow of four six-sided dice took " .. first)
play.equal(play.hitPoints(FIGHTER), full - first, "the fighter's hit points after the first blow")

play.choose(FIGHTER)
menus.click(play.actionBarButton(POTION))
play.waitFor("the potion", function()
    play.frames(10)
    return play.hitPoints(FIGHTER) == math.min(full, full - first + HEALED)
end, 30)

play.waitFor("the spirit's second blow", function()
    play.frames(10)
    return #strikes() == STRIKES
end, BETWEEN_STRIKES / 10)
local hit = strikes()
play.equal(play.hitPoints(FIGHTER), math.min(full, full - hit[1] + HEALED) - hit[2], "the fighter's hit points")
play.frames(2 * BETWEEN_STRIKES)
display.keep("wraith_home")
play.equal(#strikes(), STRIKES, "the spirit's blows once it is home")
play.quit()

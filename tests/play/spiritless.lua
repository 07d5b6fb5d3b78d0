-- The wand of the wraith at a familiar, by clicks, in the village. The fighter reads the scroll of the faithful
-- friend, and Whisker the rat comes; the mage points the wand of the wraith at him, and its charge goes. But the rat's
-- spirit is bound to his master's, and the wand fizzles: a puff of violet sparks bursts about him and dies away, no
-- spirit rises over him, and no blow falls on him in the time that a torn spirit would have struck him twice.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local log = require "log"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- the portrait slots
local WRAITH, WRAITH_SLOT = "Wand of the wraith", "personal2" -- her third quick slot
local SCROLL, SCROLL_SLOT = "Scroll of the faithful friend", "personal2" -- his third
local FAMILIAR, FAMILIAR_SCRIPT = "Whisker", "famrat"
local OPEN_GROUND = {x = 900, y = 640}
local BETWEEN_STRIKES = 400 -- frames, with room to spare: 76 updates of a spirit's, of two frames each
-- About his feet and up over his head, with the view centred on him.
local ABOUT_HIM = {x = 432, y = 300, width = 160, height = 120}
local SPARKS = 30 -- of the puff's pixels, at the least that a player sees

local function charges() return member.charges(MAGE, WRAITH_SLOT, "the wand of the wraith in the mage's quick slot") end

-- The pixels of the patch in the sparks' violet.
local function violet() return display.count(ABOUT_HIM, display.isFizzleViolet) end

local function blowsOnHim()
    local count = 0
    for _ in log.text():gmatch(FAMILIAR .. ": Damage") do count = count + 1 end
    return count
end

quest.begin()
member.readyFromPack(MAGE, WRAITH_SLOT, "WRAITH", "the wand of the wraith", "SLOWAND", "the wand of the snail")
member.readyFromPack(FIGHTER, SCROLL_SLOT, "FAMSCRL", "the scroll of the faithful friend", "STNWARD",
    "the scroll of the stone ward")
member.useAt(FIGHTER, SCROLL, function() play.clickGround(OPEN_GROUND) end, member.holding(FIGHTER, SCROLL_SLOT), 90)
local at = play.waitFor("the familiar", function() return play.whereNear(FAMILIAR, OPEN_GROUND) end, 20)

Zorbelin_LookAtObjectInWorld(FAMILIAR_SCRIPT)
play.frames(5)
local before = violet()
play.check(before == 0, "the ground about the familiar has " .. before .. " violet pixels before the wand")
local most = 0
play.everyFrame = function() most = math.max(most, violet()) end
member.useAt(MAGE, WRAITH, function() play.clickGround(at) end, charges, 60)
play.everyFrame = nil
play.check(most >= SPARKS, "the fizzle showed only " .. most .. " violet pixels")

play.frames(2 * BETWEEN_STRIKES)
Zorbelin_LookAtObjectInWorld(FAMILIAR_SCRIPT)
display.keep("spiritless")
play.equal(violet(), 0, "the violet pixels once the fizzle is over")
play.equal(blowsOnHim(), 0, "the blows on the familiar")
play.check(play.standsNear(FAMILIAR, at), "the familiar no longer stands")
play.quit()

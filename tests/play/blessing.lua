-- The dawn's blessing, by clicks: each of the party asks the acolyte in turn. She keeps the step to kneel on in a
-- variable of the village and leads the pointer there herself, clicking for the player, and blesses whoever kneels
-- there by what she sees of them: the priest by her name, the mage as a lady of the weave, the thief as one who keeps
-- to neither good nor evil, and the fighter as one of the children of men. Then she sends each off into the weather
-- that old Hob has made, as the variable that he keeps says.
-- display

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, MAGE, THIEF, PRIEST = 0, 1, 2, 3 -- the portrait slots
local BLESS = "Give me the dawn's blessing, sister."
local BLESSINGS = {
    maren = "Maren, the shrine's own!",
    weave = "Lady of the weave, may the dawn light your pages.",
    between = "You keep to neither dusk nor dawn",
    men = "The dawn shines on every child of men.",
}
local DAY, RAINY, SUNNY = "Go out into the day.", "Go, and mind old Hob's rain.", "Go, in the sun that Hob has let back."
local KNEEL = "Kneel on the step, there, before the shrine."
local STEP = {x = 580, y = 700} -- the world point that she names
local POINTER_PACE = 5 -- of her pointer: four pixels across and three down for each
local WALK_OFF = 150 -- frames: from the step to where the blessed one goes, a few steps away
local SEND_OFFS = {DAY, RAINY, SUNNY}
local ASK, RAIN, SUN = "What does it say?", "whistle up the rain.", "let the sun back."

local function blessed()
    local found = {}
    for key, line in pairs(BLESSINGS) do
        if villagers.said(line) then found[#found + 1] = key end
    end
    table.sort(found)
    return table.concat(found, " ")
end

quest.begin()
play.equal(blessed(), "", "the blessings before anyone asks")

local function sentOff()
    for _, line in ipairs(SEND_OFFS) do
        if villagers.said(line) then return line end
    end
end

local function bless(slot, offTheStep, blessing, sendOff)
    _G.worldMessageBoxText = ""
    villagers.talk(slot, "acolyte")
    villagers.leave(BLESS)
    -- She blesses nobody until the one who asked kneels on the step that she names, and she leads the pointer there
    -- herself and clicks for the player.
    play.waitFor("the step named to the member in slot " .. slot, function() return villagers.said(KNEEL) end, 300)
    play.equal(blessed(), "", "the blessings before the member in slot " .. slot .. " kneels")
    play.waitFor("the blessing of the member in slot " .. slot, function() return blessed() ~= "" end, 900)
    play.equal(blessed(), blessing, "the blessing of the member in slot " .. slot)
    -- Her pointer came to the step, as near as its pace lets it, before it clicked.
    local x, y = Zorbelin_GetMousePosition()
    Zorbelin_HoverMouseOver(STEP.x, STEP.y)
    play.frames(2)
    local stepX, stepY = Zorbelin_GetMousePosition()
    play.check(math.abs(x - stepX) <= 4 * POINTER_PACE and math.abs(y - stepY) <= 3 * POINTER_PACE,
        ("the pointer at %d, %d, and the step at %d, %d"):format(x, y, stepX, stepY))
    play.equal(play.waitFor("the send-off of the member in slot " .. slot, sentOff, 300), sendOff,
        "the send-off of the member in slot " .. slot)
    -- Only one blessing and one send-off for each who asks.
    play.frames(60)
    play.equal(blessed(), blessing, "the blessings a second later, for the member in slot " .. slot)
    -- Off the step, to a place of its own, to leave the step to the next.
    play.clickGround(offTheStep)
    play.frames(WALK_OFF)
end

-- Hob's weather, bought with a copper.
local function weather(reply)
    villagers.talk(FIGHTER, "hob")
    if villagers.offered(ASK) then villagers.answer(ASK) end
    villagers.leave(reply)
end

-- In an order unlike the script's, so that each blessing is the first that fits the one who asked, not the first one;
-- with the day as it is, then under Hob's rain, then in the sun that he lets back.
bless(THIEF, {x = 640, y = 760}, "between", DAY)
bless(FIGHTER, {x = 700, y = 720}, "men", DAY)
weather(RAIN)
play.waitFor("Hob's rain", function() return Zorbelin_GetScriptVarInt("HobRain") == 1 end, 100)
bless(PRIEST, {x = 700, y = 780}, "maren", RAINY)
weather(SUN)
play.waitFor("Hob's sun", function() return Zorbelin_GetScriptVarInt("HobRain") == 2 end, 100)
bless(MAGE, {x = 760, y = 740}, "weave", SUNNY)
play.quit()

-- Where the trout bite, by clicks: the fighter asks Wenna on the shore, and once the talk is over she reads the water
-- and names one of her three spots, the one that chance has written into the village's WennaSpot. Asked again, she
-- reads it anew each time.
-- display

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local CHAT = "Tell us about the shore."
local WHERE = "Where are they biting today?"
local BYE = "Good fishing."
local READING = "Depends on the water."
local SPOTS = {
    [0] = "By the willows, in the shade.",
    [1] = "Out past the reeds, where it runs deep.",
    [2] = "Under the old jetty, they always come back there.",
}
local ASKS = 4
local READ_WITHIN = 120 -- frames: a few of her script's passes

-- The spots that the message log names, by number.
local function named()
    local found = {}
    for spot, line in pairs(SPOTS) do
        if villagers.said(line) then found[#found + 1] = spot end
    end
    return found
end

quest.begin()
play.equal(#named(), 0, "the spots named before anyone asks")

for ask = 1, ASKS do
    _G.worldMessageBoxText = ""
    villagers.talk(FIGHTER, "fisher")
    villagers.answer(CHAT)
    villagers.answer(WHERE)
    play.check(villagers.said(READING), "Wenna does not read the water at ask " .. ask)
    -- Nothing is rolled while the talk lasts.
    play.equal(#named(), 0, "the spots named during the talk at ask " .. ask)
    villagers.leave(BYE)
    play.waitFor("Wenna's spot at ask " .. ask, function() return #named() > 0 end, READ_WITHIN)
    local spots = named()
    play.equal(#spots, 1, "the spots that she names at ask " .. ask)
    local rolled = Zorbelin_GetScriptVarInt("WennaSpot")
    play.check(rolled >= 0 and rolled <= 2, "WennaSpot is " .. rolled)
    play.equal(spots[1], rolled, "the spot that she names and the one rolled, at ask " .. ask)
    -- She names it once, and rolls no more until she is asked again.
    play.frames(READ_WITHIN)
    play.equal(#named(), 1, "the spots named a while after ask " .. ask)
    play.equal(Zorbelin_GetScriptVarInt("WennaSpot"), rolled, "WennaSpot a while after ask " .. ask)
end
play.quit()

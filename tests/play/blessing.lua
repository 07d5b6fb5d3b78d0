-- The dawn's blessing, by clicks: each of the party asks the acolyte in turn, and she blesses each by what she sees of
-- them once the talk is over: the priest by her name, the mage as a lady of the weave, the thief as one who keeps to
-- neither good nor evil, and the fighter as one of the children of men.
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

-- In an order unlike the script's, so that each blessing is the first that fits the one who asked, not the first one.
local turns = {
    {THIEF, "between"},
    {FIGHTER, "men"},
    {PRIEST, "maren"},
    {MAGE, "weave"},
}
local said = {}
for _, turn in ipairs(turns) do
    local slot, blessing = turn[1], turn[2]
    worldMessageBoxText = ""
    villagers.talk(slot, "acolyte")
    villagers.leave(BLESS)
    play.waitFor("the blessing of the member in slot " .. slot, function() return blessed() ~= "" end, 300)
    -- Only one blessing for each who asks, and she gives it once.
    play.equal(blessed(), blessing, "the blessing of the member in slot " .. slot)
    play.frames(60)
    play.equal(blessed(), blessing, "the blessings a second later, for the member in slot " .. slot)
    said[#said + 1] = blessing
end
play.equal(#said, #turns, "the blessings given")
play.quit()

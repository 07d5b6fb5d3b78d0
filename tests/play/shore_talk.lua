-- Wenna's talk of the shore, by clicks: what she offers to talk about turns on who asks and where they stand. Anyone of
-- the party is a stranger, not of her village; only the thief is asked about purses; and whoever stands on her spot
-- beside her may ask about it.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, THIEF = 0, 2
local CHAT = "Tell us about the shore."
local STRANGERS = "We are strangers here ourselves."
local PURSES = "Seen any purses float by?"
local HER_SPOT = "Is this the best spot on the shore?"
local BYE = "Good fishing."

local function offers(slot)
    villagers.talk(slot, "fisher")
    villagers.answer(CHAT)
    local found = {}
    for _, line in ipairs({STRANGERS, PURSES, HER_SPOT}) do
        if villagers.offered(line) then found[#found + 1] = line end
    end
    villagers.leave(BYE)
    play.frames(30)
    return table.concat(found, " | ")
end

quest.begin()
play.equal(offers(FIGHTER), STRANGERS .. " | " .. HER_SPOT, "what the fighter may ask")
play.equal(offers(THIEF), STRANGERS .. " | " .. PURSES .. " | " .. HER_SPOT, "what the thief may ask")
play.quit()

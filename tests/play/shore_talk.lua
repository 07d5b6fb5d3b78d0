-- Wenna's talk of the shore, by clicks: what she offers to talk about turns on who asks, where they stand and whom she
-- sees. Anyone of the party is a stranger, not of her village; only the thief is asked about purses; whoever stands on
-- her spot beside her may ask about it; and the whole party may sit with her only while she sees all four. Only while
-- some of them are out of her sight may she be asked where they went, and then whether the acolyte nearby saw them and
-- whether they are still in the village; only the priest tells her of the shrine.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER, MAGE, THIEF, PRIEST = 0, 1, 2, 3 -- the portrait slots
local OUT_OF_HER_SIGHT = {x = 380, y = 560} -- west along the road, far from the shore
local WALK_OFF = 450 -- frames
local CHAT = "Tell us about the shore."
local ABOUT = "And what do you make of us?"
local STRANGERS = "We are strangers here ourselves."
local PURSES = "Seen any purses float by?"
local HER_SPOT = "Is this the best spot on the shore?"
local ALL_OF_US = "All four of us came to see your catch."
local MISSING = "Have you seen the rest of us?"
local SHRINE = "I keep the village's shrine, though."
local ACOLYTE = "Would the acolyte have seen them go?"
local STILL_HERE = "They are still in the village, then?"
local BYE = "Good fishing."

local function offers(slot)
    villagers.talk(slot, "fisher")
    villagers.answer(CHAT)
    villagers.answer(ABOUT)
    local found = {}
    for _, line in ipairs({STRANGERS, PURSES, HER_SPOT}) do
        if villagers.offered(line) then found[#found + 1] = line end
    end
    -- And, once she has taken them for strangers, what more she offers to talk about.
    villagers.answer(STRANGERS)
    for _, line in ipairs({ALL_OF_US, MISSING, SHRINE}) do
        if villagers.offered(line) then found[#found + 1] = line end
    end
    -- And, asked where the others went, what she offers to tell of them.
    if villagers.offered(MISSING) then
        villagers.answer(MISSING)
        for _, line in ipairs({ACOLYTE, STILL_HERE}) do
            if villagers.offered(line) then found[#found + 1] = line end
        end
    end
    villagers.leave(BYE)
    play.frames(30)
    return table.concat(found, " | ")
end

quest.begin()
-- At the start she sees the whole party.
play.equal(offers(FIGHTER), STRANGERS .. " | " .. HER_SPOT .. " | " .. ALL_OF_US, "what the fighter may ask")
play.equal(offers(THIEF), STRANGERS .. " | " .. PURSES .. " | " .. HER_SPOT .. " | " .. ALL_OF_US,
    "what the thief may ask")
play.equal(offers(PRIEST), STRANGERS .. " | " .. HER_SPOT .. " | " .. ALL_OF_US .. " | " .. SHRINE,
    "what the priest may ask")
-- With the mage and the priest gone off west, out of her sight, she sees only two of them.
for _, slot in ipairs({MAGE, PRIEST}) do
    play.choose(slot)
    play.clickGround(OUT_OF_HER_SIGHT)
end
play.frames(WALK_OFF)
play.equal(offers(FIGHTER),
    STRANGERS .. " | " .. HER_SPOT .. " | " .. MISSING .. " | " .. ACOLYTE .. " | " .. STILL_HERE,
    "what the fighter may ask with two of the party away")
play.quit()

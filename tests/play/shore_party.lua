-- Wenna the fisher, by clicks: sitting with all four of the party, they may tell her what she can see of them: that
-- none of them is down, while the party is four and all of them living, and then that they are new to the road, at
-- their first levels, and ask whether the fishing is good at this hour of the day; that it is their first day in the
-- village, on the first day; and that they have fought, only once they have killed anything, which on the first
-- morning they have not. What she answers is in the message log.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0 -- the portrait slot
local CHAT = "Tell us about the shore."
local ABOUT = "And what do you make of us?"
local STRANGERS = "We are strangers here ourselves."
local ALL_OF_US = "All four of us came to see your catch."
local STANDING = "And not one of us down yet."
local FIRST_DAY = "It is our first day in Alder Ford."
local BLOODED = "We have had a fight or two since we came."
local GREEN = "We are new to the road, all of us."
local HOUR = "Is the fishing good at this hour?"
local BYE = "Good fishing."

local function repliesAre() return "the replies are " .. table.concat(villagers.replies(), " | ") end

local function sitWithHer()
    villagers.talk(FIGHTER, "fisher")
    villagers.answer(CHAT)
    villagers.answer(ABOUT)
    villagers.answer(STRANGERS)
    villagers.answer(ALL_OF_US)
end

quest.begin()
sitWithHer()
play.check(villagers.offered(STANDING) and villagers.offered(FIRST_DAY) and not villagers.offered(BLOODED),
    repliesAre())
villagers.answer(FIRST_DAY)
play.waitFor("her answer to the first day", function() return villagers.said("already down at the water") end)
villagers.leave(BYE)
play.frames(30)

sitWithHer()
villagers.answer(STANDING)
play.waitFor("her answer to none of them down", function() return villagers.said("The ford is deeper") end)
play.check(villagers.offered(GREEN) and villagers.offered(HOUR), repliesAre())
villagers.answer(GREEN)
play.waitFor("her answer to new to the road", function() return villagers.said("Fill your water skins") end)
villagers.leave(BYE)
play.frames(30)

sitWithHer()
villagers.answer(STANDING)
villagers.answer(HOUR)
play.waitFor("her answer to the hour", function() return villagers.said("only the eels bite") end)
villagers.leave(BYE)
play.quit()

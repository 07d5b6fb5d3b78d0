-- Orla the teller, by clicks: in the changeling's shape, asked whether it can take a neighbour's, she takes Hilde the
-- smith's figure and name: the pointer finds "Hilde the Smith" where she sits, and she talks as herself. Made a beast
-- and asked to be herself again, she takes her own name back with her own figure.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0 -- the portrait slot
local CHANGELING = "How does the changeling of your tales go about, mother?"
local MIMIC = "Can it take a neighbour's shape? Hilde's, say?"
local UNCHANGE = "Be yourself again, mother."
local BYE = "Another time, mother."
local ORLA = "Orla"
local HILDE = "Hilde the Smith"
local WHERE = {x = 745, y = 625} -- by the east lamp, where Orla sits

local function repliesAre() return "the replies are " .. table.concat(villagers.replies(), " | ") end

local function whoSits()
    Zorbelin_LookAtObjectInWorld("teller")
    play.frames(3)
    return play.whoIsAt(WHERE)
end

quest.begin()
play.equal(whoSits(), ORLA, "who the pointer finds where Orla sits")

villagers.talk(FIGHTER, "teller")
villagers.leave(CHANGELING)
play.frames(30)
villagers.talk(FIGHTER, "teller")
play.check(villagers.offered(MIMIC) and villagers.offered(UNCHANGE), repliesAre())
villagers.leave(MIMIC)
play.waitFor("the smith's shape on Orla's seat", function() return whoSits() == HILDE end, 100)

-- In the smith's shape she talks as herself.
villagers.talk(FIGHTER, "teller")
play.check(villagers.offered(CHANGELING) and not villagers.offered(MIMIC), repliesAre())
villagers.leave(CHANGELING)
play.frames(30)
villagers.talk(FIGHTER, "teller")
villagers.leave(UNCHANGE)
play.waitFor("Orla herself again", function() return whoSits() == ORLA end, 100)
villagers.talk(FIGHTER, "teller")
play.check(villagers.offered(CHANGELING) and not villagers.offered(UNCHANGE), repliesAre())
villagers.leave(BYE)
play.quit()

-- Orla the teller, by clicks: asked how the changeling of her tales goes about, she takes its shape, a small beast
-- that takes less room than she did: the pointer finds it on a narrower patch about her feet, and it talks as a
-- beast. Asked to be herself again, she takes her own room and her own talk again.
-- display
-- start: --set "Program Options" Tooltips 1

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0 -- the portrait slot
local CHANGELING = "How does the changeling of your tales go about, mother?"
local UNCHANGE = "Be yourself again, mother."
local BYE = "Another time, mother."
local NAME = "Orla"
local WHERE = {x = 745, y = 625} -- by the east lamp, where she sits
local STEP = 8 -- pixels between the points that the pointer rests on, across her feet

local function repliesAre() return "the replies are " .. table.concat(villagers.replies(), " | ") end

-- How wide a patch about her feet the pointer finds her on, in points a step apart: the room that her shape takes.
local function breadth()
    Zorbelin_LookAtObjectInWorld("teller")
    play.frames(3)
    local count = 0
    for dx = -4 * STEP, 4 * STEP, STEP do
        if play.whoIsAt({x = WHERE.x + dx, y = WHERE.y}) == NAME then count = count + 1 end
    end
    return count
end

quest.begin()
local before = breadth()
play.check(before > 0, "the pointer finds Orla nowhere about her feet")

villagers.talk(FIGHTER, "teller")
villagers.leave(CHANGELING)
play.frames(30)
local changed = breadth()
play.check(changed > 0 and changed < before, ("Orla took %d points, and %d in the changeling's shape"):format(before,
    changed))

villagers.talk(FIGHTER, "teller")
play.check(villagers.offered(UNCHANGE) and not villagers.offered(CHANGELING), repliesAre())
villagers.leave(UNCHANGE)
play.frames(30)
play.equal(breadth(), before, "the points that Orla takes, herself again")
-- And she talks as herself.
villagers.talk(FIGHTER, "teller")
play.check(villagers.offered(CHANGELING) and not villagers.offered(UNCHANGE), repliesAre())
villagers.leave(BYE)
play.quit()

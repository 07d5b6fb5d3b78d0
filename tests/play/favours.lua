-- Tobin the gardener, once he has opened his gate, takes the party's help: a morning's weeding teaches every member
-- something, what he says of them at the inn sets the village's opinion of them, and then raises it, and the party
-- may sleep the night out on his bench. Whoever stops to think it over pauses the game, as the options allow scripts.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Auto Pause State" 256

local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local FIGHTER_NAME = "Brann"
local OPEN = "Would you open the gate for us?"
local LOCK = "Lock the gate again, Tobin."
local FAVOUR = "Is there aught we can do for you, now we are in?"
local WEED = "We will weed your beans for you."
local PRAISE = "Tell the village who helped you."
local VOUCH = "Speak for us at the inn, as you would for your own."
local MORE = "Anything else?"
local BENCH = "May we rest a while on your bench?"
local THINK = "Let us think that over a moment."
local BYE = "Good day to you."
local WEEDING_EXPERIENCE = 400 -- shared among the party
local VOUCHED = 15
local PRAISED = 2
local REST_TIME = 8 * 4500 -- a rest's eight hours, in the world clock's ticks
local IN_THE_GARDEN = {x = 1060, y = 430}
local WALK = 1200 -- frames: from the gardener across his garden

local function repliesAre() return "the replies are " .. table.concat(villagers.replies(), " | ") end

-- The fighter's experience and the party's reputation, as his record shows them.
local function standing()
    local found = member.fromRecord(FIGHTER, FIGHTER_NAME, function(record)
        return {record.level.xp, tonumber(record.proficiencies.reputation.current:match("%((%-?%d+)%)"))}
    end)
    return found[1], found[2]
end

quest.begin()
local members = game:GetNumCharacters()
local share = math.floor(WEEDING_EXPERIENCE / members)
local xp, reputation = standing()
play.check(reputation and reputation ~= VOUCHED and reputation ~= VOUCHED + PRAISED,
    "the party starts at the standing it is given")

villagers.talk(FIGHTER, "gardener")
villagers.answer(OPEN)
villagers.answer(FAVOUR)
play.equal(#villagers.replies(), 4, "the favours on offer")
villagers.answer(VOUCH)
villagers.answer(MORE)
villagers.answer(PRAISE)
villagers.answer(MORE)
villagers.answer(WEED)
play.check(villagers.offered(BENCH) and villagers.offered(THINK) and villagers.offered(MORE), repliesAre())
villagers.leave(THINK)

-- The fighter stops to think, and the world with him, its clock too, until the space bar lets it go.
play.waitFor("the pause", function() return worldScreen:CheckIfPaused() end)
local pausedAt = timer:GetCurrentTime()
play.frames(30)
play.equal(timer:GetCurrentTime(), pausedAt, "the paused game's time")
display.send("key space")
play.waitFor("the world to go on", function() return not worldScreen:CheckIfPaused() end)

-- The word at the inn set the standing, and the praise raised it from there; the weeding's experience is shared.
local xpAfter, reputationAfter = standing()
play.equal(reputationAfter, VOUCHED + PRAISED, "the party's reputation")
play.equal(xpAfter - xp, share, "the fighter's share of the weeding")

-- Inside the garden, clear of the gate, the fighter has it locked again, and then opened, for another morning's work.
play.choose(FIGHTER)
Zorbelin_LookAtObjectInWorld("gardener")
play.frames(3)
play.clickGround(IN_THE_GARDEN)
play.waitFor("the fighter in the garden", function() return play.standsNear(FIGHTER_NAME, IN_THE_GARDEN) end, WALK)
villagers.talk(FIGHTER, "gardener")
villagers.leave(LOCK)
villagers.talk(FIGHTER, "gardener")
play.check(villagers.offered(OPEN), repliesAre())
villagers.answer(OPEN)
villagers.answer(FAVOUR)
villagers.answer(WEED)

-- A night on his bench, and the village's clock has gone on by a rest.
local before = timer:GetCurrentTime()
villagers.answer(BENCH)
play.waitFor("the rest on the bench", function()
    -- A rest may bring a dream, which the player reads and leaves.
    if Zorbelin_GetCurrentScreenName() == "CHAPTER" then
        local done = Zorbelin_GetMenuItemByName("chapterDone")
        if done then Zorbelin_ClickItem(done) end
    end
    return Zorbelin_GetCurrentScreenName() == "WORLD_ACTIONBAR" and timer:GetCurrentTime() >= before + REST_TIME
end)
local xpRested = standing()
play.equal(xpRested - xp, 2 * share, "the fighter's share of two mornings' weeding")
play.quit()

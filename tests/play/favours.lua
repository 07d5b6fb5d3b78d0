-- Tobin the gardener, once he has opened his gate, takes the party's help: a morning's weeding teaches every member
-- something, what he says of them at the inn sets the village's opinion of them, and then raises it, and the party
-- may sleep the night out on his bench.
-- display
-- start: --set "Program Options" Tooltips 1

local member = require "member"
local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local FIGHTER_NAME = "Brann"
local OPEN = "Would you open the gate for us?"
local FAVOUR = "Is there aught we can do for you, now we are in?"
local WEED = "We will weed your beans for you."
local PRAISE = "Tell the village who helped you."
local VOUCH = "Speak for us at the inn, as you would for your own."
local MORE = "Anything else?"
local BENCH = "May we rest a while on your bench?"
local BYE = "Good day to you."
local WEEDING_EXPERIENCE = 400 -- shared among the party
local VOUCHED = 15
local PRAISED = 2
local REST_TIME = 8 * 4500 -- a rest's eight hours, in the world clock's ticks

-- The fighter's experience and the party's reputation, as his record shows them.
local function standing()
    local found = member.fromRecord(FIGHTER, FIGHTER_NAME, function(record)
        return {record.level.xp, tonumber(record.proficiencies.reputation.current:match("%((%-?%d+)%)"))}
    end)
    return found[1], found[2]
end

quest.begin()
local members = game:GetNumCharacters()
local xp, reputation = standing()
play.check(reputation and reputation ~= VOUCHED and reputation ~= VOUCHED + PRAISED,
    "the party starts at the standing it is given")

villagers.talk(FIGHTER, "gardener")
villagers.answer(OPEN)
villagers.answer(FAVOUR)
villagers.answer(VOUCH)
villagers.answer(MORE)
villagers.answer(PRAISE)
villagers.answer(MORE)
play.check(villagers.offered(WEED) and villagers.offered(BYE), "the replies are " ..
    table.concat(villagers.replies(), " | "))
play.equal(#villagers.replies(), 4, "the favours on offer")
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

-- The word at the inn set the standing, and the praise raised it from there; the weeding's experience is shared.
play.frames(10)
local xpAfter, reputationAfter = standing()
play.equal(reputationAfter, VOUCHED + PRAISED, "the party's reputation")
play.equal(xpAfter - xp, math.floor(WEEDING_EXPERIENCE / members), "the fighter's share of the weeding")
play.quit()

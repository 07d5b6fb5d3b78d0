-- The glows that ride on their drinker, by clicks, in the village. The thief takes the draughts of the hallowed and of
-- the warding glow from the conjurer's barrel by the inn and drinks them from his pack, one after the other; the game
-- runs on through each draught. The hallowed glow betters his armour class and his saving throws by two; the warding
-- glow then brings his armour to 3 at worst before his dexterity counts, and his saving throws one further. Each glow
-- goes with its own time, the hallowed one after ten seconds a level of his, the warding one after twenty-five, and
-- then he stands as he did before he drank. Then he takes the draughts of the shining and of the greater warding glow
-- and drinks them one after the other's end: the shining betters his armour class by two for ten to thirty seconds, as
-- chance has it; the greater warding glow brings his armour to 2 at worst before his dexterity counts, and his saving
-- throws one further, for twelve and a half seconds a level.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local LEVEL = 2 -- his, at the start of the game
local SECOND = 15 -- game ticks
local LOOK_AGAIN = 30 -- frames between two looks at his record
local SLACK = 2 * SECOND -- ticks either way: the draught works as its panel closes, and a look at his record takes some
local DEXTERITY = -2 -- of his armour class
local HALLOWED, WARDED_AT_WORST = 2, 3 -- of the armour class, which counts down
local HALLOWED_SAVES, WARDED_SAVES = 2, 1
local HALLOWED_SECONDS, WARDED_SECONDS = 10 * LEVEL, 25 * LEVEL
local SHINING, GREATER_AT_WORST = 2, 2
local SHINING_SECONDS = {10, 30} -- at the least and at the most
local GREATER_SECONDS = math.floor(25 * LEVEL / 2)

local before -- how he stands before he drinks

-- His armour class and his five saving throws, as his record shows them.
local function standing()
    return member.fromRecord(THIEF, THIEF_NAME, function(record)
        local saves = {}
        for value in record.proficiencies.savingThrows:gmatch(":%s*(%-?%d+)") do saves[#saves + 1] = tonumber(value) end
        return {armour = record.AC.current, saves = saves}
    end)
end

local function expect(now, armour, better, what)
    play.equal(now.armour, armour, "the thief's armour class " .. what)
    play.equal(#now.saves, #before.saves, "the count of his saving throws " .. what)
    for index, save in ipairs(before.saves) do
        play.equal(now.saves[index], save - better, ("his saving throw %d %s"):format(index, what))
    end
end

-- The draught is drunk by clicks, and the game is not left standing by it.
local function drink(res)
    member.useFromPack(THIEF, res)
    play.check(not worldScreen:CheckIfPaused(), "the game stands after the draught " .. res)
    local drunk = timer:GetCurrentTime()
    play.frames(10)
    play.check(timer:GetCurrentTime() > drunk, "the game's time stands after the draught " .. res)
    return drunk
end

-- Looks at his record until it shows that, and says when it first did.
local function waitUntil(what, armour, better, latest)
    return play.waitFor(what, function()
        play.frames(LOOK_AGAIN)
        local now = standing()
        if now.armour ~= armour then return false end
        expect(now, armour, better, what)
        return timer:GetCurrentTime()
    end, latest)
end

quest.begin()
barrel.open(THIEF)
barrel.take("POTHALW", "the draught of the hallowed glow")
barrel.take("POTWARD", "the draught of the warding glow")
barrel.close()
before = standing()

local hallowedAt = drink("POTHALW")
expect(standing(), before.armour - HALLOWED, HALLOWED_SAVES, "in the hallowed glow")
display.keep("deep_magic_hallowed")

local wardedAt = drink("POTWARD")
local both = WARDED_AT_WORST + DEXTERITY - HALLOWED
expect(standing(), both, HALLOWED_SAVES + WARDED_SAVES, "in both glows")

local LOOKS = 60 -- of his record, at some 15 ticks each: longer than the warding glow
local hallowedGone = waitUntil("the hallowed glow to go", WARDED_AT_WORST + DEXTERITY, WARDED_SAVES, LOOKS)
local lasted = hallowedGone - hallowedAt
play.check(math.abs(lasted - HALLOWED_SECONDS * SECOND) <= SLACK, "the hallowed glow lasted " .. lasted .. " ticks")

local wardedGone = waitUntil("the warding glow to go", before.armour, 0, LOOKS)
lasted = wardedGone - wardedAt
play.check(math.abs(lasted - WARDED_SECONDS * SECOND) <= SLACK, "the warding glow lasted " .. lasted .. " ticks")

barrel.open(THIEF)
barrel.take("POTSHIN", "the draught of the shining")
barrel.take("POTGWRD", "the draught of the greater warding glow")
barrel.close()

local shiningAt = drink("POTSHIN")
expect(standing(), before.armour - SHINING, 0, "in the shining")
lasted = waitUntil("the shining to go", before.armour, 0, LOOKS) - shiningAt
play.check(lasted >= SHINING_SECONDS[1] * SECOND - SLACK and lasted <= SHINING_SECONDS[2] * SECOND + SLACK,
    "the shining lasted " .. lasted .. " ticks")

local greaterAt = drink("POTGWRD")
expect(standing(), GREATER_AT_WORST + DEXTERITY, WARDED_SAVES, "in the greater warding glow")
lasted = waitUntil("the greater warding glow to go", before.armour, 0, LOOKS) - greaterAt
play.check(math.abs(lasted - GREATER_SECONDS * SECOND) <= SLACK,
    "the greater warding glow lasted " .. lasted .. " ticks")
play.quit()

-- What the game's scripts do to the party's members, in the village. A script takes half of the hit points that the
-- mage has left, which her portrait shows, and the log as a blow of the fighter, whose script it was; another gives
-- the fighter experience aloud: his record counts it, and the log tells the party of it. Last a script gives the
-- gardener the fisher's talk: the fighter goes up to him, and he greets him with her words.
-- display
-- start: --set "Program Options" Tooltips 1

local log = require "log"
local member = require "member"
local villagers = require "villagers"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE = 0, 1 -- portrait slots
local FIGHTER_NAME = "Brann"
local CRUSHING = 0
local EXPERIENCE = 250
local TOLD = ("The party gains %d experience."):format(EXPERIENCE)
local PATIENCE = 120 -- frames
local HER_GREETING = "Fair day for it. The trout are biting."

local function experience()
    return member.fromRecord(FIGHTER, FIGHTER_NAME, function(record) return record.level.xp end)
end

quest.begin()

-- ---- Half of what the mage has left: she wears nothing that keeps a blow off.

local now, most = play.hitPoints(MAGE)
play.check(now and now > 1, "the mage's portrait shows no hit points to lose")
local half = math.floor(now * 50 / 100)
C:Eval(("InflictDamageShare(Player2, 50, %d)"):format(CRUSHING), FIGHTER)
local left = play.waitFor("the mage's wound", function()
    local hitPoints = play.hitPoints(MAGE)
    return hitPoints < now and hitPoints
end, PATIENCE)
play.equal(left, now - half, "the mage's hit points, of " .. most)
play.check(log.said(("Hit by %s for %d"):format(FIGHTER_NAME, half)),
    "the log does not tell of the mage's wound: " .. log.text())

-- ---- Experience aloud

local before = experience()
play.check(not log.said(TOLD), "the log tells of the experience before it is given")
C:Eval(("AddExperienceCreatureAloud(Player1, %d)"):format(EXPERIENCE), FIGHTER)
play.waitFor("the log to tell of the experience", function() return log.said(TOLD) end, PATIENCE)
play.equal(experience(), before + EXPERIENCE, "the fighter's experience")

-- ---- The fisher's talk in the gardener's mouth

C:Eval('SetDialogOfObject("fisher", "gardener")', FIGHTER)
play.frames(10)
play.check(not villagers.said(HER_GREETING), "the fisher's greeting is in the log before anyone talks")
villagers.talk(FIGHTER, "gardener")
play.waitFor("the gardener to greet the fighter as the fisher does", function() return villagers.said(HER_GREETING) end,
    PATIENCE)

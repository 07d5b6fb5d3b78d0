-- The magic of levels, by clicks and keys, in the village. The thief puts on the barrow ring from his pack: his record
-- has him a level lower, with the experience of that level and fewer hit points, and his portrait the drained icon.
-- The draught of restoration gives the level back though the ring stays on; the hit points that the drain took at
-- first stay lost. The draught of heroism makes him a thief of the fourth level, with its experience, for a minute, and
-- then he is himself again.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local THIEF_NAME = "Corvin"
local HIS_LEVEL = 2
local HERO_LEVEL = 4
local DRAINED_ICON = "53"
local MINUTE = 60 * 15 -- game ticks

local function record() return member.fromRecord(THIEF, THIEF_NAME, function(found) return found end) end

local function level(found) return found.level.current end

quest.begin()
local before = record()
play.equal(level(before), HIS_LEVEL, "the thief's level")
local hitPoints = play.hitPoints(THIEF)

local RING_PLACE = member.findInPack(THIEF, "BARROW", "the barrow ring")
member.moveItem(THIEF, "BARROW", "the barrow ring", RING_PLACE, "ring0")
play.frames(5)
local drained = record()
play.equal(level(drained), HIS_LEVEL - 1, "the thief's level with the barrow ring on")
play.check(drained.HP.max < before.HP.max, "the barrow ring left the most hit points at " .. drained.HP.max)
play.check(drained.level.xp < before.level.xp or before.level.xp == 0, "the experience of the lower level")
play.check(drained.statusEffects[DRAINED_ICON], "the drained icon on the thief's portrait")
local drainedNow = play.hitPoints(THIEF)
play.equal(hitPoints - drainedNow, before.HP.max - drained.HP.max, "the hit points that the drain took")
display.keep("levels_drained")

member.useFromPack(THIEF, "POTREST")
play.frames(5)
local restored = record()
play.equal(level(restored), HIS_LEVEL, "the thief's level once restored, the ring still on")
play.equal(restored.HP.max, before.HP.max, "the most hit points once restored")
play.check(not restored.statusEffects[DRAINED_ICON], "the drained icon after the restoration")
play.equal(play.hitPoints(THIEF), drainedNow, "the hit points that the drain took stay lost")
member.moveItem(THIEF, "BARROW", "the barrow ring", "ring0", RING_PLACE)

member.useFromPack(THIEF, "POTHERO")
local drunk = timer:GetCurrentTime()
play.frames(5)
local hero = record()
play.equal(level(hero), HERO_LEVEL, "the thief's level with the draught of heroism")
play.check(hero.level.xp > before.level.xp, "the experience of a fourth-level thief")
display.keep("levels_hero")

play.waitFor("the heroism to pass", function()
    play.frames(30)
    return level(record()) == HIS_LEVEL
end, 3 * MINUTE)
play.check(timer:GetCurrentTime() - drunk > MINUTE - 30, "the heroism passed early")
play.equal(record().HP.max, before.HP.max, "the most hit points once the heroism has passed")
play.quit()

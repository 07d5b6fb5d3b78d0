-- The fletcher's ring, by clicks, in the village. The thief puts it on from his pack, and while he carries arrows his
-- record's dexterity is the higher by the archer's steadiness; once he has laid his arrows on the ground it is his own
-- again, and when he takes them up it rises once more. The ring itself gives nothing without arrows. Once he takes the
-- ring off again, into his pack, his dexterity is his own with his arrows in his quiver.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local STEADINESS = 2 -- of dexterity, the archer's
local RING, RING_RES = "the fletcher's ring", "RINGFLT"
local ARROWS_RES = "ARROW"

local function dexterity()
    local dex = member.fromRecord(THIEF, THIEF_NAME, function(record) return record.attr.dex.current end)
    play.frames(5)
    return dex
end

quest.begin()
local own = dexterity()
member.moveItem(THIEF, RING_RES, RING, member.findInPack(THIEF, RING_RES, RING), "ring0")
play.frames(10)
play.equal(dexterity(), own + STEADINESS, "his dexterity with the ring on and arrows in his quiver")
display.keep("fletcher_ring")

member.moveItem(THIEF, ARROWS_RES, "his arrows", "quiver0", "ground0")
play.frames(10)
play.equal(dexterity(), own, "his dexterity with his arrows on the ground")

member.moveItem(THIEF, ARROWS_RES, "his arrows", "ground0", "quiver0")
play.frames(10)
play.equal(dexterity(), own + STEADINESS, "his dexterity with his arrows taken up again")

member.packAway(THIEF, RING_RES, RING, "ring0")
play.frames(10)
play.equal(dexterity(), own, "his dexterity with the ring taken off")
play.quit()

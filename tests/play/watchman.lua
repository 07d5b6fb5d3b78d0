-- The watchman at the west end of the crossroads, south of the road, who looks south over the fields and sees only a
-- quarter of the circle before him. The thief, sent from the sign to stand behind him on the road, is not seen
-- there, however long he waits in the open; walked out into the fields before him, he is hailed at once.
-- display
-- start: --set "Program Options" Tooltips 1

local crossroads = require "crossroads"
local member = require "member"
local play = require "play"
local villagers = require "villagers"

local THIEF, THIEF_NAME = 2, "Corvin" -- the portrait slot
local HAIL = "Halt there! Who comes over the fields?"
local WATCHMAN = {x = 100, y = 530}
local BEHIND_HIM = {x = 110, y = 440} -- on the road, eight steps north of him
local BEFORE_HIM = {x = 110, y = 640} -- in the field, nine steps south of him
local NOWHERE = {x = 300, y = 460} -- open ground where nobody stands
local PATIENCE = 1800 -- frames: a walk across the place
local PROBE = 12 -- frames
local LONG_LOOK = 300 -- frames: many of his looks about

-- With the view on him, as the player looks his way.
local function lookAtHim()
    Zorbelin_LookAtObjectInWorld("watchman")
    play.frames(3)
end

local function atHisPost()
    lookAtHim()
    return play.standsNear("Watchman", WATCHMAN)
end

crossroads.reach()
play.check(atHisPost(), "the watchman is not at his post")
play.check(not villagers.said(HAIL), "the watchman hailed the party by the sign, behind him")

lookAtHim()
member.framesToWalk(THIEF, THIEF_NAME, BEHIND_HIM, NOWHERE, PATIENCE, PROBE)
play.frames(LONG_LOOK)
play.check(not villagers.said(HAIL), "the watchman saw the thief behind him")
play.check(atHisPost(), "the watchman left his post")

lookAtHim()
member.framesToWalk(THIEF, THIEF_NAME, BEFORE_HIM, NOWHERE, PATIENCE, PROBE)
play.waitFor("the watchman to hail the thief before him", function() return villagers.said(HAIL) end, LONG_LOOK)
play.check(atHisPost(), "the watchman left his post")
play.quit()

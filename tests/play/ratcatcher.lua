-- The ratcatcher's wand in the cellar's fight, by clicks. As the vermin come out, the thief points the wand from his
-- quick slot at the kobold archer, a person, who stands on; then at a giant rat, which falls dead at the spark's touch,
-- without a wound in the log.
-- display

local cellar = require "cellar"
local display = require "display"
local inventory = require "inventory"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"

local THIEF = 2 -- the portrait slot
local WAND = "Ratcatcher's wand"
local WAND_SLOT = "personal1" -- the thief's second quick slot
local WOUNDED_BY_HIM = "Giant rat: Hit by Corvin"
local SPARK = 90 -- frames: the spark's flight, and what it does on landing

local function fallenOf(kind) return Zorbelin_GetScriptVarInt(kind .. "_Dead_Kaputz") end

local function charges() return member.charges(THIEF, WAND_SLOT, "the wand in the thief's quick slot") end

-- The foes run about and may leave the view, so each is looked for before it is clicked. A foe that the spark did
-- not reach (it ran off, or the click missed it) is pointed at again.
local function pointTheWandAt(name)
    member.useAt(THIEF, WAND, function() play.clickOn(name, true) end, charges, SPARK)
end

cellar.intoTheLair()
play.frames(30)

pointTheWandAt("kobold")
play.equal(fallenOf("kobold"), 0, "the kobold archers fallen to the wand")

local rats = fallenOf("giantrat")
pointTheWandAt("giantrat")
play.waitFor("a rat to fall", function() return fallenOf("giantrat") > rats end, SPARK)
play.check(not log.said(WOUNDED_BY_HIM), "the thief wounded a rat")
display.keep("ratcatcher_rat")
play.quit()

-- The basilisk's wand and the scroll of the stone ward in the cellar's fight, by clicks. As the vermin come out, the
-- fighter reads the ward from his quick slot, and the thief's wand, pointed at the fighter's portrait, leaves him as he
-- was: the party still has him, and his hit points. Pointed at a giant rat, it turns the rat to stone, without a wound in
-- the log; the stone rat is not yet counted among the fallen, until a spark of the mage's wand shatters it.
-- display

local cellar = require "cellar"
local display = require "display"
local inventory = require "inventory"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"

local FIGHTER, MAGE, THIEF = 0, 1, 2 -- the portrait slots
local PARTY = 4
local WARD = "Scroll of the stone ward"
local WAND = "Basilisk's wand"
local SPARKS = "Wand of sparks"
local WAND_SLOT = "personal2" -- the thief's third quick slot
local WOUNDED_BY_HIM = "Giant rat: Hit by Corvin"
local SPARK = 90 -- frames: the spark's flight, and what it does on landing

local function fallenOf(kind) return Zorbelin_GetScriptVarInt(kind .. "_Dead_Kaputz") end

local function charges() return member.charges(THIEF, WAND_SLOT, "the wand in the thief's quick slot") end

-- A foe that the spark did not reach (it ran off, or the click missed it) is pointed at again.
local function pointTheWand(at) member.useAt(THIEF, WAND, at, charges, SPARK) end

cellar.intoTheLair()
play.choose(FIGHTER)
menus.click(play.actionBarButton(WARD))
play.frames(30)
pointTheWand(function() Zorbelin_OnPortraitLClick(FIGHTER) end)
play.equal(Zorbelin_GetNumCharacters(), PARTY, "the party after the spark at the warded fighter")
local now = play.hitPoints(FIGHTER)
play.check(now and now > 0, "the warded fighter's hit points")

-- The rat of stone stands where it was, uncounted among the fallen, until a spark of the mage's wand shatters it.
local rats = fallenOf("giantrat")
pointTheWand(function() play.clickOn("giantrat", true) end)
play.check(not log.said(WOUNDED_BY_HIM), "the thief wounded a rat")
display.keep("basilisk_rat")
play.equal(fallenOf("giantrat"), rats, "the rats fallen once one is stone")
play.choose(MAGE)
menus.click(play.actionBarButton(SPARKS))
play.frames(3)
play.clickOn("giantrat", true)
play.waitFor("the rat of stone to shatter", function() return fallenOf("giantrat") > rats end, SPARK)
display.keep("basilisk_shattered")
play.quit()

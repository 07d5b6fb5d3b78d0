-- The ratcatcher's wand in the cellar's fight, by clicks. As the vermin come out, the thief points the wand from his
-- quick slot at the kobold archer, a person, who stands on; then at a giant rat, which falls dead at the spark's touch,
-- without a wound in the log.
-- display

local cellar = require "cellar"
local display = require "display"
local inventory = require "inventory"
local log = require "log"
local menus = require "menus"
local play = require "play"

local THIEF = 2 -- the portrait slot
local WAND = "Ratcatcher's wand"
local WAND_SLOT = "personal1" -- the thief's second quick slot
local WOUNDED_BY_HIM = "Giant rat: Hit by Corvin"
local SPARK = 90 -- frames: the spark's flight, and what it does on landing

local function fallenOf(kind) return Zorbelin_GetScriptVarInt(kind .. "_Dead_Kaputz") end

local function charges()
    play.choose(THIEF)
    inventory.open()
    local wand = play.check(inventory.itemIn(WAND_SLOT), "the wand in the thief's quick slot")
    inventory.close()
    return wand.usages
end

-- The foes run about and may leave the view, so each is looked for before it is clicked. A foe that the spark did
-- not reach (it ran off, or the click missed it) is pointed at again.
local function pointTheWandAt(name)
    local before = charges()
    for _ = 1, 3 do
        play.choose(THIEF)
        menus.click(play.actionBarButton(WAND))
        play.frames(3)
        play.clickOn(name, true)
        play.frames(SPARK)
        if charges() < before then return end
    end
    error("the wand was never used on " .. name)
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

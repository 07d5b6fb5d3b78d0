-- The weathers that a script calls down: hail that falls about the mage and shatters, grease that runs out and lies,
-- a glitter that sparkles and puffs of smoke, each the engine's own burst of an area spell, its pieces seen about her
-- until they are gone. While the grease lies, a quick save is refused. No rain of the village's own falls between.
-- display
-- start: --set "Game Options" "Weather" 0

local display = require "display"
local log = require "log"
local play = require "play"
local quest = require "quest"

local MAGE = 1 -- the portrait slot
local MAGE_NAME = "Isolde"
local HERE = {x = 620, y = 540} -- the world point where the party stands by the well
local AROUND = 160 -- screen pixels to each side of the mage
local PATIENCE = 600 -- frames
local CANNOT_SAVE = "You cannot save the game now."

-- The colours of the pieces, which the sample's ground and folk do not wear; drawn as light, they may come out brighter
-- than painted over what lies beneath.
local function isIce(red, green, blue) return blue > 235 and green > 215 and red > 130 and red < 215 end
local function isGrease(red, green, blue) return green < 12 and red > 100 and red < 140 and blue > 140 and blue < 180 end
local function isGlint(red, green, blue) return green > 235 and red > 100 and red < 190 and blue < 190 end
local function isSmoke(red, green, blue) return red > 200 and blue > 200 and green + 30 < red end

local WEATHERS = {
    {"SNHAIL", "hail", isIce},
    {"SNGREASE", "grease", isGrease},
    {"SNGLINT", "glitter", isGlint},
    {"SNPUFF", "smoke", isSmoke},
}

quest.begin()
local at = play.screenPointOf(MAGE_NAME)
local box = {x = at.x - AROUND, y = at.y - AROUND, width = 2 * AROUND, height = 2 * AROUND}
display.send("mousemove %d %d", 900, 120)

for _, weather in ipairs(WEATHERS) do
    local spell, name, is = weather[1], weather[2], weather[3]
    C:Eval(('ForceSpellPointNamed("%s", [%d.%d], 1)'):format(spell, HERE.x, HERE.y), MAGE)
    play.waitFor("the " .. name .. " about the mage", function() return display.count(box, is) > 20 end, PATIENCE)
    display.keep("weathers_" .. name)
    if name == "grease" then
        -- While what a burst leaves lies about, the game is not saved.
        display.focus()
        display.send("key q")
        play.waitFor("the save's refusal", function() return log.said(CANNOT_SAVE) end, PATIENCE)
    end
    -- What it left lies a while, and is gone.
    play.waitFor("the " .. name .. " to pass", function() return display.count(box, is) < 5 end, PATIENCE)
end
play.quit()

-- The debug mode's boost of a new character's scores, by clicks and keys. On the abilities' panel a click on its
-- heading does nothing of itself; with Ctrl held, every score becomes 18, and the strength 18/00.
-- display
-- start: --set "Program Options" "Debug Mode" 1

local chargen_ = require "chargen"
local display = require "display"
local menus = require "menus"
local play = require "play"

local SCORES = 6
local function rolls()
    local shown = {}
    for i = 1, SCORES do shown[i] = tostring(_G.chargen.ability[i].roll) end
    return table.concat(shown, " ")
end

menus.waitForTop("START")
display.focus()
chargen_.newGame()
chargen_.identity("Human", "Fighter", "Neutral good")
chargen_.next("CHARGEN_ABILITIES")
local rolled = rolls()

display.click("abilityHeading")
play.frames(5)
play.equal(rolls(), rolled, "the scores after a plain click on the heading")

local x, y, width, height = Zorbelin_GetAreaScreen("abilityHeading")
display.send("mousemove %d %d keydown Control_L click 1 keyup Control_L", x + math.floor(width / 2), y + math.floor(height / 2))
play.waitFor("the highest scores", function() return rolls() == "18/00 18 18 18 18 18" end, 60)
display.keep("ability_boost")
chargen_.leave("abilityDone", "CHARGEN_ABILITIES")
play.check((_G.chargen.information or ""):find("Strength: 18/00", 1, true), "the summary lacks the strength of 18/00")
play.quit()

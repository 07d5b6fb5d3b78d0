-- A banter in the campaign of engine mode 3: once the companion has joined the protagonist, the debug key calls for a
-- banter, and the campaign's table gives her, and only her, a word for him, the first of her compliments. The line
-- floats over her, and the combat log has it under her name.
-- sample: sample3
-- display
-- start: --set "Program Options" "Debug Mode" 1

local campaign_start = require "campaign_start"
local display = require "display"
local play = require "play"

local NAME = "Praised"
local COMPANION = "Zezar"
-- Of sample/ovk/strings/en_US/mi3.txt.
local COMPLIMENT = COMPANION .. ": You keep your head when the rest of the world loses its own."
local BESIDE_HER = {x = 680, y = 600}
local PATIENCE = 600 -- frames
-- The banter may first fall to him, who has no word for her, or to a word from the campaign's own files: the key is
-- pressed again until hers comes.
local TRIES = 12
local LOOKS = 120 -- frames after each press

local function complimented() return _G.combatLogText():find(COMPLIMENT, 1, true) ~= nil end

campaign_start.newGame(NAME)
play.frames(20)
play.clickGround(BESIDE_HER)
play.waitFor("the companion to join", function() return game:GetNumCharacters() == 2 end, PATIENCE)
play.check(not complimented(), "she praised him before any banter")

local said = false
for _ = 1, TRIES do
    display.send("key ctrl+i")
    for _ = 1, LOOKS do
        play.frames()
        if complimented() then said = true break end
    end
    if said then break end
end
play.check(said, "her compliment never reached the combat log: " .. _G.combatLogText())
display.keep("campaign_compliment")
play.quit()

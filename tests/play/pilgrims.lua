-- The shrine's roll of pilgrims: asked, the acolyte sets the party's names in it, and the log says that the party is
-- exported; each of its characters is a file of the characters folder, PILGRIM1 and on, that bears its name.
-- display

local play = require "play"
local quest = require "quest"
local villagers = require "villagers"

local FIGHTER = 0
local ROLL = "Set our names in the shrine's roll of pilgrims."
local ROLLED = "Those who come after you will read of you."
local EXPORTING = "Exporting the party."
local BYE = "We are well, thank you."

local function file(number) return play.read(play.home(("characters/PILGRIM%d.chr"):format(number))) end

quest.begin()
play.check(file(1) == nil, "a roll of pilgrims is there before the party is written in it")

villagers.talk(FIGHTER, "acolyte")
villagers.answer(ROLL)
play.waitFor("the acolyte's answer", function() return villagers.said(ROLLED) end, 300)
-- Her reply's action is hers to carry out once the talk is over.
villagers.leave(BYE)
play.waitFor("the export", function() return villagers.said(EXPORTING) end, 100)

-- Each file names one of the party, in the party's order; the first is the fighter's.
local first = play.check(file(1), "no file for the first pilgrim")
local name = (Zorbelin_GetPortraitTooltip(FIGHTER) or ""):match("^[^\n]*")
play.check(name ~= "" and first:find(name, 1, true), "the first pilgrim's file does not name " .. name)
local count = 0
while file(count + 1) do count = count + 1 end
play.check(count >= 1 and count <= game:GetNumCharacters(), "the roll holds " .. count .. " pilgrims")
play.check(file(game:GetNumCharacters() + 1) == nil, "the roll holds more pilgrims than the party")
play.quit()

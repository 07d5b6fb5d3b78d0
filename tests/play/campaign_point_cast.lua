-- A spell that a script of the campaign of engine mode 3 casts at a point, in the start area. The protagonist's script
-- casts the stories of the bones at a spot on the green, not at anyone: the menus go while they are told, and then
-- come back. Cast again as he would cast it himself, keeping it for another time, it is told again.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local play = require "play"

local PROTAGONIST = 0 -- the portrait slot
local BONES = "SPIN103"
local ON_THE_GREEN = "[700.600]"
local BAR_MIDDLE = {x = 560, y = 736} -- the action bar's dark middle, or the ground when the menus are hidden
local PATIENCE = 600 -- frames

local function barShown() return display.brightness(BAR_MIDDLE.x, BAR_MIDDLE.y) < 150 end

campaign_start.newGame("Teller")
play.frames(20)
play.check(barShown(), "the action bar is not where it is looked for")
C:Eval(('ForceSpellPointNamed("%s", %s, 1)'):format(BONES, ON_THE_GREEN), PROTAGONIST)
play.waitFor("the world to stop and the menus to go", function() return not barShown() end, PATIENCE)
play.waitFor("the menus to come back", barShown, PATIENCE)

-- Cast as he would cast it himself, at the spot, keeping the power for another time: the same telling.
C:Eval(('SpellPointNoDecNamed("%s", %s)'):format(BONES, ON_THE_GREEN), PROTAGONIST)
play.waitFor("the menus to go for his own casting", function() return not barShown() end, PATIENCE)
play.waitFor("the menus to come back after it", barShown, PATIENCE)
play.quit()

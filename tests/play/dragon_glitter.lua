-- The blue dragon of the crossroads, nine parts to its figure, called by a script to cast the glitter at the party by
-- the sign: its spell leaves from where such a figure casts, and the glitter sparkles about the party.
-- display

local crossroads = require "crossroads"
local display = require "display"
local log = require "log"
local play = require "play"

local DRAGON = "bluedrgn"
local AROUND = 160 -- screen pixels to each side of the middle of the view
local PATIENCE = 600 -- frames

local function isGlint(red, green, blue) return green > 235 and red > 100 and red < 190 and blue < 190 end

crossroads.reach()
local sign = crossroads.BY_THE_SIGN
Zorbelin_LookAtObjectInWorld("fighter")
play.frames(5)
local box = {x = 512 - AROUND, y = 384 - AROUND, width = 2 * AROUND, height = 2 * AROUND}
C:Eval(('ActionOverride("%s", ForceSpellPointNamed("SNGLINT", [%d.%d], 1))'):format(DRAGON, sign.x, sign.y), 0)
play.waitFor("the dragon's spell", function() return log.text():find("Blue dragon:%s+Glitter") ~= nil end, PATIENCE)
play.waitFor("the dragon's glitter about the party", function() return display.count(box, isGlint) > 20 end, PATIENCE)
display.keep("dragon_glitter")
play.quit()

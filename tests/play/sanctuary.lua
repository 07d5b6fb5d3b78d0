-- The draught of sanctuary, from the conjurer's barrel by the inn, drunk by the fighter by clicks: his figure glows,
-- and goes on glowing while he stands there. Then he walks up to Old Hob and speaks to him, and that breaks his
-- sanctuary at once, most of its minute still to run: his figure is as it was. The priest, handed a draught of her
-- own by a script, glows in her turn, and her prayer of mending for the fighter breaks her sanctuary as it is cast.
-- display

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"
local talk = require "talk"

local FIGHTER, PRIEST, PRIEST_NAME = 0, 3, "Maren" -- the portrait slots
local MENDING, MENDING_RES = "Mend Wounds", "SPPR101"
local SECOND = 15 -- game ticks
local ABOUT_HIM = {x = 492, y = 300, width = 40, height = 80} -- with the view centred on him
local GLOWING = 150 -- pixels of his figure in the glow's bluish white
local NONE = 10
local WATCH = 5 * SECOND -- ticks that he glows on
local PATIENCE = 600 -- frames
local BYE = "Good day, Hob."

-- The sanctuary's glow is a light blue, with red in the low byte, that lights his figure almost white.
local function glowing(script)
    Zorbelin_LookAtObjectInWorld(script or "fighter")
    play.frames(2)
    return display.count(ABOUT_HIM, function(red, green, blue) return red > 200 and green > 200 and blue > 220 end)
end

local function now() return timer:GetCurrentTime() end

quest.begin()
barrel.fetch(FIGHTER, "POTSANC", "the draught of sanctuary")
local before = glowing()
play.check(before < NONE, before .. " pixels of the fighter glow before the sanctuary")

member.useFromPack(FIGHTER, "POTSANC")
play.waitFor("the glow of the sanctuary", function() return glowing() >= GLOWING end, PATIENCE)
display.keep("sanctuary")
local drunk = now()
while now() - drunk < WATCH do
    local seen = glowing()
    play.check(seen >= GLOWING, "the sanctuary's glow faded to " .. seen .. " pixels")
end

talk.to("hob", FIGHTER)
talk.answer(BYE)
talk.over()
play.waitFor("the sanctuary to break", function() return glowing() < NONE end, PATIENCE)
play.check(now() - drunk < 30 * SECOND, "the sanctuary ended only with its time")

-- ---- Broken by a prayer for another

member.given(PRIEST, "POTSANC", "the priest's draught")
member.useFromPack(PRIEST, "POTSANC")
play.waitFor("the glow of the priest's sanctuary", function() return glowing("priest") >= GLOWING end, PATIENCE)
local function mendings() return member.castable(PRIEST, PRIEST_NAME, "priestSpells", MENDING_RES) end
member.useAtPortrait(PRIEST, MENDING, FIGHTER, mendings, 0)
play.waitFor("the priest's sanctuary to break", function() return glowing("priest") < NONE end, PATIENCE)
play.quit()

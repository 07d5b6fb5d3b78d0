-- A creature that a script stops drawing, in the village: the thief, who stops drawing himself, is nowhere to be
-- pointed at. Not drawn, he is no target of any script either, his own included, so he stays so.
-- display
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local play = require "play"
local quest = require "quest"

local THIEF, THIEF_NAME = 2, "thief" -- his portrait slot and script name
local RESTING = {x = 512, y = 120} -- a screen point
local PATIENCE = 60 -- looks, each some frames

-- The thief's name in his tooltip; nothing when the pointer finds him nowhere. The pointer rests high over the
-- ground, away from everyone and from the edges that scroll the view, until it is sent to him.
local function thief()
    display.send("mousemove %d %d", RESTING.x, RESTING.y)
    play.frames(2)
    Zorbelin_LookAtObjectInWorld(THIEF_NAME)
    play.frames(2)
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(THIEF_NAME)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):match("^[^\n]*")
end

quest.begin()
play.waitFor("the thief", function() return thief() ~= "" end, PATIENCE)

C:Eval("SetRenderable(Myself, FALSE)", THIEF)
play.waitFor("the thief no longer drawn", function() return thief() == "" end, PATIENCE)
C:Eval("SetRenderable(Myself, TRUE)", THIEF)
play.frames(60)
play.equal(thief(), "", "the thief's tooltip once a script aimed at him to draw him again")
play.quit()

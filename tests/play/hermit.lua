-- The campaign's own actions, as the hermit's lesson uses them: the protagonist walks up to him, and is taught a thief's
-- ways at once. His record then names him a thief; a glow settles on him and goes where he goes, until it has shone
-- out; and smoke rises by the well.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local menus = require "menus"
local play = require "play"

local NAME = "Pupil"
local HERMIT = "HERMIT"
local OPEN = {x = 780, y = 660}
local ASIDE_BY = {x = -20, y = 110} -- a few steps south, clear of those about him, which he takes while the glow lasts

local function look(name) display.keep("hermit_" .. name) end
local function record() return _G.characters[_G.currentID] end

-- How bright he is where the pointer finds him on the screen: the mean of a few points about his chest.
local function brightnessOn(name)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(3)
    local x, y = Zorbelin_GetMousePosition()
    local sum, count = 0, 0
    for dy = -36, 24, 6 do
        for dx = -30, 30, 6 do
            sum, count = sum + display.brightness(x + dx, y + dy), count + 1
        end
    end
    return sum / count
end

campaign_start.newGame(NAME)
play.frames(20)
play.choose(0)
display.send("key c")
menus.waitForTop("CHARACTER")
local before = play.waitFor("his record", record).class
display.click("recordBack")
menus.waitForTop("WORLD_PORTRAITS")
local plain = brightnessOn(NAME)

-- ---- The lesson

-- He waits in the open, away from the walls, which would hide what shines behind them.
C:CreateCreature(HERMIT)
play.frames(10)
C:Eval(('ActionOverride("%s", MoveToPoint([%d.%d]))'):format(HERMIT, OPEN.x, OPEN.y), 0)
play.frames(90)
-- He walks up to the hermit, who teaches him at once.
Zorbelin_LookAtObjectInWorld(HERMIT)
play.frames(3)
play.clickOn(HERMIT)
play.waitFor("the lesson", function() return Zorbelin_GetScriptVarInt("Hermit_Taught") == 1 end, 600)
play.frames(10)
look("taught")
local function glows() return brightnessOn(NAME) > plain + 40 end
play.waitFor("the glow on him", glows, 60)

-- ---- It follows him, and then it is gone.

Zorbelin_HoverMouseOverObject(NAME)
play.frames(2)
local x, y = Zorbelin_GetMousePosition()
display.send("mousemove %d %d", x + ASIDE_BY.x, y + ASIDE_BY.y)
play.frames(2)
display.send("click 1")
play.frames(40)
look("followed")
play.check(glows(), "the glow stays behind him")
-- Where he stands now the ground and the pointer are not what they were where he stood at first, and the glow flickers
-- as it shines: it has gone when he no longer changes from look to look, and is then much darker than at its brightest.
local brightest, looks = 0, {}
local steady = play.waitFor("the glow to be gone", function()
    local now = brightnessOn(NAME)
    brightest = math.max(brightest, now)
    table.insert(looks, now)
    if #looks > 5 then table.remove(looks, 1) end
    if #looks < 5 or math.max(table.unpack(looks)) - math.min(table.unpack(looks)) > 4 then return nil end
    return now
end, 600)
play.check(steady < brightest - 40, ("without the glow he is %.0f bright, at its brightest %.0f"):format(steady, brightest))

display.send("key c")
menus.waitForTop("CHARACTER")
local after = play.waitFor("his record", record).class
play.check(after ~= before and after:find("Thief", 1, true), "his class is " .. tostring(after) .. ", before " .. before)
look("record")
play.quit()

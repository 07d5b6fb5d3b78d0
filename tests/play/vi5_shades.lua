-- The dead of the campaign of engine mode 3, raised from the console beside the protagonist, each a figure of the
-- campaign's own kind drawn in another way: the husk in its files' own colours, the shade the same but see-through,
-- and the wraith see-through in the walking corpse's colours. Each shows where it stands until it is sent away, and
-- the ground shows through the two see-through ones.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local play = require "play"

local NAME = "Raiser"
local AREA_SCRIPT = 99 -- no portrait: the console's line runs as the area's script
local MIDDLE = {x = 512, y = 384} -- of the screen
local CHANGE = 40 -- of red, green and blue together, for a pixel that a figure changes
local SEEN = 150 -- such pixels, at the least, of a figure
local SEE_THROUGH = 3 / 4 -- of the husk's, at the most, for a see-through one
-- Each, and whether the ground shows through it.
local DEAD = {{"VI5HUSK", false}, {"VI5SHADE", true}, {"VI5WRATH", true}}

campaign_start.newGame(NAME)
display.focus()
play.frames(20)

-- How many pixels about where it stands its figure changes: it is looked at, and then sent away.
local function figureOf(file)
    C:CreateCreature(file)
    play.frames(10)
    -- The view puts it in the middle of the screen, with the pointer out of the way over the ground.
    display.send("mousemove 20 600")
    Zorbelin_LookAtObjectInWorld(file)
    play.frames(10)
    local box = {x = MIDDLE.x - 30, y = MIDDLE.y - 70, width = 60, height = 80}
    local function now() return display.rows(box.x, box.y, box.width, box.height) end
    local shown = now()
    display.keep("vi5_shades_" .. file:lower())
    C:Eval(('ActionOverride("%s",DestroySelf())'):format(file), AREA_SCRIPT)
    return play.waitFor("the " .. file .. " to be gone", function()
        play.frames(5)
        local changed = display.changedPixels(shown, now(), CHANGE)
        return changed >= SEEN and changed
    end, 60)
end

local whole
for _, row in ipairs(DEAD) do
    local file, seeThrough = table.unpack(row)
    local changed = figureOf(file)
    if not seeThrough then
        whole = changed
    else
        play.check(changed <= whole * SEE_THROUGH,
            ("the %s changes %d pixels, the husk %d: the ground does not show through it"):format(file, changed, whole))
    end
end
play.quit()

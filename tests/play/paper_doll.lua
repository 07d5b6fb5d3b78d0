-- The paper doll of the inventory, in the ordinary game: the figure of whoever the screen shows is drawn in the doll's
-- place, in that member's own colours. The fighter's doll is dressed in red with nothing blue about it; the mage's,
-- once her portrait is clicked, has her blue sleeves. Then script lines give the fighter the shapes of the country's
-- figures, one after the other. The wolf's, the cow's, the crow's and the brigand's have no picture for the doll: his
-- doll's place is left empty, though the inventory is still his. The wayfarer's own figure stands in the doll's place,
-- and he takes that shape between the others, so that each change is seen. Last a fighter's shape that no description
-- gives takes the engine's own look, whose doll the sample paints, and a beast's shape whose name neither a description
-- nor the rules know leaves the doll empty again.
-- display

local display = require "display"
local inventory = require "inventory"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0
local MAGE = 1
-- The animations, and whether the doll shows a figure in that shape.
local WOLF, WAYFARER, COW, CROW, BRIGAND = 0x7000, 0x4200, 0xB000, 0xD300, 0x6600
local PLAIN_FIGHTER = 0x6100 -- a character's shape that no description gives: the engine's own look
local UNNAMED_BEAST = 0xE100 -- a beast's shape that no description gives, whose files the rules are asked for in vain
local SHAPES = {
    {WOLF, false, "the wolf"}, {WAYFARER, true, "the wayfarer"}, {COW, false, "the cow"},
    {WAYFARER, true, "the wayfarer again"}, {CROW, false, "the crow"}, {WAYFARER, true, "the wayfarer once more"},
    {BRIGAND, false, "the brigand"},
    {PLAIN_FIGHTER, true, "a fighter of the engine's own look"}, {UNNAMED_BEAST, false, "a beast of no known name"},
}
local FIGURE = 300 -- lit pixels of a figure, over what the empty doll's place shows

local function shows(name) return inventory.record() and inventory.record().name == name end

-- How many pixels of the doll's place are plainly red, how many plainly blue, and how many not dark.
local function dollColours()
    local x, y, width, height = Zorbelin_GetAreaScreen("inventoryDoll")
    local red, blue, lit = 0, 0, 0
    for _, row in ipairs(display.rows(x, y, width, height)) do
        for at = 1, #row, 4 do
            local b, g, r = row:byte(at, at + 2)
            if r >= g + 60 and r >= b + 60 then red = red + 1 end
            if b >= r + 60 and b >= g + 40 then blue = blue + 1 end
            if r + g + b > 150 then lit = lit + 1 end
        end
    end
    return red, blue, lit
end

quest.begin()
play.choose(FIGHTER)
inventory.open()
play.waitFor("the fighter's inventory", function() return shows("Brann") end, 60)
play.frames(5)
display.keep("paper_doll_fighter")
local red, blue = dollColours()
play.check(red >= 1000 and blue < 50, ("the fighter's doll in red (%d red, %d blue pixels)"):format(red, blue))

inventory.clickPortrait(MAGE)
play.waitFor("the mage's inventory", function() return shows("Isolde") end, 60)
play.frames(5)
display.keep("paper_doll_mage")
red, blue = dollColours()
play.check(red >= 1000 and blue >= 300, ("the mage's doll with blue sleeves (%d red, %d blue pixels)"):format(red, blue))

inventory.close()
-- A new shape takes a moment to be put on, and the inventory pauses the game: it is looked in again until it has.
local empty
play.choose(FIGHTER)
for _, row in ipairs(SHAPES) do
    local shape, figure, what = table.unpack(row)
    C:Eval(("Polymorph(%d)"):format(shape), FIGHTER)
    local tries, lit = 0, 0
    play.waitFor("the doll in the shape of " .. what, function()
        tries = tries + 1
        if tries > 1 then play.frames(15) end
        inventory.open()
        play.waitFor("the fighter's inventory again", function() return shows("Brann") end, 60)
        play.frames(5)
        red, blue, lit = dollColours()
        local changed
        if not empty then
            changed = red < 50 and blue < 50
        elseif figure then
            changed = lit >= empty + FIGURE
        else
            changed = lit <= empty + 50
        end
        if changed then display.keep("paper_doll_" .. shape) end
        inventory.close()
        return changed
    end, 10)
    empty = empty or lit
end
play.quit()

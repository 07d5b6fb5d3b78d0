-- The paper doll of the inventory, in the ordinary game: the figure of whoever the screen shows is drawn in the doll's
-- place, in that member's own colours. The fighter's doll is dressed in red with nothing blue about it; the mage's,
-- once her portrait is clicked, has her blue sleeves. Then a script line gives the fighter a wolf's shape, which has no
-- picture for the doll: his doll's place is left empty, though the screen still shows him.
-- display

local display = require "display"
local inventory = require "inventory"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0
local MAGE = 1
local WOLF = 0x7000 -- the wolf's animation

local function shows(name) return inventory.record() and inventory.record().name == name end

-- How many pixels of the doll's place are plainly red, and how many plainly blue.
local function dollColours()
    local x, y, width, height = Zorbelin_GetAreaScreen("inventoryDoll")
    local red, blue = 0, 0
    for _, row in ipairs(display.rows(x, y, width, height)) do
        for at = 1, #row, 4 do
            local b, g, r = row:byte(at, at + 2)
            if r >= g + 60 and r >= b + 60 then red = red + 1 end
            if b >= r + 60 and b >= g + 40 then blue = blue + 1 end
        end
    end
    return red, blue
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
C:Eval(("Polymorph(%d)"):format(WOLF), FIGHTER)
-- The new shape takes a moment to be put on, and the inventory pauses the game: it is looked in again until it has.
play.choose(FIGHTER)
local tries = 0
play.waitFor("the wolf's doll place empty", function()
    tries = tries + 1
    if tries > 1 then
        inventory.close()
        play.frames(15)
    end
    inventory.open()
    play.waitFor("the fighter's inventory again", function() return shows("Brann") end, 60)
    play.frames(5)
    red, blue = dollColours()
    return red < 50 and blue < 50
end, 10)
display.keep("paper_doll_wolf")
play.quit()

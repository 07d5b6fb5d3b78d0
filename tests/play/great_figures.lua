-- The great figures of the crossroads that no description names, drawn from their types' own rows. The blue dragon,
-- east of the sign, is nine parts in files of a part, an action and a direction each, drawn in the blue of its groups'
-- palettes over the red its files hold; the fiend, south-west, is four parts in files of a part and an action each.
-- The pointer finds each where it stands, and each is drawn whole; struck, each strikes back in the files of its blows,
-- and falls in those of its fall, in its own colours all the while. A giant tanner is drawn in quadrants of his type's
-- own row, and casts in the action of his third blow. Two wyverns in quadrants, without files for the east, keep their
-- files' green facing either way. A second burrower, facing east in files of nine sequences that its description
-- mirrors, shows its heaped earth without files for the east.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local crossroads = require "crossroads"
local display = require "display"
local grove = require "grove"
local log = require "log"
local menus = require "menus"
local play = require "play"

local PATIENCE = 1800 -- frames: a walk across a place, or a fight of some rounds

local DRAGON = {x = 955, y = 540}
local FIEND = {x = 300, y = 690}
local BY_THE_TANNER = {x = 700, y = 660}
-- West of the dragon in its field: from the sign it lies at the edge of the party's sight, and only whoever of the
-- party happens to stand east of the others sees it.
local IN_THE_EAST_FIELD = {x = 720, y = 470}

local count = display.count

local function blue(red, green, blue) return blue > red + 50 and blue > green + 30 end
local function red(red, green, blue) return red > green + 70 and red > blue + 70 end

local function fallen(name) return Zorbelin_GetScriptVarInt(name .. "_Dead_Kaputz") end

-- The box over the one looked at, as wide as it is long and as high as it stands, about its feet: the pointer, put on
-- it, rests there. The view cannot centre on one near the edge of the place.
local AWAY = {x = 600, y = 740} -- on the action bar
local function looksAt(name, width, height)
    Zorbelin_LookAtObjectInWorld(name)
    play.frames(28)
    display.send(("mousemove %d %d"):format(AWAY.x, AWAY.y))
    play.frames(1)
    Zorbelin_HoverMouseOverObject(name)
    play.frames(1)
    local x, y = Zorbelin_GetMousePosition()
    display.send(("mousemove %d %d"):format(AWAY.x, AWAY.y))
    play.frames(3)
    play.check(x ~= AWAY.x or y ~= AWAY.y, "the pointer finds the " .. name)
    return {x = x - math.floor(width / 2), y = y - height + 20, width = width, height = height}
end

-- The party, chosen whole, sets upon it by the action bar's attack, and again whenever it has stopped; the ground where
-- it stands about, `at`, is where a pointer left set to strike is dropped.
local strike = crossroads.attack
local dropTheStrike = crossroads.dropTheStrike

-- Sent at it, the party fights it until it falls, and then comes back to where it stood, `back`; `looks(what)` is said
-- of it while it strikes, and once it lies there with the party gone.
local function fight(name, shown, looks, back)
    local waited = 0
    play.waitFor(shown .. " to strike", function()
        waited = waited + 1
        if waited % 300 == 1 then strike(name, back) end
        return log.said(shown .. ": Attacks")
    end, PATIENCE)
    looks("striking")
    play.waitFor(shown .. " to fall", function()
        waited = waited + 1
        if waited % 300 == 1 then strike(name, back) end
        return fallen(name) > 0
    end, PATIENCE)
    dropTheStrike(back)
    grove.walkTo(back)
    looks("fallen")
end

-- The wild ones up the track turn on whoever of the party passes near them. The party, come along the road from the
-- east, may pass one of them closely enough, as its members' ways go: it fights that one off, and gathers again where
-- it was going, `at`, before it goes on.
local PROWLERS = {{name = "wolf", shown = "Grey wolf"}, {name = "blkwolf", shown = "Black wolf"},
                  {name = "bear", shown = "Brown bear"}, {name = "boar", shown = "Wild boar"},
                  {name = "brigand", shown = "Brigand"}}
local function fendOff(at)
    for _, prowler in ipairs(PROWLERS) do
        if log.said(prowler.shown .. ": Attacks") and fallen(prowler.name) < 1 then
            local waited = 0
            play.waitFor(prowler.shown .. " to be fought off", function()
                waited = waited + 1
                if waited % 300 == 1 then strike(prowler.name, at) end
                return fallen(prowler.name) > 0
            end, PATIENCE)
            dropTheStrike(at)
        end
    end
end

crossroads.reach()
fendOff(crossroads.BY_THE_SIGN)
grove.walkTo(IN_THE_EAST_FIELD)
fendOff(IN_THE_EAST_FIELD)

-- ---- The blue dragon, lying east of the sign and facing east: its files are drawn mirrored, in blue where they hold
-- red. Whoever stands by it is not looked at.
local function dragonLooks(what)
    local box = looksAt("bluedrgn", 160, 100)
    display.keep("great_figures_dragon_" .. what)
    local blues, reds = count(box, blue), count(box, red)
    local least = what == "striking" and 150 or 300
    play.check(blues > least and reds < blues / 10,
               ("the dragon %s is drawn blue (%d blue, %d red pixels)"):format(what, blues, reds))
end
dragonLooks("lying")
play.equal(play.whoIsAt({x = DRAGON.x, y = DRAGON.y - 10}), "Blue dragon", "who lies east of the sign")
fight("bluedrgn", "Blue dragon", dragonLooks, IN_THE_EAST_FIELD)

-- ---- The fiend, south-west of the sign, in its own dark red, seen from the sign.
grove.walkTo(crossroads.BY_THE_SIGN)
local function fiendLooks(what)
    local box = looksAt("fiend", 80, 160)
    display.keep("great_figures_fiend_" .. what)
    local reds = count(box, red)
    play.check(reds > (what == "standing" and 300 or 100), ("the fiend %s is drawn (%d red pixels)"):format(what, reds))
end
fiendLooks("standing")
play.equal(play.whoIsAt({x = FIEND.x, y = FIEND.y - 10}), "Fiend", "who waits south-west of the sign")
fight("fiend", "Fiend", fiendLooks, crossroads.BY_THE_SIGN)

-- ---- The tanner in the south-east, a caster in quadrants: he says his prayer over himself as the party comes near,
-- with the action of his third blow, in his blue tunic.
grove.walkTo(BY_THE_TANNER)
play.waitFor("the tanner's prayer", function() return log.said("Giant tanner: Casts Mend Wounds") end, PATIENCE)
local box = looksAt("tanner", 80, 160)
display.keep("great_figures_tanner_prays")
local tunic = count(box, blue)
play.check(tunic > 150, ("the tanner is drawn (%d blue pixels)"):format(tunic))

-- ---- Two wyverns in quadrants of their type's own row, which has no files for the east: the one south-west of the
-- sign faces west, the one south of it east, and is drawn mirrored. Both are drawn in the green their files hold, which
-- is bluer than the grass: a wyvern in the inks' nearest colours would show none of it.
local function scales(red, green, blue) return green > red + 45 and blue >= red end
for _, wyvern in ipairs({{name = "wyvern", faces = "west"}, {name = "wyvern2", faces = "east"}}) do
    local box = looksAt(wyvern.name, 140, 110)
    display.keep("great_figures_wyvern_" .. wyvern.faces)
    local green = count(box, scales)
    play.check(green > 600, ("the wyvern facing %s is drawn green (%d pixels)"):format(wyvern.faces, green))
end

-- ---- A second burrower lies under the earth in the north-west, facing east, in files of nine sequences an action that
-- its description mirrors, with none for the east: its heaped earth shows all the same, brown on the grass.
local NORTH_WEST_BURROW = {x = 180, y = 210}
local BY_THE_BURROW = {x = 250, y = 300} -- south-east of it, where the party sees it
grove.walkTo(crossroads.BY_THE_SIGN)
grove.walkTo(BY_THE_BURROW)
fendOff(BY_THE_BURROW)
Zorbelin_LookAtObjectInWorld("burrowr2")
play.frames(28)
Zorbelin_HoverMouseOver(NORTH_WEST_BURROW.x, NORTH_WEST_BURROW.y)
play.frames(2)
local x, y = Zorbelin_GetMousePosition()
display.send(("mousemove %d %d"):format(AWAY.x, AWAY.y))
play.frames(3)
display.keep("great_figures_burrower_east")
local function earth(red, green, blue) return red > green + 15 and red > blue + 30 end
local heaped = count({x = x - 40, y = y - 40, width = 80, height = 60}, earth)
play.check(heaped > 300, ("the burrower facing east shows its earth (%d pixels)"):format(heaped))
play.quit()

-- More of the campaign's spell scenes: the word that kills, Conflagration and Bladestorm, each cast by the protagonist
-- at a foe before him. Each stops the world while it plays, strikes the foe, and gives everything back: the menus, the
-- light, the view as wide as before, the pointer, the creatures on the stage and his walk. Then an ice knife thrown at
-- a guard too well armoured to be hit flies past him and lies on the road beyond: the guard, walking on along the
-- road, is chilled as he comes near it, or else it melts; and another, lying there when two minutes pass at once, is
-- gone with them.
-- sample: sample3
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Show Enemy Health Status" 1

local display = require "display"
local play = require "play"
local spell_scenes = require "spell_scenes"

spell_scenes.start()
spell_scenes.play("SPWI917", "power_word_kill")
spell_scenes.play("SPWI916", "conflagration", {darkens = true})
-- Its blades roll to hit; the last, since they may fell the foe.
spell_scenes.play("SPWI915", "bladestorm", {mayMiss = true})
spell_scenes.walkAside()

-- ---- The ice knife that misses

local START = spell_scenes.START
local GUARD, GUARD_NAME = "OVKGUARD", "Armoured Guard"
-- West along the road: he stands on it, the knife flies on past him along it, and he walks on down it.
local GUARD_AT = {x = START.x - 150, y = START.y}
local ROAD_ON = {x = START.x - 450, y = START.y}
local THROWS = 5 -- only the luckiest throw reaches him, one in twenty
local KNIFE_LIES = 400 -- looks at the guard, each of some six frames: far longer than a knife lies before it melts

local function guardLooks() return spell_scenes.looks(GUARD) end

local function order(action) C:Eval(('ActionOverride("%s", %s)'):format(GUARD, action), 0) end

-- The road beyond the guard, on the screen, where the knife that flies past him falls.
local road = {}

function road.see()
    Zorbelin_HoverMouseOverObject(GUARD)
    play.frames(3)
    local x, y = Zorbelin_GetMousePosition()
    road.left, road.right, road.top, road.bottom = x - 320, x - 40, y - 50, y + 30
    display.send("mousemove %d %d", 1000, 20)
end

-- The knife's bright core, half seen through as it lies or whole as it melts: nothing else on the road is as pale.
function road.knifeShown()
    local file = assert(io.open(os.getenv("PLAY_SCREEN") .. "/Xvfb_screen0", "rb"))
    local screen = file:read("*a")
    file:close()
    local function word(index)
        local a, b, c, d = screen:byte(index * 4 + 1, index * 4 + 4)
        return ((a * 256 + b) * 256 + c) * 256 + d
    end
    local first, rowSize, colors = word(0), word(12), word(19)
    local pixels = first + colors * 12
    for y = math.max(road.top, 0), road.bottom, 2 do
        for x = math.max(road.left, 0), road.right, 2 do
            local at = pixels + y * rowSize + x * 4
            local blue, green, red = screen:byte(at + 1, at + 3)
            if red > 185 and green > 170 and blue > 160 then return true end
        end
    end
    return false
end

C:CreateCreature(GUARD)
play.frames(10)
order(("MoveToPoint([%d.%d])"):format(GUARD_AT.x, GUARD_AT.y))
play.waitFor("the guard on the road", function() return play.standsNear(GUARD_NAME, GUARD_AT) end, 40)
road.see()
play.check(not road.knifeShown(), "the road beyond the guard is too pale to see a knife lie on it")

-- A throw that hits after all is thrown again, as a player would.
local function throwPast()
    local missed = false
    for _ = 1, THROWS do
        order("HealToMaximum(Myself)")
        play.waitFor("the guard to be whole", function() return guardLooks() == spell_scenes.UNHURT end, 300)
        C:Eval(('ReallyForceSpellNamed("SPWI207", "%s", 12)'):format(GUARD), 0)
        play.frames(120)
        if guardLooks() == spell_scenes.UNHURT then
            missed = true
            break
        end
    end
    play.check(missed, "every ice knife hit the guard")
    play.waitFor("the knife to lie on the road", road.knifeShown, 60)
end
throwPast()
display.keep("scenes_ice_knife_lying")

-- He walks on down the road. A knife that he comes near chills him and is gone; one that he passes by melts away.
order(("MoveToPoint([%d.%d])"):format(ROAD_ON.x, ROAD_ON.y))
local outcome = play.waitFor("the knife to chill the guard or to melt", function()
    local looks = guardLooks()
    if looks and looks ~= spell_scenes.UNHURT then return "chilled" end
    if road.knifeShown() then return nil end
    -- Gone for good, and not merely behind him as he passes.
    play.frames(60)
    if road.knifeShown() then return nil end
    return guardLooks() == spell_scenes.UNHURT and "melted" or "chilled"
end, KNIFE_LIES)
print("The ice knife that missed: " .. outcome)
display.keep("scenes_ice_knife_" .. outcome)

-- Back where he stood, another knife flies past him and lies on the road: two minutes passed at once take it away with
-- them, and it chills nobody.
order(("MoveToPoint([%d.%d])"):format(GUARD_AT.x, GUARD_AT.y))
play.waitFor("the guard back on the road", function() return play.standsNear(GUARD_NAME, GUARD_AT) end, 60)
throwPast()
local PASSED = 120 -- seconds: more than the clock lets go by unnoticed
C:Eval(("PassTime(%d)"):format(PASSED), 0)
play.frames(10)
play.check(not road.knifeShown(), "the knife still lies on the road after two minutes passed")
play.equal(guardLooks(), spell_scenes.UNHURT, "how the guard looks after the knife was taken away")

play.quit()

-- The thief's first quiver running out, by clicks, in the cellar's fight. In the village he splits his arrows until
-- his first quiver holds a single one and the rest lie in his second, and his bow's panel sets it to shoot from the
-- second and back to the first. At the vermin's hole he shoots at the foes: his first arrow is his last of that quiver,
-- which is empty afterwards, and he shoots on from the second without being told to, which holds fewer with each shot.
-- display
-- start: --set "Program Options" Tooltips 1 --set "Game Options" "Extra Combat Info" 1

local archer = require "archer"
local display = require "display"
local inventory = require "inventory"
local menus = require "menus"
local play = require "play"

local FIRST, SECOND = archer.FIRST, archer.SECOND
local THIEF, BOW = 2, "weapon0" -- his portrait slot, and where his bow is

-- The bow's panel names what it shoots, and its button sets it to the other quiver, marked in use then, and back.
local function quiverInUse()
    for index, ability in ipairs(_G.chosenAbilities()) do
        if ability.selected == 1 then return index end
    end
end

local function splitAndChooseByThePanel()
    archer.splitDownToOne()
    play.choose(THIEF)
    inventory.open()
    inventory.examine(BOW)
    play.equal(#_G.chosenAbilities(), 2, "the quivers that the bow's panel offers")
    play.equal(quiverInUse(), 1, "the quiver in use before the panel's choice")
    display.click("itemAbility")
    play.waitFor("the second quiver in use", function() return quiverInUse() == 2 end, 30)
    display.click("itemAbility")
    play.waitFor("the first quiver in use again", function() return quiverInUse() == 1 end, 30)
    display.click("itemClose")
    menus.waitForTop("INVENTORY")
    inventory.close()
end

archer.intoTheFight(splitAndChooseByThePanel)
local kept = archer.arrows(SECOND)
play.check(kept > 1, "no arrows in his second quiver")

archer.fightingUntil("his first shot", function() return archer.shots() >= 1 end)
play.frames(5)
local first, second = archer.arrows(FIRST, SECOND)
play.equal(first, 0, "the arrows in his first quiver after his last one from it")
-- The next shot may be under way already.
play.check(second == kept or second == kept - 1, "his second quiver holds " .. second .. " of " .. kept .. " arrows")
display.keep("quivers_first_empty")

-- He goes on shooting, now from the second.
archer.fightingUntil("his further shots", function() return archer.shots() >= 3 end)
play.frames(5)
first, second = archer.arrows(FIRST, SECOND)
play.equal(first, 0, "the arrows in his first quiver later on")
play.check(second < kept and second > 0, "his second quiver holds " .. second .. " of " .. kept .. " arrows")
local inUse = archer.inUse()
play.check(inUse[SECOND] and not inUse[FIRST], "his second quiver is not the one in use")
display.keep("quivers_second")
play.quit()

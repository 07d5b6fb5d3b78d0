-- A pouch's things as the game's scripts change them, in the village. The thief is handed a pouch, which holds a
-- healing draught as it comes; a script turns the draught in the pouch into a glowing draught, which the thief does not
-- carry himself, and the pouch shows it in its place; a gift that replaces it puts a healing draught there again, and
-- another the glowing draught, and the pouch shows each in its turn; another script lets the glowing draught fall from
-- the pouch at his feet, and the pouch is empty. What he carries outside the pouch is as it was.
-- display

local bags = require "bags"
local inventory = require "inventory"
local member = require "member"
local play = require "play"
local quest = require "quest"

local THIEF = 2 -- the portrait slot
local POUCH, DRAUGHT, GLOWING = "POUCH", "POTION", "POTGLOW"
local PATIENCE = 60 -- looks, each a few frames

-- The thief's things outside the pouch, with the ground at his feet.
local function carried()
    play.choose(THIEF)
    inventory.open()
    local now = inventory.totals(THIEF)
    inventory.close()
    return now
end

local function inThePouch(...) return bags.holds(THIEF, POUCH, ...) end

quest.begin()
C:Eval(('GiveItemCreate("%s", Myself, 0, 0, 0)'):format(POUCH), THIEF)
play.waitFor("the pouch in the thief's pack", function() return member.findInPack(THIEF, POUCH, "the pouch") end, PATIENCE)
local before = carried()
local held = inThePouch(DRAUGHT, GLOWING)
play.check(held[DRAUGHT] and not held[GLOWING], "the new pouch does not hold a healing draught alone")

C:Eval(('TransformItem("%s", "%s")'):format(DRAUGHT, GLOWING), THIEF)
play.waitFor("the draught in the pouch to glow", function()
    local now = inThePouch(DRAUGHT, GLOWING)
    return now[GLOWING] and not now[DRAUGHT]
end, PATIENCE)
inventory.checkTotals(before, carried(), {}, "the draught in the pouch turned")

-- Replaced in the pouch, and back.
for _, swap in ipairs({{GLOWING, DRAUGHT}, {DRAUGHT, GLOWING}}) do
    local old, new = swap[1], swap[2]
    C:Eval(('GiveItemReplace("%s", "%s", Myself)'):format(new, old), THIEF)
    play.waitFor(("the %s in the pouch replaced"):format(old), function()
        local now = inThePouch(old, new)
        return now[new] and not now[old]
    end, PATIENCE)
end
inventory.checkTotals(before, carried(), {}, "the draught in the pouch replaced and back")

C:Eval(('DropItem("%s", [-1.-1])'):format(GLOWING), THIEF)
local after = play.waitFor("the glowing draught at his feet", function()
    local now = carried()
    return (now[GLOWING] or 0) == (before[GLOWING] or 0) + 1 and now
end, PATIENCE)
inventory.checkTotals(before, after, {[GLOWING] = 1}, "the glowing draught let fall from the pouch")
play.check(not inThePouch(GLOWING)[GLOWING], "the glowing draught is in the pouch still")
play.quit()

-- What ails the mind and the senses, and what mends it, by clicks, in the village. The thief walks up to the shrine by
-- the well. The fighter points the wand of the dark veil at the thief's portrait, and reads the scroll of the hush at
-- it: the thief's portrait shows him blind, dumb and deaf, and his record strikes wider and guards worse by four.
-- Blind, he cannot find whom to ask; the priest asks the shrine for him, and its cure of the senses takes all of it
-- away. Then he drinks the draught of folly from his pack, which leaves him witless and confused (his intelligence is
-- 3, and both marks show), and the scroll of calm that the priest reads at him gives his wits back. The draught of rage
-- makes him a fury of fifteen more hit points with his dagger in hand, and calm takes the fury away, though not what it
-- gave his body. Last a foe howls at him, and he is in terror under the mark of fear until the last scroll of calm. Out
-- of his wits, in his fury or in terror, he heeds none of the player's orders.
-- display

local display = require "display"
local inventory = require "inventory"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local store = require "store"

local FIGHTER, THIEF, PRIEST = 0, 2, 3 -- the portrait slots
local THIEF_NAME, PRIEST_NAME = "Corvin", "Maren"
local QUICK_SLOT = "personal2" -- the third quick slot of each
local VEIL, HUSH, CALM = "Wand of the dark veil", "Scroll of the hush", "Scroll of calm"
local SHRINE_VISIT = "We have come to the shrine."
local PANEL_HEALING = 5
local CURE = "SPSENSE"
local BLIND, SILENCED, DEAF, CONFUSED, FEEBLEMINDED, BERSERK, PANIC = "8", "34", "112", "3", "50", "4", "36"
local BLINDNESS_PENALTY = 4
local RAGE_HIT_POINTS = 15
local HOWL = "SPIN152"

-- The thief's record, reached from the priest's by his portrait: one out of his wits cannot be chosen himself.
local function record()
    member.openRecord(PRIEST, PRIEST_NAME)
    Zorbelin_OnPortraitLClick(THIEF)
    local found = play.waitFor("the record of " .. THIEF_NAME, function()
        local shown = characters[currentID]
        return shown and shown.name == THIEF_NAME and shown
    end)
    member.leaveRecord()
    return found
end
local function marks(found)
    local shown = {}
    for icon in pairs(found.statusEffects) do shown[#shown + 1] = icon end
    table.sort(shown)
    return table.concat(shown, " ")
end
local function marked(found, ...)
    for _, icon in ipairs({...}) do
        if not found.statusEffects[icon] then return false end
    end
    return true
end
local function unmarked(found, ...)
    for _, icon in ipairs({...}) do
        if found.statusEffects[icon] then return false end
    end
    return true
end

-- What is left in the quick slot: a wand's charges, or the scrolls of the stack.
local function quickCharges(slot)
    play.choose(slot)
    inventory.open()
    local item = inventory.itemIn(QUICK_SLOT)
    inventory.close()
    if not item then return 0 end
    return item.res:upper():find("SCR$") and math.max(item.count or 1, 1) or item.usages
end

-- Whether a click on his portrait makes the thief the one who takes the player's orders.
local function chosen()
    play.choose(PRIEST)
    play.choose(THIEF)
    return (characters[id] or {}).name == THIEF_NAME
end

-- The foe, come upon the party, howls at the thief.
local function howl()
    C:Eval(('ActionOverride("kobold", ReallyForceSpellNamed("%s", "thief", 1))'):format(HOWL), 0)
    play.frames(45)
end

local function readCalmAtTheThief()
    member.useAtPortrait(PRIEST, CALM, THIEF, function() return quickCharges(PRIEST) end, 15)
end

quest.begin()
local hale = record()
play.check(unmarked(hale, BLIND, SILENCED, DEAF, CONFUSED, FEEBLEMINDED, BERSERK, PANIC),
    "the thief is marked at the start: " .. marks(hale))

-- ---- Blind, dumb and deaf at the shrine, and its cure.
store.visit(THIEF, "thief", "acolyte", SHRINE_VISIT)
store.leave()

member.readyFromPack(FIGHTER, QUICK_SLOT, "VEILWND", "the wand of the dark veil", "STNWARD",
    "the scroll of the stone ward")
member.useAtPortrait(FIGHTER, VEIL, THIEF, function() return quickCharges(FIGHTER) end, 15)
member.readyFromPack(FIGHTER, QUICK_SLOT, "HUSHSCR", "the scroll of the hush", "VEILWND", "the wand of the dark veil")
member.useAtPortrait(FIGHTER, HUSH, THIEF, function() return quickCharges(FIGHTER) end, 15)

local afflicted = record()
display.keep("afflictions_veiled")
play.check(marked(afflicted, BLIND, SILENCED, DEAF), "the thief's marks once veiled and hushed: " .. marks(afflicted))
play.equal(afflicted.THAC0.current, hale.THAC0.current + BLINDNESS_PENALTY, "the blind thief's THAC0")
play.equal(afflicted.AC.current, hale.AC.current + BLINDNESS_PENALTY, "the blind thief's armour class")

-- He cannot see whom to ask; the priest asks for him, and picks him by his portrait.
store.visit(PRIEST, "priest", "acolyte", SHRINE_VISIT)
store.openPanel(PANEL_HEALING)
Zorbelin_OnPortraitLClick(THIEF)
play.frames(3)
local gold = game:GetPartyGold()
local cure = play.check((function()
    for index, row in ipairs(store.rows("healingSpells")) do
        if row.icon and row.icon:upper() == CURE .. "B" then return index end
    end
end)(), "the shrine's cure of the senses")
menus.click("healingSlot" .. (cure - 1))
play.check(Zorbelin_IsItemEnabled(menus.item("storeCast")), "the cure cannot be bought")
menus.click("storeCast")
play.check(game:GetPartyGold() < gold, "the cure cost nothing")
play.frames(30)
store.leave()
local cured = record()
play.check(unmarked(cured, BLIND, SILENCED, DEAF), "the thief's marks once cured: " .. marks(cured))
play.equal(cured.THAC0.current, hale.THAC0.current, "the cured thief's THAC0")
play.equal(cured.AC.current, hale.AC.current, "the cured thief's armour class")


-- ---- Folly, rage, and calm read at him by the priest.
member.moveItem(PRIEST, "CALMSCR", "the scrolls of calm", member.findInPack(PRIEST, "CALMSCR", "the scrolls of calm"),
    QUICK_SLOT)
member.useFromPack(THIEF, "POTFOLY")
play.frames(10)
local witless = record()
display.keep("afflictions_folly")
play.check(marked(witless, CONFUSED, FEEBLEMINDED), "the thief's marks after the folly: " .. marks(witless))
play.equal(witless.attr.int.current, 3, "the witless thief's intelligence")
play.check(not chosen(), "the witless thief heeds the player")

readCalmAtTheThief()
local calmed = record()
play.check(unmarked(calmed, CONFUSED, FEEBLEMINDED), "the thief's marks after the calm: " .. marks(calmed))
play.equal(calmed.attr.int.current, hale.attr.int.current, "the thief's intelligence after the calm")

member.useFromPack(THIEF, "POTRAGE")
play.frames(10)
local furious = record()
display.keep("afflictions_rage")
play.check(marked(furious, BERSERK), "the thief's marks in his rage: " .. marks(furious))
play.equal(furious.HP.max, hale.HP.max + RAGE_HIT_POINTS, "the furious thief's most hit points")
play.equal(furious.weaponName, "Dagger", "the weapon in the furious thief's hand")
play.check(not chosen(), "the furious thief heeds the player")
readCalmAtTheThief()
local soothed = record()
play.check(chosen(), "the thief is beyond orders once calmed")
play.check(marked(soothed, BERSERK), "the calm took away what the rage gave his body: " .. marks(soothed))
play.equal(soothed.HP.max, furious.HP.max, "the calmed thief's most hit points")

-- ---- The foe's howl of dread, and calm again.
C:CreateCreature("KOBOLD")
play.frames(5)
C:Eval(('ActionOverride("kobold", ReallyForceSpellNamed("%s", "thief", 1))'):format(HOWL), 0)
play.frames(45)
local afraid = record()
display.keep("afflictions_dread")
play.check(marked(afraid, PANIC), "the thief's marks after the howl: " .. marks(afraid))
play.check(not chosen(), "the terrified thief heeds the player")
readCalmAtTheThief()
play.check(unmarked(record(), PANIC), "the mark of fear stayed after the calm")
play.check(chosen(), "the thief is beyond orders once calmed of his fear")
play.quit()

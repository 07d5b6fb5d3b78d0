-- What ails the mind and the senses, and what mends it, by clicks, in the village. The fighter takes the wand of the
-- dark veil and the scroll of the hush from the conjurer's barrel by the inn, the priest leaves her festival draught
-- there for the scrolls of calm, and the thief takes the draughts of rage and of folly. The draught of rage makes the
-- thief a fury of fifteen more hit points with his dagger in hand, under the mark of rage; the scroll of calm that the
-- priest reads at him takes the fury away, though not what it gave his body, which goes with the draught's half
-- minute. The draught of folly leaves him witless and confused (his intelligence is 3, both marks show, and the log
-- says he is confused) until the calm gives his wits back. A foe's howl puts him in terror under the mark of fear
-- until the last scroll of calm. Out of his wits, in his fury or in terror he heeds none of the player's orders. Last
-- the fighter points the wand at the thief's portrait, and reads the scroll of the hush at it: the thief's portrait
-- shows him blind, dumb and deaf, and his record strikes wider and guards worse by four. The priest buys him the
-- shrine's cure of the senses, and the marks go; the store stays open until she leaves it, and the world takes its
-- keys again.
-- display

local barrel = require "barrel"
local display = require "display"
local inventory = require "inventory"
local log = require "log"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"
local store = require "store"

local FIGHTER, THIEF, PRIEST = 0, 2, 3 -- the portrait slots
local THIEF_NAME, PRIEST_NAME = "Corvin", "Maren"
local QUICK_SLOT = "personal2" -- the third quick slot of each
local VEIL, HUSH, CALM = "Wand of the dark veil", "Scroll of the hush", "Scroll of calm"
local BLIND, SILENCED, DEAF, CONFUSED, FEEBLEMINDED, BERSERK, PANIC = "8", "34", "112", "3", "50", "4", "36"
local BLINDNESS_PENALTY = 4
local RAGE_HIT_POINTS = 15
local STEPPED_BACK = {x = 660, y = 450} -- some paces from the barrel, out on the grass
local BY_THE_BARREL = {x = 540, y = 414}
local STEPPING_BACK = 150 -- frames: her few paces either way
local HOWL = "SPIN152"
local SHRINE_VISIT = "We have come to the shrine."
local PANEL_HEALING = 5
local SENSES, SENSES_PRICE = "SPSENSE", 30
local CURE_FRAMES = 60 -- the keeper's cure is the customer's next action, some ticks after the click
local CONFUSED_TEXT = "Confused"
local RAGE_TICKS = 30 * 15 -- the half minute of the draught of rage, in game ticks
local FOLLY_TICKS = 60 * 15 -- and the minute of the draught of folly
local EARLY = 30 -- ticks: the looks are some 30 ticks apart
local LOOK_AGAIN = 60 -- frames: some 30 ticks of the game's clock

-- The thief's record, reached from the priest's by his portrait: one out of his wits cannot be chosen himself.
local function record() return member.recordThrough(PRIEST, PRIEST_NAME, THIEF, THIEF_NAME) end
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
    -- A stack of scrolls counts its scrolls where a wand counts its charges.
    return math.max(item.count or 0, item.usages or 0, 1)
end

-- Whether a click on his portrait makes the thief the one who takes the player's orders.
local function chosen()
    play.choose(PRIEST)
    play.choose(THIEF)
    return (_G.characters[_G.id] or {}).name == THIEF_NAME
end

-- A screen that the player has opened and left, the record or the inventory, leaves the game running as it was.
local function running(after)
    play.check(not worldScreen:CheckIfPaused(), "the game stayed paused after " .. after)
end

-- The priest walks a few paces, by a click on the ground.
local function stepTo(point)
    Zorbelin_LookAtObjectInWorld("priest")
    play.frames(2)
    play.choose(PRIEST)
    play.clickGround(point)
    play.frames(STEPPING_BACK)
end

local function readCalmAtTheThief()
    running("the thief's record")
    member.useAtPortrait(PRIEST, CALM, THIEF, function() return quickCharges(PRIEST) end, 15)
end

-- Until the state has run its course, looked for every few seconds; the game's ticks that it took.
local function wearsOff(what, since, ticks, gone)
    play.waitFor(what, function()
        running("a look at the thief's record")
        play.frames(LOOK_AGAIN)
        return gone()
    end, 2 * ticks * 2 / LOOK_AGAIN)
    return timer:GetCurrentTime() - since
end

quest.begin()
local hale = record()
play.check(unmarked(hale, BLIND, SILENCED, DEAF, CONFUSED, FEEBLEMINDED, BERSERK, PANIC),
    "the thief is marked at the start: " .. marks(hale))

-- ---- The conjurer's wares, from his barrel by the inn.
barrel.open(FIGHTER)
display.keep("afflictions_barrel")
barrel.take("VEILWND", "the wand of the dark veil")
barrel.take("HUSHSCR", "the scroll of the hush")
barrel.close()
-- The priest leaves her festival draught there, to make room for the scrolls of calm and what her quick slot holds.
barrel.open(PRIEST)
barrel.leave("POTFEST", "the festival draught")
barrel.take("CALMSCR", "the scrolls of calm")
barrel.close()
member.readyFromPack(PRIEST, QUICK_SLOT, "CALMSCR", "the scrolls of calm", "UNCURSE", "the scroll of lifting")
barrel.open(THIEF)
barrel.take("POTFOLY", "the draught of folly")
barrel.take("POTRAGE", "the draught of rage")
barrel.close()

-- ---- Rage, calm, and the rest of the rage's half minute.
-- The priest steps back from the thief before he drinks, out of the first reach of his dagger: a fury's blow can fell
-- her at once, and the scroll of calm reaches him from there.
stepTo(STEPPED_BACK)
member.useFromPack(THIEF, "POTRAGE")
local enraged = timer:GetCurrentTime()
play.frames(10)
local furious = record()
display.keep("afflictions_rage")
play.check(marked(furious, BERSERK), "the thief's marks in his rage: " .. marks(furious))
play.equal(furious.HP.max, hale.HP.max + RAGE_HIT_POINTS, "the furious thief's most hit points")
play.equal(furious.weaponName, "Dagger", "the weapon in the furious thief's hand")
play.check(not chosen(), "the furious thief heeds the player")
-- Calm takes the fury away, though not what it gave his body, which lasts the half minute of the draught.
readCalmAtTheThief()
-- She goes back to the barrel, where she stood.
stepTo(BY_THE_BARREL)
local soothed = record()
play.check(chosen(), "the thief is beyond orders once calmed")
play.check(marked(soothed, BERSERK), "the calm took away what the rage gave his body: " .. marks(soothed))
play.equal(soothed.HP.max, furious.HP.max, "the calmed thief's most hit points")
local raged = wearsOff("the rage to pass", enraged, RAGE_TICKS, function()
    local now = record()
    return now.HP.max == hale.HP.max and unmarked(now, BERSERK)
end)
play.check(raged >= RAGE_TICKS - EARLY, "the rage passed after " .. raged .. " ticks")

-- ---- Folly, and calm.
play.check(not log.said(THIEF_NAME .. ": " .. CONFUSED_TEXT), "the log says the thief is confused before the folly")
member.useFromPack(THIEF, "POTFOLY")
local fooled = timer:GetCurrentTime()
play.frames(10)
local witless = record()
display.keep("afflictions_folly")
play.check(marked(witless, CONFUSED, FEEBLEMINDED), "the thief's marks after the folly: " .. marks(witless))
play.check(log.said(CONFUSED_TEXT), "the log does not say that the thief is confused")
play.equal(witless.attr.int.current, 3, "the witless thief's intelligence")
play.check(not chosen(), "the witless thief heeds the player")
readCalmAtTheThief()
local calmed = record()
play.check(unmarked(calmed, CONFUSED, FEEBLEMINDED), "the thief's marks after the calm: " .. marks(calmed))
play.equal(calmed.attr.int.current, hale.attr.int.current, "the thief's intelligence after the calm")
play.check(timer:GetCurrentTime() - fooled < FOLLY_TICKS, "the folly ran its course before the calm")
play.check(chosen(), "the thief is beyond orders once calmed of his folly")

-- ---- A foe's howl of dread, and calm again.
C:CreateCreature("KOBOLD")
play.frames(5)
C:Eval(('ActionOverride("kobold", ReallyForceSpellNamed("%s", "thief", 1))'):format(HOWL), 0)
play.frames(45)
local afraid = record()
display.keep("afflictions_dread")
play.check(marked(afraid, PANIC), "the thief's marks after the howl: " .. marks(afraid))
-- The kobold has done what it came for, and goes before it starts a fight that would keep the shrine's acolyte from
-- talking.
C:Eval('ActionOverride("kobold", DestroySelf())', 0)
play.check(not chosen(), "the terrified thief heeds the player")
readCalmAtTheThief()
play.check(unmarked(record(), PANIC), "the mark of fear stayed after the calm")
play.check(chosen(), "the thief is beyond orders once calmed of his fear")

-- ---- Blind, dumb and deaf. The rage left his dagger in his hand, which strikes otherwise than his bow.
local armed = record()
member.readyFromPack(FIGHTER, QUICK_SLOT, "VEILWND", "the wand of the dark veil", "STNWARD",
    "the scroll of the stone ward")
member.useAtPortrait(FIGHTER, VEIL, THIEF, function() return quickCharges(FIGHTER) end, 15)
member.readyFromPack(FIGHTER, QUICK_SLOT, "HUSHSCR", "the scroll of the hush", "VEILWND", "the wand of the dark veil")
member.useAtPortrait(FIGHTER, HUSH, THIEF, function() return quickCharges(FIGHTER) end, 15)

local afflicted = record()
display.keep("afflictions_veiled")
play.check(marked(afflicted, BLIND, SILENCED, DEAF), "the thief's marks once veiled and hushed: " .. marks(afflicted))
play.equal(afflicted.THAC0.current, armed.THAC0.current + BLINDNESS_PENALTY, "the blind thief's THAC0")
play.equal(afflicted.AC.current, armed.AC.current + BLINDNESS_PENALTY, "the blind thief's armour class")

-- ---- The shrine's cure of the senses, which the priest buys for the thief, chosen there by his portrait. The thief
-- was the last to look into the barrel, and the cure is an action of his own: the store stands, paused, until the
-- player leaves it, and the world takes keys again.
running("the thief's record")
store.visit(PRIEST, "priest", "acolyte", SHRINE_VISIT)
store.openPanel(PANEL_HEALING)
menus.waitForTop("STORE_HEALING")
Zorbelin_OnPortraitLClick(THIEF)
play.frames(3)
play.equal(storeScreen:GetCharacterName(), THIEF_NAME, "the one whom the shrine serves")
local cure = play.check(store.findHealing(SENSES), "the shrine's cure of the senses")
menus.click("healingSlot" .. (cure - 1))
play.frames(3)
local before = game:GetPartyGold()
menus.click("storeCast")
for _ = 1, CURE_FRAMES do
    play.frames()
    play.equal(Zorbelin_GetCurrentScreenName(), "STORE_HEALING", "the store after the cure")
    play.check(worldScreen:CheckIfPaused(), "the game went on in the store")
end
display.keep("afflictions_cured")
play.equal(game:GetPartyGold(), before - SENSES_PRICE, "the gold after the cure")
store.leave()
local cured = record()
play.check(unmarked(cured, BLIND, SILENCED, DEAF), "the thief's marks after the cure: " .. marks(cured))
play.equal(cured.THAC0.current, armed.THAC0.current, "the cured thief's THAC0")
play.quit()

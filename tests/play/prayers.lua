-- The priest's book and the party's healing on a rest, by clicks and keys. Her book opens by its key on her first
-- level, where two copies of Mend Wounds are ready; the second level shows the Pillar of Flame. A copy forgotten and
-- memorised again waits for a night to be ready. The fighter's portrait shows his empty book of prayers, the mage's
-- her book of magic. Then the fighter and the thief are wounded alike, and with the game's
-- option to heal the party on a rest, one press of the rest's key makes both whole in two nights: after the first the
-- priest casts one copy of her mending on each, in the party's order, which her record now names as her favourite
-- spell, and the second night gives the copies back.
-- display
-- start: --set "Game Options" "Heal Party on Rest" 1

local display = require "display"
local member = require "member"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

local FIGHTER, MAGE, THIEF, PRIEST = 0, 1, 2, 3 -- portrait slots
local PRIEST_NAME = "Maren"
local MENDING, PILLAR = "Mend Wounds", "Pillar of Flame"
local FIRST_LEVEL, SECOND_LEVEL = 0, 1
-- A night heals one hit point, and a mending at least five: so much one night and one mending heal.
local WOUND = 6
local NIGHT = 8 * 4500 -- game ticks
local SLACK = 4500 -- an hour either way: the clock goes on about the rest

-- The copies that the book shows of a spell, and how many of them are ready.
local copies = member.copiesInBook

local function slotOf(kind, name)
    return play.waitFor("the slot of " .. name, function()
        for slot = 0, 11 do
            local spell = (kind == "known" and _G.bookKnown or _G.bookMemorized)(slot)
            if spell and Zorbelin_FetchString(spell.name) == name then
                return (kind == "known" and "priestKnown" or "priestMemorized") .. slot
            end
        end
    end)
end

local function openTheBook()
    play.choose(PRIEST)
    menus.press("p")
    -- The party's portraits stand over the book, for choosing whose it is.
    play.waitFor("the book", function() return Zorbelin_IsMenuOnStack("PRIEST") end)
    play.waitFor("her book", function() return (_G.characters[_G.id] or {}).name == PRIEST_NAME end)
end

local function closeTheBook()
    menus.click("priestDone")
    menus.waitForTop("WORLD_ACTIONBAR")
end

local function level(n)
    menus.click("priestLevel" .. n)
    play.equal(priestScreen:GetSpellLevel(), n, "the book's level")
end

quest.begin()

-- ---- The book: its levels, and a copy forgotten and memorised again.

openTheBook()
play.check(_G.priestBookEnabled, "her book cannot be used")
play.equal(_G.maxPriestPage, 7, "the book's pages")
level(SECOND_LEVEL)
play.equal(select(2, copies(PILLAR)), 1, "the pillar's ready copies")
play.equal(copies(MENDING), 0, "the mending's copies on the second level")
level(FIRST_LEVEL)
play.equal(select(2, copies(MENDING)), 2, "the mending's ready copies")
display.keep("prayers_book")
menus.click(slotOf("memorized", MENDING))
play.equal(copies(MENDING), 1, "the mending's copies once one is forgotten")
menus.click(slotOf("known", MENDING))
local count, ready = copies(MENDING)
play.equal(count, 2, "the mending's copies memorised again")
play.equal(ready, 1, "the mending's ready copies before a night")
display.keep("prayers_memorized")
-- The fighter has no prayers, but stays in her book; the mage has none either, and her book of magic opens instead.
play.choose(FIGHTER)
play.check(Zorbelin_IsMenuOnStack("PRIEST") and not _G.priestBookEnabled, "the fighter's prayers")
play.choose(MAGE)
play.waitFor("the mage's book", function() return Zorbelin_IsMenuOnStack("MAGE") end, 60)
menus.click("mageDone")
menus.waitForTop("WORLD_ACTIONBAR")

-- ---- The wounded fighter, and a rest.

local most = {}
for _, slot in ipairs({FIGHTER, THIEF}) do
    most[slot] = select(2, play.hitPoints(slot))
    C:Eval(("Damage(Myself, 1, %d)"):format(WOUND), slot)
    play.waitFor("the wound on the portrait", function() return play.hitPoints(slot) == most[slot] - WOUND end, 60)
end
local favourite = member.fromRecord(PRIEST, PRIEST_NAME, function(record) return record.Stats.favspell end)
local before = timer:GetCurrentTime()
quest.rest()
for _, slot in ipairs({FIGHTER, THIEF}) do
    play.waitFor("the wounded whole", function() return play.hitPoints(slot) == most[slot] end, 60)
end
-- With one copy for both, the second would have needed six nights; with none, both would.
local elapsed = timer:GetCurrentTime() - before
play.check(math.abs(elapsed - 2 * NIGHT) <= SLACK, "the rest lasted " .. elapsed / NIGHT .. " nights")

-- Her mending went to him, and the last night gave every copy back.
local now = member.fromRecord(PRIEST, PRIEST_NAME, function(record) return record.Stats.favspell end)
play.check(now ~= favourite, "her favourite spell stays " .. tostring(favourite))
openTheBook()
play.equal(select(2, copies(MENDING)), 2, "the mending's ready copies after the rest")
level(SECOND_LEVEL)
play.equal(select(2, copies(PILLAR)), 1, "the pillar's ready copies after the rest")
display.keep("prayers_rested")
closeTheBook()
play.quit()

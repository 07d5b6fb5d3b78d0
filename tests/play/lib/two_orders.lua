-- For the play test of script lines typed into the console on either machine of a session: the console opened by its
-- keys, a line typed and run by Return, and what each machine then shows: the song that the village plays, the
-- garden's gate as it looks, who the pointer names, a member's figure, and the journal's entries.

local cheat_console = require "cheat_console"
local display = require "display"
local garden_gate = require "garden_gate"
local menus = require "menus"
local play = require "play"
local session = require "session"

local two_orders = {}

-- A line typed into the console, which Return runs.
two_orders.run = cheat_console.run

-- Of the song list: the village's waltz, and its night song, which plays at the hour that a new game begins.
two_orders.VILLAGE_SONG = 1
two_orders.NIGHT_SONG = 3
two_orders.NO_SONG = -1

function two_orders.song() return musicGetSongPlaying() end

-- The garden's gate as the player sees it, with the view on the well: the point where the pointer finds the gate while
-- it is shut, and the brightness of the pixels about that point, which the open gate leaves to the garden behind it.
two_orders.gateSpot, two_orders.gatePixels = garden_gate.spot, garden_gate.pixels

-- Whether the gate has swung from how it looked: its pixels differ by more than 20 in brightness (of red, green and
-- blue together) on the average.
function two_orders.swungFrom(pixels, at)
    return garden_gate.difference(garden_gate.pixels(at), pixels) > 20
end

-- Whom the pointer names on a creature of that script name, with the view on it: the fallen are not named.
function two_orders.named(object)
    Zorbelin_LookAtObjectInWorld(object)
    play.frames(2)
    _G.currentCharacterTooltip = ""
    Zorbelin_HoverMouseOverObject(object)
    play.frames(6)
    return (_G.currentCharacterTooltip or ""):match("^[^\n]*")
end

-- The world going on once a screen that held it has closed. A screen that every machine shows (a chapter, a text, a
-- movie, a rest) holds it until each has closed it, and then it goes on by itself unless it had been paused before:
-- the player waits. A pause that is left, as an inventory's, the space bar lets go; the host's press is passed over
-- just after a talk and refused within a second and a half of the pause, as a player's is: he presses again.
function two_orders.goOn()
    play.waitFor("the other machine to close its screen", function() return not worldScreen:GetHardPaused() end, 3600)
    display.focus()
    play.waitFor("the world to go on", function()
        if not worldScreen:CheckIfPaused() then return true end
        display.send("key space")
        play.frames(30)
        return not worldScreen:CheckIfPaused()
    end, 20)
end

-- The reference of a text of the game.
two_orders.strrefOf = play.strrefOf

-- The journal's quest entry, which an errand of the village's gives, and a note for the village's map.
two_orders.ERRAND_ENTRY = "The Cellar Ledger\nOld Aldous, the elder of Alder Ford, asked us to fetch the village " ..
    "ledger from the locked chest in the inn's cellar. Thieves set a trap on it."
two_orders.CHAPTER_TEXT = "Alder Ford keeps its books badly" -- of the first chapter's text screen
two_orders.ACOLYTE_GREETING = "The ford's blessing on you"
two_orders.ACOLYTE_FAREWELL = "We are well, thank you."
two_orders.MAP_NOTE = "The old stones, where the beast of Orla's tale lay"
two_orders.QUEST, two_orders.QUEST_DONE = 1, 2 -- the kinds of the journal's entries

-- Whether the journal holds the entry, of that kind if one is given; whether it holds it at all, without.
function two_orders.journalHas(strref, kind)
    local entry = (_G.journalEntries or {})[strref]
    if not kind then return entry ~= nil end
    return entry ~= nil and entry.kind == kind
end

-- Whether a member's figure, as `session.lookAtFigure` keeps it, looks otherwise now: by most of its pixels. A game
-- begins at midnight, and the night's light takes half the colour of the figure and of the ground under it, and so
-- half of what tells them apart.
local FIGURE_CHANGED = 45 -- of red, green and blue together, under the night's light
function two_orders.figureChanged(before, portrait)
    return display.changedPixels(before, session.lookAtFigure(portrait), FIGURE_CHANGED) >= 200
end

-- Whether a member stands at a world point, within a cell of the search map: she may step aside to a free one.
function two_orders.near(at, point) return math.abs(at.x - point.x) <= 16 and math.abs(at.y - point.y) <= 12 end

-- The mean brightness (of red, green and blue together) of a wide box of the view on the well, read at every fourth
-- pixel, with the pointer by the well, away from the edges that scroll.
function two_orders.brightness()
    Zorbelin_LookAtObjectInWorld("Well")
    Zorbelin_HoverMouseOver(620, 480)
    play.frames(5)
    local sum, count = display.light({x = 112, y = 96, width = 384, height = 256}, 4)
    return sum / count
end

-- The clouds of rain take some 30 in a hundred of the light of the village, whatever the hour, over a few hundred
-- frames, and give it back at once when it stops: under them the view grows darker by a fifth and more than the clear
-- one, read once it has settled on the well; and clear again, it is lighter by a fifth than the darkest it was.
function two_orders.clearSky()
    local last = two_orders.brightness()
    return play.waitFor("the view to settle", function()
        local now = two_orders.brightness()
        local settled = math.abs(now - last) < 0.5
        last = now
        return settled and now
    end, 60)
end

function two_orders.darkened(clear)
    play.waitFor("the rain's dark", function() return two_orders.brightness() <= clear * 0.8 end, 900)
    -- And on until the clouds are full, looked at less often than a clock put back by the host's holds the darkening.
    local last = two_orders.brightness()
    return play.waitFor("the rain's full dark", function()
        play.frames(120)
        local now = two_orders.brightness()
        local full = now >= last - 0.5
        last = math.min(last, now)
        return full and last
    end, 20)
end

-- From a look under the rain, before the line that clears it has run.
function two_orders.cleared(dark)
    local darkest = dark
    play.waitFor("the sky clear", function()
        local now = two_orders.brightness()
        darkest = math.min(darkest, now)
        return now >= darkest * 1.2
    end, 300)
end

-- The pixels of a member's portrait, down the right edge of the world screen, and whether most of them have changed.
local PORTRAIT = {x = 930, y = 100, width = 56, height = 80, step = 98}
function two_orders.portrait(slot)
    return display.rows(PORTRAIT.x, PORTRAIT.y + slot * PORTRAIT.step, PORTRAIT.width, PORTRAIT.height)
end

function two_orders.portraitChanged(before, slot)
    return display.changedPixels(before, two_orders.portrait(slot), 90) >= PORTRAIT.width * PORTRAIT.height / 2
end

-- Until the acolyte's talk is on the screen, with her greeting.
function two_orders.acolyteTalks()
    menus.waitForTop("WORLD_DIALOG")
    play.waitFor("the acolyte's words", function()
        return (_G.worldNPCDialogText or ""):find(two_orders.ACOLYTE_GREETING, 1, true)
    end, 600)
end

return two_orders

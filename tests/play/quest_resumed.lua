-- The sample's quest in two sittings: saved and quit with the ledger in hand, and continued from the title menu. The
-- game goes on from where it was saved and ends as the quest does in one sitting.
-- display
-- start: --set "Program Options" Tooltips 1
-- start: --set "Program Options" Tooltips 1

local display = require "display"
local menus = require "menus"
local play = require "play"
local quest = require "quest"

-- What the first sitting noted of the game as it saved, for the second.
local NOTE = os.getenv("HOME") .. "/quest half-way"

local function noted(state)
    return ("%d %d %d %d %d"):format(state.asked, state.found, state.cutScene, state.gold, state.members)
end

if play.start == 1 then
    quest.begin()
    quest.accept()
    quest.cellar()
    menus.press("q")
    play.waitFor("the quick save", function() return (_G.worldMessageBoxText or ""):find("Game saved.", 1, true) end)
    assert(io.open(NOTE, "w")):write(noted(quest.state()) .. " " .. quest.goldAtStart):close()
    play.quit()
end

local note = play.read(NOTE)
menus.waitForTop("START")
menus.click("startContinue")
menus.waitForTop("WORLD_ACTIONBAR")
play.frames(30)
display.focus()
local goldAtStart = tonumber(note:match("(%d+)$"))
play.equal(noted(quest.state()) .. " " .. goldAtStart, note, "the game as it was saved")
quest.reward()
quest.rest()
quest.checkEnd()
play.equal(game:GetPartyGold(), goldAtStart + 100, "the party's gold")
play.quit()

-- The party's banter by itself, in the village, on a game's own timing: the first start leaves in the player's override
-- folder a rule table that has a banter tried every two seconds, and never left to chance. In the second the mage and
-- the thief go to stand together on the grass, and one of them teases the other, who answers, with no key to call for
-- it; and so on, every little while. While a script blocks the banter nothing is said, and once it lets it go again
-- they take it up again.
-- display
-- start:
-- start: --set "Program Options" Tooltips 1

local banter = require "banter"
local play = require "play"
local shell = require "shell"

local TIMING = "2DA V1.0\n0\n             VALUE\nFREQUENCY    30\nPROBABILITY  100\n"
local FIGHTER = 0 -- the portrait slot: the console's line for the game goes to him
local PATIENCE = 900 -- frames
local QUIET = 600 -- frames: a banter would have been tried twenty times over

local function afresh() _G.worldMessageBoxText = "" end
local function exchange(what)
    local begun = play.waitFor("a banter " .. what, banter.begun, PATIENCE)
    play.waitFor("the answer " .. what, function() return banter.at(begun.answer) end, PATIENCE)
end

if os.getenv("PLAY_START") == "1" then
    play.check(shell.run("mkdir -p %s", play.home("override")), "no override folder")
    assert(io.open(play.home("override/BANTTIMG.2da"), "w")):write(TIMING):close()
    play.quit()
end

local quest = require "quest"
quest.begin()
banter.together()
afresh()
exchange("of itself")
afresh()
exchange("again")

C:Eval("SetBanterBlockFlag(TRUE)", FIGHTER)
play.frames(PATIENCE)
afresh()
for _ = 1, QUIET do
    play.frames(1)
    play.check(not banter.begun(), "a banter while a script blocked it")
end
C:Eval("SetBanterBlockFlag(FALSE)", FIGHTER)
exchange("once the block was let go")
play.quit()

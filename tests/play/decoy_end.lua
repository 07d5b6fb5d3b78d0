-- The decoy's end, by clicks, in the village. The fighter takes the scroll of the decoy from the conjurer's barrel
-- and reads it where the party began: a likeness of him stands beside him, and his own figure goes faint, since he
-- is unseen while it stands. When its minute is out the likeness goes, and with it his hiding: his figure is whole
-- again.
-- display
-- start: --set "Program Options" Tooltips 1

local barrel = require "barrel"
local display = require "display"
local member = require "member"
local play = require "play"
local quest = require "quest"

local FIGHTER = 0 -- the portrait slot
local FIGHTER_NAME, FIGHTER_SCRIPT = "Brann", "fighter"
local QUICK_SLOT = "personal2" -- his third quick slot
local DECOY = "Scroll of the decoy"
local AT_THE_START = {x = 620, y = 560} -- where the first saved game puts the fighter
local MINUTE = 60 * 15 -- game ticks
local LOOK_AGAIN = 150 -- frames: some 75 ticks of the game's clock
local LOOKING = 15 * 5 -- frames that a look over the points about him takes
local PATIENCE = 2 * MINUTE * 2 / (LOOK_AGAIN + LOOKING) -- looks: two minutes of a game that ticks every other frame
-- The red of the view of his figure: faint below this share of what it was before, and whole again above the faint
-- red by this share; the figures' own stir, his and his companions' before him, moves it by a few hundredths.
local FAINT, WHOLE = 0.94, 1.05

quest.begin()
barrel.open(FIGHTER)
barrel.take("SCDECOY", "the scroll of the decoy")
barrel.close()
play.backTo(AT_THE_START, FIGHTER_NAME)
member.readyFromPack(FIGHTER, QUICK_SLOT, "SCDECOY", "the scroll of the decoy", "STNWARD", "the scroll of the stone ward")
local whole = member.redAndBlue(FIGHTER_SCRIPT)

member.readAtOnce(FIGHTER, DECOY, QUICK_SLOT)
local read = timer:GetCurrentTime()
play.frames(30)
display.keep("decoy_stands")
play.check(member.likenessesNear(FIGHTER_NAME, AT_THE_START) > 0, "no likeness of the fighter beside him")
local faint = member.redAndBlue(FIGHTER_SCRIPT)
play.check(faint < whole * FAINT, ("the red of the fighter's figure went from %d to %d with his decoy"):format(whole, faint))

play.waitFor("the decoy to go", function()
    play.frames(LOOK_AGAIN)
    return member.likenessesNear(FIGHTER_NAME, AT_THE_START) == 0
end, PATIENCE)
play.check(timer:GetCurrentTime() - read > MINUTE - 60, "the decoy went early")
play.frames(30)
display.keep("decoy_gone")
local after = member.redAndBlue(FIGHTER_SCRIPT)
play.check(after > faint * WHOLE,
    ("the red of the fighter's figure is %d once his decoy went, %d while it stood"):format(after, faint))
play.quit()

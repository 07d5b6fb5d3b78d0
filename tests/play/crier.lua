-- The town crier of the campaign's start area: he calls out one of his lines over his head, picked by chance from his
-- list, once the protagonist walks up to hear him, and not before. The line fades, and a while later he calls again.
-- sample: sample3
-- display

local campaign_start = require "campaign_start"
local display = require "display"
local play = require "play"

local NAME = "Listener"
local CRIER = "CRIER"
local OPEN = {x = 780, y = 660}
local BY_HIM = {x = 820, y = 670}
local ASIDE = {x = 780, y = 800}

-- What the player reads over the crier's head: the bright pixels of a band above him, with the view on him.
local function lettersOverHim()
    Zorbelin_LookAtObjectInWorld(CRIER)
    play.frames(2)
    Zorbelin_HoverMouseOverObject(CRIER)
    play.frames(3)
    local x, y = Zorbelin_GetMousePosition()
    -- The pointer leaves him before his name shows beside it.
    Zorbelin_HoverMouseOver(ASIDE.x, ASIDE.y)
    play.frames(2)
    local count = 0
    for dy = -124, -84, 2 do
        for dx = -160, 160, 2 do
            if display.brightness(x + dx, y + dy) > 600 then count = count + 1 end
        end
    end
    return count
end
local LETTERS = 60

campaign_start.newGame(NAME)
play.frames(20)

-- He takes his stand in the open, and the protagonist walks up to him.
C:CreateCreature(CRIER)
play.frames(10)
C:Eval(('ActionOverride("%s", MoveToPoint([%d.%d]))'):format(CRIER, OPEN.x, OPEN.y), 0)
play.frames(90)
play.check(lettersOverHim() < LETTERS, "letters over him before he calls")
play.choose(0)
play.clickGround(BY_HIM)
play.waitFor("his first call", function()
    play.frames(3)
    return lettersOverHim() >= LETTERS
end, 300)
display.keep("crier_call")
-- The line fades, and a while later he calls again.
play.waitFor("his first call to fade", function()
    play.frames(5)
    return lettersOverHim() < LETTERS
end, 10 * 15)
play.waitFor("his second call", function()
    play.frames(3)
    return lettersOverHim() >= LETTERS
end, 30 * 15)
display.keep("crier_again")
play.quit()

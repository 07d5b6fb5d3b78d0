-- The client of play.two_company: it joins by the address and sees Old Aldous join the party on the host, with his
-- portrait. Once the host has given his slot to this player, he walks to a spot by a click here, and both see
-- everybody where the other does; here, there is one elder only, and none stays behind where he joined. Last, this
-- player's character drinks the draught of the little globe, whose shimmer the host sees come and go.
-- display

local display = require "display"
local glow = require "glow"
local member = require "member"
local play = require "play"
local session = require "session"
local together = require "together"

local ELDER = 2 -- his portrait, once he has joined
-- The third portrait's picture, down the right edge of the screen: the column of portraits stands 6 pixels in from
-- it and is centred from top to bottom.
local PORTRAIT = {x = 1024 - 6 - 104 + 10, y = (768 - 586) / 2 + 199, width = 64, height = 90}
local CHANGED = 90 -- of red, green and blue together
local COVERED = PORTRAIT.width * PORTRAIT.height / 2

local function portraitRows() return display.rows(PORTRAIT.x, PORTRAIT.y, PORTRAIT.width, PORTRAIT.height) end

session.joinByAddress()

local before = portraitRows()
together.await("elder_joined", 3600)
play.waitFor("the elder in the party", function() return game:GetNumCharacters() == 3 end, 600)
play.waitFor("his portrait", function()
    return display.changedPixels(before, portraitRows(), CHANGED) > COVERED
end, 120)
play.equal(Zorbelin_GetPortraitTooltip(ELDER):match("^[^\n]*"), "Old Aldous", "the third portrait's name")
display.keep("two_company_client_joined")
together.tell("client_saw_elder")

-- ---- Where he joined, which he leaves below: this machine's elder who stood there and the one of his portrait are
-- one, so that nobody of his name stays behind there.
local joined = session.whereStands(ELDER)
play.check(play.standsNear("Old Aldous", joined), "the elder where his portrait has him")

-- ---- He is this player's to walk, once the host has given his slot.
together.await("elder_given", 3600)
session.walkTo(ELDER, "Old Aldous", {x = 740, y = 600}, 3, session.VILLAGERS)

-- ---- One elder only: none stays where he joined, which lies in the view about where he went.
local went = session.whereStands(ELDER)
local width, height = Zorbelin_GetScreenSize()
play.check(math.abs(joined.x - went.x) < width / 2 - 64 and math.abs(joined.y - went.y) < height / 2 - 48,
           ("where he joined (%d %d) in the view about where he went (%d %d)"):format(joined.x, joined.y, went.x,
                                                                                     went.y))
play.check(play.whereNear("Old Aldous", joined) == nil, "no second elder where he joined")
together.tell("client_looked")

-- ---- Her little globe, which the host watches: she drinks its draught from her pack here, and its shimmer rides on
-- her on both machines until its twenty seconds are over here.
local CLIO = 1
local GLOBE_FRAMES = 600 -- its twenty seconds

together.await("host_watches", 3600)
member.useFromPack(CLIO, "POTGLOB")
together.tell("globe_drunk")
session.lookAtFigure(CLIO)
play.waitFor("the shimmer about her", function() return glow.litAbout(CLIO) > glow.LIT end, 60)
play.waitFor("her shimmer gone", function()
    play.frames(glow.PROBE)
    return glow.litAbout(CLIO) < glow.UNLIT
end, 3 * GLOBE_FRAMES / glow.PROBE)
together.tell("globe_over")
together.await("host_saw_globe_go", 3600)

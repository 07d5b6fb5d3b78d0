-- The program starts, runs frames, and keeps an option from one start to the next.
-- start: --SET "Game Options" Greeting "It's \"me\"" ignored
-- start:

local play = require "play"

local GREETING = [[It's "me"]]

play.equal(_G.options["Game Options"].Greeting, GREETING, "the option")
play.frames(10)
play.check(play.read(play.home("Tavosh.lua")):find("Greeting"), "the option is not in the file")

play.equal(CTavoshMivrel:GetVersionString(), "v3.1.3.0", "the version")
play.check(e:GetActiveEngine(), "no engine is active")

-- The harness's libraries work, and their errors can be caught.
play.equal(lpeg.match(lpeg.C(lpeg.R("09") ^ 1), "42nd"), "42", "LPeg's match")
play.check(socket.gettime() > 0)
play.check(not pcall(lpeg.P, nil))
play.check(not pcall(socket.sleep, "long"))

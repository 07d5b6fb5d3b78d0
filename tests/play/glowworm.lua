-- The glowworm draught, drunk from the fighter's pack by clicks. A ring of green-gold light kindles about his feet and
-- pulses there, without a break, for as long as the draught lasts; after twenty seconds it has gone out, and the
-- ground about him is as it was.
-- display

local glow = require "glow"

-- About his feet, with the view centred on him.
glow.watch("POTGLOW", {x = 468, y = 360, width = 88, height = 40}, "the aura", "glowworm")

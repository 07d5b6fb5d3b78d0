-- The draught of the little globe, drunk from the fighter's pack by clicks. In place of the globe's own picture a
-- shimmer of green-gold light wraps him, without a break, for as long as the globe lasts; after twenty seconds it has
-- gone, and the ground about him is as it was.
-- display

local glow = require "glow"

-- About him, with the view centred on him.
glow.watch("POTGLOB", {x = 468, y = 310, width = 88, height = 90}, "the shimmer", "globe")

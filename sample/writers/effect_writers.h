// Writers of the effect files: a single effect cell (VVC), a composite effect's timeline (VEF), and one effect as a
// creature's list keeps it (EFF).
#pragma once

#include <vector>

#include "foundation/bytes.h"
#include "world/effects/effect_records.h"
#include "world/visuals/visual_effect.h"

// The record after the file's signature; the name field is the file's own, whatever it says.
Bytes WriteVvc(const CVEFVidCellBase& cell);
// All in the first of the file's two lists.
Bytes WriteVef(const std::vector<CVEFEvent>& components);
Bytes WriteEff(const CGameEffectBase& effect);

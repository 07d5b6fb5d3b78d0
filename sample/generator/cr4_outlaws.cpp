// An outlaw of a band whom nobody places: one of the outlaws by faction and of the gang by team, whose fall the game
// counts in the globals of both. Made from the console (CR4OUTLW), he leaves KILL_CR4_OUTLAWS and KILL_CR4_GANG each
// one the higher once he is dead; the two names are rows of data/ids/faction.ids and team.ids.
#include "generator/rough_man.h"
#include "generator/sample.h"
#include "writers/creature_writers.h"

namespace {

constexpr uint8_t OUTLAWS = 2;  // of faction.ids
constexpr uint8_t GANG = 3;     // of team.ids
// Of the creature file's further flags: a death counted by faction, and by team.
constexpr uint32_t COUNT_KILL_BY_FACTION = 0x80;
constexpr uint32_t COUNT_KILL_BY_TEAM = 0x100;

}  // namespace

SAMPLE_TOPIC(Cr4Outlaws) {
    CreatureFilePlan outlaw = RoughMan(sample.StrRef("cr4_outlaws.name"), "cr4outlaw");
    outlaw.faction = OUTLAWS;
    outlaw.team = GANG;
    outlaw.extraFlags = COUNT_KILL_BY_FACTION | COUNT_KILL_BY_TEAM;
    sample.AddResource("cr4outlw.cre", WriteCreature(outlaw));
}

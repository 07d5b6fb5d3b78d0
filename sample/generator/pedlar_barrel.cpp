// The second of the barrels before the inn's east wall holds what a travelling conjurer left the innkeeper for his
// board: the wares of what ails the mind and the senses and of likenesses, which nobody in the village would buy. It
// is neither locked nor trapped, and whoever of the party clicks on it opens it.
#include "generator/pedlar_barrel.h"

#include <algorithm>

#include "generator/art/places.h"
#include "world/area/file/area_file.h"
#include "world/objects/container.h"
#include "world/rules/item.h"

namespace {

constexpr uint16_t CHEST = 2;
// Where one stands to open it, on the grass before it.
constexpr CPoint BEFORE_THE_BARREL{540, 414};

AreaFileBox BoxAround(const Outline& outline) {
    const auto [left, right] = std::ranges::minmax(outline, {}, &CPoint::x);
    const auto [top, bottom] = std::ranges::minmax(outline, {}, &CPoint::y);
    return {CAreaPoint::From({left.x, top.y}), CAreaPoint::From({right.x, bottom.y})};
}

// The barrel nearer the inn's east corner; the first one stands by the innkeeper's place.
const Prop& TheSecondBarrel() {
    const Prop* eastmost = nullptr;
    for (const Prop& prop : Village().props) {
        if (prop.kind != PropKind::Barrel) continue;
        if (!eastmost || prop.block.corner.x > eastmost->block.corner.x) eastmost = &prop;
    }
    return *eastmost;
}

}  // namespace

void AddPedlarBarrel(AreaContents& village) {
    SAreaFileWrapper& barrel = village.containers.emplace_back();
    barrel.outline = OutlineOf(TheSecondBarrel());
    barrel.record.name = "Barrel";
    barrel.record.type = CHEST;
    barrel.record.position = CAreaPoint::From(BEFORE_THE_BARREL);
    barrel.record.bounds = BoxAround(barrel.outline);
    // Its own script keeps a tally of its calming scrolls, and of the kinds of ware it holds
    // (data/scripts/wl3barrl.baf).
    barrel.record.script = "WL3BARRL";
    const auto add = [&](const char* item, uint16_t charges) {
        barrel.items.push_back({.m_itemId = item, .m_usageCount = {charges, 0, 0}, .m_flags = CItem::FLAG_IDENTIFIED});
    };
    // What ails the mind and the senses, and what mends it.
    add("VEILWND", 5);
    add("HUSHSCR", 1);
    add("CALMSCR", 3);
    add("POTFOLY", 1);
    add("POTRAGE", 1);
    add("POTDRED", 1);
    // Likenesses and changed bodies.
    add("SCDECOY", 1);
    add("SCSIMUL", 1);
    add("SCIMAGE", 1);
    add("POTBRUT", 1);
    add("CHNGWND", 3);
    // A spell that finds everyone about its caster by every way it knows.
    add("POTGATH", 1);
    // Lasting pictures that ride on their bearer, of the spells that ward and bless.
    add("POTHALW", 1);
    add("POTWARD", 1);
    add("POTSHIN", 1);
    add("POTGWRD", 1);
    add("POTMIRR", 2);
    // A bolt that fells a likeness as readily as anyone.
    add("UNMKWND", 2);
    // Wounds traded, and strength lent.
    add("SCSWAP", 1);
    add("SCSHARE", 1);
    // Draughts that change the drinker's lot: his purse and name, his pace, his very self.
    add("POTFORT", 1);
    add("POTFLET", 1);
    add("POTQUIK", 1);
    add("POTSELF", 1);
    // Draughts whose magic is not done when they are drunk: it waits for a step, or takes more than it gives.
    add("POTWAYF", 1);
    add("POTLECH", 1);
    add("POTUNRS", 1);
    // Draughts of the sky and the land about the drinker.
    add("POTFARS", 1);
    add("POTRAIN", 1);
    add("POTFAIR", 1);
    add("POTSTAR", 1);
    add("POTLARK", 1);
    // What changes the drinker's own make, and the words read at a foe that hold him or end him.
    add("POTVIRT", 1);
    add("POTPLAI", 1);
    add("SCDISPL", 1);
    add("SCHOLDC", 1);
    add("SCLASTW", 1);
    add("SCSTUNW", 1);
    add("SCUNMAK", 1);
    // A fever, its cure, and a mending; a venom, what slows it, and its cure; a weariness.
    add("POTMRSH", 1);
    add("POTPHYS", 1);
    add("POTMEND", 1);
    add("POTVIPR", 1);
    add("POTSLGB", 1);
    add("POTANTI", 1);
    add("POTWEAR", 1);
    // A mage's memory, wiped and given back.
    add("POTFORG", 1);
    add("POTRECL", 1);
    // A ring that turns spells back.
    add("RINGTRN", 1);
    // An amulet that gives a bard's song a tune of its own.
    add("AMSONG", 1);
    // Images and stone that take blows in their drinker's place.
    add("POTMIRS", 1);
    add("POTSTON", 1);
    // The hour stopped for all but the drinker.
    add("POTSTOP", 1);
    // Copies of the drinker about him.
    add("POTMIMG", 1);
    // One wave of it that reaches two.
    add("TWINWND", 3);
    // A draught that makes its drinker's next spell surge wild.
    add("POTSURG", 1);
    // Words that put someone elsewhere, or out of the world for a while.
    add("SCSLEPW", 2);
    add("SCMAZE", 1);
    add("SCPRISN", 1);
    add("SCFREE", 1);
    add("SCPLACE", 1);
    add("SCSIDE", 1);
    add("SCSCATR", 1);
    add("POTFEYE", 1);
    // A dispel of one school alone, and the undoing of one draught.
    add("SCUNWRD", 1);
    add("SCUNDO", 1);
    // Switches thrown on the drinker: his name, a shield, his thieving hands, and whether he may be chosen.
    add("POTNONE", 1);
    add("POTCHAO", 1);
    add("POTIDLE", 1);
    add("POTBUSY", 1);
    add("POTALOO", 1);
    // Beasts of the wild called up at random.
    add("STRYWND", 5);
    // A trap for a spell, that gives one back.
    add("POTTRAP", 1);
    // Scrolls read at a door or a chest: one slips its lock, one shows its trap (generator/openings.cpp).
    add("SCKNOCK", 2);
    add("SCSNARE", 1);
    // And one read where one stands, that shows the traps on the ground about him.
    add("SCTRAPS", 1);
    // Dispels of the strongest of a school or a kind of ward, and of every ward of a kind, and two wards to take off.
    add("SCUNWR1", 1);
    add("SCLOOSE", 1);
    add("SCUNSHD", 1);
    add("POTFROW", 1);
    add("POTSPKW", 1);
    // Rings drawn about the whole party, against beasts and against men (generator/circles.cpp).
    add("POTCIRC", 1);
    add("POTKEEP", 1);
    // A burst that its wand gathers and echoes (generator/echoes.cpp).
    add("ECHOWND", 1);
    // A prayer for the drinker's friends and against his foes, and an eye for evil (generator/litany.cpp).
    add("POTLITN", 1);
    add("POTDEVL", 1);
    // A curse that has its drinker babble (generator/babble.cpp).
    add("POTBABL", 1);
    // A steadier hand, a harder hide and lighter fingers (generator/tempering.cpp).
    add("POTSTDY", 1);
    add("POTHARD", 1);
    add("POTFNGR", 1);
    // A surer hand at close quarters, a surer eye at a distance, a true hand at both, and
    // a knack with the long sword (generator/aim.cpp).
    add("POTCLOS", 1);
    add("POTMARK", 1);
    add("POTTRUE", 1);
    add("POTKNAC", 1);
    // A thing of the drinker's taken away, and one put in another's place for a while (generator/forfeit.cpp).
    add("POTFORF", 1);
    add("POTLEND", 1);
    // A golden light seen in a waking dream (generator/dream.cpp).
    add("POTDREM", 1);
    // A mark its drinker keeps among his own variables (generator/keepsake.cpp).
    add("POTTOKN", 1);
    // Omens in the sky: thunder, and a blood moon (generator/omens.cpp).
    add("POTTHND", 1);
    add("POTBLDM", 1);
    // A peace that nobody may break but its drinker (generator/sanctuary.cpp).
    add("POTSANC", 1);
    // A web that holds its drinker fast (generator/web.cpp).
    add("POTSILK", 1);
    // A wand that stings, and the draughts that guard against it, each in its own way (generator/guards.cpp).
    add("GRDWAND", 20);
    for (const char* draught : {"POTSHUN", "POTRBND", "POTLOWI", "POTLOWB", "POTPLNI", "POTPLNB", "POTEVOC", "POTSTNG",
                                "POTUNMK", "POTNETL", "POTWRDS"}) {
        add(draught, 1);
    }
    // Wards that are spent by a count of blows, and a wand of mending with the draughts that keep its prayer off,
    // turn it back or let it through (generator/wards.cpp).
    add("MENDWND", 5);
    for (const char* draught : {"POTGOLM", "POTCLOK", "POTMNTL", "POTEYES", "POTDEAF", "POTHEAR", "POTRTRN"}) {
        add(draught, 1);
    }
    // Briars, grease and a shield globe laid about the drinker (generator/covers.cpp).
    for (const char* draught : {"POTBRIA", "POTGRSE", "POTSHGL"}) add(draught, 1);
    // Bans on the drinker's kit: a helmet and shields, and draughts (generator/bans.cpp).
    for (const char* draught : {"POTBARE", "POTFAST"}) add(draught, 1);
    // A stupor that lifts before it is out, and two humours that throw a host of switches on their drinker
    // (generator/humours.cpp).
    add("POTSTUP", 1);
    add("POTPHLG", 1);
    add("POTSANG", 1);
    // Draughts that make their drinker shine: a steady glow, a steady light, and a flicker (generator/glows.cpp).
    add("POTEMBR", 1);
    add("POTLANT", 1);
    add("POTFLIC", 1);
    // What the drinker can cast: more spells, none, and another knack (generator/wits.cpp).
    add("POTWITS", 1);
    add("POTPRAY", 1);
    add("POTDULL", 1);
    add("POTCHNG", 1);
    // A tongue for the dead, and a note that does not stay on the map (generator/hearsay.cpp).
    add("POTDEAD", 1);
    add("POTNOTE", 1);
    // A made weapon snapped, and a knife given for a while (generator/fleeting.cpp).
    add("POTSNAP", 1);
    add("POTBRIF", 1);
    // Beasts that come with a draught and go again, or go when they are dismissed, a thorn that pricks on and on, and a
    // cure that a draught casts (generator/litter.cpp).
    add("POTLITR", 1);
    add("SCDISM", 1);
    add("POTDRIP", 1);
    add("POTCURE", 1);
    // A daydream that hides the world, and a spell held in readiness (generator/musings.cpp).
    add("POTDAYS", 1);
    add("POTHELD", 1);
    // Rings of light kindled about the drinker (generator/marsh_lights.cpp).
    add("POTMRSL", 1);
    // Shafts that sting what they hit (generator/nettle_shafts.cpp).
    add("POTSHFT", 1);
    // A wind that blows the clouds away (generator/clean_air.cpp).
    add("POTCLAR", 1);
    // A drinker broad as an ox (generator/broad_shoulders.cpp).
    add("POTBROD", 1);
    // Draughts that take their drinker out of action, most of them only for a while (generator/stupor.cpp).
    add("POTDAZE", 1);
    add("POTSTIF", 1);
    add("POTSTIL", 1);
    add("POTDOZE", 1);
    add("POTRIME", 1);
    add("POTFURY", 1);
    add("POTLULL", 1);
    // Draughts of being seen and unseen (generator/unseen.cpp).
    add("POTHIDE", 2);
    add("POTSEEN", 2);
    add("POTBALD", 1);
    add("POTOPEN", 1);
    // Draughts that make their drinker another for a while, and a scroll that ends a task once he walks
    // (generator/second_nature.cpp).
    add("POTSWFT", 1);
    add("POTTURN", 1);
    add("POTLEAD", 1);
    add("SCTREAD", 1);
    // Draughts that carry their drinker elsewhere, to the cellar or with the whole party to the copse
    // (generator/journeys.cpp).
    add("POTPATH", 1);
    add("POTPOCK", 1);
    // Scrolls read at someone nearby, that send him running from their reader or at him (generator/goads.cpp).
    add("SCDREAD", 1);
    add("SCGOAD", 1);
    // For a fight with vermin: a wand of death, one of the leash, a scroll against stone, and a draught to blink
    // among the foes (generator/vermin_bane.cpp).
    add("WNDEND", 3);
    add("WNDLEAS", 2);
    add("SCFLESH", 1);
    add("POTBLNK", 1);
    // Blessings of holy might, fair fortune and courage, a strong ale, a bane and a priest's zeal
    // (generator/vigour.cpp).
    add("POTMGHT", 1);
    add("POTFAVR", 2);
    add("POTCOUR", 1);
    add("POTALE", 1);
    add("POTBANE", 1);
    add("POTZEAL", 1);
    // A reckless edge, whose every blow is a critical hit, and an unsteady hand, whose every blow a critical miss
    // (generator/edge.cpp).
    add("POTEDGE", 1);
    add("POTUNST", 1);
    // A fate bound to the leader's, the dead gathered again, hit points traded, and a mind too addled to cast
    // (generator/fates.cpp).
    add("POTBOND", 1);
    add("POTSOUL", 1);
    add("SCXCHG", 1);
    add("POTADDL", 1);
    // Wits that cast a level higher and harm twice as hard, spells that last half as long, and a tongue slow to cast
    // (generator/sharp_wits.cpp).
    add("POTSHRP", 1);
    add("POTFLEE", 1);
    add("POTSLOW", 1);
    // Fists that hit surer and harder, and a surer left hand (generator/brawler.cpp).
    add("POTFIST", 1);
    add("POTLEFT", 1);
    // Keener senses, a veil lifted, a steady mind, a hale body, and a wand of doubt to try the mind against
    // (generator/keen_senses.cpp).
    add("EFHUNT", 1);
    add("EFSHOW", 2);
    add("EFMIND", 1);
    add("EFHALE", 1);
    add("EFDOUB", 10);
    // Banes of the dead and of beasts, that enchant their drinker's weapons against those alone (generator/banes.cpp).
    add("EFBANE", 1);
    add("EFBEST", 1);
    // A cure of everything that lasts (generator/full_cure.cpp).
    add("EFCURE", 1);
    // A fading to a shadow, and the return from it (generator/fading.cpp).
    add("EFFADE", 1);
    add("EFBACK", 1);
    // Marks that take only to the good at heart, or to thieves (generator/hearts.cpp).
    add("EFHART", 1);
    add("EFKNAK", 1);
    // A scroll read at a door or a chest, that starts a beast out of it (generator/nest.cpp).
    add("EFNEST", 1);
}

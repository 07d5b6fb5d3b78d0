// The beasts of the crossroads, too big or too strange for the figures of one picture: a hill giant, a dragon's
// hatchling and a red drake, each drawn in four parts; a burrower that lies under the track north of the road and comes
// up when someone walks by; a goblin whose sword is a layer of its own, and a shaman in a caster's layers; and a barrow
// wight with a file for each action; a blue dragon and a fiend in files of a part and an action each, a tanner in
// quadrants who casts, and two wyverns in quadrants without files for the east. They keep to themselves until they are
// struck; then they fight back until they fall (data/scripts/giant.baf, hatchlng.baf, drake.baf, burrower.baf,
// goblin.baf, shaman.baf, barrowwt.baf, bluedrgn.baf, fiend.baf, tanner.baf, wyvern.baf).
#include "generator/great_beasts.h"
#include "generator/actors.h"
#include "generator/creature_values.h"

#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "generator/art/figures.h"
#include "generator/art/puppet.h"
#include "generator/sample.h"
#include "video/palette.h"
#include "world/area/file/area_file.h"
#include "world/creature/creature_records.h"
#include "writers/canvas.h"
#include "writers/creature_writers.h"
#include "writers/quantize.h"

namespace {

using enum Motion;

constexpr uint16_t ANIMATION_HILL_GIANT = 0x1000;  // in quadrants
constexpr uint16_t ANIMATION_DRAKE = 0x1200;       // in five groups of parts
constexpr uint16_t ANIMATION_HATCHLING = 0x1300;   // in two groups of parts
constexpr uint16_t ANIMATION_SHAMAN = 0x2000;      // a caster's body and weapon layers
constexpr uint16_t ANIMATION_BURROWER = 0x3000;
constexpr uint16_t ANIMATION_MIRRORED_BURROWER = 0x3001;  // the same beast in files that its description mirrors
constexpr uint16_t ANIMATION_GOBLIN = 0x8000;             // a body and a weapon layer
constexpr uint16_t ANIMATION_WIGHT = 0xE000;              // a file for each action

// ---- Pictures

Model Scaled(Model model, float factor) {
    for (Rod& rod : model) {
        rod.from = rod.from * factor;
        rod.to = rod.to * factor;
        rod.fromRadius *= factor;
        rod.toRadius *= factor;
    }
    return model;
}

// Every other pose of a motion, shown twice as long: big beasts move slowly, and the files stay small.
std::vector<Pose> SlowPosesOf(Motion motion) {
    const std::vector<Pose> all = PosesOf(motion);
    std::vector<Pose> poses;
    for (size_t i = all.size() % 2 ? 0 : 1; i < all.size(); i += 2) poses.push_back(all[i]);
    return poses;
}

constexpr int SLOW = 2;  // times as many ticks a pose as the person's

// A dye for each range, for the files that keep their own colours (`DyedInks`).
using Dyes = std::array<Dye, CVidPalette::NUM_RANGES>;

// The columns from `left` to `right` and the rows from `top` to `bottom` of the picture, as a frame that keeps its own
// centre, so that the parts of a figure drawn at one point make the whole again. A part that the figure does not
// reach is one clear pixel.
ArtFrame Cut(const ArtFrame& whole, int left, int top, int right, int bottom) {
    ArtFrame cut;
    cut.image.Reset(std::max(right - left, 1), std::max(bottom - top, 1));
    cut.center = whole.center - CPoint{left, top};
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            cut.image.pixels[size_t((y - top) * cut.image.width + x - left)] =
                whole.image.pixels[size_t(y * whole.image.width + x)];
    }
    return cut;
}

// The one picture cut into a frame for each quadrant about the foot point: above and below the waist, left and right
// of the feet.
std::array<ArtFrame, 4> Quartered(const ArtFrame& whole, int waist) {
    std::array<ArtFrame, 4> parts;
    const int across = std::clamp(whole.center.x, 0, whole.image.width);
    const int down = std::clamp(whole.center.y - waist, 0, whole.image.height);
    for (size_t part = 0; part < parts.size(); ++part) {
        const int left = part % 2 ? across : 0, right = part % 2 ? whole.image.width : across;
        const int top = part < 2 ? 0 : down, bottom = part < 2 ? down : whole.image.height;
        parts[part] = Cut(whole, left, top, right, bottom);
    }
    return parts;
}

// The files of one group of a figure in four parts: P + "G" + group + part. An action holds `slots` sequences, one a
// direction from the south; every `step`th is photographed, and those between show the one before. With `east`, each
// file has a twin named with an E.
struct PartedFigure {
    const char* prefix;
    Model (*model)(const Pose&);
    int waist;  // pixels above the feet where the parts meet
    int slots;
    int step;
    bool east;
    const Dyes* dyes = nullptr;  // for files that keep their own colours
};

void AddPartFiles(Sample& sample, const PartedFigure& figure, int group, const std::vector<Motion>& actions) {
    std::array<AnimationArt, 4> parts;
    for (AnimationArt& part : parts) {
        part.palette = figure.dyes ? DyedInks(*figure.dyes) : InkPalette();
        part.inked = true;
    }
    for (size_t action = 0; action < actions.size(); ++action) {
        const size_t first = action * size_t(figure.slots);
        for (AnimationArt& part : parts) part.sequences.resize(first + size_t(figure.slots));
        // Actions that look alike share their frames.
        const auto same = size_t(std::find(actions.begin(), actions.end(), actions[action]) - actions.begin());
        if (same < action) {
            for (AnimationArt& part : parts) {
                std::copy_n(part.sequences.begin() + ptrdiff_t(same) * figure.slots, figure.slots,
                            part.sequences.begin() + ptrdiff_t(first));
            }
            continue;
        }
        for (const Pose& pose : SlowPosesOf(actions[action])) {
            const Model model = figure.model(pose);
            for (int direction = 0; direction < figure.slots; direction += figure.step) {
                const auto quarters = Quartered(Photograph(model, {}, pose.fall, direction), figure.waist);
                for (size_t part = 0; part < parts.size(); ++part) {
                    const auto frame = uint16_t(parts[part].frames.size());
                    parts[part].frames.push_back(quarters[part]);
                    for (int shown = direction; shown < std::min(direction + figure.step, figure.slots); ++shown) {
                        auto& sequence = parts[part].sequences[first + size_t(shown)];
                        sequence.insert(sequence.end(), size_t(SLOW * TicksPerPose(actions[action])), frame);
                    }
                }
            }
        }
    }
    for (size_t part = 0; part < parts.size(); ++part) {
        const Bytes bytes = WriteBam(parts[part]);
        const CString name = FormatString("%sG%d%zu", figure.prefix, group, part + 1);
        sample.AddResource((name + ".bam").View(), bytes);
        if (figure.east) sample.AddResource((name + "E.bam").View(), bytes);
    }
}

// ---- The hill giant: the person twice over, in a shirt of hides. Its files hold sixteen sequences an action, one a
// direction; the directions to the east are in files of their own, which hold the same.

Model HillGiant(const Pose& pose) { return Scaled(Person(pose, JERKIN), 2); }

constexpr PartedFigure GIANT{"MHGI", HillGiant, 56, 16, 2, true};

void AddGiant(Sample& sample) {
    AddPartFiles(sample, GIANT, 1, {Walk});
    AddPartFiles(sample, GIANT, 2, {Idle, Ready, Flinch, Fall, Lie});
    AddPartFiles(sample, GIANT, 3, {Slash, Backslash, Jab});
}

// ---- The hatchling: a young dragon as long as a cart, on four legs, with a crest, a tail as long again and wings it
// cannot yet fly with. Nine sequences an action, south to north, which the east sees mirrored. A bite is the pose's
// lean; it falls on its side.

Rod Ball(Vec at, float radius, int range, int darker = 0) { return {at, at, radius, radius, range, darker}; }

Model Hatchling(const Pose& pose) {
    constexpr float SIZE = 1.6f;
    const float lunge = std::clamp(pose.lean, -5.0f, 8.0f), roll = pose.fall * 1.5707963f;
    const Vec hips{0, -12, 14}, shoulders{0, 8 + lunge * 0.5f, 16};
    const Vec head = shoulders + Vec{0, 9 + lunge, 12 - lunge * 0.8f}, snout = head + Vec{0, 8, -2};
    Model model{{hips, shoulders, 8, 7, SKIN},
                {shoulders, head, 4, 3.5f, SKIN},
                Ball(head, 4.5f, SKIN),
                {head, snout, 3.5f, 2, SKIN, 1},
                Ball(head + Vec{0, -3, 4}, 2, TRIM, -2),
                {hips, hips + Vec{0, -14, -6}, 5, 3, SKIN},
                {hips + Vec{0, -14, -6}, hips + Vec{3 * pose.stride, -26, -11}, 3, 1, SKIN, 1}};
    for (const float side : {-1.0f, 1.0f}) {
        const float swing = 5 * side * pose.stride;
        const Vec frontPaw{5 * side, shoulders.y + swing, std::max(-3 * side * pose.lift, 0.0f)};
        const Vec backPaw{5 * side, hips.y - swing, std::max(3 * side * pose.lift, 0.0f)};
        const Vec wingRoot = shoulders + Vec{4 * side, -3, 4}, wingTip = wingRoot + Vec{14 * side, -10, 10 + lunge};
        model.insert(model.end(), {{shoulders + Vec{4 * side, 0, -3}, frontPaw, 3, 2, SKIN, 1},
                                   {hips + Vec{4.5f * side, 0, -3}, backPaw, 4, 2.2f, SKIN, 1},
                                   {wingRoot, wingTip, 2, 1, LEATHER},
                                   {wingTip, hips + Vec{6 * side, 0, 6}, 1, 1.5f, LEATHER, 1},
                                   {wingRoot + Vec{4 * side, -4, 3}, hips + Vec{5 * side, 2, 6}, 4, 3, CLOTH, 1},
                                   Ball(head + Vec{2.5f * side, 3, 2}, 1, METAL, -4)});
    }
    // Rolled onto its side about its length, and lowered to the ground.
    for (Rod& rod : model) {
        for (Vec* p : {&rod.from, &rod.to})
            *p = Vec{p->x * std::cos(roll) - p->z * std::sin(roll), p->y,
                     p->x * std::sin(roll) + p->z * std::cos(roll) + 6 * pose.fall} *
                 SIZE;
        rod.fromRadius *= SIZE;
        rod.toRadius *= SIZE;
    }
    return model;
}

constexpr PartedFigure HATCHLING{"MHAT", Hatchling, 26, 9, 1, false};

// As an ordinary monster's: walking to its twitch in the first group, its blows, shots and spells in the second.
void AddHatchling(Sample& sample) {
    AddPartFiles(sample, HATCHLING, 1, {Walk, Ready, Idle, Flinch, Fall, Lie});
    AddPartFiles(sample, HATCHLING, 2, {Jab, Slash, Jab, Jab, Jab, Flinch, Flinch});
}

// ---- The drake: a grown dragon's smaller cousin, red, twice the hatchling's length. Its actions lie in five groups:
// walking; standing; its bite; its flinch, fall and last twitch; and its breath, as the second action of the fifth.

Model Drake(const Pose& pose) { return Scaled(Hatchling(pose), 1.5f); }

// Red scales and wings, a black belly and crest, golden eyes: its type gives its files no colour ranges.
constexpr Dyes DRAKE_DYES = {DYE_GOLD, DYE_BLACK, DYE_BLACK, DYE_RED, DYE_RED, DYE_RED, DYE_RED};
constexpr PartedFigure DRAKE{"MDRK", Drake, 40, 9, 1, false, &DRAKE_DYES};

void AddDrake(Sample& sample) {
    AddPartFiles(sample, DRAKE, 1, {Walk});
    AddPartFiles(sample, DRAKE, 2, {Ready});
    AddPartFiles(sample, DRAKE, 3, {Jab});
    AddPartFiles(sample, DRAKE, 4, {Flinch, Fall, Lie});
    AddPartFiles(sample, DRAKE, 5, {Conjure, Cast});
}

// ---- The burrower: a beetle the size of a pony, armoured in plates, with jaws like shears. Below ground only the
// earth it heaves up shows; coming up, it rises through it. Its files hold eight sequences an action, one for every
// second direction, and the east's files (with an E) the same; the ground's files are named with a D after the prefix.
// A second burrower's files, whose description mirrors them, hold nine sequences an action and none for the east.

constexpr int EIGHT = 8;

// A dark brown shell on brown legs, black jaws and amber eyes, in the earth's colours.
constexpr Dyes BURROWER_DYES = {DYE_BLACK, DYE_GOLD, DYE_BROWN, DYE_GINGER, DYE_LEATHER, DYE_BROWN, DYE_BLACK};

Model Beetle(const Pose& pose) {
    const float lunge = std::clamp(pose.lean, -5.0f, 8.0f);
    const Vec back{0, -10, 11}, middle{0, 2, 12}, head{0, 14 + lunge, 10 - lunge * 0.3f};
    Model model{{back, middle, 9, 10, ARMOR},
                Ball(middle + Vec{0, 0, 3}, 8, ARMOR),
                {middle, head, 7, 6, ARMOR, 1},
                Ball(head, 6, LEATHER),
                {back, back + Vec{0, -9, -3}, 7, 3, ARMOR, 2}};
    for (const float side : {-1.0f, 1.0f}) {
        const float bite = 2 + lunge * 0.6f;  // how far the jaws open
        const Vec jaw = head + Vec{2.5f * side, 4, -2};
        model.insert(model.end(), {{jaw, jaw + Vec{bite * side, 9, -1}, 1.8f, 0.8f, METAL, -2},
                                   Ball(head + Vec{3.5f * side, 2, 3}, 1.4f, TRIM, -4)});
        for (int leg = 0; leg < 3; ++leg) {
            const float swing = 4 * side * pose.stride * (leg == 1 ? -1 : 1);
            const Vec hip{5 * side, float(8 - 9 * leg), 7};
            const Vec knee = hip + Vec{7 * side, swing * 0.5f, 5};
            const Vec foot{15 * side, float(10 - 9 * leg) + swing, std::max(-3 * side * pose.lift, 0.0f)};
            model.insert(model.end(), {{hip, knee, 2.2f, 1.8f, LEATHER, 1}, {knee, foot, 1.8f, 1, LEATHER, 2}});
        }
    }
    // Fallen, it lies on its back with its legs drawn in.
    if (pose.fall > 0) {
        const float turn = pose.fall * 3.1415927f;
        for (Rod& rod : model) {
            for (Vec* p : {&rod.from, &rod.to})
                *p = {p->x * std::cos(turn) - (p->z - 10) * std::sin(turn), p->y,
                      p->x * std::sin(turn) + (p->z - 10) * std::cos(turn) + 10 - 4 * pose.fall};
        }
    }
    return model;
}

constexpr float BURROWER_SIZE = 1.5f;  // of the beetle as it is drawn

Model Burrower(const Pose& pose) { return Scaled(Beetle(pose), BURROWER_SIZE); }

// Sunk `depth` pixels: what lies below the ground is not seen.
Model Sunk(Model model, float depth) {
    std::erase_if(model, [&](Rod& rod) {
        rod.from.z -= depth;
        rod.to.z -= depth;
        return std::max(rod.from.z, rod.to.z) < 0;
    });
    for (Rod& rod : model) {
        for (Vec* p : {&rod.from, &rod.to}) p->z = std::max(p->z, 0.0f);
    }
    return model;
}

// The heaped earth: a low mound that grows as the beast comes near the top, and a ring of clods once it is out.
Model Mound(float risen) {
    Model model{Ball({0, 0, -10 + 4 * risen}, 16, LEATHER, 3)};
    for (int clod = 0; clod < 8; ++clod) {
        const float angle = float(clod) * 0.785f, reach = 16 + 6 * risen;
        model.push_back(Ball({reach * std::cos(angle), reach * std::sin(angle), 1}, 2.5f + risen, LEATHER, 2));
    }
    return model;
}

// An action of the burrower: its poses, how far out of the ground it stands in each, and whether it is seen at all.
struct Surfacing {
    std::vector<Pose> poses;
    std::vector<float> risen;  // 0 under the ground, 1 all out; one a pose, or one for all
};

Surfacing Standing(Motion motion) { return {SlowPosesOf(motion), {1}}; }

Surfacing Rising(bool up) {
    Surfacing rising;
    constexpr int STEPS = 6;
    for (int step = 0; step <= STEPS; ++step) {
        rising.poses.push_back({.lean = 3});
        rising.risen.push_back(float(up ? step : STEPS - step) / STEPS);
    }
    return rising;
}

// Below ground the body's file shows nothing: one clear pixel.
ArtFrame Nothing() { return {Image(1, 1), {0, 0}}; }

// How a burrower's files are laid out: eight sequences an action and files for the east, or, for one whose description
// mirrors it, nine from south to north and the east drawn mirrored.
struct BurrowerScheme {
    const char* prefix;
    int slots;
    bool eastFiles;
};
constexpr BurrowerScheme BURROWER_FILES{"MBUR", EIGHT, true};
constexpr BurrowerScheme MIRRORED_BURROWER_FILES{"MBUM", 9, false};

void AddBurrowerFile(Sample& sample, const BurrowerScheme& scheme, const char* name,
                     const std::vector<Surfacing>& actions) {
    const int slots = scheme.slots;
    AnimationArt body{.palette = DyedInks(BURROWER_DYES), .inked = true};
    AnimationArt ground{.palette = DyedInks(BURROWER_DYES), .inked = true};
    for (const Surfacing& action : actions) {
        const size_t first = body.sequences.size();
        body.sequences.resize(first + size_t(slots));
        ground.sequences.resize(first + size_t(slots));
        for (size_t pose = 0; pose < action.poses.size(); ++pose) {
            const float risen = action.risen[std::min(pose, action.risen.size() - 1)];
            const Model beast = Sunk(Burrower(action.poses[pose]), 36 * (1 - risen));
            const Model mound = Scaled(Mound(risen), BURROWER_SIZE);
            for (int slot = 0; slot < slots; ++slot) {
                const int direction = slots == EIGHT ? slot * 2 : slot;
                const auto show = [&](AnimationArt& art, ArtFrame frame) {
                    auto& sequence = art.sequences[first + size_t(slot)];
                    sequence.insert(sequence.end(), size_t(SLOW), uint16_t(art.frames.size()));
                    art.frames.push_back(std::move(frame));
                };
                show(body, beast.empty() ? Nothing() : Photograph(beast, {}, action.poses[pose].fall, direction));
                show(ground, Photograph(mound, {}, 0, direction));
            }
        }
    }
    const CString prefix = scheme.prefix;
    for (const auto& [art, files] : {std::pair{&body, prefix}, std::pair{&ground, prefix + "D"}}) {
        const Bytes bytes = WriteBam(*art);
        sample.AddResource((files + name + ".bam").View(), bytes);
        if (scheme.eastFiles) sample.AddResource((files + name + "E.bam").View(), bytes);
    }
}

// Walking and waiting below ground; the four ways it stands above: its fall, its twitch, ready, and its two bites.
void AddBurrower(Sample& sample, const BurrowerScheme& scheme) {
    Surfacing tunnelling{{PosesOf(Walk).front()}, {0}};
    AddBurrowerFile(sample, scheme, "G1", {tunnelling, Standing(Fall), Standing(Lie), Standing(Ready)});
    AddBurrowerFile(sample, scheme, "G2", {tunnelling, Rising(true), Rising(false)});
    AddBurrowerFile(sample, scheme, "G3", {Standing(Jab), Standing(Slash)});
}

// ---- The goblin: a small green-skinned raider in a leather jerkin, and the sword he carries drawn as a layer of its
// own, which shows only while he holds it. Eight sequences an action, one for every second direction, and the east's
// files the same; the sword's files put its code's first letter after the prefix.

Model Goblin(const Pose& pose) { return Scaled(Person(pose, JERKIN), 0.8f); }

Vec AlongBlade(const Pose& pose, float pixels) {
    const Vec way = pose.blade;
    return pose.rightHand + way * (pixels / std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z));
}

Model Sword(const Pose& pose) {
    const Vec guard = AlongBlade(pose, 3), across{3, 0, 0};
    return {{guard, AlongBlade(pose, 22), 1.5f, 0.8f, METAL, -3},
            {guard - across, guard + across, 1, 1, ARMOR},
            {AlongBlade(pose, -4), guard, 1.2f, 1, LEATHER}};
}

Model GoblinSword(const Pose& pose) { return Scaled(Sword(pose), 0.8f); }

// A layered figure's files of one group: the body's, P + group, and the weapon's, P + its letter + group.
struct LayeredFigure {
    const char* body;
    const char* weapon;
    Model (*model)(const Pose&);
    Model (*held)(const Pose&);
};

void AddLayeredFile(Sample& sample, const LayeredFigure& figure, const char* group,
                    const std::vector<Motion>& actions) {
    AnimationArt body{.palette = InkPalette()}, sword{.palette = InkPalette()};
    for (const Motion motion : actions) {
        const size_t first = body.sequences.size();
        body.sequences.resize(first + EIGHT);
        sword.sequences.resize(first + EIGHT);
        for (const Pose& pose : PosesOf(motion)) {
            const Model goblin = figure.model(pose), blade = figure.held(pose);
            for (int slot = 0; slot < EIGHT; ++slot) {
                const auto show = [&](AnimationArt& art, ArtFrame frame) {
                    auto& sequence = art.sequences[first + size_t(slot)];
                    sequence.insert(sequence.end(), size_t(TicksPerPose(motion)), uint16_t(art.frames.size()));
                    art.frames.push_back(std::move(frame));
                };
                show(body, Photograph(goblin, {}, pose.fall, slot * 2));
                show(sword, Photograph(blade, goblin, pose.fall, slot * 2));
            }
        }
    }
    for (const auto& [art, prefix] : {std::pair{&body, figure.body}, std::pair{&sword, figure.weapon}}) {
        const Bytes bytes = WriteBam(*art);
        sample.AddResource((CString(prefix) + group + ".bam").View(), bytes);
        sample.AddResource((CString(prefix) + group + "E.bam").View(), bytes);
    }
}

// Walking, his two ready poses, a flinch and his two falls; and his three blows.
constexpr LayeredFigure GOBLIN{"MGOB", "MGOBS", Goblin, GoblinSword};

void AddGoblin(Sample& sample) {
    AddLayeredFile(sample, GOBLIN, "G1", {Walk, Ready, Idle, Flinch, Fall, Lie});
    AddLayeredFile(sample, GOBLIN, "G2", {Slash, Backslash, Jab});
}

// ---- The goblin shaman, in a plain tunic, with a staff that is a layer of its own. A caster's layers hold the head
// turn before the ready pose, and in the second group a blow, a spell and a shot.

Model Shaman(const Pose& pose) { return Scaled(Person(pose, TUNIC), 0.8f); }

Model ShamanStaff(const Pose& pose) {
    return Scaled({{AlongBlade(pose, -18), AlongBlade(pose, 22), 1.1f, 1.3f, LEATHER},
                   {AlongBlade(pose, 23), AlongBlade(pose, 23), 2.6f, 2.6f, METAL, -2}},
                  0.8f);
}

constexpr LayeredFigure SHAMAN{"MGSH", "MGSHS", Shaman, ShamanStaff};

void AddShaman(Sample& sample) {
    AddLayeredFile(sample, SHAMAN, "G1", {Walk, Idle, Ready, Flinch, Fall, Lie});
    AddLayeredFile(sample, SHAMAN, "G2", {Jab, Cast, Shoot});
}

// ---- The barrow wight: a dead knight in rusted mail, grey-skinned, who keeps his old sword. A file for each of his
// actions, named by its two letters after the prefix, eight sequences of a direction each and the east's twins with an
// E; his sword's files put its code's first letter before the two. His files keep their own, grave colours.

constexpr Dyes WIGHT_DYES = {DYE_STEEL, DYE_BLACK, DYE_BLACK, DYE_WHITE, DYE_BROWN, DYE_BROWN, DYE_WHITE};

Model Wight(const Pose& pose) { return Person(pose, MAIL); }

struct WightFile {
    const char* suffix;
    Motion motion;
    bool armed = true;  // a sword file of the same suffix
};

constexpr WightFile WIGHT_FILES[] = {
    {"A1", Slash},   {"A2", Backslash},   {"A3", Jab},        {"A4", Shoot}, {"Gu", Ready},
    {"Sl", Lie},     {"De", Fall, false}, {"GH", Flinch},     {"Sd", Idle},  {"Sc", Ready},
    {"Sp", Conjure}, {"Ca", Cast},        {"Tw", Lie, false}, {"Wk", Walk},
};

void AddWight(Sample& sample) {
    for (const WightFile& file : WIGHT_FILES) {
        AnimationArt body{.palette = DyedInks(WIGHT_DYES), .inked = true};
        AnimationArt sword{.palette = DyedInks(WIGHT_DYES), .inked = true};
        body.sequences.resize(EIGHT);
        sword.sequences.resize(EIGHT);
        for (const Pose& pose : PosesOf(file.motion)) {
            const Model wight = Wight(pose), blade = Sword(pose);
            for (int slot = 0; slot < EIGHT; ++slot) {
                const auto show = [&](AnimationArt& art, ArtFrame frame) {
                    auto& sequence = art.sequences[size_t(slot)];
                    sequence.insert(sequence.end(), size_t(TicksPerPose(file.motion)), uint16_t(art.frames.size()));
                    art.frames.push_back(std::move(frame));
                };
                show(body, Photograph(wight, {}, pose.fall, slot * 2));
                if (file.armed) show(sword, Photograph(blade, wight, pose.fall, slot * 2));
            }
        }
        std::vector<std::pair<const AnimationArt*, CString>> files = {{&body, CString("MWIT") + file.suffix}};
        if (file.armed) files.emplace_back(&sword, CString("MWITS") + file.suffix);
        for (const auto& [art, name] : files) {
            const Bytes bytes = WriteBam(*art);
            sample.AddResource((name + ".bam").View(), bytes);
            sample.AddResource((name + "E.bam").View(), bytes);
        }
    }
}

// ---- Figures whose every part of an action has a file of its own, and which no description names: their types' own
// rows give them their files. The blue dragon is the drake again, cut into nine parts, a file for each part, action
// and direction, which hold the drake's red and are drawn in the blue of a palette for each group. The fiend, a person
// as tall as the giant in a dark hide, is cut into four, a file for each part and action, in colours of its own.

constexpr uint16_t ANIMATION_BLUE_DRAGON = 0x1205;
constexpr uint16_t ANIMATION_FIEND = 0x1301;

// The one picture cut into `across` by `down` parts of like size, part 1 top left, then along the rows.
std::vector<ArtFrame> CutInto(const ArtFrame& whole, int across, int down) {
    std::vector<ArtFrame> parts;
    const int width = whole.image.width, height = whole.image.height;
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
            parts.push_back(Cut(whole, width * column / across, height * row / down, width * (column + 1) / across,
                                height * (row + 1) / down));
        }
    }
    return parts;
}

constexpr int NINE = 9;  // sequences of an action: south to north, which the east sees mirrored

struct SplitAction {
    int group;  // from 1
    int action;
    Motion motion;
    char split = 0;  // of a file for each part and action: what its name ends with, if anything
};

struct SplitFigure {
    const char* prefix;
    Model (*model)(const Pose&);
    int across;
    int down;
    const Dyes* dyes;
    bool eachDirection;  // a file for each direction too, named by the action's digit and the direction's
};

// A file holds the sequences of its action at the places they have among all actions, and those before it empty.
void AddSplitFiles(Sample& sample, const SplitFigure& figure, const std::vector<SplitAction>& actions) {
    std::map<CString, AnimationArt> files;
    const auto fileOf = [&](const SplitAction& action, int part, int slot) -> AnimationArt& {
        const CString name = figure.eachDirection ? FormatString("%s%d%d%d%d", figure.prefix, action.group, part + 1,
                                                                 action.action, slot)
                                                  : FormatString("%sG%d%d", figure.prefix, action.group, part + 1) +
                                                        std::string(action.split ? 1 : 0, action.split);
        AnimationArt& art = files[name];
        if (!art.palette) art.palette = DyedInks(*figure.dyes);
        art.inked = true;
        art.sequences.resize(std::max(art.sequences.size(), size_t(action.action * NINE + NINE)));
        return art;
    };
    for (const SplitAction& action : actions) {
        for (const Pose& pose : SlowPosesOf(action.motion)) {
            const Model model = figure.model(pose);
            for (int slot = 0; slot < NINE; ++slot) {
                const std::vector<ArtFrame> parts =
                    CutInto(Photograph(model, {}, pose.fall, slot), figure.across, figure.down);
                for (size_t part = 0; part < parts.size(); ++part) {
                    AnimationArt& art = fileOf(action, int(part), slot);
                    auto& sequence = art.sequences[size_t(action.action * NINE + slot)];
                    sequence.insert(sequence.end(), size_t(SLOW * TicksPerPose(action.motion)),
                                    uint16_t(art.frames.size()));
                    art.frames.push_back(parts[part]);
                }
            }
        }
    }
    for (const auto& [name, art] : files) sample.AddResource((name + ".bam").View(), WriteBam(art));
}

// Its own rows send its five groups to files named so, and the group's palette after the rows' "MDR1_BL".
constexpr SplitFigure BLUE_DRAGON{"MDR1", Drake, 3, 3, &DRAKE_DYES, true};
constexpr Dyes BLUE_DRAGON_DYES = {DYE_WHITE, DYE_BLACK, DYE_BLACK, DYE_BLUE, DYE_BLUE, DYE_BLUE, DYE_BLUE};
constexpr const char* BLUE_DRAGON_PALETTE = "MDR1_BL";

void AddBlueDragon(Sample& sample) {
    AddSplitFiles(sample, BLUE_DRAGON,
                  {{1, 0, Walk}, {2, 0, Ready}, {3, 0, Jab}, {4, 0, Flinch}, {4, 1, Fall}, {4, 2, Lie}, {5, 1, Cast}});
    // A picture of no account whose colour table is the palette.
    const FilePalette blue = DyedInks(BLUE_DRAGON_DYES);
    for (int group = 1; group <= 5; ++group) {
        sample.AddResource(FormatString("%s%d.bmp", BLUE_DRAGON_PALETTE, group),
                           WriteIndexedBmp({1, 1}, Bytes(1, 0), blue, 8));
    }
}

Model Fiend(const Pose& pose) { return Scaled(Person(pose, JERKIN), 2); }

// Black hair, a red hide and a jerkin of the dark red of old blood: its type's row gives its files no colour ranges.
constexpr Dyes FIEND_DYES = {DYE_BLACK, DYE_BLACK, DYE_BLACK, DYE_RED, DYE_BLOOD, DYE_BLACK, DYE_BLACK};
constexpr SplitFigure FIEND{"MDEM", Fiend, 2, 2, &FIEND_DYES, false};

void AddFiend(Sample& sample) {
    AddSplitFiles(sample, FIEND,
                  {{1, 0, Walk, '1'},
                   {1, 1, Ready},
                   {1, 2, Idle, '2'},
                   {1, 3, Flinch, '3'},
                   {1, 4, Fall, '4'},
                   {1, 5, Lie, '5'},
                   {2, 0, Slash},
                   {2, 1, Backslash, '1'},
                   {2, 2, Jab, '2'},
                   {2, 3, Shoot, '3'},
                   {2, 5, Conjure, '5'},
                   {2, 6, Cast, '6'}});
}

// ---- A figure in quadrants that no description names either: the tanner, the giant again in a tunic, with files for
// the east, who casts with his third blow's action.

constexpr uint16_t ANIMATION_TANNER = 0x1100;
constexpr uint16_t ANIMATION_WYVERN = 0x1001;  // 0x1000 is the giant's, whom a description names

Model Tanner(const Pose& pose) { return Scaled(Person(pose, TUNIC), 2); }

// Black hair, a blue tunic over brown leather, weathered skin.
constexpr Dyes TANNER_DYES = {DYE_STEEL, DYE_BLUE, DYE_BLUE, DYE_DARK_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BLACK};
constexpr PartedFigure TANNER{"MTAN", Tanner, 56, 16, 2, true, &TANNER_DYES};

// The third action of the blows is a jab, or a caster's spell.
void AddQuadrantFigure(Sample& sample, const PartedFigure& figure, Motion third) {
    AddPartFiles(sample, figure, 1, {Walk});
    AddPartFiles(sample, figure, 2, {Idle, Ready, Flinch, Fall, Lie});
    AddPartFiles(sample, figure, 3, {Slash, Backslash, third});
}

// ---- A wyvern in quadrants of its type's own row, which has no files for the east: the hatchling grown, green and
// gold, drawn mirrored when it faces east. Its files keep their own colours, since the row gives it no colour ranges.

Model Wyvern(const Pose& pose) { return Scaled(Hatchling(pose), 1.25f); }

// Green scales and wings on a pale belly, a golden crest and eyes.
constexpr Dyes WYVERN_DYES = {DYE_GOLD, DYE_GOLD, DYE_LINEN, DYE_GREEN, DYE_GREEN, DYE_GREEN, DYE_GREEN};
constexpr PartedFigure WYVERN{"MWYV", Wyvern, 32, 16, 2, false, &WYVERN_DYES};

// ---- The creatures, and where they are

constexpr uint8_t MONSTER = 4;

struct Beast {
    const char* file;
    uint16_t animation;
    int16_t hitPoints;
    std::array<uint8_t, 7> colors;
    std::vector<CreatureItem> items = {};
    const char* kind = nullptr;  // for another of a kind: the file whose name and script it takes
    bool still = false;          // it takes its kind's name but no script, and lies where it is
};

const Beast BEASTS[] = {
    // Brown hair and a beard, weathered skin, a shirt of hides over a grey tunic.
    {"giant",
     ANIMATION_HILL_GIANT,
     14,
     {DYE_STEEL, DYE_BROWN, DYE_LINEN, DYE_DARK_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BROWN}},
    // Green scales on a pale belly, a golden crest and eyes, leathery wings.
    {"hatchlng",
     ANIMATION_HATCHLING,
     12,
     {DYE_BLACK, DYE_GOLD, DYE_LINEN, DYE_GREEN, DYE_LEATHER, DYE_GREEN, DYE_GREEN}},
    {"drake", ANIMATION_DRAKE, 16, {}},
    {"burrower", ANIMATION_BURROWER, 10, {}},
    // Green skin, black hair, a brown jerkin over a red tunic, and a steel sword.
    {"goblin",
     ANIMATION_GOBLIN,
     8,
     {DYE_STEEL, DYE_BROWN, DYE_RED, DYE_GREEN_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BLACK},
     {{.item = "sword", .slot = SLOT_WEAPON}}},
    // Green skin, a red tunic and a wooden staff.
    {"shaman",
     ANIMATION_SHAMAN,
     16,
     {DYE_GOLD, DYE_BROWN, DYE_RED, DYE_GREEN_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BLACK},
     {{.item = "staff", .slot = SLOT_WEAPON}}},
    {"barrowwt", ANIMATION_WIGHT, 16, {}, {{.item = "sword", .slot = SLOT_WEAPON}}},
    {"bluedrgn", ANIMATION_BLUE_DRAGON, 30, {}},
    {"fiend", ANIMATION_FIEND, 30, {}},
    {"tanner", ANIMATION_TANNER, 30, {}},
    {"wyvern", ANIMATION_WYVERN, 20, {}},
    {"wyvern2", ANIMATION_WYVERN, 20, {}, {}, "wyvern"},
    {"burrowr2", ANIMATION_MIRRORED_BURROWER, 10, {}, {}, "burrower", true},
};

CreatureFilePlan PlanOf(Sample& sample, const Beast& beast) {
    CreatureFilePlan plan;
    const char* kind = beast.kind ? beast.kind : beast.file;
    plan.name = plan.shortName = sample.StrRef((CString("beasts.") + kind).c_str());
    plan.hitPoints = beast.hitPoints;
    plan.maxHitPoints = uint16_t(beast.hitPoints);
    plan.xpValue = 40;
    plan.animationId = beast.animation;
    plan.colors = beast.colors;
    plan.naturalArmorClass = plan.armorClass = 8;
    plan.thac0 = 25;  // the party fights them one after another, and they seldom wound it
    plan.abilities = {12, 0, 4, 6, 12, 10, 4};
    plan.allegiance = EA_NEUTRAL;
    plan.general = MONSTER;
    plan.race = NO_RACE;
    plan.klass = FIGHTER;
    if (!beast.still) plan.scripts[4] = kind;  // the default script
    plan.scriptName = beast.file;
    plan.extraFlags = CCreatureFileHeader::EXTRA_COUNT_DEATH_BY_NAME;
    plan.items = beast.items;
    if (!beast.items.empty()) plan.selectedWeapon = 0;
    // The shaman and the tanner know one prayer, which they say over themselves when strangers come near.
    if (std::string_view(beast.file) == "shaman" || std::string_view(beast.file) == "tanner") {
        plan.klass = CLERIC;
        plan.knownSpells = {{.spell = "SPPR101", .level = 1, .kind = CreatureSpellKind::Priest}};
        plan.spellLevels = {
            {.kind = CreatureSpellKind::Priest, .level = 1, .baseCount = 1, .count = 1, .memorized = {{"SPPR101"}}}};
    }
    return plan;
}

}  // namespace

FilePalette DyedInks(const std::array<Dye, CVidPalette::NUM_RANGES>& dyes) {
    constexpr int PURE_SHADE = 4;
    FilePalette palette = InkPalette();
    for (int range = 0; range < CVidPalette::NUM_RANGES; ++range) {
        for (int shade = 0; shade < CVidPalette::RANGE_SIZE; ++shade) {
            const uint32_t color = Shaded(DyeColor(dyes[size_t(range)]), float(PURE_SHADE - shade) * 0.115f);
            palette[size_t(CVidPalette::FIRST_RANGE_ENTRY + range * CVidPalette::RANGE_SIZE + shade)] =
                tagRGBQUAD::FromColor(color & 0x00FFFFFF);
        }
    }
    return palette;
}

// The giant sits out on the grass south of the road, west of the sign; the burrower lies beside the track north, and
// the hatchling has its nest east of it, below the old wall. The blue dragon lies in the field east of the sign, south
// of the road, and the fiend waits in the south-west; the tanner works in the south-east. A wyvern basks south of the
// sign, looking east, and another further south-west, looking west.
// A second burrower lies in the north-west, under the earth.
void AddCrossroadsBeasts(AreaContents& crossroads) {
    crossroads.actors.push_back(ActorAt("giant", CROSSROADS_GIANT, 2));
    crossroads.actors.push_back(ActorAt("burrower", CROSSROADS_BURROW, 0));
    crossroads.actors.push_back(ActorAt("hatchlng", CROSSROADS_NEST, 12));
    crossroads.actors.push_back(ActorAt("goblin", CROSSROADS_CRATE, 4));
    crossroads.actors.push_back(ActorAt("barrowwt", CROSSROADS_BARROW, 2));
    crossroads.actors.push_back(ActorAt("drake", CROSSROADS_LAIR, 4));
    crossroads.actors.push_back(ActorAt("shaman", CROSSROADS_STONES, 0));
    crossroads.actors.push_back(ActorAt("bluedrgn", CROSSROADS_EAST_FIELD, 12));
    crossroads.actors.push_back(ActorAt("fiend", CROSSROADS_SOUTH_FIELD, 2));
    crossroads.actors.push_back(ActorAt("tanner", CROSSROADS_SOUTH_EAST, 6));
    crossroads.actors.push_back(ActorAt("wyvern", CROSSROADS_WYVERN_WEST, 4));
    crossroads.actors.push_back(ActorAt("wyvern2", CROSSROADS_WYVERN_EAST, 12));
    crossroads.actors.push_back(ActorAt("burrowr2", CROSSROADS_NORTH_WEST, 12));
}

// The descriptions, which give these names, are in data/animations.
SAMPLE_TOPIC(GreatBeasts) {
    AddGiant(sample);
    AddHatchling(sample);
    AddDrake(sample);
    AddBurrower(sample, BURROWER_FILES);
    AddBurrower(sample, MIRRORED_BURROWER_FILES);
    AddGoblin(sample);
    AddShaman(sample);
    AddWight(sample);
    AddBlueDragon(sample);
    AddFiend(sample);
    AddQuadrantFigure(sample, TANNER, Cast);
    AddQuadrantFigure(sample, WYVERN, Jab);
    for (const Beast& beast : BEASTS)
        sample.AddResource(CString(beast.file) + ".cre", WriteCreature(PlanOf(sample, beast)));
}

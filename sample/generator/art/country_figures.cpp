// The figures of the crossroads' folk and beasts, each drawn for the kind of figure that its description names: a
// wayfarer who stands and faces one way, a cow that turns but keeps her place, a hen that scratches about, crows over
// the road, and the wolf, the bear and the boar of the wood north of it. Each kind has its own count of directions in a
// file, and those that do not mirror the west for the east have a twin file for it, ending in "E".
#include <algorithm>
#include <cmath>
#include <functional>

#include "generator/art/figures.h"
#include "generator/art/puppet.h"
#include "generator/sample.h"
#include "video/palette.h"
#include "writers/canvas.h"
#include "writers/image_writers.h"
#include "writers/quantize.h"

namespace {

using enum Motion;

constexpr float SIDES[] = {-1, 1};
constexpr float ROLL = 2.4f;  // of a fallen beast, in radians
constexpr int BLACKENED = 12;

// Of a four-legged beast, in pixels of the sample's person, who is some 50 high.
struct Build {
    float length;     // from rump to shoulders
    float height;     // of the back
    float girth;      // the body's radius
    float head;       // its radius
    float snout;      // its length
    float legs;       // their radius at the hip
    float tail;       // its length
    float tailGirth;  // at its root
    bool horns = false;
    bool tusks = false;
};

constexpr Build COW{22, 24, 9, 5, 7, 3, 16, 1.2f, true};
constexpr Build WOLF{16, 17, 5.5f, 4, 7, 2.2f, 13, 2.6f};
constexpr Build BEAR{20, 17, 11, 6.5f, 4, 4.5f, 3, 2};
constexpr Build BOAR{18, 15, 8, 5, 6, 2.6f, 5, 1, false, true};
constexpr Build HARE{7, 7, 3.5f, 2.6f, 2.5f, 1.1f, 2, 1.6f};
constexpr Build HARE_LIGHT{8, 9, 5.5f, 4.2f, 3.5f, 2.2f, 3, 2.6f};  // about the hare, a little bigger

// Nose ahead on four legs. A blow is the pose's lean, which carries the head and the forepaws ahead, rearing a
// tall beast up; the stride swings the legs. It falls over past its side, legs up and out: on its side alone, with its
// legs toward the viewer, it would look as if it stood.
Model Beast(const Pose& pose, const Build& build) {
    const float lunge = std::clamp(pose.lean, -5.0f, 8.0f), rear = std::max(lunge, 0.0f) * build.height / 24;
    const float roll = pose.fall * ROLL, h = build.height, half = build.length / 2;
    // Rolled about its back, which comes down to the ground as it goes.
    const auto at = [&](Vec p) {
        const float x = p.x * std::cos(roll) - (p.z - h) * std::sin(roll);
        const float z =
            p.x * std::sin(roll) + (p.z - h) * std::cos(roll) + h * (1 - pose.fall) + build.girth * pose.fall;
        return Vec{x, p.y, z};
    };
    const auto rod = [&](Vec from, Vec to, float fromRadius, float toRadius, int range, int darker = 0) {
        return Rod{at(from), at(to), fromRadius, toRadius, range, darker};
    };
    const auto ball = [&](Vec where, float radius, int range, int darker = 0) {
        return rod(where, where, radius, radius, range, darker);
    };
    const Vec rump{0, -half, h}, shoulders{0, half + lunge * 0.4f, h + rear};
    const Vec head = shoulders + Vec{0, build.head + 3 + lunge * 0.5f, build.head * 0.6f - lunge * 0.2f};
    const Vec nose = head + Vec{0, build.snout, -build.head * 0.5f};
    Model model{rod(rump, shoulders, build.girth, build.girth * 0.9f, HAIR),
                rod(shoulders, head, build.girth * 0.6f, build.head * 0.9f, HAIR),
                rod(head, nose, build.head, build.head * 0.45f, HAIR, 1), ball(nose, build.head * 0.4f, SKIN, 2),
                rod(rump, rump + Vec{0, -build.tail * 0.7f, -build.tail * 0.5f}, build.tailGirth,
                    build.tailGirth * 0.6f, HAIR, 1)};
    if (lunge > 2) model.push_back(rod(nose + Vec{0, -1, -1}, nose + Vec{0, 0, -3}, 0.9f, 0.6f, TRIM, -3));
    for (const float side : SIDES) {
        const float swing = build.length / 5 * side * pose.stride, lift = std::max(-3 * side * pose.lift, 0.0f);
        const float splay = 1 + 4 * pose.fall;
        const Vec frontHip = shoulders + Vec{build.girth * 0.5f * side, 0, -build.girth * 0.5f};
        const Vec backHip = rump + Vec{build.girth * 0.55f * side, 1, -build.girth * 0.5f};
        const Vec frontPaw{(build.girth * 0.5f + splay) * side, shoulders.y + 1 + swing + lunge * 0.5f,
                           1 + lift + rear * 0.8f};
        const Vec backPaw{(build.girth * 0.55f + splay) * side, rump.y + 1 - swing,
                          1 + std::max(3 * side * pose.lift, 0.0f)};
        model.insert(
            model.end(),
            {rod(frontHip, frontPaw, build.legs, build.legs * 0.6f, HAIR, 1),
             rod(backHip, backPaw, build.legs * 1.2f, build.legs * 0.6f, HAIR, 1),
             ball(frontPaw + Vec{0, 1, 0}, build.legs * 0.6f, LEATHER, 1),
             ball(backPaw + Vec{0, 1, 0}, build.legs * 0.6f, LEATHER, 1),
             ball(head + Vec{build.head * 0.7f * side, -1, build.head * 0.8f}, build.head * 0.35f, SKIN, -1),
             ball(head + Vec{build.head * 0.5f * side, build.head * 0.6f, build.head * 0.3f}, 0.9f, METAL, BLACKENED)});
        if (build.horns) {
            const Vec root = head + Vec{build.head * 0.6f * side, 0, build.head * 0.7f};
            model.push_back(rod(root, root + Vec{3.5f * side, 1, 3}, 1.2f, 0.5f, TRIM, -2));
        }
        if (build.tusks) {
            const Vec root = nose + Vec{1.2f * side, -1, -0.5f};
            model.push_back(rod(root, root + Vec{1.5f * side, 1.5f, 2.5f}, 0.8f, 0.4f, TRIM, -3));
        }
    }
    return model;
}

// A crow in the air: the stride beats its wings, which lie out flat while it soars.
Model Crow(const Pose& pose) {
    constexpr float HEIGHT = 40;
    const float beat = pose.stride;
    const Vec body{0, 0, HEIGHT}, head = body + Vec{0, 5, 1.5f}, tail = body + Vec{0, -6, 0};
    Model model{{tail, body + Vec{0, 2, 0}, 1.8f, 3, HAIR},
                {body + Vec{0, 2, 0}, head, 3, 2.4f, HAIR},
                {head, head + Vec{0, 3, -0.8f}, 1, 0.4f, LEATHER, -2},
                {tail, tail + Vec{0, -4, -0.5f}, 2.2f, 1.2f, HAIR, 1}};
    for (const float side : SIDES) {
        const Vec shoulder = body + Vec{2 * side, 1.5f, 1}, elbow = shoulder + Vec{6 * side, -1, 5 * beat};
        const Vec tip = elbow + Vec{7 * side, -3, 7 * beat - 1};
        model.insert(model.end(), {{shoulder, elbow, 2.2f, 1.8f, CLOTH},
                                   {elbow, tip, 1.8f, 0.8f, CLOTH, 1},
                                   {head + Vec{1.2f * side, 1, 0.6f}, head + Vec{1.2f * side, 1, 0.6f}, 0.6f, 0.6f,
                                    METAL, BLACKENED}});
    }
    return model;
}

// A hen on the ground, wings folded: she pecks as the pose leans, and tips over on her side when she falls.
Model Hen(const Pose& pose) {
    const float peck = std::clamp(pose.lean, -3.0f, 6.0f), roll = pose.fall * ROLL;
    const auto at = [&](Vec p) {
        return Vec{p.x * std::cos(roll) - (p.z - 4) * std::sin(roll), p.y,
                   p.x * std::sin(roll) + (p.z - 4) * std::cos(roll) + 4 - 2 * pose.fall};
    };
    const auto rod = [&](Vec from, Vec to, float fromRadius, float toRadius, int range, int darker = 0) {
        return Rod{at(from), at(to), fromRadius, toRadius, range, darker};
    };
    const Vec body{0, 0, 8}, head = body + Vec{0, 4 + peck * 0.5f, 5 - peck}, tail = body + Vec{0, -5, 3};
    Model model{rod(body, body, 4.5f, 4.5f, HAIR), rod(body, head, 2.2f, 2, HAIR),
                rod(head, head + Vec{0, 2.5f, -0.8f}, 0.9f, 0.3f, LEATHER, -2),
                rod(head + Vec{0, -0.5f, 1.5f}, head + Vec{0, 1, 2}, 1, 0.8f, TRIM),
                rod(tail, tail + Vec{0, -2, 3}, 2.5f, 1.2f, HAIR, 1)};
    for (const float side : SIDES) {
        const Vec hip = body + Vec{1.5f * side, 0, -3},
                  foot{1.5f * side, 2.5f * side * pose.stride, std::max(-2 * side * pose.lift, 0.0f)};
        model.insert(model.end(),
                     {rod(hip, foot, 0.7f, 0.6f, LEATHER),
                      rod(body + Vec{3 * side, 1, 1}, body + Vec{3.2f * side, -3, 2}, 2, 1.4f, CLOTH, 1),
                      rod(head + Vec{1 * side, 1, 0.5f}, head + Vec{1 * side, 1, 0.5f}, 0.5f, 0.5f, METAL, BLACKENED)});
    }
    return model;
}

// What the right hand holds, along the blade's way: a long knife with a cross guard.
Model Knife(const Pose& pose) {
    const Vec hand = pose.rightHand, way = pose.blade;
    const float length = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
    const auto along = [&](float pixels) { return hand + way * (pixels / length); };
    const Vec across{2.5f, 0, 0};
    return {{along(3), along(17), 1.4f, 0.6f, METAL, -3},
            {along(3) - across, along(3) + across, 0.9f, 0.9f, METAL},
            {along(-3), along(3), 1, 1, LEATHER}};
}

using Shape = std::function<Model(const Pose&)>;

// The beasts roll over by themselves; the wayfarer is tipped over backwards. What is worn or held leaves out what the
// person's body hides.
struct Figure {
    Shape shape;
    bool fallsItself = true;
    bool isWorn = false;
    std::optional<FilePalette> palette = {};  // for a figure of its own colours; else its ranges take the wearer's
};

// The inks of each range in the colours of one dye each, as the gradients shade them: for a figure that is never
// recoloured.
FilePalette DyedPalette(const std::array<Dye, CVidPalette::NUM_RANGES>& dyes) {
    constexpr int PURE_SHADE = 4;
    FilePalette palette = InkPalette();
    for (int range = 0; range < CVidPalette::NUM_RANGES; ++range) {
        for (int shade = 0; shade < CVidPalette::RANGE_SIZE; ++shade) {
            const uint32_t color = Shaded(DyeColor(dyes[size_t(range)]), float(PURE_SHADE - shade) * 0.115f);
            palette[size_t(CVidPalette::FIRST_RANGE_ENTRY + range * CVidPalette::RANGE_SIZE + shade)] =
                tagRGBQUAD::FromColor(color);
        }
    }
    return palette;
}

// Every ink in the palest shade of one dye: for a light, which is as bright all over.
FilePalette LightPalette(Dye dye) {
    constexpr float PALEST = 0.46f;
    FilePalette palette = InkPalette();
    for (int i = 0; i < CVidPalette::NUM_RANGES * CVidPalette::RANGE_SIZE; ++i)
        palette[size_t(CVidPalette::FIRST_RANGE_ENTRY + i)] = tagRGBQUAD::FromColor(Shaded(DyeColor(dye), PALEST));
    return palette;
}

// One group of sequences of a file for each action, `slots` of them to an action. Eight stand for every other one of
// the sixteen directions, the even ones or, with `oddDirections`, those after them; nine run from the south through the
// west to the north.
// A file of one action may begin with the empty sequences of those before it, `skipped` of them. Each pose is held
// `slowly` times as long as a person's; played `backwards`, each sequence runs from its last pose to its first.
Bytes WriteSlots(const Figure& figure, const std::vector<Motion>& actions, int slots, int oddDirections = 0,
                 size_t skipped = 0, int slowly = 1, bool backwards = false) {
    AnimationArt art{.palette = figure.palette ? *figure.palette : InkPalette(), .inked = true};
    art.sequences.resize(skipped * size_t(slots));
    for (const Motion motion : actions) {
        const size_t first = art.sequences.size();
        art.sequences.resize(first + size_t(slots));
        for (const Pose& pose : PosesOf(motion)) {
            const Model model = figure.shape(pose), screen = figure.isWorn ? Person(pose, TUNIC) : Model();
            for (int slot = 0; slot < slots; ++slot) {
                auto& sequence = art.sequences[first + size_t(slot)];
                sequence.insert(sequence.end(), size_t(TicksPerPose(motion) * slowly), uint16_t(art.frames.size()));
                const int direction = (slots == 8 ? 2 * slot : slot) + oddDirections;
                art.frames.push_back(Photograph(model, screen, figure.fallsItself ? 0 : pose.fall, direction));
            }
        }
    }
    if (backwards) {
        for (auto& sequence : art.sequences) std::reverse(sequence.begin(), sequence.end());
    }
    return WriteBam(art);
}

// With the twin for the east, which holds the same pictures: its sequences are those of the directions it serves.
void AddWithTwin(Sample& sample, const CString& name, const Bytes& bytes) {
    sample.AddResource(name + ".bam", bytes);
    sample.AddResource(name + "E.bam", bytes);
}

}  // namespace

// An older kind of character figure: eight groups of eight sequences in its first file, the walk in the even
// directions, the ready pose, a look about, the two-handed ready pose, a group that nothing uses, a flinch, the fall
// and the lying; the walk in the odd directions in a file of its own, and a file of spells and one for each blow. The
// weapon has the same files but for the spells.
void AddOldCharacterFiles(Sample& sample, const CString& stem, const Figure& figure, bool casts) {
    AddWithTwin(sample, stem + "G1", WriteSlots(figure, {Walk, Ready, Idle, Ready, Idle, Flinch, Fall, Lie}, 8));
    AddWithTwin(sample, stem + "W2", WriteSlots(figure, {Walk}, 8, 1));
    if (casts) {
        AddWithTwin(sample, stem + "CA",
                    WriteSlots(figure, {Conjure, Cast, Conjure, Cast, Conjure, Cast, Conjure, Cast}, 8));
    }
    AddWithTwin(sample, stem + "A1", WriteSlots(figure, {Slash}, 8));
    AddWithTwin(sample, stem + "A3", WriteSlots(figure, {Backslash}, 8));
    AddWithTwin(sample, stem + "A5", WriteSlots(figure, {Jab}, 8));
}

// The descriptions, data/animations/4200.ini and its neighbours, give these names.
SAMPLE_TOPIC(CountryFigures) {
    // The wayfarer never turns: sixteen directions to an action, and only the one he faces is ever shown.
    const Figure wayfarer{[](const Pose& pose) { return Person(pose, TUNIC); }, false};
    sample.AddResource("WAYFARER.bam", WriteSlots(wayfarer, {Idle, Ready, Flinch, Fall, Lie}, 16));

    const Figure cow{[](const Pose& pose) { return Beast(pose, COW); }};
    AddWithTwin(sample, "KINEG1", WriteSlots(cow, {Idle, Ready, Flinch, Fall, Lie}, 8));

    const Figure hen{Hen};
    AddWithTwin(sample, "HENG1", WriteSlots(hen, {Walk, Idle, Ready, Flinch, Fall, Lie}, 8));

    // Soaring, then flapping.
    const Figure crow{Crow};
    sample.AddResource("CROWG1.bam", WriteSlots(crow, {Idle, Walk}, 9));

    const Figure wolf{[](const Pose& pose) { return Beast(pose, WOLF); }};
    AddWithTwin(sample, "WOLFG1", WriteSlots(wolf, {Walk, Idle, Ready, Flinch, Fall, Lie}, 8));
    AddWithTwin(sample, "WOLFG2", WriteSlots(wolf, {Jab, Slash, Jab}, 8));
    // The black wolf has no description: its id's own row names its files, and it keeps its own colours.
    Figure blackWolf = wolf;
    blackWolf.palette = DyedPalette({DYE_BLACK, DYE_WHITE, DYE_BLACK, DYE_BLACK, DYE_BLACK, DYE_BLACK, DYE_BLACK});
    AddWithTwin(sample, "MWLFG1", WriteSlots(blackWolf, {Walk, Idle, Ready, Flinch, Fall, Lie}, 8));
    AddWithTwin(sample, "MWLFG2", WriteSlots(blackWolf, {Jab, Slash, Jab}, 8));

    const Figure bear{[](const Pose& pose) { return Beast(pose, BEAR); }};
    AddWithTwin(sample, "BEARG1", WriteSlots(bear, {Ready, Idle, Walk}, 8));
    AddWithTwin(sample, "BEARG2", WriteSlots(bear, {Slash, Backslash}, 8));
    AddWithTwin(sample, "BEARG3", WriteSlots(bear, {Conjure, Flinch, Fall, Lie}, 8));

    const Figure boar{[](const Pose& pose) { return Beast(pose, BOAR); }};
    AddWithTwin(sample, "BOARG1", WriteSlots(boar, {Walk}, 16));
    AddWithTwin(sample, "BOARG2", WriteSlots(boar, {Ready, Idle, Flinch, Fall, Lie}, 16));
    AddWithTwin(sample, "BOARG3", WriteSlots(boar, {Jab, Slash, Jab}, 16));

    // The hare has no description either, and is a monster of the newer kind whose every action has a file of its
    // own, the first of each group without a digit; it keeps its own colours, and does nothing but run about.
    Figure hare{[](const Pose& pose) { return Beast(pose, HARE); }};
    hare.palette = DyedPalette({DYE_BLACK, DYE_WHITE, DYE_BROWN, DYE_FAIR_SKIN, DYE_LEATHER, DYE_BROWN, DYE_BROWN});
    struct SplitFile {
        const char* digit;
        Motion motion;
        size_t action;  // where it comes in its file
    };
    const SplitFile hareFiles[] = {{"", Ready, 1},   {"1", Walk, 0}, {"2", Idle, 2},
                                   {"3", Flinch, 3}, {"4", Fall, 4}, {"5", Lie, 5}};
    for (const SplitFile& file : hareFiles) {
        sample.AddResource(CString("ARABG1") + file.digit + ".bam", WriteSlots(hare, {file.motion}, 9, 0, file.action));
    }
    // The moon hare is drawn as the brown hare, and a pale blue light a little bigger than it goes about with it, added
    // to what lies under it; the light has files only for the hare at rest, which is all that it does.
    Figure moonlight{[](const Pose& pose) { return Beast(pose, HARE_LIGHT); }};
    moonlight.palette = LightPalette(DYE_BLUE);
    for (const SplitFile& file : {hareFiles[0], hareFiles[2]}) {
        sample.AddResource(CString("MOONG1") + file.digit + ".bam",
                           WriteSlots(moonlight, {file.motion}, 9, 0, file.action));
    }

    // The brigand in his shirt and in his leather, which he drops when he falls, and the knife that he strikes with,
    // which only he has files for.
    for (const int armor : {TUNIC, JERKIN}) {
        AddOldCharacterFiles(sample, FormatString("BRIG%d", armor),
                             {[=](const Pose& pose) { return Person(pose, armor); }, false}, true);
    }
    AddOldCharacterFiles(sample, CString("BRW") + LOOK_SWORD, {Knife, false, true}, false);

    // The poacher, a person drawn in a monster's files: one for each of his actions, the first of each group without a
    // digit. His files hold the inks, and two bitmaps his colours, his coat blue in the first group and purple in the
    // second. His knife keeps its own colours, with a file for each group, the body's actions in it one after another.
    const auto poacherPalette = [](Dye coat) {
        return DyedPalette({DYE_STEEL, coat, coat, DYE_FAIR_SKIN, DYE_LEATHER, coat, DYE_BROWN});
    };
    const Figure poacher{[](const Pose& pose) { return Person(pose, TUNIC); }, false};
    // He drops, and gets up again, taking his time over it; his brother shoots with a sling, overhand or underhand.
    struct PoacherFile {
        const char* name;
        Motion motion;
        size_t action;  // where it comes in its group
        int slowly = 1;
    };
    const PoacherFile poacherFiles[] = {{"G1", Ready, 1},    {"G11", Walk, 0},  {"G12", Idle, 2}, {"G13", Flinch, 3},
                                        {"G14", Fall, 4, 3}, {"G15", Lie, 5},   {"G2", Slash, 0}, {"G21", Backslash, 1},
                                        {"G22", Jab, 2},     {"G23", Shoot, 3}, {"G24", Shoot, 4}};
    for (const PoacherFile& file : poacherFiles) {
        sample.AddResource(CString("POAC") + file.name + ".bam",
                           WriteSlots(poacher, {file.motion}, 9, 0, file.action, file.slowly));
    }
    // His brother's figure sinks down in an action of its own when he sleeps, and when he dies but for the last fight,
    // pulling his grey cloak about him, and rises again in another, played forwards: his lad, the trapper, nods off
    // (generator/wayside.cpp).
    const Figure cloaked{[](const Pose& pose) {
                             Model model = Person(pose, TUNIC);
                             for (Rod& rod : model) {
                                 if (rod.range == CLOTH || rod.range == TRIM || rod.range == ARMOR) rod.range = METAL;
                             }
                             return model;
                         },
                         false};
    sample.AddResource("POACG16.bam", WriteSlots(cloaked, {Fall}, 9, 0, 6, 3));
    sample.AddResource("POACG17.bam", WriteSlots(poacher, {Fall}, 9, 0, 7, 3, true));
    const Figure poacherKnife{Knife, false, true, poacherPalette(DYE_STEEL)};
    sample.AddResource(CString("POACG1") + LOOK_SWORD + ".bam",
                       WriteSlots(poacherKnife, {Walk, Ready, Idle, Flinch}, 9));
    sample.AddResource(CString("POACG2") + LOOK_SWORD + ".bam", WriteSlots(poacherKnife, {Slash, Backslash, Jab}, 9));
    const Bytes pixel(1, 0);
    for (const auto& [name, coat] : {std::pair{"POACP1.bmp", DYE_BLUE}, std::pair{"POACP2.bmp", DYE_PURPLE}})
        sample.AddResource(name, WriteIndexedBmp({1, 1}, pixel, poacherPalette(coat), 8));
}

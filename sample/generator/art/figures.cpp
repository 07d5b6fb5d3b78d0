// The person, with what it can wear and hold, the brute and the rat.
#include "generator/art/figures.h"

#include <cmath>

#include "generator/art/puppet.h"
#include "generator/sample.h"

namespace {

using enum Motion;

constexpr int DIRECTIONS = 9;  // south by west to north; the rest are mirrored
constexpr float SIDES[] = {-1, 1};
constexpr int BLACKENED = 12;
constexpr float PI_HALF = 1.5707963f;

Rod Ball(Vec at, float radius, int range, int darker = 0) { return {at, at, radius, radius, range, darker}; }

struct Skeleton {
    explicit Skeleton(const Pose& pose, float stoop = 0)
        : pose(pose),
          hips{0, 0, 28 - 1.5f * std::abs(pose.stride) - stoop / 2},
          chest(hips + Vec{0, pose.lean + stoop, 14 - stoop / 3}),
          head(chest + Vec{0, 0.4f * pose.lean + stoop, 11 - stoop}) {}

    Vec Hand(float side) const { return side > 0 ? pose.rightHand : pose.leftHand; }
    Vec Shoulder(float side) const { return chest + Vec{6.5f * side, 0, 1.5f}; }
    Vec Elbow(float side) const { return (Shoulder(side) + Hand(side)) * 0.5f + Vec{1.5f * side, -2, -1}; }
    Vec Hip(float side) const { return hips + Vec{3 * side, 0, 0}; }
    Vec Foot(float side) const {
        return {4 * side, -11 * side * pose.stride, 2 + std::max(-4 * side * pose.lift, 0.0f)};
    }
    Vec Knee(float side) const { return (Hip(side) + Foot(side)) * 0.5f + Vec{0, Foot(side).z, 0}; }
    Vec AlongBlade(float pixels) const {
        const Vec way = pose.blade;
        return pose.rightHand + way * (pixels / std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z));
    }

    Pose pose;
    Vec hips, chest, head;
};

}  // namespace

Model Person(const Pose& pose, int armor) {
    const Skeleton s(pose);
    const int coat = armor == TUNIC ? CLOTH : armor == JERKIN ? LEATHER : ARMOR;
    const int limbs = armor == PLATE ? ARMOR : TRIM;
    Model model{Ball(s.head, 4.6f, SKIN, -1),
                Ball(s.head + Vec{0, -1.3f, 1.3f}, 4.9f, HAIR),
                Ball(s.head + Vec{0, -2.5f, -2}, 3.6f, HAIR),
                {s.chest, s.head, 2.4f, 2, SKIN}};
    for (const float side : SIDES) {
        const Vec flank{2 * side, 0, 0}, waist = s.hips + Vec{0, 0, 3} + flank;
        model.insert(model.end(), {Ball(s.head + Vec{1.8f * side, 3.9f, 0.6f}, 0.8f, HAIR, BLACKENED),
                                   {s.chest + flank * 1.3f, waist, 4.8f, 3.6f, coat},
                                   Ball(waist, 4.2f, LEATHER, 3),
                                   {waist - Vec{0, 0, 3}, (s.Hip(side) + s.Knee(side)) * 0.5f, 4, 4, CLOTH},
                                   {s.Hip(side), s.Knee(side), 3.2f, 2.6f, limbs, 1},
                                   {s.Knee(side), s.Foot(side), 2.7f, 2.1f, armor == PLATE ? ARMOR : LEATHER, 1},
                                   {s.Foot(side), s.Foot(side) + Vec{0, 4, 0}, 2.2f, 1.8f, LEATHER, 2},
                                   {s.Shoulder(side), s.Elbow(side), 2.9f, 2.3f, armor >= MAIL ? ARMOR : CLOTH},
                                   {s.Elbow(side), s.Hand(side), 2.2f, 1.7f, limbs},
                                   Ball(s.Hand(side), 2.1f, SKIN)});
        if (armor != TUNIC)
            model.push_back(
                Ball(s.Shoulder(side), armor == PLATE ? 4.4f : 3.4f, armor == JERKIN ? LEATHER : METAL, -1));
    }
    return model;
}

namespace {

Model Brute(const Pose& pose) {
    const Skeleton s(pose, 5);
    Model model{Ball(s.head, 5.6f, SKIN),
                {s.head + Vec{0, 2, -2}, s.head + Vec{0, 6, -3}, 4, 3, SKIN},
                {s.chest, s.hips + Vec{0, 2, 3}, 9, 7, SKIN},
                {s.head + Vec{0, -2, 4}, s.chest + Vec{0, -7, 2}, 3, 4, HAIR},
                {s.hips, s.hips - Vec{0, 0, 4}, 7.5f, 7, CLOTH},
                {s.AlongBlade(-3), s.AlongBlade(20), 1.4f, 3.8f, LEATHER},
                Ball(s.AlongBlade(23), 2, METAL)};
    for (const float side : SIDES) {
        const Vec out{2 * side, 0, 0}, horn = s.head + Vec{8 * side, 0, 5};
        model.insert(model.end(), {Ball(s.head + Vec{2.4f * side, 4.6f, 1.6f}, 1.2f, TRIM, -3),
                                   {s.head + Vec{3 * side, 0, 3}, horn, 2, 1.6f, METAL, -2},
                                   {horn, horn + Vec{-side, 3, 6}, 1.6f, 0.6f, METAL, -2},
                                   Ball(s.Shoulder(side) + out, 5, ARMOR),
                                   {s.Shoulder(side) + out, s.Elbow(side) + out * 2, 4, 3.2f, SKIN},
                                   {s.Elbow(side) + out * 2, s.Hand(side), 3.2f, 3.2f, SKIN},
                                   {s.Hip(side), s.Knee(side) + out, 4.5f, 3.6f, SKIN, 1},
                                   {s.Knee(side) + out, s.Foot(side) + out, 3.6f, 2.6f, HAIR},
                                   {s.Foot(side) + out, s.Foot(side) + out + Vec{0, 5, 0}, 2.8f, 2.4f, SKIN, 2}});
    }
    return model;
}

// Low on four legs, nose to the ground and a long bare tail. A bite is the pose's lean, which carries the head and the
// forepaws ahead; the stride swings the legs. It falls on its side, legs out, rather than on its back.
Model Rat(const Pose& pose) {
    constexpr float GIANT = 1.5f;  // of a common rat
    const float lunge = std::clamp(pose.lean, -5.0f, 8.0f);
    const float roll = pose.fall * PI_HALF;
    // Rolled about its length onto its left side, and lowered to the ground as it goes.
    const auto at = [&](Vec p) {
        const float x = p.x * std::cos(roll) - (p.z - 4) * std::sin(roll);
        const float z = p.x * std::sin(roll) + (p.z - 4) * std::cos(roll) + 4 + 2 * pose.fall;
        return Vec{x, p.y, z} * GIANT;
    };
    const auto rod = [&](Vec from, Vec to, float fromRadius, float toRadius, int range, int darker = 0) {
        return Rod{at(from), at(to), fromRadius * GIANT, toRadius * GIANT, range, darker};
    };
    const auto ball = [&](Vec at, float radius, int range, int darker = 0) {
        return rod(at, at, radius, radius, range, darker);
    };
    const Vec rump{0, -9, 9}, shoulders{0, 5 + lunge * 0.4f, 9 - lunge * 0.15f};
    const Vec head = shoulders + Vec{0, 7 + lunge * 0.6f, 1 - lunge * 0.25f};
    const Vec nose = head + Vec{0, 7 + lunge * 0.2f, -2.5f};
    Model model{rod(rump, shoulders, 7, 5.5f, HAIR),
                rod(shoulders, head, 4.5f, 4, HAIR),
                rod(head, nose, 3.8f, 1.3f, HAIR, 1),
                ball(nose, 1.2f, SKIN, 2),
                rod(rump + Vec{0, -5, -2}, rump + Vec{0, -14, -6}, 1.8f, 1.2f, SKIN),
                rod(rump + Vec{0, -14, -6}, rump + Vec{2, -25, -8}, 1.2f, 0.5f, SKIN)};
    // Teeth that show when it bites.
    if (lunge > 2) model.push_back(rod(nose + Vec{0, -1, -1.5f}, nose + Vec{0, -0.5f, -3}, 0.9f, 0.6f, TRIM, -3));
    for (const float side : SIDES) {
        const float swing = 4 * side * pose.stride, lift = std::max(-3 * side * pose.lift, 0.0f);
        const Vec frontHip = shoulders + Vec{3 * side, 0, -2}, backHip = rump + Vec{3.5f * side, 1, -2};
        const Vec frontPaw{3.5f * side, shoulders.y + 1 + swing + lunge * 0.3f, 1 + lift};
        const Vec backPaw{4 * side, rump.y + 1 - swing, 1 + std::max(3 * side * pose.lift, 0.0f)};
        const float splay = 1 + 3 * pose.fall;  // the legs of the dead stick out
        model.insert(model.end(), {rod(frontHip, frontPaw + Vec{side * splay, 0, 0}, 2.2f, 1.2f, HAIR, 1),
                                   rod(backHip, backPaw + Vec{side * splay, 0, 0}, 3, 1.4f, HAIR, 1),
                                   ball(frontPaw + Vec{side * splay, 1, 0}, 1.3f, SKIN, 1),
                                   ball(backPaw + Vec{side * splay, 1.5f, 0}, 1.5f, SKIN, 1),
                                   ball(head + Vec{2.8f * side, -1.5f, 3}, 2, SKIN, -1),
                                   ball(head + Vec{2.2f * side, 2.5f, 1}, 0.9f, METAL, BLACKENED)});
    }
    return model;
}

Model Sword(const Pose& pose) {
    const Skeleton s(pose);
    const Vec guard = s.AlongBlade(3), across{3.5f, 0, 0};
    return {{guard, s.AlongBlade(26), 1.6f, 0.8f, METAL, -3},
            {guard - across, guard + across, 1.1f, 1.1f, ARMOR},
            {s.AlongBlade(-4), guard, 1.2f, 1, LEATHER}};
}

Model Staff(const Pose& pose) {
    const Skeleton s(pose);
    return {{s.AlongBlade(-20), s.AlongBlade(26), 1.1f, 1.3f, LEATHER}, Ball(s.AlongBlade(27), 2.6f, METAL, -2)};
}

Model Bow(const Pose& pose) {
    const Skeleton s(pose);
    const auto tip = [&](float side) { return s.AlongBlade(17 * side) - Vec{0, 5, 0}; };
    Model model{{tip(-1), tip(1), 0.5f, 0.5f, METAL, -3}, {s.AlongBlade(-8), s.AlongBlade(8), 1.3f, 1.3f, LEATHER}};
    for (const float side : SIDES) model.push_back({s.AlongBlade(8 * side), tip(side), 1.3f, 0.8f, LEATHER});
    return model;
}

Model Shield(const Pose& pose) {
    const Vec boss = pose.leftHand + Vec{-2, 3, 3}, across{0.8f, 0.6f, 0};
    Model model{Ball(boss + Vec{-0.6f, 0.8f, 0}, 2.4f, METAL, -2)};
    for (int plank = -4; plank <= 4; ++plank) {
        const Vec middle = boss + across * (1.7f * float(plank)),
                  half{0, 0, 1.9f * std::sqrt(float(19 - plank * plank))};
        model.push_back({middle - half, middle + half, 1.5f, 1.5f, std::abs(plank) == 4 ? METAL : CLOTH});
    }
    return model;
}

Model Helmet(const Pose& pose) {
    const Vec crown = Skeleton(pose).head + Vec{0, -1, 2};
    return {Ball(crown, 5.5f, METAL, -1), {crown + Vec{0, 1, 6}, crown + Vec{0, -5, 4}, 1.5f, 2, CLOTH}};
}

struct Layer {
    std::function<Model(const Pose&)> model;
    bool isWorn = false;
    bool fallsItself = false;  // the model lies down by itself, rather than tipping over backwards
};

}  // namespace

int TicksPerPose(Motion motion) {
    return motion == Idle ? 12 : motion == Ready ? 4 : motion == Conjure || motion == Flinch ? 2 : 1;
}

namespace {

// Nine sequences for each action. Actions that look alike share their frames.
Bytes WriteActions(const Layer& layer, const std::vector<Motion>& actions) {
    AnimationArt art{.palette = InkPalette()};
    for (size_t action = 0; action < actions.size(); ++action) {
        const auto first = size_t(std::find(actions.begin(), actions.end(), actions[action]) - actions.begin());
        for (size_t direction = 0; direction < DIRECTIONS; ++direction)
            art.sequences.push_back(first < action ? art.sequences[first * DIRECTIONS + direction]
                                                   : std::vector<uint16_t>());
        if (first < action) continue;
        for (const Pose& pose : PosesOf(actions[action])) {
            const Model model = layer.model(pose), screen = layer.isWorn ? Person(pose, TUNIC) : Model();
            for (size_t direction = 0; direction < DIRECTIONS; ++direction) {
                auto& sequence = art.sequences[action * DIRECTIONS + direction];
                sequence.insert(sequence.end(), size_t(TicksPerPose(actions[action])), uint16_t(art.frames.size()));
                art.frames.push_back(Photograph(model, screen, layer.fallsItself ? 0 : pose.fall, int(direction)));
            }
        }
    }
    return WriteBam(art);
}

void AddPersonLayer(Sample& sample, const CString& prefix, const Layer& layer) {
    struct File {
        std::vector<const char*> endings;
        std::vector<Motion> actions;
    };
    const File files[] = {{{"G1"}, {Walk, Ready, Idle, Ready, Flinch, Fall, Lie, Idle, Idle, Fall, Fall}},
                          {{"CA"}, {Conjure, Cast, Conjure, Cast, Conjure, Cast, Conjure, Cast}},
                          {{"A1", "A2", "A7", "SS"}, {Slash}},
                          {{"A3", "A4", "A8"}, {Backslash}},
                          {{"A5", "A6", "A9"}, {Jab}},
                          {{"SA", "SX"}, {Shoot}}};
    for (const File& file : files) {
        const Bytes bytes = WriteActions(layer, file.actions);
        for (const char* ending : file.endings) sample.AddResource(prefix + ending + ".bam", bytes);
    }
}

// The inventory shows its figure this many times the size that it walks the world at.
constexpr float PAPER_DOLL_SCALE = 4;

Model Scaled(Model model, float factor) {
    for (Rod& rod : model) {
        rod.from = rod.from * factor;
        rod.to = rod.to * factor;
        rod.fromRadius *= factor;
        rod.toRadius *= factor;
    }
    return model;
}

// The inventory's figure: one frame of the layer standing at ease, facing the player, in the figure's own colours.
Bytes WritePaperDoll(const Layer& layer) {
    const Pose pose = PosesOf(Idle).front();
    const Model screen = layer.isWorn ? Scaled(Person(pose, TUNIC), PAPER_DOLL_SCALE) : Model();
    const Model model = Scaled(layer.model(pose), PAPER_DOLL_SCALE);
    return WriteBam({.frames = {Photograph(model, screen, 0, 0)}, .palette = InkPalette()});
}

// Character creation gives a character the figure of its gender, race and class; here every one of them is the
// person, described once in data/animations.
constexpr uint16_t FIGURE_GENDERS[] = {0x0000, 0x0010};
constexpr uint16_t FIGURE_RACES = 6;
constexpr uint16_t FIGURE_CLASSES[] = {0x000, 0x100, 0x200, 0x300, 0x500};

void DescribeCreationFigures(Sample& sample) {
    const CString person = sample.ReadText("data/animations/6000.ini");
    for (const uint16_t gender : FIGURE_GENDERS) {
        for (uint16_t race = 0; race < FIGURE_RACES; ++race) {
            for (const uint16_t klass : FIGURE_CLASSES) {
                const auto id = static_cast<uint16_t>(ANIMATION_PERSON + gender + race + klass);
                if (id != ANIMATION_PERSON) sample.AddResource(FormatString("%04x.ini", id).View(), person.View());
            }
        }
    }
}

}  // namespace

// The descriptions, which give these names, are in data/animations.
SAMPLE_TOPIC(Figures) {
    for (const int armor : {TUNIC, JERKIN, MAIL, PLATE})
        AddPersonLayer(sample, FormatString("FOLK%d", armor), {[=](const Pose& pose) { return Person(pose, armor); }});
    const std::pair<const char*, Model (*)(const Pose&)> gear[] = {
        {LOOK_SWORD, Sword}, {LOOK_STAFF, Staff}, {LOOK_BOW, Bow}, {LOOK_SHIELD, Shield}, {LOOK_HELMET, Helmet}};
    for (const auto& [code, model] : gear) AddPersonLayer(sample, CString("GEA") + code, {model, true});
    // The paper dolls: the body by its armour, and the gear with a P for its second letter.
    for (const int armor : {TUNIC, JERKIN, MAIL, PLATE}) {
        sample.AddResource(FormatString("FOLK%dINV.bam", armor),
                           WritePaperDoll({[=](const Pose& pose) { return Person(pose, armor); }}));
    }
    for (const auto& [code, model] : gear)
        sample.AddResource(CString("GPA") + code + "INV.bam", WritePaperDoll({model, true}));

    sample.AddResource("brutg1.bam", WriteActions({Brute}, {Walk, Ready, Idle, Flinch, Fall, Lie}));
    sample.AddResource("brutg2.bam", WriteActions({Brute}, {Slash, Backslash, Jab, Slash, Slash, Conjure, Cast}));

    // A rat only bites, and casts nothing: asked to, it rears back.
    const Layer rat{Rat, false, true};
    sample.AddResource("ratsg1.bam", WriteActions(rat, {Walk, Ready, Idle, Flinch, Fall, Lie}));
    sample.AddResource("ratsg2.bam", WriteActions(rat, {Jab, Slash, Jab, Jab, Jab, Flinch, Flinch}));
    DescribeCreationFigures(sample);
}

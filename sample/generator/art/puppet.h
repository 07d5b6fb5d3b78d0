// Figures are puppets of balls and rods, posed in space and photographed from each direction in range inks.
#pragma once

#include <vector>

#include "writers/image_writers.h"

// Pixels to the figure's right, ahead of it, and above the ground.
struct Vec {
    float x = 0, y = 0, z = 0;

    Vec operator+(Vec other) const { return {x + other.x, y + other.y, z + other.z}; }
    Vec operator-(Vec other) const { return *this + other * -1; }
    Vec operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
};

struct Rod {
    Vec from;
    Vec to;
    float fromRadius = 0;
    float toRadius = 0;
    int range = 0;
    int darker = 0;  // shades
};
using Model = std::vector<Rod>;

struct Pose {
    Vec rightHand{10, 4, 28};
    Vec blade{0.1f, 0.75f, 0.65f};  // where what the right hand holds is pointing
    Vec leftHand{-10, 4, 29};
    float stride = 0.3f;  // how far the left foot is ahead, -1 to 1
    float lean = 0;       // how far the shoulders are ahead of the hips
    float fall = 0;       // from 0, upright, to 1, flat on its back
    float lift = 0;       // of the left foot, or when negative of the right
};

// The colour ranges that a figure is painted in, and what the person wears.
enum Range { METAL, TRIM, CLOTH, SKIN, LEATHER, ARMOR, HAIR };
enum Armor { TUNIC = 1, JERKIN, MAIL, PLATE };

enum class Motion { Walk, Ready, Idle, Flinch, Fall, Lie, Slash, Backslash, Jab, Shoot, Conjure, Cast };

std::vector<Pose> PosesOf(Motion motion);

// Direction 0 faces the viewer and 4 the left. What `screen` hides is left out; without one the model casts a shadow.
ArtFrame Photograph(const Model& model, const Model& screen, float fall, int direction);

// The sample's person, in one of the armours; and how many ticks each pose of a motion is shown for.
Model Person(const Pose& pose, int armor);
int TicksPerPose(Motion motion);

// A stable solver for a two-dimensional flow and the density that it carries.
#pragma once

#include <vector>

// One value for each cell of a square grid, and of the border of one cell around it.
class FluidField {
public:
    static constexpr int SIZE = 80;

    float& operator()(int column, int row) { return m_values[column + (SIZE + 2) * row]; }
    float operator()(int column, int row) const { return m_values[column + (SIZE + 2) * row]; }
    static bool Contains(int column, int row) {
        return column >= 0 && column <= SIZE + 1 && row >= 0 && row <= SIZE + 1;
    }

    static constexpr size_t CELLS = (SIZE + 2) * (SIZE + 2);

    // Empty until the owner sizes it, and then CELLS values.
    std::vector<float> m_values;
};

// What a field holds, which decides how it is mirrored at the walls.
enum class FluidQuantity { Density, HorizontalVelocity, VerticalVelocity };

// The "previous" fields are sources when a step begins, and scratch during it.
struct FluidFlow {
    FluidField u;
    FluidField v;
    FluidField uPrev;
    FluidField vPrev;
};

// The three stages of one step of the velocities, which may be spread over several frames.
void vel_step_1(FluidFlow& flow, float viscosity, float dt);
void vel_step_2(FluidFlow& flow, float viscosity, float dt);
void vel_step_3(FluidFlow& flow, float dt);
// All three at once.
void vel_step(FluidFlow& flow, float viscosity, float dt);

void dens_step(FluidField& density, FluidField& previous, const FluidFlow& flow, float diffusion, float dt);

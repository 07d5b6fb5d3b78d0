#include "world/area/weather/fluid.h"

#include <algorithm>

namespace {

constexpr int N = FluidField::SIZE;
constexpr int SWEEPS = 10;

using enum FluidQuantity;

void ForInterior(const auto& visit) {
    for (int i = 1; i <= N; ++i) {
        for (int j = 1; j <= N; ++j) visit(i, j);
    }
}

void add_source(FluidField& x, const FluidField& source, float dt) {
    for (size_t k = 0; k < x.m_values.size(); ++k) x.m_values[k] += dt * source.m_values[k];
}

void set_bnd(FluidQuantity quantity, FluidField& x) {
    const float sides = quantity == HorizontalVelocity ? -1.0f : 1.0f;
    const float ends = quantity == VerticalVelocity ? -1.0f : 1.0f;
    for (int k = 1; k <= N; ++k) {
        x(0, k) = sides * x(1, k);
        x(N + 1, k) = sides * x(N, k);
        x(k, 0) = ends * x(k, 1);
        x(k, N + 1) = ends * x(k, N);
    }
    x(0, 0) = 0.5f * (x(1, 0) + x(0, 1));
    x(0, N + 1) = 0.5f * (x(1, N + 1) + x(0, N));
    x(N + 1, 0) = 0.5f * (x(N, 0) + x(N + 1, 1));
    x(N + 1, N + 1) = 0.5f * (x(N, N + 1) + x(N + 1, N));
}

// Gauss-Seidel. Where the neighbours have no weight, the first sweep is already exact.
void lin_solve(FluidQuantity quantity, FluidField& x, const FluidField& previous, float a, float c) {
    for (int sweep = 0; sweep < (a == 0 ? 1 : SWEEPS); ++sweep) {
        ForInterior([&](int i, int j) {
            x(i, j) = (previous(i, j) + a * (x(i - 1, j) + x(i + 1, j) + x(i, j - 1) + x(i, j + 1))) / c;
        });
        set_bnd(quantity, x);
    }
}

void diffuse(FluidQuantity quantity, FluidField& x, const FluidField& previous, float diffusion, float dt) {
    const float a = dt * diffusion * N * N;
    lin_solve(quantity, x, previous, a, 1 + 4 * a);
}

// Not std::clamp: a value that is no number must end on the grid too.
float OnGrid(float position) { return position > 0.5f ? std::min(position, N + 0.5f) : 0.5f; }

void advect(FluidQuantity quantity, FluidField& d, const FluidField& previous, const FluidField& u, const FluidField& v,
            float dt) {
    ForInterior([&](int i, int j) {
        const float x = OnGrid(static_cast<float>(i) - dt * N * u(i, j));
        const float y = OnGrid(static_cast<float>(j) - dt * N * v(i, j));
        const int i0 = static_cast<int>(x);
        const int j0 = static_cast<int>(y);
        const float s = x - static_cast<float>(i0);
        const float t = y - static_cast<float>(j0);
        d(i, j) = (1 - s) * ((1 - t) * previous(i0, j0) + t * previous(i0, j0 + 1)) +
                  s * ((1 - t) * previous(i0 + 1, j0) + t * previous(i0 + 1, j0 + 1));
    });
    set_bnd(quantity, d);
}

// Takes the divergence out of a flow.
void project(FluidField& u, FluidField& v, FluidField& pressure, FluidField& divergence) {
    ForInterior([&](int i, int j) {
        divergence(i, j) = -0.5f * (u(i + 1, j) - u(i - 1, j) + v(i, j + 1) - v(i, j - 1)) / N;
        pressure(i, j) = 0;
    });
    set_bnd(Density, divergence);
    set_bnd(Density, pressure);
    lin_solve(Density, pressure, divergence, 1, 4);
    ForInterior([&](int i, int j) {
        u(i, j) -= 0.5f * N * (pressure(i + 1, j) - pressure(i - 1, j));
        v(i, j) -= 0.5f * N * (pressure(i, j + 1) - pressure(i, j - 1));
    });
    set_bnd(HorizontalVelocity, u);
    set_bnd(VerticalVelocity, v);
}

}  // namespace

void vel_step_1(FluidFlow& flow, float viscosity, float dt) {
    add_source(flow.u, flow.uPrev, dt);
    add_source(flow.v, flow.vPrev, dt);
    diffuse(HorizontalVelocity, flow.uPrev, flow.u, viscosity, dt);
}

void vel_step_2(FluidFlow& flow, float viscosity, float dt) {
    diffuse(VerticalVelocity, flow.vPrev, flow.v, viscosity, dt);
}

void vel_step_3(FluidFlow& flow, float dt) {
    project(flow.uPrev, flow.vPrev, flow.u, flow.v);
    advect(HorizontalVelocity, flow.u, flow.uPrev, flow.uPrev, flow.vPrev, dt);
    advect(VerticalVelocity, flow.v, flow.vPrev, flow.uPrev, flow.vPrev, dt);
    project(flow.u, flow.v, flow.uPrev, flow.vPrev);
}

void dens_step(FluidField& density, FluidField& previous, const FluidFlow& flow, float diffusion, float dt) {
    add_source(density, previous, dt);
    diffuse(Density, previous, density, diffusion, dt);
    advect(Density, density, previous, flow.u, flow.v, dt);
}

void vel_step(FluidFlow& flow, float viscosity, float dt) {
    vel_step_1(flow, viscosity, dt);
    vel_step_2(flow, viscosity, dt);
    vel_step_3(flow, dt);
}

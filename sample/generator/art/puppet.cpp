#include "generator/art/puppet.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float PI = std::numbers::pi_v<float>;

Pose Between(const Pose& a, const Pose& b, float share) {
    const auto mix = [&](auto Pose::*part) { return a.*part + (b.*part - a.*part) * share; };
    return {mix(&Pose::rightHand), mix(&Pose::blade), mix(&Pose::leftHand), mix(&Pose::stride),
            mix(&Pose::lean),      mix(&Pose::fall),  mix(&Pose::lift)};
}

std::vector<Pose> Through(const std::vector<Pose>& keys, int framesEach) {
    std::vector<Pose> poses;
    for (size_t key = 1; key < keys.size(); ++key) {
        for (int frame = 1; frame <= framesEach; ++frame)
            poses.push_back(Between(keys[key - 1], keys[key], float(frame) / float(framesEach)));
    }
    return poses;
}

std::vector<Pose> Walking() {
    constexpr int FRAMES = 10;
    std::vector<Pose> poses;
    for (int frame = 0; frame < FRAMES; ++frame) {
        const float phase = 2 * PI * float(frame) / FRAMES, swing = std::sin(phase);
        poses.push_back({.rightHand = {10, 2 + 6 * swing, 27},
                         .leftHand = {-10, 2 - 6 * swing, 27},
                         .stride = swing,
                         .lean = 1.5f,
                         .lift = std::cos(phase)});
    }
    return poses;
}

// Seen from above at a slant: how much of a length along the ground, and of a height, shows on the screen.
constexpr float GROUND_SHOWN = 0.55f, HEIGHT_SHOWN = 0.92f;

class Film {
public:
    Film(float fall, int direction)
        : m_fall(fall),
          m_fallCos(std::cos(fall * PI / 2)),
          m_fallSin(std::sin(fall * PI / 2)),
          m_cos(std::cos(float(direction) * PI / 8)),
          m_sin(std::sin(float(direction) * PI / 8)) {}

    // Across, down, and toward the viewer.
    Vec Project(Vec p, bool ontoGround = false) const {
        const float ahead = p.y * m_fallCos - p.z * m_fallSin + 26 * m_fall;
        const float up = ontoGround ? 0 : p.y * m_fallSin + p.z * m_fallCos + 3 * m_fall;
        const float south = ahead * m_cos - p.x * m_sin;
        return {-ahead * m_sin - p.x * m_cos, south * GROUND_SHOWN - up * HEIGHT_SHOWN,
                south * HEIGHT_SHOWN + up * GROUND_SHOWN};
    }

    void Frame(const Model& model, bool withShadow) {
        for (const Rod& rod : model) {
            const int reach = int(std::max(rod.fromRadius, rod.toRadius)) + 2;
            for (const Vec p :
                 {Project(rod.from), Project(rod.to), Project(rod.from, withShadow), Project(rod.to, withShadow)})
                m_bounds = m_bounds.Union({int(p.x) - reach, int(p.y) - reach, int(p.x) + reach, int(p.y) + reach});
        }
        m_image.Reset(m_bounds.Width(), m_bounds.Height());
        m_depth.assign(m_image.pixels.size(), -1000);
    }

    enum class Pass { Shadow, Hide, Ink };

    void Expose(const Model& model, Pass pass) {
        for (const Rod& rod : model) ExposeRod(rod, pass);
    }

    ArtFrame Develop() { return {std::move(m_image), -m_bounds.TopLeft()}; }

private:
    void ExposeRod(const Rod& rod, Pass pass) {
        const Vec from = Project(rod.from, pass == Pass::Shadow), run = Project(rod.to, pass == Pass::Shadow) - from;
        const float reach = std::max(rod.fromRadius, rod.toRadius) + 1,
                    length = std::max(run.x * run.x + run.y * run.y, 0.01f);
        const CRect box = m_bounds.Intersection(
            {int(from.x + std::min(run.x, 0.0f) - reach), int(from.y + std::min(run.y, 0.0f) - reach),
             int(from.x + std::max(run.x, 0.0f) + reach) + 1, int(from.y + std::max(run.y, 0.0f) + reach) + 1});
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                const float px = float(x) - from.x, py = float(y) - from.y;
                const float along = std::clamp((px * run.x + py * run.y) / length, 0.0f, 1.0f);
                const float radius = rod.fromRadius + (rod.toRadius - rod.fromRadius) * along;
                const float nx = (px - along * run.x) / radius, ny = (py - along * run.y) / radius;
                if (nx * nx + ny * ny > 1) continue;
                const auto at = size_t((y - m_bounds.top) * m_image.width + x - m_bounds.left);
                if (pass == Pass::Shadow) {
                    m_image.pixels[at] = SHADOW_INK;
                    continue;
                }
                const float nz = std::sqrt(1 - nx * nx - ny * ny), depth = from.z + along * run.z + nz * radius;
                if (depth < m_depth[at]) continue;
                m_depth[at] = depth;
                if (pass == Pass::Ink)
                    m_image.pixels[at] = RangeInk(rod.range, int(9 + 1.8f * nx + 2.6f * ny - 5 * nz) + rod.darker);
            }
        }
    }

    float m_fall, m_fallCos, m_fallSin, m_cos, m_sin;
    CRect m_bounds;
    Image m_image;
    std::vector<float> m_depth;
};

}  // namespace

std::vector<Pose> PosesOf(Motion motion) {
    const Pose ready;
    const Pose hit{{13, 2, 34}, {0.6f, 0.3f, 0.7f}, {-13, 3, 35}, 0.5f, -5};
    const Pose fallen{{17, 0, 36}, {0.6f, 0, 0.8f}, {-15, 0, 28}, 0.1f, 0, 1};
    const Pose gathering{.rightHand = {5, 10, 38}, .leftHand = {-5, 10, 42}};
    const Pose aiming{{2, 19, 42}, {0, 0, 1}, {-1, 15, 42}, -0.5f};
    switch (motion) {
        case Motion::Walk: return Walking();
        case Motion::Ready:
            return Through({ready, {.rightHand = {10, 5, 30}, .leftHand = {-10, 5, 30}, .lean = 1}, ready}, 2);
        case Motion::Idle:
            return Through(
                {{.rightHand = {10, 1, 26}, .blade = {0.1f, 0.9f, -0.3f}, .leftHand = {-10, 0, 26}, .stride = 0.1f},
                 {.rightHand = {10, 2, 27},
                  .blade = {0.1f, 0.9f, -0.3f},
                  .leftHand = {-10, 1, 27},
                  .stride = 0.1f,
                  .lean = 1}},
                2);
        case Motion::Flinch: return Through({ready, hit, ready}, 2);
        case Motion::Fall: return Through({ready, hit, Between(hit, fallen, 0.35f), fallen}, 3);
        case Motion::Lie: return {fallen};
        case Motion::Slash:
            return Through({ready,
                            {{10, -2, 54}, {0.2f, -0.7f, 0.7f}, {-10, 7, 33}, 0.5f, -2},
                            {{6, 14, 48}, {0, 0.6f, 0.8f}, {-11, 2, 31}, 0, 3},
                            {{0, 18, 31}, {-0.3f, 0.9f, -0.3f}, {-11, -3, 30}, -0.7f, 6},
                            ready},
                           2);
        case Motion::Backslash:
            return Through({ready,
                            {{-5, 9, 41}, {-0.9f, -0.2f, 0.3f}, {-11, 0, 29}, 0, -1},
                            {{4, 19, 39}, {0, 1, 0.1f}, {-11, 0, 30}, -0.6f, 4},
                            {{19, 8, 38}, {0.9f, 0.4f, 0}, {-10, 3, 30}, -0.6f, 3},
                            ready},
                           2);
        case Motion::Jab:
            return Through({ready,
                            {{10, -6, 34}, {0, 1, 0.1f}, {-9, 8, 33}, 0.5f, -3},
                            {{4, 22, 38}, {0, 1, 0}, {-11, -4, 30}, -0.9f, 7},
                            ready},
                           3);
        case Motion::Shoot: return Through({ready, aiming, {{2, 19, 42}, {0, 0, 1}, {-4, 2, 44}, -0.5f, -1}, ready}, 3);
        case Motion::Conjure:
            return Through({gathering, {.rightHand = {8, 9, 45}, .leftHand = {-8, 9, 36}}, gathering}, 2);
        case Motion::Cast:
            return Through({gathering,
                            {.rightHand = {11, 3, 57}, .leftHand = {-11, 3, 57}, .lean = -2},
                            {.rightHand = {5, 20, 42}, .leftHand = {-5, 20, 42}, .lean = 4}},
                           3);
    }
    return {};
}

ArtFrame Photograph(const Model& model, const Model& screen, float fall, int direction) {
    Film film(fall, direction);
    film.Frame(model, screen.empty());
    if (screen.empty()) film.Expose(model, Film::Pass::Shadow);
    film.Expose(screen, Film::Pass::Hide);
    film.Expose(model, Film::Pass::Ink);
    return film.Develop();
}

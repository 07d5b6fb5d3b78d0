// The mage's magic missile flies as the sample's own swinging bolt.
#include <typeinfo>

#include "world/projectiles/missile.h"
#include "world/projectiles/multiple_missiles.h"
#include "world/rules/rules_fixture.h"

namespace {

constexpr uint16_t THREE_MAGIC_MISSILES = 70;

using SampleMissiles = RulesTest;

TEST_F(SampleMissiles, TheVolleySendsTheSamplesSwingingBolts) {
    m_game.StartIn(SAMPLE_FOLDER);
    std::unique_ptr<CProjectile> made(CProjectile::DecodeProjectile(THREE_MAGIC_MISSILES, nullptr, 1, nullptr));
    auto* volley = dynamic_cast<CProjectileMagicMissileMulti*>(made.get());
    ASSERT_NE(volley, nullptr);
    ASSERT_EQ(volley->m_secondaries.size(), 3u);
    for (const auto& missile : volley->m_secondaries) {
        EXPECT_EQ(typeid(*missile), typeid(CProjectileOVKMissile));
        EXPECT_EQ(missile->GetProjectileType(), 36);
    }
}

}  // namespace

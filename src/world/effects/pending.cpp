#include "foundation/pending.h"
#include "world/effects/contingency.h"
#include "world/effects/effect_list.h"
#include "world/effects/effect_services.h"
#include "world/effects/opcodes/embalming.h"
#include "world/effects/opcodes/familiar_block.h"
#include "world/effects/opcodes/families.h"
#include "world/effects/opcodes/heal.h"
#include "world/effects/opcodes/hit_points.h"
#include "world/effects/persistent_effect.h"

// clang-format off
bool CGameEffectHitPoints::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectHeal::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectFamiliarBlock::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }
bool CGameEffectNon_CumulativeEmbalming::ApplyEffect(CGameSprite* creature) { NOT_YET_BUILT(); return true; }

// Until its family is built, an opcode loads, copies, times out and saves, and does nothing else.
std::unique_ptr<CGameEffect> MakeDamageEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeDeathEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeHealingEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeInstantKillEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeLevelDrainEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeSummoningEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeFamiliarEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeReplacementEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeAppearanceEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeAllegianceEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeLevelChangeEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeDepartureEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeCombatBonusEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeSwitchEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeImmunityEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeTalentEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeAttributeEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeStateEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeHelplessnessEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeCharmEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakePeriodicEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeCountedProtectionEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeOverlayEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeSpeedEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakePetrificationEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeDispelEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeContingencyEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeFileEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeSpellMemoryEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeItemCreationEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeItemUpkeepEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeBookkeepingEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeSpellChoiceEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeMovementEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeColorEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakePresentationEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeScreenEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeDetectionEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeCampaignAnimationEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeHealthTransferEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeCampaignAuraEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeCastingEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeAttachedObjectEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
std::unique_ptr<CGameEffect> MakeReactiveEffect(Opcode) { NOT_YET_BUILT(); return std::make_unique<CGameEffect>(); }
void ApplyRandomSummon(const CGameEffect& effect, CGameAIBase& target) { NOT_YET_BUILT(); }
void ApplySummonVisualEffect(const CResRef& visual, CPoint cell, CGameSprite& creature, CGameArea& area) { NOT_YET_BUILT(); }
void FireAnimation(const CResRef& animation, int32_t sourceId, CGameObject& target) { NOT_YET_BUILT(); }

#include "world/effects/effect_file.h"

#include "foundation/bytes.h"
#include "foundation/log.h"
#include "world/effects/effect.h"
#include "world/effects/effect_services.h"

namespace {

constexpr std::string_view SIGNATURE = "EFF V2.0";

}  // namespace

bool CResEffect::Parse(std::span<uint8_t> data) {
    ByteReader reader(data);
    FixedString<8> signature;
    if (!reader(signature) || signature != SIGNATURE) return false;
    if (!reader(m_record)) {
        Log("The effect file %s is cut short", GetResRef().GetResRefStr().c_str());
        return false;
    }
    return true;
}

std::unique_ptr<CGameEffect> CGameEffectFile::GetEffect() const {
    const CResEffect* file = m_res.DemandRes();
    if (!file) return nullptr;

    const CGameEffectBase& record = file->GetRecord();
    auto effect = CGameEffect::DecodeEffect({.opcode = static_cast<uint16_t>(record.m_opcode)});
    effect->CopyFromBase(record);
    effect->m_firstCall = 1;
    return effect;
}

std::unique_ptr<CGameEffect> LoadEffectFile(const CResRef& name) { return CGameEffectFile(name).GetEffect(); }

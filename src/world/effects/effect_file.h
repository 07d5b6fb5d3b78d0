// An effect file: one full effect record behind a short header. Doors, containers, regions and the opcodes that apply
// a file's effect read them.
#pragma once

#include <memory>
#include <optional>

#include "res/res_helper.h"
#include "world/effects/effect_records.h"

class CGameEffect;

class CResEffect : public CRes {
public:
    static constexpr int TYPE = RES_EFF;
    static constexpr uint32_t HEADER_SIZE = 8;
    static constexpr uint32_t FILE_SIZE = HEADER_SIZE + CGameEffectBase::SIZE;

    // Kept from the parse, so that a file that is applied again and again is read once while it stays loaded.
    const CGameEffectBase& GetRecord() const { return m_record; }

protected:
    // Only the header's signature is checked, not the record's own. A file too short for its record is refused.
    bool Parse(std::span<uint8_t> data) override;

private:
    CGameEffectBase m_record;
};

class CGameEffectFile {
public:
    explicit CGameEffectFile(const CResRef& name) : m_res(name) {}

    // A new effect of the file's opcode, or null when there is no such file or it is not one.
    std::unique_ptr<CGameEffect> GetEffect() const;

private:
    CResHelper<CResEffect> m_res;
};

// A TrueType font resource.
#pragma once

#include <memory>

#include "res/res.h"

class Font;
class TrueTypeFile;

class CResFont : public CRes {
public:
    static constexpr int TYPE = RES_TTF;

    // As fontLoad gives it for this resource's name; null when the file is damaged.
    Font* GetFont() const;
    // Null before a successful Demand.
    const std::shared_ptr<const TrueTypeFile>& GetFile() const { return m_file; }

    void Dump() override;

protected:
    bool Parse(std::span<uint8_t> data) override;

private:
    std::shared_ptr<const TrueTypeFile> m_file;
};

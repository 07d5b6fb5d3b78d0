// A resource that is text: scripts, identifier lists, rule tables, shaders, menus and Lua.
#pragma once

#include "res/res.h"

class CResText : public CRes {
public:
    // Empty until demanded. The text has no byte-order mark, and ends at the first zero byte if the file has one.
    const CString& GetText() const { return m_text; }

    void Dump() override;

protected:
    bool Parse(std::span<uint8_t> data) override;

private:
    CString m_text;
};

// The text of a resource of any type, without keeping it loaded. Empty when there is none.
CString dimmLoadText(const CResRef& name, int type);

// What counts as the text of a file's bytes.
std::string_view TextOfFile(ByteSpan bytes);

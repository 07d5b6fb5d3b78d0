#include "res/res_text.h"

#include "res/resource_manager.h"

std::string_view TextOfFile(ByteSpan bytes) {
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    std::string_view text = AsText(bytes);
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    return text.substr(0, text.find('\0'));
}

bool CResText::Parse(std::span<uint8_t> data) {
    m_text = TextOfFile(data);
    return true;
}

void CResText::Dump() {
    m_text = CString();
    CRes::Dump();
}

CString dimmLoadText(const CResRef& name, int type) { return TextOfFile(ResourceManager::Get().Peek(name, type)); }

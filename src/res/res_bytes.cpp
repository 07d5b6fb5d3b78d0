#include "res/res_bytes.h"

ResBytes::ResBytes(Bytes bytes) : m_size(bytes.size()) {
    if (bytes.empty()) return;
    const auto owner = std::make_shared<Bytes>(std::move(bytes));
    m_data = {owner, owner->data()};
}

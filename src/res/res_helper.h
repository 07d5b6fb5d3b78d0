// The typed holder through which the engine's classes keep a resource: CResHelper<CResItem>, or, for a class that
// serves several types, CResHelper<CResText, RES_IDS>.
#pragma once

#include "res/dimm.h"

template <class T, int TYPE = T::TYPE>
class CResHelper {
public:
    CResHelper() = default;
    explicit CResHelper(const CResRef& name) { SetResRef(name); }

    // An empty name, or one that no resource has, leaves the holder with no resource and the empty name.
    void SetResRef(const CResRef& name) {
        if (name == GetResRef()) return;
        T* found = dimmGet<T, TYPE>(name);
        m_res = found ? found->shared_from_this() : nullptr;
        m_name = found ? found->GetResRef() : CResRef();
        m_bytes = {};
    }

    const CResRef& GetResRef() const { return m_name; }

    // The resource, loaded or not; null when the holder is empty.
    T* GetRes() const { return static_cast<T*>(m_res.get()); }

    // The resource, loaded and parsed; null when the holder is empty or the resource is broken.
    T* DemandRes() const { return Demand() ? GetRes() : nullptr; }
    // The same, with a resource that has nothing in it in the place of null.
    const T& DemandResOrBlank() const {
        static const T blank;
        return Demand() ? *GetRes() : blank;
    }

    // The bytes, or null. The holder shares them: even if the resource is dumped or given other bytes, these stay until
    // the holder demands again or is bound to another name.
    uint8_t* Demand() const {
        uint8_t* data = dimmDemand(m_res.get());
        if (data != m_bytes.data()) m_bytes = data ? m_res->GetBytes() : ResBytes();
        return data;
    }

    // The same with their size; empty where Demand gives null.
    std::span<uint8_t> DemandBytes() const { return Demand() ? m_bytes.Span() : std::span<uint8_t>(); }

private:
    std::shared_ptr<CRes> m_res;
    CResRef m_name;
    mutable ResBytes m_bytes;
};

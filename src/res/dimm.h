// The resource manager: finds a resource by name and type, wherever it lies. From weakest to strongest, the places are
// the key file's archives, zip and mod archives, the override folders, and bytes served from memory.
//
// It works, empty, before anything is mounted, so a test needs no more than
//     dimmServiceFromMemory("SWORD", RES_ITM, bytes);
#pragma once

#include <type_traits>

#include "foundation/containers.h"
#include "res/res.h"

// Finding resources

// The one object of that name and type, not yet loaded. Null when there is no such resource, unless `create` asks for
// an empty one to serve from memory. It lives until dimmShutdown, or for as long after as a holder keeps it.
CRes* dimmGetResObject(const CResRef& name, int type, bool create = false);

bool dimmResourceExists(const CResRef& name, int type);

// A number that stays with the resource until dimmShutdown; -1 when there is no such resource.
int dimmGetResID(const CResRef& name, int type);

// The names, sorted, that pass the filter if there is one.
CStringList dimmGetAllOfType(int type, bool (*filter)(const CResRef&) = nullptr);

// Loading and unloading. All three take null.

inline uint8_t* dimmDemand(CRes* res) { return res ? res->Demand() : nullptr; }

inline void dimmDump(CRes* res) {
    if (res) res->Dump();
}

// Objects stay with the manager, so there is nothing to give back.
inline void dimmReleaseResObject(CRes*) {}

// Serving from memory

// The resource has these bytes from now on. In the working set they are saved with the game and outlive a Dump.
void dimmServiceFromMemory(CRes* res, Bytes bytes, bool workingSet);

// The same by name, with a copy of the bytes, making the resource if need be. Null for a type that cannot be.
CRes* dimmServiceFromMemory(const CResRef& name, int type, ByteSpan bytes, bool workingSet = true);
CRes* dimmServiceFromMemory(const CResRef& name, int type, std::string_view text, bool workingSet = true);

// Forgets every resource and everything mounted. The manager is then as it was when the program started.
void dimmShutdown();

// Classes by type

using ResFactory = std::shared_ptr<CRes> (*)();
bool dimmRegisterClass(int type, ResFactory factory);

template <class T>
std::shared_ptr<CRes> dimmMakeRes() {
    return std::make_shared<T>();
}

// Initialised before main, in any program that mentions it.
template <class T, int TYPE>
inline const bool RES_CLASS_REGISTERED = dimmRegisterClass(TYPE, dimmMakeRes<T>);

// dimmGetResObject, as the class that reads the type.
template <class T, int TYPE = T::TYPE>
T* dimmGet(const CResRef& name, bool create = false) {
    if constexpr (!std::is_same_v<T, CRes>) static_cast<void>(&RES_CLASS_REGISTERED<T, TYPE>);
    return static_cast<T*>(dimmGetResObject(name, TYPE, create));
}

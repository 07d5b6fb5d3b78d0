// Objects name each other by id, and ask the registry for the object each time they need it.
#pragma once

#include <cstdint>
#include <type_traits>

class CGameObject;

inline constexpr int32_t NO_OBJECT = -1;

// The live object with that id, or null. The pointer is good until the end of the frame.
CGameObject* FindObject(int32_t id);

// The object if it is a T, or null. Each kind of object says which type codes are its own with a static IsKind.
template <class T, class Object>
auto* ObjectAs(Object* object) {
    using Result = std::conditional_t<std::is_const_v<Object>, const T, T>;
    return object && T::IsKind(object->GetObjectType()) ? static_cast<Result*>(object) : nullptr;
}

template <class T>
T* FindObject(int32_t id) {
    return ObjectAs<T>(FindObject(id));
}

// The name of an object among the machines of a session: the player who runs it, and its id on that player's machine.
struct RemoteObjectId {
    int32_t playerId = 0;
    int32_t objectId = NO_OBJECT;

    bool operator==(const RemoteObjectId&) const = default;

    static void Fields(auto& io, auto& self) { io(self.playerId, self.objectId); }
};

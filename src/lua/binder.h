// Makes C++ classes callable from Lua. A member is one line, and its checks follow from its type:
//
//     LuaClass<CScreenMap, CTavoshEngine>(L)
//         .Method("AddNote", &CScreenMap::AddNote)
//         .Method("Zoom", &CScreenMap::Zoom, 100)                            // the last argument has a default
//         .Method("IsZoomed", [](CScreenMap& map) { return map.m_zoom != 0; })
//         .Field("m_zoom", &CScreenMap::m_zoom);
//
// Integers and enums are numbers, truncated and wrapped to their width; `bool` is a boolean; `const char*` and whatever
// is made from one is a string; a pointer to a user type is an object. Lua never owns an object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "foundation/lua.h"

// An argument of any type, which the operation reads from the stack itself.
struct LuaValue {
    lua_State* state = nullptr;
    int index = 0;
};

namespace binder {

struct UserType {
    const char* name = "?";
    const UserType* base = nullptr;
    void* (*toBase)(void*) = nullptr;
};

// T may be incomplete: a class can be handed out before it is bound.
template <class T>
inline UserType userType;

// ---- The half that needs no templates, in binder.cpp

enum class Kind : uint8_t { Number, Boolean, Text, Object, ClassTable, Any };

struct Check {
    Kind kind = Kind::Any;
    const UserType* type = nullptr;
};

// Argument 1, the object or class table, is the first of the checks. Gives the object, which is never null.
void* CheckCall(lua_State* L, const Check* checks, int count, int required);
// For a field's accessors, which get the object and the new value.
void* CheckFieldOwner(lua_State* L, const UserType& type);
void CheckAssignment(lua_State* L, int index, Check check);
// As that, but nil is no object.
void* CheckAssignedObject(lua_State* L, int index, const UserType& type);

void* ToObject(lua_State* L, int index, const UserType& type);
void PushObject(lua_State* L, void* object, const UserType& type);
int ArgumentCount(lua_State* L);
// Memory that lasts as long as the state.
void* AllocateForGood(lua_State* L, size_t size);

// A bound function carries a block of data, and its name for the error texts.
void* NewClosure(lua_State* L, LuaFunction function, const char* name, size_t dataSize);
void* ClosureData(lua_State* L);

// Each Add pops the function that it adds. A null type stands for the globals.
void OpenClass(lua_State* L, const UserType& type);
void AddFunction(lua_State* L, const UserType& type, const char* name);
void AddGetter(lua_State* L, const UserType* type, const char* name);
void AddSetter(lua_State* L, const UserType* type, const char* name);

// ---- Values

template <class T>
concept ObjectPointer = std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>;

template <ObjectPointer T>
inline constexpr const UserType* pointedType = &userType<std::remove_const_t<std::remove_pointer_t<T>>>;

template <class T>
constexpr Check CheckFor() {
    static_assert(!std::is_floating_point_v<T>, "Numbers cross into the engine as integers");
    if constexpr (std::is_same_v<T, bool>) {
        return {Kind::Boolean};
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return {Kind::Number};
    } else if constexpr (ObjectPointer<T>) {
        return {Kind::Object, pointedType<T>};
    } else if constexpr (std::is_same_v<T, LuaValue>) {
        return {Kind::Any};
    } else {
        return {Kind::Text};
    }
}

template <class T>
T Read(lua_State* L, int index) {
    if constexpr (ObjectPointer<T>) {
        return static_cast<T>(ToObject(L, index, *pointedType<T>));
    } else if constexpr (std::is_same_v<T, LuaValue>) {
        return {L, index};
    } else if constexpr (std::is_same_v<T, const char*>) {
        return LuaIsNil(L, index) ? "" : LuaToText(L, index).data();
    } else {
        return LuaTo<T>(L, index);
    }
}

template <class T>
void Push(lua_State* L, const T& value) {
    if constexpr (ObjectPointer<T>) {
        PushObject(L, const_cast<void*>(static_cast<const void*>(value)), *pointedType<T>);
    } else {
        LuaPush(L, value);
    }
}

// ---- Signatures

template <class... T>
struct Types {};

template <class R, class... A>
Types<std::remove_cvref_t<A>...> ParametersOf(R (*)(A...));
template <class R, class C, class... A>
Types<C, std::remove_cvref_t<A>...> ParametersOf(R (C::*)(A...));
template <class R, class C, class... A>
Types<C, std::remove_cvref_t<A>...> ParametersOf(R (C::*)(A...) const);

template <class Object, class... A>
Types<A...> WithoutObject(Types<Object, A...>);

// A lambda becomes a plain function, so that all members of one signature share their code.
template <class F>
auto AsPointer(F function) {
    if constexpr (std::is_class_v<F>) {
        return +function;
    } else {
        return function;
    }
}

template <class Data>
void PushClosure(lua_State* L, LuaFunction function, const char* name, const Data& data) {
    static_assert(std::is_trivially_destructible_v<Data> && alignof(Data) <= alignof(double));
    new (NewClosure(L, function, name, sizeof(Data))) Data(data);
}

// The Lua function for an operation of class T, called on an object or on the class table.
template <class T, Kind FIRST, class F, class Parameters, class... Defaults>
struct Wrapper;

template <class T, Kind FIRST, class F, class... A, class... Defaults>
struct Wrapper<T, FIRST, F, Types<A...>, Defaults...> {
    static_assert(sizeof...(Defaults) <= sizeof...(A));
    static constexpr size_t REQUIRED = sizeof...(A) - sizeof...(Defaults);
    static constexpr Check CHECKS[] = {{FIRST, &userType<T>}, CheckFor<A>()...};

    F operation;
    std::tuple<Defaults...> defaults;

    static int Call(lua_State* L) {
        void* const object = CheckCall(L, CHECKS, 1 + sizeof...(A), 1 + REQUIRED);
        const auto& self = *static_cast<const Wrapper*>(ClosureData(L));
        if constexpr (FIRST == Kind::Object) {
            return self.Invoke(L, std::index_sequence_for<A...>(), *static_cast<T*>(object));
        } else {
            return self.Invoke(L, std::index_sequence_for<A...>());
        }
    }

    template <size_t... I>
    int Invoke(lua_State* L, std::index_sequence<I...>, auto&... object) const {
        if constexpr (std::is_void_v<std::invoke_result_t<F, decltype(object)..., A...>>) {
            std::invoke(operation, object..., Argument<A, I>(L)...);
            return 0;
        } else {
            Push(L, std::invoke(operation, object..., Argument<A, I>(L)...));
            return 1;
        }
    }

    template <class Type, size_t I>
    Type Argument(lua_State* L) const {
        constexpr int index = I + 2;
        if constexpr (I >= REQUIRED) {
            if (index > ArgumentCount(L)) return static_cast<Type>(std::get<I - REQUIRED>(defaults));
        }
        return Read<Type>(L, index);
    }
};

}  // namespace binder

// Names a class, before anything that takes or gives one is bound.
template <class T>
void LuaUserType(const char* name) {
    binder::userType<T>.name = name;
}

// Pushes an engine object; null is nil. The same object always gives the same userdata.
template <class T>
void LuaPushObject(lua_State* L, T* object) {
    binder::Push(L, object);
}

// Makes the global table of a user type, after that of its base.
template <class T, class Base = void>
class LuaClass {
public:
    explicit LuaClass(lua_State* L) : m_state(L) {
        if constexpr (!std::is_void_v<Base>) {
            TYPE.base = &binder::userType<Base>;
            TYPE.toBase = [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); };
        }
        binder::OpenClass(L, TYPE);
    }

    // A member function, or a function whose first parameter is the object. Defaults are those of the last parameters.
    LuaClass& Method(const char* name, auto operation, auto... defaults) {
        const auto pointer = binder::AsPointer(operation);
        using Parameters = decltype(binder::WithoutObject(binder::ParametersOf(pointer)));
        return Add<binder::Kind::Object, Parameters>(name, pointer, defaults...);
    }

    // Called on the class table: CPlatform:GetPlatformType().
    LuaClass& Static(const char* name, auto operation, auto... defaults) {
        const auto pointer = binder::AsPointer(operation);
        return Add<binder::Kind::ClassTable, decltype(binder::ParametersOf(pointer))>(name, pointer, defaults...);
    }

    // `new`, for a class that holds nothing. Its objects last as long as the state.
    LuaClass& Constructor() {
        static_assert(std::is_trivially_destructible_v<T>);
        const LuaFunction create = [](lua_State* L) {
            constexpr binder::Check classTable = {binder::Kind::ClassTable, &TYPE};
            binder::CheckCall(L, &classTable, 1, 1);
            LuaPushObject(L, new (binder::AllocateForGood(L, sizeof(T))) T);
            return 1;
        };
        binder::NewClosure(m_state, create, "new", 0);
        binder::AddFunction(m_state, TYPE, "new");
        return *this;
    }

    // Lua sees the field as its own type, or as the one given: Field<int32_t> shows a `bool` as a number.
    template <class Shown = void, class Value, class Owner>
    LuaClass& Field(const char* name, Value Owner::*field) {
        using InLua = std::conditional_t<std::is_void_v<Shown>, Value, Shown>;
        using Member = Value T::*;
        const LuaFunction get = [](lua_State* L) {
            binder::Push(L, static_cast<InLua>(FieldOf<Value>(L)));
            return 1;
        };
        const LuaFunction set = [](lua_State* L) {
            Value& value = FieldOf<Value>(L);
            binder::CheckAssignment(L, 2, binder::CheckFor<InLua>());
            value = static_cast<Value>(binder::Read<InLua>(L, 2));
            return 0;
        };
        binder::PushClosure(m_state, get, name, Member(field));
        binder::AddGetter(m_state, &TYPE, name);
        binder::PushClosure(m_state, set, name, Member(field));
        binder::AddSetter(m_state, &TYPE, name);
        return *this;
    }

    // Read-only, on the class table and on its objects.
    template <class Value>
    LuaClass& Constant(const char* name, Value value) {
        const LuaFunction get = [](lua_State* L) {
            binder::Push(L, *static_cast<Value*>(binder::ClosureData(L)));
            return 1;
        };
        binder::PushClosure(m_state, get, name, value);
        binder::AddGetter(m_state, &TYPE, name);
        return *this;
    }

private:
    static constexpr binder::UserType& TYPE = binder::userType<T>;

    template <binder::Kind FIRST, class Parameters, class F, class... Defaults>
    LuaClass& Add(const char* name, F operation, Defaults... defaults) {
        using Wrapper = binder::Wrapper<T, FIRST, F, Parameters, Defaults...>;
        binder::PushClosure(m_state, &Wrapper::Call, name, Wrapper{operation, {defaults...}});
        binder::AddFunction(m_state, TYPE, name);
        return *this;
    }

    template <class Value>
    static Value& FieldOf(lua_State* L) {
        return static_cast<T*>(binder::CheckFieldOwner(L, TYPE))->**static_cast<Value T::**>(binder::ClosureData(L));
    }

    lua_State* m_state = nullptr;
};

// A Lua global that is the engine's own pointer. Scripts may point it at another object of its class, never at nothing.
template <class T>
void LuaGlobalObject(lua_State* L, const char* name, T*& variable) {
    const LuaFunction get = [](lua_State* state) {
        LuaPushObject(state, **static_cast<T***>(binder::ClosureData(state)));
        return 1;
    };
    const LuaFunction set = [](lua_State* state) {
        void* const object = binder::CheckAssignedObject(state, 2, binder::userType<T>);
        **static_cast<T***>(binder::ClosureData(state)) = static_cast<T*>(object);
        return 0;
    };
    binder::PushClosure(L, get, name, &variable);
    binder::AddGetter(L, nullptr, name);
    binder::PushClosure(L, set, name, &variable);
    binder::AddSetter(L, nullptr, name);
}

#include "lua/binder.h"

#include <gtest/gtest.h>

#include "lua/script_result.h"
#include "res/res_ref.h"
#include "support/environment.h"

namespace {

struct Collar {
    int32_t size = 3;
};

struct Animal {
    Collar collar;  // at the animal's own address
    uint32_t speed = 0;
    uint16_t density = 0;
    bool tame = false;
    Animal* mate = nullptr;

    uint32_t Speed() const { return speed; }
};

struct Noise {
    int64_t padding = 0;
};

// Its Animal is not at its own address.
struct Dog : Noise, Animal {
    CString Bark(const CString& sound, int32_t volume, bool twice) {
        return FormatString("%s/%d/%d", sound.c_str(), volume, twice);
    }
};

struct Kennel {};

std::string ArgumentError(const char* name, int index, const char* given, const char* wanted) {
    return FormatString("error in function '%s'.\n     argument #%d is '%s'; '%s' expected.\n", name, index, given,
                        wanted)
        .str();
}

std::string AssignmentError(const char* given, const char* wanted) {
    return FormatString("invalid type in variable assignment.\n     value is '%s'; '%s' expected.\n", given, wanted)
        .str();
}

class Binder : public testing::Test {
protected:
    Binder() {
        LuaUserType<Collar>("Collar");
        LuaUserType<Animal>("Animal");
        LuaUserType<Dog>("Dog");
        LuaUserType<Kennel>("Kennel");

        LuaClass<Collar>(g_lua).Field("size", &Collar::size);
        LuaClass<Animal>(g_lua)
            .Method("Speed", &Animal::Speed)
            .Method("Collar", [](Animal& animal) { return &animal.collar; })
            .Method("Mate", [](Animal& animal) { return animal.mate; })
            .Method("Pair", [](Animal& animal, Animal* mate) { animal.mate = mate; })
            .Field("speed", &Animal::speed)
            .Field("density", &Animal::density)
            .Field("tame", &Animal::tame)
            .Field<int32_t>("tameFlag", &Animal::tame)
            .Constant("LEGS", 4);
        LuaClass<Dog, Animal>(g_lua).Method("Bark", &Dog::Bark, 100, true);
        LuaClass<Kennel>(g_lua)
            .Constructor()
            .Static("Signed", [](int32_t value) { return value; })
            .Static("Unsigned", [](uint32_t value) { return value; })
            .Static("Byte", [](uint8_t value) { return value; })
            .Static("Text", [](const char* text) { return text; })
            .Static("Name", [](const CResRef& name) { return name.GetResRefStr(); })
            .Static("TypeOf", [](LuaValue value) { return luaL_typename(value.state, value.index); });

        cat.mate = &dog;
        LuaGlobalObject(g_lua, "dog", dogPointer);
        LuaGlobalObject(g_lua, "pet", pet);
    }

    static void Expect(std::initializer_list<std::pair<std::string, std::string>> cases) {
        for (const auto& [source, expected] : cases) EXPECT_EQ(ResultOf(source), expected) << source;
        EXPECT_EQ(lua_gettop(g_lua), 0);
    }

    ScopedLua lua;
    Animal cat;
    Dog dog;
    Dog* dogPointer = &dog;
    Animal* pet = &cat;
};

TEST_F(Binder, ConvertsArgumentsAndResults) {
    Expect({
        {"return Kennel:Signed(2.9), Kennel:Signed(-2.9), Kennel:Signed('12')", "2,-2,12"},
        {"return Kennel:Unsigned(-1), Kennel:Signed(4294967295), Kennel:Byte(300)", "4294967295,-1,44"},
        {"return Kennel:Text(12), Kennel:Text(nil), Kennel:Name('ninechars')", "12,,NINECHAR"},
        {"return Kennel:TypeOf(nil), Kennel:TypeOf({})", "nil,table"},
        {"return dog:Bark('wuff'), dog:Bark('wuff', 5), dog:Bark(nil, 5, nil)", "wuff/100/1,wuff/5/1,/5/0"},
        {"return select('#', dog:Pair(nil)), dog:Mate()", "0,nil"},
        {"return coroutine.wrap(function() return dog:Bark('far', 1) end)()", "far/1/1"},
    });
}

TEST_F(Binder, AWrongCallNeverReachesTheEngine) {
    Expect({
        {"dog.Bark('wuff')", ArgumentError("Bark", 1, "string", "Dog")},
        {"dog.Bark(pet, 'wuff')", ArgumentError("Bark", 1, "Animal", "Dog")},
        {"dog.Bark(io.stdout, 'wuff')", ArgumentError("Bark", 1, "userdata", "Dog")},
        {"dog.Bark(nil, 'wuff')", "invalid 'self' in function 'Bark'"},
        {"dog.Bark(nil, {})", ArgumentError("Bark", 2, "table", "string")},
        {"dog:Bark()", ArgumentError("Bark", 2, "[no object]", "string")},
        {"dog:Bark('wuff', nil)", ArgumentError("Bark", 3, "nil", "number")},
        {"dog:Bark('wuff', 1, 1)", ArgumentError("Bark", 4, "number", "boolean")},
        {"dog:Speed(1)", ArgumentError("Speed", 2, "number", "[no object]")},
        {"dog:Pair(dog:Collar())", ArgumentError("Pair", 2, "Collar", "Animal")},
        {"Kennel:Unsigned(nil)", ArgumentError("Unsigned", 2, "nil", "number")},
        {"Kennel:TypeOf()", ArgumentError("TypeOf", 2, "[no object]", "value")},
        {"Kennel:new():Byte(1)", ArgumentError("Byte", 1, "Kennel", "Kennel")},
        {"Kennel.new(Dog)", ArgumentError("new", 1, "table", "Kennel")},
    });
}

TEST_F(Binder, AnObjectIsOneValueOfItsMostDerivedClass) {
    dog.speed = 9;
    Expect({
        {"early = pet:Mate(); return early.Bark", "nil"},
        {"return rawequal(early, dog), early:Bark('now'), pet:Mate().Bark ~= nil", "true,now/100/1,true"},
        {"return dog:Speed(), dog.speed, Dog.Speed(dog)", "9,9,9"},
        {"return pet:Collar() == pet, pet:Collar().size, pet:Speed()", "false,3,0"},
        {"return Kennel:new() == Kennel:new()", "false"},
        {"pet.note = 'mine'; function Animal:Note() return self.note end; return pet:Note(), dog:Note()", "mine,nil"},
    });
}

TEST_F(Binder, FieldsKeepTheirWidthAndConstantsTheirValue) {
    Expect({
        {"dog.speed = -1; dog.density = 65537; return dog.speed, dog.density", "4294967295,1"},
        {"dog.tame = true; return dog.tame, dog.tameFlag", "true,1"},
        {"dog.tame = 1", AssignmentError("number", "boolean")},
        {"dog.speed = 'fast'", AssignmentError("string", "number")},
        {"return Animal.speed", "invalid 'self' in accessing variable 'speed'"},
        {"Animal.speed = 1", "invalid 'self' in accessing variable 'speed'"},
        // The handles' metatable is out of reach, so that no finalizer can be put there.
        {"return getmetatable(dog), getmetatable(dog) == getmetatable(pet)", "false,true"},
        {"dog.LEGS = 3", "variable 'LEGS' is read-only"},
        {"return Animal.LEGS, Dog.LEGS, dog.LEGS", "4,4,4"},
    });
    EXPECT_EQ(dog.speed, UINT32_MAX);
}

// What the engine binds stays its own: a script adds members and values of its own, but replaces none of the engine's,
// for itself, for the engine or for the automation hook, which has views of its own of the classes.
TEST_F(Binder, AScriptReplacesNoMemberOfTheEngines) {
    const std::string refused = "'Speed' is the engine's own and is not replaced";
    dog.speed = 9;
    Expect({
        {"Animal.Speed = function() return 'forged' end", refused},
        {"Dog.Speed = function() return 'forged' end", refused},
        {"dog.Speed = function() return 'forged' end", refused},
        {"rawset(Animal, 'Speed', function() return 'forged' end) rawset(Dog, 'Bark', Animal.Speed) "
         "return dog:Speed(), dog:Bark('now')",
         "9,now/100/1"},
        {"return getmetatable(dog), getmetatable(Animal), getmetatable(_G)", "false,false,false"},
        {"setmetatable(Animal, {})", "cannot change a protected metatable"},
        {"function Dog:Wag() return 'wags' end function Animal:Sniff() return 'sniffs' end dog.Own = 'kept' "
         "return dog:Wag(), dog:Sniff(), dog.Own, pet.Own",
         "wags,sniffs,kept,nil"},
    });
    lua_getglobal(g_lua, "dog");
    LuaKeepForAutomation(g_lua, "dog");
    EXPECT_EQ(ResultOf("return Animal.Speed(dog), Dog.Bark(dog, 'hook'), Dog.Wag, Dog.Sniff, Animal.Sniff", true),
              "9,hook/100/1,nil,nil,nil");
}

TEST_F(Binder, AGlobalObjectIsTheEnginesOwnPointer) {
    Expect({
        {"pet = nil", AssignmentError("nil", "Animal")},
        {"dog = pet", AssignmentError("Animal", "Dog")},
        {"pet = dog; other = 5; return other, undefined", "5,nil"},
    });
    EXPECT_EQ(pet, &dog);
    dogPointer = nullptr;
    EXPECT_EQ(ResultOf("return dog"), "nil");
}

}  // namespace

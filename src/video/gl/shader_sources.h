// The engine's own shaders.
#pragma once

#include <string_view>

// Empty for a name that is none of them.
std::string_view BuiltInShader(std::string_view name);

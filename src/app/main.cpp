#include <cstdlib>
#include <ctime>

#include "app/program.h"
#include "app/tavosh_mivrel.h"
#include "foundation/random.h"

int main(int argc, char** argv) {
    SeedRandom(static_cast<uint64_t>(std::time(nullptr)));
    const auto program = Program::Start({.arguments = {argv + 1, argv + argc}});
    return program ? program->Application().WinMain() : EXIT_FAILURE;
}

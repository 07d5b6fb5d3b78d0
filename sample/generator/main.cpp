// Makes the sample game's installation from the texts under sample/, or that of another game made over it from one of
// its folders.
#include <cstdlib>

#include "foundation/lua.h"
#include "generator/first_start.h"
#include "generator/sample.h"
#include "res/dimm.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        Log("usage: sample_generator SAMPLE_FOLDER OUTPUT_FOLDER [GAME]");
        return EXIT_FAILURE;
    }
    const std::string_view game = argc == 4 ? argv[3] : "";
    bootstrapLua();
    const bool generated = Sample(argv[1], game).Generate(argv[2]);
    dimmShutdown();
    shutdownLua();
    // The engine runs on the installation in a state of its own. Another game begins without a saved game.
    return generated && MakeFirstStart(argv[2], game.empty()) ? EXIT_SUCCESS : EXIT_FAILURE;
}

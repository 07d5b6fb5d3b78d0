// Makes the sample game's installation from the texts under sample/.
#include <cstdlib>

#include "foundation/lua.h"
#include "generator/first_start.h"
#include "generator/sample.h"
#include "res/dimm.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        Log("usage: sample_generator SAMPLE_FOLDER OUTPUT_FOLDER");
        return EXIT_FAILURE;
    }
    bootstrapLua();
    const bool generated = Sample(argv[1]).Generate(argv[2]);
    dimmShutdown();
    shutdownLua();
    // The engine runs on the installation in a state of its own.
    return generated && MakeFirstStart(argv[2]) ? EXIT_SUCCESS : EXIT_FAILURE;
}

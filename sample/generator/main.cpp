// Makes the sample game's installation from the texts under sample/.
#include <cstdlib>

#include "foundation/lua.h"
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
    return generated ? EXIT_SUCCESS : EXIT_FAILURE;
}

# The fuzz targets: a program for the readers of the lower libraries and one for the game's, each a table of targets.
# Everything is built with clang, which reports the branches taken to the fuzzer linked into these two alone.

add_folder_library(fuzz_harness fuzz EXCEPT "lower/" "game/" HEADERS test_headers USES test_support)
target_include_directories(fuzz_harness PUBLIC ${CMAKE_SOURCE_DIR})
set_target_properties(fuzz_harness PROPERTIES EXCLUDE_FROM_ALL ON)

foreach(program IN ITEMS lower game)
    folder_sources(sources fuzz/${program})
    add_program(fuzz_${program} SOURCES ${sources} USES fuzz_harness HEADERS test_headers)
    target_link_options(fuzz_${program} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${program} PROPERTIES EXCLUDE_FROM_ALL ON)
endforeach()
target_link_libraries(fuzz_game PRIVATE test_support_game)

# Clang 14 cannot assemble this file's function-type checks beside the fuzzer's counters ("cannot represent a
# difference across sections"). GCC has no such check.
set_source_files_properties(src/ui/language/attribute_table.cpp PROPERTIES COMPILE_OPTIONS -fno-sanitize=function
                            SKIP_PRECOMPILE_HEADERS ON)

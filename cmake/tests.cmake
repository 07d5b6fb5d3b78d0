# One test program for each folder of tests/ (and one for all the game's tests), one benchmark program for each folder of bench/, and the play tests.

find_package(GTest)
find_package(benchmark QUIET)
if(NOT GTest_FOUND)
    return()
endif()

add_library(test_headers STATIC EXCLUDE_FROM_ALL ${EMPTY_SOURCE})
target_precompile_headers(test_headers PRIVATE ${STANDARD_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# Only the fixtures in support/game/ may use the game: the lower libraries are tested without it.
add_folder_library(test_support tests/support EXCEPT "game/" "steam/" HEADERS test_headers
                   USES sample_writers ui gmock gtest)
target_compile_definitions(test_support PRIVATE FINDINGS_FOLDER="${CMAKE_SOURCE_DIR}/fuzz/findings")
add_folder_library(test_support_game tests/support/game HEADERS test_headers USES test_support game)
set_target_properties(test_support test_support_game PROPERTIES EXCLUDE_FROM_ALL ON)
# GCC 12 at -O2 takes the chains of string additions that build the lobby's stanzas for copies past a short string's
# buffer, which they are not, and warns of it as bounds and overflows.
set_source_files_properties(tests/support/game/lobby_stanzas.cpp PROPERTIES COMPILE_OPTIONS
                            "$<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds;-Wno-stringop-overflow>")

function(fixtures_for out folder)
    if(folder IN_LIST LOWER_LIBRARIES)
        set(${out} test_support PARENT_SCOPE)
    else()
        set(${out} test_support_game PARENT_SCOPE)
    endif()
endfunction()

if(VANTGARD_TESTS)
    enable_testing()
    include(GoogleTest)

    # The lower libraries' tests are small programs of their own. Every program that holds the game is hundreds of
    # megabytes under the sanitizers, so CTest runs the game's tests from one program, test_game; the program of
    # each folder (test_world_game, ...) is still there to build and run alone.
    target_folders(folders tests)
    list(REMOVE_ITEM folders support play)
    set(game_test_objects "")
    foreach(folder IN LISTS folders)
        string(REPLACE "/" "_" name test_${folder})
        folder_sources(sources tests/${folder})
        fixtures_for(fixtures ${folder})
        if(folder IN_LIST LOWER_LIBRARIES)
            add_program(${name} SOURCES ${sources} USES ${fixtures} HEADERS test_headers)
            gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
            continue()
        endif()
        add_library(${name}_objects OBJECT ${sources})
        target_link_libraries(${name}_objects PUBLIC ${fixtures})
        target_precompile_headers(${name}_objects REUSE_FROM test_headers)
        add_program(${name} SOURCES ${EMPTY_SOURCE} USES ${name}_objects HEADERS test_headers)
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
        list(APPEND game_test_objects ${name}_objects)
    endforeach()
    add_program(test_game SOURCES ${EMPTY_SOURCE} USES ${game_test_objects} HEADERS test_headers)
    gtest_discover_tests(test_game DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)

    foreach(objects IN ITEMS test_sample_objects test_screens_objects)
        target_compile_definitions(${objects} PRIVATE SAMPLE_FOLDER="${SAMPLE_DIR}")
    endforeach()
    foreach(program IN ITEMS test_sample test_screens test_game)
        add_dependencies(${program} sample sample3)
    endforeach()

    # In a folder of its own, where only the tests that load it by its path come across it.
    add_library(steam_stand_in SHARED tests/support/steam/stand_in.cpp)
    set_target_properties(steam_stand_in PROPERTIES OUTPUT_NAME steam_api LIBRARY_OUTPUT_DIRECTORY stand_in)
    add_dependencies(test_app steam_stand_in)
    add_dependencies(test_game steam_stand_in)

    # The tests that take turns with the direct port run one at a time, so CTest starts them first, where they go on
    # beside the others, rather than last, where they would run alone.
    set(TURN_TAKERS_FIRST 100000)
    file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/play/*.lua)
    foreach(script IN LISTS scripts)
        get_filename_component(name ${script} NAME_WE)
        # A script of the campaign says so in a line "-- sample: sample3".
        file(STRINGS ${script} game REGEX "^-- sample: ")
        string(REPLACE "-- sample: " "" game "${game}")
        set(installation ${SAMPLE_DIR})
        if(game)
            set(installation ${CMAKE_BINARY_DIR}/${game})
        endif()
        add_test(NAME play.${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/play/run.sh $<TARGET_FILE:${PROGRAM}> ${installation} ${name})
        # Whole games under the sanitizers take minutes, longer on a busy machine; the script keeps its own limit.
        set_tests_properties(play.${name} PROPERTIES TIMEOUT 900 ENVIRONMENT PLAY_TIMEOUT=840)
        # A script that reaches for a host on the direct port ("-- direct port") takes its turn with the hosts.
        file(STRINGS ${script} direct REGEX "^-- direct port$")
        if(direct)
            set_tests_properties(play.${name} PROPERTIES RESOURCE_LOCK direct_port COST ${TURN_TAKERS_FIRST})
        endif()
    endforeach()

    # A game of several machines: a folder of scripts, one for each program that its "programs" file names. The
    # hosts of them all listen on the one direct port, so they take turns.
    file(GLOB games CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/play/*/programs)
    foreach(game IN LISTS games)
        get_filename_component(folder ${game} DIRECTORY)
        get_filename_component(name ${folder} NAME)
        add_test(NAME play.${name}
                 COMMAND ${CMAKE_SOURCE_DIR}/tests/play/run_together.sh $<TARGET_FILE:${PROGRAM}> ${SAMPLE_DIR} ${name})
        set_tests_properties(play.${name} PROPERTIES TIMEOUT 900 ENVIRONMENT PLAY_TIMEOUT=840 RESOURCE_LOCK direct_port
                                                     COST ${TURN_TAKERS_FIRST})
        # A game that goes on from the home that a single program's game left ("ROLE GAME" lines) comes after it.
        if(EXISTS ${folder}/continues)
            file(STRINGS ${folder}/continues lines REGEX "^[^#]")
            foreach(line IN LISTS lines)
                string(REGEX REPLACE "^[^ ]+ +" "" continued "${line}")
                set_property(TEST play.${continued} APPEND PROPERTY FIXTURES_SETUP home_of_${continued})
                set_property(TEST play.${name} APPEND PROPERTY FIXTURES_REQUIRED home_of_${continued})
            endforeach()
        endif()
    endforeach()
endif()

if(benchmark_FOUND AND NOT VANTGARD_SANITIZE)
    add_custom_target(benchmarks)
    add_folder_library(bench_support bench/support HEADERS test_headers USES test_support benchmark)
    set_target_properties(bench_support PROPERTIES EXCLUDE_FROM_ALL ON)

    target_folders(folders bench)
    list(REMOVE_ITEM folders support)
    foreach(folder IN LISTS folders)
        string(REPLACE "/" "_" name bench_${folder})
        folder_sources(sources bench/${folder})
        fixtures_for(fixtures ${folder})
        add_program(${name} SOURCES ${sources} USES bench_support ${fixtures} HEADERS test_headers)
        set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL ON)
        add_dependencies(benchmarks ${name})
    endforeach()

    foreach(program IN ITEMS bench_sample bench_screens bench_world_creature)
        add_dependencies(${program} sample sample3)
        target_compile_definitions(${program} PRIVATE SAMPLE_FOLDER="${SAMPLE_DIR}")
    endforeach()
endif()

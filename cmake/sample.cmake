# The sample game: the file writers, which the tests use too, and the generator that lays out the installation.

pkg_check_modules(WRITER_DEPS REQUIRED vorbisenc)
add_folder_library(sample_writers sample/writers USES video ${WRITER_DEPS_LIBRARIES})

set(SAMPLE_DIR ${CMAKE_BINARY_DIR}/sample)
folder_sources(sources sample/generator)
if(sources)
    add_program(sample_generator SOURCES ${sources} USES sample_writers game)

    file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/sample/*)
    list(FILTER texts EXCLUDE REGEX "\\.(cpp|h)$")
    add_custom_command(
        OUTPUT sample.stamp
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${SAMPLE_DIR}
        COMMAND sample_generator ${CMAKE_SOURCE_DIR}/sample ${SAMPLE_DIR}
        COMMAND ${CMAKE_COMMAND} -E touch sample.stamp
        DEPENDS sample_generator ${texts}
        COMMENT "Generating the sample game")
    add_custom_target(sample ALL DEPENDS sample.stamp)

    # The campaign of engine mode 3, made over the first sample from sample/ovk/.
    set(SAMPLE3_DIR ${CMAKE_BINARY_DIR}/sample3)
    add_custom_command(
        OUTPUT sample3.stamp
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${SAMPLE3_DIR}
        COMMAND sample_generator ${CMAKE_SOURCE_DIR}/sample ${SAMPLE3_DIR} ovk
        COMMAND ${CMAKE_COMMAND} -E touch sample3.stamp
        DEPENDS sample_generator ${texts}
        COMMENT "Generating the sample campaign")
    add_custom_target(sample3 ALL DEPENDS sample3.stamp)
endif()

# Painting goes over millions of pixels in every build, which takes too long unoptimised or instrumented.
file(GLOB painters CONFIGURE_DEPENDS sample/generator/art/*.cpp sample/writers/canvas.cpp sample/writers/quantize.cpp
     sample/writers/image_writers.cpp)
set_source_files_properties(${painters} PROPERTIES COMPILE_OPTIONS -O2 SKIP_PRECOMPILE_HEADERS ON)
file(GLOB art CONFIGURE_DEPENDS sample/generator/art/*.cpp)
set_property(SOURCE ${art} APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=all)

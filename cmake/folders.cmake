# Targets are made from folders, so adding a file or a folder edits no list.

set(EMPTY_SOURCE ${CMAKE_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${EMPTY_SOURCE} CONTENT "")

set(STANDARD_HEADERS <algorithm> <array> <cstdint> <cstring> <functional> <list> <map> <memory> <optional> <span>
                     <string> <string_view> <unordered_map> <utility> <vector>)
add_library(standard_headers STATIC ${EMPTY_SOURCE})
target_precompile_headers(standard_headers PRIVATE ${STANDARD_HEADERS})

# Every source under `folder`, at any depth, but for those that match one of the further arguments.
function(folder_sources out folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    foreach(excluded IN LISTS ARGN)
        list(FILTER sources EXCLUDE REGEX "/${folder}/${excluded}")
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(add_folder_library name folder)
    cmake_parse_arguments(ARG "" "HEADERS" "EXCEPT;USES" ${ARGN})
    if(NOT ARG_HEADERS)
        set(ARG_HEADERS standard_headers)
    endif()
    folder_sources(sources ${folder} ${ARG_EXCEPT})
    add_library(${name} STATIC ${sources} ${EMPTY_SOURCE})
    target_link_libraries(${name} PUBLIC ${ARG_USES})
    target_precompile_headers(${name} REUSE_FROM ${ARG_HEADERS})
endfunction()

function(add_program name)
    cmake_parse_arguments(ARG "" "HEADERS" "SOURCES;USES" ${ARGN})
    if(NOT ARG_HEADERS)
        set(ARG_HEADERS standard_headers)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    target_precompile_headers(${name} REUSE_FROM ${ARG_HEADERS})
    if(VANTGARD_SANITIZE)
        target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
    endif()
endfunction()

# The folders under `root` that each make one target: "video", "app", and one level down in world/ ("world/area").
function(target_folders out root)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${root} ${CMAKE_SOURCE_DIR}/${root}/*.cpp)
    list(FILTER sources INCLUDE REGEX "/")
    list(TRANSFORM sources REPLACE "^(world/[^/]+|[^/]+)/.*$" "\\1")
    list(REMOVE_DUPLICATES sources)
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

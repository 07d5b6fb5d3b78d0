# Compiler and linker settings. They are the same for every target, so that precompiled headers can be shared.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -pipe)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports overlapping copies inside std::string that cannot happen.
    add_compile_options(-Wno-restrict)
else()
    # Clang: the files' constants are named even where nothing reads them yet, GCC wants captures that it does not,
    # and a class may overload a base's virtual function by design, as GCC lets it.
    add_compile_options(-Wno-unused-const-variable -Wno-unused-lambda-capture -Wno-overloaded-virtual)
endif()
add_compile_definitions(_FILE_OFFSET_BITS=64)
include_directories(src sample tests bench)

if(VANTGARD_SANITIZE)
    # A null or out-of-object access already stops the address sanitizer; checking each access for it, and for its
    # alignment, again would more than double the size of every sanitized program.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize=vptr,null,alignment,object-size
                        -fno-sanitize-recover=all)
    if(VANTGARD_FUZZ)
        # Every library reports the branches it takes; only the fuzz targets link the fuzzer's own main.
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# Thin archives: the libraries never leave the build folder.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qsT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)

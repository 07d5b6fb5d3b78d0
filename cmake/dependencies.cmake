# The installed libraries. scripts/packages.sh names their Debian packages.

find_package(PkgConfig REQUIRED)

pkg_check_modules(FOUNDATION_DEPS REQUIRED sdl2 lua5.2-c++ zlib)
pkg_check_modules(RES_DEPS REQUIRED minizip)
pkg_check_modules(VIDEO_DEPS REQUIRED gl stb vpx vorbis ogg)
pkg_check_modules(SOUND_DEPS REQUIRED openal vorbisfile)
pkg_check_modules(NET_DEPS REQUIRED libenet libstrophe glib-2.0 gobject-2.0 gio-2.0 libssl libcrypto)
# The tunnel library's headers serve both widths; only the 64-bit ones come with a pkg-config file.
pkg_check_modules(NICE QUIET nice)
if(NICE_FOUND)
    list(APPEND NET_DEPS_INCLUDE_DIRS ${NICE_INCLUDE_DIRS})
    list(APPEND NET_DEPS_LIBRARIES ${NICE_LIBRARIES})
else()
    find_path(NICE_INCLUDE_DIR nice/agent.h REQUIRED)
    find_library(NICE_LIBRARY NAMES nice libnice.so.10 REQUIRED)
    list(APPEND NET_DEPS_INCLUDE_DIRS ${NICE_INCLUDE_DIR} ${NICE_INCLUDE_DIR}/nice)
    list(APPEND NET_DEPS_LIBRARIES ${NICE_LIBRARY})
endif()
list(APPEND FOUNDATION_DEPS_LIBRARIES ${CMAKE_DL_LIBS})
list(APPEND VIDEO_DEPS_LIBRARIES webm yuv)

include_directories(SYSTEM ${FOUNDATION_DEPS_INCLUDE_DIRS} ${RES_DEPS_INCLUDE_DIRS} ${VIDEO_DEPS_INCLUDE_DIRS}
                    ${SOUND_DEPS_INCLUDE_DIRS} ${NET_DEPS_INCLUDE_DIRS} /usr/include/webm)

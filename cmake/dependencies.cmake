# The installed libraries. scripts/packages.sh names their Debian packages.

find_package(PkgConfig REQUIRED)

pkg_check_modules(FOUNDATION_DEPS REQUIRED sdl2 lua5.2-c++ zlib)
pkg_check_modules(RES_DEPS REQUIRED minizip)
pkg_check_modules(VIDEO_DEPS REQUIRED gl stb vpx vorbis ogg)
pkg_check_modules(SOUND_DEPS REQUIRED openal vorbisfile)
pkg_check_modules(NET_DEPS REQUIRED libenet)
list(APPEND FOUNDATION_DEPS_LIBRARIES ${CMAKE_DL_LIBS})
list(APPEND VIDEO_DEPS_LIBRARIES webm yuv)

include_directories(SYSTEM ${FOUNDATION_DEPS_INCLUDE_DIRS} ${RES_DEPS_INCLUDE_DIRS} ${VIDEO_DEPS_INCLUDE_DIRS}
                    ${SOUND_DEPS_INCLUDE_DIRS} ${NET_DEPS_INCLUDE_DIRS} /usr/include/webm)

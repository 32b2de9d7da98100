# Finds every library Brakko links, the way each one is known to work on Debian 12.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# ALSA: only to route its error lines (no sound card) into the log instead of stderr.
find_package(ALSA REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# FFmpeg 5.1 (Debian 12) for video creatives.
pkg_check_modules(AVFORMAT REQUIRED IMPORTED_TARGET libavformat)
pkg_check_modules(AVCODEC REQUIRED IMPORTED_TARGET libavcodec)
pkg_check_modules(SWSCALE REQUIRED IMPORTED_TARGET libswscale)
pkg_check_modules(AVUTIL REQUIRED IMPORTED_TARGET libavutil)
# The desktop notification service (local reminders).
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
# eSpeak NG (Debian: libespeak-ng-dev, with its voices in espeak-ng-data) speaks the announcer's
# lines when the sound tool renders the clips at build time; the game does not link it.
pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET espeak-ng)

# Recast/Detour ships neither pkg-config nor a CMake config on Debian.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  add_library(Recast::${lib} UNKNOWN IMPORTED)
  set_target_properties(Recast::${lib} PROPERTIES
    IMPORTED_LOCATION ${RECAST_${lib}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${RECAST_INCLUDE_DIR})
endforeach()

if(BRAKKO_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BRAKKO_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The fuzz targets link clang's libFuzzer (Debian: clang-14, libclang-rt-14-dev); the sanitize
# and fuzz presets select clang-14.
if(BRAKKO_BUILD_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "BRAKKO_BUILD_FUZZ needs clang for libFuzzer: use the sanitize or fuzz preset")
endif()

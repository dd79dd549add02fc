# System libraries, all from Debian packages (scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
# Debian's libzxing-dev ships a CMake package config (target ZXing::ZXing).
find_package(ZXing 1.4...<2.0 REQUIRED CONFIG)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL GLX)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# The system dialogs of an engine window (message box, open file, print).
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
# Sound: the mixer's output, Ogg Vorbis decoding, and encoding for the
# tests' own fixtures.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
if(ZNT_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(ZNT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  # SFML 2.5 serves only the side-by-side benchmark as the peer it measures
  # against; nothing of the product links it.
  pkg_check_modules(SFML_GRAPHICS QUIET IMPORTED_TARGET sfml-graphics>=2.5)
endif()

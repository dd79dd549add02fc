# When the machine has ccache, compiles go through it. Paths are made
# relative to the source folder and the build folder's path is left out of
# the hash, so several checkouts of the project share one cache.
find_program(ZNT_CCACHE ccache)
if(ZNT_CCACHE)
  set(_launcher "${CMAKE_COMMAND};-E;env;CCACHE_BASEDIR=${PROJECT_SOURCE_DIR};CCACHE_NOHASHDIR=1;${ZNT_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER "${_launcher}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${_launcher}")
endif()

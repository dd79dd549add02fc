# Box2D 2.4.1 built from Debian's source package (fetched by
# scripts/install-deps into a cache outside the repository). The library is
# copied into the build tree, the engine's own replacement files from
# engine/physics2d/box2d/ are laid over it, checked text edits are applied,
# and it is compiled with our b2_user_settings.h (12 polygon vertices).
set(_znt_deps_cache "$ENV{SCENEWRIGHT_DEPS_CACHE}")
if(_znt_deps_cache STREQUAL "")
  if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(_znt_deps_cache "$ENV{XDG_CACHE_HOME}/scenewright-deps")
  else()
    set(_znt_deps_cache "$ENV{HOME}/.cache/scenewright-deps")
  endif()
endif()
set(ZNT_BOX2D_SOURCE_DIR "${_znt_deps_cache}/box2d-2.4.1" CACHE PATH "Unpacked Box2D 2.4.1 source package")
if(NOT EXISTS "${ZNT_BOX2D_SOURCE_DIR}/include/box2d/box2d.h")
  message(FATAL_ERROR "Box2D source not found in ${ZNT_BOX2D_SOURCE_DIR}: run scripts/install-deps")
endif()

set(ZNT_BOX2D_DIR "${PROJECT_BINARY_DIR}/box2d")
set(_znt_box2d_overlay "${PROJECT_SOURCE_DIR}/engine/physics2d/box2d")

# Fresh copy on every configure so a removed overlay or edit never lingers.
file(REMOVE_RECURSE "${ZNT_BOX2D_DIR}")
file(COPY "${ZNT_BOX2D_SOURCE_DIR}/include" "${ZNT_BOX2D_SOURCE_DIR}/src" DESTINATION "${ZNT_BOX2D_DIR}")

# Overlay: every file under engine/physics2d/box2d/ replaces (or adds) the
# file at the same relative path in the copied tree.
file(GLOB_RECURSE _znt_overlay_files RELATIVE "${_znt_box2d_overlay}" CONFIGURE_DEPENDS "${_znt_box2d_overlay}/*")
foreach(_rel IN LISTS _znt_overlay_files)
  configure_file("${_znt_box2d_overlay}/${_rel}" "${ZNT_BOX2D_DIR}/${_rel}" COPYONLY)
endforeach()

# Counts the occurrences of a text in a copied Box2D file.
function(_znt_box2d_count rel_path text out_var)
  file(READ "${ZNT_BOX2D_DIR}/${rel_path}" _content)
  string(LENGTH "${_content}" _before)
  string(LENGTH "${text}" _len)
  string(REPLACE "${text}" "" _stripped "${_content}")
  string(LENGTH "${_stripped}" _after)
  math(EXPR _count "(${_before} - ${_after}) / ${_len}")
  set(${out_var} ${_count} PARENT_SCOPE)
endfunction()

# Fails the configure unless the text occurs exactly EXPECTED times: the
# engine relies on it, and a different upstream file must not slip through.
function(znt_box2d_require rel_path text expected)
  _znt_box2d_count("${rel_path}" "${text}" _count)
  if(NOT _count EQUAL ${expected})
    message(FATAL_ERROR "Box2D ${rel_path}: expected ${expected} occurrence(s) of '${text}', found ${_count}")
  endif()
endfunction()

# Replaces a text in a copied Box2D file, checked like znt_box2d_require, so
# a changed upstream file is never built half-edited.
function(znt_box2d_edit rel_path from to expected)
  znt_box2d_require("${rel_path}" "${from}" ${expected})
  file(READ "${ZNT_BOX2D_DIR}/${rel_path}" _content)
  string(REPLACE "${from}" "${to}" _content "${_content}")
  file(WRITE "${ZNT_BOX2D_DIR}/${rel_path}" "${_content}")
endfunction()

# Our b2_user_settings.h only takes effect through this hook.
znt_box2d_require("include/box2d/b2_settings.h" "#ifdef B2_USER_SETTINGS" 1)
znt_box2d_require("include/box2d/b2_user_settings.h" "#define b2_maxPolygonVertices 12" 1)
# Further edits of the library's own files live beside the engine's overlay.
include("${PROJECT_SOURCE_DIR}/engine/physics2d/Box2DEdits.cmake" OPTIONAL)

file(GLOB_RECURSE _znt_box2d_sources "${ZNT_BOX2D_DIR}/src/*.cpp")
add_library(znt_box2d STATIC ${_znt_box2d_sources})
target_include_directories(znt_box2d SYSTEM PUBLIC "${ZNT_BOX2D_DIR}/include")
target_include_directories(znt_box2d PRIVATE "${ZNT_BOX2D_DIR}/src")
target_compile_definitions(znt_box2d PUBLIC B2_USER_SETTINGS)
# The island workers are engine threads and the world asks the engine for the
# processor count, so the library and the engine need each other (CMake
# repeats the two static libraries on the link line).
target_include_directories(znt_box2d PRIVATE "${PROJECT_SOURCE_DIR}")
target_link_libraries(znt_box2d PUBLIC Threads::Threads PRIVATE zintrake)
set_target_properties(znt_box2d PROPERTIES POSITION_INDEPENDENT_CODE ON)

# For the benchmarks: the library's own world, compiled unchanged from the
# same source (with the same settings), so the engine's world can be
# measured against it in one run. Its symbols stay hidden; it is only ever
# linked into a module that the benchmark loads on its own.
if(ZNT_BUILD_BENCH)
  set(ZNT_BOX2D_LIBRARY_DIR "${PROJECT_BINARY_DIR}/box2d-library")
  file(REMOVE_RECURSE "${ZNT_BOX2D_LIBRARY_DIR}")
  file(COPY "${ZNT_BOX2D_SOURCE_DIR}/include" "${ZNT_BOX2D_SOURCE_DIR}/src" DESTINATION "${ZNT_BOX2D_LIBRARY_DIR}")
  configure_file("${_znt_box2d_overlay}/include/box2d/b2_user_settings.h"
    "${ZNT_BOX2D_LIBRARY_DIR}/include/box2d/b2_user_settings.h" COPYONLY)
  file(GLOB_RECURSE _znt_box2d_library_sources "${ZNT_BOX2D_LIBRARY_DIR}/src/*.cpp")
  add_library(znt_box2d_library STATIC EXCLUDE_FROM_ALL ${_znt_box2d_library_sources})
  target_include_directories(znt_box2d_library SYSTEM PUBLIC "${ZNT_BOX2D_LIBRARY_DIR}/include")
  target_include_directories(znt_box2d_library PRIVATE "${ZNT_BOX2D_LIBRARY_DIR}/src")
  target_compile_definitions(znt_box2d_library PUBLIC B2_USER_SETTINGS)
  set_target_properties(znt_box2d_library PROPERTIES
    POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endif()

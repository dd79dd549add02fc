# A sanitizer build applies to every target, third-party code included, so
# that the instrumented and plain worlds never mix inside one process.
if(ZNT_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(ZNT_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT ZNT_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ZNT_SANITIZE must be empty, 'address' or 'thread'")
endif()

# Source-based coverage (clang), for measuring what the fuzz corpora reach.
option(ZNT_COVERAGE "Build with clang's source-based coverage" OFF)
if(ZNT_COVERAGE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZNT_COVERAGE needs clang")
  endif()
  add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
  add_link_options(-fprofile-instr-generate)
endif()

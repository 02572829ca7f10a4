# PX_SANITIZE: everything built with AddressSanitizer and UndefinedBehaviorSanitizer. Any report of
# undefined behaviour ends the program, so a test that triggers one fails.
#   cmake -S . -B build-asan -G Ninja -DPX_SANITIZE=ON
# Run with LSAN_OPTIONS=suppressions=<source>/cmake/lsan.supp (scripts/test-sanitize.sh does).
#
# PX_FUZZ (clang only): the libFuzzer targets in fuzz/; every library is built with the fuzzer's
# coverage and the sanitizers, the targets link the fuzzer's main.
#   CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DPX_FUZZ=ON
option(PX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PX_FUZZ "Build the libFuzzer targets (clang)" OFF)

set(PX_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

if(PX_SANITIZE OR PX_FUZZ)
  add_compile_options(${PX_SANITIZE_FLAGS})
  add_link_options(-fsanitize=address,undefined)
endif()

if(PX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PX_FUZZ needs clang (libFuzzer): CC=clang-14 CXX=clang++-14")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# A sanitized test program's link takes up to 2 GB: as many links as compiles at once can exhaust the
# machine's memory (the linker is killed). One link per 4 GB of memory, at least one.
if(PX_SANITIZE OR PX_FUZZ)
  cmake_host_system_information(RESULT PX_MEMORY_MB QUERY TOTAL_PHYSICAL_MEMORY)
  math(EXPR PX_LINK_JOBS "${PX_MEMORY_MB} / 4096")
  if(PX_LINK_JOBS LESS 1)
    set(PX_LINK_JOBS 1)
  endif()
  set_property(GLOBAL APPEND PROPERTY JOB_POOLS px_link=${PX_LINK_JOBS})
  set(CMAKE_JOB_POOL_LINK px_link)
endif()

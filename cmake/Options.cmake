# Per-target warnings and the optional sanitizer builds.
function(brindlemoor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# libFuzzer needs clang; every library gets its coverage hooks, the fuzz
# executables its main (fuzz/CMakeLists.txt). Fuzzing without the sanitizers
# would find only crashes, so the fuzz build always has them.
if(BRINDLEMOOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BRINDLEMOOR_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# "undefined" leaves out float-cast-overflow (a real number converted to an
# integer it doesn't fit), which document values can cause: ask for it.
if(BRINDLEMOOR_SANITIZE OR BRINDLEMOOR_FUZZ)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # The sanitizer build also keeps the asserts that catch programmer faults.
  add_compile_options(-UNDEBUG)
  # GCC's flow analysis is unreliable under the sanitizers: it flags
  # std::regex's own state as maybe uninitialised. The normal build keeps it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
if(BRINDLEMOOR_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

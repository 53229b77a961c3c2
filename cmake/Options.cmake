# Per-target warnings and the optional sanitizer builds.
function(brindlemoor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# "undefined" leaves out float-cast-overflow (a real number converted to an
# integer it doesn't fit), which document values can cause: ask for it.
if(BRINDLEMOOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # The sanitizer build also keeps the asserts that catch programmer faults.
  add_compile_options(-UNDEBUG)
endif()
if(BRINDLEMOOR_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

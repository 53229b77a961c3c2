# Per-target warnings and the optional sanitizer builds.
function(brindlemoor_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

if(BRINDLEMOOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The sanitizer build also keeps the asserts that catch programmer faults.
  add_compile_options(-UNDEBUG)
endif()
if(BRINDLEMOOR_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

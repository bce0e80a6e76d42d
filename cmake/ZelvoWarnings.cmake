# Warnings every target of the project builds clean with.
function(zelvo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
  if(ZELVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

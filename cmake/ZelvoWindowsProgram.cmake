# How a shipped Windows program (zelvo.exe, zelvo-code.exe) is linked beyond
# the toolchain's release flags; the test programs keep the runtime as it is.
function(zelvo_windows_program target)
  if(NOT WIN32)
    return()
  endif()
  # C symbols carry a leading underscore on 32-bit Windows only.
  set(c "")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(c "_")
  endif()
  # The runtime's default terminate handler names the uncaught exception's
  # type through the demangler, about 45 KiB; a program that ends that way
  # ends as abort ends it, with its message and status 3.
  target_link_options(${target} PRIVATE "LINKER:--defsym,${c}_ZN9__gnu_cxx27__verbose_terminate_handlerEv=${c}abort")
endfunction()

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
  set(to_abort _ZN9__gnu_cxx27__verbose_terminate_handlerEv)
  # The C++ library's failed checks (a length past max_size, an allocator's
  # count too large, ...) throw through one object file that holds every
  # such throw and, through std::logic_error's message, a second, reference
  # counted std::string with all its members: about 75 KiB. These programs
  # catch no exception, so such a throw could only end in terminate, which
  # is abort; the checks call abort at once instead.
  list(APPEND to_abort
    _ZSt16__throw_bad_castv _ZSt17__throw_bad_allocv _ZSt18__throw_bad_typeidv _ZSt19__throw_logic_errorPKc
    _ZSt19__throw_range_errorPKc _ZSt20__throw_domain_errorPKc _ZSt20__throw_length_errorPKc
    _ZSt20__throw_out_of_rangePKc _ZSt21__throw_bad_exceptionv _ZSt21__throw_runtime_errorPKc
    _ZSt22__throw_overflow_errorPKc _ZSt23__throw_underflow_errorPKc _ZSt24__throw_invalid_argumentPKc
    _ZSt24__throw_out_of_range_fmtPKcz _ZSt28__throw_bad_array_new_lengthv)
  foreach(symbol IN LISTS to_abort)
    target_link_options(${target} PRIVATE "LINKER:--defsym,${c}${symbol}=${c}abort")
  endforeach()
endfunction()

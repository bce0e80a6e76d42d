# How a shipped Windows program (zelvo.exe, zelvo-code.exe) is linked beyond
# the toolchain's release flags, and the resources it carries; the test
# programs keep the runtime as it is.
#
#   zelvo_windows_program(target DESCRIPTION text [INTERNAL_NAME name]
#                         [RESOURCES file.rc...] [INCLUDE_DIRS dir...]
#                         [DEPENDS file...])
#
# Every program gets the one version block, from the project's version;
# RESOURCES are resource scripts of its own (icon, manifest), found through
# INCLUDE_DIRS, which name what they pull in as DEPENDS.
# A shipped program built without exceptions takes the allocator in this
# folder among its sources, and the folder among its include directories,
# and defines zelvo::out_of_memory (zelvo/out_of_memory.hpp) its own way.
set(ZELVO_WINDOWS_PROGRAM_DIR "${CMAKE_CURRENT_LIST_DIR}/windows-program")

function(zelvo_windows_program target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;INTERNAL_NAME" "RESOURCES;INCLUDE_DIRS;DEPENDS")
  if(NOT arg_DESCRIPTION)
    message(FATAL_ERROR "zelvo_windows_program(${target}): no DESCRIPTION")
  endif()
  zelvo_version_resources(${target} "${arg_DESCRIPTION}" "${arg_INTERNAL_NAME}" "${arg_RESOURCES}"
                          "${arg_INCLUDE_DIRS}" "${arg_DEPENDS}")
  target_link_options(${target} PRIVATE "LINKER:-T,${ZELVO_WINDOWS_LINKER_SCRIPT}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${ZELVO_WINDOWS_LINKER_SCRIPT}")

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
    _ZSt24__throw_out_of_range_fmtPKcz _ZSt28__throw_bad_array_new_lengthv _ZSt25__throw_bad_function_callv)
  # No std::runtime_error is ever built in these programs: the library's
  # throws of one abort (above) and fmt's format_error is never made (its
  # faults abort too). Yet fmt's header-only table for format_error names
  # the class's members, and they bring the reference-counted string with
  # them: about 40 KiB. Building one aborts, so no other member can run.
  list(APPEND to_abort
    _ZNSt13runtime_errorC1EPKc _ZNSt13runtime_errorC2EPKc
    _ZNSt13runtime_errorC1ERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE
    _ZNSt13runtime_errorC2ERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE
    _ZNSt13runtime_errorD0Ev _ZNSt13runtime_errorD1Ev _ZNSt13runtime_errorD2Ev _ZNKSt13runtime_error4whatEv)
  foreach(symbol IN LISTS to_abort)
    target_link_options(${target} PRIVATE "LINKER:--defsym,${c}${symbol}=${c}abort")
  endforeach()
endfunction()

# Who makes Zelvo and under which licence, as the version block says it.
set(ZELVO_COMPANY_NAME "Zelvo 工作室")
set(ZELVO_PRODUCT_NAME "Zelvo")

# The version block and the program's own resources, as one resource script
# compiled apart from the C++ sources (windres takes no compiler warnings).
function(zelvo_version_resources target description internal_name resources include_dirs depends)
  # The licence's year is the release's.
  string(SUBSTRING "${ZELVO_RELEASE_DATE}" 0 4 year)
  set(ZELVO_LEGAL_COPYRIGHT "版权所有 © ${year} Zelvo，以 MIT 许可证发布")
  set(ZELVO_FILE_DESCRIPTION "${description}")
  set(ZELVO_INTERNAL_NAME "${internal_name}")
  if(NOT ZELVO_INTERNAL_NAME)
    set(ZELVO_INTERNAL_NAME "${target}")
  endif()
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  set(ZELVO_ORIGINAL_FILENAME "${output_name}${CMAKE_EXECUTABLE_SUFFIX}")
  set(ZELVO_RESOURCE_INCLUDES "")
  foreach(rc IN LISTS resources)
    get_filename_component(rc "${rc}" ABSOLUTE)
    string(APPEND ZELVO_RESOURCE_INCLUDES "#include \"${rc}\"\n")
    list(APPEND depends "${rc}")
  endforeach()
  set(rc_file "${CMAKE_CURRENT_BINARY_DIR}/${target}-version.rc")
  configure_file("${_zelvo_windows_templates}/version.rc.in" "${rc_file}" @ONLY)
  add_library(${target}_resources OBJECT "${rc_file}")
  target_include_directories(${target}_resources PRIVATE ${include_dirs})
  set_property(SOURCE "${rc_file}" APPEND PROPERTY OBJECT_DEPENDS ${depends})
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_resources>)
endfunction()
set(_zelvo_windows_templates "${CMAKE_CURRENT_LIST_DIR}/windows")

# The linker's own script for Windows programs, with the sections that
# hold a few bytes each laid into larger ones of the same kind: the
# runtime's start-up tables (.CRT, .tls) into .data, what is kept of the
# unwind tables (.eh_frame) into .rdata. Each section takes at least 512
# bytes of the file; these three took 1.5 KiB for 100 bytes.
# Of the unwind tables only crtbegin's, which its start-up code names, and
# crtend's end mark are kept; those of the runtime's other objects, 2.2 KiB,
# are dropped. Nothing reads them: these programs throw nothing, their own
# code has no such tables, and no unwinder is linked in (crtbegin hands the
# tables to one only if there is one).
function(zelvo_write_windows_linker_script out)
  execute_process(COMMAND "${CMAKE_LINKER}" --verbose OUTPUT_VARIABLE verbose RESULT_VARIABLE status)
  string(FIND "${verbose}" "==================================================" begin)
  string(FIND "${verbose}" "==================================================" end REVERSE)
  if(NOT status EQUAL 0 OR begin EQUAL -1 OR end LESS_EQUAL begin)
    message(FATAL_ERROR "${CMAKE_LINKER} --verbose gave no linker script")
  endif()
  math(EXPR begin "${begin} + 50")
  math(EXPR length "${end} - ${begin}")
  string(SUBSTRING "${verbose}" ${begin} ${length} script)

  string(FIND "${script}" "  .CRT BLOCK(__section_alignment__) :" crt)
  string(FIND "${script}" "  .endjunk BLOCK(__section_alignment__) :" endjunk)
  set(eh_frame "  .eh_frame BLOCK(__section_alignment__) :\n  {\n    KEEP(*(.eh_frame*))\n  }\n")
  set(psrelocs "    . = ALIGN(4);\n    __rt_psrelocs_start = .;\n")
  set(discard_end "     *(.gnu.lto_*)\n  }")
  set(data_end "    *(.data_cygwin_nocopy)\n  }")
  foreach(part IN ITEMS eh_frame psrelocs discard_end data_end)
    string(FIND "${script}" "${${part}}" found)
    if(found EQUAL -1)
      set(crt -1)
    endif()
  endforeach()
  if(crt EQUAL -1 OR endjunk LESS crt)
    message(FATAL_ERROR "the linker's script is not laid out as zelvo_write_windows_linker_script expects")
  endif()
  math(EXPR length "${endjunk} - ${crt}")
  string(SUBSTRING "${script}" ${crt} ${length} crt_and_tls)
  string(REPLACE "${crt_and_tls}" "" script "${script}")
  # The bodies of the two sections, in order, without their heads, braces
  # and comment; .CRT$XDA and .CRT$XDZ, which the script leaves to land by
  # name, kept together and in order.
  string(REGEX REPLACE "  /\\* Windows TLS [^*]*\\*/\n" "" into_data "${crt_and_tls}")
  string(REGEX REPLACE "  \\.(CRT|tls) BLOCK\\(__section_alignment__\\) :\n  \\{\n" "" into_data "${into_data}")
  string(REPLACE "\n  }\n" "\n" into_data "${into_data}")
  if(into_data MATCHES "BLOCK|[{}]" OR NOT into_data MATCHES "___crt_xt_end__" OR NOT into_data MATCHES "___tls_end__")
    message(FATAL_ERROR "the linker's .CRT and .tls sections are not laid out as expected")
  endif()
  string(REPLACE "    ___crt_xt_end__ = . ;\n" "    ___crt_xt_end__ = . ;\n    KEEP (*(SORT(.CRT$XD*)))\n" into_data
                 "${into_data}")
  string(REPLACE "${eh_frame}" "" script "${script}")
  # The kept unwind tables before the runtime's pseudo-relocations, whose
  # list the script counts back from the end of .rdata.
  string(REPLACE "${psrelocs}" "    KEEP(*crtbegin.o(.eh_frame*))\n    KEEP(*crtend.o(.eh_frame*))\n${psrelocs}" script
                 "${script}")
  string(REPLACE "${discard_end}" "     *(.gnu.lto_*)\n    *(.eh_frame*)\n  }" script "${script}")
  string(REPLACE "${data_end}" "    *(.data_cygwin_nocopy)\n${into_data}  }" script "${script}")
  file(WRITE "${out}" "${script}")
endfunction()
if(WIN32)
  set(ZELVO_WINDOWS_LINKER_SCRIPT "${CMAKE_BINARY_DIR}/zelvo-windows-program.ld")
  zelvo_write_windows_linker_script("${ZELVO_WINDOWS_LINKER_SCRIPT}")
endif()

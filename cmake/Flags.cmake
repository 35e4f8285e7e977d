# One set of flags for both targets: the same source must give the same doubles, so
# no fused multiply-adds anywhere and SSE2 arithmetic (not x87) on i686.
# -Woverloaded-virtual: a member function that hides a base class's virtual of the same name
# (another signature) leaves code holding the base pointer calling the base's.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Woverloaded-virtual
                    -Wno-missing-field-initializers -ffp-contract=off)
if(CMAKE_CROSSCOMPILING AND WIN32)
  add_compile_options(-msse2 -mfpmath=sse)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Windows 7 and later: the loader and the compatibility layer read the subsystem version
  # (4.0 by default) to pick old behaviours; terminal-server aware keeps the system from
  # redirecting the programs' registry and INI access on a remote desktop server.
  add_link_options(-Wl,--major-subsystem-version,6 -Wl,--minor-subsystem-version,1
                   -Wl,--tsaware)
endif()

# Native code goes in a section per function and per object, so that a program's link can
# drop what it never calls (the toolkit and the C++ library have far more than one program
# uses). The Windows build links statically already.
if(NOT WIN32)
  add_compile_options(-ffunction-sections -fdata-sections)
endif()
# Whole-program optimisation for the native release build only: it doubles the link time.
if(NOT WIN32 AND NOT KEST_HOST_TOOLS_ONLY)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT kest_ipo_supported OUTPUT kest_ipo_output LANGUAGES CXX)
  if(kest_ipo_supported)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
    # g++ 12 takes a vector growing by a few bytes, once inlined across files, for a write
    # into a region of size 0 (the form writer's header): a false report of the link-time
    # stage only.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      add_link_options($<$<CONFIG:Release>:-Wno-stringop-overflow>)
    endif()
  endif()
endif()

# Programs get the GUI subsystem on Windows; tests and tools stay console programs. On X11
# they carry the C++ and compiler runtime libraries inside: loading and relocating the
# shared ones costs more start time and memory than the little of them a program uses.
# A position-independent program carries a relocation for every pointer in its tables
# (vtables, property tables); packed, the thousands of them take a few kilobytes instead of
# some ninety, all of which the loader reads at each start. Where the linker or the C library
# cannot pack them, they stay as they are.
if(NOT WIN32)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" kest_pack_relative_relocs)
endif()
function(kest_gui_executable target)
  if(WIN32)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  else()
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections
                        -Wl,-O1 -Wl,--as-needed)
    if(kest_pack_relative_relocs)
      target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
    endif()
  endif()
endfunction()

# The `asan` preset: the native build with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, every finding fatal. Only the tests marked for it are run there
# (kest_test ... SANITIZED, and every portable one); tests/sanitizers.supp holds what is
# not ours to mend.
option(KEST_SANITIZE "Build natively with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(KEST_SANITIZE)
  if(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "KEST_SANITIZE is for the native build only")
  endif()
  set(kest_sanitize_flags -fsanitize=address,undefined -fno-sanitize-recover=all
                          -fno-omit-frame-pointer)
  add_compile_options(${kest_sanitize_flags})
  add_link_options(${kest_sanitize_flags})
endif()

# On X11 all of a program's code ends up resident, whatever of it runs: the kernel maps the
# pages around each one touched. So the code that runs once or at a click (class tables, form
# loading, the controls and dialogs) is compiled for size there; the pixel loops (gfx, the
# round button's synthesis and painting, the canvas, the X11 backend) stay compiled for
# speed. Same arithmetic either way: no option here changes a floating-point result.
#   kest_compile_for_size([TARGETS target...] [SOURCES file...])  (files of this directory)
function(kest_compile_for_size)
  if(WIN32 OR KEST_SANITIZE OR KEST_FUZZ)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "TARGETS;SOURCES" ${ARGN})
  set(size_flag $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:-Os>)
  foreach(t IN LISTS arg_TARGETS)
    target_compile_options(${t} PRIVATE ${size_flag})
  endforeach()
  if(arg_SOURCES)
    set_property(SOURCE ${arg_SOURCES} APPEND PROPERTY COMPILE_OPTIONS ${size_flag})
  endif()
endfunction()

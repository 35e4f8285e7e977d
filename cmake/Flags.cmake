# One set of flags for both targets: the same source must give the same doubles, so
# no fused multiply-adds anywhere and SSE2 arithmetic (not x87) on i686.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers
                    -ffp-contract=off)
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

# Programs get the GUI subsystem on Windows; tests and tools stay console programs.
function(kest_gui_executable target)
  if(WIN32)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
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

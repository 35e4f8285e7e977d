# GoogleTest is built from Debian's source package, so the same version serves the native
# and the Windows build.
set(KEST_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${KEST_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

# kest_test(NAME SOURCES... LIBS ... [PORTABLE] [SANITIZED])
# PORTABLE tests need no window system; the Windows build runs them under Wine. They and the
# SANITIZED ones (native tests that need no X server either: soaks, backend unit tests) form
# the label `sanitized`, which scripts/test runs in the `asan` build; the target
# kest_sanitized_tests builds just them.
if(NOT TARGET kest_sanitized_tests)
  add_custom_target(kest_sanitized_tests)
endif()
set(KEST_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
function(kest_test name)
  cmake_parse_arguments(T "PORTABLE;SANITIZED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  if(CMAKE_CROSSCOMPILING)
    if(T_PORTABLE)
      set_property(GLOBAL APPEND PROPERTY KEST_WINE_TESTS ${name})
    endif()
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    if(T_PORTABLE OR T_SANITIZED)
      set_tests_properties(${name} PROPERTIES LABELS sanitized)
      add_dependencies(kest_sanitized_tests ${name})
      if(KEST_SANITIZE)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${KEST_SANITIZER_ENV}")
      endif()
    endif()
  endif()
endfunction()

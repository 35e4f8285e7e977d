# The version resource of a Windows program carries the version of the project it belongs
# to, padded to the four numbers a resource holds:
#   cmake -DSOURCE=<the repository> -DWORK=<scratch folder> -P app_version.cmake
# Configures small projects of chosen versions that link the resource into a program, and
# reads the resource script each one generates (nothing is compiled).
set(cases "2.7.3|2,7,3,0|2.7.3.0" "5|5,0,0,0|5.0.0.0" "1.2.3.4|1,2,3,4|1.2.3.4")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 version)
  list(GET case 1 commas)
  list(GET case 2 dotted)
  set(dir ${WORK}/v${version})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/main.c "int main(void) { return 0; }\n")
  # WIN32 is set by hand: the resource script is written at configure time on any host.
  file(WRITE ${dir}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(versioned VERSION ${version} LANGUAGES C)
set(WIN32 TRUE)
include(${SOURCE}/cmake/Win32App.cmake)
add_executable(program main.c)
kest_win32_app_resources(program)
")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${dir} -B ${dir}/build
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring a project of version ${version} failed:\n${err}")
  endif()
  file(READ ${dir}/build/program_app.rc rc_text)
  foreach(want "FILEVERSION ${commas}" "PRODUCTVERSION ${commas}"
               "\"FileVersion\", \"${dotted}\"" "\"ProductVersion\", \"${dotted}\"")
    string(FIND "${rc_text}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "version ${version}: the resource lacks '${want}':\n${rc_text}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${WORK})

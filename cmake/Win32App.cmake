# kest_win32_app_resources(TARGET [DESCRIPTION text] [PRODUCT text] [VERSION a.b.c.d])
# Links the application manifest (per-monitor DPI awareness) and a version resource into a
# Windows executable. Does nothing for other targets' builds.

set(KEST_APP_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/../resources/windows/app.manifest)
set(KEST_APP_RC_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/app_resources.rc.in)

function(kest_win32_app_resources target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(A "" "DESCRIPTION;PRODUCT;VERSION" "" ${ARGN})
  if(NOT A_DESCRIPTION)
    set(A_DESCRIPTION ${target})
  endif()
  if(NOT A_PRODUCT)
    set(A_PRODUCT ${target})
  endif()
  if(NOT A_VERSION)
    set(A_VERSION 1.0.0.0)
  endif()
  string(REPLACE "." "," KEST_RC_VERSION_COMMAS ${A_VERSION})
  set(KEST_RC_TARGET ${target})
  set(KEST_RC_DESCRIPTION ${A_DESCRIPTION})
  set(KEST_RC_PRODUCT ${A_PRODUCT})
  set(KEST_RC_VERSION ${A_VERSION})
  get_filename_component(KEST_RC_MANIFEST ${KEST_APP_MANIFEST} ABSOLUTE)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_app.rc)
  configure_file(${KEST_APP_RC_TEMPLATE} ${rc} @ONLY)
  # The texts are UTF-8; windres must not read them in the ANSI code page.
  set_source_files_properties(${rc} PROPERTIES COMPILE_OPTIONS "--codepage=65001"
                              OBJECT_DEPENDS ${KEST_RC_MANIFEST})
  target_sources(${target} PRIVATE ${rc})
endfunction()

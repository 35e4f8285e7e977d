# Tools that run on the build machine. The native build builds them itself; the cross build
# builds them once more with the host compiler (a nested native configure) and runs those, so
# both targets link byte-identical form streams.
include(ExternalProject)

if(CMAKE_CROSSCOMPILING)
  set(KEST_HOST_TOOLS_DIR ${CMAKE_BINARY_DIR}/host-tools)
  ExternalProject_Add(host_tools
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${KEST_HOST_TOOLS_DIR}
    CMAKE_ARGS -DKEST_HOST_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release
               -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${KEST_HOST_TOOLS_DIR} --target host_tool_set
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${KEST_HOST_TOOLS_DIR}/tools/layoutc/layoutc
                     ${KEST_HOST_TOOLS_DIR}/tools/embed/embed)
  set(KEST_LAYOUTC ${KEST_HOST_TOOLS_DIR}/tools/layoutc/layoutc)
  set(KEST_EMBED ${KEST_HOST_TOOLS_DIR}/tools/embed/embed)
  set(KEST_HOST_TOOLS_DEP host_tools)
  # What a step that runs one tool depends on: the host build, and the tool's file, so the
  # step reruns when the tool changes.
  set(KEST_LAYOUTC_DEP host_tools ${KEST_LAYOUTC})
  set(KEST_EMBED_DEP host_tools ${KEST_EMBED})
else()
  set(KEST_LAYOUTC $<TARGET_FILE:layoutc>)
  set(KEST_EMBED $<TARGET_FILE:embed>)
  set(KEST_HOST_TOOLS_DEP layoutc embed)
  set(KEST_LAYOUTC_DEP layoutc)
  set(KEST_EMBED_DEP embed)
endif()

# kest_layout_classes(LIBRARY <target> HEADER <include path> FUNCTION <qualified name>)
# Announces a library's classes to layoutc, which links the library and calls the function
# (void F(tk::ClassRegistry&)) before compiling any layout. Call it in the library's own
# CMakeLists (toolkit/, components/: configured before tools/). A second call for the same
# function is ignored.
function(kest_layout_classes)
  cmake_parse_arguments(L "" "LIBRARY;HEADER;FUNCTION" "" ${ARGN})
  if(NOT L_LIBRARY OR NOT L_HEADER OR NOT L_FUNCTION)
    message(FATAL_ERROR "kest_layout_classes: LIBRARY, HEADER and FUNCTION are needed")
  endif()
  # layoutc's class list is written when tools/ is configured; a later call would be lost.
  if(TARGET layoutc)
    message(FATAL_ERROR "kest_layout_classes(${L_FUNCTION}): announce before tools/ is configured")
  endif()
  get_property(known GLOBAL PROPERTY KEST_LAYOUT_CLASS_FUNCTIONS)
  if(L_FUNCTION IN_LIST known)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY KEST_LAYOUT_CLASS_LIBRARIES ${L_LIBRARY})
  set_property(GLOBAL APPEND PROPERTY KEST_LAYOUT_CLASS_HEADERS ${L_HEADER})
  set_property(GLOBAL APPEND PROPERTY KEST_LAYOUT_CLASS_FUNCTIONS ${L_FUNCTION})
endfunction()

# kest_form(<target> SOURCE <layout source> NAME <form class> [LAYOUTC <compiler target>])
# Compiles a layout source into a form stream at build time (with the host layoutc in the
# cross build) and records it for the target's kest_resources(), which links it under NAME
# in capitals ("TFORM1"). Rebuilt when the source, a picture it names or layoutc changes.
# LAYOUTC names a layout compiler built here instead (a program's own, which knows its form
# classes and so refuses a layout that names a handler or control the class lacks).
function(kest_form target)
  cmake_parse_arguments(F "" "SOURCE;NAME;LAYOUTC" "" ${ARGN})
  if(NOT F_SOURCE OR NOT F_NAME)
    message(FATAL_ERROR "kest_form: SOURCE and NAME are needed")
  endif()
  get_filename_component(src ${F_SOURCE} ABSOLUTE)
  get_filename_component(src_dir ${src} DIRECTORY)
  string(TOUPPER ${F_NAME} name)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/forms)
  file(MAKE_DIRECTORY ${out_dir})
  set(out ${out_dir}/${name}.kfrm)

  # layoutc's depfile lists the pictures it read; naming the ones found now as well keeps
  # generators without depfile support right.
  set(pictures "")
  file(STRINGS ${src} lines REGEX "picture\\(\"[^\"]*\"\\)")
  foreach(line IN LISTS lines)
    string(REGEX MATCHALL "picture\\(\"[^\"]*\"\\)" refs "${line}")
    foreach(ref IN LISTS refs)
      string(REGEX REPLACE "picture\\(\"([^\"]*)\"\\)" "\\1" rel "${ref}")
      if(EXISTS ${src_dir}/${rel})
        list(APPEND pictures ${src_dir}/${rel})
      endif()
    endforeach()
  endforeach()

  set(layoutc ${KEST_LAYOUTC})
  set(layoutc_dep ${KEST_LAYOUTC_DEP})
  if(F_LAYOUTC)
    set(layoutc $<TARGET_FILE:${F_LAYOUTC}>)
    set(layoutc_dep ${F_LAYOUTC})
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${layoutc} ${src} ${out} --depfile ${out}.d
    DEPENDS ${src} ${pictures} ${layoutc_dep}
    DEPFILE ${out}.d
    COMMENT "Compiling layout ${F_SOURCE} as ${name}"
    VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY KEST_FORM_STREAMS "${name}=${out}")
endfunction()

# kest_resources(<target> [FORMS NAME=source...] [BITMAPS ID=file.bmp...] [ICON NAME=file.ico]
#                [LAYOUTC <compiler target>])
# Links the target's resources: the forms given here (compiled by LAYOUTC when given, see
# kest_form) and those of earlier kest_form() calls,
# bitmaps (found as "ID") and the icon, for platform::FindResource. Windows: a generated .rc
# (RCDATA, BITMAP, ICON) compiled by windres. Elsewhere: a generated table source (tools/embed)
# with the same bytes FindResource gives on Windows.
function(kest_resources target)
  cmake_parse_arguments(R "" "ICON;LAYOUTC" "FORMS;BITMAPS" ${ARGN})
  foreach(entry IN LISTS R_FORMS)
    if(NOT entry MATCHES "^([A-Za-z0-9_]+)=(.+)$")
      message(FATAL_ERROR "kest_resources: FORMS entry '${entry}' is not NAME=source")
    endif()
    kest_form(${target} SOURCE ${CMAKE_MATCH_2} NAME ${CMAKE_MATCH_1} LAYOUTC "${R_LAYOUTC}")
  endforeach()
  get_property(streams TARGET ${target} PROPERTY KEST_FORM_STREAMS)

  set(rc_lines "")
  set(bitmap_lines "")
  set(embed_args "")
  set(inputs "")
  foreach(entry IN LISTS streams)
    string(REGEX MATCH "^([^=]+)=(.+)$" unused "${entry}")
    string(APPEND rc_lines "${CMAKE_MATCH_1} RCDATA \"${CMAKE_MATCH_2}\"\n")
    list(APPEND embed_args form ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    list(APPEND inputs ${CMAKE_MATCH_2})
  endforeach()
  foreach(entry IN LISTS R_BITMAPS)
    if(NOT entry MATCHES "^([0-9]+)=(.+)$")
      message(FATAL_ERROR "kest_resources: BITMAPS entry '${entry}' is not ID=file")
    endif()
    get_filename_component(file ${CMAKE_MATCH_2} ABSOLUTE)
    # The programs' pictures are German (1031); written last, after every other resource,
    # since a LANGUAGE statement holds for the rest of the file.
    string(APPEND bitmap_lines "${CMAKE_MATCH_1} BITMAP \"${file}\"\n")
    list(APPEND embed_args bitmap ${CMAKE_MATCH_1} ${file})
    list(APPEND inputs ${file})
  endforeach()
  if(R_ICON)
    if(NOT R_ICON MATCHES "^([A-Za-z0-9_]+)=(.+)$")
      message(FATAL_ERROR "kest_resources: ICON '${R_ICON}' is not NAME=file.ico")
    endif()
    string(TOUPPER ${CMAKE_MATCH_1} icon_name)
    get_filename_component(file ${CMAKE_MATCH_2} ABSOLUTE)
    string(APPEND rc_lines "${icon_name} ICON \"${file}\"\n")
    list(APPEND embed_args icon ${icon_name} ${file})
    list(APPEND inputs ${file})
  endif()

  if(bitmap_lines)
    string(APPEND rc_lines "LANGUAGE 0x07, 0x01\n${bitmap_lines}")
  endif()
  if(WIN32)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
    file(GENERATE OUTPUT ${rc}
         CONTENT "// Generated by kest_resources() for ${target}.\n${rc_lines}")
    # windres reports no dependencies, so the inputs are named here.
    set_source_files_properties(${rc} PROPERTIES GENERATED ON OBJECT_DEPENDS "${inputs}")
    target_sources(${target} PRIVATE ${rc})
  else()
    set(table ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
    add_custom_command(OUTPUT ${table}
      COMMAND ${KEST_EMBED} ${table} ${embed_args}
      DEPENDS ${inputs} ${KEST_EMBED_DEP}
      COMMENT "Embedding the resources of ${target}"
      VERBATIM)
    target_sources(${target} PRIVATE ${table})
  endif()
  target_link_libraries(${target} PRIVATE platform_resources)
endfunction()

# kest_program(NAME TITLE title FORM source... LAYOUT file ICON file)
# Declares one of the programs in one place:
#   - NAME_form, a library of the FORM sources, so that the unit tests drive the very code the
#     program runs;
#   - NAME_RESOURCES (cached), what every executable holding the form links: the stored
#     layout "TFORM1" (from LAYOUT), the Info dialog's and the icon MAINICON (ICON);
#   - the executable NAME from main.cpp beside the call, with the Windows version resource
#     naming the program by its TITLE;
#   - natively: its hicolor icons (from the text map the .ico was made of, of the same name
#     beside it), its manual page from resources/man/NAME.1, and the install rules for those,
#     the executable and resources/desktop/NAME.desktop; on Windows the install rule of the
#     executable, at the top of the zip.
# Needs resources/ added before it (the program_icons and manual_pages targets, the sizes).
include(GNUInstallDirs)

function(kest_program name)
  cmake_parse_arguments(A "" "TITLE;LAYOUT;ICON" "FORM" ${ARGN})
  foreach(arg TITLE LAYOUT ICON FORM)
    if(NOT A_${arg})
      message(FATAL_ERROR "kest_program(${name}): ${arg} is missing")
    endif()
  endforeach()

  add_library(${name}_form STATIC ${A_FORM})
  target_link_libraries(${name}_form PUBLIC hemisphere info toolkit_controls toolkit)
  # The form runs once at the start and then at a click: compiled for size (cmake/Flags.cmake).
  kest_compile_for_size(TARGETS ${name}_form)

  string(TOUPPER ${name} upper)
  set(${upper}_RESOURCES
      FORMS TFORM1=${A_LAYOUT}
      ${KEST_INFO_RESOURCES}
      ICON MAINICON=${A_ICON}
      CACHE INTERNAL "")

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_form platform_native)
  kest_resources(${name} ${${upper}_RESOURCES})
  kest_gui_executable(${name})
  kest_win32_app_resources(${name} DESCRIPTION ${A_TITLE} PRODUCT ${A_TITLE})

  if(CMAKE_CROSSCOMPILING AND WIN32)
    install(TARGETS ${name} RUNTIME DESTINATION .)
  elseif(NOT CMAKE_CROSSCOMPILING)
    kest_program_desktop_files(${name} ${A_ICON})
  endif()
endfunction()

# The native program's icons, manual page and their install rules, beside the executable's.
function(kest_program_desktop_files name icon)
  get_filename_component(icon_dir ${icon} DIRECTORY)
  get_filename_component(icon_stem ${icon} NAME_WE)
  set(text_map ${icon_dir}/${icon_stem}.txt)
  set(args "")
  set(outputs "")
  set(dirs "")
  foreach(size IN LISTS KEST_ICON_SIZES)
    set(dir ${KEST_ICON_DIR}/${size}x${size})
    list(APPEND args --size ${size} ${dir}/${name}.png)
    list(APPEND outputs ${dir}/${name}.png)
    list(APPEND dirs ${dir})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dirs}
    COMMAND pixmap2bmp ${text_map} ${args}
    DEPENDS pixmap2bmp ${text_map}
    COMMENT "Icons of ${name} for the hicolor theme")
  add_custom_target(${name}_icons DEPENDS ${outputs})
  add_dependencies(program_icons ${name}_icons)

  # Compressed as Debian installs them (-n: no name or time stamp, so the same page gives the
  # same bytes).
  set(source_page ${PROJECT_SOURCE_DIR}/resources/man/${name}.1)
  set(page ${KEST_MAN_DIR}/${name}.1.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KEST_MAN_DIR}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" sh ${source_page} ${page}
    DEPENDS ${source_page}
    COMMENT "Manual page of ${name}"
    VERBATIM)
  add_custom_target(${name}_manual_page DEPENDS ${page})
  add_dependencies(manual_pages ${name}_manual_page)

  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${name}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  foreach(size IN LISTS KEST_ICON_SIZES)
    install(FILES ${KEST_ICON_DIR}/${size}x${size}/${name}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
endfunction()

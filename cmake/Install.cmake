# What `cmake --install` puts under the prefix, and the packages CPack makes of it.
#   native: bin/brennik, bin/measure, their .desktop files, hicolor icons and manual pages
#           -> a Debian package
#   win32:  brennik.exe, measure.exe, LIESMICH.txt and LICENSE.txt at the top -> a zip
# Each program's own files come with its declaration (kest_program in cmake/Program.cmake);
# here is what the package holds besides.
include(GNUInstallDirs)

if(CMAKE_CROSSCOMPILING AND WIN32)
  # Notepad before Windows 10 shows a file without CR LF line ends as one long line.
  configure_file(${PROJECT_SOURCE_DIR}/resources/windows/LIESMICH.txt
                 ${CMAKE_BINARY_DIR}/LIESMICH.txt NEWLINE_STYLE CRLF)
  # The MIT licence asks for its notice in every copy, the zip too.
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt NEWLINE_STYLE CRLF)
  install(FILES ${CMAKE_BINARY_DIR}/LIESMICH.txt ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME kalvoro-trelquist-${KEST_VERSION}-windows)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  # What Debian asks of every package: the copyright notice and the changelog, compressed
  # reproducibly, under share/doc/<package>.
  set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kestutils)
  configure_file(${PROJECT_SOURCE_DIR}/resources/debian/copyright.in
                 ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
  # Made at configure time, not by a build target, so that installing works after any target
  # list (the README's names only the programs, icons and manual pages); configure_file makes
  # a change of the source rerun the configuration.
  configure_file(${PROJECT_SOURCE_DIR}/resources/debian/changelog.in
                 ${CMAKE_BINARY_DIR}/debian/changelog @ONLY)
  execute_process(COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/debian/changelog
                  OUTPUT_FILE ${CMAKE_BINARY_DIR}/debian/changelog.gz
                  RESULT_VARIABLE gzip_result)
  if(NOT gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip of the Debian changelog failed: ${gzip_result}")
  endif()
  install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.gz
          DESTINATION ${doc_dir})
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The libraries the programs link, found by dpkg-shlibdeps from the binaries themselves.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The opener the Info dialog's links go through, the faces the text engine looks for
  # first (the generation Debian's desktop installs), and the shaping and direction
  # libraries the text engine opens at the first caption that needs them (dpkg-shlibdeps
  # cannot see them: they are not linked; without them such a caption is drawn unshaped).
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation2, libharfbuzz0b, libfribidi0")
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KEST_MAKER_WEB_ADDRESS})
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()

set(CPACK_PACKAGE_NAME kestutils)
set(CPACK_PACKAGE_VERSION ${KEST_VERSION})
set(CPACK_PACKAGE_VENDOR Kest-Software)
set(CPACK_PACKAGE_CONTACT "Tavenor <${KEST_DEVELOPER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "window size setter and on-screen pixel ruler for X11")
# The lines below the summary; Debian wants them at most 80 characters wide.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Kalvoro (brennik) reads and sets the size of any top-level window, picked\n"
       "by dragging from its round button. Trelquist (measure) measures distances\n"
       "on the screen in pixels with an inverting rubber band. Both programs have a\n"
       "German user interface.")
# Debug information stays in the build tree; the packages carry stripped programs.
set(CPACK_STRIP_FILES ON)
include(CPack)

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
else()
  set(KEST_LAYOUTC $<TARGET_FILE:layoutc>)
  set(KEST_EMBED $<TARGET_FILE:embed>)
  set(KEST_HOST_TOOLS_DEP layoutc embed)
endif()

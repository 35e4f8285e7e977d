# A program's own layout compiler on a copy of one of its layouts with one spelling changed:
# it must refuse the copy, naming what the form class expects.
#   cmake -DTOOL=<layoutc> -DSOURCE=<layout> -DFROM=<text> -DTO=<text> -DEXPECT=<message>
#         -DWORK=<scratch folder> -P layoutc_refuses.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(dir ${SOURCE} DIRECTORY)
get_filename_component(file ${SOURCE} NAME)
# The pictures the layout names lie beside it.
file(GLOB pictures ${dir}/*.bmp)
file(COPY ${pictures} DESTINATION ${WORK})
file(READ ${SOURCE} text)
string(FIND "${text}" "${FROM}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SOURCE} holds no '${FROM}'")
endif()
string(REPLACE "${FROM}" "${TO}" text "${text}")
file(WRITE ${WORK}/${file} "${text}")
execute_process(COMMAND ${TOOL} ${WORK}/${file} ${WORK}/out.kfrm
                RESULT_VARIABLE rc ERROR_VARIABLE err)
file(REMOVE_RECURSE ${WORK})
if(rc EQUAL 0)
  message(FATAL_ERROR "${TOOL} compiled ${file} with '${TO}' for '${FROM}'")
endif()
string(FIND "${err}" "${EXPECT}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${TOOL} refused ${file}, but not with '${EXPECT}':\n${err}")
endif()

# Runs hemibtn-render as a user would and checks what it leaves: run with
#   cmake -DTOOL=path/to/hemibtn-render -DWORK=scratch/dir -P render_check.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(expect_status want)
  execute_process(COMMAND ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL want)
    message(FATAL_ERROR "hemibtn-render ${ARGN}: exit ${rc}, expected ${want}\n${err}")
  endif()
  if(want EQUAL 2 AND NOT err MATCHES "usage: hemibtn-render")
    message(FATAL_ERROR "hemibtn-render ${ARGN}: no usage text on a bad argument\n${err}")
  endif()
endfunction()

function(expect_size file bytes)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} was not written")
  endif()
  file(SIZE ${file} size)
  if(NOT size EQUAL bytes)
    message(FATAL_ERROR "${file}: ${size} bytes, expected ${bytes}")
  endif()
endfunction()

# A background to paint over: the tool's own output doubles as a valid 41 x 41 BMP file.
expect_status(0 ${WORK}/plain Width=41 Height=41 FaceColor=57311 BevelInner=hbRaised
              BorderStyle=bsSingle BorderColor=clNavy AttenControl=0.5 Caption=OK)
foreach(name ImageOut ImageIn ImageMask)
  expect_size(${WORK}/plain/${name}.bmp 6778)
endforeach()

expect_status(0 ${WORK}/painted --paint ${WORK}/plain/ImageOut.bmp Left=8 Top=8 Width=25
              Height=25 Glyph=${WORK}/plain/ImageMask.bmp GlyphMapped=True)
expect_size(${WORK}/painted/ImageOut.bmp 2554)
expect_size(${WORK}/painted/Painted.bmp 6778)
expect_size(${WORK}/painted/PaintedDown.bmp 6778)
file(READ ${WORK}/painted/Painted.bmp raised HEX)
file(READ ${WORK}/painted/PaintedDown.bmp pressed HEX)
if(raised STREQUAL pressed)
  message(FATAL_ERROR "the pressed paint looks like the raised one")
endif()

expect_status(2)
expect_status(2 ${WORK}/bad NoEquals)
expect_status(2 ${WORK}/bad Bogus=1)
expect_status(2 ${WORK}/bad BevelOuter=hbFlat)
expect_status(2 ${WORK}/bad Width=wide)
expect_status(2 ${WORK}/bad Down=maybe)
expect_status(2 ${WORK}/bad FaceColor=clNoSuchColour)
expect_status(2 ${WORK}/bad Glyph=${WORK}/missing.bmp)
expect_status(2 ${WORK}/bad Glyph=${CMAKE_CURRENT_LIST_FILE})
expect_status(2 ${WORK}/bad --paint)
expect_status(2 ${WORK}/bad --frobnicate)
if(EXISTS ${WORK}/bad)
  message(FATAL_ERROR "a refused run wrote output")
endif()
# Too small to build images: a clear failure, not a crash.
expect_status(1 ${WORK}/tiny Width=1)

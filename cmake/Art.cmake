# Renders every art/*.svg to images/NAME.png (its own size) and images/NAME@2x.png (twice) under the
# asset root; target `art`. Needs rsvg-convert (Debian librsvg2-bin). Does nothing with SUZU_ASSETS OFF.
if(NOT SUZU_ASSETS)
  return()
endif()

find_program(SUZU_RSVG_CONVERT rsvg-convert)
if(NOT SUZU_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install the Debian package librsvg2-bin "
    "(scripts/setup.sh does), or configure with -DSUZU_ASSETS=OFF to build without the art.")
endif()

file(GLOB SUZU_ART_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/art/*.svg")
set(SUZU_ART_OUTPUT_DIR "${SUZU_ASSET_ROOT}/images")
set(SUZU_ART_OUTPUTS)
foreach(svg IN LISTS SUZU_ART_SOURCES)
  get_filename_component(name "${svg}" NAME_WLE)
  set(png "${SUZU_ART_OUTPUT_DIR}/${name}.png")
  set(png2x "${SUZU_ART_OUTPUT_DIR}/${name}@2x.png")
  # The root's width and height are the image's size in points; rsvg-convert renders them 1:1.
  add_custom_command(OUTPUT "${png}" "${png2x}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${SUZU_ART_OUTPUT_DIR}"
    COMMAND "${SUZU_RSVG_CONVERT}" --format=png --output "${png}" "${svg}"
    COMMAND "${SUZU_RSVG_CONVERT}" --format=png --zoom=2 --output "${png2x}" "${svg}"
    MAIN_DEPENDENCY "${svg}"
    COMMENT "Rendering images/${name}.png and @2x"
    VERBATIM)
  list(APPEND SUZU_ART_OUTPUTS "${png}" "${png2x}")
endforeach()
add_custom_target(art ALL DEPENDS ${SUZU_ART_OUTPUTS} SOURCES ${SUZU_ART_SOURCES})

# The art test reads the rendered images, so they must exist before it runs. This file is included
# before the test binary is declared; the link is made once the whole top-level file has been read.
function(suzu_art_before_tests)
  if(TARGET suzu_tests)
    add_dependencies(suzu_tests art)
    target_compile_definitions(suzu_tests PRIVATE SUZU_ART=1)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL suzu_art_before_tests)

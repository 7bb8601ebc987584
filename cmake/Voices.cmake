# Voices: tools/make-voices records every line of each voiced language and the UI click into
# SUZU_ASSET_ROOT/sounds whenever a line table, a voice table or the tool changes. Needs Python 3.
find_package(Python3 COMPONENTS Interpreter)

# The tests target is defined after this file is included; wire it once the whole file is read.
# The tests run the voice tools' table checks whenever Python is there, and look at the recordings
# only when they are built.
function(suzu_tests_need_voices)
  if(TARGET suzu_tests)
    if(Python3_Interpreter_FOUND)
      target_compile_definitions(suzu_tests PRIVATE SUZU_PYTHON="${Python3_EXECUTABLE}")
    endif()
    if(SUZU_ASSETS)
      add_dependencies(suzu_tests voices)
      target_compile_definitions(suzu_tests PRIVATE SUZU_VOICES=1)
    endif()
  endif()
endfunction()
cmake_language(DEFER CALL suzu_tests_need_voices)

# Nothing is recorded with -DSUZU_ASSETS=OFF.
if(NOT SUZU_ASSETS)
  return()
endif()
if(NOT Python3_Interpreter_FOUND)
  message(FATAL_ERROR "Recording the voices needs Python 3; run scripts/setup.sh or set -DSUZU_ASSETS=OFF")
endif()

# LANG.json and LANG-voice.json (what the voice is fed where it differs from the shown text).
file(GLOB SUZU_LINE_TABLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/lines/*.json)
# The tool rewrites its manifest on every run, so a removed sounds/ folder is made again too.
set(SUZU_VOICES_MANIFEST ${SUZU_ASSET_ROOT}/sounds/voices-manifest.json)

# The tool skips lines whose recording is current (sounds/voices-manifest.json), so a changed table
# costs only the lines whose fed text changed.
add_custom_command(OUTPUT ${SUZU_VOICES_MANIFEST}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make-voices
          --tables ${CMAKE_SOURCE_DIR}/data/lines --root ${SUZU_ASSET_ROOT} --jobs 8
  DEPENDS ${SUZU_LINE_TABLES} ${CMAKE_SOURCE_DIR}/tools/make-voices ${CMAKE_SOURCE_DIR}/tools/voicetables.py
          ${CMAKE_SOURCE_DIR}/tools/voicerules.py
  COMMENT "Recording voices into ${SUZU_ASSET_ROOT}/sounds"
  VERBATIM)
add_custom_target(voices ALL DEPENDS ${SUZU_VOICES_MANIFEST})

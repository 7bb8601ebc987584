# Writers' tools: line-contexts prints where each chatter line may be said (docs/line-contexts.txt is
# its output). Self-contained: it compiles the rules in, so it builds even while the game does not.
add_executable(line-contexts tools/line_contexts.cpp src/figure/ChatterRules.cpp src/scene/MenuTables.cpp)
suzu_target(line-contexts)

# Regenerates the writers' table after a rule change: cmake --build build --target line-contexts-doc
add_custom_target(line-contexts-doc
  COMMAND line-contexts > ${CMAKE_SOURCE_DIR}/docs/line-contexts.txt
  DEPENDS line-contexts
  COMMENT "Writing docs/line-contexts.txt"
  VERBATIM)

# The checked-in table must match the rules.
enable_testing()
add_test(NAME line_contexts_doc_is_current
  COMMAND sh -c "\"$1\" | diff -u \"$2\" -" sh $<TARGET_FILE:line-contexts> ${CMAKE_SOURCE_DIR}/docs/line-contexts.txt)
set_tests_properties(line_contexts_doc_is_current PROPERTIES LABELS unit)

# Art tools' tables: rig-tables prints the figure's tables as JSON; tools/rig-preview.py and
# tools/rig-preview-art.py read them from it, so the placement lives only in src/figure/RigTables.h.
add_executable(rig-tables tools/rig_tables.cpp)
suzu_target(rig-tables)
target_link_libraries(rig-tables PRIVATE nlohmann_json::nlohmann_json)

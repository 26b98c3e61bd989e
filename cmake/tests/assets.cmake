# The scene and template files stay in the layout scripts/format_json.py writes, so the script can be
# run over them at any time without changing what is committed.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB MENAGERIE_LAID_OUT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/scenes/*.json
     ${CMAKE_SOURCE_DIR}/assets/templates/*.json)
add_test(NAME AssetFilesKeepTheirLayout
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/format_json.py --check ${MENAGERIE_LAID_OUT_FILES})

# The save-text fuzz corpus, replayed by the persistence tests.
target_compile_definitions(menagerie_tests PRIVATE MENAGERIE_SAVE_CORPUS="${CMAKE_SOURCE_DIR}/fuzz/corpus/save")

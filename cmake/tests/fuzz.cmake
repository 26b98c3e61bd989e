# The save-text reader is fuzzed with libFuzzer, which needs clang; the game itself builds with any
# C++20 compiler. CI runs the fuzzer for a bounded time on top of the committed corpus.
find_program(MENAGERIE_CLANG clang++)
if(NOT MENAGERIE_CLANG)
  message(STATUS "clang++ not found: the save-text fuzzer is not built")
  return()
endif()

set(SAVE_FUZZ_SOURCES fuzz/SaveTextFuzz.cpp src/persistence/SaveText.cpp src/persistence/SaveValue.cpp
    src/persistence/NumberText.cpp)
list(TRANSFORM SAVE_FUZZ_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
set(SAVE_FUZZ ${CMAKE_BINARY_DIR}/fuzz/save_text_fuzz)
add_custom_command(
  OUTPUT ${SAVE_FUZZ}
  COMMAND ${MENAGERIE_CLANG} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I ${CMAKE_SOURCE_DIR}/src
          ${SAVE_FUZZ_SOURCES} -o ${SAVE_FUZZ}
  DEPENDS ${SAVE_FUZZ_SOURCES} ${CMAKE_SOURCE_DIR}/src/persistence/SaveText.h
  COMMENT "Building the save-text fuzzer with clang")
add_custom_target(save_text_fuzz ALL DEPENDS ${SAVE_FUZZ})

# New inputs go to the build tree; the committed corpus is only read.
set(SAVE_FUZZ_WORK ${CMAKE_BINARY_DIR}/fuzz-corpus)
file(MAKE_DIRECTORY ${SAVE_FUZZ_WORK} ${CMAKE_BINARY_DIR}/fuzz)
add_test(NAME SaveTextFuzz
         COMMAND ${SAVE_FUZZ} -max_total_time=30 -timeout=5 -rss_limit_mb=2048 ${SAVE_FUZZ_WORK}
                 ${CMAKE_SOURCE_DIR}/fuzz/corpus/save)
set_tests_properties(SaveTextFuzz PROPERTIES TIMEOUT 120)

# The readers of outside input are fuzzed with libFuzzer, which needs clang; the game itself builds with
# any C++20 compiler. CTest runs each fuzzer for a bounded time on top of its committed corpus.
find_program(MENAGERIE_CLANG clang++)
if(NOT MENAGERIE_CLANG)
  message(STATUS "clang++ not found: the fuzzers are not built")
  return()
endif()

# A fuzzer built with clang from its own list of sources, and a CTest run of it for 30 s. New inputs go
# to the build tree; the committed corpus is only read.
function(menagerie_fuzzer name test corpus)
  set(sources ${ARGN})
  list(TRANSFORM sources PREPEND ${CMAKE_SOURCE_DIR}/)
  set(binary ${CMAKE_BINARY_DIR}/fuzz/${name})
  # It rebuilds when a header of the src/ folders its sources come from changes, not on every header of
  # the game: the scene fuzzer takes minutes to build.
  set(header_patterns)
  foreach(source IN LISTS ARGN)
    if(source MATCHES "^src/([^/]+)/")
      list(APPEND header_patterns ${CMAKE_SOURCE_DIR}/src/${CMAKE_MATCH_1}/*.h)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES header_patterns)
  file(GLOB_RECURSE headers ${header_patterns})
  add_custom_command(
    OUTPUT ${binary}
    COMMAND ${MENAGERIE_CLANG} -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I ${CMAKE_SOURCE_DIR}/src
            ${sources} -o ${binary}
    DEPENDS ${sources} ${headers}
    COMMENT "Building the ${name} fuzzer with clang")
  add_custom_target(${name} ALL DEPENDS ${binary})
  set(work ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${work} ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME ${test} COMMAND ${binary} -max_total_time=30 -timeout=5 -rss_limit_mb=2048 ${work}
                                ${CMAKE_SOURCE_DIR}/${corpus})
  set_tests_properties(${test} PROPERTIES TIMEOUT 120)
endfunction()

menagerie_fuzzer(save_text_fuzz SaveTextFuzz fuzz/corpus/save fuzz/SaveTextFuzz.cpp src/persistence/SaveText.cpp
                 src/persistence/SaveValue.cpp src/persistence/NumberText.cpp)
menagerie_fuzzer(preferences_text_fuzz PreferencesTextFuzz fuzz/corpus/preferences fuzz/PreferencesTextFuzz.cpp
                 src/platform/storage/PreferencesText.cpp src/platform/json/JsonLimits.cpp)
# The scene-file reader stands on the scene model, the engine and its time, tweens and layers.
file(GLOB SCENE_FUZZ_SOURCES RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src/platform/assets/*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/scene/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/log/*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/time/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/tween/*.cpp)
menagerie_fuzzer(scene_file_fuzz SceneFileFuzz fuzz/corpus/scene fuzz/SceneFileFuzz.cpp ${SCENE_FUZZ_SOURCES}
                 src/platform/json/JsonLimits.cpp src/platform/storage/RegularFile.cpp
                 src/platform/physics/Layers.cpp src/platform/engine/Engine.cpp)
# The save-text fuzz corpus, replayed by the persistence tests.
target_compile_definitions(menagerie_tests PRIVATE MENAGERIE_SAVE_CORPUS="${CMAKE_SOURCE_DIR}/fuzz/corpus/save")

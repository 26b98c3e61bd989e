# The readers of outside input are fuzzed with libFuzzer, which needs clang; the game itself builds with
# any C++20 compiler. CTest runs each fuzzer for a bounded time on top of its committed corpus.
find_program(MENAGERIE_CLANG clang++)
if(NOT MENAGERIE_CLANG)
  message(STATUS "clang++ not found: the fuzzers are not built")
  return()
endif()

# A fuzzer built with clang from its own list of sources, and a CTest run of it for 30 s. New inputs go
# to the build tree; the committed corpus is only read. With GAME, it also links the game's libraries as
# this build made them, for their component types: only its own sources carry libFuzzer's coverage.
function(menagerie_fuzzer name test corpus)
  cmake_parse_arguments(PARSE_ARGV 3 arg "GAME" "" "")
  set(binary ${CMAKE_BINARY_DIR}/fuzz/${name})
  set(flags -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined)
  # It rebuilds when a header of the src/ folders its sources come from changes, not on every header of
  # the game; each source is its own object, so they build in parallel.
  set(header_patterns)
  foreach(source IN LISTS arg_UNPARSED_ARGUMENTS)
    if(source MATCHES "^src/([^/]+)/")
      list(APPEND header_patterns ${CMAKE_SOURCE_DIR}/src/${CMAKE_MATCH_1}/*.h)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES header_patterns)
  file(GLOB_RECURSE headers ${header_patterns})
  if(arg_GAME)
    list(APPEND headers ${CMAKE_SOURCE_DIR}/app/GameScenes.h)
  endif()
  set(objects)
  foreach(source IN LISTS arg_UNPARSED_ARGUMENTS)
    set(object ${CMAKE_BINARY_DIR}/fuzz/${name}.objects/${source}.o)
    get_filename_component(object_folder ${object} DIRECTORY)
    # Ninja makes an output's folder itself, Make does not. The build's compiler launcher (ccache when
    # installed) caches these objects as it does the rest.
    add_custom_command(
      OUTPUT ${object}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${object_folder}
      COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${MENAGERIE_CLANG} ${flags} ${MENAGERIE_WARNING_FLAGS}
              -I ${CMAKE_SOURCE_DIR}/src -I ${CMAKE_SOURCE_DIR}/app -c ${CMAKE_SOURCE_DIR}/${source} -o ${object}
      DEPENDS ${CMAKE_SOURCE_DIR}/${source} ${headers}
      COMMENT "Building ${source} for the ${name} fuzzer with clang")
    list(APPEND objects ${object})
  endforeach()
  set(libraries)
  set(library_targets)
  if(arg_GAME)
    # The fuzzer's own copies of engine files must win at the link: in the libraries those files stay
    # out of the unity batches, or a batch pulled in for another symbol would define them twice.
    foreach(source IN LISTS arg_UNPARSED_ARGUMENTS)
      if(source MATCHES "^src/")
        set_source_files_properties(${CMAKE_SOURCE_DIR}/${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
    # Each library before the ones it builds on: the reverse of the order they were made in.
    get_property(game GLOBAL PROPERTY MENAGERIE_GAME_LIBRARIES)
    list(REVERSE game)
    set(library_targets app ${game} platform)
    foreach(library IN LISTS library_targets)
      list(APPEND libraries $<TARGET_FILE:${library}>)
    endforeach()
    list(APPEND libraries ${BULLET_LINK_LIBRARIES} ${EPOXY_LINK_LIBRARIES} ${DETOUR_CROWD_LIBRARY}
         ${DETOUR_LIBRARY} ${RECAST_LIBRARY} $<TARGET_LINKER_FILE:SDL2::SDL2> -pthread)
  endif()
  add_custom_command(
    OUTPUT ${binary}
    COMMAND ${MENAGERIE_CLANG} ${flags} ${objects} ${libraries} -o ${binary}
    DEPENDS ${objects} ${library_targets}
    COMMENT "Linking the ${name} fuzzer with clang")
  add_custom_target(${name} ALL DEPENDS ${binary})
  set(work ${CMAKE_BINARY_DIR}/fuzz-corpus/${name})
  file(MAKE_DIRECTORY ${work} ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME ${test} COMMAND ${binary} -max_total_time=30 -timeout=5 -rss_limit_mb=2048 ${work}
                                ${CMAKE_SOURCE_DIR}/${corpus})
  set_tests_properties(${test} PROPERTIES TIMEOUT 120)
endfunction()

menagerie_fuzzer(save_text_fuzz SaveTextFuzz fuzz/corpus/save fuzz/SaveTextFuzz.cpp src/persistence/SaveText.cpp
                 src/persistence/SaveValue.cpp src/persistence/NumberText.cpp src/platform/log/QuotedForMessage.cpp)
menagerie_fuzzer(preferences_text_fuzz PreferencesTextFuzz fuzz/corpus/preferences fuzz/PreferencesTextFuzz.cpp
                 src/platform/storage/PreferencesText.cpp src/platform/json/JsonLimits.cpp)
# The scene-file reader is built with coverage; the scene model, the engine and the game's libraries it
# stands on come as this build made them and bring every component type a scene may name.
file(GLOB SCENE_FUZZ_SOURCES RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src/platform/assets/*.cpp)
menagerie_fuzzer(scene_file_fuzz SceneFileFuzz fuzz/corpus/scene GAME fuzz/SceneFileFuzz.cpp ${SCENE_FUZZ_SOURCES}
                 src/platform/json/JsonLimits.cpp src/platform/storage/RegularFile.cpp)
# The save-text fuzz corpus, replayed by the persistence tests.
target_compile_definitions(menagerie_tests PRIVATE MENAGERIE_SAVE_CORPUS="${CMAKE_SOURCE_DIR}/fuzz/corpus/save")

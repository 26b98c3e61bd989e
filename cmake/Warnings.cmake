# One set of warnings for every target of the project (game, tests, benchmarks, and the fuzzers, which
# take the list in cmake/tests/fuzz.cmake), and errors in every build: a warning that only Release or
# only a fuzzer sees stops the change that made it.
set(MENAGERIE_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Werror)
add_library(menagerie_warnings INTERFACE)
target_compile_options(menagerie_warnings INTERFACE ${MENAGERIE_WARNING_FLAGS})
# GCC 12's false -Wrestrict reports come from its own std::string; cmake/gcc12/StandardString.h
# exempts that header alone, so the check stays on everywhere else.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(menagerie_warnings INTERFACE -include ${CMAKE_CURRENT_LIST_DIR}/gcc12/StandardString.h)
endif()
# A unity batch includes its files, so GCC takes a file's own anonymous-namespace types for a header's
# and reports them (and coroutine frames) as -Wsubobject-linkage; the warning only means anything for
# real headers, which no batch changes.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(menagerie_warnings INTERFACE -Wno-subobject-linkage)
endif()

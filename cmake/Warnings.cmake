# One set of warnings for every target of the project, tests and benchmarks included; the sanitizer
# build, which is the one tests run, turns them into errors.
add_library(menagerie_warnings INTERFACE)
target_compile_options(menagerie_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(MENAGERIE_SANITIZE)
  target_compile_options(menagerie_warnings INTERFACE -Werror)
endif()

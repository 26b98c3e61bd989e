# Each folder under src/ is one library that sees only its own headers and those of what it links.
# A library's include directory is a generated folder in the build tree holding one symbolic link,
# <build>/include/<folder>/<folder> -> src/<folder>, so "idle/IdleManager.h" resolves only for the
# libraries that link idle and an include of a folder a library does not link fails to build.
function(menagerie_layer_includes target folder)
  set(include_root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${include_root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${include_root})
endfunction()

# menagerie_game_library(<folder> LINKS <folder>...): the game folder src/<folder> as a library of the
# same name, built on the libraries it names (platform at the bottom). A new folder adds one such line.
function(menagerie_game_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS")
  if(NOT arg_LINKS)
    message(FATAL_ERROR "menagerie_game_library(${folder}): name what it links, at least platform")
  endif()
  menagerie_sources(sources src/${folder})
  add_library(${folder} STATIC ${sources})
  menagerie_layer_includes(${folder} ${folder})
  target_link_libraries(${folder} PUBLIC ${arg_LINKS} PRIVATE menagerie_warnings)
  set_property(GLOBAL APPEND PROPERTY MENAGERIE_GAME_LIBRARIES ${folder})
endfunction()

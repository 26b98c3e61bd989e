# The layer wall as tests: a file built with the include directories of a lower library that includes
# a header of a folder above it must stop at that include, header not found. Each case builds a one-line
# file of its own (an object library outside the default build), so taking the wall down fails them.
function(menagerie_layer_wall_case lower higher)
  file(GLOB higher_headers RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/${higher}/*.h)
  list(SORT higher_headers)
  list(GET higher_headers 0 header)
  set(name layer_wall_${lower}_${higher})
  set(probe ${CMAKE_BINARY_DIR}/layer-wall/${name}.cpp)
  file(CONFIGURE OUTPUT ${probe} CONTENT "#include \"${header}\"\n")
  # The lower library's own include directories, those of what it links included, without building it.
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${probe})
  target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${lower},INCLUDE_DIRECTORIES>)
  add_test(NAME LayerWall.${lower}.${higher} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${name})
  # GCC's and clang's words for a header that is not on the include path.
  set_tests_properties(LayerWall.${lower}.${higher} PROPERTIES PASS_REGULAR_EXPRESSION
                       "${header}: No such file or directory|'${header}' file not found")
endfunction()

# The engine knows no game; the bottom game folder does not see one that builds on it; nor does a
# folder see the one beside it that it does not link, nor the overlay at the top.
menagerie_layer_wall_case(platform foundation)
menagerie_layer_wall_case(foundation persistence)
menagerie_layer_wall_case(land creatures)
menagerie_layer_wall_case(shop ui)

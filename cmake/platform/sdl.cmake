# Window, keyboard, mouse and touch events. Public, so the executable's window code and the input tests can
# build SDL events; only src/platform includes the headers.
if(NOT TARGET SDL2::SDL2)
  find_package(SDL2 REQUIRED)
endif()
target_link_libraries(platform PUBLIC SDL2::SDL2)

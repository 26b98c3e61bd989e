find_package(SDL2 REQUIRED)
target_link_libraries(platform PUBLIC SDL2::SDL2)

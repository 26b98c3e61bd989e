# stb is header-only; the implementations are compiled once in src/platform/render/StbImplementation.cpp.
find_path(STB_INCLUDE_DIR stb/stb_truetype.h REQUIRED)
target_include_directories(platform PRIVATE ${STB_INCLUDE_DIR})
# The source tree's assets, where the font is found when the game runs from its build folder.
target_compile_definitions(platform PRIVATE MENAGERIE_DEFAULT_ASSETS="${CMAKE_SOURCE_DIR}/assets")

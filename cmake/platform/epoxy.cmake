# OpenGL 3.3 core through libepoxy, which resolves entry points at run time (Mesa's llvmpipe under Xvfb too).
# The browser build has OpenGL ES 3.0 (WebGL 2) from emscripten instead.
if(NOT EMSCRIPTEN)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  target_link_libraries(platform PUBLIC PkgConfig::EPOXY)
endif()

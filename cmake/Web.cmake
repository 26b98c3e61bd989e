# The browser build's libraries: SDL2, Bullet and Recast/Detour built for WebAssembly from Debian's source
# packages, with the header-only libraries beside them, all in the folder scripts/web-deps prints.
set(MENAGERIE_WEB_DEPS "" CACHE PATH "The libraries scripts/web-deps built for the browser")
if(NOT EXISTS "${MENAGERIE_WEB_DEPS}/complete")
  message(FATAL_ERROR "The browser build needs MENAGERIE_WEB_DEPS, the folder scripts/web-deps prints")
endif()
set(web_include ${MENAGERIE_WEB_DEPS}/include)
set(web_lib ${MENAGERIE_WEB_DEPS}/lib)

# No threads in the browser build: the work they do elsewhere runs between frames.
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_include})
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_include})

add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${web_lib}/libSDL2.a
                                            INTERFACE_INCLUDE_DIRECTORIES ${web_include}/SDL2)

add_library(PkgConfig::BULLET INTERFACE IMPORTED)
set_target_properties(PkgConfig::BULLET PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${web_include}/bullet
  INTERFACE_LINK_LIBRARIES "${web_lib}/libBulletDynamics.a;${web_lib}/libBulletCollision.a;${web_lib}/libLinearMath.a")

set(RECAST_INCLUDE_DIR ${web_include} CACHE PATH "" FORCE)
set(RECAST_LIBRARY ${web_lib}/libRecast.a CACHE FILEPATH "" FORCE)
set(DETOUR_LIBRARY ${web_lib}/libDetour.a CACHE FILEPATH "" FORCE)
set(DETOUR_CROWD_LIBRARY ${web_lib}/libDetourCrowd.a CACHE FILEPATH "" FORCE)
set(STB_INCLUDE_DIR ${web_include} CACHE PATH "" FORCE)

# The game catches exceptions (a bad save, a bad scene file); WebAssembly's own exceptions cost least.
# Routines resume one another by tail calls (coroutines' symmetric transfer), which WebAssembly has as a
# feature of its own. Only those: this compiler's other tail calls hand on structures passed by value
# from a stack frame that is already gone (a position arrives as garbage).
add_compile_options(-fwasm-exceptions -mtail-call -fno-optimize-sibling-calls)
add_link_options(-fwasm-exceptions -mtail-call)
# This emscripten's standard library keeps coroutines in std::experimental alone (platform/time/Coroutine.h),
# and its compiler warns at every coroutine that it will drop them; there is nothing else to use here.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The browser build: menagerie.js and menagerie.wasm from emcc, the assets as a preloaded package
# (menagerie.data) and the page beside them, all in one folder a web server can serve as it is.
set(MENAGERIE_WEB_OUTPUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page and its files are written")

add_executable(menagerie app/web/WebMain.cpp)
target_link_libraries(menagerie PRIVATE app menagerie_warnings)
target_include_directories(menagerie PRIVATE app)
set_target_properties(menagerie PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MENAGERIE_WEB_OUTPUT} SUFFIX ".js")
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET menagerie APPEND PROPERTY LINK_DEPENDS ${web_assets} ${CMAKE_SOURCE_DIR}/app/web/sdl-library-functions.txt)
target_link_options(menagerie PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  # WebAssembly has no guard page: a stack that overflows writes over static data instead of stopping.
  # The desktop's 8 MB and more, then.
  -sTOTAL_STACK=16777216 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=0
  -lidbfs.js
  # What SDL's browser sound calls in the page's script, as emscripten's own SDL port asks for it; from a
  # file, since their names begin with a $ that no shell quoting carries through both CMake and Ninja.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/sdl-library-functions.txt"
  "-sEXPORTED_FUNCTIONS=_main,_menagerie_save_now,_menagerie_state,_menagerie_screen_point"
  "-sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString,ccall,addRunDependency,removeRunDependency"
  "--preload-file" "${CMAKE_SOURCE_DIR}/assets@/assets")

# The page's own files are copied whenever they change, not only when the game relinks.
set(web_page_files index.html page.js page.css)
set(web_page_outputs)
foreach(page_file IN LISTS web_page_files)
  add_custom_command(OUTPUT ${MENAGERIE_WEB_OUTPUT}/${page_file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/app/web/${page_file}
                             ${MENAGERIE_WEB_OUTPUT}/${page_file}
                     DEPENDS ${CMAKE_SOURCE_DIR}/app/web/${page_file})
  list(APPEND web_page_outputs ${MENAGERIE_WEB_OUTPUT}/${page_file})
endforeach()
add_custom_target(menagerie_page ALL DEPENDS ${web_page_outputs})

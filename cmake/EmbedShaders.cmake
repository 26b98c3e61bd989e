# Writes a header with each shader source of a folder as a string constant, run as
#   cmake -DSHADER_DIR=<folder> -DOUTPUT=<header> -P EmbedShaders.cmake
# Every <Name>.glsl directly in the folder becomes platform::shaders::k<Name>; files in subfolders are
# shared pieces, pulled in where a source says #include "<path>" (relative to the folder). The sources
# carry no #version line: the program builder puts the one the running context needs in front.

function(expand_includes text_var depth)
  if(depth GREATER 8)
    message(FATAL_ERROR "EmbedShaders: #include nested deeper than 8 files; is there a cycle?")
  endif()
  set(text "${${text_var}}")
  string(REGEX MATCHALL "#include \"[^\"\n]+\"" directives "${text}")
  foreach(directive IN LISTS directives)
    string(REGEX REPLACE "#include \"([^\"\n]+)\"" "\\1" path "${directive}")
    if(NOT EXISTS "${SHADER_DIR}/${path}")
      message(FATAL_ERROR "EmbedShaders: ${path} named by #include is not in ${SHADER_DIR}")
    endif()
    file(READ "${SHADER_DIR}/${path}" piece)
    math(EXPR deeper "${depth} + 1")
    expand_includes(piece ${deeper})
    string(REPLACE "${directive}" "${piece}" text "${text}")
  endforeach()
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

file(GLOB sources RELATIVE "${SHADER_DIR}" "${SHADER_DIR}/*.glsl")
list(SORT sources)
set(header "// Generated at build time by cmake/EmbedShaders.cmake from the renderer's .glsl files; edit those.\n")
string(APPEND header "#pragma once\n\n#include <string_view>\n\nnamespace platform::shaders {\n")
foreach(source IN LISTS sources)
  string(REGEX REPLACE "\\.glsl$" "" name "${source}")
  file(READ "${SHADER_DIR}/${source}" text)
  expand_includes(text 0)
  string(FIND "${text}" ")glsl\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "EmbedShaders: ${source} contains )glsl\", which would end its string early")
  endif()
  string(APPEND header "\ninline constexpr std::string_view k${name} = R\"glsl(${text})glsl\";\n")
endforeach()
string(APPEND header "\n}  // namespace platform::shaders\n")

file(WRITE "${OUTPUT}" "${header}")

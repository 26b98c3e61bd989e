# The renderer's GLSL sources (src/platform/render/shaders/) become string constants in a generated
# header, rebuilt whenever a source changes; the program builder puts the version line in front at run time.
set(MENAGERIE_SHADER_DIR ${CMAKE_SOURCE_DIR}/src/platform/render/shaders)
set(MENAGERIE_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(MENAGERIE_SHADER_HEADER ${MENAGERIE_GENERATED_DIR}/platform/render/ShaderSources.h)
file(GLOB_RECURSE MENAGERIE_SHADER_SOURCES CONFIGURE_DEPENDS ${MENAGERIE_SHADER_DIR}/*.glsl)
add_custom_command(
  OUTPUT ${MENAGERIE_SHADER_HEADER}
  COMMAND ${CMAKE_COMMAND} -DSHADER_DIR=${MENAGERIE_SHADER_DIR} -DOUTPUT=${MENAGERIE_SHADER_HEADER}
          -P ${CMAKE_SOURCE_DIR}/cmake/EmbedShaders.cmake
  DEPENDS ${MENAGERIE_SHADER_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/EmbedShaders.cmake
  COMMENT "Embedding the shader sources")
target_sources(platform PRIVATE ${MENAGERIE_SHADER_HEADER})
target_include_directories(platform PRIVATE ${MENAGERIE_GENERATED_DIR})

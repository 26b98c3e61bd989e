#pragma once

// OpenGL ES 3.0 in the browser (WebGL 2), desktop OpenGL 3.3 core through libepoxy elsewhere.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#pragma once
// The browser draws through WebGL 2, which is GLES 3.0: the engine's GL files, written against
// the desktop's 3.3 core header, get the GLES 3.0 one here (every name they use is in both).
#include <GLES3/gl3.h>

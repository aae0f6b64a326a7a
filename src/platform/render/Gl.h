#pragma once

// OpenGL 3.3 core entry points, linked directly (no loader on the desktop). Code keeps to the
// subset that OpenGL ES 3.0 shares, so the same calls serve phones.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "drawing.h"

#include "video/gl/opengl.h"

void WaitForTheDrawing() { glFinish(); }

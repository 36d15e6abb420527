// The panels' drawers and the help text window's: each draws its widgets'
// textures at their laid-out edges, the hot texture while the widget's
// element (the panels' element table) is hovered. They expect the overlay pass's state:
// orthographic client pixels, texturing and blending on, no depth test, no
// lighting.
#pragma once

#include <GL/gl.h>

// Panel 0 .. 20: a panel of plain captions and buttons (its element table
// gives how many) drawn in item order, the others by their own drawers.
void DrawPanel(int panel);
void DrawTextWindow();

// A caption texture (first row at the top) on a rectangle, and a picture
// (first row at the bottom: previews, pictures read from files).
void DrawCaptionQuad(GLuint texture, double left, double right, double bottom, double top);
void DrawPictureQuad(GLuint texture, double left, double right, double bottom, double top);

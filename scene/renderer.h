// The frame renderer: the one way to show a change. It draws the whole frame
// from scratch in a fixed order (board and pieces, background, setup tray,
// overlay, fade) and swaps the buffers; nothing is drawn incrementally. The
// layers under the pieces (mirror image, board, background) are kept in an
// off-screen image of the window's format and copied into the next frames
// while nothing they show has changed: the same pixels, sample for sample.
#pragma once

// Draws the whole frame in its fixed order and swaps the buffers. Draws
// nothing while the window is minimised or the scene is not loaded.
void RenderFrame();
// Frees the kept layers under the pieces: the next frame draws them anew.
void ForgetKeptLayers();
// Whether the last frame copied the layers under the pieces from the kept
// image (false: it drew them).
bool LastFrameCopiedUnderLayers();

// The background picture over the whole window, behind the board in depth;
// ends with the perspective camera loaded.
void DrawBackground();

// The translation that centres the board, and its inverse.
void ApplyBoardTranslation();
void UndoBoardTranslation();

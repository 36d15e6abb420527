#include "scene/renderer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>
#include <utility>

#include "platform/gl_context.h"
#include "platform/window.h"
#include "rules/board.h"
#include "rules/live_options.h"
#include "scene/board_drawing.h"
#include "scene/board_geometry.h"
#include "scene/camera.h"
#include "scene/frame_state.h"
#include "scene/fullscreen_image.h"
#include "scene/mirror_inputs.h"
#include "scene/model_table.h"
#include "scene/piece_glows.h"
#include "scene/reflection.h"
#include "scene/scene_host.h"
#include "scene/still_frame.h"
#include "scene/textures.h"
#include "scene/tray.h"

#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif

namespace {

// Step 8 for a free square or a lake: the square's highlight.
void DrawSquareHover()
{
    if (!BoardSquareHovered()) return;
    const int owner = g_cellOwner[g_hoverRow[0]][g_hoverRow[1]];
    if (owner == OWNER_EMPTY) DrawSquareHighlight(1);
    if (owner == OWNER_LAKE) DrawSquareHighlight(2);
}

// The GL state and the drawers' own state one pass hands the next: the
// matrices (with the rounding of transforms undone by their inverses), the
// current colour, normal and texture coordinates, the bound texture, the
// switches and settings the passes change.
struct PassState {
    GLfloat modelview[16], projection[16];
    GLint matrixMode, viewport[4], texture, cullMode, blendSrc, blendDst, texEnvMode;
    GLfloat colour[4], normal[4], texCoord[4], clearColour[4], offsetFactor, offsetUnits;
    GLboolean enabled[9], depthWrites;
    int boundTexture, curModel, colourModel, mirrorY;
    GLuint pieceTexName;

    static constexpr GLenum SWITCHES[9] = {GL_DEPTH_TEST, GL_CULL_FACE, GL_LIGHTING,     GL_TEXTURE_2D,
                                           GL_BLEND,      GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL,
                                           GL_COLOR_MATERIAL, GL_MULTISAMPLE};

    static PassState Now()
    {
        PassState s;
        std::memset(&s, 0, sizeof s);  // padding too: the state is compared as bytes
        glGetFloatv(GL_MODELVIEW_MATRIX, s.modelview);
        glGetFloatv(GL_PROJECTION_MATRIX, s.projection);
        glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
        glGetIntegerv(GL_VIEWPORT, s.viewport);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
        glGetIntegerv(GL_CULL_FACE_MODE, &s.cullMode);
        glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
        glGetIntegerv(GL_BLEND_DST, &s.blendDst);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &s.texEnvMode);
        glGetFloatv(GL_CURRENT_COLOR, s.colour);
        glGetFloatv(GL_CURRENT_NORMAL, s.normal);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, s.texCoord);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, s.clearColour);
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &s.offsetFactor);
        glGetFloatv(GL_POLYGON_OFFSET_UNITS, &s.offsetUnits);
        for (int i = 0; i < 9; ++i) s.enabled[i] = glIsEnabled(SWITCHES[i]);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthWrites);
        s.boundTexture = g_boundTexture;
        s.curModel = g_curModel;
        s.colourModel = g_colourModel;
        s.mirrorY = g_mirrorY;
        s.pieceTexName = g_pieceTexName;
        return s;
    }

    void Restore() const
    {
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(modelview);
        glMatrixMode(static_cast<GLenum>(matrixMode));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glCullFace(static_cast<GLenum>(cullMode));
        glBlendFunc(static_cast<GLenum>(blendSrc), static_cast<GLenum>(blendDst));
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, texEnvMode);
        glColor4fv(colour);
        glNormal3fv(normal);
        glTexCoord4fv(texCoord);
        glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        glPolygonOffset(offsetFactor, offsetUnits);
        for (int i = 0; i < 9; ++i) enabled[i] ? glEnable(SWITCHES[i]) : glDisable(SWITCHES[i]);
        glDepthMask(depthWrites);
        g_boundTexture = boundTexture;
        g_curModel = curModel;
        g_colourModel = colourModel;
        g_mirrorY = mirrorY;
        g_pieceTexName = pieceTexName;
    }
};

// Everything the layers under the pieces are drawn from: the mirror image's
// inputs, the state the frame starts from, the options, the last move, the
// board, shadow and piece models, the board's measures and the textures.
MirrorInputs UnderLayerInputs()
{
    MirrorInputs in = MirrorInputs::Current();
    // The state the frame starts from; not the current colour, normal,
    // texture coordinates and texture, the blending and the polygon offset,
    // which every layer sets before it draws with them (and which the overlay
    // and the fade leave differently from frame to frame).
    PassState start = PassState::Now();
    std::memset(start.colour, 0, sizeof start.colour);
    std::memset(start.normal, 0, sizeof start.normal);
    std::memset(start.texCoord, 0, sizeof start.texCoord);
    start.texture = start.blendSrc = start.blendDst = 0;
    start.offsetFactor = start.offsetUnits = 0.0f;
    start.boundTexture = start.curModel = start.colourModel = 0;
    start.pieceTexName = 0;
    in.Add(start);
    in.Add(g_reflectionOn);
    in.Add(g_shadowsOn);
    in.Add(g_lastMoveDirection);
    in.Add(g_lastMove);
    in.Add(g_panelColour);
    in.Add(g_tintR);
    in.Add(g_tintG);
    in.Add(g_tintB);
    for (GLuint name : {g_backgroundTex, g_gridOverlayTex, g_pathMarkerTex[0], g_pathMarkerTex[1], g_pathMarkerTex[2]})
        in.AddTexture(name);
    for (const ModelRecord& m : g_models) in.AddModel(m);
    for (double v : {g_boardMinX, g_boardMaxX, g_boardMinY, g_boardMaxY, g_boardMinZ, g_boardMaxZ, g_boardOffsetX,
                     g_boardOffsetZ})
        in.Add(v);
    in.Add(g_squareFirstVertex);
    in.Add(g_gridLineStart);
    in.Add(g_gridLineEnd);
    return in;
}

// Every layer under the pieces: the mirror pass and the clear, the board
// with its last-move marker and shadows, the mirror image with the grid and
// the faint marker over it, the background and the board's edge quad. Ends
// in board space. The state each of the two board passes (the only ones
// that write depth) starts from goes to beforeBoard and beforeEdge.
void DrawUnderLayers(PassState* beforeBoard, PassState* beforeEdge)
{
    if (g_reflectionOn == 1) {
        ApplyBoardTranslation();
        RenderReflectionTexture();
        UndoBoardTranslation();
    }

    // Depth only: every pixel's colour is written before it is shown, by the
    // board where it stands and by the background (drawn where the depth
    // stayed cleared) everywhere else; whatever the buffer held shows nowhere.
    glClear(GL_DEPTH_BUFFER_BIT);

    ApplyBoardTranslation();
    *beforeBoard = PassState::Now();
    DrawBoard(1);
    if (g_lastMoveDirection > 0) DrawMoveMarker(g_lastMoveDirection, 0);
    if (g_shadowsOn == 1) DrawPieceShadows(1);

    if (g_reflectionOn == 1) {
        UndoBoardTranslation();
        DrawReflection();
        ApplyBoardTranslation();
        DrawGridOverlay();
        if (g_lastMoveDirection > 0) DrawMoveMarker(g_lastMoveDirection, 1);
    }

    UndoBoardTranslation();
    DrawBackground();
    ApplyBoardTranslation();

    *beforeEdge = PassState::Now();
    DrawBoard(2);
}

// The depth the layers under the pieces leave (the kept image holds their
// colours only): the board's mesh and its edge quad drawn again, colours
// masked, each from the state it was drawn from.
void DepthOfUnderLayers(const PassState& beforeBoard, const PassState& beforeEdge)
{
    GLboolean colourWrites[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, colourWrites);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glClear(GL_DEPTH_BUFFER_BIT);
    beforeBoard.Restore();
    DrawBoard(1);
    beforeEdge.Restore();
    DrawBoard(2);
    glColorMask(colourWrites[0], colourWrites[1], colourWrites[2], colourWrites[3]);
}

// The layers under the pieces as the last frame that drew them left them:
// their picture in the window's off-screen image, what they were drawn
// from, the state their board passes started from and the state they handed
// on.
struct KeptUnderLayers {
    bool valid = false;
    MirrorInputs inputs;
    PassState beforeBoard, beforeEdge, left;
};

KeptUnderLayers g_keptUnderLayers;
bool g_lastFrameCopiedUnderLayers = false;

// Puts the kept layers into the back buffer (their depth drawn again) when
// nothing they show has changed and the mirror image has not been forgotten;
// otherwise draws them and keeps them (when the window's image can be had).
void UnderLayers()
{
    KeptUnderLayers& kept = g_keptUnderLayers;
    MirrorInputs inputs = UnderLayerInputs();
    if (kept.valid && kept.inputs == inputs && (g_reflectionOn != 1 || MirrorImageKept()) &&
        PutBackWindowImage()) {
        DepthOfUnderLayers(kept.beforeBoard, kept.beforeEdge);
        kept.left.Restore();
        g_lastFrameCopiedUnderLayers = true;
        return;
    }
    g_lastFrameCopiedUnderLayers = false;
    kept.valid = false;
    DrawUnderLayers(&kept.beforeBoard, &kept.beforeEdge);
    if (!KeepWindowImage()) return;
    kept.inputs = std::move(inputs);
    kept.left = PassState::Now();
    kept.valid = true;
}

}  // namespace

bool LastFrameCopiedUnderLayers()
{
    return g_lastFrameCopiedUnderLayers;
}

void ForgetKeptLayers()
{
    g_keptUnderLayers.valid = false;
    ReleaseWindowImage();
}

void ApplyBoardTranslation()
{
    glTranslated(-g_boardOffsetX, 0.0, g_boardOffsetZ);
}

void UndoBoardTranslation()
{
    glTranslated(g_boardOffsetX, 0.0, -g_boardOffsetZ);
}

void DrawBackground()
{
    int clientWidth = 0, clientHeight = 0;
    ClientSize(&clientWidth, &clientHeight);
    const double width = clientWidth, height = clientHeight;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    glBindTexture(GL_TEXTURE_2D, g_backgroundTex);
    glColor3d(g_panelColour[0], g_panelColour[1], g_panelColour[2]);
    WindowQuad(width, height);
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);

    LoadPerspectiveCamera();
}

void RenderFrame()
{
    if (g_sizeType == static_cast<int>(SIZE_MINIMIZED) || g_sceneReady == 0) return;
    // The device context the main dialog made its context current on.
    const HDC dc = wglGetCurrentDC();
    if (!dc) return;

    glEnable(GL_MULTISAMPLE);

    UnderLayers();

    DrawPieces();
    DrawPieceFaces();
    DrawSquareHover();
    DrawPieceGlows();
    if (g_shadowsOn == 1) DrawPieceShadows(0);

    UndoBoardTranslation();

    if (g_panelVisible[PANEL_FLAG_MENU_MODE] == 0 && g_fadeInProgress == 0 && (g_setupMode == 1 || g_setupMode == 2)) {
        DrawSetupTray();
        DrawPieceTally();
    }
    if (g_hoverTraySlot != -1) DrawTrayHighlight();

    KeepFrameIfAsked();
    g_sceneHost.drawOverlay();

    if (g_fadeInProgress == 1) DrawFullscreenImage(2, g_fadeLevel);

    glFlush();
    SwapBuffers(dc);
    glDisable(GL_MULTISAMPLE);
}

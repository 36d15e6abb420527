/*
 * Draws the 2D layer over the 3D scene: the window's grey border, the menu and caption buttons,
 * then the panels. DrawOverlay switches to an orthographic projection in client pixels with depth
 * testing, depth writes and lighting off. It draws, then turns them back on and reloads the
 * perspective camera for the next 3D drawing. In menu mode the menu backdrop is drawn, then the
 * panels of each visible flag in flag order; after that come the panels shown by state, from
 * PANEL_ONLINE_STATUS up.
 */
#include "interface/overlay.h"

#include <GL/gl.h>

#include "interface/caption_bar.h"
#include "interface/interface_state.h"
#include "interface/layout.h"
#include "interface/panel_drawers.h"
#include "interface/panel_elements.h"
#include "interface/widgets.h"
#include "rules/live_options.h"
#include "scene/camera.h"
#include "scene/frame_state.h"
#include "scene/textures.h"

// The panels are drawn only while this is 1; the frame and caption buttons are drawn either way.
int g_overlayOn = 1;

namespace {

// Untextured, so the caller has to disable GL_TEXTURE_2D first.
void GreyPolygon(double grey, const double (&points)[4][2])
{
    glColor3d(grey, grey, grey);
    glBegin(GL_POLYGON);
    for (const auto& p : points) glVertex2d(p[0], p[1]);
    glEnd();
}

void DrawMenuBackdrop()
{
    // The backdrop is tinted with the panel colour; the edge is drawn over it in white, untinted.
    glColor4d(g_panelColour[0], g_panelColour[1], g_panelColour[2], 1.0);
    DrawPictureQuad(g_menuBackTex, g_menuBackdropLeft, g_menuBackdropRight, g_menuBackdropBottom, g_menuBackdropTop);
    glColor4d(1, 1, 1, 1);
    DrawPictureQuad(g_menuEdgeTex, g_menuBackdropLeft, g_menuBackdropRight, g_menuBackdropBottom, g_menuBackdropTop);
}

void DrawPanels()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A flag equal to 1 means shown; other values count as hidden.
    if (g_panelVisible[PANEL_FLAG_MENU_MODE] == 1) {
        DrawMenuBackdrop();
        // In the order of their flags, the text window between the about and game-over panels.
        for (int entry = PANEL_FLAG_MAIN_MENU; entry < PANEL_FLAG_COUNT; ++entry) {
            if (g_panelVisible[entry] != 1) continue;
            if (entry == PANEL_FLAG_TEXT_WINDOW) DrawTextWindow();
            // Several panels can share a flag, so every panel whose flag is the entry gets drawn.
            for (int panel = 0; panel < PANEL_USED_COUNT; ++panel)
                if (PanelFlagOfPanel(panel) == entry) DrawPanel(panel);
        }
    }
    // The panels shown by state.
    for (int panel = PANEL_ONLINE_STATUS; panel < PANEL_USED_COUNT; ++panel)
        if (PanelShown(panel)) DrawPanel(panel);
    glDisable(GL_BLEND);
}

}  // namespace

void DrawWindowFrame(int clientWidth, int clientHeight)
{
    const double W = clientWidth, H = clientHeight, B = WINDOW_BORDER;
    glDisable(GL_TEXTURE_2D);
    // Each side is a trapezoid from the outer edge to the inset edge, so neighbouring sides meet
    // on the corner diagonals. With the glOrtho below, (0, 0) is the bottom-left corner.
    GreyPolygon(FRAME_GREY_LEFT, {{0, H}, {0, 0}, {B, B}, {B, H - B}});
    GreyPolygon(FRAME_GREY_BOTTOM, {{W - B, B}, {B, B}, {0, 0}, {W, 0}});
    GreyPolygon(FRAME_GREY_TOP, {{W, H}, {0, H}, {B, H - B}, {W - B, H - B}});
    GreyPolygon(FRAME_GREY_RIGHT, {{W, 0}, {W, H}, {W - B, H - B}, {W - B, B}});

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4d(1, 1, 1, 1);
    DrawCaptionQuad(g_menuButtonTexture[g_hoverId == HOVER_MENU_BUTTON ? 1 : 0], g_menuButtonLeft, g_menuButtonRight,
                    g_menuButtonBottom, g_menuButtonTop);
    for (int k = 0; k < CAPTION_BUTTON_COUNT; ++k) {
        const int id = k + 1;
        // Hover ids 1 up match buttons 0 up, and the hot textures follow the normal ones, so
        // button k's hot texture is at CAPTION_BUTTON_COUNT + k.
        const GLuint texture = g_captionButtonTexture[g_hoverId == id ? CAPTION_BUTTON_COUNT + k : k];
        DrawCaptionQuad(texture, g_captionButtonLeft[id], g_captionButtonRight[id], g_captionButtonBottom[id],
                        g_captionButtonTop[id]);
    }
    glDisable(GL_BLEND);
}

void DrawOverlay()
{
    int clientWidth = 0, clientHeight = 0;
    ClientSize(&clientWidth, &clientHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Coordinates are client pixels, with y rising from the bottom.
    glOrtho(0, clientWidth, 0, clientHeight, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    // With depth writes off, the overlay leaves the depth buffer as the scene left it.
    glDepthMask(GL_FALSE);

    DrawWindowFrame(clientWidth, clientHeight);
    if (g_overlayOn == 1) DrawPanels();

    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    LoadPerspectiveCamera();
}

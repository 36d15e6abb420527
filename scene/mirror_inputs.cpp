/*
 * Gathers into one byte record everything a mirror drawing pass reads: the current matrices,
 * viewport, matrix mode, multisampling and reflection alpha, the texture names with their upload
 * stamps, the board and animation state, and the two piece models. Current builds a fresh record
 * from the live globals on each call, with AddModel and AddTexture adding the compound inputs.
 */
#include "scene/mirror_inputs.h"

#include <GL/gl.h>

#include "rules/board.h"
#include "rules/live_options.h"
#include "scene/board_drawing.h"
#include "scene/board_geometry.h"
#include "scene/frame_state.h"
#include "scene/geo_model.h"
#include "scene/mipmaps.h"
#include "scene/textures.h"

#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif

// Adds the vertex count, then every per-vertex array in a fixed order; the order of the Add calls
// sets the layout of the record.
void MirrorInputs::AddModel(const ModelRecord& m)
{
    Add(m.vertexCount);
    AddVector(m.texSlot);
    AddVector(m.polyStart);
    for (const std::vector<double>* v : {&m.normalX, &m.normalY, &m.normalZ, &m.posX, &m.posY, &m.posZ, &m.colourR,
                                         &m.colourG, &m.colourB, &m.texS, &m.texT})
        AddVector(*v);
}

void MirrorInputs::AddTexture(unsigned int name)
{
    Add(name);
    // The stamp grows each time UploadMipmaps gives this texture a new picture, so the record
    // changes even when the name stays the same; a texture never uploaded that way adds 0.
    Add(TextureUploadStamp(name));
}

MirrorInputs MirrorInputs::Current()
{
    MirrorInputs in;
    in.m_bytes.reserve(16384);

    // Where and how the pass draws.
    GLfloat modelview[16], projection[16];
    GLint viewport[4], matrixMode = 0;
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    in.Add(modelview);
    in.Add(projection);
    in.Add(viewport);
    in.Add(matrixMode);
    in.Add(glIsEnabled(GL_MULTISAMPLE));
    in.Add(g_reflectionAlpha);

    // The textures: their names, and when each last got its picture.
    in.Add(g_sceneTex);
    in.AddVector(g_modelTex);
    in.Add(g_rankTex);
    // The names were added as whole arrays above; this adds each texture again with its stamp.
    for (GLuint name : g_modelTex) in.AddTexture(name);
    for (GLuint name : g_rankTex) in.AddTexture(name);

    // The pieces, where they stand, and how each is drawn.
    in.Add(g_cellOwner);
    in.Add(g_cellRank);
    in.Add(g_squareX);
    in.Add(g_squareZ);
    in.Add(g_setupPhase);
    in.Add(g_revealRow);
    in.Add(g_hoverRow);
    in.Add(g_selectedRow);
    in.Add(g_pieceAnimState);
    in.Add(g_animFromRow);
    in.Add(g_animToRow);
    in.Add(g_dropRow);
    in.Add(g_dropCol);
    in.Add(g_battlePlayerRow);
    in.Add(g_battleOpponentRow);
    in.Add(g_showBattlePlayer);
    in.Add(g_showBattleOpponent);
    in.Add(g_animOffset);
    in.Add(g_hoverScale);
    in.Add(g_selectScale);
    in.Add(g_polygonOffset);

    // The two piece models (sizes and colours change with the options).
    for (int n : {MODEL_PIECE_FACE, MODEL_PIECE_BACK}) in.AddModel(g_models[n]);
    return in;
}

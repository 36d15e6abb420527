/*
 * Keeps the option panels' edited copies of the options and moves the live options to and from the
 * one-line options file. kFields fixes the order of the 30 values: ReadConfigValues fills them
 * from a stream and ConfigLine writes them space-separated, both in the classic locale. LoadConfig
 * reads the file, builds the language list, then sanitises, because the language check needs the
 * language count. ApplyOptions copies the edited values into the live ones, then rescales the
 * piece models and retints and rebuilds what reads them. The slider helpers convert between option
 * values and knob pixel offsets.
 */
#include "interface/options.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>

#include "interface/language.h"
#include "interface/panel_textures.h"
#include "platform/files.h"
#include "platform/program_folder.h"
#include "scene/board_geometry.h"
#include "scene/geo_model.h"
#include "scene/textures.h"
#include "scene/tray_geometry.h"

// Start values equal those ResetEditedOptions restores; change both together.
int g_editAiQuickSearch = 0;
int g_editAiLevel2 = 1;
int g_editAiLevel3 = 0;
int g_editSpareOption1 = 1;
int g_editComputerMovesFirst = 0;
double g_editPieceScale = 2.05;
int g_editAnimationsOn = 1;
double g_editReflectionAlpha = 0.31;
int g_editPieceBrightness = 60;
int g_editShadowsOn = 1;
int g_editReflectionOn = 1;
int g_editSpareOption2 = 1;
int g_editSpareOption3 = 1;
int g_editSpareOption4 = 1;
double g_editTintR[4] = {TINT_R_DEFAULT[0], TINT_R_DEFAULT[1], TINT_R_DEFAULT[2], TINT_R_DEFAULT[3]};
double g_editTintG[4] = {TINT_G_DEFAULT[0], TINT_G_DEFAULT[1], TINT_G_DEFAULT[2], TINT_G_DEFAULT[3]};
double g_editTintB[4] = {TINT_B_DEFAULT[0], TINT_B_DEFAULT[1], TINT_B_DEFAULT[2], TINT_B_DEFAULT[3]};

// Sets the same values as the initialisers above, with the tints from SetDefaultTints.
void ResetEditedOptions()
{
    g_editAiQuickSearch = g_editAiLevel3 = g_editComputerMovesFirst = 0;
    g_editAiLevel2 = g_editSpareOption1 = g_editAnimationsOn = g_editShadowsOn = g_editReflectionOn = 1;
    g_editSpareOption2 = g_editSpareOption3 = g_editSpareOption4 = 1;
    g_editPieceScale = 2.05;
    g_editReflectionAlpha = 0.31;
    g_editPieceBrightness = 60;
    SetDefaultTints(g_editTintR, g_editTintG, g_editTintB);
}

namespace {

const char* const kConfigName = "/konfig.ini";

// The 30 fields in file order; every read, write and check walks this list.
struct Field {
    // Exactly one of the two pointers is set in each entry; readers and writers test asInt first.
    int* asInt;
    double* asDouble;
};

// Reading is by position: entry 0 is the language, 6 and 8 the piece scale and reflection alpha,
// 15 to 26 the R, G, B tints of slots 0, 1, 2 and COLOUR_PANEL, and 27 to 29 the panel colour.
// Reordering breaks existing files.
const Field kFields[30] = {
    {&g_language[0], nullptr}, {&g_aiQuickSearch, nullptr}, {&g_aiLevel2, nullptr},
    {&g_aiLevel3, nullptr}, {&g_spareOption1, nullptr}, {&g_computerMovesFirst, nullptr},
    {nullptr, &g_pieceScale}, {&g_animationsOn, nullptr}, {nullptr, &g_reflectionAlpha},
    {&g_pieceBrightness, nullptr}, {&g_shadowsOn, nullptr}, {&g_reflectionOn, nullptr},
    {&g_spareOption2, nullptr}, {&g_spareOption3, nullptr}, {&g_spareOption4, nullptr},
    {nullptr, &g_tintR[0]}, {nullptr, &g_tintG[0]}, {nullptr, &g_tintB[0]},
    {nullptr, &g_tintR[1]}, {nullptr, &g_tintG[1]}, {nullptr, &g_tintB[1]},
    {nullptr, &g_tintR[2]}, {nullptr, &g_tintG[2]}, {nullptr, &g_tintB[2]},
    {nullptr, &g_tintR[COLOUR_PANEL]}, {nullptr, &g_tintG[COLOUR_PANEL]}, {nullptr, &g_tintB[COLOUR_PANEL]},
    {nullptr, &g_panelColour[0]}, {nullptr, &g_panelColour[1]}, {nullptr, &g_panelColour[2]},
};

// In the player's config folder; made when the file is written.
CString ConfigPath(bool forWriting = false)
{
    return CString(UserFilePath(UserFolder::Config, kConfigName, forWriting));
}

void KeepSwitch(int& value, int fallback)
{
    // Any other value, such as 2 or -1, becomes the fallback.
    if (value != 0 && value != 1) value = fallback;
}

void KeepInRange(double& value, double low, double high, double fallback)
{
    // A NaN fails both comparisons, so only the isfinite test catches it.
    if (!std::isfinite(value) || value < low || value > high) value = fallback;
}

void KeepColour(double& value, double fallback)
{
    KeepInRange(value, 0.0, 1.0, fallback);
}

}  // namespace

void ReadConfigValues(std::istream& in)
{
    // The classic locale makes a value such as 0.31 parse with a point whatever the global locale
    // is.
    in.imbue(std::locale::classic());
    for (const Field& field : kFields) {
        // The first value that cannot be read ends the reading; the fields
        // after it keep what they hold.
        bool read = field.asInt ? ReadValue(in, *field.asInt) : ReadValue(in, *field.asDouble);
        if (!read) return;
    }
}

std::string ConfigLine()
{
    std::ostringstream out;
    // The default precision of six significant digits writes 2.05 as 2.05 and 1/3 as 0.333333.
    out.imbue(std::locale::classic());
    for (int i = 0; i < 30; ++i) {
        // Single spaces between values and none at the end keep the file one line.
        if (i > 0) out << ' ';
        if (kFields[i].asInt) out << *kFields[i].asInt;
        else out << *kFields[i].asDouble;
    }
    return out.str();
}

void SanitiseOptions(int languageCount)
{
    // Languages 1 to languageCount - 1 are kept and anything else becomes 0. With three language
    // files, languageCount is 4, so 4 becomes 0.
    if (g_language[0] < 1 || g_language[0] > languageCount - 1) g_language[0] = 0;
    KeepSwitch(g_aiQuickSearch, 0);
    KeepSwitch(g_aiLevel2, 1);
    KeepSwitch(g_aiLevel3, 0);
    KeepSwitch(g_spareOption1, 1);
    KeepSwitch(g_computerMovesFirst, 0);
    KeepSwitch(g_animationsOn, 1);
    KeepSwitch(g_shadowsOn, 1);
    KeepSwitch(g_reflectionOn, 1);
    KeepSwitch(g_spareOption2, 1);
    KeepSwitch(g_spareOption3, 1);
    KeepSwitch(g_spareOption4, 1);
    // A non-positive or non-finite scale first becomes 2.05; any other value is clamped to the
    // slider range, so 5.0 becomes 2.1 rather than the default.
    if (!std::isfinite(g_pieceScale) || g_pieceScale <= 0.0) g_pieceScale = 2.05;
    g_pieceScale = std::fmin(std::fmax(g_pieceScale, PIECE_SCALE_MIN), PIECE_SCALE_MAX);
    KeepInRange(g_reflectionAlpha, 0.0, 1.0, 0.31);
    if (g_pieceBrightness < 0 || g_pieceBrightness > 100) g_pieceBrightness = 60;
    for (int slot = 0; slot < 4; ++slot) {
        KeepColour(g_tintR[slot], TINT_R_DEFAULT[slot]);
        KeepColour(g_tintG[slot], TINT_G_DEFAULT[slot]);
        KeepColour(g_tintB[slot], TINT_B_DEFAULT[slot]);
    }
    for (int c = 0; c < 3; ++c) KeepColour(g_panelColour[c], PANEL_COLOUR_DEFAULT[c]);
}

void LoadConfig()
{
    // Cleared first so that a missing file, or an unreadable first value, leaves the language at
    // 0.
    g_language[0] = 0;
    const CString path = ConfigPath();
    if (FileExists(path.str())) {
        std::ifstream in(path.GetString());
        ReadConfigValues(in);
    }
    // Must come before SanitiseOptions, which checks the language against g_languageCount.
    BuildLanguageList();
    SanitiseOptions(g_languageCount);
}

bool SaveConfig()
{
    return WriteFileAtomically(ConfigPath(true).str(), ConfigLine());
}

void SetStartupOptionDefaults()
{
    g_pieceScale = 2.05;
    g_reflectionAlpha = 0.31;
    SetDefaultTints(g_tintR, g_tintG, g_tintB);
}

void ScalePieceModels()
{
    // The slider keeps the scale in its range; anything else leaves the
    // models as they are rather than dividing by it.
    if (!std::isfinite(g_pieceScale) || !(g_pieceScale > 0.0)) return;
    // Models 1 to 4 take X, Y, Z from g_unscaledPieceVertices at 3 * (n - 1): model 1 uses 0 to 2,
    // model 2 uses 3 to 5, and so on.
    for (int n = 1; n <= 4; ++n) {
        ModelRecord& m = g_models[n];
        const std::vector<double>* unscaled = &g_unscaledPieceVertices[3 * (n - 1)];
        std::vector<double>* scaled[3] = {&m.posX, &m.posY, &m.posZ};
        for (int axis = 0; axis < 3; ++axis) {
            const std::vector<double>& from = unscaled[axis];
            std::vector<double>& to = *scaled[axis];
            // Only the shorter length is written, so a size mismatch never writes past the model's
            // arrays.
            const size_t count = std::min(from.size(), to.size());
            // A larger scale draws smaller pieces: a vertex at 2.1 with scale 2.1 becomes 1.0.
            for (size_t i = 0; i < count; ++i) to[i] = from[i] / g_pieceScale;
        }
    }
    // Comes after the vertices, from which the tally quad is taken.
    ComputeTallyQuad();
}

void ApplyOptions()
{
    g_aiQuickSearch = g_editAiQuickSearch;
    g_aiLevel2 = g_editAiLevel2;
    g_aiLevel3 = g_editAiLevel3;
    g_spareOption1 = g_editSpareOption1;
    g_computerMovesFirst = g_editComputerMovesFirst;
    g_pieceScale = g_editPieceScale;
    g_animationsOn = g_editAnimationsOn;
    g_reflectionAlpha = g_editReflectionAlpha;
    g_pieceBrightness = g_editPieceBrightness;
    g_shadowsOn = g_editShadowsOn;
    g_reflectionOn = g_editReflectionOn;
    g_spareOption2 = g_editSpareOption2;
    g_spareOption3 = g_editSpareOption3;
    g_spareOption4 = g_editSpareOption4;
    for (int slot = 0; slot < 4; ++slot) {
        g_tintR[slot] = g_editTintR[slot];
        g_tintG[slot] = g_editTintG[slot];
        g_tintB[slot] = g_editTintB[slot];
    }
    // The panel colour follows colour slot COLOUR_PANEL, so the two agree after applying.
    g_panelColour[0] = g_tintR[COLOUR_PANEL];
    g_panelColour[1] = g_tintG[COLOUR_PANEL];
    g_panelColour[2] = g_tintB[COLOUR_PANEL];

    // These run after all the copies because they read the live values just set.
    ScalePieceModels();
    ApplySideTint(1);
    ApplySideTint(2);
    RebuildPanelTextures(1);
    BuildPieceTextures(0);
}

int PieceScaleSliderOffset(double pieceScale)
{
    // A scale of 2.1 gives offset 0 and PIECE_SCALE_MIN gives 284. lround turns 2.05, whose
    // product is about 71, into 71 even if the product lands just under it.
    return static_cast<int>(std::lround((PIECE_SCALE_MAX - pieceScale) * 1420.0));
}

double PieceScaleFromSlider(int offset)
{
    // Inverse of the above: offset 71 gives 2.1 - 0.05 = 2.05.
    return PIECE_SCALE_MAX - offset / 1420.0;
}

int ReflectionSliderOffset(double alpha)
{
    // An alpha of 0.31 gives 79.05, rounded to 79, and 79 / 255 is about 0.3098.
    return static_cast<int>(std::lround(255.0 * alpha));
}

double ReflectionFromSlider(int offset)
{
    return offset / 255.0;
}

int BrightnessSliderOffset(int brightness)
{
    // Truncates toward zero: 100 gives 256.41, so 256, and 0 gives 0.
    return static_cast<int>(brightness / 0.39);
}

int BrightnessFromSlider(int offset)
{
    return static_cast<int>(offset * 0.39);
}

int ColourEditValue(double colour)
{
    // 1.0 gives 255, and 0.5 gives 127.5, which lround rounds away from zero to 128.
    return static_cast<int>(std::lround(255.0 * colour));
}

// The data generator: writes every binary data file of the program folder.
// Each part returns false (after a message on stderr) when it cannot write.
#pragma once

#include <string>

struct GenContext {
    std::string programDir;   // the program folder
    std::string fontRegular;  // DejaVu Sans
    std::string fontBold;     // DejaVu Sans Bold
};

bool GenerateModels(const GenContext& ctx);
bool GeneratePictures(const GenContext& ctx);
// The desktop icons, <dir>/<size>x<size>/apps/velmonar.png for 16 to 256 pixels:
// the marshal's face on a rounded piece.
bool GenerateIcons(const std::string& dir, const std::string& fontBold);
bool GenerateSounds(const GenContext& ctx);
bool GenerateFont(const GenContext& ctx);
bool GenerateDialogBitmaps(const GenContext& ctx);

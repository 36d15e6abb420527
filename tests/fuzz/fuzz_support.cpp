/*
 * Gives each fuzz target a private program folder, writes its input there as a file, and records
 * message boxes instead of showing them. EnterProgramFolder has to run first: it installs both box
 * hooks and points g_appDir at the target's folder, and WriteFuzzInput builds its paths from
 * g_appDir. g_boxes is shared by RecordBox, ShownBoxes and ResetFuzzBoxes, and keeps counting
 * until a reset.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/program_folder.h"
#include "platform/message_box.h"
#include "scene/dib_image.h"
#include "tests/support/player_folders.h"
#include "tests/support/temp_folder.h"

namespace {

FuzzBoxes g_boxes;

// Returns IDOK so the caller carries on as if the box had been clicked; count tallies every box,
// but only the last text and caption are kept.
int RecordBox(const char* text, const char* caption, UINT)
{
    ++g_boxes.count;
    g_boxes.text = text;
    g_boxes.caption = caption;
    return IDOK;
}

}  // namespace

std::string EnterProgramFolder(const char* target)
{
    // Static, so it is made once per process and shared by every target; each target only adds its
    // own subfolder.
    static const TempFolder process("velmonar-fuzz");  // removed at exit
    FuzzCheck(!process.Path().empty(), "a private folder is made");
    // No box waits for a click.
    g_messageBoxHook = RecordBox;
    g_pictureMessageBox = [](void*, const char* text, const char* caption, UINT type) {
        return RecordBox(text, caption, type);
    };
    const std::string folder = process.Path() + "/" + target;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    g_appDir = folder.c_str();
    UsePlayerFolders(folder + "/player");  // the options, saves and recent list go there
    return folder;
}

std::string WriteFuzzInput(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = g_appDir.str() + "/" + name;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    // Checked after close, so a failure while flushing also counts.
    FuzzCheck(!out.fail(), "the input file could be written");
    return path;
}

const FuzzBoxes& ShownBoxes()
{
    return g_boxes;
}

void ResetFuzzBoxes()
{
    // Assigning a fresh FuzzBoxes sets count back to 0 and empties both strings.
    g_boxes = FuzzBoxes();
}

void FuzzCheck(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "velmonar fuzz: broken promise: %s\n", what);
    std::abort();
}

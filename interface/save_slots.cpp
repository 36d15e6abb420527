/*
 * Lists, writes and loads the six numbered save files of the game position. Saving captures the
 * live board and counters into a SavedGameFile, formats it as text in the classic locale and
 * writes it atomically. Listing reads each slot file only to find the label the save and load
 * panels show. Loading reads and fully checks a file before any live state changes, may show a
 * confirmation prompt, then copies the position in with a staged reveal, recounts the pieces and
 * forgets the move history. The pending slot and row carry a choice from a panel button to the
 * prompt's yes, which calls back with force 1.
 */
#include "interface/save_slots.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "interface/confirm_panels.h"
#include "interface/font.h"
#include "interface/interface_state.h"
#include "online/game_client.h"
#include "online/session.h"
#include "online/online_state.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/program_folder.h"
#include "platform/sound.h"
#include "rules/battle.h"
#include "rules/board.h"
#include "rules/live_options.h"
#include "rules/plans.h"
#include "rules/rules_host.h"
#include "rules/search.h"
#include "scene/frame_state.h"

// SaveGame compares a slot's listed label with this text to tell an empty slot from a used one.
const char* const EMPTY_SLOT_LABEL = "---Пусто---";
// Used for a slot file that exists but is refused or unlabelled, and by SlotCaption for a label
// the font draws as nothing.
const char* const DAMAGED_SLOT_LABEL = "?";

CString g_saveLabel;
// Index 0 of each array is unused, because slots and rows run from 1 to SAVE_SLOT_COUNT (6).
CString g_saveSlotLabel[7];
CString g_loadSlotFile[7];
CString g_loadSlotLabel[7];
// Starting at 7 lets ValidLoadRow accept rows 1..6 until ListLoadSlots sets the real count.
int g_loadListCount = 7;
int g_pendingSaveSlot = 0;
int g_pendingLoadSlot = 0;

void ResetSaveSlotState()
{
    g_saveLabel = "";
    for (int n = 0; n < 7; ++n) g_saveSlotLabel[n] = g_loadSlotFile[n] = g_loadSlotLabel[n] = "";
    g_loadListCount = 7;
    g_pendingSaveSlot = g_pendingLoadSlot = 0;
}

namespace {

std::time_t CurrentTime() { return std::time(nullptr); }

}  // namespace

// Replaceable so that tests get a fixed save label; SaveGame calls it once per save.
std::time_t (*g_saveClock)() = CurrentTime;
// Called after each reveal step with the part of the 50 ms step that is left.
void (*g_revealPause)(DWORD milliseconds) = Sleep;

namespace {

// Passed to ReadWholeFileBytes; a larger file does not come back as FileRead::Read, so it lists as
// damaged and never loads.
constexpr size_t SAVE_FILE_MAX_BYTES = 1 << 20;  // a real save is a few kilobytes
// Upper bound that loaded knowledge is clamped to; values above it are cut, not refused.
constexpr float KNOWLEDGE_MAX = 1.0000001f;
// Highest plan tag CheckCells accepts, so tags run from 0 to 100.
constexpr int MAX_PLAN_TAG = 100;
// Target length of each reveal step: a step whose drawing took 20 ms waits 30 ms more.
constexpr DWORD REVEAL_STEP_MS = 50;

// The eight lake squares are x in 3, 4, 7 or 8 with y 5 or 6; a saved cell there must hold
// OWNER_LAKE with RANK_EMPTY.
bool IsLakeCell(int x, int y)
{
    return (y == 5 || y == 6) && (x == 3 || x == 4 || x == 7 || x == 8);
}

// The saves live in the player's data folder, made when a save is written.
std::string SaveFolder(bool forWriting = false) { return UserFilePath(UserFolder::Data, "/save", forWriting); }
// Called without the writing flag, so unlike SaveFolder(true) it never asks for the folder to be
// made.
std::string SaveFilePath(const std::string& file) { return UserFilePath(UserFolder::Data, "/save/" + file); }
// Slot n's file is n.sav, so slot 3 is /save/3.sav.
std::string SlotPath(int slot) { return SaveFilePath(std::to_string(slot) + ".sav"); }

// Notices are Russian when the first language entry is 1, and English otherwise.
bool RussianNotices() { return g_language[0] == 1; }

void ShowSaveNotice(const char* russian, const char* english)
{
    // AfxMessageBox is modal, so the caller waits until the player closes the box.
    AfxMessageBox(RussianNotices() ? russian : english, MB_ICONHAND);
}

// The marker (any first non-blank character) and the rest of its line, cut
// to SAVE_LABEL_MAX. False at the end of input; marker is 0 when there is none.
bool ReadLabelLine(std::istream& in, char& marker, std::string& label)
{
    marker = 0;
    label.clear();
    // Extracting a char skips leading whitespace, so an input of only blanks gives false with
    // marker still 0.
    if (!(in >> marker)) return false;
    return ReadLimitedLine(in, label, SAVE_LABEL_MAX);
}

// The label a slot is listed with: the save's own when the file is a sound
// save with a label, DAMAGED_SLOT_LABEL when it has none or cannot be read or
// would be refused (too large, cut, garbage), so that it keeps its row and
// its button. False only when the slot holds no file.
bool ReadSlotLabel(const std::string& path, CString& label)
{
    std::string bytes;
    // A file over SAVE_FILE_MAX_BYTES, or one that fails to read, returns something other than
    // FileRead::Read.
    const FileRead read = ReadWholeFileBytes(path, bytes, SAVE_FILE_MAX_BYTES);
    // Only a file that is missing returns false; a read failure on a file that still exists keeps
    // the slot listed as damaged.
    if (read == FileRead::Failed && !FileExists(path)) return false;
    SavedGameFile game;
    // Uses the same read and parse as loading, so a slot listed with its own label is one that
    // loads.
    const bool sound = read == FileRead::Read && ParseSavedGame(bytes, game);
    label = sound && !game.label.IsEmpty() ? game.label : CString(DAMAGED_SLOT_LABEL);
    return true;
}

// --- reading ---

bool ReadCells(std::istream& in, SavedGameFile& game)
{
    // Values come in the order FormatSavedGame writes them, x outer and y inner with four per
    // cell; any failed extraction, including running out of input, refuses the whole file.
    for (int x = 1; x <= 10; ++x) {
        for (int y = 1; y <= 10; ++y) {
            if (!ReadValue(in, game.owner[x][y]) || !ReadValue(in, game.rank[x][y]) ||
                !ReadValue(in, game.tag[x][y]) || !ReadValue(in, game.knowledge[x][y]))
                return false;
        }
    }
    return true;
}

bool ReadCounters(std::istream& in, SavedGameFile& game)
{
    // ok short-circuits, so no further values are read after the first failure.
    bool ok = ReadValue(in, game.direction);
    for (int& v : game.lastMove) ok = ok && ReadValue(in, v);
    for (int& v : game.revealRow) ok = ok && ReadValue(in, v);
    for (int& v : game.trayCount) ok = ok && ReadValue(in, v);
    return ok;
}

bool ValidCell(int x, int y, int owner, int rank)
{
    // OWNER_SELECTED is not accepted anywhere, which is why CaptureSavedGame stores a selected
    // piece as the player's.
    if (IsLakeCell(x, y)) return owner == OWNER_LAKE && rank == RANK_EMPTY;
    if (owner == OWNER_EMPTY) return rank == RANK_EMPTY;
    return (owner == OWNER_PLAYER || owner == OWNER_COMPUTER) && rank >= 0 && rank < RANK_KINDS;
}

// Owners, ranks, tags and the pieces of each side; knowledge made finite and clamped.
bool CheckCells(SavedGameFile& game)
{
    int count[3][RANK_KINDS] = {};
    for (int x = 1; x <= 10; ++x) {
        for (int y = 1; y <= 10; ++y) {
            const int owner = game.owner[x][y], rank = game.rank[x][y];
            if (!ValidCell(x, y, owner, rank)) return false;
            if (game.tag[x][y] < 0 || game.tag[x][y] > MAX_PLAN_TAG) return false;
            float& k = game.knowledge[x][y];
            // Non-finite knowledge refuses the file; finite values are clamped in place, so -0.5
            // becomes 0 and 2 becomes KNOWLEDGE_MAX.
            if (!std::isfinite(k)) return false;
            k = std::clamp(k, 0.0f, KNOWLEDGE_MAX);
            if (owner == OWNER_PLAYER || owner == OWNER_COMPUTER) {
                // More pieces of one rank for one side than PIECE_SET allows refuses the file, so
                // two of a rank whose set holds one fail.
                if (++count[owner][rank] > PIECE_SET[rank]) return false;
            }
        }
    }
    return true;
}

bool OnBoard(int v) { return v >= 1 && v <= 10; }

// Direction, last move, revealed piece and tray; a direction the move does
// not have is dropped.
bool CheckCounters(SavedGameFile& game)
{
    // Directions 0..4 are accepted, and 0 is also the value a mismatched direction is reset to
    // below.
    if (game.direction < 0 || game.direction > 4) return false;
    const int* m = game.lastMove;
    // All four values zero means there is no move yet; otherwise every coordinate must be on the
    // board, so a move such as 0 0 3 4 is refused.
    const bool noMove = m[0] == 0 && m[1] == 0 && m[2] == 0 && m[3] == 0;
    if (!noMove && !(OnBoard(m[0]) && OnBoard(m[1]) && OnBoard(m[2]) && OnBoard(m[3]))) return false;
    // A direction that does not match the move is repaired, not refused.
    if (game.direction != MoveDirection(m[0], m[1], m[2], m[3])) game.direction = 0;
    // The revealed square follows the same rule: both values zero, or both on the board.
    const bool noReveal = game.revealRow[0] == 0 && game.revealRow[1] == 0;
    if (!noReveal && !(OnBoard(game.revealRow[0]) && OnBoard(game.revealRow[1]))) return false;
    for (int r = 0; r < RANK_KINDS; ++r)
        if (game.trayCount[r] < 0 || game.trayCount[r] > PIECE_SET[r]) return false;
    return true;
}

// --- loading ---

bool ValidLoadRow(int row) { return row >= 1 && row < g_loadListCount && row <= SAVE_SLOT_COUNT; }

void ShowLoadPrompt(int row)
{
    // The prompt's yes calls LoadGame again with this row and force 1.
    g_pendingLoadSlot = row;
    // SlotCaption makes sure a label that draws as nothing still gives the prompt visible text.
    BuildPromptTextures(PANEL_LOAD_CONFIRM, SlotCaption(g_loadSlotLabel[row]));
    LayoutPromptPanel(PANEL_LOAD_CONFIRM);
    // The prompt replaces the load list instead of stacking over it.
    g_panelVisible[PANEL_FLAG_LOAD_LIST] = 0;
    g_panelVisible[PANEL_FLAG_LOAD_CONFIRM] = 1;
    g_rulesHost.renderFrame();
}

void CloseLoadPanels()
{
    // Menu mode is cleared as well, so after a load, or after a refused file, the board shows
    // without the menu.
    g_panelVisible[PANEL_FLAG_MENU_MODE] = 0;
    g_panelVisible[PANEL_FLAG_LOAD_LIST] = 0;
    g_panelVisible[PANEL_FLAG_LOAD_CONFIRM] = 0;
}

void TakeCounters(const SavedGameFile& game)
{
    g_lastMove = MoveRecord{game.lastMove[0], game.lastMove[1], game.lastMove[2], game.lastMove[3]};
    g_revealRow[0] = game.revealRow[0];
    g_revealRow[1] = game.revealRow[1];
    for (int r = 0; r < RANK_KINDS; ++r) g_trayCount[r] = game.trayCount[r];
    // The reachable marks are cleared to -1 so nothing computed for the old position carries over.
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y) g_reachable[x][y] = -1;
}

void ClearPair(int* pair) { pair[0] = pair[1] = 0; }

void TakeCell(const SavedGameFile& game, int x, int y)
{
    g_cellOwner[x][y] = game.owner[x][y];
    g_cellRank[x][y] = game.rank[x][y];
    g_pieceTag[x][y] = game.tag[x][y];
    g_knowledge[x][y] = game.knowledge[x][y];
}

// A cell and its mirror images across both middle lines.
void TakeMirroredCell(const SavedGameFile& game, int x, int y)
{
    // For (2,3) this sets (2,3), (9,3), (2,8) and (9,8).
    TakeCell(game, x, y);
    TakeCell(game, 11 - x, y);
    TakeCell(game, x, 11 - y);
    TakeCell(game, 11 - x, 11 - y);
}

// The saved position comes on group by group: the corners, then ten steps of
// twelve cells, about 50 ms each.
void RevealPosition(const SavedGameFile& game)
{
    // The four corners come first, together in one frame.
    TakeCell(game, 1, 1);
    TakeCell(game, 10, 10);
    TakeCell(game, 1, 10);
    TakeCell(game, 10, 1);
    g_rulesHost.renderFrame();
    // d and e walk the ten pairs with 1 <= d < e <= 5. The step d=1, e=2 takes (1,2), (2,1) and
    // (2,2) with their mirrors; diagonal cells are taken again in later steps with the same
    // values.
    for (int d = 1; d <= 4; ++d) {
        for (int e = d + 1; e <= 5; ++e) {
            const DWORD start = GetTickCount();
            TakeMirroredCell(game, d, e);
            TakeMirroredCell(game, e, d);
            TakeMirroredCell(game, e, e);
            g_rulesHost.renderFrame();
            // Unsigned DWORD subtraction keeps the elapsed time right across a GetTickCount wrap.
            const DWORD taken = GetTickCount() - start;
            // Only the rest of the step is paused, so a slow frame does not lengthen the reveal
            // further.
            if (taken < REVEAL_STEP_MS) g_revealPause(REVEAL_STEP_MS - taken);
        }
    }
}

void RecountPieces()
{
    // Each side's marshal flag and per-rank counts are derived from the board, not stored in the
    // file.
    g_playerMarshalAlive = 0;
    g_computerMarshalAlive = 0;
    for (int side = 1; side <= 2; ++side)
        for (int r = 0; r < RANK_KINDS; ++r) g_piecesLeft[side][r] = 0;
    for (int x = 1; x <= 10; ++x) {
        for (int y = 1; y <= 10; ++y) {
            const int owner = g_cellOwner[x][y], rank = g_cellRank[x][y];
            if (owner != OWNER_PLAYER && owner != OWNER_COMPUTER) continue;
            g_piecesLeft[owner][rank] += 1;
            if (rank == RANK_MARSHAL) (owner == OWNER_PLAYER ? g_playerMarshalAlive : g_computerMarshalAlive) = 1;
        }
    }
}

// The repetition rule and the computer's memory start afresh, as in a new game.
void ForgetMoveHistory()
{
    for (int side = 1; side <= 2; ++side) {
        g_moveHistory[side][0] = NO_LAST_MOVE;
        g_moveHistory[side][1] = NO_PREVIOUS_MOVE;
        g_forbiddenMove[side] = NO_FORBIDDEN_MOVE;
    }
    ResetLastComputerMove();
}

void BringOnSavedGame(const SavedGameFile& game)
{
    LeaveOnlineSession();  // any online game ends
    g_setupMode = 1;
    // The counters go in before any cell, so the reveal frames already draw with the saved tray
    // and revealed piece.
    TakeCounters(game);

    // Hover, previous hover and selection are cleared so that no square from the old position
    // stays marked.
    ClearPair(g_hoverRow);
    ClearPair(g_prevHoverSquare);
    ClearPair(g_selectedRow);
    g_lastMoveDirection = 0;  // no move marker while the position comes on
    CloseLoadPanels();
    g_rulesHost.renderFrame();

    // SND_ASYNC lets the sound play during the reveal instead of holding it up.
    g_rulesHost.playSound((g_appDir + "/sound/timbale.wav").GetString(), nullptr, SND_ASYNC);
    RevealPosition(game);
    g_lastMoveDirection = game.direction;
    g_rulesHost.renderFrame();

    // Every cell is copied again after the reveal, so the whole board is in place whatever the
    // reveal order covers.
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y) TakeCell(game, x, y);
    RecountPieces();
    ResetKnowledgeAndPlans();
    g_rulesHost.renderFrame();

    // Game-over state and the setup phase are cleared, and the move history is forgotten, before
    // the end-of-game check runs.
    g_gameOver = 0;
    g_losingSide = 0;
    g_setupPhase = 0;
    ForgetMoveHistory();
    // A saved game is always the player's to move: without a legal move it is lost.
    if (JudgeEndOfGame(1, MOVER_NOT_JUDGED)) g_rulesHost.endGame();
}

}  // namespace

CString SlotCaption(const CString& label)
{
    if (label.IsEmpty()) return label;
    int size[2] = {0, 0};
    // Measured at scale 1; a zero width or height means the font drew nothing, so
    // DAMAGED_SLOT_LABEL is shown and the button keeps a size.
    MeasureText(label, size, 0, 0, 0, 1.0);
    return size[0] > 0 && size[1] > 0 ? label : CString(DAMAGED_SLOT_LABEL);
}

CString MakeSaveLabel(std::time_t when)
{
    std::tm local{};
    // A time that localtime_r cannot convert gives an empty label.
    if (!localtime_r(&when, &local)) return CString();
    CString label;
    // tm_mon counts from 0 and tm_year from 1900, hence the +1 and the +1900.
    label.Format("%i.%02i.%i       %02i:%02i:%02i", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                 local.tm_hour, local.tm_min, local.tm_sec);
    return label;
}

SavedGameFile CaptureSavedGame(const CString& label)
{
    SavedGameFile game{};
    game.label = label;
    for (int x = 1; x <= 10; ++x) {
        for (int y = 1; y <= 10; ++y) {
            // A selected piece is stored as the player's, since the loader accepts only empty,
            // lake, player and computer owners.
            game.owner[x][y] = g_cellOwner[x][y] == OWNER_SELECTED ? OWNER_PLAYER : g_cellOwner[x][y];
            game.rank[x][y] = g_cellRank[x][y];
            game.tag[x][y] = g_pieceTag[x][y];
            game.knowledge[x][y] = g_knowledge[x][y];
        }
    }
    game.direction = g_lastMoveDirection;
    game.lastMove[0] = g_lastMove.fromX;
    game.lastMove[1] = g_lastMove.fromY;
    game.lastMove[2] = g_lastMove.toX;
    game.lastMove[3] = g_lastMove.toY;
    game.revealRow[0] = g_revealRow[0];
    game.revealRow[1] = g_revealRow[1];
    for (int r = 0; r < RANK_KINDS; ++r) game.trayCount[r] = g_trayCount[r];
    return game;
}

std::string FormatSavedGame(const SavedGameFile& game)
{
    std::ostringstream out;
    // The classic locale writes numbers without grouping and with a '.' decimal point, matching
    // ParseSavedGame, which also reads in the classic locale.
    out.imbue(std::locale::classic());
    out << '!' << game.label.str() << '\n';
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y)
            out << game.owner[x][y] << ' ' << game.rank[x][y] << ' ' << game.tag[x][y] << ' ' << game.knowledge[x][y]
                << ' ';
    out << '\n' << game.direction << ' ';
    for (int v : game.lastMove) out << v << ' ';
    for (int v : game.revealRow) out << v << ' ';
    for (int v : game.trayCount) out << v << ' ';
    return out.str();
}

bool ParseSavedGame(const std::string& bytes, SavedGameFile& game)
{
    std::istringstream in(bytes);
    in.imbue(std::locale::classic());
    // Parsed into a local first, so game stays untouched when any step fails.
    SavedGameFile read{};
    char marker = 0;
    std::string label;
    // A missing label line, or any first character other than '!', refuses the file.
    if (!ReadLabelLine(in, marker, label) || marker != '!') return false;
    read.label = CString(label);
    if (!ReadCells(in, read) || !ReadCounters(in, read)) return false;
    // The checks run only after every value has been read, and they may adjust read: knowledge is
    // clamped and a mismatched direction set to 0.
    if (!CheckCells(read) || !CheckCounters(read)) return false;
    game = read;
    return true;
}

bool ReadSavedGame(const std::string& path, SavedGameFile& game)
{
    std::string bytes;
    // Anything short of a full read within SAVE_FILE_MAX_BYTES refuses the file.
    if (ReadWholeFileBytes(path, bytes, SAVE_FILE_MAX_BYTES) != FileRead::Read) return false;
    return ParseSavedGame(bytes, game);
}

void ListSaveSlots()
{
    for (int n = 1; n <= SAVE_SLOT_COUNT; ++n) {
        // Each slot starts as empty and takes a label only when a file is there, whether sound or
        // not.
        g_saveSlotLabel[n] = EMPTY_SLOT_LABEL;
        CString label;
        if (ReadSlotLabel(SlotPath(n), label)) g_saveSlotLabel[n] = label;
    }
}

void SaveGame(int slot, int force)
{
    if (slot < 1 || slot > SAVE_SLOT_COUNT) return;
    // Whether a slot is used comes from the last ListSaveSlots, not from the disk at this moment.
    if (g_saveSlotLabel[slot] != EMPTY_SLOT_LABEL && force == 0) {
        g_pendingSaveSlot = slot;
        BuildPromptTextures(PANEL_SAVE_CONFIRM, SlotCaption(g_saveSlotLabel[slot]));
        LayoutPromptPanel(PANEL_SAVE_CONFIRM);
        g_panelVisible[PANEL_FLAG_SAVE_SLOTS] = 0;
        g_panelVisible[PANEL_FLAG_SAVE_CONFIRM] = 1;
        g_rulesHost.renderFrame();
        return;
    }

    CreateDirectoryA(SaveFolder(true).c_str(), nullptr);  // an existing folder is fine
    g_saveLabel = MakeSaveLabel(g_saveClock());
    // The old save stays whole until the new file has been written in full.
    if (!WriteFileAtomically(SlotPath(slot), FormatSavedGame(CaptureSavedGame(g_saveLabel))))
        ShowSaveNotice("Не удалось сохранить игру.", "The game could not be saved.");

    // The panels close whether or not the write succeeded.
    g_panelVisible[PANEL_FLAG_MENU_MODE] = 0;
    g_panelVisible[PANEL_FLAG_SAVE_SLOTS] = 0;
    g_panelVisible[PANEL_FLAG_SAVE_CONFIRM] = 0;
    g_rulesHost.renderFrame();
}

void ListLoadSlots()
{
    // Row 0 is unused. With saves in slots 2, 4 and 5, rows 1..3 hold 2.sav, 4.sav and 5.sav, and
    // the count ends at 4.
    g_loadListCount = 1;
    for (int n = 1; n <= SAVE_SLOT_COUNT; ++n) {
        CString label;
        // A missing file takes no row, so the rows have no gaps; a damaged file still takes one.
        if (!ReadSlotLabel(SlotPath(n), label)) continue;
        g_loadSlotFile[g_loadListCount].Format("%i.sav", n);
        g_loadSlotLabel[g_loadListCount] = label;
        g_loadListCount += 1;
    }
}

void LoadGame(int row, int force)
{
    if (!ValidLoadRow(row)) return;
    // The whole file is read and checked before anything changes, and before
    // the prompt: a save that cannot be loaded is never offered.
    SavedGameFile game;
    // The file name comes from the row, which differs from the slot number when an earlier slot is
    // empty.
    if (!ReadSavedGame(SaveFilePath(g_loadSlotFile[row].str()), game)) {
        // A refused file closes the load panels and redraws before the notice; the live game stays
        // as it was.
        CloseLoadPanels();
        g_rulesHost.renderFrame();
        ShowSaveNotice("Сохранённая игра повреждена.", "The saved game is damaged.");
        return;
    }
    // Outside the setup phase the player is asked first; during setup, or with force 1, the
    // position loads at once.
    if (g_setupPhase == 0 && force == 0) {
        ShowLoadPrompt(row);
        return;
    }
    BringOnSavedGame(game);
}

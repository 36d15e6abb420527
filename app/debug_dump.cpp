/*
 * Writes a one-line text snapshot of game, board and hit-test state to the file named by
 * VELMONAR_DEBUG_DUMP. StartDebugDump reads that variable and resets the sequence, and
 * StopDebugDump clears the path. WriteDebugDump does nothing while the path is empty.
 * DebugDumpLine builds each line as space-separated name=value fields, ending with the hit
 * rectangles.
 */
#include "app/debug_dump.h"

#include <cstdlib>
#include <locale>
#include <sstream>

#include "interface/caption_bar.h"
#include "interface/language.h"
#include "interface/layout.h"
#include "interface/panel_elements.h"
#include "interface/widgets.h"
#include "platform/files.h"
#include "rules/board.h"
#include "rules/live_options.h"
#include "scene/frame_state.h"

namespace {

std::string g_dumpPath;
// Pre-incremented in WriteDebugDump, so the first line written after a start has seq=1.
int g_dumpSequence = 0;

void Pair(std::ostringstream& out, const char* name, int a, int b)
{
    out << ' ' << name << '=' << a << ',' << b;
}

void Move(std::ostringstream& out, const char* name, const MoveRecord& m)
{
    out << ' ' << name << '=' << m.fromX << ',' << m.fromY << ',' << m.toX << ',' << m.toY;
}

void Rect(std::ostringstream& out, bool& first, const std::string& name, int id, const RECT& r)
{
    // Each entry is name:id:left,top,right,bottom, and entries are joined by ';', for example
    // menu:5:10,0,40,20.
    out << (first ? "" : ";") << name << ':' << id << ':' << r.left << ',' << r.top << ',' << r.right << ','
        << r.bottom;
    first = false;
}

// The fixed elements, then every laid-out widget of every panel shown.
void HitRects(std::ostringstream& out)
{
    out << " hits=";
    bool first = true;
    const char* const captionNames[4] = {"close", "maximise", "minimise", "help"};
    for (int k = 0; k < 4; ++k) Rect(out, first, captionNames[k], k + 1, g_captionButtonRect[k]);
    Rect(out, first, "menu", 5, g_menuButtonRect);
    Rect(out, first, "textclose", 115, g_textCloseRect);
    for (int panel = 0; panel < PANEL_USED_COUNT; ++panel) {
        if (!PanelShown(panel)) continue;
        for (int item = 0; item < PANEL_ITEMS; ++item) {
            const int w = WidgetIndex(panel, item);
            const RECT& r = g_widgetHitRect[w];
            // Widgets with an empty or inverted rectangle are left out. A widget is named "w" plus
            // its index, and its id is the hover id it reports.
            if (r.right > r.left && r.bottom > r.top) Rect(out, first, "w" + std::to_string(w), HoverIdOfWidget(w), r);
        }
    }
}

}  // namespace

void StartDebugDump()
{
    const char* path = std::getenv("VELMONAR_DEBUG_DUMP");
    g_dumpPath = path ? path : "";
    g_dumpSequence = 0;
}

void StopDebugDump()
{
    g_dumpPath.clear();
}

std::string DebugDumpLine(int sequence)
{
    std::ostringstream out;
    // The classic locale keeps numbers free of grouping separators, whatever the global locale is.
    out.imbue(std::locale::classic());
    out << "seq=" << sequence << " ready=" << g_sceneReady << " fade=" << g_fadeInProgress << " panels=";
    for (int flag : g_panelVisible) out << flag;
    out << " setup=" << g_setupPhase << " mode=" << g_setupMode << " over=" << g_gameOver
        << " loser=" << g_losingSide << " tray=";
    for (int r = 0; r < RANK_KINDS; ++r) out << (r ? "," : "") << g_trayCount[r];
    out << " rank=" << g_selectedTrayRank;
    Pair(out, "hover", g_hoverRow[0], g_hoverRow[1]);
    Pair(out, "selected", g_selectedRow[0], g_selectedRow[1]);
    Move(out, "last", g_lastMove);
    out << " dir=" << g_lastMoveDirection;
    Move(out, "forbidden", g_forbiddenMove[1]);
    out << " cells=";
    // Row by row from y = 1, giving 100 owner/rank pairs joined by commas, with no comma before
    // the first.
    for (int y = 1; y <= 10; ++y)
        for (int x = 1; x <= 10; ++x)
            out << (x == 1 && y == 1 ? "" : ",") << g_cellOwner[x][y] << '/' << g_cellRank[x][y];
    out << " lang=" << g_language[0];
    HitRects(out);
    return out.str();
}

void WriteDebugDump()
{
    if (g_dumpPath.empty()) return;
    WriteFileAtomically(g_dumpPath, DebugDumpLine(++g_dumpSequence) + "\n");
}

// Picking: every square and tray slot is found from its centre on screen,
// at the full screen and at the smallest window; what must not answer does
// not; a press answers as what the shown frame has at that pixel (around a
// selected piece, and in a setup placed by hand); the pick leaves the shown
// frame and the GL state alone.
#include <GL/gl.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "interface/options.h"
#include "rules/battle.h"
#include "rules/board.h"
#include "scene/board_geometry.h"
#include "scene/frame_state.h"
#include "scene/board_drawing.h"
#include "scene/geo_model.h"
#include "scene/picking.h"
#include "scene/renderer.h"
#include "tests/scene/scene_probe.h"

namespace {

using Picking = SceneTest;

// ---- what the shown frame has at each pixel ----
// Masks over the window's pixels, y up, as the frames are read.
using Mask = std::vector<char>;

int Width() { return g_sceneWindow->m_clientWidth; }
int Height() { return g_sceneWindow->m_clientHeight; }

// The pixels where two rendered frames differ by more than a trace.
Mask Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    Mask m(a.size() / 3, 0);
    for (size_t i = 0; i < m.size(); ++i)
        for (size_t c = 0; c < 3; ++c) m[i] = m[i] || std::abs(a[3 * i + c] - b[3 * i + c]) > 24;
    return m;
}

// The frame with the given squares emptied for it (the board is put back);
// nothing hovered, as in every frame of these tests (a pick sets the hover).
std::vector<unsigned char> FrameWithout(std::initializer_list<std::pair<int, int>> squares)
{
    g_hoverRow[0] = g_hoverRow[1] = 0;
    int owners[GRID_SIZE][GRID_SIZE], ranks[GRID_SIZE][GRID_SIZE];
    for (int x = 0; x < GRID_SIZE; ++x)
        for (int y = 0; y < GRID_SIZE; ++y) owners[x][y] = g_cellOwner[x][y], ranks[x][y] = g_cellRank[x][y];
    for (const auto& s : squares) {
        g_cellOwner[s.first][s.second] = OWNER_EMPTY;
        g_cellRank[s.first][s.second] = RANK_EMPTY;
    }
    const std::vector<unsigned char> frame = RenderedFrame();
    for (int x = 0; x < GRID_SIZE; ++x)
        for (int y = 0; y < GRID_SIZE; ++y) g_cellOwner[x][y] = owners[x][y], g_cellRank[x][y] = ranks[x][y];
    return frame;
}

// Where the piece on square (x, y) is seen: the frame changes without it.
Mask PieceSeen(int x, int y, const std::vector<unsigned char>& frame)
{
    return Differing(frame, FrameWithout({{x, y}}));
}

// The pixels whose centres lie inside square (x, y)'s tile: its four corners
// of the board model projected through the camera.
Mask Tile(int x, int y)
{
    const ModelRecord& board = g_models[MODEL_BOARD];
    const size_t first = static_cast<size_t>(g_squareFirstVertex[x][y]);
    double cx[4], cy[4];
    for (size_t k = 0; k < 4; ++k) {
        const Pixel p = ProjectWorld(board.posX[first + k] - g_boardOffsetX, board.posY[first + k],
                                     board.posZ[first + k] + g_boardOffsetZ);
        cx[k] = p.x + 0.5;
        cy[k] = p.y + 0.5;
    }
    Mask m(static_cast<size_t>(Width()) * Height(), 0);
    for (int py = 0; py < Height(); ++py)
        for (int px = 0; px < Width(); ++px) {
            int sign = 0;
            bool inside = true;
            for (int k = 0; k < 4 && inside; ++k) {
                const int j = (k + 1) % 4;
                const double cross = (cx[j] - cx[k]) * (py + 0.5 - cy[k]) - (cy[j] - cy[k]) * (px + 0.5 - cx[k]);
                const int s = cross > 0 ? 1 : -1;
                if (sign == 0) sign = s;
                inside = s == sign;
            }
            m[static_cast<size_t>(py) * Width() + px] = inside;
        }
    return m;
}

Mask And(const Mask& a, const Mask& b, bool bWanted = true)
{
    Mask m(a.size());
    for (size_t i = 0; i < m.size(); ++i) m[i] = a[i] && (b[i] != 0) == bWanted;
    return m;
}

// The pixels of m whose every neighbour within 2 pixels is in m too: away
// from the blended edges of the frame.
Mask Inner(const Mask& m)
{
    Mask inner(m.size(), 0);
    for (int py = 2; py < Height() - 2; ++py)
        for (int px = 2; px < Width() - 2; ++px) {
            bool all = true;
            for (int dy = -2; dy <= 2 && all; ++dy)
                for (int dx = -2; dx <= 2 && all; ++dx) all = m[static_cast<size_t>(py + dy) * Width() + px + dx];
            inner[static_cast<size_t>(py) * Width() + px] = all;
        }
    return inner;
}

// Presses on every third pixel of the region (at least minimum of them there)
// answer as square (x, y); (0, 0) for none.
void ExpectPressesAnswer(const Mask& region, int x, int y, int minimum, const std::string& what)
{
    int pixels = 0, wrong = 0;
    std::ostringstream first;
    for (int py = 0; py < Height(); py += 3)
        for (int px = 0; px < Width(); px += 3) {
            if (!region[static_cast<size_t>(py) * Width() + px]) continue;
            ++pixels;
            PickAt(Pixel{px, py});
            if (g_hoverRow[0] == x && g_hoverRow[1] == y) continue;
            if (wrong++ < 3) first << " (" << px << "," << py << ")->" << g_hoverRow[0] << "," << g_hoverRow[1];
        }
    EXPECT_GE(pixels, minimum) << what << ": too few pixels to press";
    EXPECT_EQ(wrong, 0) << what << ": " << wrong << " of " << pixels << " presses answer otherwise:" << first.str();
}

// A game in play with only the given pieces ("x,y" owner), the lakes and
// the computer's flag far away; the player's piece at (sx, sy) selected, its
// targets marked as the game marks them.
void ArrangeSelection(int sx, int sy, std::initializer_list<std::pair<std::pair<int, int>, int>> others)
{
    NewGame();
    for (int r = 0; r < RANK_KINDS; ++r) g_trayCount[r] = 0;
    g_setupPhase = 0;
    g_setupMode = 1;
    for (const auto& o : others) {
        g_cellOwner[o.first.first][o.first.second] = o.second;
        g_cellRank[o.first.first][o.first.second] = 5;
    }
    g_cellOwner[sx][sy] = OWNER_SELECTED;
    g_cellRank[sx][sy] = 6;
    g_selectedRow[0] = sx;
    g_selectedRow[1] = sy;
    MarkReachable(1, sx, sy);
    g_hoverRow[0] = g_hoverRow[1] = 0;
}

TEST_F(Picking, PressesAroundASelectedPieceAnswerAsTheFrameShowsThem)
{
    g_shadowsOn = 0;  // a piece's shadow would count as the piece
    struct Place {
        const char* what;
        int x, y;
        int ahead;  // what stands on the square ahead: OWNER_EMPTY, OWNER_PLAYER or OWNER_COMPUTER
    };
    const Place places[] = {{"front row, free ahead", 5, 1, OWNER_EMPTY},
                            {"middle, free ahead", 6, 3, OWNER_EMPTY},
                            {"beside a lake, free ahead", 2, 5, OWNER_EMPTY},
                            {"own piece ahead", 5, 2, OWNER_PLAYER},
                            {"enemy ahead", 9, 5, OWNER_COMPUTER}};
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        const int ax = p.x, ay = p.y + 1;
        // An enemy piece two squares ahead that cannot be attacked, drawn black in the pick.
        ArrangeSelection(p.x, p.y, {{{ax, ay}, p.ahead}, {{p.x, p.y + 2}, OWNER_COMPUTER}, {{10, 10}, OWNER_COMPUTER}});
        if (p.ahead == OWNER_EMPTY) {
            g_cellOwner[ax][ay] = OWNER_EMPTY;
            g_cellRank[ax][ay] = RANK_EMPTY;
        }
        const std::vector<unsigned char> frame = RenderedFrame();
        const Mask selected = PieceSeen(p.x, p.y, frame);
        const Mask tileAhead = Tile(ax, ay);
        ExpectPressesAnswer(Inner(selected), p.x, p.y, 150, "the selected piece");
        ExpectPressesAnswer(Inner(And(tileAhead, selected)), p.x, p.y, 10, "the square ahead behind the piece");
        if (p.ahead == OWNER_EMPTY) {
            // Free where nothing stands in front of it: the frame without any piece is the same there.
            const Mask bare = Differing(frame, FrameWithout({{p.x, p.y}, {p.x, p.y + 2}, {10, 10}}));
            ExpectPressesAnswer(Inner(And(tileAhead, bare, false)), ax, ay, 50, "the free square ahead");
        } else {
            ExpectPressesAnswer(Inner(PieceSeen(ax, ay, frame)), ax, ay, 50, "the piece ahead");
        }
        ExpectPressesAnswer(Inner(PieceSeen(p.x, p.y + 2, frame)), 0, 0, 20, "the enemy piece out of reach");
    }
}

// Placing by hand: the front rows of the setup zone filled first, a press on
// what the frame shows of a free square behind them places there.
TEST_F(Picking, InASetupPlacedByHandPressesOnTheFreeSquaresTheFrameShowsAnswerAsThem)
{
    g_shadowsOn = 0;
    for (int filled : {1, 4}) {
        const int freeRow = filled == 1 ? 2 : 3;
        SCOPED_TRACE(testing::Message() << "row " << filled << " filled");
        ArrangeSetupBoard();
        g_selectedTrayRank = 2;
        g_hoverRow[0] = g_hoverRow[1] = 0;
        for (int x = 1; x <= 10; ++x) {
            g_cellOwner[x][filled] = OWNER_PLAYER;
            g_cellRank[x][filled] = 4;
        }
        const std::vector<unsigned char> frame = RenderedFrame();
        // The bare board: no piece, no tray.
        for (int x = 1; x <= 10; ++x) g_cellOwner[x][filled] = OWNER_EMPTY, g_cellRank[x][filled] = RANK_EMPTY;
        g_setupMode = 0;
        const Mask covered = Differing(frame, RenderedFrame());
        g_setupMode = 1;
        for (int x = 1; x <= 10; ++x) g_cellOwner[x][filled] = OWNER_PLAYER, g_cellRank[x][filled] = 4;
        for (int x = 1; x <= 10; ++x) {
            SCOPED_TRACE(testing::Message() << "square " << x << "," << freeRow);
            ExpectPressesAnswer(Inner(And(Tile(x, freeRow), covered, false)), x, freeRow, 30, "the free square");
        }
    }
}

TEST_F(Picking, FindsEverySquareAndTraySlotAndNothingOutsideThemAtBothWindowSizes)
{
    // After a frame with the mirror image (whose pass leaves no trace the pick sees).
    g_reflectionOn = 1;
    RenderFrame();
    const int sizes[2][2] = {{1920, 1080}, {798, 600}};
    for (const auto& size : sizes) {
        Resize(size[0], size[1]);
        SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
        for (int x = 1; x <= 10; ++x)
            for (int y = 1; y <= 10; ++y) {
                g_hoverTraySlot = 7;
                PickAt(SquareCentre(x, y));
                EXPECT_EQ(g_hoverRow[0], x) << "square " << x << "," << y;
                EXPECT_EQ(g_hoverRow[1], y) << "square " << x << "," << y;
                EXPECT_EQ(g_hoverTraySlot, 7) << "a square hit leaves the tray slot";
            }
        for (int k = 0; k < RANK_KINDS; ++k) {
            PickAt(TraySlotCentre(k));
            EXPECT_EQ(g_hoverRow[0], 0) << "slot " << k;
            EXPECT_EQ(g_hoverRow[1], 0) << "slot " << k;
            EXPECT_EQ(g_hoverTraySlot, k);
        }
        const Pixel outside[] = {{2, 2},
                                 {size[0] - 3, size[1] - 3},
                                 {size[0] / 2, size[1] - 2},
                                 {-5, 10},
                                 {10, size[1] + 40}};
        for (const Pixel& p : outside) {
            g_hoverRow[0] = g_hoverRow[1] = 4;
            g_hoverTraySlot = 3;
            PickAt(p);
            EXPECT_EQ(g_hoverRow[0], 0) << p.x << "," << p.y;
            EXPECT_EQ(g_hoverRow[1], 0) << p.x << "," << p.y;
            EXPECT_EQ(g_hoverTraySlot, -1) << p.x << "," << p.y;
        }
    }
}

// A window smaller than the smallest layout shows that layout's top-left
// part; the pick point counts from the layout's corner (the mouse's y taken
// from the layout's height), and every square shown there answers.
TEST_F(Picking, InAWindowSmallerThanTheLayoutTheSquaresShownAnswerWhereTheyAreShown)
{
    g_sceneWindow->Resize(640, 480);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    ASSERT_EQ(viewport[2], 798);
    ASSERT_EQ(viewport[3], 600);
    int shown = 0;
    for (int x = 1; x <= 10; ++x)
        for (int y = 1; y <= 10; ++y) {
            const Pixel p = SquareCentre(x, y);  // window pixels, y up
            if (p.x < 2 || p.x > 637 || p.y < 2 || p.y > 477) continue;
            ++shown;
            const int mouseY = 480 - 1 - p.y;  // as the mouse reports it, from the top
            PickAt(Pixel{p.x, 600 - mouseY});  // as the mouse handler sets the pick point
            EXPECT_EQ(g_hoverRow[0], x) << "square " << x << "," << y;
            EXPECT_EQ(g_hoverRow[1], y) << "square " << x << "," << y;
        }
    EXPECT_GE(shown, 30);
    Resize(1920, 1080);
}

TEST_F(Picking, AnswersOnlyWhatTheCurrentActionMayUseAndNothingBeforeTheSceneIsReady)
{
    // A square that is not reachable does not answer.
    g_reachable[2][2] = -1;
    PickAt(SquareCentre(2, 2));
    EXPECT_EQ(g_hoverRow[0], 0);

    // The player's own piece answers for its square.
    g_cellOwner[4][2] = OWNER_PLAYER;
    g_cellRank[4][2] = 5;
    g_reachable[4][2] = OWNER_PLAYER;
    PickAt(PieceFront(4, 2));
    EXPECT_EQ(g_hoverRow[0], 4);
    EXPECT_EQ(g_hoverRow[1], 2);

    // A hidden enemy piece that cannot be attacked hides the free square behind it.
    g_cellOwner[5][7] = OWNER_COMPUTER;
    g_cellRank[5][7] = 6;
    g_reachable[5][7] = -1;
    const Pixel enemy = PieceFront(5, 7);
    PickAt(enemy);
    EXPECT_EQ(g_hoverRow[0], 0);
    EXPECT_EQ(g_hoverRow[1], 0);
    // Once attackable it answers.
    g_reachable[5][7] = 2;
    PickAt(enemy);
    EXPECT_EQ(g_hoverRow[0], 5);
    EXPECT_EQ(g_hoverRow[1], 7);

    // The tray answers only in setup with the board active.
    const Pixel slot = TraySlotCentre(4);
    g_setupMode = 2;  // the automatic placement runs
    PickAt(slot);
    EXPECT_EQ(g_hoverTraySlot, -1);
    g_setupMode = 1;
    g_setupPhase = 0;
    PickAt(slot);
    EXPECT_EQ(g_hoverTraySlot, -1);
    g_setupPhase = 1;
    PickAt(slot);
    EXPECT_EQ(g_hoverTraySlot, 4);

    // Before the scene is ready a pick changes nothing.
    g_sceneReady = 0;
    g_hoverRow[0] = 9;
    g_hoverRow[1] = 9;
    g_hoverTraySlot = 2;
    PickAt(SquareCentre(3, 3));
    EXPECT_EQ(g_hoverRow[0], 9);
    EXPECT_EQ(g_hoverRow[1], 9);
    EXPECT_EQ(g_hoverTraySlot, 2);
}

TEST_F(Picking, LeavesTheShownFrameAndTheGlStateAsItFoundThem)
{
    ASSERT_TRUE(ArrangeGameInPlay(3, 8));
    g_hoverRow[0] = 4;
    g_hoverRow[1] = 3;
    const std::vector<unsigned char> before = RenderedFrame();
    const GlState state = ReadGlState();

    PickAt(PieceFront(4, 3));
    PickAt(SquareCentre(5, 5));
    PickAt(TraySlotCentre(0));

    const GlState after = ReadGlState();
    EXPECT_EQ(FrontFrame(), before) << "the pick pass showed itself";
    EXPECT_EQ(after.enabled, state.enabled);
    EXPECT_EQ(after.depthWrites, state.depthWrites);
    EXPECT_EQ(after.clearColour, state.clearColour);
    for (size_t i = 0; i < 16; ++i) EXPECT_NEAR(after.modelview[i], state.modelview[i], 1e-3);
    EXPECT_EQ(after.projection, state.projection);
    EXPECT_EQ(after.viewport, state.viewport);
    EXPECT_EQ(after.scissorBox, state.scissorBox);
    EXPECT_EQ(after.blendSrc, state.blendSrc);
    EXPECT_EQ(after.blendDst, state.blendDst);
    EXPECT_EQ(after.readBuffer, state.readBuffer);
    EXPECT_EQ(after.drawBuffer, state.drawBuffer);
    // The clear colour is the panel colour again.
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(after.clearColour[i], static_cast<float>(g_panelColour[i]));
}

}  // namespace

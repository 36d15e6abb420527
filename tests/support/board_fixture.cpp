/*
 * Test fixture helpers for the rules tests. SetUp resets the board, search and live options,
 * installs a call recorder and starts a new game, so each test begins from a fresh game with an
 * empty call log. Put writes one cell across four parallel arrays, and ExpectVacated checks those
 * same four arrays.
 */
#include "tests/support/board_fixture.h"

#include "platform/program_folder.h"
#include "rules/live_options.h"
#include "rules/search.h"

void RulesTest::SetUp()
{
    ResetBoardState();
    ResetSearchState();
    ResetLiveOptions();
    InstallRecorder();
    g_appDir = "/opt/velmonar";
    g_animationsOn = 1;
    NewGame();
    // The log is cleared after NewGame, so it holds only the calls the test's own steps make.
    ClearRecordedCalls();
}

void RulesTest::StartPlay()
{
    StartPlayPosition();
    // Calls made while entering play are dropped as well.
    ClearRecordedCalls();
}

void RulesTest::Put(int x, int y, int owner, int rank, float knowledge, int tag)
{
    g_cellOwner[x][y] = owner;
    g_cellRank[x][y] = rank;
    g_knowledge[x][y] = knowledge;
    g_pieceTag[x][y] = tag;
}

int RulesTest::TrayTotal()
{
    int total = 0;
    for (int r = 0; r < RANK_KINDS; ++r) total += g_trayCount[r];
    return total;
}

int RulesTest::PiecesLeftTotal(int side)
{
    int total = 0;
    for (int r = 0; r < RANK_KINDS; ++r) total += g_piecesLeft[side][r];
    return total;
}

void ExpectVacated(int x, int y)
{
    EXPECT_EQ(g_cellOwner[x][y], OWNER_EMPTY) << x << "," << y;
    EXPECT_EQ(g_cellRank[x][y], RANK_EMPTY) << x << "," << y;
    EXPECT_EQ(g_knowledge[x][y], 0.0f) << x << "," << y;
    EXPECT_EQ(g_pieceTag[x][y], 0) << x << "," << y;
}

void PrintTo(const MoveRecord& m, std::ostream* os)
{
    *os << "(" << m.fromX << "," << m.fromY << ")->(" << m.toX << "," << m.toY << ")";
}

// Listing every move of one side, in the order the computer's search wants
// them: attacks the mover wins or ties first, then quiet moves, then the other
// attacks.
#pragma once

#include "rules/board.h"

// A move list: four parallel arrays and the number of entries in use.
struct MoveList {
    int fromX[MOVE_LIST_CAPACITY];
    int fromY[MOVE_LIST_CAPACITY];
    int toX[MOVE_LIST_CAPACITY];
    int toY[MOVE_LIST_CAPACITY];
    int count;
};

// Writes the moves of side 1 (player) or 2 (computer) into entries 0..count-1
// of the four arrays (each at least MOVE_LIST_CAPACITY long) and returns the
// count; entries after it are left as they were. Listing stops at
// MOVE_LIST_CAPACITY. Any other side lists nothing. A scout attacking the
// enemy flag and a spy attacking the enemy spy are never listed.
int GenerateMoves(int side, int fromX[], int fromY[], int toX[], int toY[]);

// True when side has moves but every one listed is the move the repetition
// rule forbids it: the side cannot move, and a side that cannot move loses.
bool OnlyForbiddenMoveLeft(int side);

// True when (fromX, fromY) -> (toX, toY) is a move the online opponent may
// make on the board as it stands: every value 1..10; an opponent piece of
// rank 1..10 on the from cell; an empty or player cell as target; one
// orthogonal step, or for a scout a straight line over empty cells. The
// repetition rule and the computer's own restrictions do not apply to it.
bool OpponentMoveIsValid(int fromX, int fromY, int toX, int toY);

// Whether the side that has just moved is judged as well as the side to move,
// and when: the computer's turn judges it after the side to move's first
// test, both online clients judge it first (so they agree), and a load or
// the turn after the computer's move judge only the side to move.
enum MoverJudged { MOVER_NOT_JUDGED, MOVER_JUDGED_FIRST, MOVER_JUDGED_AFTER };

// The one judgement of the end of a game, once a real move (or a load) has
// put sideToMove (1 or 2) to move. A taken flag has ended it already (ApplyMove);
// otherwise a side without a legal move loses, and so does the side to move
// whose one move is the one the repetition rule forbids it. Sets g_gameOver
// and g_losingSide; true when the game is over.
bool JudgeEndOfGame(int sideToMove, MoverJudged mover);

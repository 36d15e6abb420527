// What the rows of every panel share inside the click dispatch: the step
// from one panel to the next.
#pragma once

// "Back to k": the panel with flag `from` closes and the one with flag `to` opens.
void BackTo(int from, int to);

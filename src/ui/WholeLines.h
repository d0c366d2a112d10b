#pragma once

class QListWidget;

// Makes a list of fixed-pitch lines show every line whole: every item is as wide as the longest
// line, so the end of a line (where most lines keep their amount) is never cut or elided, and
// the list scrolls sideways exactly to the end of the longest line. The items share one size,
// as the toolkit's uniform item sizes have them, so a long list lays out as fast; but that size
// is the longest line's, never that of whichever line happens to stand last.
void ShowLinesWhole(QListWidget* list);

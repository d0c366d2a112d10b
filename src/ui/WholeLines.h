#pragma once

class QListView;
class QString;

// Makes a list of fixed-pitch lines show every line whole: every item is as wide as the longest
// line, so the end of a line (where most lines keep their amount) is never cut or elided, and
// the list scrolls sideways exactly to the end of the longest line. The items share one size,
// as the toolkit's uniform item sizes have them, so a long list lays out as fast; but that size
// is the longest line's, never that of whichever line happens to stand last.
void ShowLinesWhole(QListView* list);

// Tells a list shown whole its longest line, found by whoever filled it, so it is not looked for
// among the items. Holds until the lines next change.
void SetLongestLine(QListView* list, const QString& longest);

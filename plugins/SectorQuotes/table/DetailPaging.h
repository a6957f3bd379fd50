#pragma once

// The paging rules of the quote table: where page keys and the wheel move the
// list position and the focus, and which page the data module is asked for.

namespace SectorQuotes {

// The view state a paging step reads and changes.
struct TPagingView {
    int pos = 0;         // list position of the page's first row
    int max = 0;         // rows of the whole list
    int focusedRow = 0;  // on the page
    bool peaked = false; // a step reached the end of the list once: the next wraps
};

enum class TPageStep {
    Ignored,   // nothing changed: no repaint
    Stay,      // the view state changed; no page is asked for
    Previous,  // ask the data module for the previous page
    Next,      // ask the data module for the next page
};

// hasView: the table sits in its window, whose scroll bars show the view state;
// without one the state is left alone. rows: the rows per page.
class TDetailPaging {
public:
    // From the first page to the last.
    static TPageStep PageUp(TPagingView& view, int rows, bool hasView);
    // The first step past the end arms the wrap, the second goes to the first page.
    static TPageStep PageDown(TPagingView& view, int rows, bool hasView);
    // Never wraps.
    static TPageStep WheelUp(TPagingView& view, int rows, bool hasView);
    // At the end the first step arms, the second puts the focus on the last row.
    static TPageStep WheelDown(TPagingView& view, int rows, bool hasView);
};

}  // namespace SectorQuotes

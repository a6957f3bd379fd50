#pragma once

#include "QuoteStore_export.h"

#include <QWidget>

class QLabel;

namespace QuoteStore {

// The splash shown while the data centre initialises: a borderless box in the
// middle of the desktop saying "please wait". Its close button asks whether
// to leave the terminal.
class QUOTESTORE_EXPORT TCshWL : public QWidget {
public:
    TCshWL();

    QLabel* HintLabel() const { return labHint; }

    // Asks the user; on OK asks the terminal to close and closes the splash.
    void Img_CloseClick();

private:
    void FormCreate();

    QWidget* pnl_Client;
    QLabel* lbl1;
    QLabel* labHint;
    QLabel* Image1;
    QLabel* Img_Close;
};

// The splash while one is shown; nullptr otherwise. Main thread only.
QUOTESTORE_EXPORT TCshWL* CshWL();
// Creates the splash when there is none and shows it at once.
QUOTESTORE_EXPORT void BeginShowCshForm();
// Frees the splash.
QUOTESTORE_EXPORT void EndShowCshForm();

}  // namespace QuoteStore

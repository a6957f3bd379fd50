#pragma once

#include "SectorQuotes/form/FrmSecQuotes.h"

#include <QPointer>
#include <QWidget>

namespace SectorQuotes {


// The quote window the pages enter: a shell whose panel BasePN carries the
// form into the host's page area and comes back to the window when the page
// is left.
class TSectorQuotesWL final : public QWidget {
public:
    TSectorQuotesWL(TSectorQuotesDM& dm, TFrmSecQuotesServices services, QWidget* parent = nullptr);
    ~TSectorQuotesWL() override;

    QWidget& BasePN() const { return *BasePN_; }
    TFrmSecQuotes& Form() const { return *frmSecQuotes_; }
    // Whether the panel has been handed to the host's page area.
    bool PanelInHostPage() const;
    // The panel back from the host.
    void TakeBackPanel();

    // A colour-theme change: the form re-reads its skin while it is shown in the host page.
    void RefreshRzColor();
    void RefreshRzFont(bool repaint);
    void SetFChklastItem();

private:
    QPointer<QWidget> BasePN_;  // the host's page area may hold it
    QPointer<TFrmSecQuotes> frmSecQuotes_;
};

// The one window: nullptr until a page first enters it.
TSectorQuotesWL* SectorQuotesWL();
// Makes the window on the package's data module (made too when missing) when there is none.
TSectorQuotesWL& CreateSectorQuotesWL();
// As CreateSectorQuotesWL, with the form's services given (the tests').
TSectorQuotesWL& CreateSectorQuotesWL(TFrmSecQuotesServices services);
void FreeSectorQuotesWL();

}  // namespace SectorQuotes

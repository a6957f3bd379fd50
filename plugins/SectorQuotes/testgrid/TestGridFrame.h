#pragma once

#include <QWidget>

#include <memory>

class QPushButton;
class QTimer;

namespace classlib {
class ClientDataSet;
class TStringGrid;
}  // namespace classlib

namespace SectorQuotes {

class TSectorQuotesDM;

// A developer's check page of the table data: the stock rows of the data
// module's current table in a plain grid over a dataset, kept up to date from
// the package's changed screen rows ten times a second once the button has
// loaded them. Main thread only.
class TTestGridFrm final : public QWidget {
public:
    // dm must outlive the frame.
    explicit TTestGridFrm(TSectorQuotesDM& dm, QWidget* parent = nullptr);
    ~TTestGridFrm() override;

    // Defines the stock fields and empties the dataset; called once by the
    // creator, right after construction.
    void CreateStockDataSet();
    // Starts the custom board's page, loads the package's stock list anew and
    // starts the timer.
    void Button1Click();
    // The button's refill: empties the dataset and appends one record per
    // entry of the package's stock list.
    void LoadStockList();
    // Copies the package's changed screen rows into the records of the same
    // row number; rows without a record are skipped.
    void Timer1Timer();

    classlib::ClientDataSet& ClientDataSet1() const { return *ClientDataSet1_; }
    classlib::TStringGrid& DBGrid1() const { return *DBGrid1_; }
    QWidget& Panel1() const { return *Panel1_; }
    QPushButton& Button1() const { return *Button1_; }
    QTimer& Timer1() const { return *Timer1_; }

private:
    // The grid shows the dataset as it is now: the changes of one batch
    // reach the screen together.
    void ShowDataSet();

    TSectorQuotesDM& dm_;
    std::unique_ptr<classlib::ClientDataSet> ClientDataSet1_;
    QWidget* Panel1_;
    QPushButton* Button1_;
    classlib::TStringGrid* DBGrid1_;
    QTimer* Timer1_;
};

}  // namespace SectorQuotes

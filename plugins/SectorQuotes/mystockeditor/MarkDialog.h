#pragma once

// The dialog in which the user writes the text mark of a stock.

#include <QDialog>

#include <optional>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace SectorQuotes {

class TfrmEdit final : public QDialog {
public:
    explicit TfrmEdit(QWidget* parent = nullptr);

    // Shows the dialog modally with mark in its memo; the memo's text as the
    // group file stores it on "确定", nothing on "取消".
    static std::optional<QString> EditMark(QWidget* parent, const QString& mark);

    QPlainTextEdit& Memo1() const { return *Memo1_; }
    QFrame& Shape1() const { return *Shape1_; }
    QPushButton& OkButton() const { return *ok_; }
    QPushButton& CancelButton() const { return *cancel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadColors();

    QFrame* Shape1_;
    QPlainTextEdit* Memo1_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace SectorQuotes

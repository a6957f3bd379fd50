#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QRect;
class QWidget;

namespace L1Login {

// An edit of the login frame: no border, the frame's edit colour and an
// 11-pixel "Tahoma" font.
QLineEdit* MakeFrameEdit(QWidget* parent, const char* name, const QRect& geometry);

// An edit of the login frame over its background picture: with the focus it
// shows "Login_EditYes.jpg" and the theme's focused colours, without it
// "Login_EditNo.jpg" and the plain ones. An edit with a hint shows the hint as
// its text while empty and clears it when it gets the focus.
class TEditLook : public QObject {
public:
    // Watches the edit, whose parent it becomes.
    TEditLook(QLineEdit& edit, QLabel& background, const QString& hint = {});

    // The focused or the plain look, whatever the focus.
    void Show(bool focused);
    // The hint, or nothing when the edit has none.
    const QString& Hint() const { return hint_; }
    // The edit's trimmed text, empty while it shows the hint.
    QString Text() const;
    void ShowHint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& edit_;
    QLabel& background_;
    QString hint_;
};

}  // namespace L1Login

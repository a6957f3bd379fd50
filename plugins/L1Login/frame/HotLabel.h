#pragma once

#include <QLabel>

#include <functional>

namespace L1Login {

// A picture or text of the login frame that reacts to the pointer: a click
// (the left button released over it) and the pointer coming and going.
class THotLabel : public QLabel {
public:
    using THandler = std::function<void(THotLabel& sender)>;

    THotLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text = {});

    // The external-account buttons' page number.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    THandler onClick;
    THandler onEnter;
    THandler onLeave;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void run(const THandler& handler);

    int tag_ = 0;
};

}  // namespace L1Login

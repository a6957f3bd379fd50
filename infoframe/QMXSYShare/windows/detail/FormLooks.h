#pragma once

#include "ZorControl/general/paint/Colors.h"

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

namespace ZorControl {
class TZorRichEdit;
}

// What the package's windows share: theme colours and pictures, the place of
// a window, two small widgets, and the text of a downloaded article.
namespace QMXSYShare {

// The theme colour named key as the grids and panels take it; fallback
// without a theme.
ZorControl::TColor ThemeColorValue(const char* key, ZorControl::TColor fallback);
// The theme picture named key shown in label; left as it is without a theme.
void LoadThemePicture(const char* key, QLabel& label);
// The theme picture named key; null without a theme or such a picture.
QImage ThemePicture(const char* key);

// The window in the middle of the main window, or of the screen when no main
// window shows.
void CentreOnMainForm(QWidget& window);

// A widget whose painting is its owner's: OnPaint runs on every paint.
class TPaintPanel : public QWidget {
public:
    using QWidget::QWidget;

    std::function<void(QPainter&)> OnPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A picture or glyph that runs OnClick when the left button presses it.
class TClickLabel : public QLabel {
public:
    using QLabel::QLabel;

    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The text of an article file as its bytes arrived: UTF-8, or GBK when the
// bytes are no UTF-8.
QString ArticleText(const QByteArray& bytes);

// The article's text laid out in the edit (no title or source line) while the
// edit does not repaint, and shown from its top.
void ShowArticle(ZorControl::TZorRichEdit& edit, const QString& text);

// The most of an article or list file the windows read from the disk.
inline constexpr qint64 MaxArticleFileBytes = 16 * 1024 * 1024;

}  // namespace QMXSYShare

#pragma once

#include "ZorControl/kline/drawobjs/detail/DrawObjectOf.h"
#include "ZorControl/kline/drawobjs/detail/DrawRecords.h"
#include "ZorControl_export.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QObject;

namespace ZorControl {

// Text labels. A click opens an edit on the drawing form at the click (or
// over the selected label, filled with its text); Enter places the text as a
// label, Esc closes the edit.
class ZORCONTROL_EXPORT TDrawTextObj : public TDrawObjectOf<TDrawTextData> {
public:
    explicit TDrawTextObj(QImage* canvas);
    ~TDrawTextObj() override;

    // Appends a label with the edit's text at the edit's place, then hides the edit.
    void Add();
    void GetSelectedObject(int x, int y, QString& mode) override;
    void MoveByOffset(int index, int dx, int dy) override;
    void DrawObject(int index) override;
    void NPtoXY() override;
    void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y) override;

    // The form that holds the edit, and the chart whose coordinates the mouse gives.
    void SetDrawingForm(QWidget* form) { FDrawingForm = form; }
    void SetParent(QWidget* chart) { FParent = chart; }
    void SetOnShow(std::function<void()> handler) { FOnShow = std::move(handler); }
    void SetOnHide(std::function<void()> handler) { FOnHide = std::move(handler); }
    // Enter places a non-empty text and Esc closes the edit; Enter sets key to 0.
    virtual void EditInputKeyDown(int& key);
    // The text edit, when one was opened.
    QLineEdit* Edit() const;

    static QString TextOf(const TDrawTextData& data);
    // The text's GBK bytes, at most 255 of them, never splitting a character.
    static void SetText(TDrawTextData& data, const QString& text);

protected:
    // An edit's width and how many characters the user may type into it.
    struct TEditSize {
        int Width = 0;
        int MaxLength = 0;
    };

    // reEditSize: the edit opened over a selected label.
    TDrawTextObj(QImage* canvas, TEditSize reEditSize);

private:
    void OpenEdit(QPoint atForm, const QString& text, bool toolFont, TEditSize size);
    void HideEdit();
    QPoint ChartToForm(QPoint p) const;
    QPoint FormToChart(QPoint p) const;

    QPointer<QWidget> FDrawingForm;
    QPointer<QWidget> FParent;
    QPointer<QLineEdit> FEdit;
    std::unique_ptr<QObject> FKeyFilter;
    std::function<void()> FOnShow;
    std::function<void()> FOnHide;
    TEditSize FReEditSize;
};

}  // namespace ZorControl

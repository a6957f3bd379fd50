#pragma once

#include <QDialog>

namespace ZorControl {
class TZorRichEdit;
}

namespace IntradayChartL2 {

// "指标说明": the notes of an indicator, a rich-text file of the data folder's
// "Notes" folder, at the bottom-right corner of the screen.
class TFrmInfo : public QDialog {
public:
    explicit TFrmInfo(QWidget* parent = nullptr);

    // Shows "Notes/" + fileName of the data folder modally with caption; false
    // with error, showing nothing, when the file cannot be read.
    static bool ShowNotes(const QString& fileName, const QString& caption, QString* error);
    // Loads a notes file into the window; false with error when it cannot be read.
    bool LoadNotes(const QString& path, QString* error);

    ZorControl::TZorRichEdit* RzRichEdit;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace IntradayChartL2

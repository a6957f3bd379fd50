#pragma once

#include "QMXSYShare_export.h"

#include "QMXSYShare/download/DownForms.h"
#include "QMXSYShare/grid/StringGridEx.h"

#include "classlib/ClientDataSet.h"
#include "qpl/FileRole.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace classlib {
class XmlElement;
}

// The show-more windows: the full list behind a page's short list (news,
// announcements, ratings, forecasts), its columns from ShowMore.ini and its
// rows from one server file, the window's caption naming the list.
namespace QMXSYShare {

enum class TMoreFormType { mftSYDynaNews, mftGGPCDynaNews, mftLastAnnounce, mftOther, mftLastStock };

struct TShowMoreColumn {
    QString title;
    int width = 0;

    bool operator==(const TShowMoreColumn&) const = default;
};

// The most columns a ShowMore.ini section gives a window.
inline constexpr int MaxShowMoreColumns = 64;

// The columns ShowMore.ini in the work configuration folder gives the window
// of the caption: in the section named like it, for each column c from 0 a
// title "Title"c (default "##") and a width "Width"c in pixels (default 64,
// kept within 0 to 10000), as many columns as half its keys (at most
// MaxShowMoreColumns). Nothing when the section has fewer than two keys.
QMXSYSHARE_EXPORT std::optional<std::vector<TShowMoreColumn>> ReadShowMoreColumns(const QString& caption);

// The list window. Showing it asks the server for FileName; the list that
// arrives fills the grid: a client-dataset list ("信息标题", "公布日期", "ID")
// in the windows "公司新闻动态" and "最新公告信息", else the "Func" element
// whose "Caption" is Key in an XML list file. In "机构晨会" a click on a
// title downloads its report, in "最新预测数据" a click on a code opens the
// stock's rating page. Closing the window frees it.
class QMXSYSHARE_EXPORT TFrmShowMore : public QDialog {
public:
    explicit TFrmShowMore(QWidget* parent = nullptr);
    ~TFrmShowMore() override;

    // The server path of the list file.
    QString FileName;
    // The list's name in an XML list file.
    QString Key;

    // The grid's columns from ShowMore.ini.
    void InitUI();
    // The list of the "Func" element node, laid out by the caption.
    void FillData(const classlib::XmlElement& node);
    // A dataset list: rows numbered "01" on, title, date, and the ID in the
    // hidden column 3.
    void FillCDSData(classlib::ClientDataSet& dataset, TStringGrid& grid);
    // A list file arrived: its bytes, or, without them, the local file.
    void CtrlReciveFile(const QString& serverFile, const QString& localFile, const QByteArray* stream);
    // Downloads a report on the main thread in a download window; whether it arrived.
    bool DownloadFile(const QString& url, const QString& localFile);
    // Downloads a report in the background in a download window kept by this window.
    void DownloadFile1(const QString& url, const QString& localFile);
    // The grid's hot click.
    void sgrdHotClick(QObject* sender, int col, int row, bool& canSelect);

    bool WrapTitles() const { return FWrapTitles; }
    const TDownForms& DownForms() const { return FDownForms; }

    TStringGrid* sgrdShowMore;
    qpl::TQPLAsynDownFileRole MoreDownFileRole;
    classlib::ClientDataSet cds1;

protected:
    // The first "Func" element below root (root included) whose "Caption" is key.
    static const classlib::XmlElement* FindFunc(const classlib::XmlElement& root, const QString& key);
    // The bytes that arrived, or, without them, the local file's.
    static QByteArray ArrivedBytes(const QString& localFile, const QByteArray* stream);

    // Called after a list filled the grid.
    virtual void AfterLoadNewsList() {}
    // The first show: the columns, then the list is asked for.
    virtual void FormShow();
    void showEvent(QShowEvent* event) override;

    // The window's layout: the grid, and what a derived window adds below it.
    QVBoxLayout* FLayout;

private:
    void FormCreate();
    bool isDatasetList(const QString& serverFile) const;
    void fillNumbers();

    bool FWrapTitles = false;
    bool FShown = false;
    TDownForms FDownForms{QStringLiteral("uFrmShowMore")};
};

// Shows the list window of the caption modally and frees it.
QMXSYSHARE_EXPORT void MoreFormShow(const QString& key, const QString& caption, const QString& fileName);

}  // namespace QMXSYShare

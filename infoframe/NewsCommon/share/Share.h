#pragma once

#include "NewsCommon_export.h"

#include "ZorShare100/FormEmbedding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>
#include <QtGlobal>

class QTreeWidget;
class QWidget;

namespace classlib {
class ClientDataSet;
}

namespace ZorControl {
class TZorRichEdit;
class TZorWebBrowser;
}  // namespace ZorControl

// The routines the information pages of several plug-ins share: frame
// docking, datasets, dates, article layout, local pages and a small string
// compressor.
namespace NewsCommon {

// The outcome flags of the information messages.
inline constexpr qint16 Msg_NormalFlag = 0;
inline constexpr qint16 Msg_EndFlag = -1;
inline constexpr qint16 Msg_ErrorFlag = -2;
inline constexpr qint16 Msg_ErrorShowFlag = -3;

// Makes frame a child of parent that fills it, and shows it.
using ZorShare100::MergeFormIntoCtrl;

// A new frame of the class, merged into parent, which owns it.
template <typename Frame>
Frame* CheckCreateFormToCtrl(QWidget* parent)
{
    auto* frame = new Frame(parent);
    MergeFormIntoCtrl(frame, parent);
    return frame;
}

// The first top-level window whose class (its meta-object's, namespace aside)
// has the name, in any letter case; null when there is none.
NEWSCOMMON_EXPORT QWidget* SearchForm(const QString& className);

// Loads the data packet of the file into data; false when the file is missing
// or holds no data packet, which leaves data as it was.
NEWSCOMMON_EXPORT bool LoadDataFromFile(const QString& fileName, classlib::ClientDataSet& data);
// Trims the text of every text field of every record that is not null, then
// goes back to the first record.
NEWSCOMMON_EXPORT void TrimDataField(classlib::ClientDataSet& data);
// Shows the current record as a two-column list, one row per field in field
// order: the caption (CNFieldName of the section, or the field name when the
// section is empty; two blanks before it in column 0) and the value.
NEWSCOMMON_EXPORT void SimpleCross(const classlib::ClientDataSet& data, QTreeWidget& list, int captionColumn,
                                   int valueColumn, const QString& section);

// "YYYY年MM月DD日".
NEWSCOMMON_EXPORT QString CnNYR(QDate date);
// A date written "YYYY年MM月DD日" as "YYYYMMDD": the GBK bytes 13, 9 and 5
// (counted from 1) are removed two at a time, in that order.
NEWSCOMMON_EXPORT QString FmtDTime(const QString& text);

// Lays out an article: the text, with the source line above it (centred,
// 10 points) and the title above both (centred, 12 points, bold); an empty
// title or source line is left out.
NEWSCOMMON_EXPORT void WriteReText(ZorControl::TZorRichEdit& edit, const QString& text, const QString& title,
                                   const QString& source);

// Shows the local file the address names; an address that names no existing
// file leaves the browser where it was.
NEWSCOMMON_EXPORT void NavigateLocURL(ZorControl::TZorWebBrowser& browser, const QString& address);
// As NavigateLocURL; an empty address shows "about:blank".
NEWSCOMMON_EXPORT void NavBlank(ZorControl::TZorWebBrowser& browser, const QString& address);

// 1 for the market types 0, 1, 10 and 11; 2 for 2, 12 and 20; 0 otherwise.
NEWSCOMMON_EXPORT int SecuType(int marketType);

// The runs of the text's characters that are in the set, joined by the
// separator, after "M" when the trimmed text ends with 月 or "W" when it ends
// with 周: 近3个月 gives "M3", 1至12月 "M1,12" (digits, comma).
NEWSCOMMON_EXPORT QString Extraction(const QString& text, QStringView characterSet, const QString& separator);

// The text's length (32 bits, little-endian) followed by its zlib stream at
// the default level; the text itself when it cannot be compressed (logged).
NEWSCOMMON_EXPORT QByteArray CompressStr(QByteArrayView text);
// The text of CompressStr's form; empty, and logged, for a form that is damaged
// or whose length exceeds the security setting MaxInflatedTextMiB
// (classlib::inflationLimits()).
NEWSCOMMON_EXPORT QByteArray DeCompressStr(QByteArrayView compressed);

}  // namespace NewsCommon

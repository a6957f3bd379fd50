#pragma once

#include "CodeNumFakes.h"
#include "ServiceFakes.h"

#include "GraphKit/listgrids/ListGridBase.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <QWheelEvent>

#include <memory>

// The code service the list grids ask for names, market types and the current code.
namespace ListGridTest {

class FakeCodes : public servicefakes::NullCodeNumServices {
public:
    struct Security {
        QString name;
        int marketType = 0;
    };
    QHash<QString, Security> securities;
    QString current;

    QString GetCodeName(const QString& code) override { return securities.value(code).name; }
    int GetMarketType(const QString& code) override { return securities.value(code).marketType; }
    QString GetCurCodeNum() override { return current; }
    void SetCurCodeNum(const QString& code) override { current = code; }
};

// Assigns a fresh code service for one test.
class CodesInstalled {
public:
    CodesInstalled() : codes(std::make_shared<FakeCodes>()), assigned_(ZorPlugInterface::CodeNumServices, codes) {}

    std::shared_ptr<FakeCodes> codes;

private:
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> assigned_;
};

// Lines "code\tvalue..." as the owners send them.
inline QStringList linesOf(std::initializer_list<const char*> lines)
{
    QStringList result;
    for (const char* line : lines)
        result.append(QString::fromUtf8(line));
    return result;
}

inline QStringList column(const GraphKit::TMatrixList& matrix, int col)
{
    QStringList cells;
    for (int row = 0; row < matrix.Count(); ++row)
        cells.append(matrix.GetCells(col, row));
    return cells;
}

// One wheel step over a point of the widget; true when the widget took it.
inline bool wheelAt(QWidget& widget, QPoint at, int delta)
{
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    event.ignore();
    QCoreApplication::sendEvent(&widget, &event);
    return event.isAccepted();
}

}  // namespace ListGridTest

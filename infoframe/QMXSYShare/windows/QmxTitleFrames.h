#pragma once

#include "QMXSYShare_export.h"

#include <QWidget>

class QLabel;

namespace QMXSYShare {

// A banner of three theme pictures: left, stretched middle, right.
class QMXSYSHARE_EXPORT TQmxTitleFrm : public QWidget {
public:
    explicit TQmxTitleFrm(QWidget* parent = nullptr);

    // The theme's pictures of the banner.
    void ChangeImage();

    QWidget* Panel1;
    QLabel* Image3;
    QLabel* Image4;
    QLabel* imgTitleBK;
};

// The two-line statement under the rating pages, its lines from
// QmxConfig.ini of the work configuration folder ("Config", "FMZ1" and "FMZ2").
class QMXSYSHARE_EXPORT TQmxSMTitleFrm : public QWidget {
public:
    explicit TQmxSMTitleFrm(QWidget* parent = nullptr);

    // The statement's lines and their theme colour.
    void ReadParams();

    QLabel* Image2;
    QLabel* labMZ1;
    QLabel* Image5;
    QLabel* labMZ2;
};

}  // namespace QMXSYShare

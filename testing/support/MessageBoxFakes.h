#pragma once

// A theme, a product name and a modal-dialog driver for the message-box tests.
#include "ServiceFakes.h"
#include "ThemeFakes.h"

#include "palettehub/ParamServices.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

namespace messageboxfakes {

using themefakes::FakeTheme;

inline const QString kProductName = QStringLiteral("测试终端");
inline const QSize kPictureSize(32, 32);

// Calls answer with the modal dialog as soon as one is up.
inline void WhenModal(std::function<void(QWidget&)> answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(5);
}

// Runs call while answer handles the box of type Form that it shows.
template <typename Form, typename Call>
auto WithBox(Call call, std::function<void(Form&)> answer)
{
    WhenModal([answer](QWidget& dialog) {
        auto* form = dynamic_cast<Form*>(&dialog);
        if (!form) {
            ADD_FAILURE() << "no " << typeid(Form).name();
            dialog.close();
            return;
        }
        answer(*form);
    });
    return call();
}

// The four message-box pictures, a product name, and the theme service for each test.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"MsgBoxErr", "MsgBoxQues", "MsgBoxWar", "MsgBoxInfo"})
            theme->images->sizes.insert(QString::fromLatin1(name), kPictureSize);
        params->SetMemParamValue(QStringLiteral("主系统"), QStringLiteral("产品名称"), kProductName);
        palettehub::ColorThemeServices.set(theme);
    }
    void TearDown() override { palettehub::ColorThemeServices.reset(); }

    std::shared_ptr<FakeTheme> theme = std::make_shared<FakeTheme>();
    std::shared_ptr<palettehub::TParamServices> params =
        std::make_shared<palettehub::TParamServices>(qEnvironmentVariable("ZOR_DATA_ROOT") + QStringLiteral("/none.suc4"));
    servicefakes::Assigned<palettehub::IPlugInParamServices> assignedParams{ZorPlugInterface::ParamServices, params};
};

}  // namespace messageboxfakes

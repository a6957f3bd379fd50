#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The status bar's settings files of the system configuration folder.
namespace StatusBarL2 {

// What the status bar keeps of "WebInfo.Txt": the index lines of "StateCFG"
// as the file holds them (their row numbers repeat), the rotation period in
// seconds ("StateScrollSpeed"/"Speed"), the message-centre switch
// ("MessCenter"/"MessCenter", "0" hides the button) and the customer-service
// page's address ("电子客服"/"WebAddr").
struct TWebInfo {
    QStringList StateCFG;
    int Speed = 12;
    QString MessCenter = QStringLiteral("1");
    QString KefuAddress;
};

// The system configuration folder (GetSysWorkConfigPath); empty without the service.
QString SystemConfigFolder();

inline const QString WebInfoFileName = QStringLiteral("WebInfo.Txt");

TWebInfo ReadWebInfo(const QString& configFolder);

// The non-blank, non-comment lines of an ini text's section (any letter
// case), trimmed, in file order, equal keys included. The text is UTF-8, or
// GBK when it is no valid UTF-8.
QStringList IniSectionLines(const QByteArray& file, const QString& section);

// The strip's first text, from the "直播" lines of "tvinfo.txt": for each line
// whose value holds ",", a blank, its name, ":" and the value up to the
// first ","; a first line whose name begins with "Address" is left out.
QString TvInfoText(const QString& configFolder);

}  // namespace StatusBarL2

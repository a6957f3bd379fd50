#pragma once

#include <QString>

// What the web pages read from the configuration folder.
namespace WebPages {

inline const QString WebInfoFile = QStringLiteral("WebInfo.txt");
inline const QString UpgradeFile = QStringLiteral("Upgrade.ini");

// The kinds ReadIni reads.
enum TIniKind {
    // The address of a trading-contest page: section "炒股大赛" of the file
    // (WebInfo.txt) under the key.
    ikContestPage = 1,
    // The version the product reports to its sites (the installed version of
    // Upgrade.ini cut to major.minor, as the login reports it); the key is not used.
    ikReportedVersion = 2,
};

// A value of a file of the configuration folder; empty when the file does not
// exist there, or the kind is none of the above.
QString ReadIni(const QString& fileName, const QString& key, int kind);

}  // namespace WebPages

#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Advertising pages the user's own browser shows.
namespace WebPages {

using TOutsideOpener = std::function<bool(const QUrl& url)>;

// Opens an http or https address outside the program, with no fallback
// program; anything else is refused and logged. True when it was opened.
bool OpenPageOutside(const QString& address);

// Replaces the desktop's opener behind OpenPageOutside (tests record the
// addresses with it); an empty function restores the desktop's.
void SetOutsideOpener(TOutsideOpener opener);

}  // namespace WebPages

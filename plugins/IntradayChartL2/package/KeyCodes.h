#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The typing codes and hot keys that lead to the chart's commands.
namespace IntradayChartL2 {

// Registers one typed code: the code, its display name, the number of the
// command that carries it out and the parameter the command gets.
using TRegisterKeyCommand =
    std::function<void(const QString& key, const QString& name, int addressNo, const QString& param)>;

// "(" + pinyin initials + ")" for every indicator name (trimmed) but the empty
// ones, "VOLMA" and the level-2 indicators, named by the full name of the
// same index and entering the indicator by its name.
void RegisterTechCodes(const QStringList& names, const QStringList& fullNames, int addressNo,
                                              const TRegisterKeyCommand& registerKey);

// The display-mode, period, moving-average, indicator, DDE, main-hold and
// sub-chart codes, and the moving-average hot keys, through the host's
// key-code service and hot-key manager (each skipped while missing). The
// indicator names come from the shared indicator parameters.
void RegisterKeyCodes();

}  // namespace IntradayChartL2

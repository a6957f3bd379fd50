#pragma once

#include "L1Login/datamodule/OtherLoginWindow.h"

#include <QString>

#include <optional>

// What an external-account page tells its window by opening a command
// address: "http://ktlv.login/?" hands back the login answer,
// "http://ktlv.close/?" closes the window and "http://ktlv.open/?" shows it.
// Each is recognised anywhere in the address the page opens.
namespace L1Login {

enum class TOtherLoginCommand { None, Login, Close, Open };

// The command the address holds, looked for in the order login, close, open.
TOtherLoginCommand OtherLoginCommandOf(const QString& address);

// The answer of an address that holds the login command: the "&"-separated
// name=value pairs after it, uin, login_type, ticket and access_token as
// written, name decoded by DecodeAnswerName. None without the command.
std::optional<TOtherLoginAnswer> LoginAnswerOf(const QString& address);

// A name as the pages write it: "+" is a blank, "%uXXXX" a UTF-16 code unit
// (1 to 65535; a surrogate pair written as two units is one character),
// "%XX" a byte (1 to 255), every other character itself; a sequence whose
// digits do not convert (or are cut short by the end) is dropped. The bytes
// are read as UTF-8.
QString DecodeAnswerName(const QString& value);

}  // namespace L1Login

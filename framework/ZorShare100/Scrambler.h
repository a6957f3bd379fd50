#pragma once

#include "ZorShare100_export.h"

#include <QByteArray>
#include <QByteArrayView>

// A reversible scrambling of short texts with a 4-byte XOR key derived from a
// key text. It hides values from a casual reader; it is no encryption.
namespace ZorShare100 {

// "@" + the scrambled bytes + "@". The scrambled bytes may include NUL.
ZORSHARE100_EXPORT QByteArray Encrypt(QByteArrayView text);
// Drops the first and last byte unseen and unscrambles the rest.
ZORSHARE100_EXPORT QByteArray Decrypt(QByteArrayView text);

// The key text: at first use the security setting "ScramblerKey", by default
// "BlueGate"; setScramblerKeyText replaces it. Process-wide and thread-safe.
ZORSHARE100_EXPORT QByteArray scramblerKeyText();
ZORSHARE100_EXPORT void setScramblerKeyText(QByteArray keyText);

}  // namespace ZorShare100

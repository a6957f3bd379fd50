/*
 * Scrambles byte strings by XOR with four key bytes and frames the result in marker characters.
 * Encrypt and Decrypt share one routine, which derives the key bytes anew from the current key
 * text. The key text must therefore not change between the two calls if the original is to come
 * back.
 */
#include "ZorShare100/Scrambler.h"

#include "classlib/Gbk.h"
#include "classlib/SecuritySettings.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <utility>

namespace ZorShare100 {
namespace {

constexpr std::uint32_t kKeyNumberStart = 0x2F6B5D13;
constexpr char kMarker = '@';

struct KeyTextSetting {
    std::mutex mutex;
    QByteArray text = classlib::toGbk(classlib::securitySetting(QStringLiteral("ScramblerKey"), QStringLiteral("BlueGate")));
};

KeyTextSetting& keyTextSetting()
{
    // Built by the first caller, reader or setter, which is when the security setting is read.
    static KeyTextSetting setting;
    return setting;
}

using Key = std::array<char, 4>;

// The key number's bytes, least significant first.
Key keyOf(QByteArrayView keyText)
{
    std::uint32_t number = kKeyNumberStart;
    for (qsizetype i = 0; i < keyText.size(); ++i) {
        const auto position = static_cast<std::uint32_t>(i + 1);
        // Shifts run from 1 to 31, then 0 at the 32nd byte, and the sum wraps at 32 bits. The
        // unsigned cast keeps bytes above 127 from being sign-extended.
        number += std::uint32_t{static_cast<unsigned char>(keyText[i])} << (position % 32);
    }
    return {static_cast<char>(number), static_cast<char>(number >> 8), static_cast<char>(number >> 16),
            static_cast<char>(number >> 24)};
}

// Its own inverse.
QByteArray scrambled(QByteArrayView text)
{
    const Key key = keyOf(scramblerKeyText());
    QByteArray result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = static_cast<char>(text[i] ^ key[static_cast<std::size_t>((i + 1) % 4)]);
    return result;
}

}  // namespace

QByteArray Encrypt(QByteArrayView text)
{
    return kMarker + scrambled(text) + kMarker;
}

QByteArray Decrypt(QByteArrayView text)
{
    // Shorter input has no room for two markers, and sliced would get a negative length.
    if (text.size() < 2)
        return {};
    return scrambled(text.sliced(1, text.size() - 2));
}

QByteArray scramblerKeyText()
{
    auto& setting = keyTextSetting();
    const std::lock_guard lock(setting.mutex);
    return setting.text;
}

void setScramblerKeyText(QByteArray keyText)
{
    auto& setting = keyTextSetting();
    const std::lock_guard lock(setting.mutex);
    setting.text = std::move(keyText);
}

}  // namespace ZorShare100

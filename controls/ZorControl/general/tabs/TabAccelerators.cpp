/*
 * Grabs and looks up shortcuts through the same QKeySequence::mnemonic parse, so a grabbed key
 * matches its caption again.
 */
#include "ZorControl/general/tabs/TabAccelerators.h"

#include <QWidget>

namespace ZorControl {

void TTabAccelerators::Rebuild(QWidget& strip, const QStringList& captions)
{
    for (const int id : ids_)
        strip.releaseShortcut(id);
    ids_.clear();
    QList<QKeySequence> keys;
    for (const QString& caption : captions) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        // Captions "&Open" and "&Options" share one Alt+O grab, because Qt reports a key grabbed
        // twice as ambiguous.
        if (!key.isEmpty() && !keys.contains(key)) {
            keys << key;
            ids_.push_back(strip.grabShortcut(key));
        }
    }
}

int TTabAccelerators::CaptionOf(const QKeySequence& key, const QStringList& captions)
{
    for (int i = 0; i < captions.size(); ++i)
        if (QKeySequence::mnemonic(captions[i]) == key)
            return i;
    return -1;
}

}  // namespace ZorControl

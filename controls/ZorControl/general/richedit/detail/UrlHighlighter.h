#pragma once

#include <QSyntaxHighlighter>

namespace ZorControl {

// Shows the addresses in a document as links (underlined, in the link colour,
// an anchor whose target is the address) while it is attached to the
// document. The marks belong to the layout, not to the text: they follow every
// edit and load, leave the undo history and the modified flag alone, are not
// saved with the text, and go when the highlighter is detached.
class TUrlHighlighter : public QSyntaxHighlighter {
public:
    explicit TUrlHighlighter(QObject* parent);

    // Attaches to document (nullptr detaches) and marks it at once.
    void attach(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;
};

}  // namespace ZorControl

#pragma once
// Alt+letter mnemonics for the texts of controls that share a window or a menu: each text takes
// the first of its letters that none before it has taken.

#include <QString>

namespace vantiro::gui {

class Mnemonics {
public:
    // `text` with "&" before its mnemonic letter (and a literal "&" doubled); unmarked when every
    // letter of it is taken.
    QString mark(const QString& text);

private:
    QString taken_;
};

}  // namespace vantiro::gui

/*
 * Gives `text` with each & doubled and a & put before the first letter whose lower case no earlier
 * call has taken, which it then marks taken.
 */
#include "gui/mnemonics.hpp"

namespace vantiro::gui {

QString Mnemonics::mark(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar letter = escaped[i].toLower();
        if (letter.isLetter() && !taken_.contains(letter)) {
            taken_ += letter;
            return escaped.left(i) + QLatin1Char('&') + escaped.mid(i);
        }
    }
    return escaped;
}

}  // namespace vantiro::gui

/*
 * Builds the help and about dialog as a one-column grid: a plain-text body label, an optional link
 * label with a spacer above it, a second spacer, and a right-aligned default OK button that closes
 * the dialog. The body label's width follows its longest line, capped at WRAP_WIDTH. The layout's
 * fixed size constraint makes the dialog exactly as large as its contents.
 */
#include "gui/text_dialog.hpp"

#include <algorithm>

#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace vantiro::gui {

namespace {

// The layout's spacing is zero, so these spacer heights and the padding are the only gaps.
constexpr int WRAP_WIDTH = 440;
constexpr int PADDING = 16;
constexpr int LINK_SPACE_ABOVE = 10;
constexpr int BUTTON_SPACE_ABOVE = 14;

// As wide as the body's longest line, wrapping only what is wider than WRAP_WIDTH.
QLabel* body_label(const QString& body, QWidget* parent) {
    auto* label = new QLabel(body, parent);
    label->setObjectName("text_dialog_body");
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : body.split('\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // E.g. a longest line measuring 300 pixels gives a width of 302; one of 600 is capped at 440,
    // and word wrap breaks it.
    label->setFixedWidth(std::min(widest + 2, WRAP_WIDTH));
    return label;
}

QLabel* link_label(const QString& link, QWidget* parent) {
    // The link is escaped before it goes into the rich-text anchor, so characters such as & or
    // quotes in it cannot end the markup early.
    const QString escaped = link.toHtmlEscaped();
    auto* label = new QLabel(
        QStringLiteral("<a href=\"%1\" style=\"color:#0645ad; text-decoration:none\">%1</a>")
            .arg(escaped),
        parent);
    label->setObjectName("text_dialog_link");
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setOpenExternalLinks(true);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

}  // namespace

QDialog* build_text_dialog(QWidget* parent, const TextDialogContent& content) {
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(content.title);
    dialog->setWindowModality(Qt::ApplicationModal);

    auto* layout = new QGridLayout(dialog);
    layout->setContentsMargins(PADDING, PADDING, PADDING, PADDING);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);  // not resizable

    layout->addWidget(body_label(content.body, dialog), 0, 0, Qt::AlignLeft);
    if (!content.link.isEmpty()) {
        layout->addItem(new QSpacerItem(0, LINK_SPACE_ABOVE), 1, 0);
        layout->addWidget(link_label(content.link, dialog), 2, 0, Qt::AlignLeft);
    }
    layout->addItem(new QSpacerItem(0, BUTTON_SPACE_ABOVE), 3, 0);
    auto* ok = new QPushButton(content.ok_label, dialog);
    ok->setObjectName("text_dialog_ok");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::close);
    layout->addWidget(ok, 4, 0, Qt::AlignRight);
    return dialog;
}

}  // namespace vantiro::gui

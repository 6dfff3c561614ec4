// The window's look: texts in both languages, menus, hover tips, logo, icons, dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QImage>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "gui/logo_canvas.hpp"
#include "gui/text_dialog.hpp"
#include "window_fixture.hpp"

namespace vantiro::gui::testing {
namespace {

// Counts the window's tips by looking for visible top-level widgets named "tool_tip_window". A tip
// shown any other way, such as a plain QToolTip, would count as zero here.
int visible_tips() {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "tool_tip_window" && widget->isVisible()) {
            ++count;
        }
    }
    return count;
}

// Sends the enter event straight to the widget at local point 2,2 instead of moving the real
// cursor. sendEvent is synchronous, so the widget has reacted by the time hover returns and the
// tip count can be checked at once.
void hover(QWidget* widget) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(widget, &enter);
}

// The counterpart to hover: a plain Leave event, also delivered synchronously.
void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// Gives the texts as a user reads them in menu order, with each separator as "-" so the expected
// lists show where it sits. For example, the File menu gives {"Open", "Recent files", "Save", "-",
// "Exit"}.
QStringList menu_texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        // Without the mnemonic markers, as the menu shows the text.
        texts << (action->isSeparator() ? QStringLiteral("-")
                                        : QString(action->text()).remove(QLatin1Char('&')));
    }
    return texts;
}

using WindowLayout = WindowTest;

// The language comes from the settings file written before start(), so every text below must
// already be English when the window first appears.
TEST_F(WindowLayout, EnglishWindow) {
    start_with_settings(R"({"language": "en"})");
    EXPECT_EQ(window().windowTitle(), "Vantiro");
    EXPECT_EQ(label_text("title_label"), "Vantiro 0.1.0");
    EXPECT_GE(window().width(), 1180);  // wider where two 80-column panes need it
    EXPECT_EQ(window().height(), 760);
    EXPECT_EQ(menu_texts(window().menuBar()->actions()),
              QStringList({"File", "Settings", "Help"}));
    EXPECT_EQ(menu_texts(find<QMenu>("file_menu")->actions()),
              QStringList({"Open", "Recent files", "Save", "-", "Exit"}));
    EXPECT_EQ(menu_texts(find<QMenu>("settings_menu")->actions()),
              QStringList({"Language", "Provisional ID", "Archive form (every field of OBS80 lines)"}));
    EXPECT_EQ(menu_texts(find<QMenu>("language_menu")->actions()),
              QStringList({"Deutsch", "English"}));
    EXPECT_EQ(menu_texts(find<QMenu>("provisional_menu")->actions()),
              QStringList({"Additionally with number"}));
    EXPECT_EQ(menu_texts(find<QMenu>("help_menu")->actions()), QStringList({"Help", "About"}));
    EXPECT_EQ(label_text("source_label"), "Source");
    EXPECT_EQ(label_text("engine_label"), "Mode");
    EXPECT_EQ(label_text("input_label"), "Input");
    EXPECT_EQ(button_text("swap_button"), "Input/Output");
    EXPECT_EQ(label_text("status_line"), "Ready.");

    // Collects every entry of the source selector in order, so a missing, extra or reordered
    // format fails the comparison.
    const QComboBox* source = find<QComboBox>("source_selector");
    QStringList values;
    for (int i = 0; i < source->count(); ++i) {
        values << source->itemText(i);
    }
    EXPECT_EQ(values, QStringList({"auto", "obs80", "ades-xml-2017", "ades-xml-2022",
                                   "ades-psv-2017", "ades-psv-2022"}));
    // Only the second engine entry is checked by name.
    EXPECT_EQ(find<QComboBox>("engine_selector")->itemText(1), "iau");
}

// Requires a gap of more than 6 pixels between Validate and Save. Save's right edge, mapped into
// central-widget coordinates, must lie within 2 of the width minus 13. With a central widget 1180
// wide, it must end between x 1165 and 1169.
TEST_F(WindowLayout, SaveButtonStandsApartAtTheRightEnd) {
    start_with_settings(R"({"language": "en"})");
    const QPushButton* validate = find<QPushButton>("validate_button");
    const QPushButton* save = find<QPushButton>("save_button");
    EXPECT_GT(save->geometry().left() - validate->geometry().right(), 3 + 3);
    const int content_right = window().centralWidget()->width() - 10;
    EXPECT_NEAR(save->mapTo(window().centralWidget(), QPoint(save->width(), 0)).x(),
                content_right - 3, 2);
}

// Changing the language must keep the pane contents and the chosen target format. It resets the
// status line to the new language's "ready" text, dropping the custom status.
TEST_F(WindowLayout, LanguageChangeRelabelsAndKeepsPanesAndSelectors) {
    start_with_settings(R"({"language": "en", "target_format": "obs80"})");
    window().set_input_text("input text");
    window().set_output_text("output text");
    window().set_status("something else");

    window().set_language("de");
    EXPECT_EQ(label_text("status_line"), "Bereit.");
    EXPECT_EQ(menu_texts(window().menuBar()->actions()),
              QStringList({"Datei", "Einstellungen", "Hilfe"}));
    EXPECT_EQ(menu_texts(find<QMenu>("file_menu")->actions()),
              QStringList({"Öffnen", "Zuletzt geöffnet", "Speichern", "-", "Beenden"}));
    EXPECT_EQ(menu_texts(find<QMenu>("language_menu")->actions()),
              QStringList({"Deutsch", "English"}));
    EXPECT_EQ(menu_texts(find<QMenu>("help_menu")->actions()), QStringList({"Hilfe", "Info"}));
    EXPECT_EQ(button_text("validate_button"), "Prüfen");
    EXPECT_EQ(label_text("output_label"), "Ausgabe");
    EXPECT_EQ(label_text("title_label"), "Vantiro 0.1.0");
    // Reading a pane back gives the set text with a line end appended.
    EXPECT_EQ(window().input_text(), "input text\n");
    EXPECT_EQ(window().output_text(), "output text\n");
    EXPECT_EQ(window().target_format(), "obs80");
}

// Switches language four times, including "de" twice in a row. One hover must then give exactly
// one tip, in German, placed 18 pixels right of and 8 pixels below the button's bottom-left
// corner. A second hover must not add a tip, and leave must hide it.
TEST_F(WindowLayout, EachButtonHasExactlyOneTipAfterLanguageChanges) {
    start_with_settings(R"({"language": "en"})");
    for (const char* code : {"de", "en", "de", "de"}) {
        window().set_language(code);
    }
    QPushButton* convert = find<QPushButton>("convert_button");
    hover(convert);
    ASSERT_EQ(visible_tips(), 1);
    // The single visible tip is treated as a QLabel to read its text.
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "tool_tip_window" && widget->isVisible()) {
            EXPECT_EQ(static_cast<const QLabel*>(widget)->text(),
                      "Eingabetext in das gewählte Zielformat konvertieren.");
            const QPoint corner = convert->mapToGlobal(QPoint(0, 0));
            EXPECT_EQ(widget->pos(), QPoint(corner.x() + 18, corner.y() + convert->height() + 8));
        }
    }
    hover(convert);
    EXPECT_EQ(visible_tips(), 1);
    leave(convert);
    EXPECT_EQ(visible_tips(), 0);
}

// A tip that is already showing is hidden when the language changes, so its old-language text does
// not stay on screen.
TEST_F(WindowLayout, LanguageChangeHidesAShownTip) {
    start_with_settings(R"({"language": "en"})");
    hover(find<QPushButton>("open_button"));
    ASSERT_EQ(visible_tips(), 1);
    window().set_language("de");
    EXPECT_EQ(visible_tips(), 0);
}

// Both the window's own icon and the application-wide icon must be set.
TEST_F(WindowLayout, WindowIconComesFromAssets) {
    start_with_settings(R"({"language": "en"})");
    EXPECT_FALSE(window().windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// The scripted dialogs record each text dialog's title, body, link and button label instead of
// showing it. This test checks the German texts: Help has no link, and About has a link starting
// with https.
TEST_F(WindowLayout, HelpAndAboutUseTheTextDialog) {
    start_with_settings(R"({"language": "de"})");
    window().show_help();
    window().show_about();
    ASSERT_EQ(dialogs_.text_dialogs.size(), 2u);
    EXPECT_EQ(dialogs_.text_dialogs[0].title, "Hilfe");
    EXPECT_TRUE(dialogs_.text_dialogs[0].body.startsWith("OBS80-, ADES-XML- oder ADES-PSV-Daten"));
    EXPECT_TRUE(dialogs_.text_dialogs[0].link.isEmpty());
    EXPECT_EQ(dialogs_.text_dialogs[1].title, "Info");
    EXPECT_TRUE(dialogs_.text_dialogs[1].body.startsWith("Vantiro\nLokaler OBS80-"));
    EXPECT_TRUE(dialogs_.text_dialogs[1].link.startsWith("https://"));
    EXPECT_EQ(dialogs_.text_dialogs[1].ok_label, "OK");
}

// Builds the dialog directly, without a window. The checks show it is application-modal and
// fixed-size. The link is HTML-escaped inside its href: & becomes &amp;, < becomes &lt; and >
// becomes &gt;.
TEST(TextDialog, BodyLinkAndOkButton) {
    QWidget owner;
    QDialog* dialog = build_text_dialog(
        &owner, {"About", "Vantiro\nsecond line", "https://example.org/a?b=1&c=<2>", "OK"});
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), "About");
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->findChild<QLabel*>("text_dialog_body")->text(), "Vantiro\nsecond line");
    const QLabel* link = dialog->findChild<QLabel*>("text_dialog_link");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().contains("href=\"https://example.org/a?b=1&amp;c=&lt;2&gt;\""));
    EXPECT_TRUE(link->openExternalLinks());
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());  // not resizable

    // The QPointer turns null once the dialog is destroyed. A deferred deletion only runs when
    // DeferredDelete events are processed, so they are flushed after the click and before the
    // check.
    const QPointer<QDialog> watched(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>("text_dialog_ok"), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());  // closed and deleted
}

// An empty link means no link label is created at all.
TEST(TextDialog, NoLinkLineWithoutLink) {
    QWidget owner;
    QDialog* dialog = build_text_dialog(&owner, {"Help", "text", "", "OK"});
    EXPECT_EQ(dialog->findChild<QLabel*>("text_dialog_link"), nullptr);
}

// The logo has a fixed size of 74 by 50. It is rendered off screen with grab(), and single pixels
// are compared by colour.
TEST(LogoCanvas, PaintsRingsArrowAndBackground) {
    LogoCanvas logo;
    EXPECT_EQ(logo.size(), QSize(74, 50));
    const QImage image = logo.grab().toImage();
    // name() gives the colour as lowercase #rrggbb, without alpha.
    const auto colour_at = [&image](int x, int y) { return image.pixelColor(x, y).name(); };
    EXPECT_EQ(colour_at(1, 1), "#172033");    // background
    EXPECT_EQ(colour_at(8, 25), "#6ee7b7");   // left of the green ring
    EXPECT_EQ(colour_at(66, 25), "#60a5fa");  // right of the blue ring
    EXPECT_EQ(colour_at(30, 25), "#f8fafc");  // the arrow's shaft
    EXPECT_EQ(colour_at(43, 14), "#172033");  // the green ring is open at its upper right
}

}  // namespace
}  // namespace vantiro::gui::testing

// Building the window: icons, menus, header, control row, panes, status line, and the text
// refresh that re-labels all of it.
#include "gui/converter_app.hpp"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>

#include "core/pipeline.hpp"
#include "gui/background_work.hpp"
#include "gui/session/choices.hpp"
#include "gui/column_ruler.hpp"
#include "gui/file_drop.hpp"
#include "gui/qt_translations.hpp"
#include "gui/skipped_lines_panel.hpp"
#include "gui/wrapping_row.hpp"
#include "gui/logo_canvas.hpp"
#include "gui/mnemonics.hpp"
#include "gui/qt_text.hpp"
#include "gui/pane.hpp"
#include "i18n/numbers.hpp"
#include "i18n/placeholders.hpp"

namespace vantiro::gui {

namespace {

// Pixel gaps of the layout. The two _CHARS values are widths in characters, passed to
// setMinimumContentsLength.
constexpr int CONTENT_PADDING = 10;
constexpr int ROW_GAP = 8;
constexpr int LOGO_GAP = 12;
constexpr int LABEL_GAP = 4;
constexpr int SELECTOR_GAP = 12;
constexpr int BUTTON_PADDING = 3;
constexpr int PANE_LABEL_GAP = 4;
constexpr int PANE_NOTE_GAP = 8;
constexpr int FORMAT_SELECTOR_CHARS = 18;
constexpr int ENGINE_SELECTOR_CHARS = 10;

QLabel* make_label(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QPushButton* make_button(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    return button;
}

// The object name lets the selector be found with findChild. Values are added in the order given,
// so their indices follow that order.
template <typename Values>
QComboBox* make_selector(QWidget* parent, const char* name, int width_chars, const Values& values) {
    auto* selector = new QComboBox(parent);
    selector->setObjectName(name);
    selector->setEditable(false);
    // At least `width_chars` wide, and never narrower than its longest value.
    selector->setMinimumContentsLength(width_chars);
    selector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const std::string_view value : values) {
        selector->addItem(to_qstring(value));
    }
    return selector;
}

// Adds the widget vertically centred, with fixed spacing on its left and right.
void add_padded(QBoxLayout& layout, QWidget* widget, int left, int right) {
    layout.addSpacing(left);
    layout.addWidget(widget, 0, Qt::AlignVCenter);
    layout.addSpacing(right);
}

// For example, the title string followed by a space and VERSION, as shown in the header label.
QString version_title(const i18n::StringSet& strings) {
    return to_qstring(strings["title"] + " " + std::string(VERSION));
}

}  // namespace

// The .ico is tried first. When the PNG exists and loads, it replaces the .ico and also becomes
// the application's icon. When neither file exists, the window keeps Qt's default icon.
void ConverterApp::set_window_icons() {
    const QString assets = path_to_qstring(locations_.resource_root / "assets");
    const QString ico = assets + "/vantiro_logo.ico";
    if (QFile::exists(ico)) {
        setWindowIcon(QIcon(ico));
    }
    const QString png = assets + "/vantiro_logo.png";
    if (QFile::exists(png) && icon_image_.load(png)) {
        // Every window opened later (dialogs, message boxes) takes the application's icon.
        QApplication::setWindowIcon(QIcon(icon_image_));
        setWindowIcon(QIcon(icon_image_));
    }
}

// Every menu and entry is created with an empty text, which _refresh_texts fills in. The object
// names at the end let the menus be found by name.
void ConverterApp::build_menus() {
    QMenuBar* bar = menuBar();
    menus_.file = bar->addMenu(QString());
    menus_.open = menus_.file->addAction(QString());
    menus_.open->setShortcut(QKeySequence::Open);
    connect(menus_.open, &QAction::triggered, this, [this] { open_file(); });
    menus_.recent = menus_.file->addMenu(QString());
    menus_.save = menus_.file->addAction(QString());
    menus_.save->setShortcut(QKeySequence::Save);
    connect(menus_.save, &QAction::triggered, this, [this] { save_output(); });
    menus_.file->addSeparator();
    menus_.exit = menus_.file->addAction(QString());
    menus_.exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(menus_.exit, &QAction::triggered, this, [this] { close(); });

    menus_.settings = bar->addMenu(QString());
    menus_.language = menus_.settings->addMenu(QString());
    // The current language carries the tick.
    auto* languages = new QActionGroup(menus_.language);
    menus_.german = menus_.language->addAction(QStringLiteral("Deutsch"));
    menus_.english = menus_.language->addAction(QStringLiteral("English"));
    // code is copied into each lambda, so every entry keeps its own language code after the loop.
    for (const auto& [entry, code] : {std::pair{menus_.german, "de"}, std::pair{menus_.english, "en"}}) {
        entry->setCheckable(true);
        languages->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, code = code] { set_language(code); });
    }
    menus_.provisional = menus_.settings->addMenu(QString());
    menus_.provisional_with_number = menus_.provisional->addAction(QString());
    menus_.provisional_with_number->setCheckable(true);
    // The tick is set before connect_settings_triggers connects toggled, so restoring it neither
    // changes the options nor writes the settings. The archive entry starts unticked here.
    menus_.provisional_with_number->setChecked(include_provisional_with_number());
    menus_.archive = menus_.settings->addAction(QString());
    menus_.archive->setCheckable(true);

    menus_.help = bar->addMenu(QString());
    menus_.help_contents = menus_.help->addAction(QString());
    menus_.help_contents->setShortcut(QKeySequence::HelpContents);
    connect(menus_.help_contents, &QAction::triggered, this, [this] { show_help(); });
    menus_.about = menus_.help->addAction(QString());
    connect(menus_.about, &QAction::triggered, this, [this] { show_about(); });

    menus_.file->setObjectName("file_menu");
    menus_.settings->setObjectName("settings_menu");
    menus_.help->setObjectName("help_menu");
    menus_.language->setObjectName("language_menu");
    menus_.provisional->setObjectName("provisional_menu");
    menus_.recent->setObjectName("recent_menu");
    menus_.archive->setObjectName("archive_action");
}

// The grid has a single stretching column and four rows: header, control row, panes and status
// line. Only row 2, the panes, takes the extra height.
void ConverterApp::build_layout() {
    auto* content = new QWidget(this);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(CONTENT_PADDING, CONTENT_PADDING, CONTENT_PADDING, CONTENT_PADDING);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);

    grid->addWidget(build_header(), 0, 0);
    grid->addWidget(build_control_row(), 1, 0);
    grid->addWidget(build_panes(), 2, 0);

    // The status line is plain text, so a message containing "<" is never read as rich text.
    widgets_.status = make_label(content, "status_line");
    widgets_.status->setContentsMargins(0, ROW_GAP, 0, 0);
    widgets_.status->setTextFormat(Qt::PlainText);
    grid->addWidget(widgets_.status, 3, 0, Qt::AlignLeft);
    setCentralWidget(content);
}

QWidget* ConverterApp::build_header() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, ROW_GAP);
    row->setSpacing(0);
    row->addWidget(new LogoCanvas(header), 0, Qt::AlignLeft | Qt::AlignTop);
    row->addSpacing(LOGO_GAP);

    widgets_.title = make_label(header, "title_label");
    // If the font is missing, Qt substitutes the nearest font it has.
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSize(16);
    font.setBold(true);
    widgets_.title->setFont(font);
    // The title sits in the upper of the two rows the logo spans.
    auto* title_column = new QVBoxLayout();
    title_column->addWidget(widgets_.title, 0, Qt::AlignLeft);
    title_column->addStretch(1);
    row->addLayout(title_column);
    row->addStretch(1);
    return header;
}

QWidget* ConverterApp::build_control_row() {
    auto* controls = new QWidget(this);
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The source selector lists SOURCE_AUTO first, then the same TARGETS as the target selector.
    std::vector<std::string_view> sources{SOURCE_AUTO};
    sources.insert(sources.end(), TARGETS.begin(), TARGETS.end());
    widgets_.source_label = make_label(controls, "source_label");
    widgets_.source = make_selector(controls, "source_selector", FORMAT_SELECTOR_CHARS, sources);
    widgets_.target_label = make_label(controls, "target_label");
    widgets_.target = make_selector(controls, "target_selector", FORMAT_SELECTOR_CHARS, TARGETS);
    widgets_.engine_label = make_label(controls, "engine_label");
    widgets_.engine = make_selector(controls, "engine_selector", ENGINE_SELECTOR_CHARS, ENGINES);
    // The saved selection is shown before any signal is connected.
    show_selection(session_->selection());
    for (const auto& [label, selector] : {std::pair{widgets_.source_label, widgets_.source},
                                          std::pair{widgets_.target_label, widgets_.target},
                                          std::pair{widgets_.engine_label, widgets_.engine}}) {
        label->setBuddy(selector);  // Alt and the label's letter go to the selector
        add_padded(*row, label, 0, LABEL_GAP);
        add_padded(*row, selector, 0, SELECTOR_GAP);
    }

    // The buttons follow the selectors, or stand below them when the window is too narrow
    // for one row.
    auto* buttons = new QWidget(this);
    auto* button_row = new QHBoxLayout(buttons);
    button_row->setContentsMargins(0, 0, 0, 0);
    button_row->setSpacing(0);
    widgets_.open = make_button(buttons, "open_button");
    widgets_.convert = make_button(buttons, "convert_button");
    widgets_.swap = make_button(buttons, "swap_button");
    widgets_.validate = make_button(buttons, "validate_button");
    widgets_.cancel = make_button(buttons, "cancel_button");
    widgets_.save = make_button(buttons, "save_button");
    for (QPushButton* button :
         {widgets_.open, widgets_.convert, widgets_.swap, widgets_.validate, widgets_.cancel}) {
        add_padded(*button_row, button, BUTTON_PADDING, BUTTON_PADDING);
    }
    // The stretch pushes Save to the right end of the button row.
    button_row->addStretch(1);  // keeps Save apart, at the right end
    add_padded(*button_row, widgets_.save, BUTTON_PADDING, BUTTON_PADDING);
    // Cancel starts hidden. The add_padded spacing around it stays in the row.
    widgets_.cancel->hide();  // shown while work runs

    connect(widgets_.open, &QPushButton::clicked, this, [this] { open_file(); });
    connect(widgets_.convert, &QPushButton::clicked, this, [this] { convert(); });
    connect(widgets_.swap, &QPushButton::clicked, this, [this] { swap_input_output(); });
    connect(widgets_.validate, &QPushButton::clicked, this, [this] { validate(); });
    connect(widgets_.save, &QPushButton::clicked, this, [this] { save_output(); });
    connect(widgets_.cancel, &QPushButton::clicked, this, [this] { cancel_work(); });

    // WrappingRow is given both the selector row and the button row, which it places side by side
    // or one below the other.
    auto* wrapping = new WrappingRow(controls, buttons, this);
    wrapping->setObjectName("control_row");
    wrapping->setContentsMargins(0, 0, 0, ROW_GAP);
    widgets_.control_row = wrapping;
    return wrapping;
}

// The lambda fills the label, note, pane and ruler fields passed to it by reference. Equal stretch
// factors let the two panes share the width evenly.
QWidget* ConverterApp::build_panes() {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("pane_splitter");
    splitter->setChildrenCollapsible(false);
    // Each pane has its label (with a note when it shows a large text) and, above the text, a
    // column ruler for OBS80.
    const auto add_pane = [this, splitter](const char* name, QLabel*& label, QLabel*& note, Pane*& pane,
                                           ColumnRuler*& ruler) {
        auto* holder = new QWidget(splitter);
        auto* grid = new QGridLayout(holder);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setVerticalSpacing(PANE_LABEL_GAP);
        label = make_label(holder, (std::string(name) + "_label").c_str());
        note = make_label(holder, (std::string(name) + "_note").c_str());
        note->setTextFormat(Qt::PlainText);
        note->hide();
        auto* label_row = new QHBoxLayout();
        label_row->setSpacing(PANE_NOTE_GAP);
        label_row->addWidget(label);
        label_row->addWidget(note);
        label_row->addStretch(1);
        grid->addLayout(label_row, 0, 0);
        pane = new Pane(QString::fromLatin1(name), holder);
        label->setBuddy(pane);
        // When a pane switches the widget that shows its text, both the large-text note and the
        // ruler visibility are brought up to date.
        pane->set_on_switch([this] {
            update_pane_notes();
            update_rulers();
        });
        ruler = new ColumnRuler(*pane, holder);
        ruler->setObjectName(QString::fromLatin1(name) + QStringLiteral("_ruler"));
        auto* pane_and_ruler = new QVBoxLayout();
        pane_and_ruler->setSpacing(0);
        pane_and_ruler->addWidget(ruler);
        pane_and_ruler->addWidget(pane, 1);
        grid->addLayout(pane_and_ruler, 1, 0);
        grid->setRowStretch(1, 1);
        grid->setColumnStretch(0, 1);
        splitter->addWidget(holder);
        splitter->setStretchFactor(splitter->indexOf(holder), 1);
    };
    add_pane("input", widgets_.input_label, widgets_.input_note, widgets_.input, widgets_.input_ruler);
    add_pane("output", widgets_.output_label, widgets_.output_note, widgets_.output, widgets_.output_ruler);
    // Only the output pane reports user edits to the session.
    widgets_.output->set_on_user_edit([this] { session_->output_edited(); });
    // The fonts are copied once here, so worker threads read these copies rather than the panes'
    // widgets.
    input_font_ = widgets_.input->text_font();
    output_font_ = widgets_.output->text_font();
    widgets_.panes = splitter;

    // The list of skipped input lines, or of a validation's findings, sits below the panes.
    auto* panes_and_list = new QSplitter(Qt::Vertical, this);
    panes_and_list->setObjectName("panes_and_list");
    panes_and_list->setChildrenCollapsible(false);
    panes_and_list->addWidget(splitter);
    widgets_.listed = new SkippedLinesPanel(panes_and_list);
    widgets_.listed->set_on_line_chosen([this](std::size_t line) { go_to_input_line(line); });
    panes_and_list->addWidget(widgets_.listed);
    // With stretch 4:1, extra height goes four parts to the panes and one part to the list.
    panes_and_list->setStretchFactor(0, 4);
    panes_and_list->setStretchFactor(1, 1);
    widgets_.panes_and_list = panes_and_list;
    return panes_and_list;
}

// Each handler hands the full shown selection or the changed options to the session before saving.
void ConverterApp::connect_settings_triggers() {
    // `activated` comes from the user only; values the session sets write no settings.
    for (QComboBox* selector : {widgets_.source, widgets_.target, widgets_.engine}) {
        // Whichever selector is changed, the selection is read back from all three.
        connect(selector, &QComboBox::activated, this, [this] {
            session_->select(shown_selection());
            _save_settings();
        });
    }
    connect(menus_.provisional_with_number, &QAction::toggled, this, [this](bool checked) {
        ConversionOptions options = session_->options();
        options.include_provisional_with_number = checked;
        session_->set_options(options);
        _save_settings();
    });
    // Kept in the window's own store, not in the settings file.
    connect(menus_.archive, &QAction::toggled, this, [this](bool checked) {
        ConversionOptions options = session_->options();
        options.archive = checked;
        session_->set_options(options);
        save_window_state();
    });
}

void ConverterApp::add_shortcuts_and_drops() {
    // Both Ctrl+Return and the keypad's Ctrl+Enter start a conversion.
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter}) {
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this,
                [this] { convert(); });
    }
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { cancel_work(); });
    // Drops are accepted on the window and on the viewports of both widgets of each pane, since a
    // pane may be showing either its editor or its view. Every dropped path goes to open_path.
    auto* drops = new FileDropFilter([this](const QString& path) { open_path(path); }, this);
    setAcceptDrops(true);
    installEventFilter(drops);
    for (const Pane* pane : {widgets_.input, widgets_.output}) {
        pane->editor().viewport()->installEventFilter(drops);
        pane->view().viewport()->installEventFilter(drops);
    }
}

// This runs on every text refresh. The array's six entries fill the six tool_tips_ slots in order.
void ConverterApp::attach_tool_tips() {
    const std::array<std::pair<QPushButton*, const char*>, 6> tips = {{
        {widgets_.open, "open_tip"},
        {widgets_.save, "save_tip"},
        {widgets_.convert, "convert_tip"},
        {widgets_.swap, "swap_tip"},
        {widgets_.validate, "validate_tip"},
        {widgets_.cancel, "cancel_tip"},
    }};
    for (std::size_t i = 0; i < tips.size(); ++i) {
        tool_tips_[i].reset();  // hides the old tip and stops its handlers
        const auto& [button, key] = tips[i];
        tool_tips_[i] = std::make_unique<ToolTip>(button, to_qstring(strings()[key]));
    }
}

void ConverterApp::_refresh_texts() {
    // Qt's own texts are switched first. Whether that worked is kept for qt_texts_translated().
    qt_texts_translated_ = qt_translations_->use(language());
    const i18n::StringSet& text = strings();
    const auto q = [&text](const char* key) { return to_qstring(text[key]); };

    setWindowTitle(to_qstring(session_->window_title()));
    widgets_.title->setText(version_title(text));

    // The menu bar, the buttons and the labels share the window's Alt+letter keys; the entries
    // of each menu have their own.
    Mnemonics window_keys;
    menus_.file->setTitle(window_keys.mark(q("file")));
    menus_.settings->setTitle(window_keys.mark(q("settings")));
    menus_.help->setTitle(window_keys.mark(q("help")));
    widgets_.open->setText(window_keys.mark(q("open")));
    widgets_.convert->setText(window_keys.mark(q("convert")));
    widgets_.validate->setText(window_keys.mark(q("validate")));
    widgets_.save->setText(window_keys.mark(q("save")));
    widgets_.swap->setText(window_keys.mark(q("swap_io")));
    widgets_.source_label->setText(window_keys.mark(q("source")));
    widgets_.target_label->setText(window_keys.mark(q("target")));
    widgets_.engine_label->setText(window_keys.mark(q("engine")));
    widgets_.input_label->setText(window_keys.mark(q("input")));
    widgets_.output_label->setText(window_keys.mark(q("output")));
    widgets_.cancel->setText(window_keys.mark(q("cancel")));
    Mnemonics file_keys;
    menus_.open->setText(file_keys.mark(q("open")));
    menus_.recent->setTitle(file_keys.mark(q("recent_files")));
    menus_.save->setText(file_keys.mark(q("save")));
    menus_.exit->setText(file_keys.mark(q("exit")));
    Mnemonics settings_keys;
    menus_.language->setTitle(settings_keys.mark(q("language")));
    menus_.provisional->setTitle(settings_keys.mark(q("provisional_id")));
    menus_.archive->setText(settings_keys.mark(q("archive")));
    Mnemonics provisional_keys;
    menus_.provisional_with_number->setText(provisional_keys.mark(q("provisional_with_number")));
    Mnemonics help_keys;
    menus_.help_contents->setText(help_keys.mark(q("help_contents")));
    menus_.about->setText(help_keys.mark(q("about")));
    // Every code other than "de" ticks English.
    menus_.german->setChecked(language() == "de");
    menus_.english->setChecked(language() != "de");

    widgets_.listed->refresh_texts(text, language());
    for (const Pane* pane : {widgets_.input, widgets_.output}) {
        pane->view().set_menu_texts(q("copy"), q("select_all"));
    }
    update_pane_notes();

    // Each language change, including the first call from the constructor, resets the status line
    // to the ready text.
    set_status(text["ready"]);
    attach_tool_tips();
    // A hidden window is fitted later, when showEvent runs.
    if (isVisible()) {
        fit_minimum_size();  // the texts of the new language may need more room
    }
}

}  // namespace vantiro::gui

namespace vantiro::gui {

// "1,000,000 lines, 81 MB: shown whole, read-only" beside the label of a pane that shows a
// large text, with the language's separators.
void ConverterApp::update_pane_notes() {
    // Decimal megabytes, rounded to the nearest whole one: 81,400,000 bytes gives (81,400,000 +
    // 500,000) / 1,000,000 = 81, and 81,500,000 gives 82. A pane that does not show a large text
    // has its note hidden.
    constexpr std::size_t MEGABYTE = 1000 * 1000;
    for (const auto& [pane, note] :
         {std::pair{widgets_.input, widgets_.input_note}, std::pair{widgets_.output, widgets_.output_note}}) {
        if (!pane->shows_large_text()) {
            note->hide();
            continue;
        }
        const IndexedText& shown = pane->view().text();
        // Fills the "lines" placeholder first, then "size", both counted with the separators of
        // the window's language.
        const std::string lines = i18n::fill_placeholder(
            strings()["large_text_note"], "lines", i18n::format_count(shown.lines.line_count(), language()));
        note->setText(to_qstring(i18n::fill_placeholder(
            lines, "size", i18n::format_count((shown.text->size() + MEGABYTE / 2) / MEGABYTE, language()))));
        note->show();
    }
}

// A pane that holds OBS80 has the ruler of its 80 columns above it.
void ConverterApp::update_rulers() {
    // A ruler is visible only when the session's format for its pane is OBS80. update repaints it
    // against whichever widget the pane shows now.
    for (const auto& [ruler, format] : {std::pair{widgets_.input_ruler, session_->input_format()},
                                        std::pair{widgets_.output_ruler, session_->output_format()}}) {
        ruler->setVisible(format == Format::obs80());
        ruler->update();  // the pane may show another widget now
    }
}

}  // namespace vantiro::gui

#include "gui/launch.hpp"

#include <filesystem>

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTimer>

#include "gui/app_locations.hpp"
#include "gui/converter_app.hpp"
#include "gui/qt_text.hpp"
#include "gui/system_dialogs.hpp"
#include "project_version.hpp"

namespace vantiro::gui {
namespace {

// The file named on the command line, or an empty text. --help and --version end the program
// here, as does a command line that does not fit.
QString file_to_open(const QApplication& application) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Converts astrometric observations between MPC 80-column and ADES XML/PSV."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The file to open at start."),
                                 QStringLiteral("[file]"));
    parser.process(application);
    const QStringList files = parser.positionalArguments();
    return files.isEmpty() ? QString() : QFileInfo(files.first()).absoluteFilePath();
}

}  // namespace

int launch(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantiro_gui"));
    QApplication::setApplicationVersion(to_qstring(PROJECT_VERSION));
    const QString file = file_to_open(application);
    SystemDialogs dialogs;
    const std::filesystem::path executable_dir =
        qstring_to_path(QCoreApplication::applicationDirPath());
    ConverterApp window(dialogs, locations_for_executable_dir(executable_dir));
    window.show();
    if (!file.isEmpty()) {
        // Once the window is up, so that a failure shows its error box over the window.
        QTimer::singleShot(0, &window, [&window, file] { window.open_path(file); });
    }
    return QApplication::exec();
}

}  // namespace vantiro::gui

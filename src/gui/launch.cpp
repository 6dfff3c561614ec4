#include "gui/launch.hpp"

#include <filesystem>

#include <QApplication>

#include "gui/app_locations.hpp"
#include "gui/converter_app.hpp"
#include "gui/qt_text.hpp"
#include "gui/system_dialogs.hpp"

namespace vantiro::gui {

int launch(char* program_name) {
    int argc = 1;
    char* argv[] = {program_name, nullptr};
    QApplication application(argc, argv);
    SystemDialogs dialogs;
    const std::filesystem::path executable_dir =
        qstring_to_path(QCoreApplication::applicationDirPath());
    ConverterApp window(dialogs, locations_for_executable_dir(executable_dir));
    window.show();
    return QApplication::exec();
}

}  // namespace vantiro::gui

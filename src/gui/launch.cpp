#include "gui/launch.hpp"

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
    ConverterApp window(
        dialogs, locations_for_executable_dir(qstring_to_path(QCoreApplication::applicationDirPath())));
    window.show();
    return QApplication::exec();
}

}  // namespace vantiro::gui

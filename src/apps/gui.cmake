# The desktop window. The library target of the gui layer is vantiro_gui, so the executable's
# target has another name and only its output is called vantiro_gui.
add_executable(vantiro_gui_app ${CMAKE_CURRENT_LIST_DIR}/gui/main.cpp)
set_target_properties(vantiro_gui_app PROPERTIES OUTPUT_NAME vantiro_gui WIN32_EXECUTABLE ON)
target_link_libraries(vantiro_gui_app PRIVATE vantiro_gui)

# The window finds its icons in assets/ beside the executable in a build, and in
# share/vantiro/assets when installed.
add_custom_command(TARGET vantiro_gui_app POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/assets
          $<TARGET_FILE_DIR:vantiro_gui_app>/assets)
install(TARGETS vantiro_gui_app RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vantiro/assets)
vantiro_man_page(vantiro_gui_app)

# Renders the window with a sample conversion into a PNG (make screenshot); not built by default.
add_executable(vantiro_screenshot EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/gui/screenshot.cpp)
target_link_libraries(vantiro_screenshot PRIVATE vantiro_gui)

# The reference toolkit's command-line tools: one small executable per tool, named as the
# tool, each a main over its command-line entry in the reference library. They are built
# next to each other and installed next to each other, with the toolkit's data below
# share/vantiro/data, where the tools look for it.

set(VANTIRO_TOOLKIT_TOOLS
  valsubmit valgeneral valall validate valades
  mpc80coltoxml xmltompc80col psvtoxml xmltopsv
  jsontoxml xmltojson readxmlpy)

# Builds every tool: `cmake --build build --target vantiro_toolkit`.
add_custom_target(vantiro_toolkit)
foreach(tool IN LISTS VANTIRO_TOOLKIT_TOOLS)
  add_executable(${tool} ${CMAKE_CURRENT_LIST_DIR}/toolkit/${tool}.cpp)
  target_link_libraries(${tool} PRIVATE vantiro_reference)
  add_dependencies(vantiro_toolkit ${tool})
  vantiro_man_page(${tool})
endforeach()

install(TARGETS ${VANTIRO_TOOLKIT_TOOLS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/reference/data/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vantiro/data)

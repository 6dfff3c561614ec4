# Man pages made at build time by help2man from the help texts the programs print, gzipped,
# installed to share/man/man1. Without help2man no man pages are made.

find_program(HELP2MAN_PROGRAM help2man)
find_program(GZIP_PROGRAM gzip)
set(VANTIRO_MAN_DIR ${PROJECT_BINARY_DIR}/man/man1)

# vantiro_man_page(<target> [SUBCOMMANDS <name>...]): the page of the target's program,
# named after its output name. packaging/man/<name>.h2m, when present, adds sections (help2man's
# include format); each listed subcommand's help goes into a section COMMANDS.
function(vantiro_man_page target)
  cmake_parse_arguments(ARG "" "" "SUBCOMMANDS" ${ARGN})
  if(NOT HELP2MAN_PROGRAM OR NOT GZIP_PROGRAM OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(page ${VANTIRO_MAN_DIR}/${name}.1.gz)
  set(include_file ${PROJECT_SOURCE_DIR}/packaging/man/${name}.h2m)
  set(include_dependency)
  if(EXISTS ${include_file})
    set(include_dependency ${include_file})
  endif()
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DNAME=${name} -DOUTPUT=${page}
            "-DINCLUDE_FILE=${include_file}" "-DSUBCOMMANDS=${ARG_SUBCOMMANDS}"
            -DHELP2MAN=${HELP2MAN_PROGRAM} -DGZIP=${GZIP_PROGRAM}
            -P ${PROJECT_SOURCE_DIR}/packaging/man/make_man_page.cmake
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/packaging/man/make_man_page.cmake
            ${include_dependency}
    COMMENT "Man page of ${name}"
    VERBATIM)
  add_custom_target(man_${name} ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

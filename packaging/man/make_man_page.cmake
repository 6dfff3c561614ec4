# Writes the gzipped man page of one program with help2man (see cmake/VantiroManPage.cmake).
#   cmake -DPROGRAM= -DNAME= -DOUTPUT= -DINCLUDE_FILE= -DSUBCOMMANDS= -DHELP2MAN= -DGZIP= -P make_man_page.cmake

get_filename_component(work ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${work})
set(page ${work}/${NAME}.1)
set(includes)

if(EXISTS ${INCLUDE_FILE})
  list(APPEND includes --include ${INCLUDE_FILE})
else()
  # The NAME line is the first line of the help listing, the tool's description.
  execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${NAME} --help failed")
  endif()
  string(REGEX MATCH "^[^\n]*" description "${help}")
  string(REGEX REPLACE "\\.$" "" description "${description}")
  list(APPEND includes --name ${description})
endif()

# Each subcommand's help listing, as it prints it, in a section of its own.
if(SUBCOMMANDS)
  set(commands "[COMMANDS]\n")
  foreach(subcommand IN LISTS SUBCOMMANDS)
    execute_process(COMMAND ${PROGRAM} ${subcommand} --help OUTPUT_VARIABLE help
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${NAME} ${subcommand} --help failed")
    endif()
    # roff: a backslash is written twice; a line may not begin with a dot or an apostrophe.
    string(REPLACE "\\" "\\\\" help "${help}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
    string(APPEND commands ".SS \"${NAME} ${subcommand}\"\n.nf\n${help}.fi\n")
  endforeach()
  file(WRITE ${work}/${NAME}.commands.h2m "${commands}")
  list(APPEND includes --include ${work}/${NAME}.commands.h2m)
endif()

execute_process(
  COMMAND ${HELP2MAN} --no-info --section 1 ${includes} --output ${page}
          ${PROGRAM}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2man failed for ${NAME}")
endif()
# -n keeps the name and time of the uncompressed file out, so the page is reproducible.
execute_process(COMMAND ${GZIP} -9nf ${page} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed for ${NAME}")
endif()

# Runs vellora-batch on a score file and compares what it writes with the expected file.
# Variables: BATCH (the driver), SCORE, EXPECTED, OUTPUT; STEPS: the commands run between opening
# the score and writing (a list, "translate" when not given; given empty, none); WRITE: the command
# that writes the output, write-bars (the braille of the bars, the default), save-braille (the
# braille document) or save (the score file).
if(NOT WRITE)
  set(WRITE write-bars)
endif()
if(NOT DEFINED STEPS)
  set(STEPS translate)
endif()
file(REMOVE "${OUTPUT}")
execute_process(COMMAND "${BATCH}" open "${SCORE}" ${STEPS} ${WRITE} "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vellora-batch ended with ${status}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${EXPECTED}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${OUTPUT} differs from ${EXPECTED}")
endif()

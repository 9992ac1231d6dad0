# Runs vellora-batch on a score file and compares what it writes with the expected file.
# Variables: BATCH (the driver), SCORE, EXPECTED, OUTPUT, and WRITE: the command that writes the
# output, write-bars (the braille of the bars, the default) or save-braille (the braille document).
if(NOT WRITE)
  set(WRITE write-bars)
endif()
file(REMOVE "${OUTPUT}")
execute_process(COMMAND "${BATCH}" open "${SCORE}" translate ${WRITE} "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vellora-batch ended with ${status}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${EXPECTED}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${OUTPUT} differs from ${EXPECTED}")
endif()

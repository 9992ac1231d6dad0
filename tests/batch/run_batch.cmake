# Runs vellora-batch on a score file and compares the braille of its bars with the expected file.
# Variables: BATCH (the driver), SCORE, EXPECTED, OUTPUT.
execute_process(COMMAND "${BATCH}" open "${SCORE}" translate write-bars "${OUTPUT}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vellora-batch ended with ${status}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${EXPECTED}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${OUTPUT} differs from ${EXPECTED}")
endif()

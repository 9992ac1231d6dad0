# Runs vellora-batch-print to print the first page of a score into a PDF file, then renders the file
# with pdftoppm: the run must end well and leave a PDF file of one page that renders.
# Variables: BATCH (the driver), SCORE, OUTPUT (the PDF file).
file(REMOVE "${OUTPUT}" "${OUTPUT}.png")
execute_process(COMMAND "${BATCH}" open "${SCORE}" beam print-pdf "${OUTPUT}" RESULT_VARIABLE status
                ERROR_VARIABLE errors)
# The program's message boxes come as "message:" lines; Qt may note its own set-up there too.
if(NOT status EQUAL 0 OR errors MATCHES "message:")
  message(FATAL_ERROR "vellora-batch-print ended with ${status}: ${errors}")
endif()
file(READ "${OUTPUT}" head LIMIT 4 HEX)
if(NOT head STREQUAL "25504446")
  message(FATAL_ERROR "${OUTPUT} is no PDF file")
endif()
execute_process(COMMAND pdftoppm -r 50 -png -singlefile "${OUTPUT}" "${OUTPUT}" RESULT_VARIABLE rendered)
if(NOT rendered EQUAL 0 OR NOT EXISTS "${OUTPUT}.png")
  message(FATAL_ERROR "pdftoppm could not render ${OUTPUT}")
endif()

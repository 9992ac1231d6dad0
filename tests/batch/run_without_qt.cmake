# vellora-batch links no Qt library, so it starts as quickly as the library lets it; only
# vellora-batch-print, which makes PDF files, loads Qt.
# Variables: BATCH (the driver).
execute_process(COMMAND ldd "${BATCH}" RESULT_VARIABLE status OUTPUT_VARIABLE libraries ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd could not list what ${BATCH} loads: ${errors}")
endif()
if(libraries MATCHES "libQt")
  message(FATAL_ERROR "${BATCH} loads Qt:\n${libraries}")
endif()

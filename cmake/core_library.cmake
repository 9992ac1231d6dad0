# Everything but the Qt front end builds into one library, so the whole system runs headless in
# the tests and in the fuzz targets. Wants VELLORA_ROOT (the source tree), VELLORA_DATA_DIR,
# VELLORA_FONT_DIR, VELLORA_SOUND_DIR and VELLORA_VERSION ("major.minor.patch").
file(GLOB_RECURSE VELLORA_CORE_SOURCES CONFIGURE_DEPENDS "${VELLORA_ROOT}/src/*.cpp")
list(FILTER VELLORA_CORE_SOURCES EXCLUDE REGEX "/src/qt/")
list(FILTER VELLORA_CORE_SOURCES EXCLUDE REGEX "/src/main\\.cpp$")
string(REPLACE "." ";" VELLORA_VERSION_PARTS "${VELLORA_VERSION}")
list(GET VELLORA_VERSION_PARTS 0 VELLORA_VERSION_MAJOR)
list(GET VELLORA_VERSION_PARTS 1 VELLORA_VERSION_MINOR)
list(GET VELLORA_VERSION_PARTS 2 VELLORA_VERSION_PATCH)
add_library(vellora_core STATIC ${VELLORA_CORE_SOURCES})
target_include_directories(vellora_core PUBLIC "${VELLORA_ROOT}/src")
# The build's own folders go into one file, so that the rest compiles the same in every checkout
# (and a compiler cache serves them all).
set_source_files_properties("${VELLORA_ROOT}/src/config/build_folders.cpp" PROPERTIES COMPILE_DEFINITIONS
  "VELLORA_SOURCE_DATA_DIR=\"${VELLORA_DATA_DIR}\";VELLORA_BUILD_FONT_DIR=\"${VELLORA_FONT_DIR}\";VELLORA_BUILD_SOUND_DIR=\"${VELLORA_SOUND_DIR}\"")
target_compile_definitions(vellora_core PUBLIC VELLORA_VERSION_MAJOR=${VELLORA_VERSION_MAJOR}
                                              VELLORA_VERSION_MINOR=${VELLORA_VERSION_MINOR}
                                              VELLORA_VERSION_PATCH=${VELLORA_VERSION_PATCH})
# The synthesizer module compiles the WAVE writer too.
set_source_files_properties("${VELLORA_ROOT}/src/platform/wav_file_writer.cpp" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
include("${CMAKE_CURRENT_LIST_DIR}/unity_groups.cmake")
vellora_unity_groups(vellora_core "${VELLORA_ROOT}/src")

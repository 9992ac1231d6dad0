// The front end's tests run under the program's own QApplication, off screen unless told otherwise.

#include <gtest/gtest.h>

#include "qt/program_application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  vellora::qt::ProgramApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

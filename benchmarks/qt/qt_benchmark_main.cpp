// vellora_qt_benchmarks: the benchmarks of what the Qt front end does, under the program's own
// application, off screen unless told otherwise.

#include <benchmark/benchmark.h>

#include "qt/program_application.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  vellora::qt::ProgramApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

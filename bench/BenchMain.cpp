// The benchmarks' entry point. The game's log lines (a save read, a scene's session, a warning of a
// stress scene) are no part of a benchmark's output, so none reaches the terminal during the run.
#include <benchmark/benchmark.h>

#include "platform/log/Log.h"

int main(int argc, char** argv) {
    platform::SetLogToStandardError(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

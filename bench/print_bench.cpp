// A 10 MB print job of framed table rows, formatted cell by cell and appended to a file in UTF-8:
// the whole job, from the first cell to the closed file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/print/job.h"
#include "platform/print/target.h"

namespace zor::print {
namespace {

void BM_TenMegabyteJobToAFile(benchmark::State& state) {
    char path[] = "/tmp/zor_print_bench_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    close(fd);
    const std::size_t total = std::size_t{10} << 20;
    const std::string cells[] = {"\xB3", " PART-0001          ",
                                 "\xB3", "   12.50 ",
                                 "\xB3", "    3.25 ",
                                 "\xB3", " HOURs ",
                                 "\xB3", "\n"};
    for (auto _ : state) {
        truncate(path, 0);
        FileTarget target(path, Encoding::Utf8);
        const JobResult result = run_print_job(
            target, [] { return 0; },
            [&](PrintJob& job) {
                while (job.size() < total)
                    for (const std::string& cell : cells)
                        job.text(cell);
            });
        if (!result.printed()) state.SkipWithError(result.message.c_str());
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * total));
    unlink(path);
}
BENCHMARK(BM_TenMegabyteJobToAFile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zor::print

BENCHMARK_MAIN();

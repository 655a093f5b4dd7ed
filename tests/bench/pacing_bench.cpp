// How the frame loop paces itself on the real clock: processor time used per second of running,
// and how late frames start after their due time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <vector>

#include "platform/sdl_graphics_device.h"
#include "platform/sdl_system.h"
#include "presentation/graphics_globals.h"
#include "shell/frm_main.h"
#include "core/game_globals.h"

namespace quelbrin {
namespace {

// Adds user and system processor time for this process; for example, 1 s 250000 µs of user time
// plus 50000 µs of system time gives 1.3 s.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void RunLoopForOneSecond(benchmark::State& state, bool idle) {
    SdlSystem system;
    auto device = SdlGraphicsDevice::CreateHeadless();
    // The form reaches the device through this global as well, so it is set before the form is
    // built and cleared at the end, before the device goes away.
    g_objDevice = device.get();
    frmMain form(PlatformServices{&system, device.get(), nullptr});
    form.m_intGameState = MainMenu;
    form.m_blnIdleBetweenFrames = idle;
    double cpu = 0, wall = 0, lateSum = 0, lateMax = 0;
    std::vector<double> lateness;
    int64_t frames = 0;
    for (auto _ : state) {
        form.BeginMainLoop();
        // The clock restarts at zero after BeginMainLoop, so each iteration measures one fresh
        // second of the loop.
        form.clock_.SetElapsedMs(0);
        const double cpu0 = CpuSeconds();
        while (form.clock_.ElapsedMs() < 1000.0) {
            // The due time is read before the pass, and lateness is counted only when the pass
            // actually presented a frame; passes that present nothing add no frame.
            const int32_t due = form.clock_.NextFrameMs();
            const uint64_t before = device->FramesPresented();
            form.MainLoopPass();
            if (device->FramesPresented() > before) {
                const double late = form.clock_.ElapsedMs() - due;
                lateSum += late;
                lateMax = std::max(lateMax, late);
                lateness.push_back(late);
                ++frames;
            }
            form.IdleUntilNextFrame();
        }
        cpu += CpuSeconds() - cpu0;
        // Wall time comes from the form's clock, not the benchmark's, and can run a little past
        // 1000 ms because the check comes after a pass.
        wall += form.clock_.ElapsedMs() / 1000.0;
    }
    // For example, 0.3 s of processor time over 3.0 s of running gives 0.1.
    state.counters["cpu_per_s"] = cpu / wall;
    state.counters["fps"] = static_cast<double>(frames) / wall;
    state.counters["late_ms_mean"] = frames ? lateSum / static_cast<double>(frames) : 0;
    state.counters["late_ms_max"] = lateMax;
    if (!lateness.empty()) {
        // With 180 frames the index is 178; nth_element puts the element that belongs there in
        // sorted order into that slot, giving the 99th percentile.
        const size_t p99 = lateness.size() * 99 / 100;
        std::nth_element(lateness.begin(), lateness.begin() + static_cast<long>(p99), lateness.end());
        state.counters["late_ms_p99"] = lateness[p99];
    }
    g_objDevice = nullptr;
}

void BM_FrameLoopIdling(benchmark::State& state) { RunLoopForOneSecond(state, true); }
void BM_FrameLoopSpinning(benchmark::State& state) { RunLoopForOneSecond(state, false); }
// Three iterations give three one-second runs.
BENCHMARK(BM_FrameLoopIdling)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameLoopSpinning)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quelbrin

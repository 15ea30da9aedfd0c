#pragma once
// A measuring aid for scripts/bench: with KQ_STARTUP_PROBE set to the launch
// time (nanoseconds of the real-time clock, as `date +%s%N` prints it), the
// program reports on stderr how long it took from launch to its first
// painted window and its peak resident memory by then, then ends. With
// KQ_STARTUP_PROBE_CLICKS (object names, comma-separated) it first clicks
// those buttons in turn and reports how long the window the last one opens
// took to paint. Without clicks, KQ_STARTUP_PROBE_SETTLE_MS=N keeps it running
// N ms after the first paint and reports the peak resident memory by then as
// well. Without KQ_STARTUP_PROBE nothing happens.
//
// It depends on Qt Widgets alone, so the minimal program it is compared with
// builds it too.

class QApplication;

namespace kq {

void installStartupProbe(QApplication& app);

}  // namespace kq

#pragma once
// An opt-in account of where the client's memory goes, for the idle-memory
// benchmark: with KAVIMPLUS_MEMORY_REPORT=<ms> set, the client prints it to
// stderr once, that many milliseconds after start. Unset, it costs one
// environment read.
class QQuickWindow;

namespace kp {

void scheduleMemoryReport(QQuickWindow *window);

} // namespace kp

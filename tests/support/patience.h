#pragma once
// How long a test waits for another thread or process to get somewhere: only a hung one
// waits this long, so a busy machine slows a test down but never fails it.

namespace testsupport {

constexpr int kPatienceMs = 10 * 60 * 1000;

}  // namespace testsupport

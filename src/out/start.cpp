#include "out/platform.h"

namespace out {
namespace {

// The run time's start-up readies the output before main, and only once.
[[maybe_unused]] const bool started = (platform::handle_interrupts(), platform::init(), true);

}  // namespace
}  // namespace out

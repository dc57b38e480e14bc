// The one place an overflow failure is raised.
#include "base/Int16.h"

namespace plimbo {

void ThrowOverflow() {
    throw RuntimeFailure(FailureCode::Overflow);
}

} // namespace plimbo

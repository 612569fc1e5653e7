#pragma once
// How long a test's action took, for tests whose promise is a bound in time (a wait that ends, a wait not repeated).
#include <QElapsedTimer>

namespace qel::testing {

// How long `action` took, in milliseconds.
template <class F>
qint64 timedMs(F action) {
    QElapsedTimer t;
    t.start();
    action();
    return t.elapsed();
}

}  // namespace qel::testing

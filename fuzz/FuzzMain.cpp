// The libFuzzer entry of one check, named by QEL_FUZZ_CHECK: a broken promise ends the run with the check's
// words, so libFuzzer keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "FuzzCheck.h"

namespace {
const qel::fuzz::FuzzCheck* g_check = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_check = qel::fuzz::findFuzzCheck(QEL_FUZZ_CHECK);
    if (!g_check) {
        std::fprintf(stderr, "no check named %s\n", QEL_FUZZ_CHECK);
        std::abort();
    }
    g_check->prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString failure = g_check->run(input);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", QEL_FUZZ_CHECK, failure.toUtf8().constData());
        std::abort();
    }
    return 0;
}

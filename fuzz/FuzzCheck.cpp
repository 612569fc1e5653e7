/*
 * Keeps the checks that Registration objects add while globals are built, for runners to go
 * through or find by name.
 */
#include "FuzzCheck.h"

#include <QTemporaryDir>

#include <memory>

namespace qel::fuzz {

namespace {

std::vector<FuzzCheck>& registry() {
    // Made on first use, since globals of different files are built in no fixed order.
    static std::vector<FuzzCheck> checks;
    return checks;
}

}  // namespace

Registration::Registration(FuzzCheck check) { registry().push_back(check); }

const std::vector<FuzzCheck>& fuzzChecks() { return registry(); }

const FuzzCheck* findFuzzCheck(std::string_view name) {
    for (const FuzzCheck& c : registry())
        if (name == c.name) return &c;
    return nullptr;
}

QString scratchFolder() {
    static const std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    return dir->path();
}

}  // namespace qel::fuzz

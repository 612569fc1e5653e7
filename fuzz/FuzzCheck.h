#pragma once
// A check of one parser of outside input: it feeds the parser an input and tells what went wrong (a refusal of
// bad input is no fault; a crash, a hang or a broken promise of the parser is). The libFuzzer targets and the
// regression test run the same checks. Each check registers itself by its name.
#include <QByteArray>
#include <QString>

#include <string_view>
#include <vector>

namespace qel::fuzz {

struct FuzzCheck {
    const char* name;
    void (*prepare)();                         // once per process, before the first input
    QString (*run)(const QByteArray& input);   // what went wrong; empty when nothing did
};

// Makes a check known; a check file holds one as a global.
struct Registration {
    explicit Registration(FuzzCheck check);
};

const std::vector<FuzzCheck>& fuzzChecks();
const FuzzCheck* findFuzzCheck(std::string_view name);

// A folder of the process's own below the system's temporary folder, made on first use and removed at exit.
QString scratchFolder();

}  // namespace qel::fuzz

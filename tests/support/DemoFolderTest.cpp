/*
 * Fills the base fixture's folder with the demo clinic and loads its settings, unless the base
 * SetUp skipped or failed.
 */
#include "DemoFolderTest.h"

#include "core/setup/SetupValues.h"

namespace qel::testing {

void DemoFolderTest::SetUp() {
    DataFolderTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const QString failure = demo::createDemoFolder();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    Load_Setup_Value();
    messages.clear();
}

}  // namespace qel::testing

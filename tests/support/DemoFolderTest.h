#pragma once
// A test with the demo clinic's data folder made in its own temporary folder, the settings loaded.
#include "DataFolderTest.h"

namespace qel::testing {

class DemoFolderTest : public DataFolderTest {
protected:
    void SetUp() override;
};

}  // namespace qel::testing
